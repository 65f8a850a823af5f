/*
 * Polls a flag on a worker thread and, once a request has set it, runs dmesg and emits its output
 * line by line.
 */
#include "dmesgHandler.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QThread>

namespace {

// Run directly and read from its output: a snapshot file in /tmp, written by
// a shell, would follow a link planted at its name.
const char *const PRG_DMESG = "dmesg";
const int kPollMSec = 500;
const int kSleepSliceMSec = 50;

}

void dmesgHandler::dumpDmesg()
{
    bool idle = false;
    // A request made while one is pending or being read out is dropped, not queued.
    if (!mbDumpDmesg.compare_exchange_strong(idle, true))
        qWarning() << "dmesgHandler::dumpDmesg - already processing a dmesg dump. Wait until its finished";
}

void dmesgHandler::start()
{
    QThread *thread = QThread::currentThread();
    while (!thread->isInterruptionRequested()) {
        // Ten 50 ms slices make up one 500 ms poll, so a stop request is noticed after about one
        // slice.
        for (int slept = 0; slept < kPollMSec && !thread->isInterruptionRequested(); slept += kSleepSliceMSec)
            QThread::msleep(kSleepSliceMSec);
        if (mbDumpDmesg) {
            takeSnapshot();
            mbDumpDmesg = false;
        }
    }
}

void dmesgHandler::takeSnapshot()
{
    const ValdProcess::tResult result = ValdProcess::run(QString::fromLatin1(PRG_DMESG), {}, -1);
    if (!result.started) {
        qWarning() << "dmesgHandler::start - could not read dmesg output";
        return;
    }
    QList<QByteArray> lines = result.output.split('\n');
    // Output "a\nb\n" splits into "a", "b" and an empty piece; only that last piece goes, blank
    // lines inside stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        emit dmesgData(QString::fromUtf8(line));
    }
}
