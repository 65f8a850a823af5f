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
const int kBusyStepMSec = 25;
const int kIdleStepMSec = 2000;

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
    // A body is taken in one read, so it cannot be longer than the pipe holds.
    const int capacity = ::fcntl(fd, F_GETPIPE_SZ);
    mMaxLength = (capacity > 0 ? capacity : PIPE_BUF) - static_cast<int>(sizeof(qint32));
    mFifoFd = fd;
    return true;
}

void FIFOHandler::closeFifo()
{
    if (mFifoFd < 0)
        return;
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
}

void FIFOHandler::readFifo()
{
    int delay = kIdleStepMSec;
    qint32 length = 0;
    const ssize_t got = mFifoFd >= 0 ? ::read(mFifoFd, &length, sizeof length) : -1;
    if (got == static_cast<ssize_t>(sizeof length)) {
        if (length < 0 || length > mMaxLength) {
            qDebug() << "incorrect pkt length. discard" << length << "of data";
        } else {
            QByteArray body(length, Qt::Uninitialized);
            const ssize_t n = length > 0 ? ::read(mFifoFd, body.data(), static_cast<size_t>(length)) : 0;
            if (n == length)
                emit packetData(body);
            else
                qDebug() << "incorrect pkt length. discard" << n << "of data";
        }
        delay = kBusyStepMSec;
    } else if (got > 0) {
        qDebug() << "incorrect pkt length num bytes. discard" << got << "of data";
        delay = kBusyStepMSec;
    }
    if (mbPopFifo)
        mStepTimer.start(delay);
}
