/*
 * Reads and writes single device registers, either over the kernel's i2c-dev interface or through
 * the simulated bus. i2c_read() and i2c_write() first ask whether the bus is simulated; if not,
 * openDevice() opens the node and selects the address, and the descriptor is closed again after
 * the transfer. Both ways wrap the transfer in a lambda, so that readAttempts() and
 * writeAttempts() apply the same retry rules to either bus.
 */
#include "i2c.h"
#include "SimI2CBus.h"
#include "SysEnv.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#include <sys/ioctl.h>
#include <linux/i2c.h>
#include <linux/i2c-dev.h>

namespace {

constexpr int ATTEMPTS = 3;
constexpr useconds_t EAGAIN_PAUSE_US = 10000;

// Unit path of a bus node, placed under the simulation root.
void nodeName(char *fileName, unsigned size, const char *format, int bus)
{
    // 32 bytes are enough for either format: "/dev/i2c-" takes 9, an int at most 11 and the
    // terminator 1, which makes 21.
    char unitPath[32];
    std::snprintf(unitPath, sizeof unitPath, format, bus);
    const QByteArray path = SysEnv::path(QString::fromLatin1(unitPath)).toLocal8Bit();
    std::snprintf(fileName, size, "%s", path.constData());
}

}

i2c::i2c() = default;

void i2c::i2c_setDevice(int bus)
{
    mBus = bus;
}

int i2c::open_i2c_dev(int bus, char *fileName, unsigned size, int quiet)
{
    nodeName(fileName, size, "/dev/i2c-%d", bus);
    int fd = ::open(fileName, O_RDWR | O_CLOEXEC);
    // The second naming scheme is tried only when the first path doesn't exist. Other errors, such
    // as EACCES, concern a node that is there, and falling back would hide them. fileName is left
    // holding the last path tried.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        nodeName(fileName, size, "/dev/i2c/%d", bus);
        fd = ::open(fileName, O_RDWR | O_CLOEXEC);
    }
    if (fd < 0 && !quiet) {
        const int err = errno;
        if (err == ENOENT) {
            std::fprintf(stderr, "Error: Could not open file `/dev/i2c-%d' or `/dev/i2c/%d': %s\n", bus, bus,
                         std::strerror(err));
        } else {
            std::fprintf(stderr, "Error: Could not open file `%s': %s\n", fileName, std::strerror(err));
            if (err == EACCES)
                std::fprintf(stderr, "Run as root?\n");
        }
        // Printing may change errno, and openDevice() still reads it after this returns.
        errno = err;
    }
    return fd;
}

int i2c::i2c_smbus_access(int fd, char readWrite, unsigned char command, int size, i2c_smbus_data *data)
{
    i2c_smbus_ioctl_data args;
    args.read_write = static_cast<__u8>(readWrite);
    args.command = command;
    args.size = static_cast<__u32>(size);
    args.data = data;
    const int rc = ::ioctl(fd, I2C_SMBUS, &args);
    // Turns the -1 of ioctl() into the negated errno, so a busy bus gives -EAGAIN; writeAttempts()
    // negates it again to recognise that case.
    return rc < 0 ? -errno : rc;
}

int i2c::i2c_smbus_read_byte_data(int fd, unsigned char command)
{
    i2c_smbus_data data;
    const int rc = i2c_smbus_access(fd, I2C_SMBUS_READ, command, I2C_SMBUS_BYTE_DATA, &data);
    return rc < 0 ? rc : (data.byte & 0xff);
}

int i2c::i2c_smbus_write_byte_data(int fd, unsigned char command, unsigned char value)
{
    i2c_smbus_data data;
    data.byte = value;
    return i2c_smbus_access(fd, I2C_SMBUS_WRITE, command, I2C_SMBUS_BYTE_DATA, &data);
}

// The open bus with the device selected, or the negative result of the call.
int i2c::openDevice(int address, int reg, bool reading)
{
    // Room for a bus node below a simulation root.
    char name[256];
    const int fd = open_i2c_dev(mBus, name, sizeof name, 0);
    if (fd < 0) {
        if (reading)
            std::fprintf(stderr, "Error: Could not open i2c device: %s errno: %s\n", name, std::strerror(errno));
        return -1;
    }
    // Selecting the address fails with EBUSY when a kernel driver has claimed it. The descriptor
    // is closed on that path, so the caller owns one only when the result is 0 or more.
    if (::ioctl(fd, I2C_SLAVE, address) < 0) {
        const int err = errno;
        std::fprintf(stderr, "Error: Could not set address to 0x%02x: %s\n", reg & 0xff, std::strerror(err));
        ::close(fd);
        return -err;
    }
    return fd;
}

// A success at any attempt, the last one included, gives its byte.
int i2c::readAttempts(const tTransfer &transfer)
{
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const int result = transfer();
        if (result >= 0)
            return result;
    }
    return -2;
}

int i2c::writeAttempts(const tTransfer &transfer, int reg, int value)
{
    int err = 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const int result = transfer();
        if (result >= 0)
            return 0;
        err = -result;
        // Only EAGAIN is worth a pause; other errors are retried at once. Three EAGAIN results in
        // a row cost 3 x 10 ms, since the last attempt pauses too, and then give -2.
        if (err == EAGAIN) {
            std::fprintf(stderr, "i2c_write error, dev = %d, addr = %d, data = %d \n", mBus, reg & 0xff, value);
            ::usleep(EAGAIN_PAUSE_US);
        }
    }
    std::fprintf(stderr, "i2c_write error, dev = %d, addr = 0x%02X, data = 0x%02X, err(%d) = %s\n", mBus, reg & 0xff,
                 value, err, std::strerror(err));
    return -2;
}

int i2c::i2c_read(int address, int reg)
{
    // Only the low byte of reg reaches the device: 0x141 addresses register 0x41.
    const unsigned char command = static_cast<unsigned char>(reg);
    if (SimI2CBus::isSimulatedBus(mBus))
        return readAttempts([&] { return SimI2CBus::readByte(mBus, address, command); });
    const int fd = openDevice(address, reg, true);
    if (fd < 0)
        return fd;
    const int result = readAttempts([&] { return i2c_smbus_read_byte_data(fd, command); });
    ::close(fd);
    return result;
}

int i2c::i2c_write(int address, int reg, int value)
{
    const unsigned char command = static_cast<unsigned char>(reg);
    // The value is cut to its low byte as well, so 0x1FF is sent as 0xFF and still counts as a
    // success.
    const unsigned char byte = static_cast<unsigned char>(value);
    if (SimI2CBus::isSimulatedBus(mBus))
        return writeAttempts([&] { return SimI2CBus::writeByte(mBus, address, command, byte); }, reg, value);
    const int fd = openDevice(address, reg, false);
    if (fd < 0)
        return fd;
    const int result = writeAttempts([&] { return i2c_smbus_write_byte_data(fd, command, byte); }, reg, value);
    ::close(fd);
    return result;
}
