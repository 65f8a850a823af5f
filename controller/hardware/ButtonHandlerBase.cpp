/*
 * Samples GPIO value files on a timer and turns level changes into key events. doButtonPoll
 * compares each sample with the one before and emits press, release and long-press signals, which
 * the constructor connects back to this object's own slots. Those slots reduce them to one
 * buttonEvent per press: long while the key is still held, or short on release.
 */
#include "ButtonHandlerBase.h"
#include "gpio.h"

#include <QDebug>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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
    // The cap keeps each key index inside mKeys, which has MAX_KEYS entries.
    mGpios = gpios.mid(0, MAX_KEYS);
    mValuePaths.clear();
    for (const GPIO_CTRL::tGPIO &g : qAsConst(mGpios))
        mValuePaths << gpio::attributePath(g.number, "value").toLocal8Bit();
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

// 1 released, 0 pressed: only a number above 0 reads as released. Read
// with plain calls on a path built once: five keys ten times a second, for
// the whole session.
int ButtonHandlerBase::readKey(int index) const
{
    const int fd = ::open(mValuePaths.at(index).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        qCritical() << "[ERROR] - opening gpio for read " << mGpios.at(index).number;
        return 0;
    }
    char text[32];
    ssize_t n;
    // A read interrupted by a signal is repeated, not taken as a key level.
    do {
        n = ::read(fd, text, sizeof text - 1);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    return n > 0 && QByteArray(text, int(n)).trimmed().toInt() > 0 ? 1 : 0;
}

qint64 ButtonHandlerBase::pressedMSec(int btnIdx) const
{
    // A key that was never pressed has no running clock and reports 0.
    const QElapsedTimer &clock = mKeys[btnIdx].pressClock;
    return clock.isValid() ? clock.elapsed() : 0;
}

void ButtonHandlerBase::doButtonPoll()
{
    for (int i = 0; i < mGpios.size(); ++i) {
        tKey &key = mKeys[i];
        key.current = readKey(i);
        if (key.current == 0) {
            // previous starts at 1, so a key already held at the first poll counts as a new press,
            // and the clock is running before elapsed is asked for.
            if (key.previous == 1) {
                key.pressClock.start();
                emit buttonPress(i);
            } else if (key.pressClock.elapsed() > mLongPressMSec) {
                // Repeats on each poll past the limit; processButtonLongPress lets only the first
                // one through.
                emit buttonLongPress(i);
            }
            key.previous = 0;
        } else {
            if (key.previous == 0) {
                // The release slot reads longPressed, so the flag is cleared after the emit.
                // Clearing it first would add a short event after a long one.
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
