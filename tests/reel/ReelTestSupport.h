#ifndef REELTESTSUPPORT_H
#define REELTESTSUPPORT_H

// What the reel-link tests share: a broker with the reel's login, the unit's
// main object (constructed, its settings store open), the simulated air of
// wlan1, and a peer on the reel's broker that plays the reel's side.

#include "CmdOptions.h"
#include "DkTypes.h"
#include "DravikMain.h"
#include "Persistence.h"
#include "ReelMQTTClient.h"
#include "TestBroker.h"
#include "TestSim.h"
#include "ValdMqttClient.h"

#include <QPair>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace REEL_TEST {

const int WAIT_MS = 20000;
const char USER[] = "Valdrix";
const QByteArray PASSWORD = "Pumq4wyd7k";
const QString REEL_SSID = QStringLiteral("Kelda:12345");

// A signal argument as text: enums as their number.
inline QString argText(const QVariant &v)
{
    if (QMetaType::typeFlags(v.userType()) & QMetaType::IsEnumeration)
        return QString::number(*static_cast<const int *>(v.constData()));
    if (v.userType() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 6);
    return v.toString();
}

inline QString argsText(const QList<QVariant> &args)
{
    QStringList parts;
    for (const QVariant &v : args)
        parts << argText(v);
    return parts.join(QLatin1Char('|'));
}

inline QStringList spyTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &args : spy)
        texts << argsText(args);
    return texts;
}

// The unit with its settings store, its reel links pointed at a broker
// with the reel's login on loopback.
struct Unit {
    std::unique_ptr<TestSim> sim { new TestSim };
    TestBroker broker;
    std::unique_ptr<DravikMain> main;

    bool start()
    {
        DK_TYPES::registerMetaTypes();
        if (!broker.startWithPassword(QString::fromLatin1(USER), PASSWORD))
            return false;
        qputenv("VALD_REEL_MQTT_IP", "127.0.0.1");
        qputenv("VALD_REEL_USB_ADDRESS", "127.0.0.1");
        qputenv("VALD_REEL_MQTT_PORT", QByteArray::number(broker.port()));
        qputenv("VALD_REEL_TOOL_TIMEOUT_MS", "5000");
        CmdOptions::reset();
        main.reset(new DravikMain);
        main->persistence()->init();
        return true;
    }
    void stop()
    {
        main.reset();
        sim.reset();
    }

    // wlan1 associated with a network (empty: not associated).
    void associate(const QString &ssid) const
    {
        if (ssid.isEmpty())
            QFile::remove(sim->path(QStringLiteral("/sim/wifi/link")));
        else
            sim->writeFile(QStringLiteral("/sim/wifi/link"), ssid.toUtf8() + '\n');
    }
    // What a scan of wlan1 finds: one WPA2 cell per name.
    void airShows(const QStringList &ssids) const
    {
        QByteArray text = "wlan1     Scan completed :\n";
        for (const QString &ssid : ssids)
            text += "          Cell 01 - Address: 02:00:00:00:01:00\n                    ESSID:\"" + ssid.toUtf8()
                    + "\"\n                    IE: IEEE 802.11i/WPA2 Version 1\n"
                      "                    Quality=60/70  Signal level=-52 dBm\n";
        sim->setStandInOutput(QStringLiteral("iwlist"), text);
        sim->setStandInOutput(QStringLiteral("iwconfig"), "wlan1     IEEE 802.11  ESSID:off/any\n");
    }
};

// The reel's side of its broker: publishes the reel's reports and records
// every request the unit sends.
class ReelPeer : public QObject
{
public:
    explicit ReelPeer(int port)
        : mClient(QStringLiteral("127.0.0.1"), quint16(port))
    {
        mClient.setClientId(QStringLiteral("reelpeer"));
        mClient.setUsername(QString::fromLatin1(USER));
        mClient.setPassword(PASSWORD);
        QObject::connect(&mClient, &ValdMqttClient::received, this, [this](const QString &topic, const QByteArray &p) {
            if (topic.contains(QLatin1String("/request/")))
                requests << qMakePair(topic, p);
        });
    }
    bool start()
    {
        QSignalSpy subscribed(&mClient, &ValdMqttClient::subscribed);
        mClient.connectToHost();
        if (!QTest::qWaitFor([this] { return mClient.isConnectedToHost(); }, WAIT_MS))
            return false;
        mClient.subscribe(QStringLiteral("reel/#"), 0);
        return subscribed.wait(WAIT_MS) || subscribed.count() > 0;
    }
    void publish(const QString &topic, const QByteArray &payload) { mClient.publish(topic, payload); }
    // The payloads of a request topic received so far.
    QList<QByteArray> payloadsOf(const QString &topic) const
    {
        QList<QByteArray> list;
        for (const auto &r : requests)
            if (r.first == topic)
                list << r.second;
        return list;
    }
    bool waitFor(const QString &topic, int count = 1) const
    {
        return QTest::qWaitFor([&] { return payloadsOf(topic).size() >= count; }, WAIT_MS);
    }
    int requestCount(const QString &prefix) const
    {
        int n = 0;
        for (const auto &r : requests)
            n += r.first.startsWith(prefix) ? 1 : 0;
        return n;
    }

    QList<QPair<QString, QByteArray>> requests;

private:
    ValdMqttClient mClient;
};

} // namespace REEL_TEST

#endif // REELTESTSUPPORT_H
