/*
 * Loads board calibration files through CalibrationHandler and checks which files are refused,
 * what each accessor returns and which warnings it logs. One DravikMain, built over a TestSim file
 * tree, supplies the answers for the unit's own file, and these are the baseline for later tests.
 * A test writes a changed document to a second path, loads it into a fresh handler, and compares
 * the full set of answers with the baseline plus the expected differences. Log messages are
 * captured in a global list between init() and cleanup(), so a test must clear that list after
 * loading if it wants to judge the accessors alone.
 */
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "TestSim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

using Answers = QMap<QString, QString>;

// The unit file is only read here, as the source of the baseline and of the documents that tests
// modify. Changed documents go to kTestFile, so one test cannot spoil the input of the next.
const char *const kUnitFile = "/mnt/app/bin/valdSettings.json";
const char *const kTestFile = "/mnt/app/bin/testSettings.json";

// Global because a Qt message handler is a plain function pointer and cannot carry an object with
// it. init() empties it before each test function and each data row.
QStringList gLog;

// Replaces the current handler and does not pass messages on, so while it is installed the
// captured text is found only in gLog.
void collect(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    // The message type is used as the index, so the order must follow the QtMsgType values: debug
    // 0, warning 1, critical 2, fatal 3, info 4. Info comes last although it is less severe than a
    // warning.
    static const char *const tags[] = { "D:", "W:", "C:", "F:", "I:" };
    gLog.append(QLatin1String(tags[type]) + msg);
}

// Warnings and critical lines only: what a reader of the log sees as trouble.
QStringList problems()
{
    // The lines keep their logging order and their prefix. Tests compare this list exactly, so an
    // additional, repeated or reordered warning fails them.
    QStringList out;
    // qAsConst keeps the loop from detaching, and so copying, the shared global list.
    for (const QString &line : qAsConst(gLog)) {
        if (line.startsWith(QLatin1String("W:")) || line.startsWith(QLatin1String("C:")))
            out.append(line);
    }
    return out;
}

// Joins the return value and the out-parameter in one string, so a single map comparison covers
// both. Accessors without an out-parameter pass an empty value and end in a space, as in "true ".
QString answer(bool ok, const QString &value)
{
    return (ok ? QStringLiteral("true ") : QStringLiteral("false ")) + value;
}

// Writes a record as number/direction/edge/activeLow/value and separates records by a space: one
// record reads "132/1/3/0/0". An empty list gives an empty string.
QString gpioText(const QVector<GPIO_CTRL::tGPIO> &list)
{
    QStringList records;
    for (const GPIO_CTRL::tGPIO &g : list)
        records.append(QStringLiteral("%1/%2/%3/%4/%5").arg(g.number).arg(g.direction).arg(g.edge)
                               .arg(g.activeLow).arg(g.value));
    return records.join(QLatin1Char(' '));
}

// Serves both int and double lists. QString::number drops trailing zeros of a double, so 1.0 and
// 1.5 come out as "1,1.5".
template<typename T>
QString listText(const QVector<T> &list)
{
    QStringList items;
    for (T v : list)
        items.append(QString::number(v));
    return items.join(QLatin1Char(','));
}

// Every accessor's result and out-parameter. Out-parameters start from
// sentinels, so an accessor that leaves them alone shows "12345" or "unset".
Answers answers(CalibrationHandler &cal)
{
    // A QMap sorts by key, so expected tables may list accessors in whatever order they like. The
    // order of the calls below still matters, because it decides the order in which warnings reach
    // the log.
    Answers a;
    // Takes a pointer to a member function, so each accessor with this signature needs one line.
    // The name is passed separately and becomes the map key that the expected tables must spell
    // identically.
    auto text = [&a](const char *name, bool (CalibrationHandler::*get)(QString &), CalibrationHandler &c) {
        QString v = QStringLiteral("unset");
        const bool ok = (c.*get)(v);
        a.insert(QLatin1String(name), answer(ok, v));
    };
    auto number = [&a](const char *name, bool (CalibrationHandler::*get)(int &), CalibrationHandler &c) {
        int v = 12345;
        const bool ok = (c.*get)(v);
        a.insert(QLatin1String(name), answer(ok, QString::number(v)));
    };
    // The list starts empty, so the text shows just what the accessor appended, even when it
    // returned false. "false 12/1/0/0/0" means that one record was added before the failure.
    auto gpios = [&a](const char *name, bool (CalibrationHandler::*get)(QVector<GPIO_CTRL::tGPIO> &),
                      CalibrationHandler &c) {
        QVector<GPIO_CTRL::tGPIO> v;
        const bool ok = (c.*get)(v);
        a.insert(QLatin1String(name), answer(ok, gpioText(v)));
    };

    text("getBoardID", &CalibrationHandler::getBoardID, cal);
    QVector<double> zoom;
    const bool zoomOk = cal.getZoomFactors(zoom);
    a.insert(QStringLiteral("getZoomFactors"), answer(zoomOk, listText(zoom)));
    a.insert(QStringLiteral("getChargeMonitorEnabled"), answer(cal.getChargeMonitorEnabled(), QString()));
    number("getChargeMonitorI2CBus", &CalibrationHandler::getChargeMonitorI2CBus, cal);
    number("getChargeMonitorI2CAddr", &CalibrationHandler::getChargeMonitorI2CAddr, cal);
    a.insert(QStringLiteral("getPollButtonsEnabled"), answer(cal.getPollButtonsEnabled(), QString()));
    gpios("getButtonGPIOs", &CalibrationHandler::getButtonGPIOs, cal);
    number("getInternalBattThreshold", &CalibrationHandler::getInternalBattThreshold, cal);
    // These two entries are stored under the JSON key itself and not under a method name, because
    // both come from getArrayOfValues. The last argument, -1, is the number to be treated as
    // invalid.
    for (const char *key : { JSON_KEYS::MORV_METABO18V, JSON_KEYS::MORV_METABO12V }) {
        QVector<int> values;
        const bool ok = cal.getArrayOfValues(key, values, -1);
        a.insert(QLatin1String(key), answer(ok, listText(values)));
    }
    number("getButtonBoard_I2CBus", &CalibrationHandler::getButtonBoard_I2CBus, cal);
    number("getButtonBoard_I2CAddr", &CalibrationHandler::getButtonBoard_I2CAddr, cal);
    gpios("getButtonBoard_GPIOS", &CalibrationHandler::getButtonBoard_GPIOS, cal);
    text("getFileHandler_getFolderSuffix", &CalibrationHandler::getFileHandler_getFolderSuffix, cal);
    text("getFileHandler_MMCLocation", &CalibrationHandler::getFileHandler_MMCLocation, cal);
    text("getFileHandler_MMC_Blk", &CalibrationHandler::getFileHandler_MMC_Blk, cal);
    text("getFileHandler_getUserdataPart", &CalibrationHandler::getFileHandler_getUserdataPart, cal);
    text("getFileHandler_getSDLocation", &CalibrationHandler::getFileHandler_getSDLocation, cal);
    text("getFileHandler_getSD_Blk", &CalibrationHandler::getFileHandler_getSD_Blk, cal);
    text("getFileHandler_getUSBLocation", &CalibrationHandler::getFileHandler_getUSBLocation, cal);
    text("getFileHandler_getUSB_Blk", &CalibrationHandler::getFileHandler_getUSB_Blk, cal);
    number("getFlashlight_maxCurrent", &CalibrationHandler::getFlashlight_maxCurrent, cal);
    number("getFlashlight_numLEDSteps", &CalibrationHandler::getFlashlight_numLEDSteps, cal);
    number("getFlashlight_PWM", &CalibrationHandler::getFlashlight_PWM, cal);
    text("getFlashlight_polarity", &CalibrationHandler::getFlashlight_polarity, cal);
    text("getAethra_environment", &CalibrationHandler::getAethra_environment, cal);
    text("getAethra_baseURL", &CalibrationHandler::getAethra_baseURL, cal);
    text("getAethra_certPath", &CalibrationHandler::getAethra_certPath, cal);
    text("getAethra_certSymlink", &CalibrationHandler::getAethra_certSymlink, cal);
    text("getAethra_s3Symlink", &CalibrationHandler::getAethra_s3Symlink, cal);
    text("getAethra_module", &CalibrationHandler::getAethra_module, cal);
    text("getAethra_version", &CalibrationHandler::getAethra_version, cal);
    number("getTempSensor_I2CBus", &CalibrationHandler::getTempSensor_I2CBus, cal);
    number("getTempSensor_I2CSlaveAddr", &CalibrationHandler::getTempSensor_I2CSlaveAddr, cal);
    // The sentinel is 7 because 12345 does not fit an unsigned char. A result of "true 0"
    // therefore proves that the accessor wrote the 0 itself.
    unsigned char limit = 7;
    const bool limitOk = cal.getTempSensor_maxValue(limit);
    a.insert(QStringLiteral("getTempSensor_maxValue"), answer(limitOk, QString::number(limit)));
    return a;
}

// "a.b.c" in the object: set to the value, or removed when the value is undefined.
void setPath(QJsonObject &obj, const QStringList &keys, const QJsonValue &value)
{
    // The last key ends the recursion. The list must hold at least one key, since first() is
    // called on it without a check.
    if (keys.size() == 1) {
        if (value.isUndefined())
            obj.remove(keys.first());
        else
            obj.insert(keys.first(), value);
        return;
    }
    // toObject() returns a separate value, so a change to inner does not reach obj until it is
    // inserted again below. If the key is absent or not an object, inner starts empty and the path
    // is created: "a.b" set to 5 in {} gives {"a": {"b": 5}}.
    QJsonObject inner = obj.value(keys.first()).toObject();
    setPath(inner, keys.mid(1), value);
    obj.insert(keys.first(), inner);
}

// A JSON fragment ("5", "\"x\"", "[1, 2]"); empty text stands for a removed key.
QJsonValue fragment(const QByteArray &json)
{
    // Undefined makes setPath() remove the key. The text "null" is different: it gives a JSON
    // null, and the key stays in the document.
    if (json.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    // The brackets turn a bare value into an array document, since a JSON document in Qt 5 must be
    // an object or an array at the top. Text that does not parse gives an empty array, whose at(0)
    // is Undefined, so a typing error in a test row would remove the key instead of setting it.
    return QJsonDocument::fromJson("[" + json + "]").array().at(0);
}

}

// The board calibration file and every value read from it.
class TestCalibration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // Runs after each data row as well as after each plain test, also when the test failed, so no
    // row finds a file left by the one before it.
    void cleanup();

    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void acceptedVersions_data();
    void acceptedVersions();
    void unitFileAnswersEveryAccessor();
    void missingSectionFailsOnlyItsAccessors_data();
    void missingSectionFailsOnlyItsAccessors();
    void valueRules_data();
    void valueRules();
    void listsKeepOrDropWhatTheyHeld();

private:
    // Builds a new object from the unit file at each call, so the caller may change the result
    // freely.
    QJsonObject unitDocument() const;
    bool loadDocument(CalibrationHandler &cal, const QJsonObject &doc);

    // Owned by this class through raw pointers, created once in initTestCase() and shared by all
    // tests. The handlers that tests create take mMain by reference, so it has to outlive them.
    TestSim *mSim = nullptr;
    DravikMain *mMain = nullptr;
    // Answers for the unmodified unit file. Tests copy this map and replace single entries, which
    // also checks that the other accessors are unaffected.
    Answers mUnitAnswers;
    // The handler that was active before init(), kept so that cleanup() can put it back.
    QtMessageHandler mOldHandler = nullptr;
};

void TestCalibration::initTestCase()
{
    // The simulated file tree has to exist before DravikMain is built, because the main object
    // loads the unit's calibration while it is constructed.
    mSim = new TestSim;
    QVERIFY(mSim->isValid());
    CmdOptions::reset();
    // The unit's own file loads in the main object, or this process would end here.
    mMain = new DravikMain;
    // QVERIFY returns from this function on failure, so the null pointer is not dereferenced on
    // the next line.
    QVERIFY(mMain->calibration());
    mUnitAnswers = answers(*mMain->calibration());
}

void TestCalibration::cleanupTestCase()
{
    // The main object goes first, while the file tree it was built on still exists. If the setup
    // stopped early, a pointer may still be null, which delete accepts.
    delete mMain;
    delete mSim;
    CmdOptions::reset();
}

void TestCalibration::init()
{
    // Clearing comes before the handler is installed, so the log holds only messages from this
    // test onward and none from building the main object.
    gLog.clear();
    mOldHandler = qInstallMessageHandler(collect);
    // Handlers loaded from here on read the test path. The one inside mMain was loaded before this
    // call and keeps the values of the unit file.
    CmdOptions::setConfigFile(kTestFile);
}

void TestCalibration::cleanup()
{
    qInstallMessageHandler(mOldHandler);
    // A row may leave a file or a folder at this path. QFile::remove does not delete a folder, so
    // the next line deals with that case. Both calls do no harm when nothing is there.
    QFile::remove(mSim->path(QLatin1String(kTestFile)));
    QDir(mSim->path(QLatin1String(kTestFile))).removeRecursively();
}

QJsonObject TestCalibration::unitDocument() const
{
    // If the file cannot be read or parsed, the result is an empty object. The missing-section
    // test checks that the key is present before removing it, so such a document does not pass
    // unnoticed there.
    return QJsonDocument::fromJson(mSim->readFile(QLatin1String(kUnitFile))).object();
}

// Returns a bool instead of using QVERIFY inside, because that macro only leaves the function it
// stands in and the calling test would carry on.
bool TestCalibration::loadDocument(CalibrationHandler &cal, const QJsonObject &doc)
{
    // The && keeps init() from running when the write failed, so the handler is not tested against
    // an earlier document.
    return mSim->writeFile(QLatin1String(kTestFile), QJsonDocument(doc).toJson()) && cal.init();
}

void TestCalibration::badFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    // The expected lines must match the log character for character, including the space after
    // "C:" here and the trailing space of the version line.
    const QString opening = QStringLiteral("C: problem opening json config file");
    const QString empty = QStringLiteral("C:json config file is empty");
    const QString version = QStringLiteral("C:incorrect version ");
    // The %1 stands for the full path inside the simulated tree, which badFilesAreRefused() fills
    // in.
    const QString notObject = QStringLiteral("W:json config file %1 does not hold a JSON object");
    // Completes the object opened in a row, closing brace included, so those rows are valid JSON
    // and fail on their version alone.
    const QByteArray body = ", \"boardID\": \"b\" }";

    // "<missing>" and "<folder>" are not contents: no file, and a folder in its place.
    QTest::newRow("missing") << QByteArray("<missing>") << QStringList { opening };
    QTest::newRow("unreadable") << QByteArray("<folder>") << QStringList { opening };
    QTest::newRow("empty") << QByteArray() << QStringList { empty };
    // The length is given explicitly because a QByteArray built from a plain C string would stop
    // at the leading NUL. The expected message shows that such content counts as empty, whatever
    // follows that byte.
    QTest::newRow("text after a NUL byte") << QByteArray("\0{\"verMajor\": 10}", 18) << QStringList { empty };
    // Content that is not an object logs two lines: the warning about the object, then the version
    // error, since no version could be read from it.
    QTest::newRow("not JSON") << QByteArray("verMajor = 10\nverMinor = 13\n") << QStringList { notObject, version };
    QTest::newRow("cut short") << QByteArray("{ \"verMajor\": 10, \"verMinor\": 13") << QStringList { notObject, version };
    QTest::newRow("an array") << QByteArray("[]") << QStringList { notObject, version };
    QTest::newRow("no version") << QByteArray("{ \"x\": 1" + body) << QStringList { version };
    // The version must match 10.13 exactly. The neighbours 10.12, 10.14 and 11.13 are all refused,
    // so a higher number is no more acceptable than a lower one.
    QTest::newRow("10.12") << QByteArray("{ \"verMajor\": 10, \"verMinor\": 12" + body) << QStringList { version };
    QTest::newRow("10.14") << QByteArray("{ \"verMajor\": 10, \"verMinor\": 14" + body) << QStringList { version };
    QTest::newRow("11.13") << QByteArray("{ \"verMajor\": 11, \"verMinor\": 13" + body) << QStringList { version };
    // A version number has to be a whole JSON number: "13" as text is not converted, and 10.5 in
    // the next row is not cut down to 10.
    QTest::newRow("minor as text") << QByteArray("{ \"verMajor\": 10, \"verMinor\": \"13\"" + body)
                                   << QStringList { version };
    QTest::newRow("major as fraction") << QByteArray("{ \"verMajor\": 10.5, \"verMinor\": 13" + body)
                                       << QStringList { version };
}

void TestCalibration::badFilesAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    const QString file = mSim->path(QLatin1String(kTestFile));
    // The folder case makes a directory where the file should be, which exists but cannot be
    // opened as a file. For "<missing>" nothing is created, which relies on cleanup() having
    // emptied the path.
    if (content == "<folder>")
        QVERIFY(QDir().mkpath(file));
    else if (content != "<missing>")
        QVERIFY(mSim->writeFile(QLatin1String(kTestFile), content));

    CalibrationHandler cal(*mMain);
    QVERIFY(!cal.init());
    // Copied before the arg() loop below, because Qt itself logs a warning when arg() is called on
    // a string without a %1, and that warning would end up in gLog.
    QStringList seen = problems();
    // The line after the opening failure names the file and the reason.
    if (expected.first() == QLatin1String("C: problem opening json config file")) {
        // Checked first so that at(1) is in range. The second line contains a reason supplied by
        // the system, so only its start is compared, and it is then removed to leave the one fixed
        // line.
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen.at(1).startsWith(QLatin1String("W:") + file), qPrintable(seen.at(1)));
        seen.removeLast();
    }
    // Lines without a %1 come back from arg() unchanged, so all of them can go through the same
    // loop.
    for (QString &line : expected)
        line = line.arg(file);
    QCOMPARE(seen, expected);
    QCOMPARE(gLog.first(), QStringLiteral("D:CalHandler::init "));
}

void TestCalibration::acceptedVersions_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("versionLine");
    QTest::newRow("10.13") << QByteArray("{\"verMajor\": 10, \"verMinor\": 13}") << QStringLiteral("10.13");
    // Numbers count by value and not by spelling: 13.0 and 1e1 are read as 13 and 10. The keys are
    // also swapped to show that their order does not matter.
    QTest::newRow("whole floats") << QByteArray("{\"verMinor\": 13.0, \"verMajor\": 1e1}") << QStringLiteral("10.13");
    QTest::newRow("unknown keys") << QByteArray("{\"verMajor\": 10, \"verMinor\": 13, \"new\": {\"x\": [1]}}")
                                  << QStringLiteral("10.13");
}

void TestCalibration::acceptedVersions()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, versionLine);
    // These files hold little more than a version, so the test also shows that init() neither
    // requires the other sections nor warns about their absence.
    QVERIFY(mSim->writeFile(QLatin1String(kTestFile), content));
    CalibrationHandler cal(*mMain);
    QVERIFY(cal.init());
    QVERIFY(problems().isEmpty());
    QVERIFY(gLog.contains(QStringLiteral("D:json config version %1. Runtime json version 10.13").arg(versionLine)));
}

void TestCalibration::unitFileAnswersEveryAccessor()
{
    // The full table for the unit file. A change to that file or a new call in answers() has to be
    // repeated here, since the maps must have the same keys and values.
    const Answers expected {
        { "getBoardID", "true VB5100-R3" },
        { "getZoomFactors", "true 1,1.5,2,2.5,3" },
        { "getChargeMonitorEnabled", "true " },
        { "getChargeMonitorI2CBus", "true 2" },
        { "getChargeMonitorI2CAddr", "true 107" },
        { "getPollButtonsEnabled", "true " },
        { "getButtonGPIOs", "true 132/1/3/0/0 133/1/3/0/0 134/1/3/0/0 135/1/3/0/0 136/1/3/0/0" },
        { "getInternalBattThreshold", "true 100" },
        { "metabo18V", "true 900,850,800,760,730,700" },
        { "metabo12V", "true 600,570,540,510,490,470" },
        { "getButtonBoard_I2CBus", "true 1" },
        { "getButtonBoard_I2CAddr", "true 42" },
        { "getButtonBoard_GPIOS", "true 40/0/3/0/0 41/0/3/0/1" },
        { "getFileHandler_getFolderSuffix", "true MORV" },
        { "getFileHandler_MMCLocation", "true /mnt/mmc/" },
        { "getFileHandler_MMC_Blk", "true mmcblk1p7" },
        { "getFileHandler_getUserdataPart", "true mmcblk1p8" },
        { "getFileHandler_getSDLocation", "true /mnt/sdcard/" },
        { "getFileHandler_getSD_Blk", "true mmcblk0p1" },
        { "getFileHandler_getUSBLocation", "true /mnt/usb/" },
        { "getFileHandler_getUSB_Blk", "true sda1" },
        { "getFlashlight_maxCurrent", "true 80" },
        { "getFlashlight_numLEDSteps", "true 10" },
        { "getFlashlight_PWM", "true 0" },
        { "getFlashlight_polarity", "true normal" },
        { "getAethra_environment", "true prod" },
        { "getAethra_baseURL", "true aethra-cloud.example" },
        { "getAethra_certPath", "true /mnt/appdata/certs" },
        { "getAethra_certSymlink", "true aethra-root-ca.pem" },
        { "getAethra_s3Symlink", "true s3-root-ca.pem" },
        { "getAethra_module", "true vald" },
        { "getAethra_version", "true v1" },
        { "getTempSensor_I2CBus", "true 3" },
        { "getTempSensor_I2CSlaveAddr", "true 76" },
        { "getTempSensor_maxValue", "true 85" },
    };
    // Collected in initTestCase(), before the log was captured, so this line checks values only.
    // The pass below runs with the capture active and is the one that shows the absence of
    // warnings.
    QCOMPARE(mUnitAnswers, expected);
    // A second pass reads the same values without a complaint.
    QCOMPARE(answers(*mMain->calibration()), expected);
    QVERIFY(problems().isEmpty());
}

void TestCalibration::missingSectionFailsOnlyItsAccessors_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Answers>("failing");
    QTest::addColumn<QStringList>("warnings");

    // "unset" is the sentinel from answers(), so the row states that the accessor returned false
    // and also left the caller's string alone.
    QTest::newRow("boardID") << "boardID" << Answers { { "getBoardID", "false unset" } }
                             << QStringList { "W:invalid board id" };
    QTest::newRow("zoomFactors") << "zoomFactors" << Answers { { "getZoomFactors", "false " } }
                                 << QStringList { "W:problem with zoomFactors" };
    // Accessors of one section react differently when it is gone. The charge monitor numbers are
    // overwritten with -1, the threshold falls back to 100 and still returns true, and the two
    // pack tables return true with an empty list. The warnings follow the call order in answers(),
    // so the gpio line comes before the threshold line.
    QTest::newRow("hmi") << "hmi"
                         << Answers {
                                { "getChargeMonitorEnabled", "false " },
                                { "getChargeMonitorI2CBus", "false -1" },
                                { "getChargeMonitorI2CAddr", "false -1" },
                                { "getPollButtonsEnabled", "false " },
                                { "getButtonGPIOs", "false " },
                                { "getInternalBattThreshold", "true 100" },
                                { "metabo18V", "true " },
                                { "metabo12V", "true " } }
                         << QStringList { "C:button gpio is not an array",
                                          "W:invalid threshold ADC -1. setting default to 100 to be safe" };
    // Unlike the charge monitor numbers, these two keep the caller's 12345 on failure, and each
    // logs a warning of its own.
    QTest::newRow("btnbrd") << "btnbrd"
                            << Answers { { "getButtonBoard_I2CBus", "false 12345" },
                                                        { "getButtonBoard_I2CAddr", "false 12345" },
                                                        { "getButtonBoard_GPIOS", "false " } }
                            << QStringList { "W:problem with btnbrd.i2cBus", "W:problem with btnbrd.i2cAddr",
                                             "C:button gpio is not an array" };
    QTest::newRow("filehandler") << "filehandler"
                                 << Answers { { "getFileHandler_getFolderSuffix", "false unset" },
                                                             { "getFileHandler_MMCLocation", "false unset" },
                                                             { "getFileHandler_MMC_Blk", "false unset" },
                                                             { "getFileHandler_getUserdataPart", "false unset" },
                                                             { "getFileHandler_getSDLocation", "false unset" },
                                                             { "getFileHandler_getSD_Blk", "false unset" },
                                                             { "getFileHandler_getUSBLocation", "false unset" },
                                                             { "getFileHandler_getUSB_Blk", "false unset" } }
                                 << QStringList { "W:problem with filehandler.suffix",
                                                  "W:problem with filehandler.mmc.path",
                                                  "W:problem with filehandler.mmc.mmcblk",
                                                  "W:problem with filehandler.mmc.userdata",
                                                  "W:problem with filehandler.sd.path",
                                                  "W:problem with filehandler.sd.mmcblk",
                                                  "W:problem with filehandler.usb.path",
                                                  "W:problem with filehandler.usb.mmcblk" };
    QTest::newRow("flashlight") << "flashlight"
                                << Answers { { "getFlashlight_maxCurrent", "false 12345" },
                                                            { "getFlashlight_numLEDSteps", "false 12345" },
                                                            { "getFlashlight_PWM", "false 12345" },
                                                            { "getFlashlight_polarity", "false unset" } }
                                << QStringList { "W:invalid flashlight max LED current -1",
                                                 "W:invalid flashlight max steps -1",
                                                 "W:invalid flashlight pwm pin -1",
                                                 "W:invalid flashlight polarity string" };
    // The seven string accessors of this section log the same text, so the count is what shows
    // that each of them complained once.
    QStringList sevenTimes;
    for (int i = 0; i < 7; ++i)
        sevenTimes.append(QStringLiteral("W:invalid string"));
    QTest::newRow("aethra") << "aethra"
                            << Answers { { "getAethra_environment", "false unset" },
                                                        { "getAethra_baseURL", "false unset" },
                                                        { "getAethra_certPath", "false unset" },
                                                        { "getAethra_certSymlink", "false unset" },
                                                        { "getAethra_s3Symlink", "false unset" },
                                                        { "getAethra_module", "false unset" },
                                                        { "getAethra_version", "false unset" } }
                            << sevenTimes;
    // The limit is the exception in this section: without a value it returns true with 0 and logs
    // nothing, so only two warnings are expected for three accessors.
    QTest::newRow("temp_sensor") << "temp_sensor"
                                 << Answers { { "getTempSensor_I2CBus", "false 12345" },
                                                             { "getTempSensor_I2CSlaveAddr", "false 12345" },
                                                             { "getTempSensor_maxValue", "true 0" } }
                                 << QStringList { "W:invalid cfast i2c device num -1",
                                                  "W:invalid cfast i2c slave addr -1" };
}

void TestCalibration::missingSectionFailsOnlyItsAccessors()
{
    QFETCH(QString, key);
    // The alias is needed here because QFETCH is a macro: the comma in QMap<QString, QString>
    // would split the type into two arguments.
    QFETCH(Answers, failing);
    QFETCH(QStringList, warnings);
    QJsonObject doc = unitDocument();
    // Without this check a misspelled or absent key would make remove() do nothing, and the row
    // would compare an unchanged document.
    QVERIFY(doc.contains(key));
    doc.remove(key);
    CalibrationHandler cal(*mMain);
    QVERIFY(loadDocument(cal, doc));
    // Drops what loading logged, so the comparison with warnings covers the accessor calls alone.
    gLog.clear();

    Answers expected = mUnitAnswers;
    for (auto it = failing.cbegin(); it != failing.cend(); ++it) {
        // Inserting an unknown name would add an entry instead of replacing one. This check
        // reports the misspelled accessor by name, which is easier to read than a failed
        // comparison of two maps.
        QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
        expected.insert(it.key(), it.value());
    }
    QCOMPARE(answers(cal), expected);
    QCOMPARE(problems(), warnings);

    // A value of another type is as good as a missing one.
    doc.insert(key, QJsonValue(5));
    // A new handler is used so that nothing from the first document can remain. Only the answers
    // are compared in this second round, not the warnings.
    CalibrationHandler other(*mMain);
    QVERIFY(loadDocument(other, doc));
    QCOMPARE(answers(other), expected);
}

void TestCalibration::valueRules_data()
{
    // The path names the changed key with dots between levels, and the value is JSON text for
    // fragment(), where an empty QByteArray removes the key.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("warnings");

    const QStringList none;
    // The accessor reports -1 for each unusable value and not the value found in the file, so a
    // fraction, a text, a null and a number beyond the int range all give this same line.
    const QStringList pwm { "W:invalid flashlight pwm pin -1" };
    // The unit file holds 0 here, so 5 proves that the new value was read. A whole number written
    // as 5.0 is accepted as an int, while 5.5 in the next row is not rounded.
    QTest::newRow("whole float") << "flashlight.pwm" << QByteArray("5.0") << "getFlashlight_PWM" << "true 5" << none;
    QTest::newRow("fraction") << "flashlight.pwm" << QByteArray("5.5") << "getFlashlight_PWM" << "false 12345" << pwm;
    QTest::newRow("number as text") << "flashlight.pwm" << QByteArray("\"5\"") << "getFlashlight_PWM"
                                    << "false 12345" << pwm;
    QTest::newRow("-1 is missing") << "flashlight.pwm" << QByteArray("-1") << "getFlashlight_PWM" << "false 12345"
                                   << pwm;
    QTest::newRow("null") << "flashlight.pwm" << QByteArray("null") << "getFlashlight_PWM" << "false 12345" << pwm;
    QTest::newRow("too big for int") << "flashlight.pwm" << QByteArray("1e12") << "getFlashlight_PWM"
                                     << "false 12345" << pwm;
    // Keys are case sensitive: this adds a second key beside the existing "pwm", and the accessor
    // still answers the 0 of the unit file.
    QTest::newRow("key case") << "flashlight.PWM" << QByteArray("7") << "getFlashlight_PWM" << "true 0" << none;
    // The default equals the value in the unit file, so only the warning reveals that the default
    // was used. The next row stores 120 to show that a present value is really read.
    QTest::newRow("threshold missing")
            << "hmi.internalThresh" << QByteArray() << "getInternalBattThreshold" << "true 100"
            << QStringList { "W:invalid threshold ADC -1. setting default to 100 to be safe" };
    QTest::newRow("threshold stored") << "hmi.internalThresh" << QByteArray("120") << "getInternalBattThreshold"
                                      << "true 120" << none;
    // The value ends up in an unsigned char and wraps modulo 256: 300 - 256 = 44, and -1 becomes
    // 255 in the next row. Neither case returns false or logs a warning.
    QTest::newRow("limit 300") << "temp_sensor.max_value" << QByteArray("300") << "getTempSensor_maxValue"
                               << "true 44" << none;
    QTest::newRow("limit -1") << "temp_sensor.max_value" << QByteArray("-1") << "getTempSensor_maxValue"
                              << "true 255" << none;
    QTest::newRow("limit missing") << "temp_sensor.max_value" << QByteArray() << "getTempSensor_maxValue"
                                   << "true 0" << none;
    // The -1 is written to the out-parameter although the call returns false, and no warning is
    // logged. A caller has to look at the return value here.
    QTest::newRow("charger bus missing") << "hmi.chargeMon.i2cBus" << QByteArray() << "getChargeMonitorI2CBus"
                                         << "false -1" << none;
    // Being non-zero is not enough to switch the monitor on: 2, -1 and the JSON value true all
    // read as off, without a warning.
    QTest::newRow("charger on as 2") << "hmi.chargeMon.en" << QByteArray("2") << "getChargeMonitorEnabled"
                                     << "false " << none;
    QTest::newRow("charger on as -1") << "hmi.chargeMon.en" << QByteArray("-1") << "getChargeMonitorEnabled"
                                      << "false " << none;
    QTest::newRow("charger on as true") << "hmi.chargeMon.en" << QByteArray("true") << "getChargeMonitorEnabled"
                                        << "false " << none;
    QTest::newRow("poll off") << "hmi.pollButtons" << QByteArray("0") << "getPollButtonsEnabled" << "false "
                              << none;
    // One trailing slash is removed from the base URL, and only one: "host.example//" keeps a
    // slash in the next row. The link name and the version in the two rows after that are returned
    // as written.
    QTest::newRow("base url slash") << "aethra.baseUrl" << QByteArray("\"host.example/\"") << "getAethra_baseURL"
                                    << "true host.example" << none;
    QTest::newRow("base url two slashes") << "aethra.baseUrl" << QByteArray("\"host.example//\"")
                                          << "getAethra_baseURL" << "true host.example/" << none;
    QTest::newRow("s3 link keeps slash") << "aethra.s3SymLink" << QByteArray("\"s3/\"") << "getAethra_s3Symlink"
                                         << "true s3/" << none;
    QTest::newRow("version keeps slash") << "aethra.apiVersion" << QByteArray("\"v2/\"") << "getAethra_version"
                                         << "true v2/" << none;
    // An empty string is treated like a missing one, so the caller's text is not replaced by an
    // empty value.
    QTest::newRow("empty board id") << "boardID" << QByteArray("\"\"") << "getBoardID" << "false unset"
                                    << QStringList { "W:invalid board id" };
    QTest::newRow("board id number") << "boardID" << QByteArray("5") << "getBoardID" << "false unset"
                                     << QStringList { "W:invalid board id" };
    QTest::newRow("empty sd path") << "filehandler.sd.path" << QByteArray("\"\"") << "getFileHandler_getSDLocation"
                                   << "false unset" << QStringList { "W:problem with filehandler.sd.path" };
    QTest::newRow("suffix number") << "filehandler.suffix" << QByteArray("5") << "getFileHandler_getFolderSuffix"
                                   << "false unset" << QStringList { "W:problem with filehandler.suffix" };
    QTest::newRow("polarity empty") << "flashlight.polarity" << QByteArray("\"\"") << "getFlashlight_polarity"
                                    << "false unset" << QStringList { "W:invalid flashlight polarity string" };
    // An element that is not a number becomes 0 and does not fail the call, so the list keeps its
    // length: [1, "x", 2.5] reads as 1,0,2.5. Order and duplicates are kept as well, as the next
    // row shows.
    QTest::newRow("zoom mixed") << "zoomFactors" << QByteArray("[1, \"x\", 2.5]") << "getZoomFactors"
                                << "true 1,0,2.5" << none;
    QTest::newRow("zoom unsorted") << "zoomFactors" << QByteArray("[2, 1, 1]") << "getZoomFactors"
                                   << "true 2,1,1" << none;
    QTest::newRow("zoom empty") << "zoomFactors" << QByteArray("[]") << "getZoomFactors" << "false "
                                << QStringList { "W:problem with zoomFactors" };
    QTest::newRow("zoom not array") << "zoomFactors" << QByteArray("2") << "getZoomFactors" << "false "
                                    << QStringList { "W:problem with zoomFactors" };
    // A record must have exactly five fields. One with four makes the call return false, but the
    // valid record before it stays in the list.
    QTest::newRow("gpio wrong size")
            << "hmi.gpio" << QByteArray("[[12, 1, 0, 0, 0], [13, 1, 0, 0]]") << "getButtonGPIOs"
            << "false 12/1/0/0/0" << QStringList { "W:inner gpio array[ 1 ] is the wrong size 4 expected 5" };
    // A record of the right size with an unusable field is skipped with a warning, and the call
    // still returns true. Records after it are read, so 12 and 14 remain while 13 is missing.
    QTest::newRow("gpio invalid field")
            << "hmi.gpio" << QByteArray("[[12, 1, 0, 0, 0], [13, 1, -1, 0, 0], [14, 0, 3, 0, 1]]")
            << "getButtonGPIOs" << "true 12/1/0/0/0 14/0/3/0/1"
            << QStringList { "W:some elements of the gpio[ 1 ] are invalid " };
    QTest::newRow("gpio text field") << "hmi.gpio" << QByteArray("[[12, 1, \"0\", 0, 0]]") << "getButtonGPIOs"
                                     << "true " << QStringList { "W:some elements of the gpio[ 0 ] are invalid " };
    // An element that is not an array makes the result false, yet reading goes on: the record for
    // 40 follows the bad element and is still added.
    QTest::newRow("gpio inner not array")
            << "btnbrd.gpio" << QByteArray("[5, [40, 0, 3, 0, 0]]") << "getButtonBoard_GPIOS" << "false 40/0/3/0/0"
            << QStringList { "W:inner element at idx 0 is not an array " };
    QTest::newRow("gpio not array") << "hmi.gpio" << QByteArray("5") << "getButtonGPIOs" << "false "
                                    << QStringList { "C:button gpio is not an array" };
    // An empty array counts as a valid list of no records, whereas an empty zoomFactors array
    // above is a failure with a warning.
    QTest::newRow("gpio empty") << "hmi.gpio" << QByteArray("[]") << "getButtonGPIOs" << "true " << none;
    // The number of entries in a pack table is not checked, so five values are accepted although
    // the unit file has six.
    QTest::newRow("pack table of five") << "hmi.metabo18V" << QByteArray("[900, 850, 800, 760, 730]") << "metabo18V"
                                        << "true 900,850,800,760,730" << none;
    // One bad entry discards the whole table, including the good values before it. The warning
    // gives the position counted from zero, so -1 as the fourth entry is data[3].
    QTest::newRow("pack table with -1")
            << "hmi.metabo18V" << QByteArray("[900, 850, 800, -1, 730, 700]") << "metabo18V" << "false "
            << QStringList { "W:invalid value in array. problem with data[3] " };
    QTest::newRow("pack table fraction")
            << "hmi.metabo12V" << QByteArray("[600.5]") << "metabo12V" << "false "
            << QStringList { "W:invalid value in array. problem with data[0] " };
    // A missing table returns true with an empty list and no warning, so a caller has to check for
    // emptiness itself.
    QTest::newRow("pack table missing") << "hmi.metabo12V" << QByteArray() << "metabo12V" << "true " << none;
    // The added object contains its own "en": 0, which must not be mistaken for the "en" one level
    // above it.
    QTest::newRow("unknown key") << "hmi.chargeMon.extra" << QByteArray("{\"en\": 0}") << "getChargeMonitorEnabled"
                                 << "true " << none;
}

void TestCalibration::valueRules()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, value);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);
    QFETCH(QStringList, warnings);

    QJsonObject doc = unitDocument();
    setPath(doc, path.split(QLatin1Char('.')), fragment(value));
    CalibrationHandler cal(*mMain);
    QVERIFY(loadDocument(cal, doc));
    gLog.clear();

    // Only the accessor of the changed key answers differently, and only it complains.
    Answers wanted = mUnitAnswers;
    // Makes sure the row names an accessor that answers() records, because insert() would
    // otherwise add a new entry silently.
    QVERIFY(wanted.contains(accessor));
    wanted.insert(accessor, expected);
    QCOMPARE(answers(cal), wanted);
    QCOMPARE(problems(), warnings);
}

void TestCalibration::listsKeepOrDropWhatTheyHeld()
{
    QJsonObject doc = unitDocument();
    // The second entry is a fraction, which cannot be read as an int and so counts as invalid.
    // This prepares the failing table used near the end of the test.
    setPath(doc, { "hmi", "metabo12V" }, fragment("[600, 0.5]"));
    CalibrationHandler cal(*mMain);
    QVERIFY(loadDocument(cal, doc));

    // Records are added to what the list holds.
    QVector<GPIO_CTRL::tGPIO> gpios { { 1, 2, 3, 0, 1 } };
    QVERIFY(cal.getButtonBoard_GPIOS(gpios));
    QCOMPARE(gpioText(gpios), QStringLiteral("1/2/3/0/1 40/0/3/0/0 41/0/3/0/1"));
    QVector<double> zoom { 9.0 };
    QVERIFY(cal.getZoomFactors(zoom));
    QCOMPARE(listText(zoom), QStringLiteral("9,1,1.5,2,2.5,3"));

    // A good table is added to the list; a bad one empties it, earlier values included.
    QVector<int> table { 1 };
    QVERIFY(cal.getArrayOfValues(JSON_KEYS::MORV_METABO18V, table, -1));
    QCOMPARE(listText(table), QStringLiteral("1,900,850,800,760,730,700"));
    // The table holds seven values at this point, the caller's 1 and six from the 18V table. They
    // are all gone after the failure, so a caller must not reuse a list whose contents it still
    // needs.
    QVERIFY(!cal.getArrayOfValues(JSON_KEYS::MORV_METABO12V, table, -1));
    QVERIFY(table.isEmpty());
    // The invalid marker is the caller's: with another marker -1 is a value.
    setPath(doc, { "hmi", "metabo12V" }, fragment("[600, -1]"));
    CalibrationHandler marker(*mMain);
    QVERIFY(loadDocument(marker, doc));
    // The marker is now 0, so -1 is stored like any other number. The table was emptied by the
    // failed call above, which is why the result has no earlier values in front.
    QVERIFY(marker.getArrayOfValues(JSON_KEYS::MORV_METABO12V, table, 0));
    QCOMPARE(listText(table), QStringLiteral("600,-1"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalibration)
#include "tst_calibration.moc"
