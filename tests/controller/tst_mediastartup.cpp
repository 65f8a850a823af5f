/*
 * Checks what the static Fyldex calls answer once DravikMain::init() has run in a simulated unit:
 * storage folders, block partitions and the next photo name. Each test makes its TestSim before
 * its DravikMain, and the second also rewrites the calibration file in between, so that init()
 * meets the changed values. One bus, started before the first test, serves them both.
 */
#include "DravikMain.h"
#include "Fyldex.h"
#include "TestBus.h"
#include "TestSim.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace VALD_FILE_HANDLER;

// The controller hands the media library the storages of its calibration file.
class TestMediaStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(mBus.start()); }
    void storagesComeFromTheCalibrationFile();
    void emptyLocationNamesNothing();

private:
    TestBus mBus;
};

void TestMediaStartup::storagesComeFromTheCalibrationFile()
{
    TestSim sim;
    DravikMain main;
    main.init();

    QCOMPARE(Fyldex::getStorageDir(SD_CARD).absolutePath(), sim.path("/mnt/sdcard/DCIM"));
    QCOMPARE(Fyldex::getStorageDir(INTERNAL_MEMORY).absolutePath(), sim.path("/mnt/mmc/DCIM"));
    QCOMPARE(Fyldex::getStorageDir(USB_STORAGE).absolutePath(), sim.path("/mnt/usb/DCIM"));
    QCOMPARE(Fyldex::typeToMmcBlk(SD_CARD), QString("mmcblk0p1"));
    QCOMPARE(Fyldex::typeToMmcBlk(INTERNAL_MEMORY), QString("mmcblk1p7"));
    QCOMPARE(Fyldex::typeToMmcBlk(USB_STORAGE), QString("sda1"));
    QCOMPARE(Fyldex::getNextFileName(INTERNAL_MEMORY, PHOTO), sim.path("/mnt/mmc/DCIM/100MORV/DCF_0001.jpg"));
}

// A storage without a location in the calibration file gets no names and no
// folders, least of all in the folder dravik was started from.
void TestMediaStartup::emptyLocationNamesNothing()
{
    TestSim sim;
    const QString calibration = QStringLiteral("/mnt/app/bin/valdSettings.json");
    QJsonObject root = QJsonDocument::fromJson(sim.readFile(calibration)).object();
    QJsonObject files = root.value(QStringLiteral("filehandler")).toObject();
    QJsonObject sd = files.value(QStringLiteral("sd")).toObject();
    sd.insert(QStringLiteral("path"), QString());
    // QJsonObject::value() hands out copies, so the changed sd object has to go back into files,
    // and files into root, before the text is written.
    files.insert(QStringLiteral("sd"), sd);
    root.insert(QStringLiteral("filehandler"), files);
    QVERIFY(sim.writeFile(calibration, QJsonDocument(root).toJson()));
    // An empty path resolves against the current directory, so starting in a new, empty folder
    // makes stray files visible.
    QTemporaryDir startedIn;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(startedIn.path()));
    {
        DravikMain main;
        main.init();
        QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), QString());
        QVERIFY(Fyldex::getDCIMFolders(SD_CARD).isEmpty());
        QVERIFY(Fyldex::getImageList(SD_CARD, false, ALL_FOLDERS).isEmpty());
        Fyldex::createFolder(SD_CARD, QStringLiteral("album"));
        QCOMPARE(Fyldex::getNextFileName(INTERNAL_MEMORY, PHOTO), sim.path("/mnt/mmc/DCIM/100MORV/DCF_0001.jpg"));
    }
    // This also judges createFolder() above: an album made relative to the current directory would
    // be listed here.
    QVERIFY(QDir(startedIn.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // Left before startedIn goes out of scope and deletes the folder.
    QDir::setCurrent(previous);
}

QTEST_GUILESS_MAIN(TestMediaStartup)
#include "tst_mediastartup.moc"
