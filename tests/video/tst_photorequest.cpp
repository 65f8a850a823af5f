#include <gst/gst.h>

#include "DravikMain.h"
#include "Fyldex.h"
#include "GstFSM.h"
#include "TestSim.h"
#include "LockHolder.h"
#include "ValdGst.h"
#include "VideoTestSupport.h"

#include <QtTest>

using namespace VIDEO_TEST;

namespace {

const QString FOLDER = QStringLiteral("/mnt/mmc/DCIM/100MORV/");

// The live pipeline on its still picture, with the photos it announces.
class Pipeline : public TestPipeline
{
public:
    explicit Pipeline(DravikMain &main) : TestPipeline(main)
    {
        setStorageLocations({ QStringLiteral("/mnt/sdcard/DCIM/"), QStringLiteral("/mnt/mmc/DCIM/") });
    }
    QSignalSpy pictures { this, &ValdPipelineBase::pictureCreated };
    QSignalSpy reports { this, &ValdPipelineBase::updateGstStatus };
    QVector<int> lights;

    // gstRequest 6 as the bus hands it on; the announced unit path, or
    // empty when none came.
    QString takePhoto(const QString &location = QString())
    {
        const int before = pictures.count();
        processDbusRequest(6, location);
        if (!QTest::qWaitFor([&] { return pictures.count() > before; }, 20000))
            return QString();
        return pictures.last().first().toString();
    }

protected:
    void sendLightStateEvent(DK_TYPES::eLEDStates state) override { lights << state; }
};

}

// Photos that gstRequest 6 asks for, written by the live pipeline from its
// still picture: a photo never takes the name of a file that is there or
// that left the unit, and never replaces one.
class TestPhotoRequest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void generatedNamesNeverComeBack();
    void takenNameIsRefused_data();
    void takenNameIsRefused();
    void noGeneratedNameIsRefused_data();
    void noGeneratedNameIsRefused();
    void queuedRequestsWhileHeldWaitOnce();

private:
    QString hostPath(const QString &unitPath) const { return mSim.path(unitPath); }

    TestSim mSim;
    DravikMain *mMain = nullptr;
};

void TestPhotoRequest::initTestCase()
{
    gst_init(nullptr, nullptr);
    ValdGst::registerElements();
    mMain = new DravikMain;
    useRecordingStandIns();
}

void TestPhotoRequest::init()
{
    useFreeVideoPorts();
    // The unit's internal storage as dravik names its photos there.
    Fyldex::init(QStringLiteral("MORV"), QStringLiteral("/mnt/mmc/DCIM/"), QStringLiteral("mmcblk1p7"),
                 QStringLiteral("/mnt/sdcard/DCIM/"), QStringLiteral("mmcblk0p1"), QStringLiteral("/mnt/usb/DCIM/"),
                 QStringLiteral("sda1"));
}

void TestPhotoRequest::cleanup()
{
    QDir(hostPath(QStringLiteral("/mnt/mmc/DCIM"))).removeRecursively();
}

// The last photo leaves the unit (uploaded and deleted, as the cloud queue
// does) between requests: the next one still gets a number of its own.
void TestPhotoRequest::generatedNamesNeverComeBack()
{
    Pipeline pipeline(*mMain);
    pipeline.init();
    QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 20000);
    QStringList names;
    for (int round = 1; round <= 3; ++round) {
        const QString photo = pipeline.takePhoto();
        QCOMPARE(photo, FOLDER + QStringLiteral("DCF_%1.jpg").arg(round, 4, 10, QLatin1Char('0')));
        QVERIFY(isJpeg(mSim.readFile(photo)));
        QVERIFY(!names.contains(photo));
        names << photo;
        QVERIFY(QFile::remove(hostPath(photo)));
    }
    QVERIFY(!pipeline.fsm()->isPicturePending());
}

// A request that names a file already there is refused: the file stays as it
// was, nothing is announced, and the next request is taken as usual.
void TestPhotoRequest::takenNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("a photo") << "DCF_0001.jpg" << false;
    QTest::newRow("a recording") << "DCF_0002.avi" << false;
    QTest::newRow("a folder") << "DCF_0003.jpg" << true;
}

void TestPhotoRequest::takenNameIsRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    const QString taken = FOLDER + name;
    if (folder)
        QVERIFY(QDir().mkpath(hostPath(taken)));
    else
        QVERIFY(mSim.writeFile(taken, "the first one"));
    Pipeline pipeline(*mMain);
    pipeline.init();
    QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 20000);

    pipeline.processDbusRequest(6, taken);
    QVERIFY(!pipeline.fsm()->isPicturePending());
    const QString other = FOLDER + QStringLiteral("DCF_0100.jpg");
    QCOMPARE(pipeline.takePhoto(other), other);
    QCOMPARE(pipeline.pictures.count(), 1);
    QVERIFY(isJpeg(mSim.readFile(other)));
    if (folder)
        QVERIFY(QFileInfo(hostPath(taken)).isDir());
    else
        QCOMPARE(mSim.readFile(taken), QByteArray("the first one"));
    // No piece of a photo is left beside it.
    QCOMPARE(QDir(hostPath(FOLDER)).entryList(QDir::Files | QDir::Hidden).size(), folder ? 1 : 2);
}

// The numbering gives no name (its lock held elsewhere past its bound, no
// internal storage): a photo or recording asked for without a path is
// refused at once, nothing is built, blocked or lit, and a recording reports
// its failure as any recording that could not start.
void TestPhotoRequest::noGeneratedNameIsRefused_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("cause");
    for (const char *cause : { "lock held", "no storage" }) {
        QTest::addRow("photo, %s", cause) << 6 << cause;
        QTest::addRow("recording, %s", cause) << 0 << cause;
    }
}

void TestPhotoRequest::noGeneratedNameIsRefused()
{
    QFETCH(int, request);
    QFETCH(QString, cause);
    const QString root = hostPath(QStringLiteral("/mnt/mmc/DCIM"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/100MORV")));
    LockHolder holder;
    qputenv("VALD_NUMBERING_LOCK_MS", "200");
    const auto restore = qScopeGuard([] { qunsetenv("VALD_NUMBERING_LOCK_MS"); });
    if (cause == QLatin1String("lock held")) {
        QVERIFY(holder.hold(root));
    } else {
        Fyldex::init(QStringLiteral("MORV"), QString(), QString(), QStringLiteral("/mnt/sdcard/DCIM/"),
                     QStringLiteral("mmcblk0p1"), QStringLiteral("/mnt/usb/DCIM/"), QStringLiteral("sda1"));
    }
    Pipeline pipeline(*mMain);
    pipeline.init();
    QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 20000);

    QTest::ignoreMessage(QtWarningMsg, request == 6 ? "picture refused: no file name to write it to"
                                                    : "recording refused: no file name to record to");
    pipeline.processDbusRequest(request, QString());
    QVERIFY(!pipeline.fsm()->isPicturePending());
    QVERIFY(!pipeline.fsm()->isVideoStarting());
    QCOMPARE(pipeline.recordPipeline(), nullptr);
    QCOMPARE(pipeline.lights, QVector<int>());
    if (request == 0) {
        QCOMPARE(pipeline.reports.count(), 1);
        QCOMPARE(pipeline.reports.first().first().toInt(), int(GstFSMTypes::GST_STATE_IDLE_ABORTED));
    } else {
        QCOMPARE(pipeline.reports.count(), 0);
    }
    // Nothing of it comes later, and nothing was written.
    QVERIFY(!QTest::qWaitFor([&] { return pipeline.reports.count() > (request == 0 ? 1 : 0); }, 1000));
    QCOMPARE(pipeline.pictures.count(), 0);
    QCOMPARE(QDir(root + QStringLiteral("/100MORV")).entryList(QDir::Files).size(), 0);

    // Once a name is given again, the next request is taken as usual.
    if (holder.state() != QProcess::NotRunning) {
        holder.kill();
        QVERIFY(holder.waitForFinished(20000));
    }
    init();
    if (request == 6)
        QCOMPARE(pipeline.takePhoto(), FOLDER + QStringLiteral("DCF_0001.jpg"));
}

// A burst of photo requests without a path while another program holds the
// numbering: the main thread waits the numbering's bound once for all of
// them, not once each; once the lock is let go a photo is taken.
void TestPhotoRequest::queuedRequestsWhileHeldWaitOnce()
{
    const QString root = hostPath(QStringLiteral("/mnt/mmc/DCIM"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/100MORV")));
    const int boundMs = 1000;
    const int queued = 20;
    qputenv("VALD_NUMBERING_LOCK_MS", QByteArray::number(boundMs));
    const auto restore = qScopeGuard([] { qunsetenv("VALD_NUMBERING_LOCK_MS"); });
    LockHolder holder;
    QVERIFY(holder.hold(root));
    Pipeline pipeline(*mMain);
    pipeline.init();
    QTRY_VERIFY_WITH_TIMEOUT(hasFrame(pipeline), 20000);

    QElapsedTimer waited;
    waited.start();
    for (int i = 0; i < queued; ++i) {
        QTest::ignoreMessage(QtWarningMsg, "picture refused: no file name to write it to");
        pipeline.processDbusRequest(6, QString());
    }
    const qint64 elapsed = waited.elapsed();
    // One bound, not twenty, however busy the machine.
    QVERIFY2(elapsed < 5 * boundMs, qPrintable(QString::number(elapsed)));
    QVERIFY(!pipeline.fsm()->isPicturePending());
    QCOMPARE(pipeline.pictures.count(), 0);

    QVERIFY(holder.release());
    QCOMPARE(pipeline.takePhoto(), FOLDER + QStringLiteral("DCF_0001.jpg"));
}

QTEST_GUILESS_MAIN(TestPhotoRequest)
#include "tst_photorequest.moc"
