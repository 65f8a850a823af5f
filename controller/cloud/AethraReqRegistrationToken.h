#ifndef AETHRAREQREGISTRATIONTOKEN_H
#define AETHRAREQREGISTRATIONTOKEN_H

#include <QJsonObject>
#include <QString>

namespace QRCODE {
struct tRegistrationQRCode;
}

// The body of a registration request.
class AethraReqRegistrationToken
{
public:
    void setDeviceID(const QString &deviceID) { mDeviceID = deviceID; }
    // Takes a registration code's fields when the code is a valid one.
    void setQRRegistrationData(const QRCODE::tRegistrationQRCode &code);
    bool isValid() const;
    QJsonObject toJson() const;

    QString deviceID() const { return mDeviceID; }
    QString custID() const { return mCustID; }
    QString created() const { return mCreated; }
    QJsonObject custProps() const { return mCustProps; }

private:
    QString mDeviceID;
    QString mCustID;
    QString mCreated;
    QJsonObject mCustProps;
};

#endif // AETHRAREQREGISTRATIONTOKEN_H
