/*
 * Sorts the text of a scanned code by trying the Wi-Fi form first and JSON second. parseWifi()
 * picks its fields out with regular expressions, while parseJson() goes by the action and then
 * checks the version. Each fills the record of its kind and sets mType, which alone tells whether
 * a record may be relied on.
 */
#include "ValdQRCode.h"
#include "JsonHelper.h"

#include <QDebug>
#include <QRegularExpression>

// The look-arounds keep the field's prefix and closing semicolon out of the match:
// "WIFI:T:WPA;S:Cafe;P:abc123;;" yields Cafe, abc123 and WPA, in whatever order the fields stand.
const QString ValdQRCode::QR_CODE_WIFI_SSID_REGEX = QStringLiteral(R"((?<=S:)((?:[^;?"$[\]+])|(?:\[\;,:]))+(?<!\;)(?=;))");
const QString ValdQRCode::QR_CODE_WIFI_PASSWORD_REGEX = QStringLiteral(R"((?<=P:)((?:\[\;,:])|(?:[^;]))+(?<!\;)(?=;))");
const QString ValdQRCode::QR_CODE_WIFI_NETWORK_TYPE_REGEX = QStringLiteral(R"((?<=T:)[a-zA-Z]+(?=;))");
const QString ValdQRCode::JSON_KEY_QR_ACTION = QStringLiteral("action");
const QString ValdQRCode::JSON_KEY_VERSION = QStringLiteral("version");
const QString ValdQRCode::JSON_KEY_QR_CUSTID = QStringLiteral("custID");
const QString ValdQRCode::JSON_KEY_CUST_PROPS = QStringLiteral("custProps");
const QString ValdQRCode::JSON_VAL_QR_TYPE_REG = QStringLiteral("register");
const QString ValdQRCode::JSON_VAL_QR_TYPE_CONTEXT = QStringLiteral("set_context");

namespace {

const QString kSupportedVersion = QStringLiteral("1.0");

QString firstMatch(const QString &pattern, const QString &text)
{
    // Gives an empty string when nothing matches, which parseWifi() takes as a missing field.
    return QRegularExpression(pattern).match(text).captured(0);
}

}

ValdQRCode::ValdQRCode(const QString &text)
    : mWifi(new QRCODE::tWifiQRCode)
    , mRegistration(new QRCODE::tRegistrationQRCode)
    , mContext(new QRCODE::tContextQRCode)
    , mText(text)
{
    parseBarcodeData(text);
}

ValdQRCode::~ValdQRCode() = default;

// May be called again with other text: mText keeps the constructor's text, and records of other
// kinds keep their old values.
void ValdQRCode::parseBarcodeData(const QString &text)
{
    if (parseWifi(text))
        return;
    QString copy = text;
    if (JsonHelper::isJSONObject(copy)) {
        parseJson(copy);
        return;
    }
    qWarning() << "unknown QR code type";
    mType = QRCODE::UNKNOWN_QR;
}

bool ValdQRCode::parseWifi(const QString &text)
{
    const QString ssid = firstMatch(QR_CODE_WIFI_SSID_REGEX, text);
    const QString password = firstMatch(QR_CODE_WIFI_PASSWORD_REGEX, text);
    const QString networkType = firstMatch(QR_CODE_WIFI_NETWORK_TYPE_REGEX, text);
    // All three fields are required, so a code without a password is not taken as Wi-Fi and goes
    // on to the JSON test.
    if (ssid.isEmpty() || password.isEmpty() || networkType.isEmpty())
        return false;
    mType = QRCODE::WIFI_QR;
    mWifi->ssid = ssid;
    mWifi->password = password;
    mWifi->networkType = networkType;
    mWifi->hidden = false;
    qDebug() << "found Wifi QR code";
    return true;
}

void ValdQRCode::parseJson(const QString &text)
{
    QString copy = text;
    const QJsonObject obj = JsonHelper::getJSONObject(copy);
    const QString action = obj.value(JSON_KEY_QR_ACTION).toString();
    const QString version = obj.value(JSON_KEY_VERSION).toString();
    // Stays unknown unless a branch below accepts the code.
    mType = QRCODE::UNKNOWN_QR;

    if (action == JSON_VAL_QR_TYPE_REG) {
        // Filled before the check, so a refused code leaves its values behind: version "1.1" with
        // custID "42" gives UNKNOWN_QR, yet registration().custID is "42".
        mRegistration->version = version;
        mRegistration->custID = obj.value(JSON_KEY_QR_CUSTID).toString();
        mRegistration->custProps = obj.value(JSON_KEY_CUST_PROPS).toObject();
        mRegistration->created = QDateTime::currentDateTime();
        if (version == kSupportedVersion && !mRegistration->custID.isEmpty()) {
            mType = QRCODE::AETHRA_REG_QR;
            qDebug() << "found Registration QR code";
        } else {
            qWarning() << "invalid registration QR code";
        }
    } else if (action == JSON_VAL_QR_TYPE_CONTEXT) {
        mContext->version = version;
        mContext->custProps = obj.value(JSON_KEY_CUST_PROPS).toObject();
        // A context needs only the right version, as a string: a JSON number makes toString()
        // return an empty one, which is refused.
        if (version == kSupportedVersion) {
            mType = QRCODE::AETHRA_CTX_QR;
            qDebug() << "found Context QR code";
        } else {
            qWarning() << "invalid context QR code";
        }
    } else {
        qWarning().noquote() << "unknown JSON QR code type action=[" + action + "]";
    }
}
