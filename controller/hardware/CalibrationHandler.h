#ifndef CALIBRATIONHANDLER_H
#define CALIBRATIONHANDLER_H

#include "GPIOCtrl.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVector>

class DravikMain;

// The key texts of the calibration file.
namespace JSON_KEYS {
constexpr const char *VER_MAJOR = "verMajor";
constexpr const char *VER_MINOR = "verMinor";
constexpr const char *BOARD_ID = "boardID";
constexpr const char *ZOOM_FACTORS = "zoomFactors";
constexpr const char *HMI = "hmi";
constexpr const char *CHARGE_MON = "chargeMon";
constexpr const char *ENABLE = "en";
constexpr const char *DEV_I2C_NUM = "i2cBus";
constexpr const char *I2C_SLAVE_ADDR = "i2cAddr";
constexpr const char *BTN_POLL = "pollButtons";
constexpr const char *GPIO = "gpio";
constexpr const char *MORV_INTERNAL_THRESH = "internalThresh";
constexpr const char *MORV_METABO18V = "metabo18V";
constexpr const char *MORV_METABO12V = "metabo12V";
constexpr const char *BUTTON_BOARD = "btnbrd";
constexpr const char *FILEHANDLER = "filehandler";
constexpr const char *FOLDER_SUFFIX = "suffix";
constexpr const char *MMC_LOCATION = "mmc";
constexpr const char *SD_LOCATION = "sd";
constexpr const char *USB_LOCATION = "usb";
constexpr const char *PATH = "path";
constexpr const char *MMCBLK = "mmcblk";
constexpr const char *USERDATA = "userdata";
constexpr const char *FLASHLIGHT = "flashlight";
constexpr const char *MAX_LED_CURRENT = "maxLEDCurrent";
constexpr const char *NUM_LED_STEPS = "numLEDSteps";
constexpr const char *PWM = "pwm";
constexpr const char *POLARITY = "polarity";
constexpr const char *AETHRA = "aethra";
constexpr const char *ENVIRONMENT = "environment";
constexpr const char *BASE_URL = "baseUrl";
constexpr const char *CERT_PATH = "certificatePath";
constexpr const char *CERT_SYMLINK = "certSymLink";
constexpr const char *S3_SYMLINK = "s3SymLink";
constexpr const char *MODULE = "module";
constexpr const char *API_VERSION = "apiVersion";
constexpr const char *TEMP_SENSOR = "temp_sensor";
constexpr const char *MAX_VALUE = "max_value";
}

// The board's calibration file (CmdOptions::mCfgFile): loaded once at
// start-up, then only read. Each accessor looks its key up afresh, stores a
// valid value in its out-parameter and returns true; a missing or invalid
// value leaves the out-parameter alone (unless noted), logs a warning and
// returns false. The caller decides what a missing value means.
class CalibrationHandler
{
public:
    static constexpr int VERSION_MAJOR = 10;
    static constexpr int VERSION_MINOR = 13;

    explicit CalibrationHandler(DravikMain &main);
    ~CalibrationHandler();

    bool init();
    bool readJsonFile();
    bool verifyJsonVersion();

    bool getBoardID(QString &boardID);
    bool getZoomFactors(QVector<double> &factors);

    bool getChargeMonitorEnabled();
    // These two set the out-parameter to -1 when the value is missing.
    bool getChargeMonitorI2CBus(int &bus);
    bool getChargeMonitorI2CAddr(int &addr);
    bool getPollButtonsEnabled();
    bool getButtonGPIOs(QVector<GPIO_CTRL::tGPIO> &list);
    // Falls back to 100 (and still returns true) when the value is missing.
    bool getInternalBattThreshold(int &threshold);
    bool getArrayOfValues(const char *key, QVector<int> &list, int invalid);

    bool getButtonBoard_I2CBus(int &bus);
    bool getButtonBoard_I2CAddr(int &addr);
    bool getButtonBoard_GPIOS(QVector<GPIO_CTRL::tGPIO> &list);

    bool getFileHandler_getFolderSuffix(QString &suffix);
    bool getFileHandler_MMCLocation(QString &location);
    bool getFileHandler_MMC_Blk(QString &blk);
    bool getFileHandler_getUserdataPart(QString &partition);
    bool getFileHandler_getSDLocation(QString &location);
    bool getFileHandler_getSD_Blk(QString &blk);
    bool getFileHandler_getUSBLocation(QString &location);
    bool getFileHandler_getUSB_Blk(QString &blk);

    bool getFlashlight_maxCurrent(int &current);
    bool getFlashlight_numLEDSteps(int &steps);
    bool getFlashlight_PWM(int &pwm);
    bool getFlashlight_polarity(QString &polarity);

    bool getAethra_environment(QString &value);
    bool getAethra_baseURL(QString &value);
    bool getAethra_certPath(QString &value);
    bool getAethra_certSymlink(QString &value);
    bool getAethra_s3Symlink(QString &value);
    bool getAethra_module(QString &value);
    bool getAethra_version(QString &value);

    bool getTempSensor_I2CBus(int &bus);
    bool getTempSensor_I2CSlaveAddr(int &addr);
    // The low 8 bits of the stored limit; 0 (no monitoring) when missing.
    bool getTempSensor_maxValue(unsigned char &maxValue);

private:
    QJsonObject root() const;
    QJsonObject section(const char *key) const;
    QJsonObject section(const char *key, const char *subKey) const;
    bool parseGPIOS(const QJsonValue &value, QVector<GPIO_CTRL::tGPIO> &list);
    bool getRequiredInt(const QJsonValue &value, int &out, const char *warning);
    bool getRequiredText(const QJsonValue &value, QString &out, const char *warning);
    bool getStorageText(const char *location, const char *key, QString &out);
    bool getAethraText(const char *key, QString &out, bool dropTrailingSlash = false);

    DravikMain &mMain;
    QJsonObject *mJsonObject = nullptr;
};

#endif // CALIBRATIONHANDLER_H
