#ifndef RKBUTTONS_H
#define RKBUTTONS_H

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>

class ValdGPIO;

namespace RK_BUTTONS {
enum eBUTTON_EVENT { PRESSED = 0, SHORT_RELEASE = 1, HELD_60 = 2, HELD_300 = 3, LONG_RELEASE = 4, HELD_700 = 5 };
enum eBUTTON_ACTIVE_STATE { ACTIVE_LOW = 0, ACTIVE_HIGH = 1 };
struct tRKButton {
    ValdGPIO *gpio = nullptr;
    int handle = 0;
    int count = 0;
};
}

Q_DECLARE_METATYPE(RK_BUTTONS::eBUTTON_EVENT)

// Keys read through the hardware library's GPIO lines, one key per
// millisecond in turn, reported as press, hold and release events counted in
// samples of that key. The loop runs on a thread of its own until the object
// is destroyed or its thread is asked to stop.
class RKButtons : public QObject
{
    Q_OBJECT
public:
    static constexpr int PRESS_SAMPLES = 8;
    static constexpr int SHORT_RELEASE_MIN = 9;
    static constexpr int LONG_SAMPLES = 60;
    static constexpr int HOLD_300_SAMPLES = 300;
    static constexpr int HOLD_700_SAMPLES = 700;

    RKButtons();
    ~RKButtons() override;

    void addButton(int handle, const QString &gpioName, RK_BUTTONS::eBUTTON_ACTIVE_STATE state);
    // One sample of one key: the count and the event it gives, if any.
    void sample(RK_BUTTONS::tRKButton &button, int level);

public slots:
    void processGPIOs();

signals:
    void buttonPressed(int handle, RK_BUTTONS::eBUTTON_EVENT event);

private:
    bool keepRunning() const;

    std::atomic<bool> mRunning{ false };
    QList<RK_BUTTONS::tRKButton> mButtons;
};

#endif // RKBUTTONS_H
