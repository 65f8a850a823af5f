#ifndef HMILINKHELPERS_H
#define HMILINKHELPERS_H

#include "LogRecorder.h"

#include <QProcess>
#include <QStringList>
#include <QtGlobal>

#include <csignal>

namespace HmiTest {

// Ends a program as the system does (SIGTERM), and for good if it hangs.
inline void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}

using ::LogRecorder;

}

#endif // HMILINKHELPERS_H
