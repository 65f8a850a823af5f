#ifndef BUTTONHANDLERBASE_H
#define BUTTONHANDLERBASE_H

#include "GPIOCtrl.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVector>

// Reads the hardware keys by polling their sysfs GPIO value files and turns
// the samples into press, release and long-press events. A key is known by
// its index in the calibrated key list.
class ButtonHandlerBase : public QObject
{
    Q_OBJECT
public:
    static constexpr int MAX_KEYS = 5;
    static constexpr int POLL_MSEC = 100;
    static constexpr int LONG_PRESS_MSEC = 1500;

    explicit ButtonHandlerBase(QObject *parent = nullptr);

    // Configures every line; polls only when enabled. Keys beyond the fifth
    // are left out.
    void start(bool pollEnabled, QVector<GPIO_CTRL::tGPIO> &gpios);
    void stop();
    bool isPolling() const { return mPollTimer->isActive(); }
    void setPollInterval(int msec) { mPollTimer->setInterval(msec); }
    void setLongPressTime(int msec) { mLongPressMSec = msec; }

public slots:
    void doButtonPoll();

signals:
    void buttonPress(int btnIdx);
    void buttonRelease(int btnIdx);
    void buttonLongPress(int btnIdx);
    void buttonEvent(int btnIdx, bool longPress);
    void takePicture(QString path);
    void videoCapture();
    void zoomAction(int action, double lvl);
    void ledAction(int action, int lvl);
    void imagerAction(int action, int camIdx);
    void captureAction(int action);

protected:
    // Milliseconds since the key went down (its current or its last press).
    qint64 pressedMSec(int btnIdx) const;

private slots:
    void processButtonPress(int btnIdx);
    void processButtonRelease(int btnIdx);
    void processButtonLongPress(int btnIdx);

private:
    struct tKey {
        QElapsedTimer pressClock;
        int previous = 1;
        int current = 1;
        bool longPressed = false;
    };
    int readKey(int index) const;

    QTimer *mPollTimer;
    tKey mKeys[MAX_KEYS];
    QVector<GPIO_CTRL::tGPIO> mGpios;
    QVector<QByteArray> mValuePaths;  // each key's value file, built once
    int mLongPressMSec = LONG_PRESS_MSEC;
};

#endif // BUTTONHANDLERBASE_H
