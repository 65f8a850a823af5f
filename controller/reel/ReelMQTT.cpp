/*
 * Turns topic roots into subscription filters and payload bytes into values and back, keeping no
 * state of its own beyond the finished filter list.
 */
#include "ReelMQTT.h"

namespace REEL_MQTT {

namespace {

// The "+" stands for exactly one level, so "reel/led/update/+" takes in "reel/led/update/level"
// but not the unit's own "reel/led/request/set".
QString filterOf(const char *root)
{
    return QString::fromLatin1(root) + QLatin1Char('/') + QLatin1String(UPDATE) + QLatin1String("/+");
}

}

// Filled during static initialization, so static initializers in other files must not rely on it.
const QStringList SUBSCRIBE_TOPIC_LIST = {
    filterOf(TOPIC_REEL_VERSION),     filterOf(TOPIC_REEL_BATTERY),     filterOf(TOPIC_REEL_METER),
    filterOf(TOPIC_REEL_UNIT),        filterOf(TOPIC_REEL_SONDE),       filterOf(TOPIC_REEL_LED),
    filterOf(TOPIC_REEL_ZOOM),        filterOf(TOPIC_REEL_UPGRADE_FW),  filterOf(TOPIC_REEL_UPGRADE_UBOOT),
    filterOf(TOPIC_REEL_TEMPERATURE), filterOf(TOPIC_REEL_UIU),         filterOf(TOPIC_REEL_POWER),
    filterOf(TOPIC_REEL_SSID),        filterOf(TOPIC_REEL_EXPOSURE),    filterOf(TOPIC_REEL_CLOCK),
    filterOf(TOPIC_REEL_ENGINEERING), filterOf(TOPIC_REEL_IPV4),
};

bool readInt(const QByteArray &payload, int &value)
{
    // A failed toInt returns 0, so the result goes through a local variable and the caller's value
    // stays as it was.
    bool ok = false;
    const int v = payload.toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

bool readDouble(const QByteArray &payload, double &value)
{
    bool ok = false;
    const double v = payload.toDouble(&ok);
    if (ok)
        value = v;
    return ok;
}

int toUnsigned16(int value)
{
    return static_cast<quint16>(static_cast<quint32>(value) & 0xffffu);
}

QString readText(const QByteArray &payload)
{
    const int nul = payload.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? payload : payload.left(nul));
}

QStringList readList(const QByteArray &payload)
{
    return readText(payload).split(QLatin1Char(','));
}

QByteArray intPayload(int value)
{
    return QByteArray::number(value);
}

QByteArray doublePayload(double value)
{
    return QByteArray::number(value, 'g', 6);
}

QByteArray flagPayload(bool value)
{
    return value ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace REEL_MQTT
