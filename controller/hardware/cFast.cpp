/*
 * Mirrors the registers of an I2C controller board in mRegisters, sets GPIO lines to suit the
 * imager format found there, and reports through Qt signals. isConnected() probes the detect
 * register and hands on to read(), which configures the outputs only when the format changes.
 * doImagerSwitch() just records the wanted sensor and starts the timer; each tick then runs
 * imagerSwitchFSM() from IDLE, by way of SUNPLUS_RESET for a USB imager, to SRC_IN_PROGRESS and
 * CLEANUP, until stopSwitch() ends the run. The wait counters and the I2C lock are static, so all
 * instances share them.
 */
#include "cFast.h"
#include "CmdOptions.h"
#include "ImagerHardware.h"
#include "gpio.h"
#include "ledctrl.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

namespace {

constexpr unsigned long STEP_PAUSE_MSEC = 10;
constexpr unsigned long RESET_PULSE_MSEC = 1;

// Guards theCFastHandler between the G-sensor threads and destruction.
QMutex sHandlerMutex;

enum eLines { LINE_60 = 60, LINE_67 = 67, LINE_69 = 69, LINE_72 = 72, LINE_94 = 94, LINE_95 = 95, LINE_132 = 132 };

QVector<GPIO_CTRL::tGPIO> boardLines()
{
    return { { LINE_132, 1, 3, 0, 0 }, { LINE_69, 1, 3, 0, 0 }, { LINE_94, 0, 3, 0, 1 }, { LINE_67, 0, 3, 0, 1 },
             { LINE_95, 0, 3, 0, 1 },  { LINE_72, 0, 3, 0, 0 }, { LINE_60, 0, 3, 0, 0 } };
}

DK_TYPES::eImagerTypes dbusType(int format)
{
    switch (format) {
    case TWIRegisters::LVDS: return DK_TYPES::DIGITAL;
    case TWIRegisters::USB: return DK_TYPES::UVC;
    case TWIRegisters::CCIR656: return DK_TYPES::CCIR656;
    default: return DK_TYPES::NONE;
    }
}

}

cFast *cFast::theCFastHandler = nullptr;
std::atomic<bool> cFast::mbIsUIUEnabled{ true };
std::atomic<bool> cFast::mbCheckGSensor{ true };
std::atomic<bool> cFast::mbIsGThreadWaiting{ false };
// Static, so transfers of all instances run one at a time. It is not recursive: code that holds it
// must not call readI2CReg() or writeI2CReg().
QMutex cFast::sI2CMutex;
QMutex cFast::sRegMutex;
int cFast::sWaitCount = 0;
int cFast::sBlankDelay = 0;

cFast::cFast(const QMap<int, int> &digitalRegs, const QMap<int, int> &ccir656Regs, ImagerHardware &imager)
    : QObject(nullptr)
    , mImager(imager)
    , mOverrideType(static_cast<uchar>(CmdOptions::mImagerType))
    , mColorBarEnabled(CmdOptions::mColorBarEnabled)
    , mDigitalRegs(digitalRegs)
    , mCCIR656Regs(ccir656Regs)
    , mGpios(boardLines())
{
    mSwitchTimer.setInterval(SWITCH_TICK_MSEC);
    gpio::configureIO(&mGpios);
    mI2C.i2c_setDevice(I2C_BUS);
    if (mOverrideType != NO_IMAGER)
        qDebug() << "override imager type to " << TWIRegisters::formatText(mOverrideType);
    connect(&mSwitchTimer, &QTimer::timeout, this, &cFast::imagerSwitchFSM);
    startGSensorThread();
}

cFast::cFast(ImagerHardware &imager)
    : QObject(nullptr)
    , mImager(imager)
    , mOverrideType(static_cast<uchar>(CmdOptions::mImagerType))
    , mColorBarEnabled(CmdOptions::mColorBarEnabled)
    , mGpios(boardLines())
{
    mSwitchTimer.setInterval(SWITCH_TICK_MSEC);
    startGSensorThread();
}

cFast::~cFast()
{
    mSwitchTimer.stop();
    // The join comes before the lock: gSensorThread() takes sHandlerMutex itself, so joining while
    // holding it could wait forever. Destroying a std::thread that is still joinable would
    // terminate the program.
    if (mGSensorThread.joinable())
        mGSensorThread.join();
    QMutexLocker lock(&sHandlerMutex);
    if (theCFastHandler == this)
        theCFastHandler = nullptr;
}

void cFast::startGSensorThread()
{
    {
        QMutexLocker lock(&sHandlerMutex);
        if (!theCFastHandler)
            theCFastHandler = this;
    }
    mGSensorThread = std::thread(&cFast::gSensorThread, this);
}

// Applies the command line's Up-Is-Up choice in the first board's own thread,
// then reports the G-sensor side idle so that a sensor switch may begin.
void cFast::gSensorThread()
{
    {
        QMutexLocker lock(&sHandlerMutex);
        if (cFast *first = theCFastHandler) {
            const bool enabled = CmdOptions::mUpIsUpEnabled;
            // The mutex keeps the destructor of first from finishing until the call is posted. If
            // first is destroyed before its event loop gets to the call, Qt drops it along with
            // its context object.
            QMetaObject::invokeMethod(first, [first, enabled] { first->enableUIU(enabled); }, Qt::QueuedConnection);
        }
    }
    mbIsGThreadWaiting = true;
    qWarning("leaving accelerometer thread");
}

// ---- board access ----

int cFast::readI2CReg(int reg)
{
    QMutexLocker lock(&sI2CMutex);
    return mI2C.i2c_read(BOARD_ADDRESS, reg);
}

int cFast::writeI2CReg(int reg, int value)
{
    QMutexLocker lock(&sI2CMutex);
    return mI2C.i2c_write(BOARD_ADDRESS, reg, value);
}

// The two locks are taken in turn, not nested. With storeOnError, a failure overwrites the cached
// byte with the low byte of the code, so -2 is kept as 254; without it the cache holds its last
// good value. The caller gets the full code either way.
int cFast::readTWIReg(int pos, bool storeOnError)
{
    const int rc = readI2CReg(pos);
    if (rc >= 0 || storeOnError) {
        QMutexLocker lock(&sRegMutex);
        mRegisters.set(pos, static_cast<unsigned char>(rc));
    }
    return rc;
}

void cFast::readTWIRegisters()
{
    // A failed detect read must not leave a stale '*' behind.
    readTWIReg(TWIRegisters::NUM_REGISTERS, true);
    for (int pos : { 1, 2, 3, 14, 15, 16, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 27 })
        readTWIReg(pos, false);
}

int cFast::selectImager(int n)
{
    qDebug() << "Selecting Imager: " << n;
    return writeI2CReg(TWIRegisters::CURRENT_SENSOR, n);
}

int cFast::resetImager(bool state)
{
    qDebug() << "Sending Reset Command to Imager [STATE] " << state;
    return writeI2CReg(REG_RESET, state ? 1 : 0);
}

// The final level is !first: toggleReset(true) writes 1 then 0 and leaves the imager held in
// reset, toggleReset(false) writes 0 then 1 and leaves it released.
void cFast::toggleReset(bool first)
{
    resetImager(first);
    QThread::msleep(RESET_PULSE_MSEC);
    resetImager(!first);
}

// ---- imager register pass-through ----

int cFast::readImagerRegister(int reg)
{
    // The address is read back only to check the transfer; its value is not compared. Each step is
    // followed by a 10 ms pause, a failing one included, so a full read blocks the caller for at
    // least 30 ms.
    int rc = writeI2CReg(REG_IMAGER_READ_ADDR, reg);
    QThread::msleep(STEP_PAUSE_MSEC);
    if (rc < 0)
        return rc;
    rc = readI2CReg(REG_IMAGER_READ_ADDR);
    QThread::msleep(STEP_PAUSE_MSEC);
    if (rc < 0)
        return rc;
    rc = readI2CReg(REG_IMAGER_READ_VALUE);
    QThread::msleep(STEP_PAUSE_MSEC);
    return rc;
}

int cFast::writeImagerRegister(int reg, int value)
{
    // A failed transfer puts its negative code into readBack and so leads to another attempt. Two
    // pauses for the write and three for the read make at least 50 ms per attempt, 250 ms when all
    // five read back something else. The bus carries single bytes, so a value above 255 can't
    // match: 0x1FF goes out as 0xFF.
    for (int attempt = 1; attempt <= WRITE_ATTEMPTS; ++attempt) {
        int rc = writeI2CReg(REG_IMAGER_WRITE_ADDR, reg);
        QThread::msleep(STEP_PAUSE_MSEC);
        if (rc >= 0)
            rc = writeI2CReg(REG_IMAGER_WRITE_VALUE, value);
        QThread::msleep(STEP_PAUSE_MSEC);
        const int readBack = rc < 0 ? rc : readImagerRegister(reg);
        if (readBack == value)
            return 0;
        qDebug("%d) Not written addr: 0x%0X [0x%0X - 0x%0X]", attempt, reg, readBack, value);
    }
    qWarning("imager register 0x%02X not written: read-back differs after %d attempts", reg, WRITE_ATTEMPTS);
    return -1;
}

void cFast::setImagerRegisters(const QMap<int, int> &regs)
{
    if (regs.isEmpty()) {
        qDebug("register override map is empty. nothing to do");
        return;
    }
    for (auto it = regs.cbegin(); it != regs.cend(); ++it) {
        const int resp = writeImagerRegister(it.key(), it.value());
        qDebug("write Reg: 0x%02X val: 0x%02X. resp = %d ", it.key(), it.value(), resp);
    }
}

// ---- imager detection ----

void cFast::isConnected()
{
    readTWIReg(TWIRegisters::NUM_REGISTERS, true);
    if (mRegisters.isImagerDetected()) {
        mConnected = true;
        read();
        return;
    }
    mConnected = false;
    stopSwitch();
    // Tested before mImagerType is cleared below, so the roll goes back to 0 once, when an imager
    // disappears, and not on later probes that find none.
    if (mbIsUIUEnabled && mRegisters.hasAccelerometer() && mImagerType != NO_IMAGER)
        emit requestRotateRoll(0);
    mImagerType = NO_IMAGER;
    emitImagerOnDBus();
}

void cFast::configureOutputs(int line67, int line72, int line60)
{
    gpio::setOutputState(LINE_67, line67);
    gpio::setOutputState(LINE_72, line72);
    gpio::setOutputState(LINE_60, line60);
}

void cFast::read()
{
    if (!mConnected) {
        qDebug("[CLEARING] TWIRegisters");
        {
            QMutexLocker lock(&sRegMutex);
            mRegisters.clear();
        }
        qDebug(" No Imager Found ");
        mImagerType = NO_IMAGER;
        emitImagerOnDBus();
        return;
    }
    readTWIRegisters();
    // The command line's type stands in for the board's; compared as such, so
    // an overridden imager is configured once, not on every read.
    const bool overridden = mOverrideType != NO_IMAGER;
    const int format = overridden ? mOverrideType : mRegisters.format();
    // With the format unchanged, listeners get fresh data, but the LED steps, GPIO lines and
    // imager registers stay as they are.
    if (format == mImagerType) {
        emit updateImager(mRegisters.getDBusImager());
        emitImagerOnDBus();
        return;
    }
    if (ledctrl *led = mImager.ledController())
        led->setLEDCurrentSteps(mRegisters.at(TWIRegisters::MAX_LED), mRegisters.at(TWIRegisters::MIN_LED));
    if (overridden)
        qDebug() << "*** override: imager type = " << mRegisters.format() << " override to " << int(mOverrideType);
    gpio::setOutputState(LINE_95, 1);
    switch (format) {
    case TWIRegisters::LVDS:
        qDebug(" Found Digital Imager - Configuring IO");
        configureOutputs(0, 1, 1);
        setImagerRegisters(mDigitalRegs);
        break;
    case TWIRegisters::USB:
        qDebug(" Found USB Imager - Configuring IO");
        configureOutputs(1, 0, 0);
        break;
    case TWIRegisters::CCIR656:
        qDebug(" Found CCIR656 Imager - Configuring IO");
        configureOutputs(0, 1, 1);
        setImagerRegisters(mCCIR656Regs);
        break;
    case TWIRegisters::NTSC:
    case TWIRegisters::PAL:
        qDebug(" Found Analog Imager - Configuring IO");
        configureOutputs(0, 0, 0);
        break;
    default:
        break;
    }
    mImagerType = static_cast<uchar>(format);
    qDebug().noquote() << mRegisters.getRegisterString();
    emitImagerOnDBus();
}

void cFast::emitImagerOnDBus()
{
    // A USB imager is announced only while its device is connected. If read() finds it earlier,
    // nothing is sent here; setUVCImagerConnected() calls again later and UVC goes out with the
    // node.
    if (mImagerType == TWIRegisters::USB) {
        if (mUSBConnected)
            emit setImagerType(DK_TYPES::UVC, mUSBDevNode);
        return;
    }
    emit setImagerType(dbusType(mImagerType), QString());
}

void cFast::setUVCImagerConnected(bool usbConnected, QString devNode)
{
    if (usbConnected != mUSBConnected) {
        qWarning() << "------------------------ usbConnected = " << usbConnected << " node = " << devNode;
        mUSBDevNode = devNode;
    }
    mUSBConnected = usbConnected;
    emitImagerOnDBus();
}

void cFast::enableUIU(bool en)
{
    mbIsUIUEnabled = en;
    if (!en)
        emit requestRotateRoll(0);
    emit updateUIUStatus(mbIsUIUEnabled);
}

// ---- sensor switch ----

void cFast::doImagerSwitch(uchar n)
{
    // Only the state is tested, so a request that arrives while the timer still waits in IDLE
    // replaces mPendingImager and starts the count afresh.
    if (mSwitchState != IDLE) {
        qWarning("imager is currently switching. Request failed");
        emit updateImager(mRegisters.getDBusImager());
        return;
    }
    const int sensors = mRegisters.at(TWIRegisters::NUM_SENSORS);
    // Valid indexes run from 0 to sensors - 1: with two sensors, 0 and 1 pass and 2 is refused.
    if (n >= sensors) {
        qWarning() << "invalid imager idx" << int(n) << "numImgrs =" << sensors << ". Request failed";
        emit updateImager(mRegisters.getDBusImager());
        return;
    }
    qDebug() << "request to switch to imager " << int(n);
    mPendingImager = n;
    mbCheckGSensor = false;
    // Counts left by an aborted switch would shorten this one's waits.
    sWaitCount = 0;
    sBlankDelay = 0;
    mSwitchTimer.start();
}

void cFast::stopSwitch()
{
    mSwitchTimer.stop();
    transitionToState(IDLE);
    mbCheckGSensor = true;
    emit updateImager(mRegisters.getDBusImager());
}

void cFast::transitionToState(eSwitchState state)
{
    mSwitchState = state;
}

// Counts a tick of waiting; the tick after WAIT_TICKS of them gives true and
// starts the count again.
bool cFast::waitedLongEnough()
{
    // Calls 1 to 10 count up and give false, call 11 gives true and resets: about 1.1 s at the 100
    // ms tick.
    if (sWaitCount >= WAIT_TICKS) {
        sWaitCount = 0;
        return true;
    }
    ++sWaitCount;
    return false;
}

void cFast::imagerSwitchFSM()
{
    const int format = mRegisters.format();
    qDebug() << " mPendingImager = " << int(mPendingImager) << " current Imager = "
             << int(mRegisters.at(TWIRegisters::CURRENT_SENSOR)) << " currState = " << mSwitchState << " format = "
             << format;
    switch (mSwitchState) {
    case IDLE: stateIdle(format); break;
    case SUNPLUS_RESET: stateSunplusReset(format); break;
    case SRC_IN_PROGRESS: stateSrcInProgress(format); break;
    case CLEANUP: stateCleanup(format); break;
    default: qWarning() << "unhandled state " << mSwitchState; break;
    }
}

void cFast::stateIdle(int format)
{
    if (!mbIsGThreadWaiting) {
        qDebug(" g sensor thread is still busy. keep waiting");
        return;
    }
    // Refreshes just this register, so that a sensor already selected ends the switch before the
    // screen is blanked.
    readTWIReg(TWIRegisters::CURRENT_SENSOR, false);
    if (mRegisters.at(TWIRegisters::CURRENT_SENSOR) == mPendingImager) {
        qDebug("nothing to do ");
        stopSwitch();
        return;
    }
    if (format == TWIRegisters::LVDS) {
        emit blankScreen(true);
        selectImager(mPendingImager);
        transitionToState(SRC_IN_PROGRESS);
        return;
    }
    qDebug(" blank the uvc");
    emit blankScreen(true);
    resetImager(false);
    transitionToState(SUNPLUS_RESET);
}

// A USB imager leaves the bus while held in reset; the next one is selected
// only once its node is gone.
void cFast::stateSunplusReset(int format)
{
    if (format != TWIRegisters::USB) {
        qWarning(" should not get here ");
        stopSwitch();
        return;
    }
    if (mUSBConnected) {
        // toggleReset(true) ends with the reset held again, as this state needs. The first toggle
        // comes on the 11th tick with the device still present.
        if (waitedLongEnough()) {
            qWarning("usb node still exists. toggle the sunplus imager");
            toggleReset(true);
        } else {
            qDebug() << "usb is still connected. Node = " << mUSBDevNode
                     << " wait until it disappears to move to next state";
        }
        return;
    }
    sWaitCount = 0;
    qDebug("usb is disconnected. select a new imager");
    selectImager(mPendingImager);
    transitionToState(SRC_IN_PROGRESS);
}

void cFast::stateSrcInProgress(int format)
{
    // Both are read straight from the board, past the cache. A failed read gives a negative code,
    // which fails the test below and just costs a tick; the cache is updated once the board
    // reports the new sensor with status 0.
    const int status = readI2CReg(TWIRegisters::STATUS);
    const int selected = readI2CReg(TWIRegisters::CURRENT_SENSOR);
    if (selected == mPendingImager && status == 0) {
        readTWIReg(TWIRegisters::CURRENT_SENSOR, false);
        transitionToState(CLEANUP);
        sWaitCount = 0;
        // Releases the reset that stateIdle() applied, now that the new sensor is selected;
        // stateCleanup() then waits for the USB device to return.
        if (format == TWIRegisters::USB)
            resetImager(true);
        return;
    }
    if (waitedLongEnough()) {
        qWarning("imager still hasn't switched. try to write select it again");
        selectImager(mPendingImager);
    }
}

void cFast::stateCleanup(int format)
{
    switch (format) {
    case TWIRegisters::LVDS:
    case TWIRegisters::CCIR656:
        setImagerRegisters(format == TWIRegisters::LVDS ? mDigitalRegs : mCCIR656Regs);
        qDebug(" UNBLANK the screen");
        emit blankScreen(false);
        stopSwitch();
        return;
    case TWIRegisters::USB:
        break;
    default:
        return;
    }
    // sBlankDelay counts ticks. The values 0 to 9 stop here, so the first 10 ticks, about 1 s,
    // only wait; after that the count stays at 10 and the USB check below runs on each tick.
    if (sBlankDelay <= BLANK_DELAY_TICKS) {
        qDebug() << "usbConn = " << mUSBConnected << "blank delay = " << sBlankDelay << "ms";
        ++sBlankDelay;
        return;
    }
    if (mUSBConnected) {
        qDebug(" USB is reconnected & blank delay complete. leave state machine ");
        emit blankScreen(false);
        stopSwitch();
        sBlankDelay = 0;
        return;
    }
    // With no device yet, ticks 11 to 20 of this state count up and tick 21 toggles the reset,
    // leaving it released; each further 11 ticks toggle it again.
    if (waitedLongEnough()) {
        qCritical("sunplus Reset Reg not complete. toggle the sunplus imager");
        toggleReset(false);
    }
}
