/*
 * Builds and copies a TLS configuration that is taken over only as a complete set. Both set()
 * functions check key, certificate and CA before they change anything, and copying goes through
 * them too, so mValid turns true only with all three present.
 */
#include "AethraSSL.h"

#include <QSslCertificate>
#include <QSslKey>

AethraSSL::AethraSSL()
    : mConfig(new QSslConfiguration)
{
}

AethraSSL::AethraSSL(const QString &privateKey, const QString &certificate, const QString &caCertificate)
    : AethraSSL()
{
    set(privateKey.toUtf8(), certificate.toUtf8(), caCertificate.toUtf8());
}

AethraSSL::AethraSSL(const AethraSSL &other)
    : AethraSSL()
{
    set(QSslConfiguration(*other.mConfig));
}

AethraSSL::~AethraSSL() = default;

AethraSSL &AethraSSL::operator=(const AethraSSL &other)
{
    // Each object owns its configuration, so the contents are copied, not the pointer; an
    // incomplete source leaves this one as it was.
    if (this != &other)
        set(QSslConfiguration(*other.mConfig));
    return *this;
}

bool AethraSSL::set(const QByteArray &privateKey, const QByteArray &certificate, const QByteArray &caCertificate)
{
    // Only an RSA key in PEM form parses here; another kind gives a null key and the set is
    // refused.
    const QSslKey key(privateKey, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    const QSslCertificate local(certificate, QSsl::Pem);
    const QSslCertificate ca(caCertificate, QSsl::Pem);
    if (key.isNull() || local.isNull() || ca.isNull())
        return false;
    mConfig->setPrivateKey(key);
    mConfig->setLocalCertificate(local);
    mConfig->setCaCertificates({ ca });
    mValid = true;
    return true;
}

bool AethraSSL::set(const QSslConfiguration &other)
{
    const QList<QSslCertificate> cas = other.caCertificates();
    if (other.privateKey().isNull() || other.localCertificate().isNull() || cas.isEmpty() || cas.first().isNull())
        return false;
    *mConfig = other;
    mValid = true;
    return true;
}
