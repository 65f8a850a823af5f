#ifndef FIFOHANDLER_H
#define FIFOHANDLER_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <vector>

// Reads length-prefixed log packets from the named pipe /tmp/msgFifo while
// reading is switched on. Packets: a signed 32-bit length in native byte
// order, then that many bytes. While reading is on, the pipe is read as soon
// as it holds data, never blocking; each step takes every complete packet the
// pipe holds. A packet whose header and
// body come in separate writes is put together. After a length that cannot
// be one (negative, or text read as a length) everything the pipe holds is
// dropped, so the next well-formed write is read; the body of a packet too
// long to relay is skipped whole.
class FIFOHandler : public QObject
{
    Q_OBJECT
public:
    FIFOHandler();
    ~FIFOHandler() override;

    void init();
    bool openFifo();
    void closeFifo();

    bool isOpen() const { return mFifoFd >= 0; }
    // A read step is due, or comes when data does; without one the pipe is left alone.
    bool isStepPending() const { return mStepTimer.isActive() || (mReadNotifier && mReadNotifier->isEnabled()); }
    int maxPacketLength() const { return mMaxLength; }
    // Part of a packet came and the rest is awaited (or a long body skipped).
    bool isHoldingPartial() const { return pendingSize() > 0 || mSkipLeft > 0; }

public slots:
    void doPopFifo(bool isConn);
    // While held the pipe is not read, as while reading is off, but reading
    // goes on where it was when let go.
    void holdReading(bool hold);

signals:
    void packetData(const QByteArray &data);

private slots:
    void readFifo();

private:
    // Reads what the pipe holds now; the number of bytes that came.
    qint64 readAvailable();
    void takePackets();
    int pendingSize() const { return mEnd - mBegin; }
    char *roomForRead();
    void dropPending();
    void dropStalledPartial();
    bool mayBatch(qint64 got, qint64 sinceLastNs) const;
    void updateWakeUps(qint64 got, qint64 sinceLastNs);

    int mFifoFd = -1;
    // Our own write end: with it the pipe never reads as ended between
    // writers, which would wake the notifier without end.
    int mKeepOpenFd = -1;
    std::unique_ptr<QSocketNotifier> mReadNotifier;
    bool mbPopFifo = false;
    bool mbHeld = false;
    int mPipeSize = 0;
    int mMaxLength = 0;
    QTimer mStepTimer;
    // Bytes read and not yet taken: mBuffer[mBegin, mEnd). Reads go straight
    // into it and packets are taken where they lie, so a packet costs no
    // move of what follows it.
    std::vector<char> mBuffer;
    int mBegin = 0;
    int mEnd = 0;
    qint64 mSkipLeft = 0;
    // Packets the running step may still forward; -1 for no limit.
    int mPacketBudget = -1;
    // Packets the running step forwarded.
    qint64 mStepPackets = 0;
    QElapsedTimer mSinceProgress;
    QElapsedTimer mSinceRead;
};

#endif // FIFOHANDLER_H
