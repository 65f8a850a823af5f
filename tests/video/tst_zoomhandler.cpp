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
    void singleInstance();

private:
    TestSim mSim;
    DravikMain *mMain = nullptr;
};

void TestZoomHandler::initTestCase()
{
    mMain = new DravikMain;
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

    QJsonObject doc = QJsonDocument::fromJson(mSim.readFile("/mnt/app/bin/valdSettings.json")).object();
    if (factors.isUndefined())
        doc.remove(QStringLiteral("zoomFactors"));
    else
        doc.insert(QStringLiteral("zoomFactors"), factors);
    QVERIFY(mSim.writeFile("/mnt/app/bin/zoomSettings.json", QJsonDocument(doc).toJson()));
    CalibrationHandler calibration(*mMain);
    QVERIFY(calibration.init());

    ZoomHandler zoomHandler;
    zoomHandler.init(calibration);
    QCOMPARE(zoomHandler.zoomFactors(), loaded);
    QCOMPARE(zoomHandler.getNextZoomLevel(zoom), next);
    QCOMPARE(zoomHandler.getPrevZoomLevel(zoom), prev);
    QCOMPARE(zoomHandler.toggleZoomLevel(zoom), toggle);
}

void TestZoomHandler::singleInstance()
{
    QVERIFY(ZoomHandler::getInstance());
    QCOMPARE(ZoomHandler::getInstance(), ZoomHandler::getInstance());
}

QTEST_GUILESS_MAIN(TestZoomHandler)
#include "tst_zoomhandler.moc"
