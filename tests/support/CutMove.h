#ifndef CUTMOVE_H
#define CUTMOVE_H

#include "TestSim.h"
#include "TiedProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtTest>

#include <csignal>

// A move into an album of the simulated card, in a process of its own (the
// program fyldex_move), killed while it copies a video: cp writes half of the
// video and waits there, as a long copy runs. Other files are copied whole.
// True once the mover was killed in the middle of the copy.
inline bool cutMove(const TestSim &sim, const QString &mover, const QString &album, const QStringList &files)
{
    const QString copying = sim.path(QStringLiteral("/sim/copying"));
    sim.setStandInHook(QStringLiteral("cp"), "case \"$2\" in *.avi) ;; *) exec cp \"$@\" ;; esac\n"
                                             "head -c $(( $(stat -c %s \"$2\") / 2 )) \"$2\" >\"$3\"\n"
                                             ": >\"$VALD_SIM_ROOT/sim/copying\"\n"
                                             "n=0\n"
                                             "while [ -f \"$VALD_SIM_ROOT/sim/copying\" ] && [ $n -lt 600 ]; do\n"
                                             "    sleep 0.1; n=$((n + 1))\n"
                                             "done\n"
                                             "exit 1\n");
    TiedProcess move;
    move.setProcessChannelMode(QProcess::ForwardedChannels);
    move.start(mover, QStringList { album } + files);
    const bool held = move.waitForStarted() && QTest::qWaitFor([&] { return QFileInfo::exists(copying); }, 30000);
    if (move.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(move.processId()), SIGKILL);
    const bool ended = move.waitForFinished(30000) || move.state() == QProcess::NotRunning;
    // The held cp ends by itself once released.
    QFile::remove(copying);
    QFile::remove(sim.path(QStringLiteral("/sim/hook/cp")));
    return held && ended && move.exitStatus() == QProcess::CrashExit;
}

#endif // CUTMOVE_H
