#ifndef TESTBROKER_H
#define TESTBROKER_H

#include <QProcess>
#include <QTemporaryDir>

// A mosquitto broker on a free loopback port, for one test.
class TestBroker
{
public:
    TestBroker() = default;
    ~TestBroker();

    // extraConfig is appended to the broker's configuration (TLS listeners).
    bool start(const QByteArray &extraConfig = QByteArray());
    // A broker that admits only this user with this password.
    bool startWithPassword(const QString &user, const QByteArray &password);
    // Starts a stopped broker again on the same port and configuration.
    bool restart();
    void stop();
    int port() const { return mPort; }
    QString configDir() const { return mDir.path(); }

    // Free loopback ports at this moment (TCP for servers, UDP for RTP).
    static int freePort();
    static int freeUdpPort();

private:
    bool launch();
    bool writeConfig(const QByteArray &access, const QByteArray &extraConfig);

    QTemporaryDir mDir;
    QProcess mBroker;
    int mPort = 0;
};

#endif // TESTBROKER_H
