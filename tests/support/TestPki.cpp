/*
 * Makes two certificate authorities and the server and client certificates they sign, by running
 * the openssl program in one folder. make() creates the authorities first, because leaf() signs
 * with their key files, and stops at the first failure. A name whose .crt and .key both exist is
 * left as it is, so a folder chosen with keepIn() can serve many runs; keepIn() has to come before
 * make() for that.
 */
#include "TestPki.h"

#include <QDebug>
#include <QFile>
#include <QProcess>

bool TestPki::make()
{
    return authority("ca") && authority("other-ca")
            && leaf("server", "ca", "subjectAltName=IP:127.0.0.1,DNS:localhost")
            && leaf("server-other", "other-ca", "subjectAltName=IP:127.0.0.1,DNS:localhost")
            && leaf("server-wrong-ip", "ca", "subjectAltName=IP:127.0.0.2")
            && leaf("client", "ca", "extendedKeyUsage=clientAuth")
            && leaf("client-other", "other-ca", "extendedKeyUsage=clientAuth");
}

void TestPki::keepIn(const QString &folder)
{
    mDir.setPath(folder);
    mDays = QStringLiteral("3650");
}

QByteArray TestPki::pem(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray TestPki::publicKey(const QString &name)
{
    QByteArray out;
    return openssl({ "pkey", "-in", name + ".key", "-pubout" }, &out) ? out : QByteArray();
}

QByteArray TestPki::listener(int port, const QString &server) const
{
    return QStringLiteral("listener %1 127.0.0.1\ncafile %2\ncertfile %3\nkeyfile %4\nrequire_certificate true\n")
            .arg(port).arg(file("ca.crt"), file(server + ".crt"), file(server + ".key")).toUtf8();
}

bool TestPki::openssl(const QStringList &args, QByteArray *out)
{
    QProcess p;
    p.setWorkingDirectory(mDir.path());
    // With no output wanted, the error text is merged in so that the warning below can show it.
    // When output is wanted the channels stay apart, which keeps messages out of the PEM text.
    if (!out)
        p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    // This also fails when the program could not be started or runs longer than a minute.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << "openssl" << args << p.readAll();
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

bool TestPki::authority(const QString &name)
{
    if (mDir.exists(name + ".crt") && mDir.exists(name + ".key"))
        return true;
    return openssl({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
                     name + ".crt", "-days", mDays, "-subj", "/CN=" + name });
}

bool TestPki::leaf(const QString &name, const QString &ca, const QByteArray &ext)
{
    if (mDir.exists(name + ".crt") && mDir.exists(name + ".key"))
        return true;
    // The extensions are given to the signing step in a file, since "x509 -req" takes them from
    // there.
    QFile e(file(name + ".ext"));
    if (!e.open(QIODevice::WriteOnly) || e.write(ext + '\n') < 0)
        return false;
    // Closing flushes the text to disk before openssl reads it.
    e.close();
    return openssl({ "req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                     "-subj", "/CN=" + name })
            && openssl({ "x509", "-req", "-in", name + ".csr", "-CA", ca + ".crt", "-CAkey", ca + ".key",
                         "-CAcreateserial", "-out", name + ".crt", "-days", mDays, "-extfile", name + ".ext" });
}
