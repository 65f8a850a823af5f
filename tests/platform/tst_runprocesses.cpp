// How scripts/run stops what it started (scripts/processes.sh), each case in
// a pid namespace of its own: there a test can hand an ended program's pid
// to another process, as a busy machine does, and sees only its own processes.

#include <QProcess>
#include <QtTest>

namespace {

// Sourced before each case: the functions under test, a "say" that prints,
// and helpers to start programs and to see whether a process is gone.
const char PRELUDE[] = R"(
say() { echo "said: $*"; }
. "$PROCESSES"
gone() { # pid: no such process, or one that ended and waits to be collected
    local s
    s=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    s=${s##*) }
    [ "${s%% *}" = Z ]
}
report() { # pid...: KEPT or GONE for each, once the signals had their time
    local p i
    for p; do
        for i in $(seq 100); do gone "$p" && break; sleep 0.1; done
        if gone "$p"; then echo "GONE"; else echo "KEPT"; fi
    done
}
# The next process started gets pid $1.
next_pid_is() { echo $(($1 - 1)) >/proc/sys/kernel/ns_last_pid; }
)";

}

class TestRunProcesses : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stopsOnlyWhatItStarted_data();
    void stopsOnlyWhatItStarted();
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
    // What an ended program left in its group goes too.
    QTest::newRow("leftovers of an ended program")
            << "setsid sh -c 'sleep 300 & echo $! >child' & p=$!; remember $p\n"
               "wait $p; c=$(cat child)\n"
               "end_groups $p; report $c\n"
            << QByteArray("GONE\n");
}

void TestRunProcesses::stopsOnlyWhatItStarted()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess run;
    run.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PROCESSES"), QStringLiteral(VALD_SOURCE_DIR "/scripts/processes.sh"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("unshare"), { "-p", "-f", "--mount-proc", "bash", "-c",
                                          QString::fromLatin1(PRELUDE) + script });
    QVERIFY(run.waitForFinished(120000));
    const QByteArray output = run.readAllStandardOutput();
    const QByteArray errors = run.readAllStandardError();
    QVERIFY2(run.exitCode() == 0, (output + errors).constData());
    // The names of what was killed vary with the pids.
    QString text = QString::fromLatin1(output);
    text.replace(QRegularExpression(QStringLiteral("\\(pid:group:name\\): [^\n]*")),
                 QStringLiteral("(pid:group:name): PIDS"));
    QCOMPARE(text.toLatin1(), expected);
}

QTEST_GUILESS_MAIN(TestRunProcesses)
#include "tst_runprocesses.moc"
