// The simulated reel against the unit's reel MQTT client on a real broker
// with the reel's password file: the link comes up, the gets are answered,
// requests reach the reel and its picture arrives on the video port.

#include "ReelMQTTClient.h"
#include "SimReel.h"
#include "TestBroker.h"
#include "TestSim.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "../video/RtpReceiver.h"

#include <memory>

namespace {

// Limit in milliseconds for each single wait on the broker, the reel or a child process. The waits
// return as soon as their condition holds, so a generous value costs time only when something is
// wrong.
const int WAIT_MS = 15000;

// White pixels of a grey picture inside a rectangle; -1 without a picture.
int whiteIn(GstSample *sample, const QRect &area)
{
    if (!sample)
        return -1;
    GstStructure *s = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int w = 0, h = 0;
    gst_structure_get_int(s, "width", &w);
    gst_structure_get_int(s, "height", &h);
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    // Stays -1 when the size is wrong or the map fails, which keeps "no usable picture" apart from
    // 0, a picture without white in the area.
    int white = -1;
    // The size test comes before the pixels are read because the caller's rectangle is laid out
    // for 1280 x 720; in a smaller picture its offsets would run past the mapped data.
    if (w == 1280 && h == 720 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        white = 0;
        // GRAY8 rows are padded to a multiple of four bytes. For 1280 this gives (1280 + 3) & ~3 =
        // 1280, so there is no padding at this size.
        const int stride = (w + 3) & ~3;
        // QRect's right() and bottom() are the last column and row inside it, hence <= in both
        // loops: a height of 100 from row 44 ends at row 143.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                white += map.data[y * stride + x] > 200;
        gst_buffer_unmap(buffer, &map);
    }
    // The function takes over the caller's reference and drops it here whether or not the picture
    // could be read, so a sample must not be used after it was passed in.
    gst_sample_unref(sample);
    return white;
}

}

class tst_SimReel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersTheUnit();
    void pictureShowsTheMeter();
    void firmwareTransfer();
    void simBoardReelOffGivesBackTheWirelessTools();

private:
    // A reel on the test's broker, connected.
    bool startReel(SimReel &reel);
    SimReel::tOptions options(int videoPort) const;
    bool simBoard(const QStringList &args);
    // What a stand-in of the simulated unit answers.
    QByteArray standIn(const QString &program, const QStringList &args) const;

    TestSim mSim;
    // Shared by the tests and started once in initTestCase(); options() reads its port, so it has
    // to be up before a reel is made.
    TestBroker mBroker;
};

void tst_SimReel::initTestCase()
{
    // Done before any spy exists, since QSignalSpy can store only arguments of registered types,
    // and firmwareTransfer() reads a DK_TYPES enum back from one.
    DK_TYPES::registerMetaTypes();
    QVERIFY(mBroker.startWithPassword(QStringLiteral("Valdrix"), ReelMQTTClient::brokerPassword()));
}

SimReel::tOptions tst_SimReel::options(int videoPort) const
{
    SimReel::tOptions o;
    o.brokerPort = mBroker.port();
    o.password = ReelMQTTClient::brokerPassword();
    o.videoPort = videoPort;
    return o;
}

bool tst_SimReel::startReel(SimReel &reel)
{
    // The spy is connected before start(). Its wait() counts only signals that arrive after it is
    // called, so this relies on the link coming up through the event loop; a failed start()
    // returns without waiting.
    QSignalSpy reelUp(&reel, &SimReel::connected);
    return reel.start() && reelUp.wait(WAIT_MS);
}

void tst_SimReel::answersTheUnit()
{
    const int videoPort = TestBroker::freeUdpPort();
    std::unique_ptr<RtpReceiver> video(RtpReceiver::jpeg(videoPort));
    SimReel::tOptions fast = options(videoPort);
    // A short report interval lets the wait for three meter values below end quickly.
    fast.reportMSec = 100;
    SimReel reel(fast);
    QVERIFY(startReel(reel));

    ReelMQTTClient unit;
    // All spies are in place before connectToBroker(), so no answer to the gets that go out with
    // the connection can slip by unrecorded.
    QSignalSpy status(&unit, &ReelMQTTClient::updateReelMqttStatus);
    QSignalSpy version(&unit, &ReelMQTTClient::updateReelSwVersion);
    QSignalSpy battery(&unit, &ReelMQTTClient::updateReelBattery);
    QSignalSpy meter(&unit, &ReelMQTTClient::updateReelDisplacement);
    QSignalSpy sonde(&unit, &ReelMQTTClient::updateReelSondeFrequency);
    QSignalSpy units(&unit, &ReelMQTTClient::updateSetReelUnits);
    QSignalSpy led(&unit, &ReelMQTTClient::updateReelLedLevel);
    QSignalSpy engineering(&unit, &ReelMQTTClient::updateReelEngineeringInfo);
    unit.connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    QVERIFY(status.wait(WAIT_MS));
    QCOMPARE(status.first().at(0).toBool(), true);

    // The gets of the connection are answered; the meter runs.
    QTRY_VERIFY_WITH_TIMEOUT(!version.isEmpty(), WAIT_MS);
    QCOMPARE(version.last().at(0).toString(), QStringLiteral("01.05.00"));
    QTRY_VERIFY_WITH_TIMEOUT(!battery.isEmpty() && !sonde.isEmpty() && !units.isEmpty() && !led.isEmpty(), WAIT_MS);
    QCOMPARE(battery.last().at(0).toInt(), 87);
    QTRY_VERIFY_WITH_TIMEOUT(meter.count() >= 3, WAIT_MS);
    QVERIFY(meter.last().at(0).toDouble() > 0.0);

    // Requests reach the reel.
    QSignalSpy requests(&reel, &SimReel::requestReceived);
    // The counts seen so far are dropped, so first() below is a report that came in after this
    // point and not one from the running meter.
    meter.clear();
    unit.request_set_reel_meter_zero();
    QTRY_VERIFY_WITH_TIMEOUT(!meter.isEmpty() && meter.first().at(0).toDouble() == 0.0, WAIT_MS);
    // The spy already holds the answer to the first get; without the clear the wait would pass at
    // once and last() could be the old level.
    led.clear();
    unit.request_set_reel_imager_led(5);
    QTRY_VERIFY_WITH_TIMEOUT(!led.isEmpty(), WAIT_MS);
    QCOMPARE(led.last().at(0).toInt(), 5);
    unit.request_get_reel_engineering_info();
    QTRY_VERIFY_WITH_TIMEOUT(!engineering.isEmpty(), WAIT_MS);
    QCOMPARE(engineering.first().at(0).toStringList().size(), 17);
    // This spy was made after the first gets had been answered, so what it holds comes from the
    // requests of this part.
    QVERIFY(!requests.isEmpty());

    QCOMPARE(video->frameSize(), QSize(1280, 720));
}

// The reel's picture carries its meter count at the top right, where the
// unit's live view takes a tap on it (125 x 80 at 870, 35 of 1024 x 600).
void tst_SimReel::pictureShowsTheMeter()
{
    const int videoPort = TestBroker::freeUdpPort();
    // The pipeline is spelled out here, unlike in answersTheUnit(), because whiteIn() needs GRAY8:
    // one byte for each pixel, compared directly with 200.
    RtpReceiver video(videoPort,
                      QStringLiteral("application/x-rtp,media=video,clock-rate=90000,encoding-name=JPEG,payload=26"),
                      QStringLiteral("rtpjpegdepay ! jpegdec ! videoconvert ! video/x-raw,format=GRAY8"));
    SimReel::tOptions fast = options(videoPort);
    fast.reportMSec = 100;
    SimReel reel(fast);
    QVERIFY(startReel(reel));
    QTRY_VERIFY_WITH_TIMEOUT(reel.meterLength() > 0.0, WAIT_MS);
    QVERIFY(reel.meterText().endsWith(QLatin1String("m")));
    // The text is the length with two decimals and the unit, so 1.5 reads "1.50m".
    QCOMPARE(reel.meterText(), QString::number(reel.meterLength(), 'f', 2) + QLatin1String("m"));
    // The test picture's ball passes by now and then; the count stays.
    const QRect readOut(1087, 44, 157, 100);
    for (int look = 0; look < 6; ++look) {
        const int white = whiteIn(video.nextSample(), readOut);
        // The area has 157 * 100 = 15700 pixels, so the bar is a little over one percent. A
        // missing picture gives -1 and fails here too.
        QVERIFY2(white > 200, qPrintable(QStringLiteral("look %1: %2 white pixels").arg(look).arg(white)));
        QTest::qWait(250);
    }
}

// Uploads the same file twice, first announced with its true digest and then with a wrong one, so
// that the digest alone decides between success and failure.
void tst_SimReel::firmwareTransfer()
{
    SimReel reel(options(0));
    QVERIFY(startReel(reel));
    ReelMQTTClient unit;
    QSignalSpy status(&unit, &ReelMQTTClient::updateReelMqttStatus);
    QSignalSpy events(&unit, &ReelMQTTClient::updateReelUpgradeEvent);
    unit.connectToBroker(QStringLiteral("127.0.0.1"), mBroker.port());
    QVERIFY(status.wait(WAIT_MS));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reelupdate.tar"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64 * 1024, 'r'));
    // QFile buffers its writes; closing it puts all 65536 bytes on disk before the upload is given
    // the path.
    f.close();
    const QByteArray sum = QCryptographicHash::hash(QByteArray(64 * 1024, 'r'), QCryptographicHash::Sha256).toHex();
    unit.request_set_reel_upgrade_fw_create(QString::fromLatin1(sum));
    unit.request_set_reel_upgrade_fw_upload(path);
    QVERIFY(events.wait(WAIT_MS));
    QCOMPARE(events.first().at(0).value<DK_TYPES::eEVENT_REEL_UPDATE>(), DK_TYPES::REEL_EVENT_SUCCESS);
    unit.request_set_reel_upgrade_fw_create(QStringLiteral("0000"));
    unit.request_set_reel_upgrade_fw_upload(path);
    // Each upload is expected to give one event and the create requests none, so the count has to
    // be exactly two.
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 2, WAIT_MS);
    QCOMPARE(events.last().at(0).value<DK_TYPES::eEVENT_REEL_UPDATE>(), DK_TYPES::REEL_EVENT_FAIL);
}

// Runs the sim-board script on this test's own root with freshly probed ports. True only for a
// normal exit with code 0 inside the time limit; the exit status is checked first because the code
// means nothing after a crash.
bool tst_SimReel::simBoard(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SIM_ROOT"), mSim.root());
    env.insert(QStringLiteral("VALD_REEL_MQTT_PORT"), QString::number(TestBroker::freePort()));
    env.insert(QStringLiteral("VALD_REEL_VIDEO_PORT"), QString::number(TestBroker::freeUdpPort()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(VALD_SOURCE_DIR "/scripts/sim-board"), args);
    return p.waitForFinished(WAIT_MS) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Gives back what the program wrote to standard output. A program that does not start gives an
// empty array, which the callers' comparisons then reject.
QByteArray tst_SimReel::standIn(const QString &program, const QStringList &args) const
{
    QProcess p;
    p.start(mSim.binDir() + QLatin1Char('/') + program, args);
    p.waitForFinished(WAIT_MS);
    return p.readAllStandardOutput();
}

// The reel's access point comes and goes with the reel: afterwards the
// wireless tools answer as before it, for the unit's own networks (and
// with what a test had them answer).
void tst_SimReel::simBoardReelOffGivesBackTheWirelessTools()
{
    // The test plants its own iwlist answer first, so that switching the reel off has something to
    // put back and cannot pass by merely deleting files.
    mSim.setStandInOutput(QStringLiteral("iwlist"), "wlan1     Scan completed : the test's own\n");
    QVERIFY(simBoard({ "reel", "wifi" }));
    QVERIFY(standIn(QStringLiteral("iw"), { "wlan1", "link" }).contains("SSID: Kelda:12345"));
    QVERIFY(standIn(QStringLiteral("iwlist"), { "wlan1", "scan" }).contains("ESSID:\"Kelda:12345\""));

    QVERIFY(simBoard({ "reel", "off" }));
    QCOMPARE(standIn(QStringLiteral("iwlist"), { "wlan1", "scan" }), QByteArray("wlan1     Scan completed : the test's own\n"));
    // Nothing was planted for iw and iwconfig, so for these two the former state is that no output
    // file exists.
    QVERIFY(!QFile::exists(mSim.path(QStringLiteral("/sim/out/iw"))));
    QVERIFY(!QFile::exists(mSim.path(QStringLiteral("/sim/out/iwconfig"))));
    QVERIFY(!QFile::exists(mSim.path(QStringLiteral("/run/reel.pids"))));
    // A network the unit joins is the one the tools report.
    QVERIFY(mSim.writeFile(QStringLiteral("/sim/wifi/link"), "Workshop\n"));
    QVERIFY(standIn(QStringLiteral("iw"), { "wlan1", "link" }).contains("SSID: Workshop"));
    // An empty link file stands for no network joined, which iw reports as "Not connected."
    QVERIFY(mSim.writeFile(QStringLiteral("/sim/wifi/link"), QByteArray()));
    QCOMPARE(standIn(QStringLiteral("iw"), { "wlan1", "link" }), QByteArray("Not connected.\n"));
}

// Written out instead of using a QTest main macro because gst_init() has to run before a receiver
// builds its pipeline; it also takes GStreamer's own options out of argv before QTest parses the
// rest. The application object supplies the event loop that the waits turn.
int main(int argc, char *argv[])
{
    gst_init(&argc, &argv);
    QCoreApplication app(argc, argv);
    tst_SimReel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_simreel.moc"
