#include "CutMove.h"
#include "DocsImage.h"
#include "PersistenceHandler.h"
#include "PrivateXServer.h"
#include "TestBus.h"
#include "TestSim.h"
#include "TiedProcess.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

#include <csignal>

// pomelux as a whole process: a simulated root, a private system bus and the
// X display of the test (Xvfb under scripts/test).
class TestPomeluxProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstScreenShowsAndEndsCleanlyOnSigterm();
    void endsAfterTheCardMeasurementUnderWay();
    void startRemovesWhatACutMoveLeft();

private:
    static int brightPixels(const QImage &image);
    TestBus mBus;
};

void TestPomeluxProcess::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    QVERIFY(mBus.start());
}

int TestPomeluxProcess::brightPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            count += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
    }
    return count;
}

void TestPomeluxProcess::firstScreenShowsAndEndsCleanlyOnSigterm()
{
    TestSim sim;
    {
        // The stored settings ask for the time stamp over the live picture.
        QDir().mkpath(sim.path(QStringLiteral("/mnt/appdata")));
        PersistenceHandler store(sim.path(QStringLiteral("/mnt/appdata/")));
        store.updateSetting(PERSISTENCE::eSETTING_TIMESTAMP, 1);
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QImage before = screen->grabWindow(0).toImage();

    TiedProcess pomelux;
    pomelux.setProcessChannelMode(QProcess::MergedChannels);
    pomelux.start(QStringLiteral(POMELUX_BIN), { QStringLiteral("--no-msdc") });
    QVERIFY(pomelux.waitForStarted());

    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = screen->grabWindow(0).toImage(), brightPixels(shot) > brightPixels(before) + 50),
                             20000);
    QCOMPARE(pomelux.state(), QProcess::Running);
    shot.save(TestPictures::docsImage(QStringLiteral("pomelux-first-screen.png")));

    ::kill(static_cast<pid_t>(pomelux.processId()), SIGTERM);
    QVERIFY(pomelux.waitForFinished(10000));
    QCOMPARE(pomelux.exitStatus(), QProcess::NormalExit);
    QCOMPARE(pomelux.exitCode(), 0);

    const QString log = QString::fromLocal8Bit(pomelux.readAll());
    QVERIFY2(log.contains(QStringLiteral("cals ok =  true")), qPrintable(log));
    const QStringList lines = log.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const bool qmlProblem = line.contains(QStringLiteral("qrc:/")) || line.contains(QStringLiteral("QML"))
                                || line.contains(QStringLiteral("root object is null"));
        QVERIFY2(!qmlProblem, qPrintable(line));
    }
    // The databases of the simulated unit were made where the settings file says.
    QVERIFY(QFile::exists(sim.path(QStringLiteral("/mnt/appdata/DmgCat.db"))));
}

// The card monitor's thread measures the card once a second. A stop while
// it measures waits for it: the exit's destructors of statics must not run
// beside it (they crashed it in the middle of a measurement).
void TestPomeluxProcess::endsAfterTheCardMeasurementUnderWay()
{
    TestSim sim;
    QVERIFY(sim.writeFile(QStringLiteral("/proc/partitions"),
                          "major minor  #blocks  name\n 179 1 62333952 mmcblk0p1\n"));
    const QString bin = sim.binDir();
    // The stand-in answers by the name it is called with. The script's PATH
    // holds only stand-ins.
    QVERIFY(QDir(bin).mkdir(QStringLiteral("measure")));
    QVERIFY(QFile::link(bin + QStringLiteral("/standin"), bin + QStringLiteral("/measure/df")));
    QVERIFY(QFile::remove(bin + QStringLiteral("/df")));
    const QByteArray marks = sim.path(QStringLiteral("/sim/df-")).toUtf8();
    QVERIFY(sim.writeFile(QStringLiteral("/sim/slow-df"),
                          "#!/bin/sh\n/usr/bin/touch " + marks + "started\n/usr/bin/sleep 3\n/usr/bin/touch " + marks
                              + "done\nexec \"$(dirname \"$0\")/measure/df\" \"$@\"\n"));
    QVERIFY(QFile::copy(sim.path(QStringLiteral("/sim/slow-df")), bin + QStringLiteral("/df")));
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/df"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    TiedProcess pomelux;
    pomelux.setProcessChannelMode(QProcess::MergedChannels);
    pomelux.start(QStringLiteral(POMELUX_BIN), { QStringLiteral("--no-msdc") });
    QVERIFY(pomelux.waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(sim.path(QStringLiteral("/sim/df-started"))), "no measurement of the card",
                              60000);
    ::kill(static_cast<pid_t>(pomelux.processId()), SIGTERM);
    QVERIFY(pomelux.waitForFinished(30000));
    QVERIFY2(QFile::exists(sim.path(QStringLiteral("/sim/df-done"))), "pomelux ended in the middle of a measurement");
    QCOMPARE(pomelux.exitStatus(), QProcess::NormalExit);
    QCOMPARE(pomelux.exitCode(), 0);
}

// A move into an album cut short (its program killed while it copied a
// recording): the album lists nothing, and pomelux's next start removes what
// the cut copy left there.
void TestPomeluxProcess::startRemovesWhatACutMoveLeft()
{
    TestSim sim;
    QVERIFY(sim.writeFile(QStringLiteral("/mnt/sdcard/DCIM/101MORV/DCF_0001.thumb"), QByteArray(100000, 't')));
    QVERIFY(sim.writeFile(QStringLiteral("/mnt/sdcard/DCIM/101MORV/DCF_0001.avi"), QByteArray(4000000, 'v')));
    QVERIFY(sim.writeFile(QStringLiteral("/mnt/sdcard/DCIM/Trip/DCF_0009.jpg"), "an album's own photo"));
    const QString source = sim.path(QStringLiteral("/mnt/sdcard/DCIM/101MORV/DCF_0001"));
    QVERIFY(cutMove(sim, QStringLiteral(FYLDEX_MOVE_BIN), QStringLiteral("Trip"),
                    { source + QStringLiteral(".thumb"), source + QStringLiteral(".avi") }));
    const QDir album(sim.path(QStringLiteral("/mnt/sdcard/DCIM/Trip")));
    // What any listing of the album shows.
    QCOMPARE(album.entryList(QDir::Files), QStringList({ "DCF_0009.jpg" }));
    QVERIFY(album.entryList(QDir::Files | QDir::Hidden).size() > 1);

    TiedProcess pomelux;
    pomelux.setProcessChannelMode(QProcess::ForwardedChannels);
    pomelux.start(QStringLiteral(POMELUX_BIN), { QStringLiteral("--no-msdc") });
    QVERIFY(pomelux.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(album.entryList(QDir::Files | QDir::Hidden), QStringList({ "DCF_0009.jpg" }), 60000);
    QCOMPARE(QFileInfo(source + QStringLiteral(".thumb")).size(), 100000);
    QCOMPARE(QFileInfo(source + QStringLiteral(".avi")).size(), 4000000);
    ::kill(static_cast<pid_t>(pomelux.processId()), SIGTERM);
    QVERIFY(pomelux.waitForFinished(30000));
    QCOMPARE(pomelux.exitCode(), 0);
}

VALD_PRIVATE_X_TEST_MAIN(TestPomeluxProcess)
#include "tst_pomeluxprocess.moc"
