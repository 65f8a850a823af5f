#include "ButtonHandlerBase.h"
#include "gpio.h"

#include <QDebug>
#include <QFile>

ButtonHandlerBase::ButtonHandlerBase(QObject *parent)
    : QObject(parent)
    , mPollTimer(new QTimer(this))
{
    mPollTimer->setInterval(POLL_MSEC);
    connect(mPollTimer, &QTimer::timeout, this, &ButtonHandlerBase::doButtonPoll);
    connect(this, &ButtonHandlerBase::buttonPress, this, &ButtonHandlerBase::processButtonPress);
    connect(this, &ButtonHandlerBase::buttonRelease, this, &ButtonHandlerBase::processButtonRelease);
    connect(this, &ButtonHandlerBase::buttonLongPress, this, &ButtonHandlerBase::processButtonLongPress);
}

void ButtonHandlerBase::start(bool pollEnabled, QVector<GPIO_CTRL::tGPIO> &gpios)
{
    if (gpios.size() > MAX_KEYS)
        qWarning() << "only the first" << MAX_KEYS << "of" << gpios.size() << "keys are polled";
    mGpios = gpios.mid(0, MAX_KEYS);
    gpio::configureIO(&mGpios);
    if (pollEnabled) {
        qDebug("Start polling buttons...");
        mPollTimer->start();
    }
}

void ButtonHandlerBase::stop()
{
    mPollTimer->stop();
}

// 1 released, 0 pressed: only a number above 0 reads as released.
int ButtonHandlerBase::readKey(int number) const
{
    QFile f(gpio::attributePath(number, "value"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical() << "[ERROR] - opening gpio for read " << number;
        return 0;
    }
    return f.readAll().trimmed().toInt() > 0 ? 1 : 0;
}

qint64 ButtonHandlerBase::pressedMSec(int btnIdx) const
{
    const QElapsedTimer &clock = mKeys[btnIdx].pressClock;
    return clock.isValid() ? clock.elapsed() : 0;
}

void ButtonHandlerBase::doButtonPoll()
{
    for (int i = 0; i < mGpios.size(); ++i) {
        tKey &key = mKeys[i];
        key.current = readKey(mGpios.at(i).number);
        if (key.current == 0) {
            if (key.previous == 1) {
                key.pressClock.start();
                emit buttonPress(i);
            } else if (key.pressClock.elapsed() > mLongPressMSec) {
                emit buttonLongPress(i);
            }
            key.previous = 0;
        } else {
            if (key.previous == 0) {
                emit buttonRelease(i);
                key.longPressed = false;
            }
            key.previous = 1;
        }
    }
}

void ButtonHandlerBase::processButtonPress(int btnIdx)
{
    Q_UNUSED(btnIdx)
}

void ButtonHandlerBase::processButtonRelease(int btnIdx)
{
    if (!mKeys[btnIdx].longPressed)
        emit buttonEvent(btnIdx, false);
}

void ButtonHandlerBase::processButtonLongPress(int btnIdx)
{
    if (mKeys[btnIdx].longPressed)
        return;
    mKeys[btnIdx].longPressed = true;
    emit buttonEvent(btnIdx, true);
}
