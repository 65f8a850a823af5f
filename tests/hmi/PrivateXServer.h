#ifndef PRIVATEXSERVER_H
#define PRIVATEXSERVER_H

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace HmiTest {

// An X server of the test's own (Xvfb on the first free display), started
// before the application connects: X input (xdotool) moves this server's
// pointer, and no window of a test running beside it can take the press.
class PrivateXServer
{
public:
    ~PrivateXServer()
    {
        if (mPid <= 0)
            return;
        ::kill(mPid, SIGTERM);
        ::waitpid(mPid, nullptr, 0);
    }

    // Sets DISPLAY to the new server; false when none could be started.
    bool start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(fds[0]);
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

private:
    // The display number Xvfb writes once it accepts clients.
    static QByteArray readLine(int fd)
    {
        QByteArray line;
        pollfd p { fd, POLLIN, 0 };
        char c = 0;
        while (::poll(&p, 1, 20000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
            line.append(c);
        return line.trimmed();
    }

    pid_t mPid = -1;
};

}

// main() of a test whose windows live on an X server of its own: they neither
// cover the windows of the tests beside it nor take their X input.
#define HMITEST_MAIN_ON_PRIVATE_X(TestObject) \
    int main(int argc, char **argv) \
    { \
        HmiTest::PrivateXServer xServer; \
        if (!xServer.start()) { \
            std::fprintf(stderr, "no X server of the test's own (Xvfb)\n"); \
            return 1; \
        } \
        QGuiApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject test; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&test, argc, argv); \
    }

#endif // PRIVATEXSERVER_H
