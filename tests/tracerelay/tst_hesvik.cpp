/*
 * Tests a relay that reads length-prefixed packets from a named pipe and publishes them over MQTT
 * as numbered, coloured log lines, and that sends the kernel log on request. Some tests run the
 * relay's objects inside the test process, others start the built hesvik program. A typical test
 * makes a TestSim, then the relay, turns reading on with a "play" request, writes into the pipe
 * and compares what a Subscriber received. The TestSim has to come first, because it sets the
 * environment that the relay starts in. One broker serves the whole run, so a test that pauses or
 * stops it has to bring it back before it ends.
 */
#include "FIFOHandler.h"
#include "LogRecorder.h"
#include "TestBroker.h"
#include "TestSim.h"
#include "TraceRelay.h"
#include "ValdMqttClient.h"
#include "TiedProcess.h"

#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Milliseconds, as the limit of one wait and not as a delay: a wait ends as soon as its condition
// holds.
const int kWait = 20000;
const char *const kPipe = "/tmp/msgFifo";

// The length travels as four bytes in the machine's own byte order: on a little-endian machine
// header(5) is 05 00 00 00.
QByteArray header(qint32 length)
{
    return QByteArray(reinterpret_cast<const char *>(&length), sizeof length);
}

// The length counts the body alone: packet("ok") announces 2 and takes six bytes in the pipe.
QByteArray packet(const QByteArray &body)
{
    return header(body.size()) + body;
}

// For "00001" and "ok" this gives "00001 - ok" and the four bytes that reset the colour. With a
// five-digit number the frame adds 12 bytes to the body.
QByteArray logMessage(const char *sequence, const QByteArray &coloured)
{
    return QByteArray(sequence) + " - " + coloured + "\x1b[0m";
}

// A body's colour marks replaced one after the other over the whole text.
QByteArray coloured(QByteArray body)
{
    // The order of the replacements does not matter, because no inserted sequence contains one of
    // the three marks.
    return body.replace('\x01', "\x1b[32m").replace('\x02', "\x1b[36m").replace('\x03', "\x1b[31m");
}

// The longest body a pipe as the system makes it carries: its size less the length.
int largestBody()
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const int size = ::fcntl(ends[0], F_GETPIPE_SZ);
    ::close(ends[0]);
    ::close(ends[1]);
    // A pipe of 65536 bytes gives 65532, the figure that some tests below write out.
    return size - static_cast<int>(sizeof(qint32));
}

int bytesInPipe(int fd)
{
    int n = -1;
    // A failure gives -1, so a test that waits for 0 cannot take an error for an empty pipe.
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// A client of the unit (its own login) that watches the relay's updates.
class Subscriber
{
public:
    explicit Subscriber(const TestBroker &broker)
        : mClient(QStringLiteral("127.0.0.1"), static_cast<quint16>(broker.port()))
        , mGot(&mClient, &ValdMqttClient::received)
    {
        mClient.setUsername(QString::fromLatin1(TestBroker::CLIENT_USER));
        mClient.setPassword(broker.password(QString::fromLatin1(TestBroker::CLIENT_USER)));
    }
    bool start(const QString &filter)
    {
        // Both spies exist before the connection is begun. Returning only after the
        // acknowledgement matters to callers: a message published before the subscription stands
        // would not reach this client.
        QSignalSpy up(&mClient, &ValdMqttClient::connected);
        QSignalSpy acked(&mClient, &ValdMqttClient::subscribed);
        mClient.connectToHost();
        if (!up.wait(kWait) || !mClient.subscribe(filter))
            return false;
        return acked.wait(kWait);
    }
    void request(const char *what) { mClient.publish(QStringLiteral("eng/log/request/") + what, QByteArray()); }
    // For a relay whose subscriptions are not visible from here: asks again
    // until something comes.
    bool requestUntilHeard(const char *what)
    {
        // A request that is published before the relay has subscribed is lost, so it is repeated
        // about every 200 ms. Several requests may be answered in the end, and callers have to
        // expect more than one reply.
        QElapsedTimer asking;
        asking.start();
        while (mGot.isEmpty() && asking.elapsed() < kWait) {
            request(what);
            mGot.wait(200);
        }
        return !mGot.isEmpty();
    }
    bool waitFor(int count)
    {
        // The time limit applies to each further message, not to the whole count, so a long stream
        // may take longer than kWait as long as it keeps moving.
        while (mGot.count() < count) {
            if (!mGot.wait(kWait))
                return false;
        }
        return true;
    }
    QList<QByteArray> payloads() const
    {
        QList<QByteArray> result;
        // The recorded arguments are the topic at 0 and the payload at 1.
        for (const QList<QVariant> &args : mGot)
            result << args.at(1).toByteArray();
        return result;
    }
    QSignalSpy &spy() { return mGot; }

private:
    ValdMqttClient mClient;
    // Has to stay below mClient: members are built in the order they are declared, and the spy
    // connects to the client.
    QSignalSpy mGot;
};

// Succeeds only once three subscriptions are acknowledged and the pipe is open. A request sent
// after that finds the relay listening, so the tests need not repeat it.
bool startRelay(TraceRelay &relay)
{
    relay.start();
    if (!relay.mqtt().brokerClient())
        return false;
    QSignalSpy acked(relay.mqtt().brokerClient(), &ValdMqttClient::subscribed);
    while (acked.count() < 3) {
        if (!acked.wait(kWait))
            return false;
    }
    return relay.fifo().isOpen();
}

// The relay started, reading its pipe, and a subscriber of its log updates.
bool startPlaying(TraceRelay &relay, Subscriber &sub)
{
    // The subscriber stands before "play" is sent, so the very first log message is seen. The
    // pending step then shows that the request has arrived and reading is on.
    if (!startRelay(relay) || !sub.start("eng/log/update/log"))
        return false;
    sub.request("play");
    return QTest::qWaitFor([&] { return relay.fifo().isStepPending(); }, kWait);
}

}

// Qt Test runs the private slots in the order declared here, initTestCase first. A slot whose name
// ends in _data fills the table for the slot of the same name without the ending, which then runs
// once per row.
class TestHesvik : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void relaysPipePackets_data();
    void relaysPipePackets();
    void relaysStreamsWholeAndInOrder_data();
    void relaysStreamsWholeAndInOrder();
    void framesLogMessages_data();
    void framesLogMessages();
    void requestTopics_data();
    void requestTopics();
    void pauseLeavesThePipeAlone();
    void pauseForwardsAtMostOneMorePacket();
    void holdKeepsTheUnfinishedPacket_data();
    void holdKeepsTheUnfinishedPacket();
    void relaysAgainAfterTheBrokerRestarts();
    void boundedWhileTheBrokerStalls();
    void queueBoundOnEveryRoad_data();
    void queueBoundOnEveryRoad();
    void queueSettingWithinReason_data();
    void queueSettingWithinReason();
    void lostLinkDropsTheQueueAndSaysSo_data();
    void lostLinkDropsTheQueueAndSaysSo();
    void largestPacketWhateverThePipesHistory_data();
    void largestPacketWhateverThePipesHistory();
    void kernelLogOnRequest();
    void pipeSafety_data();
    void pipeSafety();
    void programRelaysWithAnyOptions_data();
    void programRelaysWithAnyOptions();
    void bannerComesFirst_data();
    void bannerComesFirst();

private:
    TestBroker mBroker;
};

// In a mosquitto configuration 0 means no limit for max_queued_messages.
void TestHesvik::initTestCase()
{
    // The unit's broker: hesvik logs in with its own user.
    // A subscriber slower than the relay (a busy machine) has its messages
    // queued at the broker, not dropped after the default 1,000: the tests
    // judge what the relay sends.
    QVERIFY(mBroker.startAuthenticated("max_queued_messages 0\n"));
    mBroker.exportSettings();
}

// A write of the table: the bytes, and whether the reader must have taken
// and settled them (nothing held back) before the next write starts.
struct PipeWrite {
    QByteArray bytes;
    // Set to false where a write leaves a packet unfinished on purpose: waiting for the reader to
    // settle would last until it gives that packet up.
    bool settle = true;
};
// Lets QList<PipeWrite> be a column of a test table and be fetched again.
Q_DECLARE_METATYPE(PipeWrite)

void TestHesvik::relaysPipePackets_data()
{
    QTest::addColumn<QList<PipeWrite>>("writes");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<int>("discardLines");
    // The rows with a broken packet end with this good one. That it arrives as number 00000 shows
    // two things: the reader has found the start of a packet again, and discarded packets use up
    // no number.
    const PipeWrite ok { packet("ok") };
    const QList<QByteArray> justOk { logMessage("00000", "ok") };
    QByteArray many;
    QList<QByteArray> manyExpected;
    // The bodies "0" to "199" have 490 digits, and their lengths take 800 bytes. These 1290 bytes
    // fit into the pipe in a single write, so the reader meets many packets at once.
    for (int i = 0; i < 200; ++i) {
        many += packet(QByteArray::number(i));
        manyExpected << logMessage(QByteArray::number(i).rightJustified(5, '0').constData(), QByteArray::number(i));
    }
    // The literal is cut after \x01 because a hex escape takes every hex digit that follows:
    // "\x01B" would be the single byte 0x1B.
    QTest::newRow("first packets and colours")
            << QList<PipeWrite> { { packet("hello") }, { packet("A\x01" "B\x03" "C") }, { packet("\x02" "cyan") } }
            << QList<QByteArray> { logMessage("00000", "hello"), logMessage("00001", "A\x1b[32mB\x1b[31mC"),
                                   logMessage("00002", "\x1b[36m" "cyan") }
            << 0;
    QTest::newRow("length 0") << QList<PipeWrite> { { packet("") }, { packet("x") } }
                              << QList<QByteArray> { logMessage("00000", ""), logMessage("00001", "x") } << 0;
    QTest::newRow("two packets in one write") << QList<PipeWrite> { { packet("a") + packet("b") } }
                                              << QList<QByteArray> { logMessage("00000", "a"), logMessage("00001", "b") }
                                              << 0;
    QTest::newRow("200 packets in one write") << QList<PipeWrite> { { many } } << manyExpected << 0;
    // The pauses fall between length and body and again inside the body. The first two writes do
    // not settle, so the reader has to put the packet together from three reads.
    QTest::newRow("split writes") << QList<PipeWrite> { { header(5), false }, { "hel", false }, { "lo" }, ok }
                                  << QList<QByteArray> { logMessage("00000", "hello"), logMessage("00001", "ok") } << 0;
    // Six of ten announced bytes come and then nothing. This write settles only when the reader
    // gives the packet up, which costs one discard line; without that wait the next packet would
    // be taken for the missing bytes.
    QTest::newRow("short body, then silence") << QList<PipeWrite> { { header(10) + "abcdef" }, ok } << justOk << 1;
    QTest::newRow("short header, then silence") << QList<PipeWrite> { { QByteArray("\x05\x00", 2) }, ok } << justOk
                                                << 1;
    // The refused body has to be skipped whole. If its bytes were read as new lengths, the good
    // packet behind it would be lost or more than one line logged.
    QTest::newRow("oversized packet, then packet")
            << QList<PipeWrite> { { header(70000) + QByteArray(70000, 'z'), false }, ok } << justOk << 1;
    const QByteArray largest(largestBody(), 'L');
    QTest::newRow("largest packet") << QList<PipeWrite> { { packet(largest) }, ok }
                                    << QList<QByteArray> { logMessage("00000", largest), logMessage("00001", "ok") }
                                    << 0;
    QTest::newRow("one byte over the largest")
            << QList<PipeWrite> { { packet(largest + 'L'), false }, ok } << justOk << 1;
    // Of the announced 1048576 bytes none arrive, and the row expects two discard lines where an
    // oversized packet with its body gets one.
    QTest::newRow("oversized length, no body") << QList<PipeWrite> { { header(1 << 20) }, ok } << justOk << 2;
    // A negative length says nothing about where the next packet starts, so the well-formed packet
    // written together with it is expected to be dropped as well.
    QTest::newRow("negative length") << QList<PipeWrite> { { header(-5) + packet("lost") }, ok } << justOk << 1;
    // On a little-endian machine the first four characters, "a li", read as the length 1768693857,
    // far above the largest allowed. The rest of the text goes with them, in one discard.
    QTest::newRow("text line, then packet")
            << QList<PipeWrite> { { "a line of text written into the pipe by mistake\n" }, ok } << justOk << 1;
}

namespace {

// Atomic, because Qt may call a message handler from whichever thread logs.
QAtomicInt discardLines;
QtMessageHandler previousHandler = nullptr;

// Counts the discard lines and hands each message on to the handler that was there before, so the
// test's output stays complete.
void countDiscards(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("incorrect pkt length")))
        discardLines.ref();
    previousHandler(type, context, message);
}

// Writes all of it while the event loop runs, as a writer blocking on a
// full pipe would.
bool writeAll(int fd, const QByteArray &bytes)
{
    int done = 0;
    // The descriptor does not block: a full pipe makes write() return -1, and the next round tries
    // again from the same place. Between rounds the event loop runs, which lets a relay living in
    // this thread empty the pipe; a blocking write would stop both. An error other than a full
    // pipe shows up as a timeout.
    return QTest::qWaitFor(
            [&] {
                const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
                if (n > 0)
                    done += static_cast<int>(n);
                return done == bytes.size();
            },
            kWait);
}

// Waits for room as a blocking writer would, but gives up when told, on an
// error, or after kWait without room.
bool writeBlocking(int fd, const QByteArray &p, const std::atomic<bool> &stop)
{
    // Meant for a thread of its own, as it runs no event loop. One write may take just part of the
    // bytes, so done moves on by what was accepted.
    for (qint64 done = 0; done < p.size();) {
        const ssize_t n = ::write(fd, p.constData() + done, static_cast<size_t>(p.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        pollfd room { fd, POLLOUT, 0 };
        QElapsedTimer waited;
        // The timer starts anew whenever the pipe is full, so kWait limits the time without
        // progress and not the whole packet. Polling in steps of 100 ms is what makes the stop
        // flag noticed soon.
        waited.start();
        while (!stop && ::poll(&room, 1, 100) == 0 && !waited.hasExpired(kWait)) {
        }
        if (stop || (n < 0 && errno != EAGAIN) || waited.hasExpired(kWait))
            return false;
    }
    return true;
}

}

void TestHesvik::relaysPipePackets()
{
    QFETCH(QList<PipeWrite>, writes);
    QFETCH(QList<QByteArray>, expected);
    // This local name hides the counter of the same name, which is why the counter is written with
    // a leading :: in this function.
    QFETCH(int, discardLines);
    TestSim sim;
    TraceRelay relay;
    Subscriber sub(mBroker);
    QVERIFY(startPlaying(relay, sub));

    ::discardLines = 0;
    previousHandler = qInstallMessageHandler(countDiscards);
    // Opening a pipe for writing with O_NONBLOCK fails when nobody has it open for reading, so
    // success also shows that the relay holds its end.
    const int fd = ::open(QFile::encodeName(sim.path(kPipe)).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    for (const PipeWrite &w : qAsConst(writes)) {
        QVERIFY(writeAll(fd, w.bytes));
        // The next write starts only once the reader took this one.
        QTRY_COMPARE_WITH_TIMEOUT(bytesInPipe(fd), 0, kWait);
        // An empty pipe is not enough here: the bytes may sit in the reader as an unfinished
        // packet. The next write has to wait until that packet is complete or given up, or it
        // would be read as its continuation.
        if (w.settle)
            QTRY_VERIFY_WITH_TIMEOUT(!relay.fifo().isHoldingPartial(), kWait);
    }
    // The result is kept and checked later, so that the descriptor is closed and the old handler
    // is back before a failed check leaves the function.
    const bool all = sub.waitFor(expected.size());
    ::close(fd);
    qInstallMessageHandler(previousHandler);
    QVERIFY(all);
    QCOMPARE(sub.payloads(), expected);
    QCOMPARE(int(::discardLines), discardLines);
}

void TestHesvik::relaysStreamsWholeAndInOrder_data()
{
    QTest::addColumn<QList<int>>("sizes");
    const int largest = largestBody();
    QTest::newRow("100 bytes") << QList<int> { 100 };
    QTest::newRow("4 KB") << QList<int> { 4096 };
    QTest::newRow("16 KB") << QList<int> { 16384 };
    QTest::newRow("largest") << QList<int> { largest };
    // Packets that end anywhere in a read, and long ones between short ones.
    QTest::newRow("mixed") << QList<int> { 1, largest, 4095, 0, 4097, 30000, largest - 1, 7 };
}

// A writer that writes packet after packet as fast as the pipe takes them,
// blocking when it is full, as the unit's programs do: every packet comes
// out whole, numbered in the order written.
void TestHesvik::relaysStreamsWholeAndInOrder()
{
    QFETCH(QList<int>, sizes);
    const qint64 streamBytes = 24 * 1024 * 1024;
    qint64 sizeSum = 0;
    // The extra 1 per size keeps the sum above zero for empty packets.
    for (int size : sizes)
        sizeSum += size + 1;
    // About 24 MB per row, within 40 to 2000 packets. Packets of 65532 bytes give 25165824 / 65533
    // = 384; those of 100 bytes would give 249166 and are cut to 2000. The mixed row gets 148
    // rounds of its eight sizes, 1184 packets.
    const int count = static_cast<int>(qBound<qint64>(40, streamBytes / sizeSum * sizes.size(), 2000));
    QList<QByteArray> bodies;
    for (int i = 0; i < count; ++i) {
        // Each body differs from its neighbours all along its length.
        const QByteArray tag = QByteArray::number(i) + ':';
        // For packet 12 of 100 bytes the tag "12:" is repeated 34 times to 102 bytes and cut to
        // 100. A piece that is lost, doubled or swapped with a neighbour's therefore shows
        // anywhere in the body.
        bodies << tag.repeated(sizes.at(i % sizes.size()) / tag.size() + 1).left(sizes.at(i % sizes.size()));
    }
    TestSim sim;
    TraceRelay relay;
    Subscriber sub(mBroker);
    QVERIFY(startPlaying(relay, sub));

    const int fd = ::open(QFile::encodeName(sim.path(kPipe)).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    std::atomic<bool> written { false };
    std::atomic<bool> stop { false };
    // The writer needs its own thread: it waits whenever the pipe is full, while this thread has
    // to keep the event loop running in waitFor().
    std::thread writer([&] {
        for (const QByteArray &body : qAsConst(bodies)) {
            if (!writeBlocking(fd, packet(body), stop))
                return;
        }
        written = true;
    });
    const bool all = sub.waitFor(count);
    // If messages are missing, the writer may still be waiting for room; the flag ends that wait
    // so that join() returns soon.
    stop = true;
    writer.join();
    ::close(fd);
    // Checked only after join(): a check that fails earlier would leave the function with the
    // thread still joinable, and that ends the whole program.
    QVERIFY(written);
    QVERIFY2(all, qPrintable(QStringLiteral("%1 of %2").arg(sub.spy().count()).arg(count)));
    const QList<QByteArray> got = sub.payloads();
    QCOMPARE(got.size(), count);
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(5, '0');
        // The first difference is reported by number and size, which spares the log a dump of
        // bodies of up to 65532 bytes.
        if (got.at(i) != logMessage(number.constData(), bodies.at(i)))
            QFAIL(qPrintable(QStringLiteral("message %1 of %2 bytes differs").arg(i).arg(got.at(i).size())));
    }
}

// Numbers past five digits and every colour mark, which the pipe tests
// cannot reach in reasonable time.
void TestHesvik::framesLogMessages_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");
    // The number is padded to five digits and simply grows beyond that: 99999 is followed by
    // 100000, and 4294967295 is the largest a quint32 holds.
    QTest::newRow("first, empty") << 0u << QByteArray() << logMessage("00000", "");
    QTest::newRow("five digits") << 99999u << QByteArray("x") << logMessage("99999", "x");
    QTest::newRow("six digits") << 100000u << QByteArray("x") << logMessage("100000", "x");
    QTest::newRow("largest") << 4294967295u << QByteArray("x") << logMessage("4294967295", "x");
    // Five marks grow from one byte to five each, so 11 bytes become 31. The lengths are written
    // out because the data holds a zero byte, which would end the string early. The bytes 0x04,
    // 0x00 and 0x1b have to pass unchanged.
    QTest::newRow("every mark")
            << 42u << QByteArray("\x01" "a\x02" "b\x03" "c\x03\x03\x04\x00\x1b", 11)
            << logMessage("00042", QByteArray("\x1b[32ma\x1b[36mb\x1b[31mc\x1b[31m\x1b[31m\x04\x00\x1b", 31));
    // Long bodies are scanned a word at a time: marks at every place in a
    // word and in the tail, beside bytes just above them, 0x00 and high bytes.
    QByteArray longBody;
    // Each seventh byte is a mark, going through 1, 2 and 3 in turn (positions 0, 7, 14). As 7 and
    // 8 share no factor, the marks come to stand at all eight places of an eight-byte word. The
    // other bytes are picked from the eight characters of the literal.
    for (int i = 0; i < 1000; ++i)
        longBody += static_cast<char>(i % 7 == 0 ? 1 + i % 3 : "\x00\x04\x7f\x80\xff ab"[i % 8]);
    QTest::newRow("long, marks everywhere") << 7u << longBody << logMessage("00007", coloured(longBody));
    QByteArray sparse(65532, 'x');
    // The places lie at edges: 31 and 32 on both sides of a 32-byte border, 65528 at the start of
    // the last four bytes, which no longer fill an eight-byte word, and 65531 on the last byte.
    for (int at : { 0, 31, 32, 4095, 40000, 65528, 65531 })
        sparse[at] = static_cast<char>(1 + at % 3);
    QTest::newRow("largest body, few marks") << 8u << sparse << logMessage("00008", coloured(sparse));
    // 0x04 is the value right above the marks, so a comparison that is off by one would change
    // this body.
    QTest::newRow("largest body, no mark") << 9u << QByteArray(65532, '\x04')
                                           << logMessage("00009", QByteArray(65532, '\x04'));
    QTest::newRow("many marks") << 10u << QByteArray(5000, '\x02')
                                << logMessage("00010", QByteArray("\x1b[36m").repeated(5000));
}

void TestHesvik::framesLogMessages()
{
    QFETCH(quint32, count);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    // This is the relay's own function, called without a relay or a broker. The helper of the same
    // name above built the expected text.
    QCOMPARE(MQTTClient::logMessage(count, body), expected);
}

void TestHesvik::requestTopics_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QVariantList>("reading");  // doPopFifo arguments, the closing pause included
    QTest::addColumn<int>("dumps");
    // The test sends a pause after each topic, so the last false in every row belongs to that.
    // "play" adds a true before it, while topics that must be ignored add nothing.
    QTest::newRow("play") << "eng/log/request/play" << QVariantList { true, false } << 0;
    QTest::newRow("pause") << "eng/log/request/pause" << QVariantList { false, false } << 0;
    QTest::newRow("dmesg") << "eng/log/request/dmesg" << QVariantList { false } << 1;
    QTest::newRow("one level below") << "eng/log/request/play/x" << QVariantList { false } << 0;
    QTest::newRow("other case") << "eng/log/request/Play" << QVariantList { false } << 0;
}

void TestHesvik::requestTopics()
{
    QFETCH(QString, topic);
    QFETCH(QVariantList, reading);
    QFETCH(int, dumps);
    TestSim sim;
    TraceRelay relay;
    QVERIFY(startRelay(relay));
    QSignalSpy pop(&relay.mqtt(), &MQTTClient::doPopFifo);
    QSignalSpy dump(&relay.mqtt(), &MQTTClient::dumpDmesg);

    ValdMqttClient c(QStringLiteral("127.0.0.1"), static_cast<quint16>(mBroker.port()));
    c.setUsername(QString::fromLatin1(TestBroker::CLIENT_USER));
    c.setPassword(mBroker.password(QString::fromLatin1(TestBroker::CLIENT_USER)));
    QSignalSpy up(&c, &ValdMqttClient::connected);
    c.connectToHost();
    QVERIFY(up.wait(kWait));
    QVERIFY(c.publish(topic, "x"));
    QVERIFY(c.publish("eng/log/request/pause", QByteArray()));  // handled after the one before
    // The closing pause serves as a marker. Once the expected number of signals is there, the
    // topic sent before it has been handled, so the comparison below also shows what did not
    // happen, without a fixed delay.
    QTRY_COMPARE_WITH_TIMEOUT(pop.count(), reading.size(), kWait);
    QVariantList got;
    for (const QList<QVariant> &args : qAsConst(pop))
        got << args.at(0);
    QCOMPARE(got, reading);
    QCOMPARE(dump.count(), dumps);
}

void TestHesvik::pauseLeavesThePipeAlone()
{
    TestSim sim;
    TraceRelay relay;
    QVERIFY(startRelay(relay));
    Subscriber sub(mBroker);
    QVERIFY(sub.start("eng/log/update/log"));
    QSignalSpy pop(&relay.mqtt(), &MQTTClient::doPopFifo);

    sub.request("play");
    sub.request("pause");
    QTRY_COMPARE_WITH_TIMEOUT(pop.count(), 2, kWait);
    // The step already due runs once and schedules no other.
    QTRY_VERIFY_WITH_TIMEOUT(!relay.fifo().isStepPending(), kWait);

    const int fd = ::open(QFile::encodeName(sim.path(kPipe)).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const QByteArray p = packet("held");
    QCOMPARE(::write(fd, p.constData(), p.size()), static_cast<ssize_t>(p.size()));
    // With no step pending nothing is due to read the pipe, and the packet's eight bytes are still
    // in it.
    QVERIFY(!relay.fifo().isStepPending());
    QCOMPARE(bytesInPipe(fd), p.size());

    sub.request("play");
    QVERIFY(sub.waitFor(1));
    // The packet comes out as the first message, so it was neither lost nor counted during the
    // pause.
    QCOMPARE(sub.payloads(), QList<QByteArray> { logMessage("00000", "held") });
    ::close(fd);
}

// The step that was due when reading went off may still run: it forwards
// one packet at most, and the rest waits for the next play.
void TestHesvik::pauseForwardsAtMostOneMorePacket()
{
    TestSim sim;
    FIFOHandler fifo;
    QVERIFY(fifo.openFifo());
    QSignalSpy got(&fifo, &FIFOHandler::packetData);
    const int fd = ::open(QFile::encodeName(sim.path(kPipe)).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QByteArray bytes;
    // "p0" to "p4" make 30 bytes, all in the pipe before reading starts, so a single read could
    // take the five packets together.
    for (int i = 0; i < 5; ++i)
        bytes += packet("p" + QByteArray::number(i));
    QCOMPARE(::write(fd, bytes.constData(), bytes.size()), static_cast<ssize_t>(bytes.size()));

    // No event loop runs between the two calls, so the step that the first one made due has not
    // run yet when reading is turned off.
    fifo.doPopFifo(true);
    fifo.doPopFifo(false);
    QTRY_VERIFY_WITH_TIMEOUT(!fifo.isStepPending(), kWait);
    // Whether that one step still forwards a packet is left open; two would mean that it went on
    // after the pause.
    QVERIFY2(got.count() <= 1, qPrintable(QString::number(got.count())));

    fifo.doPopFifo(true);
    // The count covers both phases: the packet that may have come before is included, and the
    // order check shows that none was lost or sent twice.
    QTRY_COMPARE_WITH_TIMEOUT(got.count(), 5, kWait);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(got.at(i).at(0).toByteArray(), "p" + QByteArray::number(i));
    ::close(fd);
}

void TestHesvik::holdKeepsTheUnfinishedPacket_data()
{
    QTest::addColumn<QList<bool>>("requests");
    QTest::newRow("play") << QList<bool> { true };
    QTest::newRow("play twice") << QList<bool> { true, true };
    QTest::newRow("pause, then play") << QList<bool> { false, true };
}

// A packet half read when the queue holds the pipe: requests during the
// hold, however long it lasts, do not count it as abandoned; the reading
// goes on where it was once the hold ends.
void TestHesvik::holdKeepsTheUnfinishedPacket()
{
    QFETCH(QList<bool>, requests);
    TestSim sim;
    FIFOHandler fifo;
    QVERIFY(fifo.openFifo());
    QSignalSpy got(&fifo, &FIFOHandler::packetData);
    LogRecorder log;
    const int fd = ::open(QFile::encodeName(sim.path(kPipe)).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    fifo.doPopFifo(true);
    // Five of the ten announced bytes. The next line waits until the handler has taken them out of
    // the pipe and holds them.
    QVERIFY(writeAll(fd, header(10) + "first"));
    QTRY_VERIFY_WITH_TIMEOUT(fifo.isHoldingPartial() && bytesInPipe(fd) == 0, kWait);

    fifo.holdReading(true);
    // The hold outlasts the time after which an unfinished packet is given up.
    QTest::qWait(1500);
    for (bool play : qAsConst(requests))
        fifo.doPopFifo(play);
    // The step a request started, if any, has run.
    QTRY_VERIFY_WITH_TIMEOUT(!fifo.isStepPending(), kWait);
    // The unfinished packet has outlived both the long wait and the requests. A reader that took
    // the time of the hold for silence from the writer would have dropped it by now.
    QVERIFY(fifo.isHoldingPartial());

    // The first five bytes complete "first" to the announced ten. They and the next packet wait in
    // the pipe until the hold ends.
    QVERIFY(writeAll(fd, QByteArray("12345") + packet("next")));
    fifo.holdReading(false);
    QTRY_COMPARE_WITH_TIMEOUT(got.count(), 2, kWait);
    ::close(fd);
    QCOMPARE(got.at(0).at(0).toByteArray(), QByteArray("first12345"));
    QCOMPARE(got.at(1).at(0).toByteArray(), QByteArray("next"));
    QCOMPARE(log.count(QStringLiteral("incorrect pkt length")), 0);
}

// The broker goes away and comes back on the same port: the relay logs in
// again, subscribes anew and relays what it is asked for.
void TestHesvik::relaysAgainAfterTheBrokerRestarts()
{
    TestSim sim;
    TraceRelay relay;
    QVERIFY(startRelay(relay));
    const ValdMqttClient *client = relay.mqtt().brokerClient();
    // The spies hang on the relay's client object, so they see the new subscriptions only if the
    // relay keeps that client. This is checked below.
    QSignalSpy lost(client, &ValdMqttClient::disconnected);
    QSignalSpy subscribed(client, &ValdMqttClient::subscribed);

    mBroker.stop();
    // The signal may already have come during stop(), in which case waiting for another one would
    // time out.
    QVERIFY(lost.count() > 0 || lost.wait(kWait));
    // Packets that come while the broker is away are dropped.
    relay.mqtt().packetData("lost 1");
    relay.mqtt().packetData("lost 2");
    QVERIFY(mBroker.restart());
    // Three acknowledgements mean that the relay has renewed what startRelay() waited for. The
    // longer limit leaves time for the pauses between attempts to reconnect.
    QTRY_VERIFY_WITH_TIMEOUT(subscribed.count() >= 3, 60000);
    QCOMPARE(relay.mqtt().brokerClient(), client);

    Subscriber sub(mBroker);
    QVERIFY(sub.start("eng/log/update/log"));
    sub.request("play");
    const int fd = ::open(QFile::encodeName(sim.path(kPipe)).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const QByteArray p = packet("after the restart");
    QCOMPARE(::write(fd, p.constData(), p.size()), static_cast<ssize_t>(p.size()));
    QVERIFY(sub.waitFor(1));
    // The number is 00000: the two packets dropped while the broker was away used up none.
    QCOMPARE(sub.payloads(), QList<QByteArray> { logMessage("00000", "after the restart") });
    ::close(fd);
}

namespace {

// A figure of /proc/PID/status in kB ("VmRSS", "VmHWM"), -1 when unread.
qint64 statusKb(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For "VmRSS:" and a line such as "VmRSS:", a tab, "5120 kB", seven characters are skipped
        // and the first word of the rest, 5120, is the result. Without the colon in the name it
        // comes out the same, as the rest is trimmed.
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

}

// A broker that stops reading (its process stopped) while the largest
// packets flood the pipe: the program holds no more than its queue's bound
// of them, drops the oldest with one line for all, and relays again, the
// newest first kept, once the broker goes on.
void TestHesvik::boundedWhileTheBrokerStalls()
{
    TestSim sim;
    Subscriber sub(mBroker);
    QVERIFY(sub.start("eng/log/update/log"));
    TiedProcess hesvik;
    // A process of its own, because the test reads its memory figures from /proc and they must not
    // include the test's own. It inherits the environment that the TestSim has set.
    hesvik.start(QString::fromLocal8Bit(qgetenv("VALD_BUILD_DIR")) + "/tracerelay/hesvik", QStringList());
    QVERIFY(hesvik.waitForStarted());
    const QByteArray path = QFile::encodeName(sim.path(kPipe));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(sim.path(kPipe)), kWait);
    const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const QByteArray ready = packet("ready");
    QCOMPARE(::write(fd, ready.constData(), ready.size()), static_cast<ssize_t>(ready.size()));
    // The packet written above waits in the pipe until a "play" is heard, so its message shows
    // that the program is subscribed and reading. It also takes number 00000, which makes flood
    // packet i number i + 1.
    QVERIFY(sub.requestUntilHeard("play"));
    const qint64 pid = hesvik.processId();
    const qint64 before = statusKb(pid, "VmRSS:");
    QVERIFY(before > 0);

    // 100 MB, far beyond what the sockets between the two hold.
    const int count = 1600;
    const int body = largestBody();
    QVERIFY(mBroker.pause());
    // The broker is shared, so it has to go on even when a check below fails and leaves the
    // function.
    auto goOn = qScopeGuard([this] { mBroker.resume(); });
    std::atomic<bool> written { false };
    const std::atomic<bool> stop { false };
    std::thread writer([&] {
        for (int i = 0; i < count; ++i) {
            const QByteArray tag = QByteArray::number(i) + ':';
            // The body starts with its own number and is filled up to exactly the largest size.
            if (!writeBlocking(fd, packet(tag + QByteArray(body - tag.size(), 'F')), stop))
                return;
        }
        written = true;
    });
    // Joining at once is possible because the reader is another process and needs no event loop
    // here. The stop flag stays false; the writer gives up by itself after kWait without room.
    writer.join();
    QVERIFY(written);
    QTRY_COMPARE_WITH_TIMEOUT(bytesInPipe(fd), 0, kWait);
    // Its peak: what it held at its start, its queue and some room for the
    // packets in its hands.
    const qint64 limitKb = 4 * 1024;
    // The kernel keeps the highest value reached, so a short peak is caught as well. Allowed are
    // 4096 kB for the queue and 8192 kB of room, 12288 kB against a flood of about 100 MB.
    const qint64 peak = statusKb(pid, "VmHWM:");
    qInfo("peak %lld kB from %lld kB", peak, before);
    QVERIFY2(peak - before < limitKb + 8 * 1024,
             qPrintable(QStringLiteral("from %1 kB to %2 kB").arg(before).arg(peak)));
    const QByteArray dropped("the oldest dropped");
    QByteArray errors;
    // Reading takes the text out of the process object, so the pieces are gathered in errors for
    // this check and the later ones.
    QTRY_VERIFY_WITH_TIMEOUT((errors += hesvik.readAllStandardError()).contains(dropped), kWait);

    // The guard is released first, so that this resume is the single one and its result can be
    // checked.
    goOn.dismiss();
    QVERIFY(mBroker.resume());
    const QByteArray after = packet("after the stall");
    QVERIFY(writeAll(fd, after));
    QTRY_VERIFY_WITH_TIMEOUT(sub.payloads().last().contains("after the stall"), kWait);
    ::close(fd);
    // The newest packet of the flood came ("ready" was the first); older ones were dropped.
    const QByteArray last = QByteArray::number(count).rightJustified(5, '0') + " - " + QByteArray::number(count - 1) + ':';
    const QList<QByteArray> got = sub.payloads();
    // The packet written after the stall is the last one, so the end of the flood is right before
    // it.
    QVERIFY(got.at(got.size() - 2).startsWith(last));
    // 1602 packets were written in all: "ready", the flood and the one after it. Fewer must have
    // arrived.
    QVERIFY(got.size() < count + 2);
    // The end of the dropping tells how many went, once.
    QTRY_VERIFY_WITH_TIMEOUT((errors += hesvik.readAllStandardError()).contains("times in all"), kWait);
    // One line when the dropping starts and one with the total when it ends, however many messages
    // went.
    QCOMPARE(errors.count(dropped), 2);
    QCOMPARE(hesvik.state(), QProcess::Running);
    hesvik.kill();
    QVERIFY(hesvik.waitForFinished(kWait));
}

void TestHesvik::queueBoundOnEveryRoad_data()
{
    QTest::addColumn<bool>("kernelLog");
    QTest::newRow("pipe packets") << false;
    QTest::newRow("kernel-log lines") << true;
}

// Whatever it publishes waits in the one bounded queue while the broker
// does not read.
void TestHesvik::queueBoundOnEveryRoad()
{
    QFETCH(bool, kernelLog);
    const qint64 limit = 1024 * 1024;
    // The setting has to be in the environment before the relay is made. The guard takes it out
    // again, or later tests would run with this small queue.
    qputenv("VALD_HESVIK_QUEUE_BYTES", QByteArray::number(limit));
    auto unset = qScopeGuard([] { qunsetenv("VALD_HESVIK_QUEUE_BYTES"); });
    TestSim sim;
    TraceRelay relay;
    QVERIFY(startRelay(relay));
    MQTTClient &mqtt = relay.mqtt();
    QCOMPARE(mqtt.queueLimit(), limit);
    LogRecorder log;
    QVERIFY(mBroker.pause());
    auto goOn = qScopeGuard([this] { mBroker.resume(); });
    const QByteArray line(60000, 'k');
    qint64 most = 0;
    // Until the sockets between the two are full and the queue overflows.
    QVERIFY(QTest::qWaitFor(
            [&] {
                // One round hands over 50 messages of 60000 bytes, 3000000 in all and nearly three
                // times the bound, before the event loop gets a turn. The queue is measured after
                // each message, so going over the bound for a moment would be noticed.
                for (int i = 0; i < 50; ++i) {
                    if (kernelLog)
                        mqtt.dmesgData(QString::fromLatin1(line));
                    else
                        mqtt.packetData(line);
                    most = qMax(most, mqtt.queuedBytes());
                }
                return mqtt.droppedCount() > 0;
            },
            kWait));
    QVERIFY(most <= limit);
    // However many messages were dropped, so far there is one line. The second comes after the
    // queue has emptied and names the total.
    QCOMPARE(log.count(QStringLiteral("the oldest dropped")), 1);
    goOn.dismiss();
    QVERIFY(mBroker.resume());
    QTRY_COMPARE_WITH_TIMEOUT(mqtt.queuedBytes(), 0, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral("the oldest dropped")), 2, kWait);
    QVERIFY(log.lines().filter(QStringLiteral("the oldest dropped")).last().contains(
            QStringLiteral("(%1 times in all)").arg(mqtt.droppedCount())));
}

void TestHesvik::queueSettingWithinReason_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<qint64>("limit");
    const qint64 byDefault = 4 * 1024 * 1024;
    const qint64 most = 64 * 1024 * 1024;
    // An empty value stands for a variable that is not set at all; the test then leaves the
    // environment alone.
    QTest::newRow("unset") << QByteArray() << byDefault;
    QTest::newRow("1 MiB") << QByteArray("1048576") << qint64(1048576);
    QTest::newRow("the most") << QByteArray::number(most) << most;
    // One byte above the maximum falls back to the default of 4 MiB and is not cut down to the
    // maximum.
    QTest::newRow("one byte more") << QByteArray::number(most + 1) << byDefault;
    QTest::newRow("2^63-1") << QByteArray("9223372036854775807") << byDefault;
    QTest::newRow("0") << QByteArray("0") << byDefault;
    QTest::newRow("no number") << QByteArray("lots") << byDefault;
}

// A queue beyond reason is refused with the line every unusable setting
// gets, at the program's start, and the default is used.
void TestHesvik::queueSettingWithinReason()
{
    QFETCH(QByteArray, value);
    QFETCH(qint64, limit);
    const QByteArray key("VALD_HESVIK_QUEUE_BYTES");
    if (!value.isEmpty())
        qputenv(key.constData(), value);
    auto unset = qScopeGuard([&] { qunsetenv(key.constData()); });
    QCOMPARE(MQTTClient().queueLimit(), limit);
    // Going on makes sense for refused values only. With an accepted one the limit equals the
    // number given; "0" and "lots" both convert to 0, which differs from the default, so they
    // continue.
    if (value.isEmpty() || limit == value.toLongLong())
        return;

    TestSim sim;
    TiedProcess hesvik;
    hesvik.start(QString::fromLocal8Bit(qgetenv("VALD_BUILD_DIR")) + "/tracerelay/hesvik", QStringList());
    QVERIFY(hesvik.waitForStarted());
    const QByteArray line = key + "=\"" + value + "\" is not usable, the default is used";
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT((errors += hesvik.readAllStandardError()).contains(line), kWait);
    hesvik.kill();
    QVERIFY(hesvik.waitForFinished(kWait));
}

void TestHesvik::lostLinkDropsTheQueueAndSaysSo_data()
{
    QTest::addColumn<bool>("slowBefore");
    QTest::newRow("queue within its bound") << false;
    QTest::newRow("oldest dropped already") << true;
}

// The broker ends while messages wait for it: they go with the link, and
// the log says so; a broker that was slow before is told apart, with its
// own count.
void TestHesvik::lostLinkDropsTheQueueAndSaysSo()
{
    QFETCH(bool, slowBefore);
    qputenv("VALD_HESVIK_QUEUE_BYTES", QByteArray::number(1024 * 1024));
    auto unset = qScopeGuard([] { qunsetenv("VALD_HESVIK_QUEUE_BYTES"); });
    TestSim sim;
    TraceRelay relay;
    QVERIFY(startRelay(relay));
    MQTTClient &mqtt = relay.mqtt();
    QSignalSpy lost(relay.mqtt().brokerClient(), &ValdMqttClient::disconnected);
    LogRecorder log;
    QVERIFY(mBroker.pause());
    // The broker is stopped below and started nowhere else in this test, so the guard is needed on
    // success too, not just after a failed check.
    auto back = qScopeGuard([this] { mBroker.restart(); });
    const QByteArray line(60000, 'k');
    // Until the sockets between the two are full and the queue holds some,
    // or has dropped a few.
    QVERIFY(QTest::qWaitFor(
            [&] {
                mqtt.packetData(line);
                // The two rows stop at different points: one as soon as something waits in the
                // queue, the other once at least two messages have been dropped for slowness.
                return slowBefore ? mqtt.droppedCount() > 1 : mqtt.queuedBytes() > 0;
            },
            kWait));
    const qint64 slowDrops = mqtt.droppedCount();
    // Each message is 60012 bytes long: 60000 of body and 12 of frame. If 300060 bytes are queued,
    // five messages wait. The division works because the numbers stay at five digits, which makes
    // the messages equally long.
    const qint64 waiting = mqtt.queuedBytes() / MQTTClient::logMessage(0, line).size();
    QVERIFY(waiting > 0);

    // Killed where it stands: its connections end without a word.
    mBroker.stop();
    // The signal may have come during stop() already.
    QVERIFY(lost.count() > 0 || lost.wait(kWait));
    QCOMPARE(mqtt.queuedBytes(), 0);
    const QString slow = QStringLiteral("the broker takes messages slower than they come");
    QCOMPARE(log.count(slow), slowBefore ? 2 : 0);
    // The closing line about slowness has to name the drops from before the loss alone; the
    // messages lost with the link are told in a line of their own.
    if (slowBefore)
        QVERIFY(log.lines().filter(slow).last().contains(QStringLiteral("(%1 times in all)").arg(slowDrops)));
    const QStringList told = log.lines().filter(QStringLiteral("the broker link was lost"));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first(), QStringLiteral("the broker link was lost: %1 waiting messages dropped").arg(waiting));
    // The counter itself covers both kinds: with 2 dropped for slowness and 17 waiting it would
    // read 19.
    QCOMPARE(mqtt.droppedCount(), slowDrops + waiting);
}

void TestHesvik::largestPacketWhateverThePipesHistory_data()
{
    QTest::addColumn<int>("room");
    QTest::newRow("new pipe") << 0;
    // An earlier run gave it room, and a writer kept it open since.
    QTest::newRow("pipe grown by an earlier run") << 1024 * 1024;
}

void TestHesvik::largestPacketWhateverThePipesHistory()
{
    QFETCH(int, room);
    TestSim sim;
    int kept = -1;
    if (room > 0) {
        const QByteArray path = QFile::encodeName(sim.path(kPipe));
        QCOMPARE(::mkfifo(path.constData(), 0666), 0);
        // A pipe keeps its buffer size only while somebody has it open. Opening it for reading and
        // writing works without a second party, and this descriptor holds the grown buffer until
        // the relay has taken the pipe over.
        kept = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(kept >= 0);
        // The call returns the size really set, which may be larger than asked for, so it is
        // compared with the wish.
        QCOMPARE(::fcntl(kept, F_SETPIPE_SZ, room), room);
    }
    TraceRelay relay;
    Subscriber sub(mBroker);
    QVERIFY(startPlaying(relay, sub));
    // The limit is the same in both rows: 65536 less the four bytes of the length, however much
    // room an earlier run left.
    QCOMPARE(relay.fifo().maxPacketLength(), 65532);

    LogRecorder log;
    const int fd = ::open(QFile::encodeName(sim.path(kPipe)).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const QByteArray largest(65532, 'L');
    // The sizes are the largest allowed, one byte more, and a packet that fills 1 MiB exactly
    // together with its length. The grown pipe could hold all of them, yet the middle two have to
    // be discarded.
    for (const QByteArray &p : { packet(largest), packet(largest + 'L'), packet(QByteArray(1024 * 1024 - 4, 'B')),
                                 packet("ok") }) {
        QVERIFY(writeAll(fd, p));
        QTRY_COMPARE_WITH_TIMEOUT(bytesInPipe(fd), 0, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!relay.fifo().isHoldingPartial(), kWait);
    }
    QVERIFY(sub.waitFor(2));
    ::close(fd);
    if (kept >= 0)
        ::close(kept);
    QCOMPARE(sub.payloads(), (QList<QByteArray> { logMessage("00000", largest), logMessage("00001", "ok") }));
    QCOMPARE(log.count(QStringLiteral("incorrect pkt length. discard 65533 of data")), 1);
    QCOMPARE(log.count(QStringLiteral("incorrect pkt length. discard 1048572 of data")), 1);
}

void TestHesvik::kernelLogOnRequest()
{
    TestSim sim;
    // The text has a line that ends in a carriage return, a character of two bytes, an empty line
    // in the middle and a newline at the end. The return has to go, the empty line has to stay,
    // and the last newline must not add a fifth line.
    QVERIFY(sim.writeFile("/sim/dmesg.txt",
                          "[    0.000000] Booting\r\n[    1.500000] usb 1-1: caf\xc3\xa9\n\n[    2.000000] last\n"));
    const QList<QByteArray> lines { "[    0.000000] Booting", "[    1.500000] usb 1-1: caf\xc3\xa9", "",
                                    "[    2.000000] last" };
    TraceRelay relay;
    QVERIFY(startRelay(relay));
    Subscriber sub(mBroker);
    QVERIFY(sub.start("eng/log/update/dmesg"));

    sub.request("dmesg");
    QVERIFY(sub.waitFor(lines.size()));
    QCOMPARE(sub.payloads(), lines);
    QCOMPARE(sim.callsOf("dmesg"), QVector<QStringList>({ { "dmesg" } }));
    // No copy of the kernel log is left behind in the unit's /tmp.
    QVERIFY(!QFileInfo::exists(sim.path("/tmp/dmesg.log")));

    // A request while one is pending is refused; once the lines are out a new one is taken.
    QTRY_VERIFY_WITH_TIMEOUT(!relay.dmesg().isDumpPending(), kWait);
    // No event loop runs between this call and the next, so the dump is still pending when the
    // second request comes. ignoreMessage() also makes the test fail if the announced warning does
    // not appear.
    relay.dmesg().dumpDmesg();
    QTest::ignoreMessage(QtWarningMsg,
                         "dmesgHandler::dumpDmesg - already processing a dmesg dump. Wait until its finished");
    relay.dmesg().dumpDmesg();
    QVERIFY(sub.waitFor(2 * lines.size()));
    QTRY_VERIFY_WITH_TIMEOUT(!relay.dmesg().isDumpPending(), kWait);
    sub.request("dmesg");
    QVERIFY(sub.waitFor(3 * lines.size()));
    QCOMPARE(sub.payloads(), lines + lines + lines);
    // Four requests were made and three programs run: the refused one neither started anything nor
    // was it made up for later.
    QCOMPARE(sim.callsOf("dmesg").size(), 3);
}

void TestHesvik::pipeSafety_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("absent") << "" << true;
    QTest::newRow("pipe of an earlier run") << "fifo" << true;
    QTest::newRow("regular file") << "file" << false;
    QTest::newRow("link to a file") << "link to file" << false;
    QTest::newRow("link to a pipe") << "link to fifo" << false;
    QTest::newRow("dangling link") << "dangling link" << false;
    QTest::newRow("directory") << "directory" << false;
}

void TestHesvik::pipeSafety()
{
    QFETCH(QString, planted);
    QFETCH(bool, accepted);
    TestSim sim;
    const QByteArray path = QFile::encodeName(sim.path(kPipe));
    const QByteArray target = QFile::encodeName(sim.path("/tmp/target"));
    const QByteArray content("precious\n");
    if (planted == "fifo") {
        QCOMPARE(::mkfifo(path.constData(), 0666), 0);
        // mkfifo() takes the process's umask off the mode, so chmod() is needed to give the
        // planted pipe the full 0666.
        QCOMPARE(::chmod(path.constData(), 0666), 0);
    } else if (planted == "file") {
        QVERIFY(sim.writeFile(kPipe, content));
    } else if (planted == "link to file") {
        QVERIFY(sim.writeFile("/tmp/target", content));
        QCOMPARE(::symlink(target.constData(), path.constData()), 0);
    } else if (planted == "link to fifo") {
        QCOMPARE(::mkfifo(target.constData(), 0666), 0);
        QCOMPARE(::symlink(target.constData(), path.constData()), 0);
    } else if (planted == "dangling link") {
        QCOMPARE(::symlink(target.constData(), path.constData()), 0);
    } else if (planted == "directory") {
        QVERIFY(QDir().mkpath(sim.path(kPipe)));
    }

    {
        // Under this umask a pipe made with 0666 would end up as 0644. The mode check below
        // therefore shows that the handler does not leave the result to the umask.
        const mode_t oldMask = ::umask(022);
        FIFOHandler fifo;
        const bool opened = fifo.openFifo();
        ::umask(oldMask);
        QCOMPARE(opened, accepted);
        QCOMPARE(fifo.isOpen(), accepted);
        struct stat st;
        // lstat() looks at the link itself. stat() would follow it, and it would fail on the
        // dangling one.
        QCOMPARE(::lstat(path.constData(), &st), 0);
        if (accepted) {
            QVERIFY(S_ISFIFO(st.st_mode));
            QCOMPARE(st.st_mode & 0777, 0666u);
            // One page of 4096 bytes less the four of the length is the least that is accepted
            // here.
            QVERIFY(fifo.maxPacketLength() >= 4092);
        }
    }
    // The relay removes its own pipe and nothing that was planted.
    if (accepted) {
        // The handler was destroyed at the end of the block above. A pipe that it took over from
        // an earlier run counts as its own and is removed like one it made.
        QVERIFY(!QFileInfo::exists(sim.path(kPipe)));
    } else if (planted.contains("link")) {
        // The link is judged by its target, because exists() follows links and would report the
        // dangling one as missing.
        QCOMPARE(QFileInfo(sim.path(kPipe)).symLinkTarget(), QString::fromLocal8Bit(target));
    } else {
        QVERIFY(QFileInfo::exists(sim.path(kPipe)));
    }
    if (planted == "file" || planted == "link to file") {
        QCOMPARE(sim.readFile(planted == "file" ? kPipe : "/tmp/target"), content);
    }
    // Opening a dangling link with permission to create would have made the file it points to.
    if (planted == "dangling link")
        QVERIFY(!QFileInfo::exists(sim.path("/tmp/target")));
}

void TestHesvik::programRelaysWithAnyOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no options") << QStringList();
    QTest::newRow("q 5, p 1234") << QStringList { "-q", "5", "-p", "1234" };
    QTest::newRow("queue not a number") << QStringList { "--queue", "many" };
}

void TestHesvik::programRelaysWithAnyOptions()
{
    QFETCH(QStringList, args);
    TestSim sim;
    QVERIFY(sim.writeFile("/sim/dmesg.txt", "kernel line\n"));
    Subscriber sub(mBroker);
    // Subscribed before the program starts and to both kinds of update, so the first answer is
    // seen whichever topic it uses.
    QVERIFY(sub.start("eng/log/update/+"));

    TiedProcess hesvik;
    hesvik.setProcessChannelMode(QProcess::ForwardedChannels);
    hesvik.start(QString::fromLocal8Bit(qgetenv("VALD_BUILD_DIR")) + "/tracerelay/hesvik", args);
    QVERIFY(hesvik.waitForStarted());
    QVERIFY(sub.requestUntilHeard("dmesg"));
    QCOMPARE(sub.spy().at(0).at(0).toString(), QStringLiteral("eng/log/update/dmesg"));
    QCOMPARE(sub.spy().at(0).at(1).toByteArray(), QByteArray("kernel line"));
    // From here on the records should tell about the pipe alone, apart from late kernel-log lines.
    sub.spy().clear();

    const int fd = ::open(QFile::encodeName(sim.path(kPipe)).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // The packet stays in the pipe after the descriptor is closed, because the program has its own
    // end open. "play" is sent later, so the packet waits there first.
    const QByteArray p = packet("from the pipe");
    QCOMPARE(::write(fd, p.constData(), p.size()), static_cast<ssize_t>(p.size()));
    ::close(fd);
    sub.request("play");
    QTRY_VERIFY_WITH_TIMEOUT(!sub.spy().isEmpty(), kWait);
    // Late kernel-log lines of the repeated requests may come first.
    QByteArray logged;
    // Each round looks through everything received so far and picks the message by its topic,
    // since its place in the order is not fixed.
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        for (const QList<QVariant> &m : qAsConst(sub.spy())) {
            if (m.at(0).toString() == QLatin1String("eng/log/update/log"))
                logged = m.at(1).toByteArray();
        }
        return !logged.isEmpty();
    }(), kWait);
    QCOMPARE(logged, logMessage("00000", "from the pipe"));
    QCOMPARE(hesvik.state(), QProcess::Running);
    // The program has to end on SIGTERM by itself, within the default limit of waitForFinished().
    hesvik.terminate();
    QVERIFY(hesvik.waitForFinished());
}

void TestHesvik::bannerComesFirst_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("ok");
    QTest::newRow("help") << "--help" << true;
    QTest::newRow("unknown option") << "--bogus" << false;
}

void TestHesvik::bannerComesFirst()
{
    QFETCH(QString, option);
    QFETCH(bool, ok);
    TestSim sim;
    TiedProcess hesvik;
    hesvik.start(QString::fromLocal8Bit(qgetenv("VALD_BUILD_DIR")) + "/tracerelay/hesvik", { option });
    QVERIFY(hesvik.waitForFinished(kWait));
    // The banner goes to the error output and has to be its very first text, also when the option
    // is refused. The help text is expected on the standard output, with exit code 0.
    QVERIFY(hesvik.readAllStandardError().startsWith("Hesvik - v24.09.20\n"));
    QCOMPARE(hesvik.exitCode() == 0, ok);
    if (ok)
        QVERIFY(hesvik.readAllStandardOutput().contains("Set The Queue size (in lines)"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included because the class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestHesvik)
#include "tst_hesvik.moc"
