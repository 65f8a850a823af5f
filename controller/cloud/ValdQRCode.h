#ifndef VALDQRCODE_H
#define VALDQRCODE_H

#include <QString>

namespace QRCODE {
enum eQR_TYPE { UNKNOWN_QR = 0, WIFI_QR = 1, AETHRA_REG_QR = 2, AETHRA_CTX_QR = 3 };
}

// The text of a scanned code on its way to the cloud part. Passed by
// reference, never copied.
class ValdQRCode
{
public:
    explicit ValdQRCode(const QString &text);
    ValdQRCode(const ValdQRCode &) = delete;
    ValdQRCode &operator=(const ValdQRCode &) = delete;

    QRCODE::eQR_TYPE type() const { return mType; }
    QString text() const { return mText; }

private:
    QRCODE::eQR_TYPE mType = QRCODE::UNKNOWN_QR;
    QString mText;
};

#endif // VALDQRCODE_H
