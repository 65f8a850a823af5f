/*
 * Starts the HMI handler of a real DravikMain on a simulated unit whose calibration was edited
 * first, then checks which of the charger monitor, the microcontroller link and the key polling
 * run, and what was logged. The edit has to be on disk before the main object is built, since
 * construction already loads the calibration. The last case needs a child process instead, because
 * the failure it provokes ends the whole program. The bus started in initTestCase serves every
 * case.
 */
#include "ButtonHandler.h"
#include "ChargeMonitor.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "HMIHandler.h"
#include "TestBus.h"
#include "TestSim.h"
#include "atmelController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

const QString kSettings = QStringLiteral("/mnt/app/bin/valdSettings.json");

// Sets (or, with an undefined value, removes) "hmi.<key>" of the unit's
// calibration file.
bool editHmi(const TestSim &sim, const QString &key, const QJsonValue &value)
{
    QJsonObject root = QJsonDocument::fromJson(sim.readFile(kSettings)).object();
    QJsonObject hmi = root.value(QStringLiteral("hmi")).toObject();
    // "chargeMon.en" splits in two and changes en inside chargeMon; "metabo12V" stays whole and is
    // changed directly in hmi.
    const QStringList path = key.split(QLatin1Char('.'));
    if (path.size() == 2) {
        QJsonObject inner = hmi.value(path.at(0)).toObject();
        if (value.isUndefined())
            inner.remove(path.at(1));
        else
            inner.insert(path.at(1), value);
        // toObject() handed out a copy, so the edited object must be put back, as hmi is put back
        // into root below; otherwise the file would keep its old content.
        hmi.insert(path.at(0), inner);
    } else if (value.isUndefined()) {
        hmi.remove(key);
    } else {
        hmi.insert(key, value);
    }
    root.insert(QStringLiteral("hmi"), hmi);
    return sim.writeFile(kSettings, QJsonDocument(root).toJson());
}

}

// The HMI-hardware handler's start with an incomplete calibration file: what
// it still starts and what it reports.
class TestHmiHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void incompleteCalibration_data();
    void incompleteCalibration();
    void missingKeyListEndsTheController();

private:
    TestBus mBus;
};

void TestHmiHandler::initTestCase()
{
    QVERIFY(mBus.start());
}

void TestHmiHandler::incompleteCalibration_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("critical");
    QTest::addColumn<bool>("charger");
    QTest::addColumn<bool>("link");
    // The key "hmi" marks the row that leaves the file as it is; its value is not used.
    QTest::newRow("complete") << "hmi" << QJsonValue(QJsonValue::Undefined) << "" << "" << true << true;
    // A charger switched off is a valid setting and stays silent, unlike the next row, where it is
    // enabled but cannot be addressed.
    QTest::newRow("charger off") << "chargeMon.en" << QJsonValue(0) << "" << "" << false << true;
    QTest::newRow("charger without address") << "chargeMon.i2cAddr" << QJsonValue(QJsonValue::Undefined)
                                             << "problem with chargemonitor cals" << "" << false << true;
    QTest::newRow("five 12 V thresholds") << "metabo12V" << QJsonValue(QJsonArray { 600, 570, 540, 510, 490 }) << ""
                                          << "couldn't get the atmel calibrations" << true << false;
}

void TestHmiHandler::incompleteCalibration()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, warning);
    QFETCH(QString, critical);
    QFETCH(bool, charger);
    QFETCH(bool, link);
    TestSim sim;
    if (key != QLatin1String("hmi"))
        QVERIFY(editHmi(sim, key, value));
    CmdOptions::reset();
    DravikMain main;
    HMIHandler *hmi = main.hmiHandler();
    // Static because a lambda used as a plain function pointer cannot capture; it outlives each
    // row, so it is cleared before use.
    static QStringList reported;
    reported.clear();
    // Everything else logged while this handler is installed is dropped. Any type but a warning is
    // marked "C:", so a message of the wrong severity fails the comparison.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &m) {
        if (m.contains(QLatin1String("chargemonitor cals")) || m.contains(QLatin1String("atmel calibrations")))
            reported << (type == QtWarningMsg ? QStringLiteral("W:") : QStringLiteral("C:")) + m;
    });
    hmi->init();
    qInstallMessageHandler(previous);
    QStringList expected;
    if (!warning.isEmpty())
        expected << QStringLiteral("W:") + warning;
    if (!critical.isEmpty())
        expected << QStringLiteral("C:") + critical;
    QCOMPARE(reported, expected);
    QCOMPARE(hmi->mChargeMonitor->isRunning(), charger);
    QCOMPARE(hmi->mAtmelController->isRunning(), link);
    // The keys are polled whatever else failed.
    QVERIFY(hmi->mButtonHandler->isPolling());
    hmi->stop();
}

// Without its key list the controller cannot run: it ends at start-up with
// the fatal line, after the charger and the link were set up.
void TestHmiHandler::missingKeyListEndsTheController()
{
    TestSim sim;
    QVERIFY(editHmi(sim, QStringLiteral("gpio"), QJsonValue(QJsonValue::Undefined)));
    QProcess dravik;
    // One merged stream keeps the start-up line and the fatal line comparable by position.
    dravik.setProcessChannelMode(QProcess::MergedChannels);
    dravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
    QVERIFY(dravik.waitForStarted());
    QVERIFY(dravik.waitForFinished(60000));
    const QByteArray out = dravik.readAll();
    // A fatal message may abort the process or end it with an error code, depending on how it is
    // raised; both count.
    QVERIFY2(dravik.exitStatus() == QProcess::CrashExit || dravik.exitCode() != 0, out.right(2000).constData());
    QVERIFY2(out.contains("couldn't get the buttonBoardGPIO configurations"), out.right(2000).constData());
    QVERIFY(out.indexOf("HMIHandler init") < out.indexOf("couldn't get the buttonBoardGPIO configurations"));
}

QTEST_GUILESS_MAIN(TestHmiHandler)
#include "tst_hmihandler.moc"
