#ifndef TESTBROKER_H
#define TESTBROKER_H

#include "TiedProcess.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

// A mosquitto broker on a free loopback port, for one test: open to anyone,
// or, like the unit's, with logins and the unit's ACL.
class TestBroker
{
public:
    // The unit's users (platform/mosquitto/vald.acl).
    static constexpr const char DRAVIK_USER[] = "Valdrix";
    static constexpr const char HESVIK_USER[] = "hesvik";
    static constexpr const char UI_USER[] = "pomelux";
    static constexpr const char CLIENT_USER[] = "client";

    TestBroker() = default;
    ~TestBroker();

    // extraConfig is appended to the broker's configuration (TLS listeners).
    bool start(const QByteArray &extraConfig = QByteArray());
    // A broker that admits only this user with this password.
    bool startWithPassword(const QString &user, const QByteArray &password);
    // Anonymous clients refused; each user of the unit gets a password of its own.
    // extraConfig as with start().
    bool startAuthenticated(const QByteArray &extraConfig = QByteArray());
    QByteArray password(const QString &user) const { return mPasswords.value(user); }
    // Points the programs' broker settings (port, dravik's and hesvik's
    // passwords) at this broker, in this process's environment.
    void exportSettings() const;
    // Starts a stopped broker again on the same port and configuration.
    bool restart();
    void stop();
    // Stops the broker's process where it is (SIGSTOP) and lets it go on:
    // its connections stay up and nothing is read from them meanwhile.
    bool pause();
    bool resume();
    int port() const { return mPort; }
    QString configDir() const { return mDir.path(); }

    // Free loopback ports at this moment (TCP for servers, UDP for RTP).
    static int freePort();
    static int freeUdpPort();

private:
    bool launch();
    bool writeConfig(const QByteArray &access, const QByteArray &extraConfig);
    bool writePasswordFile(const QString &path);

    QTemporaryDir mDir;
    TiedProcess mBroker;
    int mPort = 0;
    QMap<QString, QByteArray> mPasswords;
};

#endif // TESTBROKER_H
