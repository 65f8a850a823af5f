#ifndef FIFOHANDLER_H
#define FIFOHANDLER_H

#include <QByteArray>
#include <QObject>
#include <QTimer>

// Reads length-prefixed log packets from the named pipe /tmp/msgFifo while
// reading is switched on. Packets: a signed 32-bit length in native byte
// order, then that many bytes. The pipe is polled, never read blocking.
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
    // A read step is due; without one the pipe is left alone.
    bool isStepPending() const { return mStepTimer.isActive(); }
    int maxPacketLength() const { return mMaxLength; }

public slots:
    void doPopFifo(bool isConn);

signals:
    void packetData(const QByteArray &data);

private slots:
    void readFifo();

private:
    int mFifoFd = -1;
    bool mbPopFifo = false;
    int mMaxLength = 0;
    QTimer mStepTimer;
};

#endif // FIFOHANDLER_H
