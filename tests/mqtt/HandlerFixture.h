#ifndef HANDLERFIXTURE_H
#define HANDLERFIXTURE_H

#include "CmdOptions.h"
#include "DravikMain.h"
#include "MQTTHandler.h"
#include "MqttTestClient.h"
#include "OtaUpdateHandler.h"
#include "ProjectMain.h"
#include "TestBroker.h"
#include "TestSim.h"

#include <QtTest>

#include <memory>

// The real request handlers of the device API on a simulated unit (SD card
// and internal memory, no USB storage), served through a broker with the
// unit's logins, and a client of the unit that sends the requests. Every
// signal the handlers raise is written down in order as "name(args)".
class HandlerFixture
{
public:
    static constexpr int WAIT_MSEC = MqttTestClient::WAIT_MSEC;
    const QString ERRORS = QStringLiteral("device/update/errors");
    // A request that answers on a topic of its own, after everything before it.
    const QString MARKER_REQUEST = QStringLiteral("media/status/request/get");
    const QString MARKER = QStringLiteral("media/status/update/status");

    QStringList signalsSeen;

    bool start(TestBroker &broker)
    {
        if (!broker.restart())
            return false;
        mSim = std::make_unique<TestSim>();
        CmdOptions::reset();
        mMain = std::make_unique<DravikMain>();
        mApi = std::make_unique<MQTTHandler>(*mMain);
        record();
        mApi->init(true, true, false);
        QSignalSpy acks(mApi->client(), &ValdMqttClient::subscribed);
        while (acks.count() < 22) {
            if (!acks.wait(WAIT_MSEC))
                return false;
        }
        mClient = std::make_unique<MqttTestClient>(broker, TestBroker::CLIENT_USER, QStringLiteral("phone"));
        if (!mClient->connect() || !mClient->subscribe(QStringLiteral("#")) || !settle())
            return false;
        mClient->clear();
        return true;
    }

    void stop()
    {
        mClient.reset();
        mApi.reset();
        mMain.reset();
        mSim.reset();
    }

    TestSim &sim() { return *mSim; }
    MQTTHandler &api() { return *mApi; }
    MqttTestClient &client() { return *mClient; }

    // Sends a request and returns what the unit published for it, as
    // "topic=payload" lines and "error:<text>" for device errors.
    QStringList request(const QString &topic, const QByteArray &payload = QByteArray())
    {
        mClient->clear();
        signalsSeen.clear();
        if (!mClient->publish(topic, payload) || !settle())
            return { QStringLiteral("request not answered") };
        return published();
    }

    // Waits for the marker's answer: everything published before it has
    // arrived. An upload is written in the background; the requests waiting
    // for it are answered when it ends, maybe after the marker: while a
    // writer runs, or one ended (every end raises an upgrade event) during
    // the round, it asks again.
    bool settle()
    {
        for (;;) {
            if (!QTest::qWaitFor([&] { return !mApi->isWritingUpload(); }, WAIT_MSEC))
                return false;
            const int events = mUpgradeEvents;
            if (!markerAnswered())
                return false;
            if (!mApi->isWritingUpload() && mUpgradeEvents == events)
                return true;
        }
    }

    // Every request sent so far has been taken (answered, or waiting for
    // the upload being written).
    bool markerAnswered()
    {
        const int markers = mClient->messagesOn(MARKER).size();
        mClient->publish(MARKER_REQUEST, QByteArray());
        return QTest::qWaitFor([&] { return mClient->messagesOn(MARKER).size() > markers; }, WAIT_MSEC);
    }

    // The handler's upgrade events drive the project's update machine, and
    // the statuses it sets discard the transfer, as DravikMain wires them.
    OtaUpdateHandler *wireUpdateMachine()
    {
        OtaUpdateHandler *ota = mMain->projectMain()->otaUpdateHandler();
        ota->connectUpgradeEvents(mApi.get());
        mApi->setInstallGate([ota] { return ota->isInstallAllowed(); });
        QObject::connect(mMain.get(), &DravikMain::mqttDeleteCreateFile, mApi.get(), &MQTTData::deleteCreateFile);
        return ota;
    }

    DravikMain &main() { return *mMain; }

    QStringList published() const
    {
        QStringList lines;
        for (const MqttTestClient::tMessage &m : mClient->messages()) {
            if (m.first == MARKER)
                continue;
            if (m.first == ERRORS)
                lines << QStringLiteral("error:") + QString::fromUtf8(m.second.mid(m.second.indexOf(" - ") + 3));
            else
                lines << m.first + QLatin1Char('=') + QString::fromUtf8(m.second);
        }
        return lines;
    }

private:
    void note(const QString &name, const QStringList &args)
    {
        signalsSeen << name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }

    void record()
    {
        MQTTHandler *m = mApi.get();
        using S = QString;
        QObject::connect(m, &MQTTHandler::setSSID, [this](S s) { note("setSSID", { s }); });
        QObject::connect(m, &MQTTHandler::setPassphrase, [this](S s) { note("setPassphrase", { s }); });
        QObject::connect(m, &MQTTHandler::setHotspot, [this] { note("setHotspot", {}); });
        QObject::connect(m, &MQTTHandler::stopWifi, [this] { note("stopWifi", {}); });
        QObject::connect(m, &MQTTHandler::updateLinuxFW, [this](S f) { note("updateLinuxFW", { f }); });
        QObject::connect(m, &MQTTHandler::hdmiStatus, [this](S s) { note("hdmiStatus", { s }); });
        QObject::connect(m, &MQTTHandler::deleteFile, [this](VALD_MQTT::eFILE_SYSTEM_TYPES c, S f) {
            note("deleteFile", { S::number(c), f });
        });
        QObject::connect(m, &MQTTHandler::updateUpgradeEvent, [this](DK_TYPES::eAppStatus e) {
            ++mUpgradeEvents;
            note("updateUpgradeEvent", { S::number(e) });
        });
        QObject::connect(m, &MQTTData::ledAction, [this](int a, int l) { note("ledAction", { S::number(a), S::number(l) }); });
        QObject::connect(m, &MQTTData::zoomAction, [this](int a, double l) {
            note("zoomAction", { S::number(a), S::number(l) });
        });
        QObject::connect(m, &MQTTData::UIUAction, [this](int a, bool e) {
            note("UIUAction", { S::number(a), e ? S("true") : S("false") });
        });
    }

    std::unique_ptr<TestSim> mSim;
    std::unique_ptr<DravikMain> mMain;
    std::unique_ptr<MQTTHandler> mApi;
    std::unique_ptr<MqttTestClient> mClient;
    int mUpgradeEvents = 0;
};

#endif // HANDLERFIXTURE_H
