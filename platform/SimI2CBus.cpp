/*
 * Carries out byte accesses either on files or through the kernel's i2c-dev, chosen per call by
 * whether the bus path is a folder. Reads ask SimRegisterFiles first and take the longer way when
 * it answers NOT_HELD or when the text is a sequence that has to be shortened. On the simulated
 * way the device folder and its "error" file are checked before a register is touched. Register
 * files are replaced by QSaveFile's rename, so a reader sees the old or the new content, and the
 * folder watch of SimRegisterFiles notices the change.
 */
#include "SimI2CBus.h"
#include "SimRegisterFiles.h"
#include "SysEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <sys/ioctl.h>
#include <linux/i2c.h>
#include <linux/i2c-dev.h>

namespace {

// Two lower-case digits, 5 giving "0x05". registerName() in SimRegisterFiles has to produce the
// same names, or its lookups miss these files.
QString hex2(int v)
{
    return QStringLiteral("0x%1").arg(v & 0xff, 2, 16, QLatin1Char('0'));
}

// The "error" file holds the code, and optionally how many more accesses
// fail; the file goes away with the last of them (a transient fault).
int simError(int bus, int address)
{
    const QString path = QDir(SimI2CBus::devicePath(bus, address)).filePath(QStringLiteral("error"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().simplified().split(' ');
    f.close();
    // An empty file, text that is no number, or a code that is not negative becomes -EIO, so a
    // permanent fault still returns a negative code.
    const int value = fields.value(0).toInt();
    const int code = value < 0 ? value : -EIO;
    if (fields.size() < 2)
        return code;
    // With "-6 2" the first access leaves "-6 1" and returns -6, the second removes the file and
    // returns -6, and the third finds no file. A count of 0 gives left = -1: the file goes and
    // this access already succeeds.
    const int left = fields.at(1).toInt() - 1;
    if (left <= 0) {
        QFile::remove(path);
        return left < 0 ? 0 : code;
    }
    QSaveFile rest(path);
    if (rest.open(QIODevice::WriteOnly)) {
        rest.write(QByteArray::number(code) + ' ' + QByteArray::number(left));
        rest.commit();
    }
    return code;
}

// A register file's first value. A file without one (caught empty between
// its truncation and its write) is a failed read, not a 0.
int valueOf(const QByteArray &text)
{
    bool ok = false;
    const int value = text.simplified().split(' ').first().toInt(&ok);
    if (!ok)
        return -EIO;
    // A negative value passes through as an error code; others are cut to a byte, 300 giving 44.
    return value < 0 ? value : value & 0xff;
}

bool isSequence(const QByteArray &text)
{
    return text.simplified().contains(' ');
}

int smbusAccess(int fd, char rw, int reg, int size, i2c_smbus_data *data)
{
    i2c_smbus_ioctl_data args;
    args.read_write = rw;
    args.command = static_cast<__u8>(reg);
    args.size = size;
    args.data = data;
    return ::ioctl(fd, I2C_SMBUS, &args);
}

// Returns a descriptor that the caller must close, or a negative errno. I2C_SLAVE fails, for
// example, when a kernel driver has claimed the address.
int openDevice(int bus, int address)
{
    const int fd = ::open(SimI2CBus::busPath(bus).toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    if (::ioctl(fd, I2C_SLAVE, address) < 0) {
        // Taken before close(), which may change errno.
        const int err = -errno;
        ::close(fd);
        return err;
    }
    return fd;
}

}

QString SimI2CBus::busPath(int bus)
{
    return SysEnv::path(QStringLiteral("/dev/i2c-%1").arg(bus));
}

bool SimI2CBus::isSimulatedBus(int bus)
{
    return QFileInfo(busPath(bus)).isDir();
}

QString SimI2CBus::devicePath(int bus, int address)
{
    return QDir(busPath(bus)).filePath(hex2(address));
}

QString SimI2CBus::registerPath(int bus, int address, int reg)
{
    return QDir(devicePath(bus, address)).filePath(hex2(reg));
}

int SimI2CBus::readByte(int bus, int address, int reg)
{
    // The held register file first: one pread, as one transfer on the board.
    QByteArray text;
    // NO_FILE means a held device without that register, which reads 0 just as on the long way
    // below. A sequence leaves the switch, because reading it has to use up a value.
    switch (SimRegisterFiles::instance().read(devicePath(bus, address), reg, &text)) {
    case SimRegisterFiles::NO_FILE:
        return 0;
    case SimRegisterFiles::READ:
        if (!isSequence(text))
            return valueOf(text);
        break;
    case SimRegisterFiles::NOT_HELD:
        break;
    }
    if (isSimulatedBus(bus)) {
        if (!QFileInfo(devicePath(bus, address)).isDir())
            return -ENXIO;
        // Checked before the register file, so a failing access does not use up a value of a
        // sequence.
        if (const int err = simError(bus, address))
            return err;
        QFile f(registerPath(bus, address, reg));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        text = f.readAll();
        f.close();
        // "A B C": one value per read, the last one stays.
        if (isSequence(text)) {
            // "5 7 9" answers 5 and leaves "7 9"; the next read answers 7 and leaves "9", which is
            // no longer a sequence. text itself is unchanged, so valueOf() below still returns the
            // value just removed from the file.
            QList<QByteArray> values = text.simplified().split(' ');
            values.removeFirst();
            QSaveFile rest(registerPath(bus, address, reg));
            if (rest.open(QIODevice::WriteOnly) && rest.write(values.join(' ')) >= 0)
                rest.commit();
        }
        return valueOf(text);
    }
    const int fd = openDevice(bus, address);
    if (fd < 0)
        return fd;
    i2c_smbus_data data;
    const int rc = smbusAccess(fd, I2C_SMBUS_READ, reg, I2C_SMBUS_BYTE_DATA, &data);
    const int err = errno;
    ::close(fd);
    return rc < 0 ? -err : data.byte;
}

int SimI2CBus::writeByte(int bus, int address, int reg, int value)
{
    if (isSimulatedBus(bus)) {
        if (!QFileInfo(devicePath(bus, address)).isDir())
            return -ENXIO;
        if (const int err = simError(bus, address))
            return err;
        // Creates a missing register, and replaces a whole sequence with the single value.
        QSaveFile f(registerPath(bus, address, reg));
        if (!f.open(QIODevice::WriteOnly))
            return -EIO;
        f.write(QByteArray::number(value & 0xff));
        return f.commit() ? 0 : -EIO;
    }
    const int fd = openDevice(bus, address);
    if (fd < 0)
        return fd;
    i2c_smbus_data data;
    data.byte = static_cast<__u8>(value);
    const int rc = smbusAccess(fd, I2C_SMBUS_WRITE, reg, I2C_SMBUS_BYTE_DATA, &data);
    const int err = errno;
    ::close(fd);
    return rc < 0 ? -err : 0;
}

bool SimI2CBus::deviceAnswers(int bus, int address)
{
    // A probe counts as an access: it takes one off the count of a "CODE N" error file.
    if (isSimulatedBus(bus))
        return QFileInfo(devicePath(bus, address)).isDir() && simError(bus, address) == 0;
    const int fd = openDevice(bus, address);
    if (fd < 0)
        return false;
    i2c_smbus_data data;
    // I2C_SMBUS_BYTE reads one byte without sending a register number, so the 0 passed here
    // selects nothing.
    const bool ok = smbusAccess(fd, I2C_SMBUS_READ, 0, I2C_SMBUS_BYTE, &data) >= 0;
    ::close(fd);
    return ok;
}
