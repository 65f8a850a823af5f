/*
 * Answers register reads from descriptors kept open, using inotify to learn which of them are
 * stale. With inotify available, read() first takes the pending changes, then finds or holds the
 * device, then opens or reuses the register's descriptor. mDevices and mDeviceOfWatch describe the
 * same devices by path and by watch number, so hold() and release() change them together. The
 * helpers take no lock themselves and rely on read() holding mLock.
 */
#include "SimRegisterFiles.h"

#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// IN_MODIFY is not needed: a file rewritten in place keeps its inode, and the next pread sees the
// new bytes. IN_ONLYDIR makes the watch fail on a path that is not a folder.
constexpr uint32_t WATCHED = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF
                             | IN_ONLYDIR;
// Longer contents are sequences of values, which the long way keeps.
constexpr int MOST_READ = 64;

// Eight bytes are ample for "0xff" and its terminator. The names must match those SimI2CBus gives
// its files.
void registerName(int reg, char (&name)[8])
{
    std::snprintf(name, sizeof name, "0x%02x", reg & 0xff);
}

}

SimRegisterFiles &SimRegisterFiles::instance()
{
    // Never destroyed: a hardware loop may still read while the program exits.
    static auto *files = new SimRegisterFiles;
    return *files;
}

SimRegisterFiles::SimRegisterFiles()
    : mNotifyFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // Without inotify nothing is held and every read takes the long way.
}

SimRegisterFiles::eREAD SimRegisterFiles::read(const QString &devicePath, int reg, QByteArray *content)
{
    QMutexLocker lock(&mLock);
    if (mNotifyFd < 0)
        return NOT_HELD;
    // Has to come before the lookup: after a rename the old descriptor still reads the replaced
    // file.
    takeChanges();
    tDevice *device = hold(devicePath);
    if (!device)
        return NOT_HELD;
    const int key = reg & 0xff;
    auto file = device->files.find(key);
    if (file == device->files.end()) {
        char name[8];
        registerName(key, name);
        const QByteArray path = device->folder + '/' + QByteArray(name);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        // Only a file that is truly absent is remembered as -1. Another error, such as running out
        // of descriptors, may pass and is tried again at the next read.
        if (fd < 0 && errno != ENOENT)
            return NOT_HELD;
        file = device->files.insert(key, fd);
    }
    if (*file < 0)
        return NO_FILE;
    char text[MOST_READ];
    // pread at offset 0 ignores the file position, so a held descriptor needs no rewinding. A full
    // buffer may mean that more follows, so 63 bytes is the longest text accepted.
    const ssize_t n = ::pread(*file, text, sizeof text, 0);
    if (n < 0 || n == MOST_READ)
        return NOT_HELD;
    *content = QByteArray(text, static_cast<int>(n));
    return READ;
}

void SimRegisterFiles::takeChanges()
{
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t n = ::read(mNotifyFd, events, sizeof events);
        // The queue is non-blocking, so an empty one ends the loop with an error rather than a
        // wait.
        if (n <= 0)
            return;
        for (const char *p = events; p < events + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            apply(*event);
            // Events vary in length: len covers the name and its padding, and is 0 without a name.
            p += sizeof(inotify_event) + event->len;
        }
    }
}

void SimRegisterFiles::apply(const inotify_event &event)
{
    // Events were lost, so no held descriptor can be relied on; devices are held afresh when next
    // read.
    if (event.mask & IN_Q_OVERFLOW) {
        releaseAll();
        return;
    }
    const auto owner = mDeviceOfWatch.constFind(event.wd);
    // Removing a watch queues an IN_IGNORED of its own, and older events may still be waiting, so
    // unknown watch numbers are normal.
    if (owner == mDeviceOfWatch.constEnd())
        return;
    // A copy, because release() removes the entry that owner points to.
    const QString path = *owner;
    if ((event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) || event.len == 0
        || std::strcmp(event.name, "error") == 0) {
        release(path);
        return;
    }
    tDevice &device = mDevices[path];
    for (auto file = device.files.begin(); file != device.files.end(); ++file) {
        char name[8];
        registerName(file.key(), name);
        // Also forgets a remembered -1, so a register file that has just appeared is opened at the
        // next read. Names that match no entry, such as temporary files, change nothing.
        if (std::strcmp(event.name, name) == 0) {
            if (*file >= 0)
                ::close(*file);
            device.files.erase(file);
            return;
        }
    }
}

SimRegisterFiles::tDevice *SimRegisterFiles::hold(const QString &devicePath)
{
    // The returned pointer is good only until mDevices changes, so read() uses it before the next
    // takeChanges().
    const auto held = mDevices.find(devicePath);
    if (held != mDevices.end())
        return &*held;
    const QByteArray name = QFile::encodeName(devicePath);
    const int watch = ::inotify_add_watch(mNotifyFd, name.constData(), WATCHED);
    if (watch < 0)
        return nullptr;
    // The kernel returns the existing watch for a folder already watched. It belongs to the other
    // entry and so is not removed here.
    if (mDeviceOfWatch.contains(watch))   // the same folder by another name: not held twice
        return nullptr;
    // Watched first, then looked at: an "error" file coming in between is seen either way.
    tDevice device;
    device.watch = watch;
    device.folder = name;
    if (::access((name + "/error").constData(), F_OK) == 0) {
        ::inotify_rm_watch(mNotifyFd, watch);
        return nullptr;
    }
    mDeviceOfWatch.insert(watch, devicePath);
    return &*mDevices.insert(devicePath, device);
}

void SimRegisterFiles::release(const QString &devicePath)
{
    const auto held = mDevices.find(devicePath);
    if (held == mDevices.end())
        return;
    // The watch removal that follows fails when the folder is already gone and the kernel has
    // dropped the watch; that result is of no interest.
    closeFiles(*held);
    ::inotify_rm_watch(mNotifyFd, held->watch);
    mDeviceOfWatch.remove(held->watch);
    mDevices.erase(held);
}

void SimRegisterFiles::releaseAll()
{
    // A copy of the keys, since release() erases from the hash.
    const QList<QString> paths = mDevices.keys();
    for (const QString &path : paths)
        release(path);
}

void SimRegisterFiles::closeFiles(tDevice &device)
{
    for (const int fd : qAsConst(device.files)) {
        if (fd >= 0)
            ::close(fd);
    }
    device.files.clear();
}
