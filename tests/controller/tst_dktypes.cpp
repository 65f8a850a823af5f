/*
 * Checks the shared type helpers and the JSON helper against fixed expectations: project
 * predicates, the pattern for handle SSIDs, status texts, metatype registration and conversion
 * between JSON text and objects. The tests need no set-up and can run in any order, with the
 * table-driven ones taking their inputs and results from the matching _data slot.
 */
#include "DkTypes.h"
#include "JsonHelper.h"

#include <QtTest>

class TestDkTypes : public QObject
{
    Q_OBJECT
private slots:
    void projectPredicates();
    void handleSsidShape_data();
    void handleSsidShape();
    void appStatusTexts_data();
    void appStatusTexts();
    void metaTypesByQualifiedName();
    void jsonObjects_data();
    void jsonObjects();
    void jsonText();
};

void TestDkTypes::projectPredicates()
{
    QVERIFY(tiskeProject());
    QVERIFY(morvProject());
    // The project predicates are not all exclusive: two hold at once in this build, while these
    // four must all be false.
    QVERIFY(!lampyrProject() && !zr5xxxProject() && !druvoProject() && !keldaProject());
    // Evaluated while compiling, so a wrong comparison stops the build. The "keldax" case guards
    // against accepting a name that merely begins with the right one.
    static_assert(PROJECT_DETAIL::sameText("kelda", PROJ_KELDA), "exact match");
    static_assert(!PROJECT_DETAIL::sameText("Kelda", PROJ_KELDA), "case-sensitive");
    static_assert(!PROJECT_DETAIL::sameText("keldax", PROJ_KELDA), "whole name");
}

void TestDkTypes::handleSsidShape_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<bool>("matches");
    QTest::newRow("two words") << "Ab1:Cd2" << true;
    QTest::newRow("three words") << "A:B:C" << true;
    QTest::newRow("no colon") << "Abc" << false;
    // A colon alone is not enough; something has to follow it.
    QTest::newRow("trailing colon") << "Ab:" << false;
}

void TestDkTypes::handleSsidShape()
{
    QFETCH(QString, ssid);
    QFETCH(bool, matches);
    // hasMatch() is also true for a match inside a longer text, so whether the whole SSID must fit
    // depends on the pattern's own anchors.
    QCOMPARE(DK_TYPES::regExHdleSSID().match(ssid).hasMatch(), matches);
}

void TestDkTypes::appStatusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Ready";
    QTest::newRow("3") << 3 << "Software Update in Progress";
    QTest::newRow("16") << 16 << "Shutdown Button Press";
    QTest::newRow("17") << 17 << "Shutdown Auto Off";
    // 18 and -1 lie just outside the known range of 0 to 17 and must yield the placeholder text.
    QTest::newRow("18") << 18 << "???";
    QTest::newRow("-1") << -1 << "???";
}

void TestDkTypes::appStatusTexts()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(DK_TYPES::appStatusText(status), text);
}

void TestDkTypes::metaTypesByQualifiedName()
{
    DK_TYPES::registerMetaTypes();
    // Lookup goes by the exact string, so each type must be registered with its namespace; a name
    // registered without it would come back as UnknownType.
    for (const char *name : { "DK_TYPES::eAppStatus", "DK_TYPES::tDBusImagerData", "DK_TYPES::tInfraWifiInfo",
                              "DK_TYPES::eTEMP_STATUS", "VALD_MQTT::eFILE_SYSTEM_TYPES" })
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    // Default construction alone must give these values, with no initialiser at the place of use.
    const DK_TYPES::tInfraWifiInfo fresh;
    QCOMPARE(fresh.quality, 0);
    QCOMPARE(fresh.level, -1000);
    QCOMPARE(fresh.noise, -1000);
}

void TestDkTypes::jsonObjects_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isObject");
    QTest::addColumn<int>("keys");
    QTest::newRow("object") << QByteArray(R"({"a":1,"b":"x"})") << true << 2;
    QTest::newRow("empty object") << QByteArray("{}") << true << 0;
    QTest::newRow("array") << QByteArray("[1,2]") << false << 0;
    QTest::newRow("empty text") << QByteArray() << false << 0;
    QTest::newRow("not json") << QByteArray("hello {") << false << 0;
}

void TestDkTypes::jsonObjects()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, isObject);
    QFETCH(int, keys);
    QString str = QString::fromUtf8(text);
    // Both overloads, for bytes and for QString, must agree on every row.
    QCOMPARE(JsonHelper::isJSONObject(text), isObject);
    QCOMPARE(JsonHelper::isJSONObject(str), isObject);
    // Text that is not an object yields an empty object, just as "{}" does, so only isJSONObject()
    // can tell the two apart.
    QCOMPARE(JsonHelper::getJSONObject(text).size(), keys);
    QCOMPARE(JsonHelper::getJSONObject(str).size(), keys);
}

void TestDkTypes::jsonText()
{
    // The non-ASCII name shows that the text survives as UTF-8 on the way to bytes and back.
    QJsonObject obj{ { "name", QStringLiteral("Grüße") }, { "n", 3 } };
    const QByteArray bytes = JsonHelper::getBytes(obj);
    QCOMPARE(JsonHelper::getFormattedJSON(obj), QString::fromUtf8(bytes));
    // Expects the indented layout: each member on its own line, four spaces in.
    QVERIFY(bytes.contains("\n    \"n\": 3"));
    QCOMPARE(JsonHelper::getJSONObject(const_cast<QByteArray &>(bytes)).value("name").toString(), QStringLiteral("Grüße"));
}

QTEST_GUILESS_MAIN(TestDkTypes)
#include "tst_dktypes.moc"
