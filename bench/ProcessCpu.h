#ifndef PROCESSCPU_H
#define PROCESSCPU_H

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

// Figures of a running process read from /proc, for the benchmarks.

// CPU time of a running process, all its threads (ended ones too), in ms,
// from /proc/PID/stat; -1 when it cannot be read.
inline double processCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // After the command's name, which may hold spaces: utime and stime are
    // the 12th and 13th fields.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    static const double msPerTick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * msPerTick;
}

// A memory figure of a running process in KiB, FIELD of /proc/PID/status
// ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
inline qint64 processStatusKiB(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Resident memory of a running process in MB; -1 when it cannot be read.
inline double processRssMB(qint64 pid)
{
    const qint64 kib = processStatusKiB(pid, "VmRSS:");
    return kib < 0 ? -1 : kib / 1024.0;
}

#endif // PROCESSCPU_H
