#ifndef TESTPKI_H
#define TESTPKI_H

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A small certificate authority made with openssl in a temporary folder:
// "ca" and "other-ca", servers for 127.0.0.1 signed by each ("server",
// "server-other"), one for another address ("server-wrong-ip") and client
// certificates ("client", "client-other").
class TestPki
{
public:
    bool make();
    // Keeps the authority in this folder instead of a temporary one: what is
    // there already is used as it is, the rest made, for years.
    void keepIn(const QString &folder);
    QString file(const QString &name) const { return mDir.filePath(name); }
    QByteArray pem(const QString &name) const;
    // The public half of a key, PEM.
    QByteArray publicKey(const QString &name);
    // A mosquitto listener on loopback that requires a client certificate of "ca".
    QByteArray listener(int port, const QString &server) const;

private:
    bool openssl(const QStringList &args, QByteArray *out = nullptr);
    bool authority(const QString &name);
    bool leaf(const QString &name, const QString &ca, const QByteArray &ext);

    QTemporaryDir mTemp;
    QDir mDir { mTemp.path() };
    QString mDays = QStringLiteral("30");
};

#endif // TESTPKI_H
