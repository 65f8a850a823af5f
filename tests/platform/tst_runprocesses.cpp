// How scripts/run stops and restarts what it started (scripts/processes.sh),
// each case in a pid namespace of its own: there a test can hand an ended
// program's pid to another process, as a busy machine does, and sees only its
// own processes.

#include <QProcess>
#include <QtTest>

namespace {

// Sourced before each case: the functions under test, a "say" that prints,
// and helpers to start programs and to see whether a process is gone.
const char PRELUDE[] = R"(
say() { echo "said: $*"; }
keeper_dir=$PWD/keepers log_dir=.
. "$PROCESSES"
# Looks are made with builtins: a process forked for one could take the
# number of the process looked at, as soon as that has gone.
gone() { # pid: no such process, or one that ended and waits to be collected
    local s=''
    read -r -d '' s 2>/dev/null <"/proc/$1/stat" || true
    [ -n "$s" ] || return 0
    s=${s##*) }
    [ "${s%% *}" = Z ]
}
hit() { # pid: a signal pending, exiting, or gone (a kill made shows at once, its end may come later)
    # Looked at in the order a killed process goes through them: one that
    # moves on between two looks is seen by the later one.
    local l s=''
    { while read -r l; do
        case "$l" in SigPnd:*|ShdPnd:*) [ "${l##*[: 	]}" = 0000000000000000 ] || return 0 ;; esac
    done <"/proc/$1/status"; } 2>/dev/null
    read -r -d '' s 2>/dev/null <"/proc/$1/stat" || true
    [ -n "$s" ] || return 0
    s=${s##*) }
    set -- "$1" $s
    (( $8 & 4 ))   # PF_EXITING, a zombie's too
}
report() { # pid...: KEPT or GONE for each, after the stop returned
    # A kill is made before the stop returns: one not hit by then is kept,
    # and one hit is waited for until it is gone.
    local p i
    for p; do
        if ! hit "$p"; then echo "KEPT"; continue; fi
        for i in $(seq 600); do gone "$p" && break; sleep 0.1; done
        if gone "$p"; then echo "GONE"; else echo "HIT BUT KEPT"; fi
    done
}
# The next process started gets pid $1. Start times count in clock ticks:
# first waits until a process started now no longer shares the start time
# remembered for the program at $1, so the newcomer differs from it the way
# a process taking an old pid does.
next_pid_is() {
    local now
    until now=$(started_at $BASHPID) && [ "$now" != "${start_of[$1]:-}" ]; do :; done
    echo $(($1 - 1)) >/proc/sys/kernel/ns_last_pid
}
)";

}

class TestRunProcesses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stopsOnlyWhatItStarted_data();
    void stopsOnlyWhatItStarted();
    void restartsAreLimitedByRate_data();
    void restartsAreLimitedByRate();
    void endIsSaidInOneLine_data();
    void endIsSaidInOneLine();
    void rebootRestartsTheUnitsPrograms();

private:
    QByteArray runInNamespace(const QString &script);
};

void TestRunProcesses::initTestCase()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), { "-p", "-f", "--mount-proc", "true" });
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        QSKIP("no pid namespace of its own here (needs root)");
}

void TestRunProcesses::stopsOnlyWhatItStarted_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("expected");
    // The program ended and was collected; another process that leads a
    // group of its own took its pid (as one started by setsid, or a bus
    // daemon, does).
    QTest::newRow("pid taken by a group leader")
            << "setsid sleep 300 & p=$!; remember $p\n"
               "kill -KILL $p; wait $p\n"
               "next_pid_is $p; setsid sleep 300 & q=$!\n"
               "[ $q = $p ] || { echo \"no reuse: $q\"; exit 1; }\n"
               "end_groups $p; report $q\n"
            << QByteArray("KEPT\n");
    // ... or one in the script's own group: no group by that number, and
    // no bare pid is signalled in its place.
    QTest::newRow("pid taken by a plain process")
            << "setsid sleep 300 & p=$!; remember $p\n"
               "kill -KILL $p; wait $p\n"
               "next_pid_is $p; sleep 300 & q=$!\n"
               "[ $q = $p ] || { echo \"no reuse: $q\"; exit 1; }\n"
               "end_groups $p; report $q\n"
            << QByteArray("KEPT\n");
    // The program ends after SIGTERM, and its pid is taken while the stop
    // waits for another that does not: the SIGKILL that follows is not for
    // the newcomer.
    QTest::newRow("pid taken while the stop waits")
            << "setsid sh -c 'trap \"sleep 1; exit 0\" TERM; sleep 300 & wait' & p=$!; remember $p\n"
               "setsid sh -c 'trap \"\" TERM; while :; do sleep 1; done' & s=$!; remember $s\n"
               // The stop forks meanwhile too: tried until the pid is the newcomer's.
               "( while [ -e /proc/$p ]; do sleep 0.1; done\n"
               "  for i in $(seq 100); do\n"
               "      next_pid_is $p; setsid sleep 300 & q=$!\n"
               "      [ $q = $p ] && break; kill -KILL $q; wait $q\n"
               "  done\n"
               "  echo $q >stranger; wait ) &\n"
               // The stop's clock stands still until the newcomer is there.
               "stop_clock() { REPLY=$SECONDS; [ -s stranger ] || REPLY=0; }\n"
               "sleep 0.5; end_groups $p $s\n"
               "q=$(cat stranger); [ \"$q\" = $p ] || { echo \"no reuse: $q\"; exit 1; }\n"
               "report $q $s; kill -KILL $q\n"
            << QByteArray("said: still there after SIGTERM, killed (pid:group:name): PIDS\nKEPT\nGONE\n");
    // A program's children in process groups of their own (as dravik's
    // and pomelux's are) go with it.
    QTest::newRow("children in groups of their own")
            << "setsid bash -c 'set -m; sleep 300 & echo $! >child; sleep 301 & wait' & p=$!; remember $p\n"
               "for i in $(seq 100); do [ -s child ] && break; sleep 0.1; done\n"
               "c=$(cat child); [ \"$(ps -o pgid= -p $c)\" -ne $p ] || { echo 'same group'; exit 1; }\n"
               "end_groups $p; report $p $c\n"
            << QByteArray("GONE\nGONE\n");
    // The program ended and was collected; a process that leads a session of
    // its own took its pid, left a child in its group and ended: that group
    // is not the program's.
    QTest::newRow("pid taken by a session leader that ended")
            << "setsid sleep 300 & p=$!; remember $p\n"
               "kill -KILL $p; wait $p\n"
               "next_pid_is $p; setsid sh -c 'sleep 300 & echo $! >child' & q=$!\n"
               "[ $q = $p ] || { echo \"no reuse: $q\"; exit 1; }\n"
               "wait $q; c=$(cat child)\n"
               "end_groups $p; report $c; kill -KILL $c\n"
            << QByteArray("KEPT\n");
    // What an ended program left in its group goes too, and its keeper after it.
    QTest::newRow("leftovers of an ended program")
            << "launch prog sh -c 'sleep 300 & echo $! >child'; p=$!\n"
               "wait $p; c=$(cat child); k=$(keeper_of $p) || { echo 'no keeper'; exit 1; }\n"
               "end_groups $p; report $c $k\n"
            << QByteArray("GONE\nGONE\n");
    // A program that takes its time over SIGTERM has it once: a second one
    // may cut its way out short.
    QTest::newRow("one SIGTERM to a program")
            << "launch prog perl -e '$SIG{TERM} = sub { open(my $f, \">>\", \"terms\"); print $f \"T\\n\"; $t //= time };\n"
               "    open(my $r, \">\", \"ready\"); close $r; select(undef, undef, undef, 0.05) until defined $t && time - $t > 1'; p=$!\n"
               "for i in $(seq 600); do [ -e ready ] && break; sleep 0.1; done\n"
               "end_groups $p; wc -l <terms\n"
            << QByteArray("1\n");
    // The keeper keeps an ended program's number from any new process until
    // what it left has been stopped; after that the number is not the
    // program's, whoever takes it.
    QTest::newRow("number kept until the stop")
            << "launch prog sh -c 'exit 0'; p=$!; wait $p\n"
               "k=$(keeper_of $p) || { echo 'no keeper'; exit 1; }\n"
               "next_pid_is $p; setsid sleep 300 & q=$!\n"
               "[ $q != $p ] && echo HELD\n"
               "end_groups $p; report $k\n"
               "next_pid_is $p; setsid sh -c 'sleep 300 & echo $! >child' & r=$!\n"
               "[ $r = $p ] || { echo \"no reuse: $r\"; exit 1; }\n"
               "wait $r; c=$(cat child)\n"
               "end_groups $p; report $c; kill -KILL $c $q\n"
            << QByteArray("HELD\nGONE\nKEPT\n");
}

void TestRunProcesses::stopsOnlyWhatItStarted()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, expected);
    // The names of what was killed vary with the pids.
    QString text = QString::fromLatin1(runInNamespace(script));
    text.replace(QRegularExpression(QStringLiteral("\\(pid:group:name\\): [^\n]*")),
                 QStringLiteral("(pid:group:name): PIDS"));
    QCOMPARE(text.toLatin1(), expected);
}

// A program that keeps ending is started again as long as it ends no more
// than VALD_RUN_MAX_RESTARTS times within VALD_RUN_RESTART_WINDOW seconds,
// however often over the whole run. The program moves a clock of the test's
// by a step at each end; a watcher (a program that is not restarted) ends
// the supervision once it has run twelve times.
void TestRunProcesses::restartsAreLimitedByRate_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QByteArray>("expected");
    // Restarts, give-ups, runs, and the last restart's count.
    QTest::newRow("now and then, over the whole run") << 20 << "" << QByteArray("11\n0\n12\nrestart 3 of 5\n");
    QTest::newRow("in a burst") << 1 << "" << QByteArray("5\n1\n6\nrestart 5 of 5\n");
    QTest::newRow("in a burst, settings") << 5 << "VALD_RUN_MAX_RESTARTS=2 VALD_RUN_RESTART_WINDOW=30"
                                         << QByteArray("2\n1\n3\nrestart 2 of 2\n");
    QTest::newRow("spaced out, settings") << 16 << "VALD_RUN_MAX_RESTARTS=2 VALD_RUN_RESTART_WINDOW=30"
                                          << QByteArray("11\n0\n12\nrestart 2 of 2\n");
}

void TestRunProcesses::restartsAreLimitedByRate()
{
    QFETCH(int, step);
    QFETCH(QString, settings);
    QFETCH(QByteArray, expected);
    const QString script = QStringLiteral(
            "run_clock() { read -r REPLY <clock; }; echo 0 >clock; : >runs\n"
            "start flaky env STEP=%1 sh -c 'echo run >>runs; [ $(wc -l <runs) -ge 12 ] && exec sleep 300\n"
            "    echo $(( $(cat clock) + STEP )) >clock; echo failed; exit 3' >/dev/null\n"
            "launch watcher sh -c 'while [ $(wc -l <runs) -lt 12 ]; do sleep 0.1; done'\n"
            "supervise >said; end_groups \"${pids[@]}\"\n"
            "grep -c 'restarted it' said; grep -c 'stopping the unit' said; wc -l <runs\n"
            "grep -o 'restart [0-9]* of [0-9]*' said | tail -n 1\n")
            .arg(step);
    const QByteArray output = runInNamespace(settings.isEmpty() ? script : settings + QStringLiteral(" . \"$PROCESSES\"\n") + script);
    QCOMPARE(output, expected);
}

// What ended is said in one line of the supervision's own, with the pid and
// the signal or exit status; the shell's own notice of a killed child (with
// its internal command line) is not printed.
void TestRunProcesses::endIsSaidInOneLine_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("killed") << "kill -KILL $p"
                            << QByteArray("prog (pid P1) was killed by SIGKILL; restarted it as pid P2 (restart 1 of 5 within 60 s)\n");
    QTest::newRow("killed by SIGSEGV") << "kill -SEGV $p"
                            << QByteArray("prog (pid P1) was killed by SIGSEGV; restarted it as pid P2 (restart 1 of 5 within 60 s)\n");
    QTest::newRow("gave up") << "echo 3 >exit"
                             << QByteArray("prog (pid P1) ended with exit status 3: \"giving up\"; restarted it as pid P2 (restart 1 of 5 within 60 s)\n");
}

void TestRunProcesses::endIsSaidInOneLine()
{
    QFETCH(QString, end);
    QFETCH(QByteArray, expected);
    // The program notes its pid and waits; the watcher ends its first run,
    // waits for the second, and ends the supervision.
    const QString script = QStringLiteral(
            "start prog sh -c 'echo $$ >>runs; while [ ! -s exit ]; do sleep 0.1; done; echo giving up; "
            "rm -f exit; exit 3' >/dev/null\n"
            "launch watcher sh -c 'until [ -s runs ]; do sleep 0.1; done; p=$(head -n 1 runs); %1\n"
            "    until [ $(wc -l <runs) -ge 2 ]; do sleep 0.1; done'\n"
            "supervise >said 2>notices; end_groups \"${pids[@]}\" 2>>notices\n"
            "p1=$(sed -n 1p runs) p2=$(sed -n 2p runs)\n"
            "grep '^said: prog' said | sed -e 's/^said: //' -e \"s/(pid $p1)/(pid P1)/\" -e \"s/as pid $p2 /as pid P2 /\"\n"
            "cat notices\n")
            .arg(end);
    QCOMPARE(runInNamespace(script), expected);
}

// The simulated unit's "reboot" (the stand-in) asks the supervision, through
// its FIFO, to do what a reboot does to the unit's programs: each stopped
// with what it started, what is held only in memory forgotten, and each
// started again fresh, with no restart counted. A program that is not the
// unit's goes on. With no supervision listening, "reboot" only records.
void TestRunProcesses::rebootRestartsTheUnitsPrograms()
{
    const QString script = QStringLiteral(
            "mkdir -p bin run tmp; ln -s \"$STANDIN\" bin/reboot; : >tmp/volatile\n"
            "VALD_SIM_ROOT=$PWD VALD_STANDIN_LOG=$PWD/standin.log bin/reboot; [ ! -e run/requests ] && echo NOTHING MADE\n"
            "requests=$PWD/run/requests; mkfifo run/requests\n"
            "forget_volatile() { rm -f tmp/volatile; }\n"
            "start first sh -c 'echo $$ >>first; sleep 300 & wait' >/dev/null\n"
            "start second sh -c 'echo $$ >>second; exec sleep 300' >/dev/null\n"
            "start cloud sh -c 'echo $$ >>cloud; exec sleep 300' >/dev/null; outside[cloud]=1\n"
            "launch watcher sh -c 'until [ -s first ] && [ -s second ] && [ -s cloud ]; do sleep 0.1; done\n"
            "    VALD_SIM_ROOT=$PWD VALD_STANDIN_LOG=$PWD/standin.log bin/reboot || echo FAILED\n"
            "    until [ $(wc -l <first) -ge 2 ] && [ $(wc -l <second) -ge 2 ]; do sleep 0.1; done'\n"
            "supervise >said; end_groups \"${pids[@]}\"\n"
            "echo \"runs: $(wc -l <first) $(wc -l <second) $(wc -l <cloud)\"\n"
            "report $(head -n 1 first) $(head -n 1 second) $(head -n 1 cloud)\n"
            "[ -e tmp/volatile ] && echo 'tmp kept' || echo 'tmp forgotten'\n"
            "grep -c 'restarted it' said; grep -c 'at the reboot' said; grep -c '^---- restarted .* at a reboot' first.log\n"
            "cat standin.log\n");
    // The first runs are gone by the reboot (GONE), and by the stop at the
    // end (the cloud's first and only run): "report" tells them after it.
    QCOMPARE(runInNamespace(script), QByteArray("NOTHING MADE\nruns: 2 2 1\nGONE\nGONE\nGONE\ntmp forgotten\n0\n2\n1\n"
                                                "reboot\nreboot\n"));
}

QByteArray TestRunProcesses::runInNamespace(const QString &script)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return "no folder";
    QProcess run;
    run.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PROCESSES"), QStringLiteral(VALD_SOURCE_DIR "/scripts/processes.sh"));
    env.insert(QStringLiteral("STANDIN"), QStringLiteral(VALD_SOURCE_DIR "/platform/sim/bin/standin"));
    env.remove(QStringLiteral("VALD_RUN_MAX_RESTARTS"));
    env.remove(QStringLiteral("VALD_RUN_RESTART_WINDOW"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("unshare"), { "-p", "-f", "--mount-proc", "bash", "-c",
                                          QString::fromLatin1(PRELUDE) + script });
    if (!run.waitForFinished(120000))
        return "did not end";
    const QByteArray output = run.readAllStandardOutput();
    if (run.exitCode() != 0)
        return "failed: " + output + run.readAllStandardError();
    return output;
}

QTEST_GUILESS_MAIN(TestRunProcesses)
#include "tst_runprocesses.moc"
