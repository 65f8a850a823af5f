/*
 * Plays a cable reel towards the unit, over MQTT for data and RTP for the picture. The constructor
 * wires the client and the report timer, and start() sets both going and builds the GStreamer
 * pipeline. From then on the event loop drives it: a timer tick moves the meter count on, and a
 * request goes through onRequest() to a get, a set or a firmware step. These share the members as
 * the reel's state, and the length changes through setLength(), so that the picture and the broker
 * get the same count.
 */
#include "SimReel.h"
#include "DkTypes.h"
#include "ReelMQTT.h"
#include "ValdMqttClient.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QTimer>

#include <gst/gst.h>

using namespace REEL_MQTT;

namespace {

const char SIM_REEL_VERSION[] = "01.05.00";
// At the default interval of 1000 ms this makes 6.00 in a minute, in whichever unit is set.
const double METER_STEP = 0.1;   // cable pushed out per report
const int RECONNECT_MSEC = 1000;
// The reel draws its meter count into its picture, at the top right, where
// the unit's live view has its touch area for zeroing it.
const char VIDEO_LAUNCH[] =
        "videotestsrc is-live=true pattern=ball ! video/x-raw,format=I420,width=1280,height=720,framerate=15/1 "
        "! textoverlay name=meter halignment=right valignment=top xpad=45 ypad=80 font-desc=\"Sans Bold 12\" "
        "shaded-background=true ! jpegenc ! rtpjpegpay ! udpsink name=sink sync=false";

// Drops the last two levels, so "reel/meter/request/get" gives "reel/meter" and the deeper
// "reel/upgrade/fw/request/create" gives "reel/upgrade/fw".
QString rootOf(const QString &requestTopic)
{
    return requestTopic.section(QLatin1Char('/'), 0, -3);
}

}

SimReel::SimReel(const tOptions &options, QObject *parent)
    : QObject(parent)
    , mOptions(options)
    , mClient(new ValdMqttClient(options.brokerHost, static_cast<quint16>(options.brokerPort), this))
    , mReportTimer(new QTimer(this))
{
    // An MQTT broker drops the older of two clients with the same id, so two of these reels on one
    // broker would keep throwing each other out.
    mClient->setClientId(QStringLiteral("simreel"));
    mClient->setUsername(options.user);
    mClient->setPassword(options.password);
    mClient->setAutoReconnect(true, RECONNECT_MSEC);
    connect(mClient, &ValdMqttClient::connected, this, &SimReel::onConnected);
    connect(mClient, &ValdMqttClient::received, this, &SimReel::onRequest);
    mReportTimer->setInterval(options.reportMSec);
    connect(mReportTimer, &QTimer::timeout, this, &SimReel::report);
}

SimReel::~SimReel()
{
    // GStreamer wants an element in the NULL state before its last reference goes; this also stops
    // the streaming threads. The client and the timer are children of this object and go with it.
    if (mVideo) {
        gst_element_set_state(mVideo, GST_STATE_NULL);
        gst_object_unref(mVideo);
    }
}

// Does not wait for the broker: false means only that the video failed, and the client and the
// timer are running even then. With video port 0 no pipeline is made and mVideo stays null.
bool SimReel::start()
{
    mClient->connectToHost();
    mReportTimer->start();
    return mOptions.videoPort == 0 || startVideo();
}

bool SimReel::isConnected() const
{
    return mClient->isConnectedToHost();
}

bool SimReel::startVideo()
{
    GError *error = nullptr;
    mVideo = gst_parse_launch(VIDEO_LAUNCH, &error);
    if (!mVideo) {
        qWarning() << "simulated reel: no video:" << (error ? error->message : "");
        g_clear_error(&error);
        return false;
    }
    // Host and port as properties: they never become part of the launch text.
    GstElement *sink = gst_bin_get_by_name(GST_BIN(mVideo), "sink");
    g_object_set(sink, "host", mOptions.videoHost.toUtf8().constData(), "port", mOptions.videoPort, nullptr);
    gst_object_unref(sink);
    // The text is set before the pipeline plays, so that the first frame already carries the
    // count.
    showMeter();
    // A change still under way counts as success; only an immediate failure gives false.
    return gst_element_set_state(mVideo, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

// Two decimals, so 0.1 reads "0.10m". Any unit value other than 0 reads as feet.
QString SimReel::meterText() const
{
    return QString::number(mLength, 'f', 2) + QLatin1String(mUnits == 0 ? "m" : "ft");
}

void SimReel::showMeter()
{
    // Without video there is nothing to draw on, yet setLength() and unit changes still come
    // through here.
    if (!mVideo)
        return;
    GstElement *meter = gst_bin_get_by_name(GST_BIN(mVideo), "meter");
    g_object_set(meter, "text", meterText().toUtf8().constData(), nullptr);
    gst_object_unref(meter);
}

void SimReel::setLength(double length)
{
    mLength = length;
    showMeter();
    publish(TOPIC_REEL_METER, SUBTOPIC_LENGTH, doublePayload(mLength));
}

void SimReel::onConnected()
{
    // A "+" stands for exactly one topic level, so the first filter misses the upgrade topics,
    // which are one level deeper. Both are asked for on every connect, which covers a broker that
    // forgot them while the reel was away.
    mClient->subscribe(QStringLiteral("reel/+/request/+"));
    mClient->subscribe(QStringLiteral("reel/upgrade/+/request/+"));
    publish(TOPIC_REEL_VERSION, SUBTOPIC_SW, SIM_REEL_VERSION);
    if (!mOptions.ssid.isEmpty())
        publish(TOPIC_REEL_SSID, SUBTOPIC_SSID, mOptions.ssid.toUtf8());
    emit connected();
}

void SimReel::publish(const char *root, const char *leaf, const QByteArray &payload)
{
    mClient->publish(QString::fromLatin1(root) + QLatin1Char('/') + QLatin1String(UPDATE) + QLatin1Char('/')
                             + QLatin1String(leaf),
                     payload);
}

void SimReel::report()
{
    // While the broker is away the reel stands still: length, report count and battery keep their
    // values.
    if (!isConnected())
        return;
    setLength(mLength + METER_STEP);
    // The battery drains by one percent a minute of reports, down to 5 %.
    if (++mReports % 60 == 0 && mBattery > 5)
        --mBattery;
    if (mReports % 5 == 0) {
        publish(TOPIC_REEL_BATTERY, SUBTOPIC_PERCENT, intPayload(mBattery));
        publish(TOPIC_REEL_SONDE, SUBTOPIC_STATUS, intPayload(mSonde));
    }
}

void SimReel::onRequest(const QString &topic, const QByteArray &payload)
{
    // Keeps firmware images out of the log: 65 bytes or more print as their size, 64 or fewer in
    // full. The handlers and the signal get the whole payload.
    const QByteArray shown = payload.size() > 64 ? QByteArray::number(payload.size()) + " bytes" : payload;
    qInfo().noquote() << "request" << topic << shown;
    // Sent before the request is handled, so a directly connected listener still sees the old
    // state, such as the length before it is zeroed.
    emit requestReceived(topic, payload);
    const QString leaf = topic.section(QLatin1Char('/'), -1);
    const QString root = rootOf(topic);
    // Tested before the leaf, so that everything under the firmware root goes to handleFirmware(),
    // a get included.
    if (root == QLatin1String(TOPIC_REEL_UPGRADE_FW))
        handleFirmware(leaf, payload);
    else if (leaf == QLatin1String(SUBTOPIC_GET))
        answerGet(root);
    else
        applySet(topic, payload);
}

// Answers from the current members under the root that was asked; a root not listed here gets no
// answer.
void SimReel::answerGet(const QString &root)
{
    if (root == QLatin1String(TOPIC_REEL_VERSION)) {
        publish(TOPIC_REEL_VERSION, SUBTOPIC_SW, SIM_REEL_VERSION);
    } else if (root == QLatin1String(TOPIC_REEL_BATTERY)) {
        publish(TOPIC_REEL_BATTERY, SUBTOPIC_PERCENT, intPayload(mBattery));
        // Follows the percentage in a straight line: the starting 87 gives 600 + 4 * 87 = 948.
        publish(TOPIC_REEL_BATTERY, SUBTOPIC_ADC, intPayload(600 + 4 * mBattery));
        publish(TOPIC_REEL_BATTERY, SUBTOPIC_SHARED, intPayload(0));
    } else if (root == QLatin1String(TOPIC_REEL_METER)) {
        publish(TOPIC_REEL_METER, SUBTOPIC_LENGTH, doublePayload(mLength));
    } else if (root == QLatin1String(TOPIC_REEL_UNIT)) {
        publish(TOPIC_REEL_UNIT, SUBTOPIC_SET, intPayload(mUnits));
    } else if (root == QLatin1String(TOPIC_REEL_SONDE)) {
        publish(TOPIC_REEL_SONDE, SUBTOPIC_STATUS, intPayload(mSonde));
    } else if (root == QLatin1String(TOPIC_REEL_LED)) {
        publish(TOPIC_REEL_LED, SUBTOPIC_LEVEL, intPayload(mLed));
    } else if (root == QLatin1String(TOPIC_REEL_ZOOM)) {
        publish(TOPIC_REEL_ZOOM, SUBTOPIC_SET, doublePayload(mZoom));
    } else if (root == QLatin1String(TOPIC_REEL_UIU)) {
        publish(TOPIC_REEL_UIU, SUBTOPIC_SET, flagPayload(mUiu));
    } else if (root == QLatin1String(TOPIC_REEL_TEMPERATURE)) {
        publish(TOPIC_REEL_TEMPERATURE, SUBTOPIC_CELCIUS, "35,0");
    } else if (root == QLatin1String(TOPIC_REEL_ENGINEERING)) {
        publish(TOPIC_REEL_ENGINEERING, SUBTOPIC_INFO, engineeringInfo());
    }
}

// Compares the whole topic, not just its root. A payload that does not parse fails its condition
// and falls through the chain, so nothing changes and nothing is published. Zeroing, sonde and LED
// publish their new value at once; unit, zoom and UIU show it only at the next get.
void SimReel::applySet(const QString &topic, const QByteArray &payload)
{
    int value = 0;
    double level = 0.0;
    if (topic == QLatin1String(TOPIC_REEL_METER_REQUEST_ZERO)) {
        setLength(0.0);
    } else if (topic == QLatin1String(TOPIC_REEL_UNIT_REQUEST_SET) && readInt(payload, value)) {
        // Only the suffix changes; the number is not converted, so "12.34m" becomes "12.34ft".
        mUnits = value;
        showMeter();
    } else if (topic == QLatin1String(TOPIC_REEL_SONDE_REQUEST_SET_FREQ) && readInt(payload, value)) {
        mSonde = value;
        publish(TOPIC_REEL_SONDE, SUBTOPIC_STATUS, intPayload(mSonde));
    } else if (topic == QLatin1String(TOPIC_REEL_LED_REQUEST_SET) && readInt(payload, value)) {
        mLed = value;
        publish(TOPIC_REEL_LED, SUBTOPIC_LEVEL, intPayload(mLed));
    } else if (topic == QLatin1String(TOPIC_REEL_ZOOM_REQUEST_SET) && readDouble(payload, level)) {
        mZoom = level;
    } else if (topic == QLatin1String(TOPIC_REEL_UIU_REQUEST_SET) && readInt(payload, value)) {
        mUiu = value != 0;
    }
    // Clock, exposure, address and shutdown requests are only taken note of.
}

// The steps build on each other: create leaves the expected checksum, and upload is judged against
// it. Nothing is installed, so the published version stays the same after an upgrade.
void SimReel::handleFirmware(const QString &leaf, const QByteArray &payload)
{
    const int success = DK_TYPES::REEL_EVENT_SUCCESS;
    const int fail = DK_TYPES::REEL_EVENT_FAIL;
    if (leaf == QLatin1String(SUBTOPIC_CREATE)) {
        mFirmwareChecksum = payload;
    } else if (leaf == QLatin1String(SUBTOPIC_UPLOAD)) {
        // toHex() gives 64 lower-case digits and the comparison is exact, so the checksum must
        // come in that form. An upload with no create before it meets an empty checksum and fails.
        const QByteArray sum = QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
        publish(TOPIC_REEL_UPGRADE_FW, SUBTOPIC_STATUS, intPayload(sum == mFirmwareChecksum ? success : fail));
    } else if (leaf == QLatin1String(SUBTOPIC_UPGRADE)) {
        publish(TOPIC_REEL_UPGRADE_FW, SUBTOPIC_STATUS, intPayload(success));
    }
}

// The unit picks fields by position, so their order and number must stay. The last but one is the
// length in hundredths: 12.34 gives 1234.
QByteArray SimReel::engineeringInfo() const
{
    // Seventeen fields; the unit reads 2, 6, 7 and 9 to 16.
    const QList<QByteArray> fields = {
        "SIM", SIM_REEL_VERSION, "35", "0", "0", "0", "45.5", "44.0", "0", "/dev/video0",
        "1", "1", "1", "0", "1", QByteArray::number(qRound(mLength * 100)), "1",
    };
    // An empty string marks the first field, which gets no comma; this holds because that field is
    // not empty itself.
    QByteArray info;
    for (const QByteArray &f : fields)
        info += (info.isEmpty() ? "" : ",") + f;
    return info;
}
