// The device MQTT interface of the real dravik on the simulated unit, under
// large and many messages:
//   upload MIB   the user's path of an update package of MIB MiB, as the
//                README shows it: start and create, then mosquitto_pub -f of
//                the file; timed from mosquitto_pub's start to "update
//                download success" (written to the card, fsync'ed, checked).
//                Beside it the plain peer: mosquitto_pub -f of the same file
//                to mosquitto_sub writing it to a file on the same disk, then
//                `sync FILE`, timed alike (without the sync shown too). An
//                LED "get" is sent as mosquitto_pub ends (the upload then at
//                the broker, on its way to dravik): its answer time. And
//                dravik's peak memory (VmHWM) against its size before.
//                ROUNDS (6) rounds, each on a unit started for it, the two
//                sides in turns first; times judged by the median of the
//                rounds, memory by the worst;
//   load N R     N clients send R file-system requests each, as fast as
//                they can: how many were answered and how many refused,
//                the time from the first request to the last answer, and
//                dravik's CPU time over exactly that span (both taken as
//                the last answer comes).
// Run without arguments it does "upload 120" and "load 25 200".
// Goals: the upload stored within GOAL_STORE (1.5x) the peer's time (the
// median of the rounds' ratios),
// dravik's peak growth within GOAL_GROWTH (2.1x) the upload (libmosquitto
// reads the packet whole and copies the payload out of it before handing it
// on, so 2x is the floor of any client of the library; mosquitto_sub's
// growth shown beside), the LED answered within GOAL_LED_MS (1000 ms) of the
// time the same message still took to reach mosquitto_sub after its
// publisher ended (the get waits behind the upload at the broker; the
// median of the rounds); under
// load every request answered or refused, none lost. Exits 1 when a goal is
// missed.
#include "../BenchGoal.h"
#include "../ProcessCpu.h"
#include "MqttTestClient.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int WAIT_MSEC = 120000;

// As MqttTestClient::waitFor, with room for a loaded machine.
bool waitLong(MqttTestClient &client, const QString &topic, const QByteArray &payload = QByteArray())
{
    return QTest::qWaitFor([&] {
        for (const MqttTestClient::tMessage &m : client.messagesOn(topic)) {
            if (payload.isNull() || m.second == payload)
                return true;
        }
        return false;
    }, WAIT_MSEC);
}

QStringList pubArgs(int port, const QString &user, const QByteArray &password)
{
    QStringList args { QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(port) };
    if (!user.isEmpty())
        args << QStringLiteral("-u") << user << QStringLiteral("-P") << QString::fromUtf8(password);
    return args;
}

struct tPeer {
    double storeMs = -1;   // publish to the file synced
    double writtenMs = -1; // publish to mosquitto_sub's end
    double growth = -1;    // mosquitto_sub's peak growth against the file's size
    double tailMs = -1;    // mosquitto_pub's end to mosquitto_sub's: the message still on its way
};

// The line a user would run to take the same file and keep it: mosquitto_sub
// on a broker of its own writing the message to a file, then `sync FILE`.
tPeer plainPeer(const QString &file, qint64 bytes, const QString &out)
{
    tPeer peer;
    TestBroker broker;
    if (!broker.start())
        return peer;
    const QString topic = QStringLiteral("bench/upload");
    QProcess sub;
    sub.setStandardOutputFile(out);
    sub.setProcessChannelMode(QProcess::SeparateChannels);
    // -N: the payload alone. The file is published retained: mosquitto_sub
    // takes it once, whether its subscription came before or after.
    sub.start(QStringLiteral("mosquitto_sub"),
              pubArgs(broker.port(), QString(), QByteArray())
                      << QStringLiteral("-N") << QStringLiteral("-C") << QStringLiteral("1") << QStringLiteral("-t") << topic);
    if (!sub.waitForStarted())
        return peer;
    const qint64 before = processStatusKiB(sub.processId(), "VmRSS:");
    qint64 peak = 0;
    QElapsedTimer clock;
    clock.start();
    QProcess pub;
    pub.start(QStringLiteral("mosquitto_pub"), pubArgs(broker.port(), QString(), QByteArray())
                                                       << QStringLiteral("-r") << QStringLiteral("-t") << topic
                                                       << QStringLiteral("-f") << file);
    // The peak is read just before the end, while mosquitto_sub still runs.
    double pubEndMs = -1;
    while (!sub.waitForFinished(5)) {
        peak = std::max(peak, processStatusKiB(sub.processId(), "VmHWM:"));
        if (pubEndMs < 0 && (pub.state() == QProcess::NotRunning || pub.waitForFinished(0)))
            pubEndMs = clock.nsecsElapsed() / 1e6;
        if (clock.elapsed() > WAIT_MSEC)
            return peer;
    }
    peer.writtenMs = clock.nsecsElapsed() / 1e6;
    peer.tailMs = pubEndMs < 0 ? 0 : peer.writtenMs - pubEndMs;
    if (QProcess::execute(QStringLiteral("sync"), { out }) != 0 || QFileInfo(out).size() != bytes)
        return peer;
    peer.storeMs = clock.nsecsElapsed() / 1e6;
    pub.waitForFinished(WAIT_MSEC);
    peer.growth = before > 0 && peak > 0 ? double(peak - before) / (bytes / 1024.0) : -1;
    return peer;
}

class Unit
{
public:
    bool start()
    {
        if (!mBus.start() || !mBroker.startAuthenticated())
            return false;
        mBroker.exportSettings();
        mSim = std::make_unique<TestSim>();
        mDravik.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Its log would be the larger part of the time.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
        mDravik.setProcessEnvironment(env);
        mDravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
        if (!mDravik.waitForStarted())
            return false;
        MqttTestClient watcher(mBroker, TestBroker::CLIENT_USER, QStringLiteral("watcher"));
        return watcher.connect() && watcher.subscribe(QStringLiteral("device/update/status"))
            && watcher.waitFor(QStringLiteral("device/update/status"), "ready");
    }
    ~Unit()
    {
        mDravik.terminate();
        mDravik.waitForFinished(WAIT_MSEC);
    }
    std::unique_ptr<MqttTestClient> client(const QString &id)
    {
        auto c = std::make_unique<MqttTestClient>(mBroker, TestBroker::CLIENT_USER, id);
        return c->connect() ? std::move(c) : nullptr;
    }
    qint64 pid() const { return mDravik.processId(); }
    QStringList pubArgs() const
    {
        return ::pubArgs(mBroker.port(), QString::fromLatin1(TestBroker::CLIENT_USER),
                         mBroker.password(QString::fromLatin1(TestBroker::CLIENT_USER)));
    }
    QString sim(const QString &unitPath) const { return mSim->path(unitPath); }

private:
    TestBus mBus;
    TestBroker mBroker;
    std::unique_ptr<TestSim> mSim;
    QProcess mDravik;
};

struct tDravikRun {
    bool stored = false;
    double storedMs = -1;
    double growth = -1;    // peak growth against the upload's size
    bool answered = false;
    double ledMs = -1;
};

// The user's path on a unit that has started: the upload of the file, the
// LED get sent as its publisher ends, and dravik's peak memory for it.
tDravikRun dravikUpload(Unit &unit, const QString &file, const QByteArray &sum, int mib, const QString &name)
{
    tDravikRun run;
    auto sender = unit.client(QStringLiteral("sender"));
    auto asker = unit.client(QStringLiteral("asker"));
    if (!sender || !asker || !sender->subscribe(QStringLiteral("device/update/status"))
        || !asker->subscribe(QStringLiteral("imager/LED/update/status")))
        return run;
    // dravik says "ready" before its request subscriptions are in place.
    if (!sender->subscribe(QStringLiteral("files/filesystem/sd/update/status/probe")))
        return run;
    QElapsedTimer ready;
    ready.start();
    while (sender->messagesOn(QStringLiteral("files/filesystem/sd/update/status/probe")).isEmpty()) {
        if (ready.elapsed() > WAIT_MSEC)
            return run;
        sender->publish(QStringLiteral("files/filesystem/sd/request/getStatus/probe"), QByteArray());
        QTest::qWait(500);
    }
    sender->publish(QStringLiteral("device/upgrade/request/start"), sum);
    sender->publish(QStringLiteral("files/files/sd/request/create/b1"), name.toUtf8());
    if (!sender->waitFor(QStringLiteral("device/update/status"), "update download in progress"))
        return run;
    QTest::qWait(2000);
    const qint64 before = processStatusKiB(unit.pid(), "VmRSS:");
    asker->clear();

    QElapsedTimer clock;
    clock.start();
    QProcess pub;
    pub.start(QStringLiteral("mosquitto_pub"), unit.pubArgs() << QStringLiteral("-t")
                                                              << QStringLiteral("files/files/sd/request/upload/b1")
                                                              << QStringLiteral("-f") << file);
    if (!pub.waitForFinished(WAIT_MSEC) || pub.exitCode() != 0)
        return run;
    QElapsedTimer led;
    led.start();
    asker->publish(QStringLiteral("imager/LED/request/get"), QByteArray());
    run.answered = waitLong(*asker, QStringLiteral("imager/LED/update/status"));
    run.ledMs = led.nsecsElapsed() / 1e6;
    const QString stored = unit.sim(QStringLiteral("/mnt/sdcard/") + name);
    run.stored = waitLong(*sender, QStringLiteral("device/update/status"), "update download success")
            && QFileInfo(stored).size() == qint64(mib) * 1024 * 1024;
    run.storedMs = clock.nsecsElapsed() / 1e6;
    run.growth = double(processStatusKiB(unit.pid(), "VmHWM:") - before) / (mib * 1024.0);
    QFile::remove(stored);
    return run;
}

QString listed(const std::vector<double> &values, const char *format)
{
    QStringList items;
    for (double v : values)
        items << QString::asprintf(format, v);
    return items.join(QLatin1Char(' '));
}

int upload(int mib, int rounds)
{
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("update.tar"));
    QByteArray bytes(mib * 1024 * 1024, '\0');
    for (int i = 0; i < bytes.size(); i += 4096)
        bytes[i] = char(i / 4096);
    const QByteArray sum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return 1;
    }
    bytes.clear();
    bytes.squeeze();

    // Each round a unit of its own (dravik's peak is its own per upload), and
    // both sides while it runs, the first of them alternating: a shared
    // machine's load weighs on both alike, and the median of the rounds'
    // ratios is judged.
    bool allStored = true, allAnswered = true;
    std::vector<double> ratios, growths, peerGrowths, ledOver;
    for (int r = 0; r < rounds; ++r) {
        Unit unit;
        if (!unit.start())
            return 1;
        const QString peerOut = unit.sim(QStringLiteral("/mnt/sdcard/peer.tar"));
        tDravikRun run;
        tPeer peer;
        const bool dravikFirst = r % 2 == 0;
        if (dravikFirst)
            run = dravikUpload(unit, file, sum, mib, QStringLiteral("bench.tar"));
        peer = plainPeer(file, qint64(mib) * 1024 * 1024, peerOut);
        QFile::remove(peerOut);
        if (!dravikFirst)
            run = dravikUpload(unit, file, sum, mib, QStringLiteral("bench.tar"));
        const double ratio = run.stored && peer.storeMs > 0 ? run.storedMs / peer.storeMs : -1;
        std::printf("round %d (%s first): dravik %s after %.0f ms, the peer %.0f ms (%.0f ms before its sync): %.2fx; "
                    "growth %.2fx; LED %s after %.0f ms, the message's tail %.0f ms\n",
                    r + 1, dravikFirst ? "dravik" : "the peer", run.stored ? "stored" : "not stored", run.storedMs,
                    peer.storeMs, peer.writtenMs, ratio, run.growth, run.answered ? "answered" : "not answered",
                    run.ledMs, peer.tailMs);
        std::fflush(stdout);
        allStored = allStored && run.stored && ratio > 0;
        allAnswered = allAnswered && run.answered;
        ratios.push_back(ratio);
        growths.push_back(run.growth);
        if (peer.growth >= 0)
            peerGrowths.push_back(peer.growth);
        // The get reaches dravik behind the upload, in the order the broker
        // sends: what a plain subscriber still waited for the same message
        // after its publisher ended is no time of dravik's.
        ledOver.push_back(run.ledMs - std::max(0.0, peer.tailMs));
    }
    const double storeGoal = benchGoal("GOAL_STORE", 1.5);
    const double growthGoal = benchGoal("GOAL_GROWTH", 2.1);
    const double ledGoalMs = benchGoal("GOAL_LED_MS", 1000);
    const double ratio = benchMedian(ratios);
    bool met = printGoal("upload stored",
                         benchText("%d MiB %s; against the peer (mosquitto_sub to a file, then sync) %.2fx, median "
                                   "of %d rounds [%s]",
                                   mib, allStored ? "stored in every round" : "not stored in every round", ratio,
                                   rounds, qPrintable(listed(ratios, "%.2f"))),
                         benchText("stored, within %gx the peer's", storeGoal).c_str(),
                         allStored && ratio <= storeGoal);
    // Memory is no matter of the machine's load: the worst round is judged.
    const double growth = *std::max_element(growths.begin(), growths.end());
    met = printGoal("dravik's memory for the upload",
                    benchText("peak growth %.2fx the upload at most [%s]; mosquitto_sub taking the same message: %s",
                              growth, qPrintable(listed(growths, "%.2f")),
                              peerGrowths.empty() ? "not measured"
                                                  : benchText("growth %.2fx (median)", benchMedian(peerGrowths)).c_str()),
                    benchText("<= %gx the upload", growthGoal).c_str(), growth <= growthGoal)
            && met;
    const double led = benchMedian(ledOver);
    met = printGoal("LED get sent as the upload's publisher ends",
                    benchText("%s; %.0f ms after the same message still reached mosquitto_sub, median of the "
                              "rounds [%s]",
                              allAnswered ? "answered in every round" : "not answered in every round", led,
                              qPrintable(listed(ledOver, "%.0f"))),
                    benchText("answered within %g ms of that", ledGoalMs).c_str(), allAnswered && led <= ledGoalMs)
            && met;
    return met ? 0 : 1;
}

int load(int clients, int requests)
{
    Unit unit;
    if (!unit.start())
        return 1;
    auto observer = unit.client(QStringLiteral("observer"));
    if (!observer || !observer->subscribe(QStringLiteral("files/filesystem/sd/update/status/+"))
        || !observer->subscribe(QStringLiteral("device/update/errors")))
        return 1;
    std::vector<std::unique_ptr<MqttTestClient>> senders;
    for (int c = 0; c < clients; ++c) {
        senders.push_back(unit.client(QStringLiteral("load%1").arg(c)));
        if (!senders.back())
            return 1;
    }
    // dravik says "ready" before its request subscriptions are in place:
    // the load starts once a request is answered.
    QElapsedTimer ready;
    ready.start();
    while (observer->messagesOn(QStringLiteral("files/filesystem/sd/update/status/probe")).isEmpty()) {
        if (ready.elapsed() > WAIT_MSEC)
            return 1;
        senders[0]->publish(QStringLiteral("files/filesystem/sd/request/getStatus/probe"), QByteArray());
        QTest::qWait(500);
    }
    QTest::qWait(1000);
    observer->clear();
    const int sent = clients * requests;
    // Each answer or refusal counted as it comes, with the time and
    // dravik's CPU time then: the figures end at the last of them.
    int answered = 0, refused = 0;
    double lastMs = 0;
    QElapsedTimer clock;
    const double cpu0 = processCpuMs(unit.pid());
    double cpuAtLast = cpu0;
    auto count = [&](const QString &topic, const QByteArray &payload) {
        if (topic.startsWith(QLatin1String("files/")))
            ++answered;
        else if (!payload.endsWith(" - none"))
            ++refused;
        else
            return;
        lastMs = clock.nsecsElapsed() / 1e6;
        cpuAtLast = processCpuMs(unit.pid());
    };
    const QMetaObject::Connection counting = QObject::connect(&observer->client(), &ValdMqttClient::received, count);
    clock.start();
    for (int r = 0; r < requests; ++r) {
        for (int c = 0; c < clients; ++c)
            senders[c]->publish(QStringLiteral("files/filesystem/sd/request/getStatus/c%1r%2").arg(c).arg(r), QByteArray());
        QCoreApplication::processEvents();
    }
    // Done when everything came back, or nothing more for five seconds.
    int last = -1;
    QElapsedTimer quiet;
    quiet.start();
    while (answered + refused < sent && quiet.elapsed() < 5000) {
        QTest::qWait(10);
        if (answered + refused != last) {
            last = answered + refused;
            quiet.restart();
        }
    }
    QObject::disconnect(counting);
    const int lost = sent - answered - refused;
    const double cpu = cpuAtLast - cpu0;
    const bool met = printGoal("requests under load",
                               benchText("%d clients x %d requests: %d answered, %d refused, %d lost; the last after "
                                         "%.1f ms, dravik's CPU time %.0f ms to it (%.0f us a request)",
                                         clients, requests, answered, refused, lost, lastMs, cpu,
                                         answered + refused ? 1000 * cpu / (answered + refused) : 0.0),
                               "none lost", lost == 0);
    return met ? 0 : 1;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The simulated unit as the tests lay it out.
    if (qEnvironmentVariableIsEmpty("VALD_SIM_TEMPLATE"))
        qputenv("VALD_SIM_TEMPLATE", VALD_SOURCE_DIR "/platform/sim/root");
    if (qEnvironmentVariableIsEmpty("VALD_STANDIN_SRC"))
        qputenv("VALD_STANDIN_SRC", VALD_SOURCE_DIR "/platform/sim/bin");
    const QStringList args = app.arguments().mid(1);
    const int rounds = qEnvironmentVariableIsSet("ROUNDS") ? qMax(1, qEnvironmentVariableIntValue("ROUNDS")) : 6;
    if (args.value(0) == QLatin1String("upload"))
        return upload(args.value(1, QStringLiteral("120")).toInt(), rounds);
    if (args.value(0) == QLatin1String("load"))
        return load(args.value(1, QStringLiteral("25")).toInt(), args.value(2, QStringLiteral("200")).toInt());
    const int up = upload(120, rounds);
    return load(25, 200) | up;
}
