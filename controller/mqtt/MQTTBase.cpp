/*
 * Connects the device to an MQTT broker, turns request topics into handler calls and publishes the
 * device's state. A received topic is compared with the subscribed filters, whose part before the
 * first wildcard selects a process_ method from mFuncMap; that method extracts the leaf, checks
 * the payload where needed and calls the handler. In the other direction the update_ methods use
 * publishTopic, which sends at once or queues until publishHeldMessages runs. init creates the
 * client, and subscribeToSignals must follow once connected, because dispatch finds no parser
 * while mTopicFilters is empty.
 */
#include "MQTTBase.h"
#include "SysEnv.h"
#include "ZoomHandler.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace VALD_MQTT;

namespace {

const char *const DEFAULT_USER = "Valdrix";
const char *const DEFAULT_PASSWORD = "Pumq4wyd7k";

// Puts the update level between root and leaf: "device" and "status" give device/update/status.
// The constants below are built with it during static initialization, before main runs.
QString updateTopic(const char *root, const char *leaf)
{
    return QString::fromLatin1(root) + QLatin1Char('/') + QLatin1String(UPDATE) + QLatin1Char('/')
            + QLatin1String(leaf);
}

const QString TOPIC_DEVICE_STATUS = updateTopic("device", "status");
const QString TOPIC_DEVICE_ERRORS = updateTopic("device", "errors");
const QString TOPIC_DEV__STATUS_BATTERY = updateTopic(TOPIC_DEVICE_STATUS_BATTERY, "battery");
const QString TOPIC_DEV__STATUS_CHARGING = updateTopic(TOPIC_DEVICE_STATUS_BATTERY, "charging");
const QString TOPIC_DEV__PARTNUMBER = updateTopic(TOPIC_DEVICE_STATUS_INFO, "partNumber");
const QString TOPIC_DEV__SERNUMBER = updateTopic(TOPIC_DEVICE_STATUS_INFO, "serialNumber");
const QString TOPIC_DEV__UUID = updateTopic(TOPIC_DEVICE_STATUS_INFO, "uuid");
const QString TOPIC_DEV__BOARDID = updateTopic(TOPIC_DEVICE_STATUS_INFO, "boardID");
const QString TOPIC_DEV__VERSION_SW = updateTopic(TOPIC_DEVICE_STATUS_VERSION, "SW");
const QString TOPIC_DEV__VERSION_BTNBRD = updateTopic(TOPIC_DEVICE_STATUS_VERSION, "btnBoard");
const QString TOPIC_DEV__TIME = updateTopic(TOPIC_DEVICE_STATUS_TIME, "deviceTime");
// No "/" between "update" and "status": clients know the topic by this name.
const QString TOPIC_DEV__HDMI = QString::fromLatin1(TOPIC_DEVICE_STATUS_HDMI) + QStringLiteral("/updatestatus");
const QString TOPIC_DEV__MIC_STATUS = updateTopic(TOPIC_DEVICE_STATUS_MIC, "status");
const QString TOPIC_DEV__MIC_ENABLE = updateTopic(TOPIC_DEVICE_STATUS_MIC, "enable");
const QString TOPIC_DEV__MIC_DISABLE = updateTopic(TOPIC_DEVICE_STATUS_MIC, "disable");
const QString TOPIC_IMGR_LED_STATUS = updateTopic(TOPIC_IMAGER_LED, "status");
const QString TOPIC_IMGR_ZOOM_STATUS = updateTopic(TOPIC_IMAGER_ZOOM, "status");
const QString TOPIC_IMGR_CAM_STATUS = updateTopic(TOPIC_IMAGER_CAMERA, "status");
const QString TOPIC_IMGR_NCAMS = updateTopic(TOPIC_IMAGER_CAMERA, "NCams");
const QString TOPIC_IMGR_UIUSTATUS = updateTopic(TOPIC_IMAGER_UIU, "status");
const QString TOPIC_IMGR_UIUANGLE = updateTopic(TOPIC_IMAGER_UIU, "angle");
const QString TOPIC_MEDIA_MODE_STATUS = updateTopic(TOPIC_MEDIA_MODE, "status");
const QString TOPIC_MEDIA_STATUS_STATUS = updateTopic(TOPIC_MEDIA_STATUS, "status");
const QString TOPIC_MEDIA_STATUS_CAPTURE = updateTopic(TOPIC_MEDIA_STATUS, "capture");
const QString TOPIC_MEDIA_BARCODE_START = updateTopic(TOPIC_MEDIA_BARCODE, "start");
const QString TOPIC_MEDIA_BARCODE_STOP = updateTopic(TOPIC_MEDIA_BARCODE, "stop");
const QString TOPIC_CFG_WIFI_SSID = updateTopic(TOPIC_CONFIG_WIFI, "ssid");
const QString TOPIC_CFG_WIFI_SIGQUAL = updateTopic(TOPIC_CONFIG_WIFI, "sigqual");
const QString TOPIC_CFG_WIFI_SIGLVL = updateTopic(TOPIC_CONFIG_WIFI, "siglvl");
const QString TOPIC_CFG_WIFI_NOISELVL = updateTopic(TOPIC_CONFIG_WIFI, "noiselvl");
const QString TOPIC_CFG_WIFI_MODE = updateTopic(TOPIC_CONFIG_WIFI, "mode");

// Tails of the per-card topics (root/<card>/tail).
const QString CAPTURE_PATH = QStringLiteral("update/path");
// The trailing slash belongs to the tail because the publishers append the handle directly: handle
// 7 gives update/status/7.
const QString FS_STATUS = QStringLiteral("update/status/");
const QString FS_SIZE = QStringLiteral("update/size/");
const QString FS_FILELIST = QStringLiteral("update/fileList/");
const QString FILES_FILE = QStringLiteral("update/file/");

// Everything after the first "/+" of a filter: its prefix is what a topic must contain.
const QRegularExpression &wildcardTail()
{
    // Compiled once on first use, since dispatch applies it to the filters for each message. A
    // filter such as media/capture/+/request/+ is cut to media/capture; one without "/+" stays
    // whole.
    static const QRegularExpression re(QStringLiteral("(/\\+.*$)"));
    return re;
}

// Fills root and the request word into the pattern and returns the captured groups. The root goes
// in unescaped, so it must not contain characters with a meaning in regular expressions. The
// patterns are tied to the end of the topic but not to its start. On a mismatch parts is left
// unchanged.
bool matchPattern(const QString &pattern, const QString &topic, const QString &root, QStringList &parts)
{
    const QRegularExpression re(pattern.arg(root, QLatin1String(REQUEST)));
    const QRegularExpressionMatch m = re.match(topic);
    if (!m.hasMatch())
        return false;
    // capturedTexts starts with the whole match; dropping it puts the first group at index 0.
    parts = m.capturedTexts().mid(1);
    return true;
}

// A decimal number, 0 when the payload is not one.
int intOrZero(const QByteArray &payload)
{
    // toInt gives 0 on failure and on overflow too, so callers cannot tell a bad payload from a
    // real 0.
    return payload.toInt();
}

}

MQTTBase::MQTTBase(QObject *parent)
    : QObject(parent)
{
    // Queued signal connections can carry these enums only when they are registered, and they look
    // them up by the type name as written in the signal.
    qRegisterMetaType<VALD_MQTT::eDEVICE_STATUS>("VALD_MQTT::eDEVICE_STATUS");
    qRegisterMetaType<VALD_MQTT::eDEVICE_ERROR>("VALD_MQTT::eDEVICE_ERROR");
    qRegisterMetaType<VALD_MQTT::eFILE_SYSTEM_TYPES>("VALD_MQTT::eFILE_SYSTEM_TYPES");
}

MQTTBase::~MQTTBase()
{
    // Cuts the signals first: one emitted while the client is being deleted would otherwise run
    // slots of an object already in destruction. Without init the pointer is null and the delete
    // does nothing.
    if (mClient)
        mClient->disconnect(this);
    delete mClient;
}

void MQTTBase::init(const QString &host, int port)
{
    qDebug().noquote() << host + QLatin1Char(':') + QString::number(port);
    // A second call keeps the first client, and its host and port are ignored.
    if (mClient) {
        qWarning() << "MQTT client already started";
        return;
    }
    // The port is cut to 16 bits, so it has to lie between 0 and 65535.
    mClient = new ValdMqttClient(host, static_cast<quint16>(port));
    qDebug() << "is client null " << (mClient ? "false" : "true");
    mClient->setClientId(getClientID());
    // Settings of the unit; the password is never logged.
    mClient->setUsername(SysEnv::setting("DRAVIK_MQTT_USER", QString::fromLatin1(DEFAULT_USER)));
    mClient->setPassword(SysEnv::setting("DRAVIK_MQTT_PASSWORD", QString::fromLatin1(DEFAULT_PASSWORD)).toUtf8());
    mClient->setAutoReconnect(true, RECONNECT_FIRST_MSEC, RECONNECT_MAX_MSEC);

    connect(mClient, &ValdMqttClient::connected, this, &MQTTBase::onConnected);
    connect(mClient, &ValdMqttClient::disconnected, this, &MQTTBase::onDisconnected);
    connect(mClient, &ValdMqttClient::subscribed, this, &MQTTBase::onSubscribed);
    connect(mClient, &ValdMqttClient::unsubscribed, this, &MQTTBase::onUnsubscribed);
    connect(mClient, &ValdMqttClient::received, this, &MQTTBase::onReceived);
    connect(mClient, &ValdMqttClient::error, this, &MQTTBase::onClientError);

    // The slots and the parser table are in place before the connection is opened, so neither the
    // connected signal nor a first message can arrive too early.
    setFuncMap();
    mClient->connectToHost();
}

QString MQTTBase::getClientID()
{
    // Takes the last five digits of the millisecond clock: 1700000012345 gives vald-12345. The
    // digits repeat every 100 seconds, so the id tells starts apart but is no lasting identity of
    // the unit.
    const QString ms = QString::number(QDateTime::currentMSecsSinceEpoch());
    return QStringLiteral("vald-") + ms.right(5);
}

QString MQTTBase::textUpToNul(const QByteArray &payload)
{
    // A payload may include a C string's terminator: bytes abc, NUL, xyz give "abc". Without a NUL
    // the whole payload is taken.
    const int nul = payload.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? payload : payload.left(nul));
}

bool MQTTBase::isConnected() const
{
    // False before init as well, which makes publishTopic queue early messages instead of using a
    // null client.
    return mClient && mClient->isConnectedToHost();
}

// ---- publish path ----

void MQTTBase::publishTopic(const QString &topic, const QByteArray &payload, bool retain)
{
    // The other overloads end here too. The caller is not told whether the message went out or was
    // queued.
    const tMqttTopicAndMessage message { topic, payload, retain };
    if (isConnected())
        send(message);
    else
        hold(message);
}

void MQTTBase::publishTopic(const QString &topic, int value, bool retain)
{
    publishTopic(topic, ValdMqttClient::payloadOf(value), retain);
}

// A string literal given as payload would select this overload, because pointer to bool ranks
// above the conversion to QByteArray. Text has to be passed as a QByteArray.
void MQTTBase::publishTopic(const QString &topic, bool value, bool retain)
{
    publishTopic(topic, ValdMqttClient::payloadOf(value), retain);
}

void MQTTBase::publishTopic(const QString &topic, double value, bool retain)
{
    publishTopic(topic, ValdMqttClient::payloadOf(value), retain);
}

void MQTTBase::send(const tMqttTopicAndMessage &message)
{
    // Does not test mClient, so it may run only after init has created the client.
    if (!mClient->publish(message.topic, message.payload, message.retain)) {
        // The link went before the client noticed: sent with the held ones
        // once it is back.
        qWarning() << "publish failed, held:" << message.topic << mClient->errorString();
        hold(message);
        return;
    }
    // Remembers the newest retained message of each topic, and only once the client took it.
    // publishHeldMessages sends this set again after a reconnection.
    if (message.retain)
        mRetainedState.insert(message.topic, message);
}

void MQTTBase::hold(const tMqttTopicAndMessage &message)
{
    // Keeps the queue bounded. When it is full, the oldest entry of the same topic gives way, or
    // the oldest entry of all if the topic is not queued. With a limit of 3 and A, B, A waiting, a
    // new B removes index 1 and leaves A, A, B.
    if (mPendingMessages.size() >= HOLD_QUEUE_LIMIT) {
        int drop = 0;
        for (int i = 0; i < mPendingMessages.size(); ++i) {
            if (mPendingMessages.at(i).topic == message.topic) {
                drop = i;
                break;
            }
        }
        mPendingMessages.remove(drop);
    }
    mPendingMessages.append(message);
}

void MQTTBase::publishHeldMessages()
{
    // A restarted broker has lost what was retained; what was queued since is newer.
    const QList<tMqttTopicAndMessage> retained = mRetainedState.values();
    // Loops over a copy because send writes to mRetainedState.
    for (const tMqttTopicAndMessage &m : retained)
        send(m);
    // Copied and cleared before sending: a message that fails again is put back by hold, and would
    // otherwise be appended to the list being walked. It then waits for the next round.
    const QVector<tMqttTopicAndMessage> held = mPendingMessages;
    mPendingMessages.clear();
    for (const tMqttTopicAndMessage &m : held) {
        qDebug().noquote() << "publishing topic: " << m.topic << " payload: " << m.payload;
        send(m);
    }
}

// ---- connect sequence and client events ----

void MQTTBase::subscribeToSignals(const QStringList &extraFilters)
{
    // Without a connection the filters of the previous one stay in place and nothing is published,
    // so this belongs after the connected event.
    if (!isConnected()) {
        qWarning() << "Client is not connected to host";
        return;
    }
    // One set per connection: a reconnection subscribes the same filters again.
    mTopicFilters.clear();
    for (const QString &f : defaultTopicList() + extraFilters) {
        mTopicFilters.append(f);
        // QoS 0 means delivery at most once: a request lost on the way is not repeated by the
        // broker.
        mClient->subscribe(f, 0);
    }
    // Repeats the stored status for the new connection. The error topic is retained, so publishing
    // "none" replaces an error left from before.
    update_device_status(mDeviceStatus);
    update_device_error(DEVICE_ERROR_NONE);
}

void MQTTBase::onConnected()
{
    connectedToBroker(true);
}

void MQTTBase::onDisconnected()
{
    connectedToBroker(false);
}

void MQTTBase::onSubscribed(const QString &topic, quint8 qos)
{
    topicSubscribed(topic, true, qos);
}

void MQTTBase::onUnsubscribed(const QString &topic)
{
    topicSubscribed(topic, false, 0);
}

void MQTTBase::onClientError(ValdMqttClient::eError err)
{
    // Only logged; reconnecting is left to the client's automatic reconnection set up in init.
    qCritical() << "Error: " << static_cast<int>(err);
}

// ---- receive path ----

void MQTTBase::setFuncMap()
{
    using tParser = void (MQTTBase::*)(const QString &, const QByteArray &);
    // Each key must equal its filter up to the first "/+", since dispatch looks it up exactly.
    // Where a card level comes before the request word, as in files/files/sd/request, the key ends
    // ahead of the card and lacks that word.
    const QList<QPair<QString, tParser>> parsers {
        { QStringLiteral("device/status/battery/request"), &MQTTBase::process_device_status_battery },
        { QStringLiteral("device/status/info/request"), &MQTTBase::process_device_status_info },
        { QStringLiteral("device/status/version/request"), &MQTTBase::process_device_status_version },
        { QStringLiteral("device/status/time/request"), &MQTTBase::process_device_status_time },
        { QStringLiteral("device/status/hdmi/request"), &MQTTBase::process_device_status_hdmi },
        { QStringLiteral("device/status/mic/request"), &MQTTBase::process_device_status_mic },
        { QStringLiteral("device/upgrade/request"), &MQTTBase::process_device_upgrade },
        { QStringLiteral("imager/LED/request"), &MQTTBase::process_imager_LED },
        { QStringLiteral("imager/zoom/request"), &MQTTBase::process_imager_zoom },
        { QStringLiteral("imager/camera/request"), &MQTTBase::process_imager_camera },
        { QStringLiteral("imager/UIU/request"), &MQTTBase::process_imager_UIU },
        { QStringLiteral("media/mode/request"), &MQTTBase::process_media_mode },
        { QStringLiteral("media/status/request"), &MQTTBase::process_media_status },
        { QStringLiteral("media/capture"), &MQTTBase::process_media_capture },
        { QStringLiteral("media/upload"), &MQTTBase::process_media_upload },
        { QStringLiteral("media/barcode/request"), &MQTTBase::process_media_barcode },
        { QStringLiteral("files/filesystem"), &MQTTBase::process_files_filesystem },
        { QStringLiteral("files/files"), &MQTTBase::process_files_files },
        { QStringLiteral("config/wifi/request"), &MQTTBase::process_config_wifi },
        { QStringLiteral("eng/log/request"), &MQTTBase::process_eng_log },
        { QStringLiteral("eng/mfg/request"), &MQTTBase::process_eng_mfg },
    };
    mFuncMap.clear();
    for (const auto &p : parsers) {
        // The lambda keeps its own copy of the member pointer, so it stays valid after the local
        // list is gone.
        const tParser parser = p.second;
        mFuncMap.insert(p.first, [this, parser](const QString &t, const QByteArray &b) { (this->*parser)(t, b); });
    }
}

bool MQTTBase::dispatch(const QString &topic, const QByteArray &payload)
{
    // The loop variable is a copy, so cutting off the wildcard leaves mTopicFilters intact.
    for (QString prefix : qAsConst(mTopicFilters)) {
        prefix.remove(wildcardTail());
        // The prefix may stand anywhere in the topic. The first filter that matches and has a
        // parser wins, so the order of the filters counts when one prefix is contained in another.
        if (!topic.contains(prefix))
            continue;
        const auto parser = mFuncMap.constFind(prefix);
        // A filter without a parser does not end the search; a later one may still serve the
        // topic.
        if (parser == mFuncMap.constEnd())
            continue;
        (*parser)(topic, payload);
        // True says that a parser ran, not that it accepted the request; parsers report their own
        // errors.
        return true;
    }
    return false;
}

void MQTTBase::onReceived(const QString &topic, const QByteArray &payload)
{
    // In the second step dispatch stands left of the "or", so it runs even when the first one
    // succeeded. The error is published only if neither found a parser, which includes topics
    // containing neither word.
    bool handled = false;
    if (topic.contains(QLatin1String(REQUEST)))
        handled = dispatch(topic, payload);
    // A topic that names both is served twice, as clients of the unit expect.
    if (topic.contains(QLatin1String(SYS)))
        handled = dispatch(topic, payload) || handled;
    if (!handled) {
        qWarning().noquote() << " invalid topic " << topic;
        update_device_error(DEVICE_ERROR_INVALID_TOPIC);
    }
}

// Splits root/request/leaf: with root device/status/battery, the topic
// device/status/battery/request/get gives "get". The leaf may be empty, but a digit or a further
// level makes the match fail.
bool MQTTBase::getSubTopic(const QString &topic, const QString &root, QString &leaf)
{
    QStringList parts;
    if (!matchPattern(QStringLiteral("%1/%2/([a-z|A-Z]*)$"), topic, root, parts))
        return false;
    leaf = parts.value(0);
    return true;
}

// Expects a handle after the leaf and allows digits in both: config/wifi/request/ssid/a12 gives
// "ssid" and "a12". On a mismatch neither output is changed.
bool MQTTBase::getSubTopic(const QString &topic, const QString &root, QString &leaf, QString &handle)
{
    QStringList parts;
    if (!matchPattern(QStringLiteral("%1/%2/([a-z|A-Z|0-9]*)/([a-z|A-Z|0-9]*)$"), topic, root, parts))
        return false;
    leaf = parts.value(0);
    handle = parts.value(1);
    return true;
}

// The card level is a class of letters, not a choice of words: any mix of
// m, c, s, d, u, b and "|", or nothing, matches; only "sd", "mmc" and "usb"
// then name a card (supportedCard), any other such word is device error 5.
bool MQTTBase::getSubTopic(const QString &topic, const QString &root, QString &card, QString &leaf, QString &handle)
{
    QStringList parts;
    // The card comes before the request word: files/files/sd/request/create/SW gives "sd",
    // "create" and "SW". Digits are allowed in the handle but not in the leaf.
    if (!matchPattern(QStringLiteral("%1/([mmc|sd|usb]*)/%2/([a-z|A-Z]*)/([a-z|A-Z|0-9]*)$"), topic, root, parts))
        return false;
    card = parts.value(0);
    leaf = parts.value(1);
    handle = parts.value(2);
    return true;
}

// Publishes the error itself, as leafAndHandleOf does, so a caller getting false has only to
// return.
bool MQTTBase::leafOf(const QString &topic, const char *root, QString &leaf)
{
    if (getSubTopic(topic, QLatin1String(root), leaf))
        return true;
    update_device_error(DEVICE_ERROR_INVALID_TOPIC);
    return false;
}

bool MQTTBase::leafAndHandleOf(const QString &topic, const char *root, QString &leaf, QString &handle)
{
    if (getSubTopic(topic, QLatin1String(root), leaf, handle))
        return true;
    update_device_error(DEVICE_ERROR_INVALID_TOPIC);
    return false;
}

// An unknown word and a known but unsupported card give the same error. The caller may use card
// only when this returns true.
bool MQTTBase::supportedCard(const QString &word, eFILE_SYSTEM_TYPES &card)
{
    if (cardFromWord(word, card) && isCardSupported(card))
        return true;
    update_device_error(DEVICE_ERROR_CARD_NOT_SUPPORTED);
    return false;
}

// The payload is ignored, as the leaf alone says what is wanted. The leaf is not checked against a
// list, so the handler must cope with unknown and empty words.
void MQTTBase::process_device_status_battery(const QString &topic, const QByteArray &)
{
    QString leaf;
    if (leafOf(topic, TOPIC_DEVICE_STATUS_BATTERY, leaf))
        device_status_battery(leaf);
}

void MQTTBase::process_device_status_info(const QString &topic, const QByteArray &)
{
    QString leaf;
    if (leafOf(topic, TOPIC_DEVICE_STATUS_INFO, leaf))
        device_status_info(leaf);
}

void MQTTBase::process_device_status_version(const QString &topic, const QByteArray &)
{
    QString leaf;
    if (leafOf(topic, TOPIC_DEVICE_STATUS_VERSION, leaf))
        device_status_version(leaf);
}

void MQTTBase::process_device_status_time(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (!leafOf(topic, TOPIC_DEVICE_STATUS_TIME, leaf))
        return;
    // Only a get may come without a payload; for other leaves an empty one is refused before the
    // handler is called.
    if (payload.isEmpty() && leaf != QLatin1String(SUBTOPIC_GET)) {
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        return;
    }
    device_status_time(leaf, QString::fromUtf8(payload));
}

void MQTTBase::process_device_status_hdmi(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (!leafOf(topic, TOPIC_DEVICE_STATUS_HDMI, leaf))
        return;
    // Same rule as for the time: get needs no payload, everything else does.
    if (payload.isEmpty() && leaf != QLatin1String(SUBTOPIC_GET)) {
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        return;
    }
    device_status_hdmi(leaf, QString::fromUtf8(payload));
}

void MQTTBase::process_device_status_mic(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    // Empty and non-numeric payloads reach the handler as 0.
    if (leafOf(topic, TOPIC_DEVICE_STATUS_MIC, leaf))
        device_status_mic(leaf, intOrZero(payload));
}

void MQTTBase::process_device_upgrade(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (leafOf(topic, TOPIC_DEVICE_UPGRADE, leaf))
        device_upgrade(leaf, textUpToNul(payload));
}

namespace {

// Empty: 0. A number: its low 8 bits. Anything else: false, and the request is dropped.
bool byteValue(const QByteArray &payload, uchar &value)
{
    // 300 becomes 44 and -1 becomes 255, because only the low byte is kept. When the result is
    // false, value is 0.
    bool ok = true;
    const int v = payload.isEmpty() ? 0 : payload.toInt(&ok);
    value = static_cast<uchar>(v & 0xFF);
    return ok;
}

}

void MQTTBase::process_imager_LED(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (!leafOf(topic, TOPIC_IMAGER_LED, leaf))
        return;
    bool ok = true;
    // Parsed as an int rather than with byteValue, which would turn 300 into the valid level 44;
    // this way a set of 300 is refused. An empty payload counts as 0, so an empty set request asks
    // for level 0. For the other leaves the cast at the end keeps the low 8 bits.
    const int level = payload.isEmpty() ? 0 : payload.trimmed().toInt(&ok);
    // A level to set must be one; the other requests only drop a payload
    // that is not a number.
    if (leaf == QLatin1String(SUBTOPIC_SET) && (!ok || level < 0 || level > 255)) {
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        return;
    }
    if (!ok)
        return;
    imager_LED(leaf, static_cast<uchar>(level));
}

void MQTTBase::process_imager_zoom(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (!leafOf(topic, TOPIC_IMAGER_ZOOM, leaf))
        return;
    bool ok = true;
    // An empty payload becomes 0.0, which for set still has to pass the range check. The number is
    // read with a decimal point whatever the locale.
    const double zoom = payload.isEmpty() ? 0.0 : payload.trimmed().toDouble(&ok);
    // A level that is no number or outside the zoom steps would leave the
    // picture unusable.
    if (leaf == QLatin1String(SUBTOPIC_SET) && (!ok || !ZoomHandler::getInstance()->isZoomLevelInRange(zoom))) {
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        return;
    }
    if (!ok)
        return;
    imager_zoom(leaf, zoom);
}

void MQTTBase::process_imager_camera(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    uchar index = 0;
    // byteValue runs only after the topic was accepted. A wrong topic is reported as an error,
    // whereas a non-numeric payload is dropped silently.
    if (leafOf(topic, TOPIC_IMAGER_CAMERA, leaf) && byteValue(payload, index))
        imager_camera(leaf, index);
}

void MQTTBase::process_imager_UIU(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    uchar value = 0;
    if (!leafOf(topic, TOPIC_IMAGER_UIU, leaf) || !byteValue(payload, value))
        return;
    // An empty payload or 0 gives false and 1 gives true; a 2 is answered with an error, and text
    // was already dropped above.
    if (value > 1) {
        update_device_error(DEVICE_ERROR_INVALID_PAYLOAD);
        return;
    }
    imager_UIU(leaf, value == 1);
}

void MQTTBase::process_media_mode(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    // The mode is passed on without a range check, and a non-numeric payload arrives as 0, so the
    // handler has to judge the value.
    if (leafOf(topic, TOPIC_MEDIA_MODE, leaf))
        media_mode(leaf, intOrZero(payload));
}

void MQTTBase::process_media_status(const QString &topic, const QByteArray &)
{
    QString leaf;
    if (leafOf(topic, TOPIC_MEDIA_STATUS, leaf))
        media_status(leaf);
}

void MQTTBase::process_media_capture(const QString &topic, const QByteArray &)
{
    QStringList parts;
    // The getSubTopic overload with a card also demands a handle, which this topic lacks, hence
    // the pattern of its own. For example media/capture/sd/request/start gives "sd" and "start".
    if (!matchPattern(QStringLiteral("%1/([mmc|sd|usb]*)/%2/([a-z|A-Z]*)$"), topic,
                      QLatin1String(TOPIC_MEDIA_CAPTURE), parts)) {
        update_device_error(DEVICE_ERROR_INVALID_TOPIC);
        return;
    }
    // Has no value until supportedCard returns true, so it is read only in that case.
    eFILE_SYSTEM_TYPES card;
    if (supportedCard(parts.value(0), card))
        media_capture(card, parts.value(1));
}

void MQTTBase::process_media_upload(const QString &, const QByteArray &)
{
    // Uploads of media over MQTT are not offered.
    update_device_error(DEVICE_ERROR_INVALID_TOPIC);
}

void MQTTBase::process_media_barcode(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    // Any number but 0 is true; empty, 0 and text are false.
    if (leafOf(topic, TOPIC_MEDIA_BARCODE, leaf))
        media_barcode(leaf, intOrZero(payload) != 0);
}

void MQTTBase::process_files_filesystem(const QString &topic, const QByteArray &)
{
    QString word, leaf, handle;
    // The shape of the topic is checked before the card, so a malformed topic and an unsupported
    // card produce different errors.
    if (!getSubTopic(topic, QLatin1String(TOPIC_FILES_FILESYSTEM), word, leaf, handle)) {
        update_device_error(DEVICE_ERROR_INVALID_TOPIC);
        return;
    }
    eFILE_SYSTEM_TYPES card;
    if (supportedCard(word, card))
        files_filesystem(card, leaf, handle);
}

void MQTTBase::process_files_files(const QString &topic, const QByteArray &payload)
{
    QString word, leaf, handle;
    if (!getSubTopic(topic, QLatin1String(TOPIC_FILES_FILES), word, leaf, handle)) {
        update_device_error(DEVICE_ERROR_INVALID_TOPIC);
        return;
    }
    eFILE_SYSTEM_TYPES card;
    // The payload is handed over unchanged, NUL bytes included, while the wifi and mfg handlers
    // get text that ends at the first NUL.
    if (supportedCard(word, card))
        files_files(card, leaf, handle, payload);
}

void MQTTBase::process_config_wifi(const QString &topic, const QByteArray &payload)
{
    QString leaf, handle;
    if (!leafAndHandleOf(topic, TOPIC_CONFIG_WIFI, leaf, handle))
        return;
    qDebug().noquote() << "process_config_wifi: " << "subtopic:" << leaf;
    config_wifi(leaf, handle, textUpToNul(payload));
}

void MQTTBase::process_eng_log(const QString &topic, const QByteArray &)
{
    QString leaf, handle;
    if (leafAndHandleOf(topic, TOPIC_ENG_LOG, leaf, handle))
        eng_log(leaf, handle);
}

void MQTTBase::process_eng_mfg(const QString &topic, const QByteArray &payload)
{
    QString leaf, handle;
    if (leafAndHandleOf(topic, TOPIC_ENG_MFG, leaf, handle))
        eng_mfg(leaf, handle, textUpToNul(payload));
}

// Does nothing, so at this level an hdmi request that passed the checks has no effect.
void MQTTBase::device_status_hdmi(QString, QString)
{
}

void MQTTBase::device_upgrade(QString, QString)
{
}

// ---- publishers ----

void MQTTBase::update_device_status(eDEVICE_STATUS status)
{
    // Stored before publishing so that subscribeToSignals can repeat the latest status on every
    // new connection.
    mDeviceStatus = status;
    publishTopic(TOPIC_DEVICE_STATUS, deviceStatusText(status).toUtf8(), true);
}

void MQTTBase::update_device_error(eDEVICE_ERROR err)
{
    // The time in milliseconds leads the text, which lets a client tell a repeated error from the
    // earlier one.
    const QString text = QStringLiteral("%1 - %2").arg(QDateTime::currentMSecsSinceEpoch()).arg(deviceErrorText(err));
    publishTopic(TOPIC_DEVICE_ERRORS, text.toUtf8(), true);
}

void MQTTBase::update_device_status_battery_statusBattery(int pct)
{
    // Not retained, unlike the charging state: a client that subscribes late gets the charging
    // state at once but the percentage only with the next update.
    publishTopic(TOPIC_DEV__STATUS_BATTERY, pct, false);
}

void MQTTBase::update_device_status_battery_statusCharging(bool isCharging)
{
    publishTopic(TOPIC_DEV__STATUS_CHARGING, isCharging, true);
}

void MQTTBase::update_device_status_info(QString partNumber, QString serialNumber, QString uuid, QString boardID)
{
    publishTopic(TOPIC_DEV__PARTNUMBER, partNumber.toUtf8(), true);
    publishTopic(TOPIC_DEV__SERNUMBER, serialNumber.toUtf8(), true);
    publishTopic(TOPIC_DEV__UUID, uuid.toUtf8(), true);
    publishTopic(TOPIC_DEV__BOARDID, boardID.toUtf8(), true);
}

void MQTTBase::update_device_status_version(QString SW, QString btnBrd, bool request)
{
    // The software version goes out only on request or when it changed, whereas the button board's
    // version below is published on every call.
    if (request || SW != mSWVersion) {
        mSWVersion = SW;
        qDebug().noquote() << "setting sw: " << SW;
        publishTopic(TOPIC_DEV__VERSION_SW, SW.toUtf8(), true);
    }
    mBtnBrdVersion = btnBrd;
    qDebug().noquote() << "setting btnbrd: " << btnBrd;
    publishTopic(TOPIC_DEV__VERSION_BTNBRD, btnBrd.toUtf8(), true);
}

void MQTTBase::update_device_status_time(QString time)
{
    publishTopic(TOPIC_DEV__TIME, time.toUtf8(), true);
}

void MQTTBase::update_device_status_hdmi(QString status)
{
    publishTopic(TOPIC_DEV__HDMI, status.toUtf8(), true);
}

void MQTTBase::update_device_status_mic(int status)
{
    // The retained status holds the current value, while enable and disable act as events that are
    // not retained. A status other than 0 or 1 updates the status topic alone.
    publishTopic(TOPIC_DEV__MIC_STATUS, status, true);
    if (status == 1)
        publishTopic(TOPIC_DEV__MIC_ENABLE, 1, false);
    else if (status == 0)
        publishTopic(TOPIC_DEV__MIC_DISABLE, 0, false);
}

void MQTTBase::update_imager_led_status(uchar ledValue)
{
    publishTopic(TOPIC_IMGR_LED_STATUS, static_cast<int>(ledValue), true);
}

void MQTTBase::update_imager_zoom_status(double zoomValue)
{
    publishTopic(TOPIC_IMGR_ZOOM_STATUS, zoomValue, true);
}

void MQTTBase::update_imager_camera_status(uchar camIdx)
{
    publishTopic(TOPIC_IMGR_CAM_STATUS, static_cast<int>(camIdx), true);
}

void MQTTBase::update_imager_camera_ncams(int nCams)
{
    publishTopic(TOPIC_IMGR_NCAMS, nCams, true);
}

void MQTTBase::update_imager_UIU_status(bool uiuValue)
{
    // Not retained, so a new subscriber has to wait for the next publication, while the angle is
    // delivered on subscribing.
    publishTopic(TOPIC_IMGR_UIUSTATUS, uiuValue, false);
}

void MQTTBase::update_imager_UIU_angle(int angle)
{
    publishTopic(TOPIC_IMGR_UIUANGLE, angle, true);
}

void MQTTBase::update_media_mode_status(int status)
{
    publishTopic(TOPIC_MEDIA_MODE_STATUS, status, false);
}

void MQTTBase::update_media_status_status(eMEDIA_STATUS status)
{
    // Kept in the member but not retained, so once sent it is not repeated by publishHeldMessages
    // after a reconnection.
    mMediaStatus = status;
    publishTopic(TOPIC_MEDIA_STATUS_STATUS, mediaStatusText(status).toUtf8(), false);
}

void MQTTBase::update_media_status_capture(eMEDIA_CAPTURE capture)
{
    publishTopic(TOPIC_MEDIA_STATUS_CAPTURE, mediaCaptureText(capture).toUtf8(), false);
}

void MQTTBase::publishCardTopic(const char *root, eFILE_SYSTEM_TYPES card, const QString &tail,
                                const QByteArray &payload)
{
    // A card type without a word is skipped silently, since its topic would have an empty level.
    // For the word sd, a files/filesystem status with handle 7 goes to
    // files/filesystem/sd/update/status/7. Card topics are not retained.
    const QString word = cardWord(card);
    if (word.isEmpty())
        return;
    publishTopic(QString::fromLatin1(root) + QLatin1Char('/') + word + QLatin1Char('/') + tail, payload, false);
}

void MQTTBase::update_media_capture_path(eFILE_SYSTEM_TYPES card, QString path)
{
    publishCardTopic(TOPIC_MEDIA_CAPTURE, card, CAPTURE_PATH, path.toUtf8());
}

void MQTTBase::update_media_barcode_start()
{
    publishTopic(TOPIC_MEDIA_BARCODE_START, true, false);
}

void MQTTBase::update_media_barcode_stop()
{
    publishTopic(TOPIC_MEDIA_BARCODE_STOP, false, false);
}

void MQTTBase::update_media_barcode_status(bool status)
{
    if (status)
        update_media_barcode_start();
    else
        update_media_barcode_stop();
}

void MQTTBase::update_files_filesystem_status(eFILE_SYSTEM_TYPES card, eFILE_SYSTEM_STATUS status, QString handle)
{
    publishCardTopic(TOPIC_FILES_FILESYSTEM, card, FS_STATUS + handle, fileSystemStatusText(status).toUtf8());
}

void MQTTBase::update_files_filesystem_size(eFILE_SYSTEM_TYPES card, qulonglong size, QString handle)
{
    // Written in hexadecimal with a prefix: 4096 is sent as 0x1000.
    publishCardTopic(TOPIC_FILES_FILESYSTEM, card, FS_SIZE + handle, "0x" + QByteArray::number(size, 16));
}

void MQTTBase::update_files_filesystem_pct(eFILE_SYSTEM_TYPES card, int size, QString handle)
{
    // Shares the topic of the byte size. The payload is plain decimal, so a missing 0x marks it as
    // the other kind of value.
    publishCardTopic(TOPIC_FILES_FILESYSTEM, card, FS_SIZE + handle, QByteArray::number(size));
}

void MQTTBase::update_files_filesystem_filelist(eFILE_SYSTEM_TYPES card, QJsonArray fileList, QString handle)
{
    publishCardTopic(TOPIC_FILES_FILESYSTEM, card, FS_FILELIST + handle,
                     QJsonDocument(fileList).toJson(QJsonDocument::Indented));
}

void MQTTBase::update_files_files_file(eFILE_SYSTEM_TYPES card, QString filepath, QString handle)
{
    QFile file(filepath);
    // The size is tested before readAll, so a file too large for one message is not loaded into
    // memory. A failure is only logged and no topic answers the request. The file closes itself on
    // return.
    if (!file.open(QIODevice::ReadOnly) || file.size() > ValdMqttClient::maxMessageBytes()) {
        qWarning() << "cannot send" << filepath;
        return;
    }
    publishCardTopic(TOPIC_FILES_FILES, card, FILES_FILE + handle, file.readAll());
}

void MQTTBase::updateWifiStats(DK_TYPES::tInfraWifiInfo wifiInfo)
{
    // Sent as four separate messages, so a client can briefly see values of two different
    // readings. Only the ssid is retained; the three measured values are momentary.
    update_config_wifi_ssid(wifiInfo.ssid);
    update_config_wifi_sigqual(wifiInfo.quality);
    update_config_wifi_siglvl(wifiInfo.level);
    update_config_wifi_noiselvl(wifiInfo.noise);
}

void MQTTBase::update_config_wifi_ssid(QString ssid)
{
    // Encoded in the local 8-bit encoding, unlike the other texts here, which are sent as UTF-8.
    publishTopic(TOPIC_CFG_WIFI_SSID, ssid.toLocal8Bit(), true);
}

void MQTTBase::update_config_wifi_sigqual(int qual)
{
    publishTopic(TOPIC_CFG_WIFI_SIGQUAL, qual, false);
}

void MQTTBase::update_config_wifi_siglvl(int lvl)
{
    publishTopic(TOPIC_CFG_WIFI_SIGLVL, lvl, false);
}

void MQTTBase::update_config_wifi_noiselvl(int lvl)
{
    publishTopic(TOPIC_CFG_WIFI_NOISELVL, lvl, false);
}

void MQTTBase::update_config_wifi_mode(int mode)
{
    publishTopic(TOPIC_CFG_WIFI_MODE, mode, true);
}

void MQTTBase::update_eng_log_log(QString, QString)
{
    // The trace relay serves the engineering log topics; the controller publishes none.
}
