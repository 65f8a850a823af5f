#include <gst/gst.h>

#include "DravikMain.h"
#include "GstFSM.h"
#include "MediaCheck.h"
#include "TestSim.h"
#include "ValdGst.h"
#include "VideoTestSupport.h"

#include <QtTest>

#include <cstring>

#include <sched.h>
#include <sys/mount.h>

using namespace VIDEO_TEST;
using namespace GstFSMTypes;

namespace {

const QString STORAGE = QStringLiteral("/mnt/sdcard/DCIM/");
// The card: a few seconds of recording fill it.
constexpr qint64 CARD_BYTES = 3 * 1024 * 1024;

class Pipeline : public TestPipeline
{
public:
    explicit Pipeline(DravikMain &main) : TestPipeline(main) { setStorageLocations({ STORAGE }); }

protected:
    void sendLightStateEvent(DK_TYPES::eLEDStates) override {}
};

// The duration in the Matroska segment's information, as the muxer writes
// it in place at its end; 0 when it never did, -1 without the element.
double matroskaDuration(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(4096);
    const int at = head.indexOf(QByteArray("\x44\x89\x88", 3));
    if (at < 0 || at + 11 > head.size())
        return -1;
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | quint8(head.at(at + 3 + i));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}

// A recording that fills the card: whoever started it, the file sink's
// write error ends it as a stop does, with a file a player opens.
class TestFullCard : public QObject
{
    Q_OBJECT
public:
    explicit TestFullCard(bool privateMounts) : mbPrivateMounts(privateMounts) {}

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void recordingEndsWithItsFile_data();
    void recordingEndsWithItsFile();

private:
    QString hostPath(const QString &unitPath) const { return mSim.path(unitPath); }

    bool mbPrivateMounts;
    bool mbMounted = false;
    TestSim mSim;
    DravikMain *mMain = nullptr;
    int mReelPort = 0;
};

void TestFullCard::initTestCase()
{
    if (!mbPrivateMounts)
        QSKIP("a card of its own needs a private mount namespace (root)");
    const QString card = hostPath(QStringLiteral("/mnt/sdcard"));
    QVERIFY(QDir().mkpath(card));
    const QByteArray size = "size=" + QByteArray::number(CARD_BYTES);
    QVERIFY2(mount("tmpfs", card.toUtf8().constData(), "tmpfs", MS_NOSUID | MS_NODEV, size.constData()) == 0,
             strerror(errno));
    mbMounted = true;
    QVERIFY(QDir(card).mkpath(QStringLiteral("DCIM/100VALDC")));

    gst_init(nullptr, nullptr);
    ValdGst::registerElements();
    mMain = new DravikMain;
    useRecordingStandIns();
}

void TestFullCard::init()
{
    mReelPort = useFreeVideoPorts();
}

void TestFullCard::cleanupTestCase()
{
    delete mMain;
    if (mbMounted)
        umount2(hostPath(QStringLiteral("/mnt/sdcard")).toUtf8().constData(), MNT_DETACH);
}

void TestFullCard::recordingEndsWithItsFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("microphone");
    QTest::newRow("wired reel, microphone") << "reel" << true;
    QTest::newRow("wired reel, microphone off") << "reel" << false;
    QTest::newRow("camera module, microphone") << "camera" << true;
}

void TestFullCard::recordingEndsWithItsFile()
{
    QFETCH(QString, source);
    QFETCH(bool, microphone);
    if (source == QLatin1String("camera") && !ValdGst::glAvailable())
        QSKIP("no GL here for the camera line");

    Pipeline pipeline(*mMain);
    const std::unique_ptr<ReelSender> reel = startSource(pipeline, source, mReelPort);
    pipeline.processDbusRequest(microphone ? 15 : 16, QString());
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);
    QSignalSpy created(&pipeline, &ValdPipelineBase::videoCreated);

    // Asked for as a D-Bus client asks: nothing but the card stops it.
    const QString file = STORAGE + "100VALDC/full.avi";
    pipeline.processDbusRequest(0, file);
    QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), 30000);
    QCOMPARE(reports.first().first().toInt(), int(GST_STATE_VIDEO));

    // The card fills up: the recording ends as a stop ends it, announced.
    QTRY_VERIFY_WITH_TIMEOUT(reports.count() >= 2, 120000);
    QCOMPARE(reports.count(), 2);
    QCOMPARE(reports.last().first().toInt(), int(GST_STATE_IDLE));
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().first().toString(), file);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QVERIFY(!pipeline.fsm()->isVideoActive());
    QCOMPARE(pipeline.recordPipeline(), nullptr);

    // It took the card, and a player opens it with its duration.
    const QString path = hostPath(file);
    QVERIFY(QFileInfo(path).size() > CARD_BYTES / 2);
    QVERIFY2(matroskaDuration(path) > 0, qPrintable(QString::number(matroskaDuration(path))));
    const MediaCheck media = MediaCheck::of(path);
    QVERIFY(media.duration > 0);
    QVERIFY(media.decodesToEnd);
    QVERIFY(media.codecs.contains(QStringLiteral("mjpeg")));
    QFile::remove(path);

    // Nothing of it reports later.
    QVERIFY(!QTest::qWaitFor([&] { return reports.count() > 2 || created.count() > 1; }, 1500));
}

int main(int argc, char **argv)
{
    // Before any thread exists, so that every later thread shares it: the
    // small card is mounted in this process's own mount namespace, seen by
    // nothing else and gone with the process.
    const bool privateMounts =
            unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QCoreApplication app(argc, argv);
    TestFullCard test(privateMounts);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fullcard.moc"
