// The MQTT client over many rounds, as the unit's programs use it: each round
// a new client connects to a mosquitto broker on loopback, subscribes, sends
// itself MESSAGES messages of 4 KiB and takes them back, holds its thread
// for a moment while a second client sends it as many (the link's thread
// takes them meanwhile), disconnects and goes. "[ROUNDS] [MESSAGES]",
// default 400 and 50. Beside it, the same messages through the broker from
// mosquitto_pub to mosquitto_sub, timed alike.
// Goal: the process's resident memory after the last round within
// GOAL_GROWTH_MIB (2 MiB) of what it was after the warm-up (the first tenth
// of the rounds). Exits 1 when it is missed.
#include "../BenchGoal.h"
#include "../ProcessCpu.h"
#include "TestBroker.h"
#include "ValdMqttClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

const int WAIT_MSEC = 60000;

std::unique_ptr<ValdMqttClient> connected(int port, const QString &id)
{
    auto c = std::make_unique<ValdMqttClient>(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    c->setClientId(id);
    QSignalSpy up(c.get(), &ValdMqttClient::connected);
    c->connectToHost();
    if (!up.wait(WAIT_MSEC) && up.isEmpty())
        return nullptr;
    return c;
}

bool round(int port, int index, int messages, ValdMqttClient &sender)
{
    auto c = connected(port, QStringLiteral("soak-%1").arg(index));
    if (!c)
        return false;
    QSignalSpy acks(c.get(), &ValdMqttClient::subscribed);
    QSignalSpy got(c.get(), &ValdMqttClient::received);
    if (!c->subscribe(QStringLiteral("soak/%1/+").arg(index)) || (!acks.wait(WAIT_MSEC) && acks.isEmpty()))
        return false;
    const QByteArray payload(4096, 'm');
    for (int i = 0; i < messages; ++i)
        c->publish(QStringLiteral("soak/%1/own").arg(index), payload);
    for (int i = 0; i < messages; ++i)
        sender.publish(QStringLiteral("soak/%1/other").arg(index), payload);
    QThread::msleep(20);  // the owner held while the messages come
    if (!QTest::qWaitFor([&] { return got.count() >= 2 * messages; }, WAIT_MSEC))
        return false;
    QSignalSpy down(c.get(), &ValdMqttClient::disconnected);
    c->disconnectFromHost();
    return down.wait(WAIT_MSEC) || !down.isEmpty();
}

// The same messages from mosquitto_pub to mosquitto_sub.
qint64 plainPeerMSec(int port, int messages)
{
    QElapsedTimer timer;
    timer.start();
    QProcess sub;
    sub.start(QStringLiteral("mosquitto_sub"), { "-p", QString::number(port), "-t", "plain/+", "-C",
                                                 QString::number(messages) });
    if (!sub.waitForStarted())
        return -1;
    QThread::msleep(100);
    QProcess pub;
    const QByteArray payload(4096, 'm');
    pub.start(QStringLiteral("mosquitto_pub"), { "-p", QString::number(port), "-t", "plain/x", "-l" });
    if (!pub.waitForStarted())
        return -1;
    for (int i = 0; i < messages; ++i)
        pub.write(payload + '\n');
    pub.closeWriteChannel();
    pub.waitForFinished(WAIT_MSEC);
    sub.waitForFinished(WAIT_MSEC);
    return timer.elapsed();
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? args.at(1).toInt() : 400;
    const int messages = args.size() > 2 ? args.at(2).toInt() : 50;
    TestBroker broker;
    if (rounds < 10 || messages < 1 || !broker.start()) {
        std::fprintf(stderr, "usage: %s [ROUNDS>=10] [MESSAGES]; mosquitto is needed\n", argv[0]);
        return 2;
    }
    auto sender = connected(broker.port(), QStringLiteral("soak-sender"));
    if (!sender)
        return 2;
    const int warmUp = rounds / 10;
    double warm = 0;
    QElapsedTimer timer;
    qint64 roundsMSec = 0;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        if (!round(broker.port(), i, messages, *sender)) {
            std::fprintf(stderr, "round %d did not end\n", i);
            return 1;
        }
        roundsMSec += timer.elapsed();
        if (i + 1 == warmUp)
            warm = processRssMB(QCoreApplication::applicationPid());
    }
    const double last = processRssMB(QCoreApplication::applicationPid());
    std::printf("rounds: %d of %d messages each way, %.1f ms a round; plain mosquitto_pub to mosquitto_sub: %lld ms "
                "for %d\n",
                rounds, messages, double(roundsMSec) / rounds, plainPeerMSec(broker.port(), messages), messages);
    const double goal = benchGoal("GOAL_GROWTH_MIB", 2.0);
    const bool met = printGoal("resident memory growth after the warm-up",
                               benchText("%.2f MiB (%.1f -> %.1f MiB)", last - warm, warm, last),
                               benchText("%.1f MiB", goal).c_str(), last - warm <= goal);
    return met ? 0 : 1;
}
