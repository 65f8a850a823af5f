#ifndef HMIHANDLER_H
#define HMIHANDLER_H

class ButtonHandler;
class ChargeMonitor;
class DravikMain;
class RKButtonHandler;
class atmelController;

// Owns the board hardware of the user's side for the main object: the
// microcontroller link with the battery logic, the charger monitor and the
// key pollers. The main object reaches them here to connect their signals.
class HMIHandler
{
public:
    explicit HMIHandler(DravikMain &main);
    ~HMIHandler();

    void init();
    int initChargeMonitor();
    void initAtmel();
    void initPushButtons();

    // Ends the poll threads and waits for them (also done on destruction).
    void stop();

    DravikMain &mMain;
    atmelController *mAtmelController;
    ChargeMonitor *mChargeMonitor;
    ButtonHandler *mButtonHandler;
    RKButtonHandler *mRKButtonHandler;
};

#endif // HMIHANDLER_H
