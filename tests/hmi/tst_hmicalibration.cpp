/*
 * Checks how CalibrationHandler reads its JSON settings, with small files written into a simulated
 * unit. Most cases are tables: a row gives the file's content and what the handler should return,
 * write out and log. load() writes the content through mSim and has the handler read it, so a case
 * makes its own TestSim and sets mSim first. Messages the handler should log are announced with
 * ignoreMessage() before the call, and a case fails if an announced one does not come.
 */
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "TestSim.h"

#include <QtTest>

// The settings file of pomelux: how it is read, its version and its values.
class TestHmiCalibration : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void readAndVersion_data();
    void readAndVersion();
    void databaseDirs_data();
    void databaseDirs();
    void mediaValues_data();
    void mediaValues();
    void simulatedUnitFile();

private:
    bool load(const QByteArray &content, CalibrationHandler &handler);
    // Points to the TestSim on the stack of the running case and is valid only until that case
    // returns.
    TestSim *mSim = nullptr;
};

void TestHmiCalibration::init()
{
    // The path is static and simulatedUnitFile() changes it, so it is set again before each row.
    CmdOptions::mConfigFilePath = QStringLiteral("/mnt/app/bin/test.json");
}

// Returns what init() says about the file. Its values can be asked for even when that is false,
// which the cases below rely on.
bool TestHmiCalibration::load(const QByteArray &content, CalibrationHandler &handler)
{
    mSim->writeFile(CmdOptions::mConfigFilePath, content);
    return handler.init();
}

void TestHmiCalibration::readAndVersion_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");

    // Version 1.2 is the only one accepted; a higher minor number is refused just like another
    // major one.
    QTest::newRow("1.2") << true << QByteArray(R"({"verMajor":1,"verMinor":2})") << true << QString();
    QTest::newRow("1.3") << true << QByteArray(R"({"verMajor":1,"verMinor":3})") << false << "incorrect version ";
    QTest::newRow("2.2") << true << QByteArray(R"({"verMajor":2,"verMinor":2})") << false << "incorrect version ";
    // 1.5 must not be cut down to 1 and pass.
    QTest::newRow("fraction") << true << QByteArray(R"({"verMajor":1.5,"verMinor":2})") << false
                              << "incorrect version ";
    QTest::newRow("no version keys") << true << QByteArray("{}") << false << "incorrect version ";
    // Text that cannot be parsed has no version either and ends in the same message.
    QTest::newRow("not JSON") << true << QByteArray("verMajor=1") << false << "incorrect version ";
    QTest::newRow("empty") << true << QByteArray() << false << "json config file is empty";
    // The length is given since the text starts with a NUL, where a plain C string would end. The
    // file has 15 bytes but is reported as empty.
    QTest::newRow("NUL first") << true << QByteArray("\0{\"verMajor\":1}", 15) << false
                               << "json config file is empty";
    QTest::newRow("missing") << false << QByteArray() << false << " problem opening json config file";
}

void TestHmiCalibration::readAndVersion()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TestSim sim;
    mSim = &sim;
    if (!message.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
    CalibrationHandler handler;
    // For the "missing" row no file is written, so init() meets a path with nothing behind it.
    const bool ok = present ? load(content, handler) : handler.init();
    QTEST(ok, "ok");
}

void TestHmiCalibration::databaseDirs_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("warning");

    QTest::newRow("no slash") << QByteArray(R"({"persistence":{"dir":"/mnt/appdata"}})") << true
                              << "/mnt/appdata/" << QString();
    QTest::newRow("slash kept") << QByteArray(R"({"persistence":{"dir":"/mnt/appdata/"}})") << true
                                << "/mnt/appdata/" << QString();
    // An empty directory is a warning, not a failure: the getter returns true and gives an empty
    // string, with no slash added.
    QTest::newRow("empty dir") << QByteArray(R"({"persistence":{"dir":""}})") << true << QString()
                               << "directory is empty";
    QTest::newRow("missing dir") << QByteArray(R"({"persistence":{}})") << true << QString()
                                 << "directory is empty";
    // A value of the wrong type makes the getter return false and leave the caller's string alone.
    QTest::newRow("string, not object") << QByteArray(R"({"persistence":"/mnt/appdata"})") << false
                                        << "untouched" << "type error ";
    QTest::newRow("missing key") << QByteArray("{}") << false << "untouched" << "type error ";
}

void TestHmiCalibration::databaseDirs()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    TestSim sim;
    mSim = &sim;
    CalibrationHandler handler;
    // These files carry no version, so init() complains; the getter still works on the content
    // that was read.
    QTest::ignoreMessage(QtCriticalMsg, "incorrect version ");
    load(content, handler);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    // A start value no row's file contains, to tell "set to empty" from "not written at all".
    QString dir = QStringLiteral("untouched");
    QTEST(handler.getPersistencePath(dir), "ok");
    QTEST(dir, "dir");
}

void TestHmiCalibration::mediaValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("suffixOk");
    QTest::addColumn<bool>("pathOk");
    QTest::addColumn<bool>("blkOk");

    QTest::newRow("all there")
            << QByteArray(R"({"filehandler":{"suffix":"MORV","sd":{"path":"/mnt/sdcard","mmcblk":"/dev/b"}}})")
            << true << true << true;
    // Numbers are not turned into strings, and each value is judged alone: the device is still
    // read beside a bad path.
    QTest::newRow("numbers") << QByteArray(R"({"filehandler":{"suffix":5,"sd":{"path":7,"mmcblk":"/dev/b"}}})")
                             << false << false << true;
    QTest::newRow("nothing") << QByteArray("{}") << false << false << false;
}

void TestHmiCalibration::mediaValues()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, suffixOk);
    QFETCH(bool, pathOk);
    QFETCH(bool, blkOk);
    TestSim sim;
    mSim = &sim;
    CalibrationHandler handler;
    QTest::ignoreMessage(QtCriticalMsg, "incorrect version ");
    load(content, handler);

    QString suffix, path, blk;
    // Announced only for the values that should be refused, and right before the getter that logs
    // it.
    if (!suffixOk)
        QTest::ignoreMessage(QtWarningMsg, "problem with filehandler.suffix");
    QCOMPARE(handler.getFileHandler_getFolderSuffix(suffix), suffixOk);
    if (!pathOk)
        QTest::ignoreMessage(QtWarningMsg, "problem with filehandler.sd.path");
    QCOMPARE(handler.getFileHandler_getSDLocation(path), pathOk);
    if (!blkOk)
        QTest::ignoreMessage(QtWarningMsg, "problem with filehandler.sd.mmcblk");
    QCOMPARE(handler.getFileHandler_getSD_Blk(blk), blkOk);
    // A refused value leaves the string empty, an accepted one fills it.
    QCOMPARE(suffix.isEmpty(), !suffixOk);
    QCOMPARE(path.isEmpty(), !pathOk);
}

void TestHmiCalibration::simulatedUnitFile()
{
    // The file of the simulated unit is complete and of the right version.
    TestSim sim;
    // Reads the file that the simulated unit has at the default path instead of one written by
    // load().
    CmdOptions::mConfigFilePath = CmdOptions::DEFAULT_CONFIG_PATH;
    CalibrationHandler handler;
    QVERIFY(handler.init());
    QString value;
    QVERIFY(handler.getPersistencePath(value));
    QCOMPARE(value, QStringLiteral("/mnt/appdata/"));
    // The getters share one string, so a value has to be compared before the next call overwrites
    // it.
    QVERIFY(handler.getDmgCatalogPath(value));
    QVERIFY(handler.getFileHandler_getFolderSuffix(value));
    QVERIFY(handler.getFileHandler_getSDLocation(value));
    QCOMPARE(value, QStringLiteral("/mnt/sdcard/DCIM/"));
    QVERIFY(handler.getFileHandler_getSD_Blk(value));
    QMap<QString, QString> translations;
    QVERIFY(handler.getTranslations(translations));
    // One translation file for each language: the map and the list of known languages both have 25
    // entries.
    QCOMPARE(translations.size(), 25);
    QCOMPARE(translations.value(QStringLiteral("german")), QStringLiteral("/mnt/appdata/translations/tr_de.dpm"));
    QCOMPARE(JSON_KEYS::LANGUAGES().size(), 25);
}

// Runs without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestHmiCalibration)
#include "tst_hmicalibration.moc"
