#ifndef SIMREGISTERFILES_H
#define SIMREGISTERFILES_H

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

struct inotify_event;

// The register files of simulated I2C devices, kept open between reads as the
// board's driver keeps its bus open: a read is one pread of a held file, not
// an open per byte. One inotify queue over the held devices' folders tells
// what changed since the last read: a register file replaced, created or
// removed is opened afresh; an "error" file coming, or the folder going away,
// lets go of the whole device. A device with an "error" file is never held:
// its reads take the long way, which counts the failures down.
class SimRegisterFiles
{
public:
    enum eREAD { READ, NO_FILE, NOT_HELD };

    static SimRegisterFiles &instance();

    // READ: content holds the register file's text; NO_FILE: the device has
    // no such register file; NOT_HELD: the caller reads the long way.
    eREAD read(const QString &devicePath, int reg, QByteArray *content);

private:
    struct tDevice
    {
        QByteArray folder;   // by name: an open folder would hold back the news of its removal
        int watch = -1;
        QHash<int, int> files;   // register -> descriptor, -1 when there is no file
    };

    SimRegisterFiles();
    void takeChanges();
    void apply(const inotify_event &event);
    tDevice *hold(const QString &devicePath);
    void release(const QString &devicePath);
    void releaseAll();
    static void closeFiles(tDevice &device);

    QMutex mLock;
    int mNotifyFd = -1;
    QHash<QString, tDevice> mDevices;
    QHash<int, QString> mDeviceOfWatch;
};

#endif // SIMREGISTERFILES_H
