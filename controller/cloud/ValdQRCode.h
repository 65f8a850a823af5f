/*
 * Holds the result of reading one QR code as a type and a record for each known kind. The
 * constructor does the parsing, so type() is valid at once and tells which of wifi(),
 * registration() and context() to read. The accessors return references into the object, which
 * must outlive their use.
 */
#ifndef VALDQRCODE_H
#define VALDQRCODE_H

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace QRCODE {
// UNKNOWN_QR also stands for a registration or context code that failed its checks.
enum eQR_TYPE { UNKNOWN_QR = 0, WIFI_QR = 1, AETHRA_REG_QR = 2, AETHRA_CTX_QR = 3 };

struct tWifiQRCode {
    QString ssid;
    QString password;
    QString networkType;
    bool hidden = false;
};

struct tRegistrationQRCode {
    QString version;
    QString custID;
    QJsonObject custProps;
    // Local time of parsing, not a value from the code.
    QDateTime created;
};

struct tContextQRCode {
    QString version;
    QJsonObject custProps;
};
}

// A scanned code sorted into its kind: a Wi-Fi network, a cloud registration,
// a cloud context or nothing known. Passed by reference, never copied.
class ValdQRCode
{
public:
    static const QString QR_CODE_WIFI_SSID_REGEX;
    static const QString QR_CODE_WIFI_PASSWORD_REGEX;
    static const QString QR_CODE_WIFI_NETWORK_TYPE_REGEX;
    static const QString JSON_KEY_QR_ACTION;
    static const QString JSON_KEY_VERSION;
    static const QString JSON_KEY_QR_CUSTID;
    static const QString JSON_KEY_CUST_PROPS;
    static const QString JSON_VAL_QR_TYPE_REG;
    static const QString JSON_VAL_QR_TYPE_CONTEXT;

    explicit ValdQRCode(const QString &text);
    ~ValdQRCode();
    ValdQRCode(const ValdQRCode &) = delete;
    ValdQRCode &operator=(const ValdQRCode &) = delete;

    void parseBarcodeData(const QString &text);

    QRCODE::eQR_TYPE type() const { return mType; }
    QString text() const { return mText; }
    const QRCODE::tWifiQRCode &wifi() const { return *mWifi; }
    const QRCODE::tRegistrationQRCode &registration() const { return *mRegistration; }
    const QRCODE::tContextQRCode &context() const { return *mContext; }

private:
    bool parseWifi(const QString &text);
    void parseJson(const QString &text);

    QRCODE::eQR_TYPE mType = QRCODE::UNKNOWN_QR;
    // All three are allocated in the constructor and never replaced, so the accessors can
    // dereference them whatever the type.
    std::unique_ptr<QRCODE::tWifiQRCode> mWifi;
    std::unique_ptr<QRCODE::tRegistrationQRCode> mRegistration;
    std::unique_ptr<QRCODE::tContextQRCode> mContext;
    QString mText;
};

#endif // VALDQRCODE_H
