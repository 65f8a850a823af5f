#include "TerminationSignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Set once by install(), read by the handler.
pid_t gOwnerPid = 0;
int gPipe[2] = { -1, -1 };
const int SIGNALS[] = { SIGTERM, SIGINT };

void onSignal(int signal)
{
    if (::getpid() != gOwnerPid) {
        // A child between fork and exec: nobody reads the pipe here. The
        // default action ends it once the handler returns.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const int savedErrno = errno;
    const char byte = char(signal);
    // Full pipe: a request is already waiting, nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = savedErrno;
}

}

TerminationSignal::TerminationSignal(QObject *parent)
    : QObject(parent)
{
}

TerminationSignal::~TerminationSignal()
{
    if (!mNotifier)
        return;
    for (const int signal : SIGNALS)
        ::signal(signal, SIG_DFL);
    delete mNotifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

bool TerminationSignal::install()
{
    if (mNotifier || gPipe[0] >= 0)
        return false;
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    gOwnerPid = ::getpid();
    struct sigaction action = {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : SIGNALS)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : SIGNALS)
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    mNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &TerminationSignal::onReadable);
    return true;
}

void TerminationSignal::onReadable()
{
    char byte = 0;
    while (::read(gPipe[0], &byte, 1) == 1)
        emit requested(int(byte));
}
