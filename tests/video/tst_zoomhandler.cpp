/*
 * Data-driven tests of how the zoom handler steps, toggles and indexes the zoom over a list of
 * calibrated factors. QtTest runs steps and zoomIndex once for each row of the matching _data
 * function. For each row loadFactors writes the factors into a calibration file, has a
 * CalibrationHandler read it and initialises a fresh ZoomHandler from that. The path is set once
 * in initTestCase, which also creates the DravikMain that the calibration is built on.
 */
#include "CalibrationHandler.h"
#include "CmdOptions.h"
#include "DravikMain.h"
#include "TestSim.h"
#include "ZoomHandler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Factors = QVector<double>;
Q_DECLARE_METATYPE(Factors)

class TestZoomHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void steps_data();
    void steps();
    void zoomIndex_data();
    void zoomIndex();
    void singleInstance();

private:
    // A handler on the calibration file with these factors (none: no list).
    bool loadFactors(const QJsonValue &factors, ZoomHandler &zoomHandler);

    TestSim mSim;
    DravikMain *mMain = nullptr;
};

void TestZoomHandler::initTestCase()
{
    mMain = new DravikMain;
    // Must be the path loadFactors writes, or a row's factors would not reach the calibration.
    CmdOptions::setConfigFile("/mnt/app/bin/zoomSettings.json");
}

void TestZoomHandler::cleanupTestCase()
{
    delete mMain;
    CmdOptions::reset();
}

void TestZoomHandler::steps_data()
{
    QTest::addColumn<QJsonValue>("factors");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("next");
    QTest::addColumn<double>("prev");
    QTest::addColumn<double>("toggle");
    QTest::addColumn<Factors>("loaded");

    const QJsonArray three { 1.0, 1.5, 2.0 };
    const Factors threeLoaded { 1.0, 1.5, 2.0 };
    // Stepping clamps first: 0.5 counts as 1.0, so next is 1.5, and 3.0 counts as 2.0, so prev is
    // 1.5. Toggle wraps to the first factor from 2.0, the last, but from 3.0 it gives 2.0.
    const struct { double zoom, next, prev, toggle; } example[] = {
        { 0.5, 1.5, 1.0, 1.5 }, { 1.0, 1.5, 1.0, 1.5 }, { 1.2, 1.5, 1.0, 1.5 },
        { 1.5, 2.0, 1.0, 2.0 }, { 2.0, 2.0, 1.5, 1.0 }, { 3.0, 2.0, 1.5, 2.0 },
    };
    for (const auto &r : example)
        QTest::newRow(qPrintable(QStringLiteral("1/1.5/2 at %1").arg(r.zoom)))
                << QJsonValue(three) << r.zoom << r.next << r.prev << r.toggle << threeLoaded;

    QTest::newRow("one factor") << QJsonValue(QJsonArray { 1.5 }) << 1.0 << 1.5 << 1.5 << 1.5 << Factors { 1.5 };
    QTest::newRow("one factor, at it") << QJsonValue(QJsonArray { 1.5 }) << 1.5 << 1.5 << 1.5 << 1.5
                                       << Factors { 1.5 };
    // Not sorted, duplicates kept, a text becomes 0; the rules walk the file
    // order: 1.0 clamps to the first factor, and the last is not above it.
    QTest::newRow("file order kept") << QJsonValue(QJsonArray { 2.0, 1.0, 1.0, QStringLiteral("x") }) << 1.0 << 0.0
                                     << 2.0 << 0.0 << Factors { 2.0, 1.0, 1.0, 0.0 };
    // No calibrated steps: the zoom stays where it is, nothing is indexed.
    QTest::newRow("empty list") << QJsonValue(QJsonArray {}) << 1.3 << 1.3 << 1.3 << 1.3 << Factors {};
    QTest::newRow("no list") << QJsonValue(QJsonValue::Undefined) << 2.0 << 2.0 << 2.0 << 2.0 << Factors {};
}

void TestZoomHandler::steps()
{
    QFETCH(QJsonValue, factors);
    QFETCH(double, zoom);
    QFETCH(double, next);
    QFETCH(double, prev);
    QFETCH(double, toggle);
    QFETCH(Factors, loaded);

    // Local rather than the shared instance, so that no factors carry over from the row before.
    ZoomHandler zoomHandler;
    QVERIFY(loadFactors(factors, zoomHandler));
    QCOMPARE(zoomHandler.zoomFactors(), loaded);
    QCOMPARE(zoomHandler.getNextZoomLevel(zoom), next);
    QCOMPARE(zoomHandler.getPrevZoomLevel(zoom), prev);
    QCOMPARE(zoomHandler.toggleZoomLevel(zoom), toggle);
}

bool TestZoomHandler::loadFactors(const QJsonValue &factors, ZoomHandler &zoomHandler)
{
    // Each call starts from the unchanged settings and saves under another name, so one row's list
    // cannot leak into the next.
    QJsonObject doc = QJsonDocument::fromJson(mSim.readFile("/mnt/app/bin/valdSettings.json")).object();
    // A missing key and an empty array are separate cases: undefined takes the key out, [] is
    // written as it is.
    if (factors.isUndefined())
        doc.remove(QStringLiteral("zoomFactors"));
    else
        doc.insert(QStringLiteral("zoomFactors"), factors);
    if (!mSim.writeFile("/mnt/app/bin/zoomSettings.json", QJsonDocument(doc).toJson()))
        return false;
    // The caller uses zoomHandler after this local is destroyed, so init must leave it nothing
    // that still points here.
    CalibrationHandler calibration(*mMain);
    if (!calibration.init())
        return false;
    zoomHandler.init(calibration);
    return true;
}

// The index of the factor equal to the clamped zoom, else of the nearest
// one (the earlier on a tie); 0 without factors.
void TestZoomHandler::zoomIndex_data()
{
    QTest::addColumn<QJsonValue>("factors");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("index");
    const QJsonValue three(QJsonArray { 1.0, 1.5, 2.0 });
    QTest::newRow("below the first, clamped") << three << 0.5 << 0;
    QTest::newRow("at the first") << three << 1.0 << 0;
    // 1.2 lies 0.2 from 1.0 and 0.3 from 1.5; for 1.3 in the next row it is the reverse.
    QTest::newRow("nearer the first") << three << 1.2 << 0;
    QTest::newRow("nearer the second") << three << 1.3 << 1;
    QTest::newRow("at the second") << three << 1.5 << 1;
    QTest::newRow("at the last") << three << 2.0 << 2;
    QTest::newRow("above the last, clamped") << three << 3.0 << 2;
    // 1.5 is exactly 0.5 from both, and binary doubles hold these values without rounding.
    QTest::newRow("tie takes the earlier") << QJsonValue(QJsonArray { 1.0, 2.0 }) << 1.5 << 0;
    QTest::newRow("duplicates: the first") << QJsonValue(QJsonArray { 1.0, 1.5, 1.5, 2.0 }) << 1.5 << 1;
    QTest::newRow("empty list") << QJsonValue(QJsonArray {}) << 1.3 << 0;
    QTest::newRow("no list") << QJsonValue(QJsonValue::Undefined) << 2.0 << 0;
}

void TestZoomHandler::zoomIndex()
{
    QFETCH(QJsonValue, factors);
    QFETCH(double, zoom);
    QFETCH(int, index);
    ZoomHandler zoomHandler;
    QVERIFY(loadFactors(factors, zoomHandler));
    QCOMPARE(zoomHandler.getZoomIdx(zoom), index);
}

void TestZoomHandler::singleInstance()
{
    // Checked first, as two null pointers would pass the comparison below.
    QVERIFY(ZoomHandler::getInstance());
    QCOMPARE(ZoomHandler::getInstance(), ZoomHandler::getInstance());
}

// A QCoreApplication is enough here, so the tests run without a display.
QTEST_GUILESS_MAIN(TestZoomHandler)
#include "tst_zoomhandler.moc"
