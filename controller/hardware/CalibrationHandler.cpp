/*
 * Loads a JSON configuration file into memory and hands out its values by type. init reads the
 * file, replaces the held object and accepts one exact version. The getters then go from root
 * through section to a single value; integers and texts pass through readInt or readText, which
 * turn a missing or mistyped value into a default the getter can test for. Before a successful
 * load, lookups behave as if the keys were missing.
 */
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace {

// A JSON number with a whole value that fits an int; anything else is the
// default.
int readInt(const QJsonValue &value, int defaultValue)
{
    // Numbers in quotes and booleans are refused too: "5" and true both give the default.
    if (!value.isDouble())
        return defaultValue;
    const double d = value.toDouble();
    // The range is checked before the cast, because casting a double that does not fit an int is
    // undefined. 13.0 passes as 13, while 13.5 gives the default.
    if (!std::isfinite(d) || std::floor(d) != d || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(d);
}

// A JSON string; anything else, and the empty string, reads as empty.
QString readText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

}

CalibrationHandler::CalibrationHandler(DravikMain &main)
    : mMain(main)
{
}

CalibrationHandler::~CalibrationHandler()
{
    delete mJsonObject;
}

bool CalibrationHandler::init()
{
    qDebug("CalHandler::init ");
    // The version can only be checked once the object is loaded. A version mismatch makes init
    // fail but leaves the loaded object in place, so the getters would still answer from it.
    if (!readJsonFile())
        return false;
    return verifyJsonVersion();
}

bool CalibrationHandler::readJsonFile()
{
    const QString fileName = SysEnv::path(QString::fromLocal8Bit(CmdOptions::mCfgFile));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical(" problem opening json config file");
        qWarning("%s: %s", qUtf8Printable(fileName), qUtf8Printable(file.errorString()));
        return false;
    }
    QByteArray bytes = file.readAll();
    file.close();
    // Text ends at the first NUL byte, and whatever follows it is dropped. A file that begins with
    // NUL therefore counts as empty.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString text = QString::fromUtf8(bytes);
    if (text.isEmpty()) {
        qCritical("json config file is empty");
        return false;
    }

    // Text that is not a JSON object loads as an empty object, which the
    // version check then refuses.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        qWarning("json config file %s does not hold a JSON object", qUtf8Printable(fileName));
    // The old object is released only once the new text has been read, so a reload that fails to
    // open the file or finds it empty keeps the earlier values. root returns copies, so no caller
    // holds a pointer into the deleted object.
    delete mJsonObject;
    mJsonObject = new QJsonObject(doc.object());
    return true;
}

bool CalibrationHandler::verifyJsonVersion()
{
    const QJsonObject top = root();
    // A missing version number reads as 0, which does not match the required major version of 10.
    const int major = readInt(top.value(QLatin1String(JSON_KEYS::VER_MAJOR)), 0);
    const int minor = readInt(top.value(QLatin1String(JSON_KEYS::VER_MINOR)), 0);
    qDebug("json config version %d.%d. Runtime json version %d.%d", major, minor, VERSION_MAJOR, VERSION_MINOR);
    // Both numbers must be equal; a newer minor version such as 10.14 is refused just like an
    // older one.
    if (major == VERSION_MAJOR && minor == VERSION_MINOR)
        return true;
    qCritical("incorrect version ");
    return false;
}

QJsonObject CalibrationHandler::root() const
{
    // Falls back to an empty object, so lookups made before a load find nothing and need no null
    // check of their own.
    return mJsonObject ? *mJsonObject : QJsonObject();
}

QJsonObject CalibrationHandler::section(const char *key) const
{
    // toObject gives an empty object when the key is absent or holds another type. Chained lookups
    // can therefore run to the end without checks, and the final value simply comes out undefined.
    return root().value(QLatin1String(key)).toObject();
}

QJsonObject CalibrationHandler::section(const char *key, const char *subKey) const
{
    return section(key).value(QLatin1String(subKey)).toObject();
}

bool CalibrationHandler::getBoardID(QString &boardID)
{
    return getRequiredText(root().value(QLatin1String(JSON_KEYS::BOARD_ID)), boardID, "invalid board id");
}

bool CalibrationHandler::getZoomFactors(QVector<double> &factors)
{
    const QJsonValue value = root().value(QLatin1String(JSON_KEYS::ZOOM_FACTORS));
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.isEmpty()) {
        qWarning("problem with %s", JSON_KEYS::ZOOM_FACTORS);
        return false;
    }
    // Factors are added behind whatever the caller's list already holds. An element that is not a
    // number becomes 0.0 and does not fail the call: ["a", 2] adds 0.0 and 2.0 and returns true.
    for (const QJsonValue &element : array)
        factors.append(element.toDouble(0.0));
    return true;
}

bool CalibrationHandler::getChargeMonitorEnabled()
{
    // Only the number 1 enables it. A JSON true is not a number, so it reads as 0 and leaves the
    // monitor off.
    return readInt(section(JSON_KEYS::HMI, JSON_KEYS::CHARGE_MON).value(QLatin1String(JSON_KEYS::ENABLE)), 0) == 1;
}

bool CalibrationHandler::getChargeMonitorI2CBus(int &bus)
{
    // Assigned before the check, so a failed lookup overwrites the caller's value with -1. A
    // stored -1 cannot be told from a missing one.
    bus = readInt(section(JSON_KEYS::HMI, JSON_KEYS::CHARGE_MON).value(QLatin1String(JSON_KEYS::DEV_I2C_NUM)), -1);
    return bus != -1;
}

bool CalibrationHandler::getChargeMonitorI2CAddr(int &addr)
{
    addr = readInt(section(JSON_KEYS::HMI, JSON_KEYS::CHARGE_MON).value(QLatin1String(JSON_KEYS::I2C_SLAVE_ADDR)), -1);
    return addr != -1;
}

bool CalibrationHandler::getPollButtonsEnabled()
{
    // As with the charge monitor, the number 1 is needed; an absent key means no polling.
    return readInt(section(JSON_KEYS::HMI).value(QLatin1String(JSON_KEYS::BTN_POLL)), 0) == 1;
}

bool CalibrationHandler::getButtonGPIOs(QVector<GPIO_CTRL::tGPIO> &list)
{
    return parseGPIOS(section(JSON_KEYS::HMI).value(QLatin1String(JSON_KEYS::GPIO)), list);
}

bool CalibrationHandler::getInternalBattThreshold(int &threshold)
{
    const int value = readInt(section(JSON_KEYS::HMI).value(QLatin1String(JSON_KEYS::MORV_INTERNAL_THRESH)), -1);
    if (value == -1) {
        qWarning("invalid threshold ADC %d. setting default to 100 to be safe", value);
        threshold = 100;
        return true;
    }
    threshold = value;
    return true;
}

bool CalibrationHandler::getArrayOfValues(const char *key, QVector<int> &list, int invalid)
{
    // An absent key yields an empty array: the loop does not run, nothing is added and the call
    // returns true.
    const QJsonArray array = section(JSON_KEYS::HMI).value(QLatin1String(key)).toArray();
    for (int i = 0; i < array.size(); ++i) {
        // The caller picks the marker for bad elements, so it must be a number that cannot occur
        // as real data; an element equal to it is rejected as well.
        const int value = readInt(array.at(i), invalid);
        if (value == invalid) {
            qWarning("invalid value in array. problem with data[%d] ", i);
            // Clears the whole list, including entries the caller had put there before the call.
            list.clear();
            return false;
        }
        list.append(value);
    }
    return true;
}

bool CalibrationHandler::getButtonBoard_I2CBus(int &bus)
{
    // Held in a local first, so bus keeps its earlier value when the lookup fails.
    const int value = readInt(section(JSON_KEYS::BUTTON_BOARD).value(QLatin1String(JSON_KEYS::DEV_I2C_NUM)), -1);
    if (value == -1) {
        qWarning("problem with %s.%s", JSON_KEYS::BUTTON_BOARD, JSON_KEYS::DEV_I2C_NUM);
        return false;
    }
    bus = value;
    return true;
}

bool CalibrationHandler::getButtonBoard_I2CAddr(int &addr)
{
    const int value = readInt(section(JSON_KEYS::BUTTON_BOARD).value(QLatin1String(JSON_KEYS::I2C_SLAVE_ADDR)), -1);
    if (value == -1) {
        qWarning("problem with %s.%s", JSON_KEYS::BUTTON_BOARD, JSON_KEYS::I2C_SLAVE_ADDR);
        return false;
    }
    addr = value;
    return true;
}

bool CalibrationHandler::getButtonBoard_GPIOS(QVector<GPIO_CTRL::tGPIO> &list)
{
    return parseGPIOS(section(JSON_KEYS::BUTTON_BOARD).value(QLatin1String(JSON_KEYS::GPIO)), list);
}

bool CalibrationHandler::parseGPIOS(const QJsonValue &value, QVector<GPIO_CTRL::tGPIO> &list)
{
    // This fails before the list is touched, unlike the problems inside single records further
    // down.
    if (!value.isArray()) {
        qCritical("button gpio is not an array");
        return false;
    }
    // Must match the number of values that the tGPIO initializer below takes.
    constexpr int fieldCount = 5;
    bool result = true;
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isArray()) {
            qWarning() << "inner element at idx" << i << "is not an array ";
            // A record of the wrong shape fails the result, but the loop goes on. With three
            // records of which the second has four fields, the list gains the first and third and
            // the call returns false, so a false result does not mean an empty list.
            result = false;
            continue;
        }
        const QJsonArray fields = element.toArray();
        if (fields.size() != fieldCount) {
            qWarning() << "inner gpio array[" << i << "] is the wrong size" << fields.size() << "expected" << fieldCount;
            result = false;
            continue;
        }
        int v[fieldCount];
        bool valid = true;
        for (int f = 0; f < fieldCount; ++f) {
            // -1 marks a bad field, so a record that really contains -1 is dropped too. Each field
            // is read even after a bad one, which leaves v fully set.
            v[f] = readInt(fields.at(f), -1);
            valid = valid && v[f] != -1;
        }
        if (!valid) {
            // A record with a bad field is dropped, but does not fail the list.
            qWarning() << "some elements of the gpio[" << i << "] are invalid ";
            continue;
        }
        // Fields are taken by position, so their order in the file has to follow the member order
        // of tGPIO. Dropped records leave no gap: later keys move up to a lower index.
        list.append(GPIO_CTRL::tGPIO { v[0], v[1], v[2], v[3], v[4] });
    }
    return result;
}

bool CalibrationHandler::getStorageText(const char *location, const char *key, QString &out)
{
    // The lookup is three levels deep, filehandler, then location, then key. A missing level gives
    // an empty text, which is handled like a missing value.
    const QString text = readText(section(JSON_KEYS::FILEHANDLER, location).value(QLatin1String(key)));
    if (text.isEmpty()) {
        qWarning("problem with %s.%s.%s", JSON_KEYS::FILEHANDLER, location, key);
        return false;
    }
    out = text;
    return true;
}

bool CalibrationHandler::getFileHandler_getFolderSuffix(QString &suffix)
{
    // The suffix sits directly under filehandler, not under one of the storage locations, so
    // getStorageText cannot fetch it.
    const QString text = readText(section(JSON_KEYS::FILEHANDLER).value(QLatin1String(JSON_KEYS::FOLDER_SUFFIX)));
    if (text.isEmpty()) {
        qWarning("problem with %s.%s", JSON_KEYS::FILEHANDLER, JSON_KEYS::FOLDER_SUFFIX);
        return false;
    }
    suffix = text;
    return true;
}

bool CalibrationHandler::getFileHandler_MMCLocation(QString &location)
{
    return getStorageText(JSON_KEYS::MMC_LOCATION, JSON_KEYS::PATH, location);
}

bool CalibrationHandler::getFileHandler_MMC_Blk(QString &blk)
{
    return getStorageText(JSON_KEYS::MMC_LOCATION, JSON_KEYS::MMCBLK, blk);
}

bool CalibrationHandler::getFileHandler_getUserdataPart(QString &partition)
{
    return getStorageText(JSON_KEYS::MMC_LOCATION, JSON_KEYS::USERDATA, partition);
}

bool CalibrationHandler::getFileHandler_getSDLocation(QString &location)
{
    return getStorageText(JSON_KEYS::SD_LOCATION, JSON_KEYS::PATH, location);
}

bool CalibrationHandler::getFileHandler_getSD_Blk(QString &blk)
{
    return getStorageText(JSON_KEYS::SD_LOCATION, JSON_KEYS::MMCBLK, blk);
}

bool CalibrationHandler::getFileHandler_getUSBLocation(QString &location)
{
    return getStorageText(JSON_KEYS::USB_LOCATION, JSON_KEYS::PATH, location);
}

bool CalibrationHandler::getFileHandler_getUSB_Blk(QString &blk)
{
    return getStorageText(JSON_KEYS::USB_LOCATION, JSON_KEYS::MMCBLK, blk);
}

bool CalibrationHandler::getRequiredInt(const QJsonValue &value, int &out, const char *warning)
{
    const int v = readInt(value, -1);
    if (v == -1) {
        // The warning itself is the format string, so each caller must pass a text with exactly
        // one %d.
        qWarning(warning, v);
        return false;
    }
    out = v;
    return true;
}

bool CalibrationHandler::getFlashlight_maxCurrent(int &current)
{
    return getRequiredInt(section(JSON_KEYS::FLASHLIGHT).value(QLatin1String(JSON_KEYS::MAX_LED_CURRENT)), current,
                          "invalid flashlight max LED current %d");
}

bool CalibrationHandler::getFlashlight_numLEDSteps(int &steps)
{
    return getRequiredInt(section(JSON_KEYS::FLASHLIGHT).value(QLatin1String(JSON_KEYS::NUM_LED_STEPS)), steps,
                          "invalid flashlight max steps %d");
}

bool CalibrationHandler::getFlashlight_PWM(int &pwm)
{
    return getRequiredInt(section(JSON_KEYS::FLASHLIGHT).value(QLatin1String(JSON_KEYS::PWM)), pwm,
                          "invalid flashlight pwm pin %d");
}

bool CalibrationHandler::getRequiredText(const QJsonValue &value, QString &out, const char *warning)
{
    const QString text = readText(value);
    if (text.isEmpty()) {
        // Here the warning is printed as plain text, so unlike in getRequiredInt it takes no
        // placeholder.
        qWarning("%s", warning);
        return false;
    }
    out = text;
    return true;
}

bool CalibrationHandler::getFlashlight_polarity(QString &polarity)
{
    return getRequiredText(section(JSON_KEYS::FLASHLIGHT).value(QLatin1String(JSON_KEYS::POLARITY)), polarity,
                           "invalid flashlight polarity string");
}

bool CalibrationHandler::getAethraText(const char *key, QString &out, bool dropTrailingSlash)
{
    if (!getRequiredText(section(JSON_KEYS::AETHRA).value(QLatin1String(key)), out, "invalid string"))
        return false;
    // Removes a single slash: "/a/" becomes "/a" and "/a//" becomes "/a/". The emptiness test has
    // already run, so a value of just "/" ends up empty and still returns true.
    if (dropTrailingSlash && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return true;
}

bool CalibrationHandler::getAethra_environment(QString &value)
{
    return getAethraText(JSON_KEYS::ENVIRONMENT, value);
}

bool CalibrationHandler::getAethra_baseURL(QString &value)
{
    // The trailing slash is dropped here and for the certificate path; the other texts of this
    // section are returned as stored.
    return getAethraText(JSON_KEYS::BASE_URL, value, true);
}

bool CalibrationHandler::getAethra_certPath(QString &value)
{
    return getAethraText(JSON_KEYS::CERT_PATH, value, true);
}

bool CalibrationHandler::getAethra_certSymlink(QString &value)
{
    return getAethraText(JSON_KEYS::CERT_SYMLINK, value);
}

bool CalibrationHandler::getAethra_s3Symlink(QString &value)
{
    return getAethraText(JSON_KEYS::S3_SYMLINK, value);
}

bool CalibrationHandler::getAethra_module(QString &value)
{
    return getAethraText(JSON_KEYS::MODULE, value);
}

bool CalibrationHandler::getAethra_version(QString &value)
{
    return getAethraText(JSON_KEYS::API_VERSION, value);
}

bool CalibrationHandler::getTempSensor_I2CBus(int &bus)
{
    return getRequiredInt(section(JSON_KEYS::TEMP_SENSOR).value(QLatin1String(JSON_KEYS::DEV_I2C_NUM)), bus,
                          "invalid cfast i2c device num %d");
}

bool CalibrationHandler::getTempSensor_I2CSlaveAddr(int &addr)
{
    return getRequiredInt(section(JSON_KEYS::TEMP_SENSOR).value(QLatin1String(JSON_KEYS::I2C_SLAVE_ADDR)), addr,
                          "invalid cfast i2c slave addr %d");
}

bool CalibrationHandler::getTempSensor_maxValue(unsigned char &maxValue)
{
    // Here the default is 0, not -1, so a missing limit and a stored 0 look the same to the
    // caller.
    const int value = readInt(section(JSON_KEYS::TEMP_SENSOR).value(QLatin1String(JSON_KEYS::MAX_VALUE)), 0);
    // Keeps the low byte: 85 stays 85, while 300 becomes 44 and 256 becomes 0.
    maxValue = static_cast<unsigned char>(value & 0xFF);
    return true;
}
