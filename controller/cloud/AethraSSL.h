#ifndef AETHRASSL_H
#define AETHRASSL_H

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>

#include <memory>

// The client side of the cloud's TLS: private key, client certificate and the
// one CA the broker's certificate must chain to. Valid once a complete set is in.
class AethraSSL
{
public:
    AethraSSL();
    AethraSSL(const QString &privateKey, const QString &certificate, const QString &caCertificate);
    AethraSSL(const AethraSSL &other);
    ~AethraSSL();
    AethraSSL &operator=(const AethraSSL &other);

    bool set(const QByteArray &privateKey, const QByteArray &certificate, const QByteArray &caCertificate);
    bool set(const QSslConfiguration &other);

    bool isValid() const { return mValid; }
    const QSslConfiguration &configuration() const { return *mConfig; }

private:
    std::unique_ptr<QSslConfiguration> mConfig;
    bool mValid = false;
};

#endif // AETHRASSL_H
