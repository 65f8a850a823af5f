/*
 * Runs the link to the button-board microcontroller. A thread polls battery and firmware version
 * over I2C, filters the percentage and hands reports to the object's own thread. Register access
 * goes through readReg and writeReg, which turn ordinary callers away while a firmware update owns
 * the bus. The update reads a HEX file into 16-byte packets, switches the chip to its bootloader
 * with two GPIO lines and sends them. Calibration data must be set before the thread starts, as
 * the I2C device is replaced without a lock. LED flashes and the power-management registers are
 * served here too.
 */
#include "atmelControllerBase.h"
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "Sleeper.h"
#include "SysEnv.h"
#include "ValdI2CDevice.h"
#include "gpio.h"

#include <QDebug>

#include <cctype>
#include <cerrno>
#include <QFile>

namespace ATMEL_CTRL {
// Indexed by colour number. colourName lists the names in the same order, so the two tables must
// change together.
const tRGB RGBColors[16] = {
    { 0, 0, 0 }, { 255, 255, 255 }, { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 0 },
    { 0, 255, 255 }, { 255, 0, 255 }, { 192, 192, 192 }, { 128, 128, 128 }, { 128, 0, 0 }, { 128, 128, 0 },
    { 0, 128, 0 }, { 128, 0, 128 }, { 0, 128, 128 }, { 0, 0, 128 },
};
}

namespace {

// One lock for the power-management chip's register file, process-wide.
QMutex gAxpLock;

QString axpRegisterFile()
{
    return SysEnv::path(QStringLiteral("/sys/class/axp/axp_reg"));
}

QString hexByte(uchar v)
{
    // Always two digits, 5 as 05, because the register file's text joins register and value
    // without a separator.
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0'));
}

}

atmelControllerBase::atmelControllerBase(QObject *parent)
    : QThread(parent)
    , mSleeper(new Sleeper)
{
    mFlashTimer.setSingleShot(true);
    connect(&mFlashTimer, &QTimer::timeout, this, &atmelControllerBase::flashEnded);
}

atmelControllerBase::~atmelControllerBase()
{
    // The poll thread uses the I2C device: it ends before the device goes.
    stop();
    delete mI2C;
    delete mSleeper;
}

void atmelControllerBase::stop()
{
    {
        // Flag and wake-up are set under the lock that pause() holds when it tests the flag;
        // otherwise a stop between its test and its wait would be missed for a whole period.
        QMutexLocker lock(&mStopLock);
        mStop = true;
        mStopWake.wakeAll();
    }
    if (isRunning())
        wait();
}

void atmelControllerBase::setPollPeriods(int startDelayMSec, int cycleMSec)
{
    mStartDelayMSec = startDelayMSec;
    mCycleMSec = cycleMSec;
}

bool atmelControllerBase::pause(int msec)
{
    // The wait releases the lock, so stop() can get in. Should it end early without a stop, the
    // pause is merely shorter; the result depends on the flag alone.
    QMutexLocker lock(&mStopLock);
    if (!mStop)
        mStopWake.wait(&mStopLock, static_cast<unsigned long>(qMax(0, msec)));
    return !mStop;
}

void atmelControllerBase::setBatteryLimits(QVector<int> &limits)
{
    // std::copy does not check the size of its target, so a wrong count ends the program here.
    if (limits.size() != 6)
        qFatal("incorrect number of battery ADCValues");
    std::copy(limits.cbegin(), limits.cend(), mBattLimits);
}

bool atmelControllerBase::setCalData(CalibrationHandler *cal)
{
    int bus = -1;
    int addr = -1;
    QVector<GPIO_CTRL::tGPIO> list;
    const bool busOk = cal->getButtonBoard_I2CBus(bus);
    const bool addrOk = cal->getButtonBoard_I2CAddr(addr);
    const bool gpiosOk = cal->getButtonBoard_GPIOS(list);
    // All three values are fetched before any is applied: incomplete calibration data leaves the
    // present device and lines untouched.
    if (!busOk || !addrOk || !gpiosOk)
        return false;
    setI2CData(bus, addr);
    setGPIOs(list);
    return true;
}

int atmelControllerBase::readBatteryADC()
{
    return readReg16(getTwiBatteryADCHighReg(), getTwiBatteryADCLowReg(), false);
}

int atmelControllerBase::setGPIOs(QVector<GPIO_CTRL::tGPIO> &list)
{
    // Exactly two, because the bootloader sequences address the lines by index 0 and 1.
    if (list.size() != 2)
        qFatal("incorrect number of GPIOs");
    mBtnBrdGPIOs = list;
    return gpio::configureIO(&mBtnBrdGPIOs);
}

// This board's status light is not driven by the controller.
int atmelControllerBase::controlStatusLED(signed char status)
{
    Q_UNUSED(status)
    return 1;
}

int atmelControllerBase::controlLEDState(DK_TYPES::eLEDStates state)
{
    Q_UNUSED(state)
    return 1;
}

void atmelControllerBase::setI2CData(int bus, int addr)
{
    // The poll thread uses this pointer without a lock, so the device may be replaced only while
    // that thread is not running.
    delete mI2C;
    mI2C = new ValdI2CDevice(bus, addr);
}

int atmelControllerBase::readReg(int reg, bool duringUpdate)
{
    // Only the update code passes duringUpdate as true. The refusals, -3 here and -19 without a
    // device, are negative like a failed read, so callers need just one test.
    if (mFWUpdate && !duringUpdate) {
        qWarning() << "cannot read reg " << reg << "during FW update";
        return -3;
    }
    if (!mI2C)
        return -19;
    return mI2C->readByte(reg);
}

int atmelControllerBase::readReg16(int highReg, int lowReg, bool lowFirst)
{
    // The caller chooses which byte is read first; the result is the same sum either way: high
    // 0x02 and low 0x58 give 600. Each kind of failure becomes -1.
    const int first = readReg(lowFirst ? lowReg : highReg, false);
    if (first < 0)
        return -1;
    const int second = readReg(lowFirst ? highReg : lowReg, false);
    if (second < 0)
        return -1;
    return lowFirst ? second * 256 + first : first * 256 + second;
}

int atmelControllerBase::writeReg(int reg, int value, bool duringUpdate)
{
    if (mFWUpdate && !duringUpdate) {
        qWarning() << "cannot write reg " << reg << ", val" << value << "during FW update";
        return -3;
    }
    if (!mI2C)
        return -19;
    return mI2C->writeByte(reg, value);
}

void atmelControllerBase::setChargingStatus(bool isCharging)
{
    mCharging = isCharging;
}

void atmelControllerBase::run()
{
    setObjectName(QStringLiteral("battCheckThrd"));
    qWarning() << objectName() << "Thread started " << QThread::currentThreadId();
    init();
    // init() has run by now even when the option tells the thread to ignore the microcontroller.
    if (!pause(mStartDelayMSec) || CmdOptions::mIgnoreAtmel)
        return;
    do {
        pollCycle();
    } while (pause(mCycleMSec) && !CmdOptions::mIgnoreAtmel);
}

void atmelControllerBase::pollCycle()
{
    const int pct = readBatteryPercentage();
    if (pct != -1)
        reportPercentage(pct);

    // A failed read reports version 0, the board's "no firmware answer".
    const int version = qMax(0, readReg(getTwiFWVersionReg(), false));
    // During a firmware update readReg answers -3, so a cycle then sees version 0, and the real
    // version is emitted again once the chip answers.
    if (version != mFWVersion) {
        mFWVersion = version;
        emit updateFWVersion(version);
    }
}

bool ATMEL_CTRL::tReadingFilter::add(int value)
{
    // A value counts after confirmations + 1 equal readings in a row. With confirmations at 2 and
    // last at 80, the readings 79, 79, 79 give repeats 0, 1, 2 and the third is accepted. In 79,
    // 80, 79 the return to 80 replaces the candidate, so counting starts over.
    if (value == last)
        repeats = 0;
    else if (value == candidate)
        ++repeats;
    else
        repeats = 0;
    candidate = value;
    if (repeats < confirmations)
        return false;
    last = value;
    repeats = 0;
    return true;
}

// Until a new percentage counts, the last one is repeated with the current
// reading.
void atmelControllerBase::reportPercentage(int pct)
{
    if (mPercentage.add(pct)) {
        mReportedPct = pct;
        postBattStatus(mBattADC, pct);
    } else if (mPercentage.last != -1) {
        // The guard keeps silent until a first percentage has been accepted.
        postBattStatus(mBattADC, mPercentage.last);
    }
}

// A main thread held by a long command would otherwise get a report for
// every cycle it missed, all at once, each relayed to D-Bus and MQTT.
void atmelControllerBase::postBattStatus(int adc, int pct)
{
    // Packed into one value so that both numbers come from the same reading. The cast to quint32
    // keeps a negative percentage from spreading its sign bits over the ADC half.
    mWaitingBattStatus = (static_cast<qint64>(adc) << 32) | static_cast<quint32>(pct);
    // exchange returns the previous flag. With a delivery already queued only the value is
    // replaced, so three cycles during a blocked main thread give one report with the newest
    // reading.
    if (!mbBattStatusWaits.exchange(true))
        QMetaObject::invokeMethod(this, &atmelControllerBase::deliverBattStatus, Qt::QueuedConnection);
}

void atmelControllerBase::deliverBattStatus()
{
    // Cleared before the reading is taken: a newer one is then either taken
    // here or posted again.
    mbBattStatusWaits = false;
    const qint64 status = mWaitingBattStatus;
    emit updateBattStatus(static_cast<int>(status >> 32), static_cast<int>(static_cast<quint32>(status)));
}

QString atmelControllerBase::colourName(int colour)
{
    static const char *const names[] = { "Black", "White", "Red", "Lime", "Blue", "Yellow", "Cyan", "Magenta",
                                         "Silver", "Gray", "Maroon", "Olive", "Green", "Purple", "Teal", "Navy" };
    if (colour >= 0 && colour < 16)
        return QLatin1String(names[colour]);
    return colour == ATMEL_CTRL::Same ? QStringLiteral("Same") : QStringLiteral("???");
}

QString atmelControllerBase::pwmModeName(int mode)
{
    static const char *const names[] = { "PWM OFF", "PWM ON", "PWM FLASH", "PWM FADE" };
    // The low four bits hold the mode, the high four a parameter of it: 0x32 is a flash with
    // parameter 3.
    const int pwm = mode & 0x0f;
    return pwm < 4 ? QLatin1String(names[pwm]) : QStringLiteral("???");
}

int atmelControllerBase::controlLED(ATMEL_CTRL::eCOLOR colour, uchar mode)
{
    // A colour outside the table sends no RGB value, so only the mode changes.
    if (colour >= 0 && colour < 16) {
        const ATMEL_CTRL::tRGB &rgb = ATMEL_CTRL::RGBColors[colour];
        controlLEDRGB(rgb.r, rgb.g, rgb.b);
    }
    // The highest parameter passed on is 14: 0xF2 is sent as 0xE2.
    if ((mode & 0xf0) == 0xf0)
        mode = static_cast<uchar>((mode & 0x0f) | 0xe0);
    const int result = selectLEDMode(mode);
    qDebug() << "Color" << colourName(colour) << "Mode" << pwmModeName(mode);
    return result;
}

int atmelControllerBase::controlLEDRGB(uchar r, uchar g, uchar b)
{
    return selectLEDColor(r, g, b);
}

void atmelControllerBase::ledFlash(ATMEL_CTRL::eCOLOR colour, uchar n)
{
    // While one flash sequence runs, further ones queue and flashEnded starts them in order. A
    // QTimer can only be started from its own thread, so this must be called from the thread the
    // controller lives in.
    if (mFlashTimer.isActive()) {
        mPendingFlashes.enqueue({ colour, n });
        return;
    }
    startFlash(colour, n);
}

void atmelControllerBase::startFlash(ATMEL_CTRL::eCOLOR colour, uchar n)
{
    controlLED(ATMEL_CTRL::Same, 0);
    // The count goes into the high four bits and mode 2, flash, into the low ones: n = 3 gives 50,
    // or 0x32, and the timer holds the light for 6 s. The count has four bits, so n must stay
    // below 16.
    controlLED(colour, static_cast<uchar>((n * 16 + 2) & 0xfe));
    mFlashTimer.start(2000 * n);
}

void atmelControllerBase::flashEnded()
{
    if (!mPendingFlashes.isEmpty()) {
        const tFlash next = mPendingFlashes.dequeue();
        startFlash(next.colour, next.n);
    }
}

void atmelControllerBase::writeAXP2858Register(uchar reg, uchar value)
{
    QMutexLocker lock(&gAxpLock);
    QFile f(axpRegisterFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    // Register 0x12 with value 0x05 is written as 0x1205.
    f.write(QStringLiteral("0x%1%2").arg(hexByte(reg), hexByte(value)).toLatin1());
}

int atmelControllerBase::readAXP2858Register(uchar reg)
{
    // Held over both the write that selects the register and the read of its value, or another
    // thread could select a different one in between.
    QMutexLocker lock(&gAxpLock);
    QFile f(axpRegisterFile());
    if (!f.open(QIODevice::ReadWrite | QIODevice::Text))
        return -1;
    f.write(QStringLiteral("0x%1").arg(hexByte(reg)).toLatin1());
    f.flush();
    f.seek(0);
    const QByteArray answer = f.readAll().trimmed();
    // Only the last two characters are taken as the value. Text that is not hexadecimal gives 0,
    // while a file that does not open gives -1.
    return answer.right(2).toInt(nullptr, 16);
}

// ---- firmware update through the bootloader ----

namespace {
// Four packets fill one 64-byte page, and PACKETS_PER_STATUS is the same four. Changing one of the
// three numbers means changing the others.
constexpr int PACKET_BYTES = 16;
constexpr int PAGE_BYTES = 64;
// The first address that is not sent: 0xC00 is 3072, which is 48 whole pages.
constexpr int LAST_ADDRESS = 0xC00;
constexpr int PACKETS_PER_STATUS = 4;
constexpr int SEND_TRIES = 3;
constexpr int MAX_RESENDS = 4;
constexpr int BOOT_STATUS_NEVER_ENTERED = 0;
constexpr int BOOT_STATUS_ACCEPTED = 5;
constexpr int BOOT_STATUS_CHECKSUM = 6;
constexpr int BOOT_STATUS_READBACK = 7;
constexpr quint8 HEX_DATA_RECORD = 0;
constexpr quint8 HEX_END_RECORD = 1;

ATMEL_CTRL::bootPacket_struct blankPacket(quint16 address)
{
    ATMEL_CTRL::bootPacket_struct p;
    p.byteCount = PACKET_BYTES;
    p.address = address;
    // Erased flash reads as 0xFF, so padding looks like unwritten memory.
    p.data = QVector<quint8>(PACKET_BYTES, 0xFF);
    return p;
}

void padPacket(ATMEL_CTRL::bootPacket_struct &p)
{
    while (p.data.size() < PACKET_BYTES)
        p.data.append(0xFF);
    p.byteCount = PACKET_BYTES;
}
}

// A record that cannot be read whole makes the file bad, as a wrong checksum
// does: skipped, it would leave a hole of blank bytes in the firmware.
bool atmelControllerBase::parseHexLine(ATMEL_CTRL::bootPacket_struct *packet)
{
    // False means either the end of the file or a bad record; mHexBad tells the two apart.
    while (!mHexFile.atEnd()) {
        const QByteArray line = mHexFile.readLine().trimmed();
        if (line.isEmpty())
            continue;
        if (!isHexRecord(line)) {
            qWarning() << "malformed HEX record:" << line.left(64);
            mHexBad = true;
            return false;
        }
        // isHexRecord has matched the length to the count, so the fixed indices below stay in
        // range.
        const QByteArray bytes = QByteArray::fromHex(line.mid(1));
        const int count = quint8(bytes.at(0));
        // Every byte of a record, its checksum included, sums to 0.
        quint8 sum = 0;
        // The five are count, two address bytes, type and checksum. For :0100000001FE the sum is
        // 01 + 01 + FE = 0x100, which is 0 in eight bits.
        for (int i = 0; i < 5 + count; ++i)
            sum = quint8(sum + quint8(bytes.at(i)));
        if (sum != 0) {
            qWarning() << "HEX record with a wrong checksum:" << line;
            mHexBad = true;
            return false;
        }
        packet->byteCount = quint8(count);
        packet->address = quint16((quint8(bytes.at(1)) << 8) | quint8(bytes.at(2)));
        packet->recordType = quint8(bytes.at(3));
        packet->data.clear();
        for (int i = 0; i < count; ++i)
            packet->data.append(quint8(bytes.at(4 + i)));
        packet->checksum = quint8(bytes.at(4 + count));
        return true;
    }
    return false;
}

// ":" and hexadecimal pairs: count, address, type, as many data bytes as
// the count says, checksum.
bool atmelControllerBase::isHexRecord(const QByteArray &line)
{
    // The shortest record has no data: the colon and five pairs make 11 characters, as in
    // :00000001FF. The colon makes each whole record odd in length.
    if (!line.startsWith(':') || line.size() < 11 || line.size() % 2 == 0)
        return false;
    for (int i = 1; i < line.size(); ++i) {
        if (!isxdigit(static_cast<unsigned char>(line.at(i))))
            return false;
    }
    const int count = quint8(QByteArray::fromHex(line.mid(1, 2)).at(0));
    // A record of 16 data bytes must have 1 + 2 * 21 = 43 characters.
    return line.size() == 1 + 2 * (5 + count);
}

quint8 atmelControllerBase::generateChecksum(ATMEL_CTRL::bootPacket_struct *packet)
{
    unsigned sum = packet->byteCount + (packet->address >> 8) + (packet->address & 0xFF) + packet->recordType;
    for (quint8 b : qAsConst(packet->data))
        sum += b;
    // The two's complement of the sum, so that all bytes together give 0: a sum of 0x02 yields
    // 0xFE.
    return quint8(-int(sum & 0xFF));
}

void atmelControllerBase::addPacket(ATMEL_CTRL::bootPacket_struct packet, bool changed)
{
    // An unaltered packet keeps the checksum it had in the file.
    if (changed)
        packet.checksum = generateChecksum(&packet);
    mPackets.append(packet);
}

// Blank packets after the last one up to the end of its 64-byte page.
void atmelControllerBase::padToPageEnd()
{
    if (mPackets.isEmpty())
        return;
    // After a last packet at 0x110 this adds 0x120 and 0x130 and stops at 0x140, a multiple of 64.
    // A page that is already full gets nothing.
    for (int next = mPackets.last().address + PACKET_BYTES; next % PAGE_BYTES != 0; next += PACKET_BYTES)
        addPacket(blankPacket(quint16(next)), true);
}

// Whole packets from the front of a record that starts a packet (records
// may carry up to 255 bytes); what is left, under 16 bytes, stays in the
// record as the packet still to be completed. False when nothing is left.
bool atmelControllerBase::takeWholePackets(ATMEL_CTRL::bootPacket_struct &record, bool changed)
{
    // Taken before the loop shrinks the data. The file's checksum covers the whole record, so each
    // piece of a split one needs its own.
    const bool split = record.data.size() > PACKET_BYTES;
    // 40 bytes at 0x100 become packets at 0x100 and 0x110, and 8 bytes stay in the record with
    // address 0x120.
    while (record.data.size() >= PACKET_BYTES) {
        ATMEL_CTRL::bootPacket_struct packet = record;
        packet.data = record.data.mid(0, PACKET_BYTES);
        packet.byteCount = PACKET_BYTES;
        addPacket(packet, changed || split);
        record.data.remove(0, PACKET_BYTES);
        record.address = quint16(record.address + PACKET_BYTES);
    }
    record.byteCount = quint8(record.data.size());
    return !record.data.isEmpty();
}

void atmelControllerBase::createFirmwarePackets()
{
    mHexBad = false;
    mHexFile.setFileName(SysEnv::path(mHexPath));
    qDebug() << "File :" << mHexFile.fileName();
    if (!mHexFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Failed to open file";
        return;
    }
    // current is the unfinished packet while partial is true. pending means that record has been
    // read but not yet used, so the next round takes it again instead of a new line.
    ATMEL_CTRL::bootPacket_struct current;
    bool partial = false;
    ATMEL_CTRL::bootPacket_struct record;
    bool pending = false;
    bool ended = false;
    while (!ended && (pending || parseHexLine(&record))) {
        pending = false;
        if (record.recordType == HEX_END_RECORD)
            break;
        if (record.recordType != HEX_DATA_RECORD)
            continue;
        if (record.address >= LAST_ADDRESS) {
            // Besides ending the loop, this flag is what later lets the HEX file be removed.
            ended = true;
            break;
        }
        // Its packets at the end address and above would overwrite the bootloader.
        if (record.address + record.data.size() > LAST_ADDRESS) {
            qWarning() << "HEX record runs past" << Qt::hex << LAST_ADDRESS << "from" << record.address;
            mHexBad = true;
            break;
        }
        if (partial) {
            // An unfinished packet at 0x100 with 8 bytes can only be continued by a record at
            // 0x108.
            if (record.address != current.address + current.data.size()) {
                // A gap: the packet and its page are closed with blank bytes.
                padPacket(current);
                addPacket(current, true);
                padToPageEnd();
                partial = false;
                // The packet is closed now, so the same record goes round again and is treated as
                // the start of a new one.
                pending = true;
                continue;
            }
            const int room = PACKET_BYTES - current.data.size();
            if (record.data.size() < room) {
                current.data += record.data;
                padPacket(current);
                addPacket(current, true);
                partial = false;
                continue;
            }
            // With 8 bytes missing, the first 8 of the record complete the packet at 0x100. The
            // rest then begins at 0x110 and is cut into packets like a record of its own.
            current.data += record.data.mid(0, room);
            current.byteCount = PACKET_BYTES;
            addPacket(current, true);
            record.data = record.data.mid(room);
            record.address = quint16(record.address + room);
            partial = takeWholePackets(record, true);
            current = record;
            continue;
        }
        // A jump between whole packets closes the old page first: from 0x100 to 0x200, blanks go
        // in at 0x110, 0x120 and 0x130.
        if (!mPackets.isEmpty() && record.address != mPackets.last().address + PACKET_BYTES)
            padToPageEnd();
        // False because nothing has been changed yet: a record of exactly 16 bytes keeps its own
        // checksum.
        partial = takeWholePackets(record, false);
        current = record;
    }
    if (partial) {
        padPacket(current);
        addPacket(current, true);
    }
    mHexFile.close();
    // Nothing of a damaged file reaches the bootloader.
    if (mHexBad) {
        mPackets.clear();
        return;
    }
    if (ended && !mHexFile.remove())
        qWarning() << "Could not remove hex file: errno" << errno;
}

void atmelControllerBase::setBootLine(int index, int direction, int value)
{
    if (index >= mBtnBrdGPIOs.size())
        return;
    const int number = mBtnBrdGPIOs.at(index).number;
    gpio::setDirectionIO(number, direction);
    // A level is set only with direction 0, so the value passed with direction 1 has no effect.
    if (direction == 0)
        gpio::setOutputState(number, value);
}

void atmelControllerBase::enterBootloaderMode()
{
    setBootLine(0, 0, 1);
    setBootLine(1, 0, 0);
    QThread::msleep(10);
    setBootLine(1, 1, 0);
    QThread::msleep(100);
}

void atmelControllerBase::exitBootloaderMode()
{
    QThread::msleep(100);
    setBootLine(0, 1, 0);
    setBootLine(1, 0, 0);
    QThread::msleep(10);
    setBootLine(1, 1, 0);
}

int atmelControllerBase::sendPacket(int index)
{
    ++mPacketsSinceStatus;
    const ATMEL_CTRL::bootPacket_struct &p = mPackets.at(index);
    const int reg = getTwiPacketDownloadReg();
    // Count, address high byte, address low byte, data and checksum go in this order to a single
    // register. Combining results with OR keeps the sign bit, so one failed write leaves the total
    // negative even when later ones succeed.
    int result = writeReg(reg, p.byteCount, true);
    result |= writeReg(reg, p.address >> 8, true);
    result |= writeReg(reg, p.address & 0xFF, true);
    for (int i = 0; i < p.data.size(); ++i) {
        const int r = writeReg(reg, p.data.at(i), true);
        if (r < 0)
            qWarning() << "pkt[" << index << "] data[" << i << "] write res = " << r;
        result |= r;
    }
    result |= writeReg(reg, p.checksum, true);
    qDebug() << "SENDING PACKET " << index << "with return " << result;
    QThread::msleep(100);
    if (result < 0 || mPacketsSinceStatus != PACKETS_PER_STATUS)
        return result;
    mPacketsSinceStatus = 0;
    // A failed read counts as 0: the bootloader never took the download.
    const int status = qMax(0, readReg(getTwiStatusReg(), true));
    qWarning() << "[SEND PACKET STATUS] - " << status << " on retry " << 0;
    QThread::msleep(50);
    // The caller gets the bootloader's status here in place of the write result.
    return status;
}

int atmelControllerBase::sendAllPackets()
{
    int resends = 0;
    for (int i = 0; i < mPackets.size(); ++i) {
        int result = -1;
        // Repeats a packet only for I2C failures. A rejected checksum shows up in the status and
        // is handled below for the whole group.
        for (int attempt = 0; attempt < SEND_TRIES && result < 0; ++attempt) {
            result = sendPacket(i);
            QThread::msleep(50);
        }
        if (result < 0) {
            qDebug() << "[FIRMWARE UPGRADE ABORTED - I2C FAILED]";
            return ATMEL_CTRL::FW_I2C_FAILED;
        }
        // Only at the end of a group of four is the result a status; before that it is just the
        // outcome of the writes.
        if ((i + 1) % PACKETS_PER_STATUS != 0)
            continue;
        if (result == BOOT_STATUS_NEVER_ENTERED) {
            qDebug() << "[FIRMWARE UPGRADE ABORTED - ATMEL NEVER ENTERED FIRMWARE DOWNLOAD]";
            return ATMEL_CTRL::FW_NEVER_ENTERED_DOWNLOAD;
        }
        if (result == BOOT_STATUS_ACCEPTED) {
            resends = 0;
        } else if (result == BOOT_STATUS_CHECKSUM) {
            // The count returns to 0 when a group is accepted. Checksum answers one to three each
            // send the group again and the fourth aborts, so a group goes out four times at most.
            if (++resends >= MAX_RESENDS) {
                qDebug() << "[FIRMWARE UPGRADE ABORTED - BAD PACKET CHECKSUM]";
                return ATMEL_CTRL::FW_BAD_CHECKSUM;
            }
            qDebug() << "RESEND ATTEMPT " << resends;
            qDebug() << "SENDING PACKETS " << i - 3 << "-" << i;
            // Together with the loop's own increment this returns to the start of the group: from
            // i = 7 to 3, then 4, so packets 4 to 7 are sent again.
            i -= PACKETS_PER_STATUS;
        } else if (result == BOOT_STATUS_READBACK) {
            qDebug() << "[FIRMWARE UPGRADE ABORTED - BAD FLASH READBACK]";
            return ATMEL_CTRL::FW_BAD_READBACK;
        }
    }
    return ATMEL_CTRL::FW_SUCCESS;
}

int atmelControllerBase::upgradeFirmware(QString path)
{
    qDebug() << "ATMEL Upgrade";
    qDebug() << "[GENERATE FIRMWARE PACKETS]";
    // Set before anything else so that the poll thread's register accesses are refused while
    // packets are on the bus; cleared again whatever the result.
    mFWUpdate = true;
    qDebug() << " -----> FW Update = " << true;
    mHexPath = path;
    mPackets.clear();
    mPacketsSinceStatus = 0;
    createFirmwarePackets();
    qDebug() << "Number of Packets Created: " << mPackets.size();
    int result = ATMEL_CTRL::FW_NO_PACKETS;
    // Without packets, whether the file is missing, damaged or empty, the chip is never switched
    // to its bootloader.
    if (!mPackets.isEmpty()) {
        qDebug() << "[SEND START FIRMWARE UPGRADE MODE TO ATMEL]";
        enterBootloaderMode();
        writeReg(getTwiFailureTestReg(), 0, true);
        // Blocks the caller: the sleeps for 100 packets alone are 100 * 150 ms plus 25 * 50 ms,
        // about 16 s.
        result = sendAllPackets();
        qDebug() << "[SEND END FIRMWARE UPGRADE MODE TO ATMEL]";
        exitBootloaderMode();
    }
    mFWUpdate = false;
    qDebug() << " <----------- FW Update = " << false;
    return result;
}
