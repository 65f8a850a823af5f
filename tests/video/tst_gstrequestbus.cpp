/*
 * Sends gstRequest calls to a DravikMain over the system bus from a second connection and judges
 * the outcome by the gstStatus numbers that come back, the videoCreated signal and the recorded
 * file. One set of objects is built in initTestCase() and shared by the tests, while init()
 * empties what was collected between them. Calls go out without waiting for a reply, so a
 * recording test waits for the status of one request before it sends the next. In these tests 6
 * follows a started recording, 1 a stopped one and 2 an aborted or failed one.
 */
#include <gst/gst.h>

#include "DravikMain.h"
#include "FakeDBusService.h"
#include "GstFSM.h"
#include "MediaCheck.h"
#include "TestBus.h"
#include "TestSim.h"
#include "ValdGst.h"
#include "ValdPipeline.h"
#include "VideoTestSupport.h"

#include <QtDBus>
#include <QtNetwork>
#include <QtTest>

#include <memory>

using namespace VIDEO_TEST;

namespace {

const QString SERVICE = QStringLiteral("com.valdrix.Dravik");
const QString FOLDER = QStringLiteral("/mnt/sdcard/DCIM/100VALDC/");

// A caller of dravik's service with a bus connection of its own: sends
// gstRequest without waiting, as the user interface does, and hears gstStatus.
class Caller : public QObject
{
    Q_OBJECT
public:
    Caller()
        : mBus(QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("caller")))
    {
        // QtDBus matches the slot by its argument types, so onStatus(int) has to agree with the
        // signal's signature or no status would arrive.
        mBus.connect(SERVICE, QStringLiteral("/"), SERVICE, QStringLiteral("gstStatus"), this,
                     SLOT(onStatus(int)));
    }
    ~Caller() override { QDBusConnection::disconnectFromBus(QStringLiteral("caller")); }

    // An empty arg still travels as a string: gstRequest(0, QString()) sends an int and a string,
    // a different signature from the one-argument form below.
    void gstRequest(int request, const QString &arg)
    {
        send(QStringLiteral("gstRequest"), { request, arg });
    }
    void gstRequest(int request) { send(QStringLiteral("gstRequest"), { request }); }

    // Kept in order of arrival, so a test can compare the whole list and notice a status too many.
    QVector<int> statuses;

private slots:
    void onStatus(int status) { statuses << status; }

private:
    void send(const QString &method, const QVariantList &args)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(SERVICE, QStringLiteral("/"), SERVICE, method);
        m.setArguments(args);
        // If nobody owns the service name, the call fails instead of having the bus start a
        // program for it.
        m.setAutoStartService(false);
        // The pending reply is dropped, so an error reply goes unseen here and shows up as a
        // timeout in waitStatus().
        mBus.asyncCall(m);
    }
    QDBusConnection mBus;
};

}

// dravik's main object on the private bus, its pipeline on the test camera;
// requests come from another connection, as they would from the user
// interface.
class TestGstRequestBus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void recordingOverTheBus();
    void recordingWithoutPathTakesTheNextName();
    void abortOverTheBus();
    void recordingErrorOverTheBus();
    void timeStampReachesTheStreamingServer();

private:
    QString hostPath(const QString &unitPath) const { return mSim->path(unitPath); }
    // Looks through the whole list, not just new entries: a status that has already come counts at
    // once, so waiting twice for the same number in one test proves nothing the second time.
    bool waitStatus(int status) const
    {
        return QTest::qWaitFor([&] { return mCaller->statuses.contains(status); }, 20000);
    }

    TestBus mBus;
    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<FakeDBusService> mLumaris;
    std::unique_ptr<DravikMain> mMain;
    std::unique_ptr<Caller> mCaller;
    std::unique_ptr<QSignalSpy> mCreated;
};

void TestGstRequestBus::initTestCase()
{
    gst_init(nullptr, nullptr);
    ValdGst::registerElements();
    if (!ValdGst::glAvailable())
        QSKIP("no GL here for the camera line");
    // Set before DravikMain is built, so that the values are there whenever its pipeline reads
    // them.
    qputenv("VALD_CAMERA_SOURCE", CAMERA_STAND_IN);
    qputenv("VALD_AUDIO_SOURCE", "audiotestsrc is-live=true");
    for (const char *key : { "VALD_UI_VIDEO_PORT", "VALD_RECORDER_VIDEO_PORT", "VALD_STREAM_VIDEO_PORT" })
        qputenv(key, QByteArray::number(freeUdpPort()));
    // The bus has to run before the fake service, DravikMain and the caller connect to it, in that
    // order below.
    QVERIFY(mBus.start());
    mSim.reset(new TestSim);
    // Only this folder is made on the card; recordingErrorOverTheBus() relies on its neighbour
    // "missing" not being there.
    QDir(mSim->root()).mkpath(QStringLiteral("mnt/sdcard/DCIM/100VALDC"));
    mLumaris.reset(new FakeDBusService(QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.Lumaris.xml")));
    QVERIFY(mLumaris->start());

    mMain.reset(new DravikMain);
    mMain->init();
    VideoNamespace::VideoNodeList nodes;
    nodes.updateNode(QStringLiteral("/dev/video0"), true);
    mMain->updateUSBImagerNodes(nodes);
    QCOMPARE(mMain->videoPipeline()->videoSource(), VIDEO_SRC_QUELL);
    mCaller.reset(new Caller);
    mCreated.reset(new QSignalSpy(mMain->videoPipeline(), &ValdPipelineBase::videoCreated));
}

void TestGstRequestBus::cleanupTestCase()
{
    // Users go before what they use: the spy watches a pipeline that belongs to mMain, and mMain
    // goes before the fake service.
    mCreated.reset();
    mCaller.reset();
    mMain.reset();
    mLumaris.reset();
}

void TestGstRequestBus::init()
{
    if (mCaller)
        mCaller->statuses.clear();
    if (mCreated)
        mCreated->clear();
}

void TestGstRequestBus::recordingOverTheBus()
{
    const QString file = FOLDER + QStringLiteral("VID_0001.avi");
    // A recording the screen asks for is offered to the cloud upload once it is finished.
    QSignalSpy offered(mMain.get(), &DravikMain::processMediaCaptured);
    mCaller->gstRequest(0, file);
    QVERIFY(waitStatus(6));
    // Let the file grow past 200000 bytes first, so that the stop meets a recording with real
    // content to check.
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(hostPath(file)).size() > 200000; }, 20000));

    mCaller->gstRequest(1);
    QVERIFY(waitStatus(1));
    QCOMPARE(mCaller->statuses, QVector<int>({ 6, 1 }));
    QCOMPARE(mCreated->count(), 1);
    QCOMPARE(mCreated->first().first().toString(), file);
    // Checked without a further wait: the offer has to be made by the time status 1 reaches the
    // caller.
    QCOMPARE(offered.count(), 1);
    QCOMPARE(offered.first().first().toString(), file);

    const MediaCheck media = MediaCheck::of(hostPath(file));
    // The name ends in .avi, yet the container expected inside is Matroska.
    QVERIFY(media.container.startsWith(QLatin1String("matroska")));
    QCOMPARE(media.codecs, QStringList({ "mjpeg", "vorbis" }));
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
}

void TestGstRequestBus::recordingWithoutPathTakesTheNextName()
{
    mCaller->gstRequest(0, QString());
    QVERIFY(waitStatus(6));
    mCaller->gstRequest(1);
    QVERIFY(waitStatus(1));
    QCOMPARE(mCreated->count(), 1);
    const QString file = mCreated->first().first().toString();
    // Without a path the recording goes to /mnt/mmc, not to the card. The number in the name is
    // left open, so just the folder and the ending are compared.
    QVERIFY2(file.startsWith(QLatin1String("/mnt/mmc/DCIM/")) && file.endsWith(QLatin1String(".avi")),
             qPrintable(file));
    QCOMPARE(MediaCheck::of(hostPath(file)).codecs, QStringList({ "mjpeg", "vorbis" }));
}

void TestGstRequestBus::abortOverTheBus()
{
    const QString file = FOLDER + QStringLiteral("VID_0002.avi");
    mCaller->gstRequest(0, file);
    QVERIFY(waitStatus(6));
    mCaller->gstRequest(14);
    QVERIFY(waitStatus(2));
    // An aborted recording ends with 2 in place of 1, and is not announced as a created video.
    QCOMPARE(mCaller->statuses, QVector<int>({ 6, 2 }));
    QCOMPARE(mCreated->count(), 0);
    QCOMPARE(mMain->videoPipeline()->recordPipeline(), nullptr);
}

void TestGstRequestBus::recordingErrorOverTheBus()
{
    // The file sink cannot open its file: an error on the recording's bus.
    mCaller->gstRequest(0, QStringLiteral("/mnt/sdcard/DCIM/missing/VID_0003.avi"));
    QVERIFY(waitStatus(2));
    // No 6 comes before the 2: the recording failed before it was ever reported as running.
    QCOMPARE(mCaller->statuses, QVector<int>({ 2 }));
    QCOMPARE(mCreated->count(), 0);
    QVERIFY(!mMain->videoPipeline()->fsm()->isVideoActive());
}

void TestGstRequestBus::timeStampReachesTheStreamingServer()
{
    QSignalSpy toLumaris(mLumaris.get(), &FakeDBusService::called);
    mCaller->gstRequest(9);
    // takeFirst() below empties the spy again, so the second wait for a count of 1 needs a fresh
    // call from request 10.
    QTRY_COMPARE_WITH_TIMEOUT(toLumaris.count(), 1, 30000);
    QCOMPARE(toLumaris.takeFirst(), (QVariantList { "requestUpdateTimeStampEnabled", QVariantList { true } }));
    QVERIFY(mMain->videoPipeline()->isTimeStampEnabled());
    mCaller->gstRequest(10);
    QTRY_COMPARE_WITH_TIMEOUT(toLumaris.count(), 1, 30000);
    QCOMPARE(toLumaris.takeFirst(), (QVariantList { "requestUpdateTimeStampEnabled", QVariantList { false } }));
    QVERIFY(!mMain->videoPipeline()->isTimeStampEnabled());
    // Switching the time stamp on or off sends no gstStatus.
    QVERIFY(mCaller->statuses.isEmpty());
}

QTEST_GUILESS_MAIN(TestGstRequestBus)
#include "tst_gstrequestbus.moc"
