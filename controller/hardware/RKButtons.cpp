/*
 * Polls the keys in a loop and turns runs of equal samples into press, hold and release events.
 * Each key carries its own sample count, which sample() raises while the level is 0 and clears at
 * release. The key list has no lock, so addButton calls must come before processGPIOs starts.
 */
#include "RKButtons.h"
#include "ValdGPIO.h"

#include <QDebug>
#include <QThread>

RKButtons::RKButtons()
    : QObject(nullptr)
{
    qRegisterMetaType<RK_BUTTONS::eBUTTON_EVENT>("RK_BUTTONS::eBUTTON_EVENT");
}

RKButtons::~RKButtons()
{
    mRunning = false;
    for (RK_BUTTONS::tRKButton &b : mButtons)
        delete b.gpio;
}

void RKButtons::addButton(int handle, const QString &gpioName, RK_BUTTONS::eBUTTON_ACTIVE_STATE state)
{
    qDebug() << "adding the gpio " << gpioName << "with handle" << handle;
    RK_BUTTONS::tRKButton button;
    button.gpio = new ValdGPIO(gpioName, VALD_GPIO::INPUT, VALD_GPIO::EDGE_NONE,
                               state == RK_BUTTONS::ACTIVE_LOW, 0);
    button.handle = handle;
    mButtons.append(button);
}

void RKButtons::sample(RK_BUTTONS::tRKButton &button, int level)
{
    // The thresholds are compared for equality, so each event comes once per press although the
    // count keeps rising. With three keys a key is sampled every 3 ms at the earliest, so PRESSED
    // needs at least 24 ms.
    if (level == 0) {
        ++button.count;
        if (button.count == PRESS_SAMPLES)
            emit buttonPressed(button.handle, RK_BUTTONS::PRESSED);
        else if (button.count == LONG_SAMPLES)
            emit buttonPressed(button.handle, RK_BUTTONS::HELD_60);
        else if (button.count == HOLD_300_SAMPLES)
            emit buttonPressed(button.handle, RK_BUTTONS::HELD_300);
        else if (button.count == HOLD_700_SAMPLES)
            emit buttonPressed(button.handle, RK_BUTTONS::HELD_700);
        return;
    }
    // A release after 30 samples is short, after 60 or more long.
    if (button.count >= SHORT_RELEASE_MIN && button.count < LONG_SAMPLES)
        emit buttonPressed(button.handle, RK_BUTTONS::SHORT_RELEASE);
    else if (button.count >= LONG_SAMPLES)
        emit buttonPressed(button.handle, RK_BUTTONS::LONG_RELEASE);
    button.count = 0;
}

bool RKButtons::keepRunning() const
{
    return mRunning && !QThread::currentThread()->isInterruptionRequested();
}

void RKButtons::processGPIOs()
{
    qDebug() << "started processing RockChip buttons thread";
    mRunning = true;
    while (keepRunning()) {
        // With no key to read, wait without occupying a processor.
        if (mButtons.isEmpty())
            QThread::msleep(1);
        // The stop request is tested before each key, not only once per round.
        for (int i = 0; i < mButtons.size() && keepRunning(); ++i) {
            sample(mButtons[i], mButtons[i].gpio->read());
            QThread::msleep(1);
        }
    }
}
