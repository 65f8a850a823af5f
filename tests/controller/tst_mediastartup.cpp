#include "DravikMain.h"
#include "Fyldex.h"
#include "TestBus.h"
#include "TestSim.h"

#include <QtTest>

using namespace VALD_FILE_HANDLER;

// The controller hands the media library the storages of its calibration file.
class TestMediaStartup : public QObject
{
    Q_OBJECT
private slots:
    void storagesComeFromTheCalibrationFile();
};

void TestMediaStartup::storagesComeFromTheCalibrationFile()
{
    TestBus bus;
    QVERIFY(bus.start());
    TestSim sim;
    DravikMain main;
    main.init();

    QCOMPARE(Fyldex::getStorageDir(SD_CARD).absolutePath(), sim.path("/mnt/sdcard/DCIM"));
    QCOMPARE(Fyldex::getStorageDir(INTERNAL_MEMORY).absolutePath(), sim.path("/mnt/mmc/DCIM"));
    QCOMPARE(Fyldex::getStorageDir(USB_STORAGE).absolutePath(), sim.path("/mnt/usb/DCIM"));
    QCOMPARE(Fyldex::typeToMmcBlk(SD_CARD), QString("mmcblk0p1"));
    QCOMPARE(Fyldex::typeToMmcBlk(INTERNAL_MEMORY), QString("mmcblk1p7"));
    QCOMPARE(Fyldex::typeToMmcBlk(USB_STORAGE), QString("sda1"));
    QCOMPARE(Fyldex::getNextFileName(INTERNAL_MEMORY, PHOTO), sim.path("/mnt/mmc/DCIM/100VALDC/DCF_0001.jpg"));
}

QTEST_GUILESS_MAIN(TestMediaStartup)
#include "tst_mediastartup.moc"
