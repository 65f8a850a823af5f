/*
 * Keeps one MQTT connection to the reel, turns its messages into typed signals and publishes the
 * unit's requests. connectToBroker starts the connection; once it is up the filters are
 * subscribed, and a confirmed subscription asks for the current value of those roots that have a
 * getter. A message passes from onReceived to the decoder for its topic, which checks leaf and
 * payload, and on to a dispatcher that emits the signal. mpMqttClient and mConnState tie this
 * together: after a loss or an error the client object is dropped, and the next connectToBroker
 * builds a new one.
 */
#include "ReelMQTTClient.h"
#include "ReelMQTT.h"
#include "SysEnv.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>

using namespace REEL_MQTT;

namespace {

const char CLIENT_ID_PREFIX[] = "t5100_";
const char REEL_MQTT_USER[] = "Valdrix";
const char REEL_MQTT_PASSWORD_DEFAULT[] = "Pumq4wyd7k";
// Handed on with the reason in updateReelShutdown; this class does not wait for it itself.
const int REEL_SHUTDOWN_DELAY_MSEC = 3000;

QString str(const char *text)
{
    return QString::fromLatin1(text);
}

}

// The owner is not the QObject parent, so it does not delete this object through the object tree.
// It is kept only for the direct call in topicSubscribed.
ReelMQTTClient::ReelMQTTClient(QObject *owner)
    : QObject(nullptr)
    , mpReelHandler(owner)
    , mPassword(brokerPassword())
{
    // Qt has to know a signal's argument types before it can deliver them through a queued
    // connection, so this comes before a signal can be emitted.
    DK_TYPES::registerMetaTypes();
}

ReelMQTTClient::~ReelMQTTClient()
{
    mConnState = LINK_DISCONNECTED;
    if (mpMqttClient) {
        // Cut off first, so that nothing the client emits while it is being deleted reaches this
        // half-destroyed object. The delete is immediate here, unlike in releaseClient.
        disconnect(mpMqttClient, nullptr, this, nullptr);
        delete mpMqttClient;
        mpMqttClient = nullptr;
    }
    mFuncMap.clear();
}

// Runs once, from the constructor, so a changed setting takes effect only in a newly created
// ReelMQTTClient.
QByteArray ReelMQTTClient::brokerPassword()
{
    return SysEnv::setting("REEL_MQTT_PASSWORD", str(REEL_MQTT_PASSWORD_DEFAULT)).toUtf8();
}

// Takes the last five digits of the clock in milliseconds: 1700000012345 gives "t5100_12345". The
// digits come round again every 100 seconds. They are there to tell sessions apart, as an MQTT
// broker closes an older connection when a second one arrives with the same id.
QString ReelMQTTClient::getClientID()
{
    return str(CLIENT_ID_PREFIX) + QString::number(QDateTime::currentMSecsSinceEpoch()).right(5);
}

void ReelMQTTClient::connectToBroker(const QString &host, int port)
{
    // Host and port are fixed when the client object is built. A new address therefore counts only
    // after the old object was released by a loss, an error or disconnectClient.
    if (!mpMqttClient) {
        mpMqttClient = new ValdMqttClient(host, static_cast<quint16>(port));
        mpMqttClient->setClientId(getClientID());
        mpMqttClient->setUsername(str(REEL_MQTT_USER));
        mpMqttClient->setPassword(mPassword);
        connect(mpMqttClient, &ValdMqttClient::connected, this, &ReelMQTTClient::onConnected);
        connect(mpMqttClient, &ValdMqttClient::disconnected, this, &ReelMQTTClient::onDisconnected);
        connect(mpMqttClient, &ValdMqttClient::unsubscribed, this, &ReelMQTTClient::onUnsubscribed);
        connect(mpMqttClient, &ValdMqttClient::subscribed, this, &ReelMQTTClient::onSubscribed);
        connect(mpMqttClient, &ValdMqttClient::received, this, &ReelMQTTClient::onReceived);
        connect(mpMqttClient, &ValdMqttClient::error, this, &ReelMQTTClient::onClientError);
        // Runs again with each new client object; the keys are the same, so insert replaces the
        // entries and the map does not grow.
        setFuncMap();
    }
    // Connected or on its way: this call's host and port are not used.
    if (mpMqttClient->isConnectedToHost() || mConnState != LINK_DISCONNECTED)
        return;
    // A broker that is away is tried again and again: one line per host
    // until a connection comes up.
    if (host != mAttemptHost)
        qDebug() << "connecting to mqtt client ip " << host;
    mAttemptHost = host;
    // Set before the call, so that an error reported from inside connectToHost can put the state
    // back without being overwritten afterwards.
    mConnState = LINK_CONNECTING;
    mpMqttClient->connectToHost();
}

// Drops the connection without reporting it. A caller whose owner has to hear of the loss emits
// updateReelMqttStatus(false) itself, as onClientError does.
void ReelMQTTClient::disconnectClient()
{
    mConnState = LINK_DISCONNECTED;
    if (!mpMqttClient)
        return;
    if (mpMqttClient->isConnectedToHost())
        qWarning() << "Disconnecting client";
    releaseClient();
}

// Needs a client object to be there; both callers check for null first.
void ReelMQTTClient::releaseClient()
{
    // Nothing it reports any more reaches this object; it may be the sender
    // of the signal being handled, so it goes once control is back.
    disconnect(mpMqttClient, nullptr, this, nullptr);
    // The object lives on until the event loop gets to it, but with the pointer cleared
    // connectToBroker can already build the next one beside it.
    mpMqttClient->deleteLater();
    mpMqttClient = nullptr;
}

void ReelMQTTClient::setFuncMap()
{
    // One row for each subscribed root. A root without a row here would still be subscribed, but
    // its messages would be dropped in onReceived.
    const QList<QPair<const char *, void (ReelMQTTClient::*)(const QString &, const QByteArray &)>> table = {
        { TOPIC_REEL_VERSION_UPDATE, &ReelMQTTClient::process_reel_version },
        { TOPIC_REEL_BATTERY_UPDATE, &ReelMQTTClient::process_reel_battery },
        { TOPIC_REEL_METER_UPDATE, &ReelMQTTClient::process_reel_meter },
        { TOPIC_REEL_UNIT_UPDATE, &ReelMQTTClient::process_reel_unit },
        { TOPIC_REEL_SONDE_UPDATE, &ReelMQTTClient::process_reel_sonde },
        { TOPIC_REEL_LED_UPDATE, &ReelMQTTClient::process_reel_led },
        { TOPIC_REEL_ZOOM_UPDATE, &ReelMQTTClient::process_reel_zoom },
        { TOPIC_REEL_UPGRADE_FW_UPDATE, &ReelMQTTClient::process_reel_upgrade },
        { TOPIC_REEL_UPGRADE_UBOOT_UPDATE, &ReelMQTTClient::process_reel_upgrade },
        { TOPIC_REEL_TEMPERATURE_UPDATE, &ReelMQTTClient::process_reel_temperature },
        { TOPIC_REEL_UIU_UPDATE, &ReelMQTTClient::process_reel_uiu },
        { TOPIC_REEL_IPV4_UPDATE, &ReelMQTTClient::process_reel_ipv4 },
        { TOPIC_REEL_POWER_UPDATE, &ReelMQTTClient::process_reel_power },
        { TOPIC_REEL_SSID_UPDATE, &ReelMQTTClient::process_reel_ssid },
        { TOPIC_REEL_EXPOSURE_UPDATE, &ReelMQTTClient::process_reel_exposure },
        { TOPIC_REEL_CLOCK_UPDATE, &ReelMQTTClient::process_reel_clock },
        { TOPIC_REEL_ENGINEERING_UPDATE, &ReelMQTTClient::process_reel_engineering },
    };
    for (const auto &entry : table) {
        const auto decoder = entry.second;
        // The lambda holds a plain this pointer, which is sound because the map belongs to the
        // same object. The member pointer is copied into each lambda, since the table is gone
        // after this method.
        mFuncMap.insert(str(entry.first), [this, decoder](const QString &topic, const QByteArray &payload) {
            (this->*decoder)(topic, payload);
        });
    }
}

void ReelMQTTClient::onConnected()
{
    connectedToBroker(true);
}

void ReelMQTTClient::onDisconnected()
{
    connectedToBroker(false);
}

void ReelMQTTClient::onSubscribed(const QString &topic, quint8 qos)
{
    topicSubscribed(topic, true, qos);
}

void ReelMQTTClient::onUnsubscribed(const QString &topic)
{
    topicSubscribed(topic, false, 0);
}

// Both outcomes of a connection end here. On success the order is state, report, subscriptions, so
// a slot that answers the report already finds the link marked as connected.
void ReelMQTTClient::connectedToBroker(bool connected)
{
    if (connected) {
        mNotConnectedLog.ended();
        mErrorLog.ended();
        // Forgotten on success, so the same kind of error in a later outage opens a new log entry.
        mLastError = ValdMqttClient::eErrorNone;
        mAttemptHost.clear();
        mConnState = LINK_CONNECTED;
        emit updateReelMqttStatus(true);
        for (const QString &filter : SUBSCRIBE_TOPIC_LIST) {
            // Checked on each round, because a slot called from the report or during a
            // subscription may have called disconnectClient and cleared the pointer.
            if (mpMqttClient)
                mpMqttClient->subscribe(filter, 0);
        }
        return;
    }
    // The connection goes before the loss is reported: the owner may connect
    // again from inside the report, and that attempt needs a client of its own.
    mConnState = LINK_DISCONNECTED;
    qWarning() << "disconnected from broker";
    if (mpMqttClient)
        releaseClient();
    emit updateReelMqttStatus(false);
}

// Asks for a value only once its filter is confirmed; an answer arriving before that would not be
// delivered here. Roots without an entry in the table, such as temperature, uiu and exposure, are
// subscribed but not queried.
void ReelMQTTClient::topicSubscribed(const QString &topic, bool subscribed, quint8 qos)
{
    qDebug() << (subscribed ? "SUBSCRIBED to" : "UNSUBSCRIBED from") << topic << "@" << int(qos);
    if (!subscribed)
        return;
    // The first root the filter names decides which current value is asked for.
    const QList<QPair<const char *, std::function<void()>>> gets = {
        { TOPIC_REEL_VERSION, [this] { request_get_reel_version(); } },
        { TOPIC_REEL_SONDE, [this] { request_get_reel_sonde_frequency(); } },
        { TOPIC_REEL_METER, [this] { request_get_reel_displacement(); } },
        { TOPIC_REEL_UNIT, [this] { request_get_reel_units(); } },
        { TOPIC_REEL_ZOOM, [this] { request_get_reel_zoom(); } },
        { TOPIC_REEL_LED, [this] { request_get_reel_led(); } },
        { TOPIC_REEL_CLOCK, [this] { emit updateGetClockInfo(); } },
        { TOPIC_REEL_BATTERY, [this] { request_get_reel_batt_info(); } },
        { TOPIC_REEL_IPV4, [this] {
              // Called by name and run at once in this thread. The name is resolved at run time,
              // so renaming the slot in the owner would still compile but the call would no longer
              // reach it.
              if (mpReelHandler)
                  QMetaObject::invokeMethod(mpReelHandler.data(), "handleReelIpv4", Qt::DirectConnection);
          } },
    };
    for (const auto &get : gets) {
        if (topic.contains(QLatin1String(get.first))) {
            get.second();
            return;
        }
    }
}

// Finds the decoder in two tries, the full topic and then the shortened key.
// "reel/led/update/level" is not in the map itself, but "reel/led/update" is and leads to
// process_reel_led. The decoder gets the full topic, as it still needs the leaf. A topic that
// matches neither way is dropped without a log line.
void ReelMQTTClient::onReceived(const QString &topic, const QByteArray &payload)
{
    // The key is the topic without its last level when that level is letters only.
    static const QRegularExpression lastLevel(QStringLiteral("(\\/{1}[a-z|A-Z]*$)"));
    QString key = topic;
    key.remove(lastLevel);
    auto handler = mFuncMap.constFind(topic);
    if (handler == mFuncMap.constEnd())
        handler = mFuncMap.constFind(key);
    if (handler != mFuncMap.constEnd())
        handler.value()(topic, payload);
}

void ReelMQTTClient::onClientError(ValdMqttClient::eError err)
{
    // The link retries every second while the broker is away: one line per kind of failure.
    if (err != mLastError) {
        // The entry for the previous kind of error is closed before a new one replaces it.
        mErrorLog.ended();
        mErrorLog = RepeatedLog(QStringLiteral("Error: %1").arg(static_cast<int>(err)));
        mLastError = err;
    }
    mErrorLog.occurred();
    // Released before the report, so a slot that connects again at once gets a client of its own.
    // It also cuts the old client's signals, so a disconnected signal following the same error
    // cannot report the loss twice.
    disconnectClient();
    emit updateReelMqttStatus(false);
}

// For the root "reel/battery" the topic "reel/battery/update/adc" gives the leaf "adc". A topic
// ending in "update/" matches too, with an empty leaf, which no dispatcher acts on. Without a
// match leaf is not touched.
bool ReelMQTTClient::getSubTopic(const QString &topic, const QString &root, QString &leaf)
{
    const QRegularExpression pattern(QStringLiteral("%1/%2/([a-z|A-Z]*)$").arg(root, str(UPDATE)));
    const QRegularExpressionMatch match = pattern.match(topic);
    if (!match.hasMatch())
        return false;
    leaf = match.captured(1);
    return true;
}

bool ReelMQTTClient::leafOf(const QString &topic, const char *root, QString &leaf) const
{
    if (getSubTopic(topic, str(root), leaf))
        return true;
    qWarning() << "Invalid topic";
    return false;
}

// An empty payload counts as 0 and succeeds, so that leaves which need no number, such as get and
// start, still reach their dispatcher. "12" gives 12 and true, "" gives 0 and true, "abc" gives 0
// and false, and on false the decoders drop the message.
bool ReelMQTTClient::numberOrZero(const QByteArray &payload, int &value, bool logValue)
{
    value = 0;
    if (payload.isEmpty())
        return true;
    const bool ok = readInt(payload, value);
    if (logValue)
        qDebug() << "msg: " << value;
    return ok;
}

bool ReelMQTTClient::numberOrZero(const QByteArray &payload, double &value, bool logValue)
{
    value = 0.0;
    if (payload.isEmpty())
        return true;
    const bool ok = readDouble(payload, value);
    if (logValue)
        qDebug() << "msg: " << value;
    return ok;
}

// Decoders: the leaf, the payload by its rule, then the leaf's dispatcher.

void ReelMQTTClient::process_reel_version(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (leafOf(topic, TOPIC_REEL_VERSION, leaf) && !payload.isEmpty())
        reel_version(leaf, readText(payload));
}

// The leaf is checked before the payload, so a bad topic is logged even when the number is bad
// too. The value is folded to 16 bits before the dispatcher knows which leaf it belongs to.
void ReelMQTTClient::process_reel_battery(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    int value = 0;
    if (leafOf(topic, TOPIC_REEL_BATTERY, leaf) && numberOrZero(payload, value, false))
        reel_battery(leaf, toUnsigned16(value));
}

void ReelMQTTClient::process_reel_meter(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    double value = 0.0;
    if (leafOf(topic, TOPIC_REEL_METER, leaf) && numberOrZero(payload, value, true))
        reel_meter(leaf, value);
}

void ReelMQTTClient::process_reel_unit(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    int value = 0;
    if (leafOf(topic, TOPIC_REEL_UNIT, leaf) && numberOrZero(payload, value, true))
        reel_unit(leaf, value);
}

void ReelMQTTClient::process_reel_sonde(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    int value = 0;
    if (leafOf(topic, TOPIC_REEL_SONDE, leaf) && numberOrZero(payload, value, true))
        reel_sonde(leaf, value);
}

void ReelMQTTClient::process_reel_led(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    int value = 0;
    if (leafOf(topic, TOPIC_REEL_LED, leaf) && numberOrZero(payload, value, true))
        reel_led(leaf, toUnsigned16(value));
}

void ReelMQTTClient::process_reel_zoom(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    double value = 0.0;
    if (leafOf(topic, TOPIC_REEL_ZOOM, leaf) && numberOrZero(payload, value, true))
        reel_zoom(leaf, value);
}

void ReelMQTTClient::process_reel_upgrade(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    // The firmware root is tried with getSubTopic, which does not warn; otherwise each uboot
    // message would log an invalid topic before its own root was tried.
    const bool firmware = getSubTopic(topic, str(TOPIC_REEL_UPGRADE_FW), leaf);
    if (!firmware && !leafOf(topic, TOPIC_REEL_UPGRADE_UBOOT, leaf))
        return;
    int value = 0;
    if (!numberOrZero(payload, value, false))
        return;
    if (firmware)
        reel_upgrade_fw(leaf, value);
    else
        reel_upgrade_uboot(leaf, value);
}

void ReelMQTTClient::process_reel_temperature(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (leafOf(topic, TOPIC_REEL_TEMPERATURE, leaf) && !payload.isEmpty())
        reel_temperature(leaf, readList(payload));
}

// The payload goes on undecoded because the rule depends on the leaf: roll, pitch and set need a
// number, get does not. An empty payload stops here, so even a get has to carry something.
void ReelMQTTClient::process_reel_uiu(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (leafOf(topic, TOPIC_REEL_UIU, leaf) && !payload.isEmpty())
        reel_uiu(leaf, payload);
}

void ReelMQTTClient::process_reel_ipv4(const QString &topic, const QByteArray &)
{
    QString leaf;
    if (leafOf(topic, TOPIC_REEL_IPV4, leaf))
        reel_ipv4(leaf);
}

// The folding to 16 bits comes before the check of the reason, so -1 is judged as 65535.
void ReelMQTTClient::process_reel_power(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    int value = 0;
    if (leafOf(topic, TOPIC_REEL_POWER, leaf) && numberOrZero(payload, value, false))
        reel_power(leaf, toUnsigned16(value));
}

// An empty payload is let through and reported as an empty name.
void ReelMQTTClient::process_reel_ssid(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (!leafOf(topic, TOPIC_REEL_SSID, leaf))
        return;
    qDebug() << "RNDIS SSID update: " << leaf;
    reel_ssid(leaf, readText(payload));
}

// Text that is not a number reads as 0 here and is passed on, where the decoders built on
// numberOrZero would drop the message.
void ReelMQTTClient::process_reel_exposure(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (leafOf(topic, TOPIC_REEL_EXPOSURE, leaf))
        reel_exposure(leaf, payload.toInt());
}

void ReelMQTTClient::process_reel_clock(const QString &topic, const QByteArray &)
{
    QString leaf;
    if (leafOf(topic, TOPIC_REEL_CLOCK, leaf))
        reel_clock(leaf);
}

// Splitting an empty payload still yields a list with one empty field, so the receiver cannot take
// an empty list as the sign of no data.
void ReelMQTTClient::process_reel_engineering(const QString &topic, const QByteArray &payload)
{
    QString leaf;
    if (leafOf(topic, TOPIC_REEL_ENGINEERING, leaf))
        reel_engineering(leaf, readList(payload));
}

// Leaf dispatchers.

void ReelMQTTClient::reel_version(const QString &leaf, const QString &text)
{
    // The uboot version is a known leaf and draws no warning, but its text goes no further.
    if (leaf == QLatin1String(SUBTOPIC_SW))
        emit updateReelSwVersion(text);
    else if (leaf != QLatin1String(SUBTOPIC_UBOOT))
        qWarning() << "Invalid topic";
}

void ReelMQTTClient::reel_battery(const QString &leaf, int value)
{
    if (leaf == QLatin1String(SUBTOPIC_PERCENT))
        emit updateReelBattery(value);
    else if (leaf == QLatin1String(SUBTOPIC_ADC))
        emit updateReelBatteryAdc(value);
    else if (leaf == QLatin1String(SUBTOPIC_SHARED))
        emit updateReelBatteryShared(value != 0);
    else
        qWarning() << "Invalid topic";
}

void ReelMQTTClient::reel_meter(const QString &leaf, double value)
{
    if (leaf == QLatin1String(SUBTOPIC_LENGTH))
        emit updateReelDisplacement(value);
    else
        qWarning() << "Invalid topic";
}

// With set the reel passes on its units, with get it asks for the unit's. The number is checked
// before the cast, so that only known values become an eUNITS, and a known leaf with a bad number
// gets its own message instead of "Invalid topic".
void ReelMQTTClient::reel_unit(const QString &leaf, int value)
{
    if (leaf == QLatin1String(SUBTOPIC_SET) && DK_TYPES::isUnits(value))
        emit updateSetReelUnits(static_cast<DK_TYPES::eUNITS>(value));
    else if (leaf == QLatin1String(SUBTOPIC_SET))
        qWarning() << "reel units refused:" << value;
    else if (leaf == QLatin1String(SUBTOPIC_GET))
        emit updateGetReelUnits();
    else
        qWarning() << "Invalid topic";
}

void ReelMQTTClient::reel_sonde(const QString &leaf, int value)
{
    if (leaf == QLatin1String(SUBTOPIC_STATUS) && DK_TYPES::isReelFrequency(value))
        emit updateReelSondeFrequency(static_cast<DK_TYPES::eREEL_FREQUENCY>(value));
    else if (leaf == QLatin1String(SUBTOPIC_STATUS))
        qWarning() << "reel frequency refused:" << value;
    else
        qWarning() << "Invalid topic";
}

void ReelMQTTClient::reel_led(const QString &leaf, int value)
{
    if (leaf == QLatin1String(SUBTOPIC_LEVEL))
        emit updateReelLedLevel(value);
    else
        qWarning() << "Invalid topic";
}

void ReelMQTTClient::reel_zoom(const QString &leaf, double value)
{
    if (leaf == QLatin1String(SUBTOPIC_SET))
        emit updateSetReelZoomLevel(value);
    else if (leaf == QLatin1String(SUBTOPIC_GET))
        emit updateGetReelZoomLevel();
    else
        qWarning() << "Invalid topic";
}

// Both leaves end in the same signal. A status has to hold a known event number, while start is
// turned into REEL_EVENT_START and its number is ignored.
void ReelMQTTClient::reel_upgrade_fw(const QString &leaf, int value)
{
    if (leaf == QLatin1String(SUBTOPIC_STATUS) && DK_TYPES::isReelUpdateEvent(value))
        emit updateReelUpgradeEvent(static_cast<DK_TYPES::eEVENT_REEL_UPDATE>(value));
    else if (leaf == QLatin1String(SUBTOPIC_STATUS))
        qWarning() << "reel update event refused:" << value;
    else if (leaf == QLatin1String(SUBTOPIC_START))
        emit updateReelUpgradeEvent(DK_TYPES::REEL_EVENT_START);
    else
        qWarning() << "Invalid topic";
}

// Status reports on uboot are only logged; no signal is emitted, so the rest of the unit does not
// learn of them from here.
void ReelMQTTClient::reel_upgrade_uboot(const QString &leaf, int value)
{
    if (leaf == QLatin1String(SUBTOPIC_STATUS))
        qWarning() << "handle uboot update status " << value;
    else
        qWarning() << "Invalid topic";
}

void ReelMQTTClient::reel_temperature(const QString &leaf, const QStringList &fields)
{
    if (leaf != QLatin1String(SUBTOPIC_CELCIUS)) {
        qWarning() << "Invalid topic";
        return;
    }
    // A payload without its status field reports nothing.
    bool statusOk = false;
    // value(1) gives an empty string when there is no second field, and that fails to parse.
    // "36,1" is reported as 36 with status 1, while "36" and "36," are dropped.
    const int status = fields.value(1).toInt(&statusOk);
    if (fields.size() < 2 || !statusOk)
        return;
    emit updateReelTemperature(fields.at(0).toInt(), static_cast<DK_TYPES::eTEMP_STATUS>(status));
}

// Angles keep their sign, as they are not folded to 16 bits: "-5" stays -5. A payload that is not
// a number is dropped without a log line, and get does not look at it.
void ReelMQTTClient::reel_uiu(const QString &leaf, const QByteArray &payload)
{
    int value = 0;
    if (leaf == QLatin1String(SUBTOPIC_ROLL)) {
        if (readInt(payload, value))
            emit updateReelUiuRoll(value);
    } else if (leaf == QLatin1String(SUBTOPIC_PITCH)) {
        if (readInt(payload, value))
            emit updateReelUiuPitch(value);
    } else if (leaf == QLatin1String(SUBTOPIC_SET)) {
        if (readInt(payload, value))
            emit updateSetReelUiuStatus(value != 0);
    } else if (leaf == QLatin1String(SUBTOPIC_GET)) {
        emit updateGetReelUiuStatus();
    } else {
        qWarning() << "Invalid topic " << leaf;
    }
}

void ReelMQTTClient::reel_ipv4(const QString &leaf)
{
    if (leaf == QLatin1String(SUBTOPIC_GET))
        emit updateReelIpv4();
    else
        qWarning() << "Invalid topic";
}

void ReelMQTTClient::reel_power(const QString &leaf, int value)
{
    if (leaf == QLatin1String(SUBTOPIC_SHUTDOWN) && DK_TYPES::isAppStatus(value))
        emit updateReelShutdown(REEL_SHUTDOWN_DELAY_MSEC, static_cast<DK_TYPES::eAppStatus>(value));
    else if (leaf == QLatin1String(SUBTOPIC_SHUTDOWN))
        qWarning() << "reel shutdown refused, no such reason:" << value;
    else
        qWarning() << "Invalid topic";
}

// Other leaves are ignored without a warning, as in reel_exposure and reel_engineering.
void ReelMQTTClient::reel_ssid(const QString &leaf, const QString &text)
{
    if (leaf == QLatin1String(SUBTOPIC_SSID))
        emit updateReelSSID(text);
}

void ReelMQTTClient::reel_exposure(const QString &leaf, int value)
{
    if (leaf == QLatin1String(SUBTOPIC_LEVEL))
        emit updateReelExposureValue(value);
    else if (leaf == QLatin1String(SUBTOPIC_STATUS))
        emit updateReelExposureStatus(value != 0);
}

// Emits the same signal as a confirmed clock subscription, so the reel gets its clock information
// both on connecting and on asking.
void ReelMQTTClient::reel_clock(const QString &leaf)
{
    if (leaf == QLatin1String(SUBTOPIC_GET))
        emit updateGetClockInfo();
    else
        qWarning() << "Invalid topic";
}

void ReelMQTTClient::reel_engineering(const QString &leaf, const QStringList &fields)
{
    if (leaf == QLatin1String(SUBTOPIC_INFO))
        emit updateReelEngineeringInfo(fields);
}

// Publishing: QoS 0, nothing queued or repeated.

void ReelMQTTClient::publishTopic(const QString &topic, const QByteArray &payload, bool retain) const
{
    // Without a client object the attempt is noted in the repeat log. With one that is still
    // connecting the message is dropped silently, so a caller cannot tell from here whether a
    // request went out.
    if (!mpMqttClient) {
        mNotConnectedLog.occurred();
        return;
    }
    if (mpMqttClient->isConnectedToHost())
        mpMqttClient->publish(topic, payload, retain);
}

// The type of the argument picks the text form: the int 5 goes out as "5", the flag true as "1"
// and the double 0.5 as "0.5". Changing a parameter's type in a request can therefore change what
// the reel receives.
void ReelMQTTClient::publishTopic(const QString &topic, int value, bool retain) const
{
    publishTopic(topic, intPayload(value), retain);
}

void ReelMQTTClient::publishTopic(const QString &topic, bool value, bool retain) const
{
    publishTopic(topic, flagPayload(value), retain);
}

void ReelMQTTClient::publishTopic(const QString &topic, double value, bool retain) const
{
    publishTopic(topic, doublePayload(value), retain);
}

// The second argument is 128 * 1024 * 1024 bytes, or 128 MiB.
qint64 ReelMQTTClient::maxFileBytes()
{
    return SysEnv::bytes("REEL_UPDATE_MAX_BYTES", Q_INT64_C(134217728));
}

// Holds the whole file in memory and sends it as one message. The caller gets no result: a file
// that cannot be opened or is too large only leaves a log line.
void ReelMQTTClient::publishFile(const QString &topic, const QString &filePath) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "couldnt open the file";
        return;
    }
    // Read up to one byte past the limit: a file that grew beyond it is not sent.
    const QByteArray content = file.read(maxFileBytes() + 1);
    // With a limit of 100 at most 101 bytes are read: 100 bytes are sent, while 101 show that the
    // file is too large.
    if (content.size() > maxFileBytes()) {
        qWarning() << "file larger than" << maxFileBytes() << "bytes not sent:" << filePath;
        return;
    }
    publishTopic(topic, content, false);
}

// Requests to the reel.

void ReelMQTTClient::request_set_reel_imager_led(int level)
{
    // Requests are published without the retain flag, here and below. A retained one would be
    // stored by the broker and handed to a reel that subscribes later, repeating an old command.
    publishTopic(str(TOPIC_REEL_LED_REQUEST_SET), level, false);
}

void ReelMQTTClient::request_set_reel_sonde_frequency(DK_TYPES::eREEL_FREQUENCY freq)
{
    publishTopic(str(TOPIC_REEL_SONDE_REQUEST_SET_FREQ), static_cast<int>(freq), false);
}

void ReelMQTTClient::request_get_reel_sonde_frequency()
{
    // The -1 is an int and goes out as "-1"; the answer comes back under the status leaf and is
    // checked in reel_sonde.
    publishTopic(str(TOPIC_REEL_SONDE_REQUEST_GET_FREQ), -1, false);
}

void ReelMQTTClient::request_set_reel_zoom(double level)
{
    publishTopic(str(TOPIC_REEL_ZOOM_REQUEST_SET), level, false);
}

// First of three steps: create with the checksum, upload with the file, then upgrade. Nothing here
// enforces that order or waits between them; the reel's progress comes back through
// updateReelUpgradeEvent, and the caller has to pace the steps by it.
void ReelMQTTClient::request_set_reel_upgrade_fw_create(QString checksum)
{
    publishTopic(str(TOPIC_REEL_UPGRADE_FW_REQUEST_CREATE), checksum.toLocal8Bit(), false);
}

void ReelMQTTClient::request_set_reel_upgrade_fw_upload(QString filePath)
{
    publishFile(str(TOPIC_REEL_UPGRADE_FW_REQUEST_UPLOAD), filePath);
}

void ReelMQTTClient::request_set_reel_upgrade_fw_upgrade()
{
    publishTopic(str(TOPIC_REEL_UPGRADE_FW_REQUEST_UPGRADE), true, false);
}

void ReelMQTTClient::request_set_reel_upgrade_uboot_create(QByteArray checkSum)
{
    publishTopic(str(TOPIC_REEL_UPGRADE_UBOOT_REQUEST_CREATE), checkSum, false);
}

// The argument is the path in UTF-8, not the content; publishFile reads the file and applies the
// size limit.
void ReelMQTTClient::request_set_reel_upgrade_uboot_upload(QByteArray filePath)
{
    publishFile(str(TOPIC_REEL_UPGRADE_UBOOT_REQUEST_UPLOAD), QString::fromUtf8(filePath));
}

void ReelMQTTClient::request_set_reel_upgrade_uboot_upgrade()
{
    publishTopic(str(TOPIC_REEL_UPGRADE_UBOOT_REQUEST_UPGRADE), true, false);
}

void ReelMQTTClient::request_set_reel_uiu(bool isEnabled)
{
    publishTopic(str(TOPIC_REEL_UIU_REQUEST_SET), isEnabled, false);
}

void ReelMQTTClient::request_set_reel_ipv4(QString ipv4)
{
    publishTopic(str(TOPIC_REEL_IPV4_REQUEST_SET), ipv4.toUtf8(), false);
}

void ReelMQTTClient::request_set_reel_units(DK_TYPES::eUNITS units)
{
    publishTopic(str(TOPIC_REEL_UNIT_REQUEST_SET), static_cast<int>(units), false);
}

// The payload is a plain "0"; the topic alone tells this apart from asking for the length.
void ReelMQTTClient::request_set_reel_meter_zero()
{
    publishTopic(str(TOPIC_REEL_METER_REQUEST_ZERO), 0, false);
}

void ReelMQTTClient::request_set_reel_exposure_level(int level)
{
    publishTopic(str(TOPIC_REEL_EXPOSURE_REQUEST_LEVEL), level, false);
}

void ReelMQTTClient::request_set_reel_exposure_status(bool isEnabled)
{
    publishTopic(str(TOPIC_REEL_EXPOSURE_REQUEST_STATUS), isEnabled, false);
}

void ReelMQTTClient::request_set_reel_shutdown(DK_TYPES::eAppStatus reason)
{
    publishTopic(str(TOPIC_REEL_POWER_REQUEST_SHUTDOWN), static_cast<int>(reason), false);
}

void ReelMQTTClient::request_set_reel_clock_status(bool isEnabled)
{
    publishTopic(str(TOPIC_REEL_CLOCK_REQUEST_STATUS), isEnabled, false);
}

// The text is sent as given, without a check of its format, so the caller has to supply the form
// the reel expects.
void ReelMQTTClient::request_set_reel_clock_value(QString dateTime)
{
    publishTopic(str(TOPIC_REEL_CLOCK_REQUEST_SET), dateTime.toUtf8(), false);
}

void ReelMQTTClient::request_get_reel_version()
{
    publishTopic(str(TOPIC_REEL_VERSION_REQUEST_GET), true, false);
}

// Not among the requests made on subscribing, so the temperature is asked for only when a caller
// does so.
void ReelMQTTClient::request_get_reel_temperature()
{
    publishTopic(str(TOPIC_REEL_TEMPERATURE_REQUEST_GET), true, false);
}

void ReelMQTTClient::request_get_reel_displacement()
{
    publishTopic(str(TOPIC_REEL_METER_REQUEST_GET), true, false);
}

void ReelMQTTClient::request_get_reel_units()
{
    publishTopic(str(TOPIC_REEL_UNIT_REQUEST_GET), true, false);
}

void ReelMQTTClient::request_get_reel_uiu()
{
    publishTopic(str(TOPIC_REEL_UIU_REQUEST_GET), true, false);
}

void ReelMQTTClient::request_get_reel_zoom()
{
    publishTopic(str(TOPIC_REEL_ZOOM_REQUEST_GET), true, false);
}

void ReelMQTTClient::request_get_reel_led()
{
    publishTopic(str(TOPIC_REEL_LED_REQUEST_GET), true, false);
}

// One request covers the battery as a whole; percent, adc and shared each have a leaf and a signal
// of their own.
void ReelMQTTClient::request_get_reel_batt_info()
{
    publishTopic(str(TOPIC_REEL_BATT_REQUEST_GET), true, false);
}

// The reply is expected under the info leaf and goes out as the list of fields in
// updateReelEngineeringInfo.
void ReelMQTTClient::request_get_reel_engineering_info()
{
    publishTopic(str(TOPIC_REEL_ENGINEERING_REQUEST_GET), true, false);
}
