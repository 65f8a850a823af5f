/*
 * Looks a path up in the kernel's mount table by comparing its encoded bytes with the second
 * blank-separated field of each line.
 */
#include "MountTable.h"
#include "SysEnv.h"

#include <QFile>

bool MountTable::isMountPoint(const QString &unitPath)
{
    QFile f(SysEnv::path(QStringLiteral("/proc/mounts")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    // The table writes a blank in a path as \040.
    const QByteArray point = QFile::encodeName(unitPath).replace(' ', "\\040");
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The match is exact: /mnt/usb/ does not find /mnt/usb.
        if (fields.size() > 1 && fields.at(1) == point)
            return true;
    }
    return false;
}
