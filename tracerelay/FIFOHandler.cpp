#include "FIFOHandler.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const FIFO_PATH = "/tmp/msgFifo";
// The first step after reading is switched on, and the check of a packet
// begun and not finished.
const int kBusyStepMSec = 25;
// Steps on a timer alone (no notifier): after a step that found nothing.
const int kIdleStepMSec = 2000;
// The next read after one that got packets at a slow pace, so that one
// wake-up takes many small packets; only while the pipe takes what comes in
// that time several times over (kBatchShare), so that no writer waits on it.
const int kStreamStepMSec = 1;
const qint64 kBatchShare = 4;
const qint64 kBatchPacketBytes = 1024;
// A packet begun and not finished within this time is given up.
const int kPartialHoldMSec = 1000;
// A length above the packet bound but below this is a real packet too long
// to relay, and its body is skipped; anything larger is no length at all
// (text read as one starts at 0x20000000).
const qint64 kSkipLimit = 16 * 1024 * 1024;
// What one step reads at most, so a flood cannot hold up the event loop.
const qint64 kStepReadLimit = 4 * 1024 * 1024;
const qint64 kChunk = 65536;
// What the pipe is given room for, as far as an unprivileged process may.
const int kPipeRoom = 1024 * 1024;
// The longest body relayed: what a pipe of the system's usual 64 KiB carries
// whole beside its length. Fixed, not read from the pipe: a pipe left open by
// a writer keeps the room an earlier run gave it.
const int kMaxPacketLength = 65536 - static_cast<int>(sizeof(qint32));

QByteArray fifoPath()
{
    return QFile::encodeName(SysEnv::path(QString::fromLatin1(FIFO_PATH)));
}

bool isFifo(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Only a pipe goes: a file or link planted at the path is not ours.
void removeFifo(const QByteArray &path)
{
    if (isFifo(path))
        ::unlink(path.constData());
}

}

FIFOHandler::FIFOHandler()
{
    mStepTimer.setSingleShot(true);
    connect(&mStepTimer, &QTimer::timeout, this, &FIFOHandler::readFifo);
}

FIFOHandler::~FIFOHandler()
{
    closeFifo();
}

void FIFOHandler::init()
{
    const bool open = openFifo();
    qDebug() << "fifo open = " << open;
}

bool FIFOHandler::openFifo()
{
    const QByteArray path = fifoPath();
    const bool created = ::mkfifo(path.constData(), 0666) == 0;
    if (!created && errno != EEXIST) {
        qWarning() << "couldn't create the fifo " << std::strerror(errno);
        return false;
    }
    // Whatever stands at the path must be a pipe itself, not a link to
    // something or a plain file; the checks on the open descriptor close the
    // gap between looking and opening.
    struct stat before;
    if (::lstat(path.constData(), &before) != 0 || !S_ISFIFO(before.st_mode)) {
        qWarning() << "couldnt open the fifo " << "the path is not a named pipe";
        return false;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        qWarning() << "couldnt open the fifo " << std::strerror(errno);
        removeFifo(path);
        return false;
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISFIFO(opened.st_mode) || opened.st_ino != before.st_ino
            || opened.st_dev != before.st_dev) {
        qWarning() << "couldnt open the fifo " << "the path is not a named pipe";
        ::close(fd);
        return false;
    }
    // Writers of other users need 0666, whatever the umask took away.
    if (created)
        ::fchmod(fd, 0666);
    // More room lets writers of large packets run ahead of the reader's
    // wake-ups rather than wait for each; the packets taken stay the same.
    const int grown = ::fcntl(fd, F_SETPIPE_SZ, kPipeRoom);
    const int capacity = grown > 0 ? grown : ::fcntl(fd, F_GETPIPE_SZ);
    mPipeSize = capacity > 0 ? capacity : PIPE_BUF;
    // A body must still fit the pipe whole, should it be smaller.
    mMaxLength = qMin(kMaxPacketLength, mPipeSize - static_cast<int>(sizeof(qint32)));
    mFifoFd = fd;
    // Through the open descriptor, not the path: the same pipe for certain.
    mKeepOpenFd = ::open(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(),
                         O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (mKeepOpenFd < 0)
        qWarning() << "the fifo is read on a timer only:" << std::strerror(errno);
    mReadNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    mReadNotifier->setEnabled(false);
    connect(mReadNotifier.get(), &QSocketNotifier::activated, this, &FIFOHandler::readFifo);
    return true;
}

void FIFOHandler::closeFifo()
{
    if (mFifoFd < 0)
        return;
    mReadNotifier.reset();
    if (mKeepOpenFd >= 0)
        ::close(mKeepOpenFd);
    mKeepOpenFd = -1;
    ::close(mFifoFd);
    mFifoFd = -1;
    removeFifo(fifoPath());
}

void FIFOHandler::doPopFifo(bool isConn)
{
    mbPopFifo = isConn;
    if (isConn) {
        qDebug() << "start the FIFO";
        mStepTimer.start(kBusyStepMSec);
    } else {
        qDebug() << "stop the FIFO";
    }
    updateWakeUps(0, -1);
}

void FIFOHandler::holdReading(bool hold)
{
    if (hold == mbHeld)
        return;
    mbHeld = hold;
    if (hold) {
        mStepTimer.stop();
    } else {
        // The wait was ours, not a writer's that left a packet unfinished.
        mSinceProgress.start();
        if (mbPopFifo)
            mStepTimer.start(0);
    }
    updateWakeUps(0, -1);
}

void FIFOHandler::readFifo()
{
    // A step that comes while held (one a play request started) reads
    // nothing, and the wait for an unfinished packet's rest is not the
    // writer's: the step after the hold goes on where reading was.
    if (mbHeld)
        return;
    // A step that was due when reading went off forwards one packet at most.
    mPacketBudget = mbPopFifo ? -1 : 1;
    mStepPackets = 0;
    const qint64 sinceLastNs = mSinceRead.isValid() ? mSinceRead.nsecsElapsed() : -1;
    mSinceRead.start();
    const qint64 got = readAvailable();
    if (got > 0)
        mSinceProgress.start();
    takePackets();
    if (got == 0 && isHoldingPartial() && mSinceProgress.hasExpired(kPartialHoldMSec))
        dropStalledPartial();
    updateWakeUps(got, sinceLastNs);
}

// Whether the next read may wait a while for more: small packets came,
// none is unfinished, and at the pace they came (got bytes since the read
// before, sinceLastNs ago) the pipe holds what comes meanwhile several times
// over. A fast writer is read as soon as data is there, and so are large
// packets, whose wake-ups cost little beside their bytes.
bool FIFOHandler::mayBatch(qint64 got, qint64 sinceLastNs) const
{
    if (got <= 0 || isHoldingPartial() || got * kBatchShare > mPipeSize
            || got > mStepPackets * kBatchPacketBytes)
        return false;
    if (sinceLastNs < 0)
        return true;
    return got * kBatchShare * kStreamStepMSec * 1000000 <= mPipeSize * sinceLastNs;
}

// Data wakes the reader at once, so a writer never waits on a full pipe for
// a timer; only the rest of an unfinished packet is waited for on one (it may
// never come). While small packets come slowly, the next read is a short
// while later rather than at each write, so that one wake-up takes many of
// them. Without our own write end, a timer step takes the notifier's place.
void FIFOHandler::updateWakeUps(qint64 got, qint64 sinceLastNs)
{
    const bool notified = mbPopFifo && !mbHeld && mReadNotifier && mKeepOpenFd >= 0;
    const bool batch = notified && mayBatch(got, sinceLastNs);
    if (mReadNotifier)
        mReadNotifier->setEnabled(notified && !batch);
    if (!mbPopFifo || mbHeld)
        return;
    // The wait for more replaces a check of an unfinished packet that no
    // longer is one: that one would hold the next read back.
    if (batch)
        mStepTimer.start(kStreamStepMSec);
    else if (mStepTimer.isActive())
        return;
    else if (isHoldingPartial())
        mStepTimer.start(kBusyStepMSec);
    else if (!notified)
        mStepTimer.start(got > 0 ? kBusyStepMSec : kIdleStepMSec);
}

qint64 FIFOHandler::readAvailable()
{
    if (mFifoFd < 0)
        return 0;
    qint64 total = 0;
    while (total < kStepReadLimit && mPacketBudget != 0 && !mbHeld) {
        const ssize_t n = ::read(mFifoFd, roomForRead(), kChunk);
        if (n <= 0)
            break;
        total += n;
        mEnd += static_cast<int>(n);
        takePackets();
        // A pipe gives all it holds up to the size asked for: a shorter read
        // emptied it, and one more read would only find that out.
        if (n < kChunk)
            break;
    }
    return total;
}

// Room for one chunk after what is pending; what is pending moves to the
// front first, once per read rather than once per packet.
char *FIFOHandler::roomForRead()
{
    const int pending = pendingSize();
    if (mBegin > 0) {
        if (pending > 0)
            std::memmove(mBuffer.data(), mBuffer.data() + mBegin, static_cast<size_t>(pending));
        mBegin = 0;
        mEnd = pending;
    }
    const size_t needed = static_cast<size_t>(mEnd + kChunk);
    if (mBuffer.size() < needed)
        mBuffer.resize(needed);
    return mBuffer.data() + mEnd;
}

void FIFOHandler::takePackets()
{
    // Bytes of a body being skipped go as they come.
    const qint64 skipped = qMin<qint64>(mSkipLeft, pendingSize());
    mSkipLeft -= skipped;
    mBegin += static_cast<int>(skipped);
    while (mPacketBudget != 0 && mSkipLeft == 0 && pendingSize() >= static_cast<int>(sizeof(qint32))) {
        const char *at = mBuffer.data() + mBegin;
        qint32 length = 0;
        std::memcpy(&length, at, sizeof length);
        if (length < 0 || length > kSkipLimit) {
            qDebug() << "incorrect pkt length. discard" << length << "of data";
            dropPending();
            return;
        }
        if (length > mMaxLength) {
            qDebug() << "incorrect pkt length. discard" << length << "of data";
            mBegin += static_cast<int>(sizeof length);
            const int now = static_cast<int>(qMin<qint64>(length, pendingSize()));
            mBegin += now;
            mSkipLeft = length - now;
            continue;
        }
        if (pendingSize() < static_cast<int>(sizeof length) + length)
            return;
        mBegin += static_cast<int>(sizeof length) + length;
        if (mPacketBudget > 0)
            --mPacketBudget;
        ++mStepPackets;
        emit packetData(QByteArray(at + sizeof length, length));
    }
    if (mBegin == mEnd)
        mBegin = mEnd = 0;
}

// Whatever follows a bad length cannot be told apart from it: all of it
// goes, what is buffered and what the pipe holds now.
void FIFOHandler::dropPending()
{
    mBegin = mEnd = 0;
    mSkipLeft = 0;
    if (mFifoFd < 0)
        return;
    char chunk[kChunk];
    qint64 total = 0;
    while (total < kStepReadLimit) {
        const ssize_t n = ::read(mFifoFd, chunk, sizeof chunk);
        if (n <= 0)
            break;
        total += n;
    }
}

void FIFOHandler::dropStalledPartial()
{
    if (mSkipLeft > 0) {
        qDebug() << "incorrect pkt length. discard" << mSkipLeft << "of data";
    } else if (pendingSize() < static_cast<int>(sizeof(qint32))) {
        qDebug() << "incorrect pkt length num bytes. discard" << pendingSize() << "of data";
    } else {
        qDebug() << "incorrect pkt length. discard" << pendingSize() - static_cast<int>(sizeof(qint32))
                 << "of data";
    }
    mBegin = mEnd = 0;
    mSkipLeft = 0;
}
