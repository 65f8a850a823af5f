#ifndef BUTTONS_H
#define BUTTONS_H

#include "ButtonHandlerBase.h"

// The key poller of the five-key layout: each key mapped to an action, and
// two key chords held together, one toggling the engineering menu, one
// forcing the Wi-Fi hotspot (which reboots the unit).
class buttons : public ButtonHandlerBase
{
    Q_OBJECT
public:
    static constexpr int CHORD_MSEC = 3500;

    explicit buttons(QObject *parent = nullptr);

    void setChordTime(int msec) { mChordMSec = msec; }

signals:
    void startShutdownProcess(int timeoutMSec);
    void toggleEngMenu();
    void forcedHotSpot();

private slots:
    void processButtonEvent(int btnIdx, bool longPress);
    void processButtonRelease(int btnIdx);
    void processButtonLongPress(int btnIdx);

private:
    enum eKeyState { RELEASED, LONG_PRESSED };
    // Two keys held together; fires once per hold.
    struct tChord {
        int first;
        int second;
        bool firstHeld;
        bool secondHeld;
        bool fired;
    };
    bool checkChord(tChord &chord, int btnIdx, eKeyState state) const;
    void forceHotspot();

    int mChordMSec = CHORD_MSEC;

    static tChord sEngChord;
    static tChord sHotspotChord;
};

#endif // BUTTONS_H
