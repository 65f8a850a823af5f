#ifndef PROCESSCPU_H
#define PROCESSCPU_H

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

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

#endif // PROCESSCPU_H
