/*
 * Joins the device ID with a registration code's fields into one JSON object.
 */
#include "AethraReqRegistrationToken.h"
#include "ValdQRCode.h"

void AethraReqRegistrationToken::setQRRegistrationData(const QRCODE::tRegistrationQRCode &code)
{
    // A refused code leaves the fields of an earlier one in place.
    if (code.version != QLatin1String("1.0") || code.custID.isEmpty())
        return;
    mCustID = code.custID;
    // An invalid date gives an empty string, which isValid() then refuses.
    mCreated = code.created.toString(Qt::ISODate);
    mCustProps = code.custProps;
}

bool AethraReqRegistrationToken::isValid() const
{
    return !mCreated.isEmpty() && !mDeviceID.isEmpty() && !mCustID.isEmpty();
}

QJsonObject AethraReqRegistrationToken::toJson() const
{
    return QJsonObject { { "deviceID", mDeviceID }, { "custID", mCustID }, { "created", mCreated },
                         { "custProps", mCustProps } };
}
