#ifndef PRIVATEXSERVER_H
#define PRIVATEXSERVER_H

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QtGlobal>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace HmiTest {

// An X server of the test's own (Xvfb on the first free display), started
// before the application connects: X input (xdotool) moves this server's
// pointer, and no window of a test running beside it can take the press.
class PrivateXServer
{
public:
    ~PrivateXServer() { stop(); }

    // Sets DISPLAY to the new server; false when none could be started.
    // Two servers starting at once may pick the same free display and one
    // of them exits: that one is started again.
    bool start()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (startOnce())
                return true;
            stop();
        }
        return false;
    }

private:
    bool startOnce()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        const pid_t test = ::getpid();
        mPid = ::fork();
        if (mPid == 0) {
            ::close(fds[0]);
            // Gone with the test, however it ends (an exit in the test
            // library, a crash), and holding none of its output pipes, so
            // that no runner waits on it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != test)
                ::_exit(1);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const QByteArray fd = QByteArray::number(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x800x24", "-nolisten",
                     "tcp", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        const QByteArray display = readLine(fds[0]);
        ::close(fds[0]);
        if (mPid < 0 || display.isEmpty())
            return false;
        qputenv("DISPLAY", ":" + display);
        return true;
    }

    void stop()
    {
        if (mPid <= 0)
            return;
        ::kill(mPid, SIGTERM);
        ::waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

    // The display number Xvfb writes once it accepts clients; a busy
    // machine may take long to get there.
    static QByteArray readLine(int fd)
    {
        QByteArray line;
        pollfd p { fd, POLLIN, 0 };
        char c = 0;
        QDeadlineTimer deadline(120000);
        while (::poll(&p, 1, int(deadline.remainingTime())) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
            line.append(c);
        return line.trimmed();
    }

    pid_t mPid = -1;
};

}

// A test's main on an X server of its own: the tests beside it show windows
// and press too.
#define VALD_PRIVATE_X_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char **argv)                                                                                   \
    {                                                                                                                 \
        HmiTest::PrivateXServer xServer;                                                                              \
        if (!xServer.start()) {                                                                                       \
            fprintf(stderr, "no X server of the test's own (Xvfb)\n");                                                \
            return 1;                                                                                                 \
        }                                                                                                             \
        QGuiApplication app(argc, argv);                                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                      \
        TestObject test;                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                    \
        return QTest::qExec(&test, argc, argv);                                                                       \
    }

#endif // PRIVATEXSERVER_H
