/*
 * Runs a mosquitto process for a test, with its files in a temporary folder. The start methods go
 * through writeConfig(), which takes a new port and writes the configuration, and then launch(),
 * which returns true once the listeners accept connections. restart() goes straight to launch(),
 * so port and configuration stay as they were. startAuthenticated() also fills mPasswords, from
 * which exportSettings() hands two passwords on through the environment.
 */
#include "TestBroker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QRandomGenerator>
#include <QSet>
#include <QUdpSocket>

#include <csignal>
#include <sys/types.h>

constexpr const char TestBroker::DRAVIK_USER[];
constexpr const char TestBroker::HESVIK_USER[];
constexpr const char TestBroker::UI_USER[];
constexpr const char TestBroker::CLIENT_USER[];

TestBroker::~TestBroker()
{
    stop();
}

// A port the system gives for port 0 is free now, but the next probe may be
// given the same one again: a test takes several in a row, and each must be
// its own. No number is handed out twice in a process, TCP or UDP.
namespace {

// Returns 0 when the probe fails or when 100 tries gave only ports handed out before.
int newFreePort(int (*probe)())
{
    static QSet<int> given;
    for (int tries = 0; tries < 100; ++tries) {
        const int port = probe();
        if (port <= 0)
            return 0;
        if (!given.contains(port)) {
            given.insert(port);
            return port;
        }
    }
    return 0;
}

}

int TestBroker::freePort()
{
    // The probe socket closes as the lambda returns, which leaves the port free for the caller to
    // bind.
    return newFreePort([] {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost, 0) ? int(probe.serverPort()) : 0;
    });
}

int TestBroker::freeUdpPort()
{
    return newFreePort([] {
        QUdpSocket probe;
        return probe.bind(QHostAddress(QHostAddress::LocalHost), 0) ? int(probe.localPort()) : 0;
    });
}

bool TestBroker::start(const QByteArray &extraConfig)
{
    return writeConfig("allow_anonymous true\n", extraConfig) && launch();
}

// The password is the caller's own and is not entered in mPasswords, so password() does not learn
// it here.
bool TestBroker::startWithPassword(const QString &user, const QByteArray &password)
{
    const QString file = QDir(mDir.path()).filePath(QStringLiteral("passwd"));
    QProcess passwd;
    passwd.start(QStringLiteral("mosquitto_passwd"),
                 { QStringLiteral("-b"), QStringLiteral("-c"), file, user, QString::fromUtf8(password) });
    if (!passwd.waitForFinished(10000) || passwd.exitStatus() != QProcess::NormalExit || passwd.exitCode() != 0)
        return false;
    return writeConfig("allow_anonymous false\npassword_file " + file.toUtf8() + "\n", QByteArray()) && launch();
}

bool TestBroker::writeConfig(const QByteArray &access, const QByteArray &extraConfig)
{
    mPort = freePort();
    const QString conf = QDir(mDir.path()).filePath(QStringLiteral("mosquitto.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Running as root, the broker would drop to its own user and lose the files.
    f.write("per_listener_settings false\nuser root\n" + access);
    f.write("listener " + QByteArray::number(mPort) + " 127.0.0.1\n");
    // With per_listener_settings off, the access lines above hold for listeners added here too.
    // Listener options belong to the listener line before them, so extraConfig must open with a
    // line of its own unless it means the plain listener.
    f.write(extraConfig);
    return true;
}

bool TestBroker::startAuthenticated(const QByteArray &extraConfig)
{
    const QString pwFile = QDir(mDir.path()).filePath(QStringLiteral("passwords"));
    if (!writePasswordFile(pwFile))
        return false;
    const QString acl = QStringLiteral(VALD_SOURCE_DIR "/platform/mosquitto/vald.acl");
    return writeConfig("allow_anonymous false\npassword_file " + pwFile.toUtf8() + "\nacl_file " + acl.toUtf8() + "\n",
                       extraConfig)
        && launch();
}

bool TestBroker::writePasswordFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const char *user : { DRAVIK_USER, HESVIK_USER, UI_USER, CLIENT_USER }) {
        // Base 36 yields only digits and lower-case letters, so no colon can upset the
        // user:password line. The plain text is kept in mPasswords because the file holds only
        // hashes afterwards.
        const QByteArray pw = "pw-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        mPasswords.insert(QString::fromLatin1(user), pw);
        f.write(QByteArray(user) + ':' + pw + '\n');
    }
    // The lines must leave QFile's buffer before another process reads the file.
    f.close();
    // Hashes the plain file in place.
    return QProcess::execute(QStringLiteral("mosquitto_passwd"), { QStringLiteral("-U"), path }) == 0;
}

// Call it after a start, as mPort is 0 until then, and before starting the programs, as a child
// gets its environment when it starts.
void TestBroker::exportSettings() const
{
    qputenv("VALD_LOCAL_MQTT_PORT", QByteArray::number(mPort));
    qputenv("VALD_DRAVIK_MQTT_PASSWORD", password(QString::fromLatin1(DRAVIK_USER)));
    qputenv("VALD_HESVIK_MQTT_PASSWORD", password(QString::fromLatin1(HESVIK_USER)));
}

bool TestBroker::restart()
{
    stop();
    return mPort != 0 && launch();
}

bool TestBroker::launch()
{
    const QString conf = QDir(mDir.path()).filePath(QStringLiteral("mosquitto.conf"));
    // Given a list of folders, findExecutable() searches those and not PATH, which often lacks
    // /usr/sbin for ordinary users.
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("mosquitto"),
                                                       { QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin") });
    if (exe.isEmpty())
        return false;
    mBroker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mBroker.start(exe, { QStringLiteral("-c"), conf });
    if (!mBroker.waitForStarted(5000))
        return false;
    // Every listener (TLS ones load their certificates first) must accept.
    QList<quint16> ports;
    QFile f(conf);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("listener "))
            ports << static_cast<quint16>(line.split(' ').value(1).toUInt());
    }
    QElapsedTimer waited;
    waited.start();
    // The 10 s are shared by all ports. A port leaves the list at its first accepted connection,
    // so an empty list means success.
    while (!ports.isEmpty() && waited.elapsed() < 10000) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, ports.first());
        if (s.waitForConnected(200))
            ports.removeFirst();
        else
            QThread::msleep(50);
    }
    return ports.isEmpty();
}

void TestBroker::stop()
{
    if (mBroker.state() == QProcess::NotRunning)
        return;
    mBroker.terminate();
    // A broker halted by pause() does not act on SIGTERM; SIGKILL ends it all the same.
    if (!mBroker.waitForFinished(3000))
        mBroker.kill();
    mBroker.waitForFinished(1000);
}

bool TestBroker::pause()
{
    // The state check comes first because processId() is 0 without a process, and kill() with 0
    // signals the caller's whole process group.
    return mBroker.state() == QProcess::Running && ::kill(static_cast<pid_t>(mBroker.processId()), SIGSTOP) == 0;
}

bool TestBroker::resume()
{
    return mBroker.state() == QProcess::Running && ::kill(static_cast<pid_t>(mBroker.processId()), SIGCONT) == 0;
}
