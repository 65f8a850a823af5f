/*
 * Creates the user-side hardware objects, starts them with values from the calibration, and stops
 * the polling before they are deleted. init starts the charger monitor, then the microcontroller
 * link, then the buttons. Missing calibration leaves either of the first two unstarted with a
 * message, but for the buttons it ends the program through qFatal.
 */
#include "HMIHandler.h"
#include "ButtonHandler.h"
#include "CalibrationHandler.h"
#include "ChargeMonitor.h"
#include "DravikMain.h"
#include "RKButtonHandler.h"
#include "atmelController.h"

#include <QDebug>

HMIHandler::HMIHandler(DravikMain &main)
    : mMain(main)
    , mAtmelController(new atmelController)
    , mChargeMonitor(new ChargeMonitor)
    , mButtonHandler(new ButtonHandler)
    , mRKButtonHandler(new RKButtonHandler)
{
    qDebug("HMIHandler ctor");
}

HMIHandler::~HMIHandler()
{
    // The threads must have ended before the objects they work on are deleted below.
    stop();
    delete mAtmelController;
    delete mChargeMonitor;
    delete mButtonHandler;
    delete mRKButtonHandler;
}

void HMIHandler::stop()
{
    mAtmelController->stop();
    mChargeMonitor->stop();
    mButtonHandler->stop();
}

void HMIHandler::init()
{
    qDebug("HMIHandler init");
    // Connected before the monitor starts, so that its first charge status already reaches the
    // microcontroller object.
    QObject::connect(mChargeMonitor, SIGNAL(chargeStatus(bool)), mAtmelController, SLOT(setChargingStatus(bool)));
    initChargeMonitor();
    initAtmel();
    initPushButtons();
}

int HMIHandler::initChargeMonitor()
{
    CalibrationHandler *cal = mMain.calibration();
    const bool enabled = cal->getChargeMonitorEnabled();
    int bus = -1;
    int addr = -1;
    const bool busOk = cal->getChargeMonitorI2CBus(bus);
    const bool addrOk = cal->getChargeMonitorI2CAddr(addr);
    // A disabled monitor counts as success: 0 is also what start returns once its thread exists,
    // while -1 below means the bus or address is missing.
    if (!enabled)
        return 0;
    if (busOk && addrOk)
        return mChargeMonitor->start(bus, addr);
    qWarning("problem with chargemonitor cals");
    return -1;
}

void HMIHandler::initAtmel()
{
    if (mAtmelController->setCalData(mMain.calibration()))
        mAtmelController->start(QThread::InheritPriority);
    else
        qCritical("couldn't get the atmel calibrations");
}

void HMIHandler::initPushButtons()
{
    CalibrationHandler *cal = mMain.calibration();
    const bool pollEnabled = cal->getPollButtonsEnabled();
    QVector<GPIO_CTRL::tGPIO> list;
    if (!cal->getButtonGPIOs(list))
        qFatal("couldn't get the buttonBoardGPIO configurations");
    mButtonHandler->start(pollEnabled, list);
}
