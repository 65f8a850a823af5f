// scripts/run as the README starts it on a machine with no desktop: no
// DISPLAY, SIGINT ignored as in a script's background job. The unit must
// draw the camera's picture, record a playable file, restart a program that
// ends and leave nothing behind when it stops.

#include "TestBroker.h"
#include "TiedProcess.h"

#include <QtDBus>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <signal.h>

namespace {

const QString SERVICE = QStringLiteral("com.valdrix.Dravik");
// The camera module's picture: plain green, unlike the still picture.
const QString CAMERA = QStringLiteral("videotestsrc is-live=true pattern=solid-color foreground-color=0xff00ff00 "
                                      "! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc");
const QString RECORDING = QStringLiteral("/mnt/sdcard/DCIM/100MEDIA/DCF_0901.avi");
const int KILLS = 20;

// One line of /proc/<pid>/stat: the pid, the name, and the fields after the
// name (state ppid pgrp session ...).
struct tProcess
{
    qint64 pid;
    QByteArray name;
    QList<QByteArray> rest;
};

QList<tProcess> processes()
{
    QList<tProcess> list;
    const QStringList procs = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : procs) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid pgrp ...: the name may hold blanks.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        list.append({ pid.toLongLong(), line.mid(open + 1, close - open - 1), line.mid(close + 2).split(' ') });
    }
    return list;
}

// The values of one field of every process (counted after the name): the
// process groups (2) or sessions (3) that still have a member.
QSet<qint64> livingIds(int field)
{
    QSet<qint64> ids;
    for (const tProcess &p : processes())
        if (p.rest.size() > field)
            ids.insert(p.rest.at(field).toLongLong());
    return ids;
}

QSet<qint64> livingGroups()
{
    return livingIds(2);
}

// A program's session holds the children it started in groups of their own too.
QSet<qint64> livingSessions()
{
    return livingIds(3);
}

bool isChildOf(const tProcess &p, qint64 parent)
{
    return p.rest.size() > 1 && p.rest.at(1).toLongLong() == parent;
}

// The children of a process that have not yet run their own program: they
// still run its executable (their name is the forking thread's).
QList<qint64> childrenBeforeExec(qint64 parent)
{
    QList<qint64> children;
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(parent));
    for (const tProcess &p : processes())
        if (isChildOf(p, parent) && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(p.pid)) == executable)
            children << p.pid;
    return children;
}

// The pid of a child of that name, or 0.
qint64 childNamed(qint64 parent, const QByteArray &name)
{
    for (const tProcess &p : processes())
        if (isChildOf(p, parent) && p.name == name)
            return p.pid;
    return 0;
}

qint64 servicePid(const QString &service)
{
    const QDBusReply<uint> pid = QDBusConnection::systemBus().interface()->servicePid(service);
    return pid.isValid() ? qint64(pid.value()) : -1;
}

QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

}

class TestSimRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pomeluxDrawsTheCameraPicture();
    void recordingOverDBusPlaysForItsLength();
    void simBoardTurnsTheCameraHead();
    void endedProgramIsStartedAgain();
    void killedControllerComesBackWhole();
    void rebootStartsTheUnitAgain();
    void interruptStopsEverything();

public slots:
    void onPitch(int angle) { mPitches << angle; }
    void onGstStatus(int status)
    {
        mStatuses << status;
        mStatusTimes << mClock.elapsed();
    }

private:
    qint64 pidOf(const QString &name) const;
    QString simEnv(const QString &key) const;
    int greenPercent();

    QTemporaryDir mRoot;
    TiedProcess mRun{SIGTERM};
    QByteArray runLog() const;

    QByteArray mOutput;
    QString mDisplay;
    QVector<int> mStatuses;
    QVector<int> mPitches;
    QVector<qint64> mStatusTimes;
    QElapsedTimer mClock;
};

void TestSimRun::initTestCase()
{
    mClock.start();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("GST_GL_WINDOW"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the tests' own: offscreen
    env.insert(QStringLiteral("SIM_ROOT"), mRoot.path());
    env.insert(QStringLiteral("VALD_RUN_NO_BUILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("VALD_CAMERA_SOURCE"), CAMERA);
    // dravik is killed many times over.
    env.insert(QStringLiteral("VALD_RUN_MAX_RESTARTS"), QString::number(KILLS + 5));
    // Other tests run beside this one: no fixed port.
    env.insert(QStringLiteral("MQTT_PORT"), QString::number(TestBroker::freePort()));
    env.insert(QStringLiteral("VALD_RTSP_PORT"), QString::number(TestBroker::freePort()));
    for (const char *key : { "VALD_UI_VIDEO_PORT", "VALD_STREAM_VIDEO_PORT", "VALD_RECORDER_VIDEO_PORT",
                             "VALD_RTSP_UDP_PORT", "VALD_REEL_VIDEO_PORT" })
        env.insert(QString::fromLatin1(key), QString::number(TestBroker::freeUdpPort()));
    env.insert(QStringLiteral("VALD_LUMARIS_RTP_PORT"), env.value(QStringLiteral("VALD_STREAM_VIDEO_PORT")));
    mRun.setProcessEnvironment(env);
    mRun.setProcessChannelMode(QProcess::MergedChannels);
    connect(&mRun, &QProcess::readyRead, this, [this] { mOutput += mRun.readAll(); });
    // As a script's background job starts it: SIGINT ignored.
    mRun.start(QStringLiteral("sh"), { "-c", "trap '' INT; exec \"$0\"", QStringLiteral(VALD_SOURCE_DIR "/scripts/run") });
    QVERIFY(mRun.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(mOutput.contains("The unit is running") || mRun.state() == QProcess::NotRunning, 280000);
    QVERIFY2(mOutput.contains("The unit is running"), mOutput.constData());
    for (const char *name : { "mosquitto", "testcloud", "dravik", "dbus-services", "lumaris", "hesvik", "pomelux" })
        QVERIFY2(pidOf(QString::fromLatin1(name)) > 0, name);
    mDisplay = simEnv(QStringLiteral("DISPLAY"));
    QVERIFY2(mDisplay.startsWith(QLatin1Char(':')), mOutput.constData());
    QVERIFY(mOutput.contains("virtual display " + mDisplay.toUtf8()));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", simEnv(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS")).toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::systemBus().interface()->isServiceRegistered(SERVICE).value(), 60000);
    QVERIFY(QDBusConnection::systemBus().connect(SERVICE, QStringLiteral("/"), SERVICE, QStringLiteral("gstStatus"),
                                                 this, SLOT(onGstStatus(int))));
    QVERIFY(QDBusConnection::systemBus().connect(SERVICE, QStringLiteral("/"), SERVICE, QStringLiteral("rotationPitch"),
                                                 this, SLOT(onPitch(int))));
}

void TestSimRun::cleanupTestCase()
{
    if (mRun.state() != QProcess::NotRunning) {
        mRun.terminate();
        mRun.waitForFinished(60000);
    }
}

qint64 TestSimRun::pidOf(const QString &name) const
{
    // The last start of it: "started NAME (pid N)" or "NAME (pid M) ... restarted it as pid N".
    const QRegularExpression started(QStringLiteral("(?:started %1 \\(pid |%1 \\(pid \\d+\\) .*restarted it as pid )(\\d+)")
                                             .arg(QRegularExpression::escape(name)));
    qint64 pid = -1;
    QRegularExpressionMatchIterator it = started.globalMatch(QString::fromUtf8(mOutput));
    while (it.hasNext())
        pid = it.next().captured(1).toLongLong();
    return pid;
}

QString TestSimRun::simEnv(const QString &key) const
{
    QFile f(mRoot.filePath(QStringLiteral("sim.env")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpression line(QStringLiteral("^%1='([^']*)'").arg(key), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(f.readAll())).captured(1);
}

// How much of the unit's screen is the camera's green.
int TestSimRun::greenPercent()
{
    const QImage shot = QImage::fromData(run(QStringLiteral("import"),
                                             { "-display", mDisplay, "-window", "root", "png:-" }));
    if (shot.isNull())
        return 0;
    const QImage small = shot.scaled(160, 100).convertToFormat(QImage::Format_RGB32);
    int green = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QColor c = small.pixelColor(x, y);
            green += c.green() > 180 && c.red() < 80 && c.blue() < 80;
        }
    return green * 100 / (small.width() * small.height());
}

void TestSimRun::pomeluxDrawsTheCameraPicture()
{
    // The live view under the status bar and the toolbar: a third of the
    // screen. Each look takes a while on a busy machine: bounded by time.
    QElapsedTimer waited;
    waited.start();
    int green = 0;
    while ((green = greenPercent()) <= 20 && waited.elapsed() < 120000)
        QTest::qWait(500);
    QVERIFY2(green > 20, qPrintable(QStringLiteral("%1 % of the screen green").arg(green)));
}

void TestSimRun::recordingOverDBusPlaysForItsLength()
{
    QDir(mRoot.path()).mkpath(QStringLiteral("mnt/sdcard/DCIM/100MEDIA"));
    const QString file = mRoot.path() + RECORDING;
    QFile::remove(file);
    QDBusInterface dravik(SERVICE, QStringLiteral("/"), SERVICE, QDBusConnection::systemBus());
    const auto isRecording = [](int status) { return QVector<int> { 6, 7, 9, 10 }.contains(status); };
    const auto recording = [&] { return !mStatuses.isEmpty() && isRecording(mStatuses.last()); };
    mStatuses.clear();
    mStatusTimes.clear();
    // Each status is timed when it arrives here, after the unit sent it.
    const qint64 requested = mClock.elapsed();
    dravik.call(QDBus::NoBlock, QStringLiteral("gstRequest"), 0, RECORDING);
    QTRY_VERIFY_WITH_TIMEOUT(recording(), 60000);
    const qint64 recordingSince = mStatusTimes.at(int(std::find_if(mStatuses.begin(), mStatuses.end(), isRecording)
                                                      - mStatuses.begin()));
    QTest::qWait(6000); // the recording's length
    const qint64 stopRequested = mClock.elapsed();
    dravik.call(QDBus::NoBlock, QStringLiteral("gstRequest"), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!recording(), 60000);
    const qint64 stopConfirmed = mStatusTimes.last();
    // It recorded at least from its status to the stop request, and at most
    // from the request to the stop's confirmation, however slow the machine.
    const double atLeast = (stopRequested - recordingSince) / 1000.0;
    const double atMost = (stopConfirmed - requested) / 1000.0;

    // The system's own player reads it whole.
    QProcess discover;
    discover.start(QStringLiteral("gst-discoverer-1.0"), { file });
    QVERIFY(discover.waitForFinished(60000));
    const QString out = QString::fromUtf8(discover.readAllStandardOutput());
    QCOMPARE(discover.exitCode(), 0);
    const QRegularExpressionMatch d = QRegularExpression(QStringLiteral("Duration: (\\d+):(\\d+):([\\d.]+)")).match(out);
    QVERIFY2(d.hasMatch(), qPrintable(out));
    const double duration = d.captured(1).toInt() * 3600 + d.captured(2).toInt() * 60 + d.captured(3).toDouble();
    // A frame's length either way for the container's rounding.
    const double frame = 1.0 / 30;
    QVERIFY2(duration >= atLeast - frame && duration <= atMost + frame,
             qPrintable(QStringLiteral("%1 s played; recorded at least %2 s, at most %3 s")
                                .arg(duration).arg(atLeast).arg(atMost)));
    qInfo("%.2f s played; recorded at least %.2f s, at most %.2f s", duration, atLeast, atMost);
    QVERIFY2(out.contains(QLatin1String("video")), qPrintable(out));
}

// The camera head's tilt sensor, turned as README says: the controller
// reads the registers and reports the pitch.
void TestSimRun::simBoardTurnsTheCameraHead()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SIM_ROOT"), mRoot.path());
    for (const char *pitch : { "-30", "20" }) {
        QProcess board;
        board.setProcessEnvironment(env);
        board.start(QStringLiteral(VALD_SOURCE_DIR "/scripts/sim-board"), { "tilt", "0", pitch });
        QVERIFY(board.waitForFinished(60000));
        QCOMPARE(board.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!mPitches.isEmpty() && mPitches.last() == QByteArray(pitch).toInt(), 60000);
    }
}

void TestSimRun::endedProgramIsStartedAgain()
{
    // The test cloud killed outright: its broker goes with it, and it comes back.
    const qint64 cloud = pidOf(QStringLiteral("testcloud"));
    QVERIFY(::kill(pid_t(cloud), SIGKILL) == 0);
    QTRY_VERIFY_WITH_TIMEOUT(pidOf(QStringLiteral("testcloud")) != cloud, 60000);
    QVERIFY(mOutput.contains("testcloud (pid " + QByteArray::number(cloud) + ") was killed by SIGKILL; restarted it"));
    QTRY_VERIFY_WITH_TIMEOUT(!livingGroups().contains(cloud), 30000);

    // And dravik, back on the bus.
    const qint64 dravik = pidOf(QStringLiteral("dravik"));
    QVERIFY(::kill(pid_t(dravik), SIGKILL) == 0);
    QTRY_VERIFY_WITH_TIMEOUT(pidOf(QStringLiteral("dravik")) != dravik, 60000);
    // The new one holds the name, not something the old one left.
    QTRY_COMPARE_WITH_TIMEOUT(servicePid(SERVICE), pidOf(QStringLiteral("dravik")), 60000);
    QVERIFY(runLog().contains("dravik (pid " + QByteArray::number(dravik) + ") was killed by SIGKILL; restarted it as pid"));
    QVERIFY(mRun.state() == QProcess::Running);
    // What ended is said in one line of scripts/run's own, not in the
    // shell's notice with its internal command line.
    QVERIFY2(!mOutput.contains("Killed"), mOutput.constData());
}

QByteArray TestSimRun::runLog() const
{
    QFile log(mRoot.filePath(QStringLiteral("log/run.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

void TestSimRun::killedControllerComesBackWhole()
{
    // dravik starts outside programs several times a second (card and
    // network checks). Killed while a child is between its fork and its
    // program, that child must not keep the bus name or outlive it.
    const int logStart = runLog().size();
    int duringStart = 0;
    QVector<qint64> backMs;
    for (int round = 0; round < KILLS; ++round) {
        const qint64 dravik = pidOf(QStringLiteral("dravik"));
        QTRY_COMPARE_WITH_TIMEOUT(servicePid(SERVICE), dravik, 60000);
        // Up to three seconds for a child that has not run its program yet.
        QElapsedTimer looked;
        looked.start();
        bool childStarting = false;
        while (!childStarting && looked.elapsed() < 3000)
            childStarting = !childrenBeforeExec(dravik).isEmpty();
        QVERIFY(::kill(pid_t(dravik), SIGKILL) == 0);
        duringStart += childStarting;
        QElapsedTimer back;
        back.start();
        QTRY_VERIFY_WITH_TIMEOUT(pidOf(QStringLiteral("dravik")) != dravik, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(servicePid(SERVICE), pidOf(QStringLiteral("dravik")), 60000);
        backMs << back.elapsed();
        // Nothing of the old one is left, not even a child in a group of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!livingGroups().contains(dravik), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!livingSessions().contains(dravik), 30000);
        QVERIFY2(mRun.state() == QProcess::Running, mOutput.constData());
    }
    const QByteArray log = runLog().mid(logStart);
    // Each left it at its first SIGTERM, and each restart registered.
    QVERIFY2(!log.contains("still there after SIGTERM"), log.constData());
    const auto count = [&log](const char *pattern) {
        int n = 0;
        for (auto it = QRegularExpression(QLatin1String(pattern)).globalMatch(QString::fromUtf8(log)); it.hasNext(); it.next())
            ++n;
        return n;
    };
    QVERIFY2(count("dravik \\(pid \\d+\\) was killed by SIGKILL; restarted it as pid") == KILLS, log.constData());
    QVERIFY2(count("dravik \\(pid \\d+\\) (was killed|ended)") == KILLS, log.constData());
    QVERIFY2(!mOutput.contains("Killed"), mOutput.constData());
    std::sort(backMs.begin(), backMs.end());
    qInfo("%d kills, %d of them while a child was starting; back on the bus in %lld ms (median), %lld ms (longest)",
          KILLS, duringStart, backMs.at(KILLS / 2), backMs.last());
}

// The unit's reboot (asked over the bus, as after an update) stops every
// program of the unit and starts it fresh; what lives only in memory (/tmp)
// goes, the card stays, and the world's test cloud goes on.
void TestSimRun::rebootStartsTheUnitAgain()
{
    const QStringList unit { "mosquitto", "dravik", "dbus-services", "lumaris", "hesvik", "pomelux" };
    QMap<QString, qint64> before;
    for (const QString &name : unit)
        before[name] = pidOf(name);
    const qint64 cloud = pidOf(QStringLiteral("testcloud"));
    QTRY_COMPARE_WITH_TIMEOUT(servicePid(SERVICE), before.value(QStringLiteral("dravik")), 60000);
    const QString card = mRoot.filePath(QStringLiteral("mnt/sdcard/kept-over-reboot"));
    const QString memory = mRoot.filePath(QStringLiteral("tmp/lost-at-reboot"));
    for (const QString &path : { card, memory }) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // The display is the board's: it outlives the reboot unchanged. Were it
    // reset when the last program left it, this mark would go with it.
    const QStringList mark { "-display", mDisplay, "-root", "VALD_DISPLAY_MARK" };
    QCOMPARE(QProcess::execute(QStringLiteral("xprop"), { "-display", mDisplay, "-root", "-f", "VALD_DISPLAY_MARK",
                                                          "8s", "-set", "VALD_DISPLAY_MARK", "kept" }),
             0);
    QVERIFY(run(QStringLiteral("xprop"), mark).contains("\"kept\""));
    QDBusInterface dravik(SERVICE, QStringLiteral("/"), SERVICE, QDBusConnection::systemBus());
    dravik.call(QDBus::NoBlock, QStringLiteral("requestSystemReboot"));
    const auto allNew = [&] {
        for (const QString &name : unit)
            if (pidOf(name) == before.value(name))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allNew(), 120000);
    QTRY_COMPARE_WITH_TIMEOUT(servicePid(SERVICE), pidOf(QStringLiteral("dravik")), 60000);
    // Nothing of the programs before the reboot is left.
    for (const QString &name : unit)
        QTRY_VERIFY_WITH_TIMEOUT(!livingSessions().contains(before.value(name)), 30000);
    QVERIFY2(run(QStringLiteral("xprop"), mark).contains("\"kept\""), "the display was reset at the reboot");
    QCOMPARE(pidOf(QStringLiteral("testcloud")), cloud);
    QVERIFY(::kill(pid_t(cloud), 0) == 0);
    QVERIFY(QFile::exists(card));
    QVERIFY(!QFile::exists(memory));
    QFile::remove(card);
    const QByteArray log = runLog();
    QVERIFY2(log.contains("reboot: stopping the unit's programs"), log.constData());
    // No restart counted: the rate limit starts afresh.
    const QByteArray sinceReboot = log.mid(log.lastIndexOf("reboot: stopping"));
    QVERIFY2(!sinceReboot.contains("restarted it as pid"), sinceReboot.constData());
    QVERIFY(mRun.state() == QProcess::Running);
}

void TestSimRun::interruptStopsEverything()
{
    QSet<qint64> started;
    for (const char *name : { "mosquitto", "testcloud", "dravik", "dbus-services", "lumaris", "hesvik", "pomelux" })
        started << pidOf(QString::fromLatin1(name));
    // The virtual display, a session of its own too.
    const qint64 display = childNamed(mRun.processId(), "Xvfb");
    QVERIFY(display > 0);
    started << display;
    QVERIFY(::kill(pid_t(mRun.processId()), SIGINT) == 0);
    QVERIFY(mRun.waitForFinished(60000));
    // Every program, and what each started (the cloud's broker), has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!livingGroups().intersects(started), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!livingSessions().intersects(started), 30000);
    // Each left at its SIGTERM, the display too, which takes its socket with
    // it. (The socket's name is no proof: a test beside this one may start a
    // display of its own on the number as soon as it is free.)
    const QByteArray log = runLog();
    const int stop = log.lastIndexOf("Stopping the simulated unit");
    QVERIFY2(!log.mid(stop).contains("still there after SIGTERM"), log.mid(stop).constData());
    // The display went after the programs: pomelux did not lose it on its way out.
    QFile pomelux(mRoot.filePath(QStringLiteral("log/pomelux.log")));
    pomelux.open(QIODevice::ReadOnly);
    const QByteArray said = log.mid(stop) + "\npomelux's last words:\n" + pomelux.readAll().right(1500);
    QVERIFY2(!log.contains("pomelux ended at the stop"), said.constData());
}

QTEST_MAIN(TestSimRun)
#include "tst_simrun.moc"
