#ifndef MORVATMELCONTROLLER_H
#define MORVATMELCONTROLLER_H

#include "atmelControllerBase.h"

#include <QMap>

#include <memory>

namespace MORV_ATMEL_CTRL {
enum eMetaboThresholds { PCT_0 = 0, PCT_10 = 10, PCT_25 = 25, PCT_50 = 50, PCT_75 = 75, PCT_100 = 100 };
// ADC value of each percentage step of a battery pack, ascending.
struct tMetaboBattery {
    QMap<eMetaboThresholds, int> adc;
};
}

// The product's side of the microcontroller link: its registers, the
// readings of the external pack, the internal battery and the battery
// temperature, and the shutdowns on an empty or hot battery.
class morvAtmelController : public atmelControllerBase
{
    Q_OBJECT
public:
    static constexpr int PROJECT_FW_VERSION = 16;
    static constexpr int INT_BATT_SHUTDOWN_ADC = 795;
    static constexpr int INT_BATT_EMPTY_ADC = 57;
    static constexpr int BATT_TEMP_HOT_ADC = 84;
    static constexpr int SHUTDOWN_DELAY_MSEC = 3000;

    explicit morvAtmelController(QObject *parent = nullptr);
    ~morvAtmelController() override;

    void init() override;
    int readBatteryADC() override;
    int upgradeFirmware(QString path) override;
    int getTwiBatteryADCHighReg() override { return 4; }
    int getTwiBatteryADCLowReg() override { return 5; }
    int getTwiFailureTestReg() override { return 13; }
    int getTwiPacketDownloadReg() override { return 11; }
    int getTwiStatusReg() override { return 3; }
    int getTwiFWVersionReg() override { return 2; }
    int selectLEDMode(uchar) override { return -1; }
    int selectLEDColor(uchar, uchar, uchar) override { return -1; }
    int selectLEDFlashRate(signed char) override { return -1; }

    int getAtmelProjectFWVersion() const { return PROJECT_FW_VERSION; }
    static QString getAtmelFWUpdateFilePath() { return QStringLiteral("/mnt/app/updates/atmelUpdate.hex"); }
    // Asks for the update file when the board reports a version other than
    // this product's and other than the one last reported.
    void checkAtmelFWVersionMatchesProject();

    // Readings; -1 when a register could not be read.
    int readExtBatteryADC();
    int readIntBatteryADC();
    int readBatteryTempADC();
    // The battery-temperature reading in force, for other threads; -1 none yet.
    int batteryTempADC() const { return mBattTempADC; }

    void processBatteryTempADC(int adc);
    int processExtBatteryPercentage(const MORV_ATMEL_CTRL::tMetaboBattery &table, int adc);
    int processIntBatteryPercentage(unsigned int adc);

    bool tempCheckEnabled() const { return mTempCheckLevel == 1; }
    bool isPulseRunning() const;
    void setPulsePeriod(int msec);

protected:
    // Reads the battery temperature into its filter and gives the accepted
    // value (-1 none yet); false when this cycle's reading failed.
    bool filterTemperature(int &accepted);
    void requestShutdown(DK_TYPES::eAppStatus reason);

    int mInternalThreshold = 0;
    int m18VBoundary = 0;
    int m12VBoundary = 0;
    MORV_ATMEL_CTRL::tMetaboBattery *m18VTable;
    MORV_ATMEL_CTRL::tMetaboBattery *m12VTable;

private:
    struct tPulse;
    void startPulse();

    int mTempCheckLevel = 0;
    std::shared_ptr<tPulse> mPulse;
    ATMEL_CTRL::tReadingFilter mTemperature;
    std::atomic<int> mBattTempADC { -1 };
};

#endif // MORVATMELCONTROLLER_H
