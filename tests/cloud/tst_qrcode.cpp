/*
 * Checks how the text of a scanned code is sorted into Wi-Fi, registration, context or unknown,
 * and which fields are read from it. The constructor does all the parsing, so an expected warning
 * is announced before the object is built, and the results are read from it afterwards. Rejected
 * texts are part of the tables, as the exact warning tells which check refused them.
 */
#include "ValdQRCode.h"

#include <QtTest>

class TestQRCode : public QObject
{
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void wifiFields_data();
    void wifiFields();
    void registrationRecord();
    void contextRecord();
};

void TestQRCode::classify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("warning");

    QTest::newRow("wifi") << "WIFI:T:WPA;S:Home;P:secret;;" << int(QRCODE::WIFI_QR) << "";
    QTest::newRow("wifi without prefix") << "S:Home;T:WPA;P:x;" << int(QRCODE::WIFI_QR) << "";
    QTest::newRow("open network") << "WIFI:T:nopass;S:Home;;" << int(QRCODE::UNKNOWN_QR) << "unknown QR code type";
    // A plus sign in the network name is enough to turn the whole code into an unknown one, as is
    // the digit in the type of the next row.
    QTest::newRow("ssid with plus") << "WIFI:T:WPA;S:Ho+me;P:secret;;" << int(QRCODE::UNKNOWN_QR)
                                    << "unknown QR code type";
    QTest::newRow("type with digit") << "WIFI:T:WPA2;S:Home;P:secret;;" << int(QRCODE::UNKNOWN_QR)
                                     << "unknown QR code type";
    QTest::newRow("register") << R"({"action":"register","version":"1.0","custID":"C1","custProps":{"a":1}})"
                              << int(QRCODE::AETHRA_REG_QR) << "";
    QTest::newRow("register empty custID") << R"({"action":"register","version":"1.0","custID":""})"
                                           << int(QRCODE::UNKNOWN_QR) << "invalid registration QR code";
    // The version has to be the string "1.0"; the JSON number 1.0 is refused, for context codes
    // too.
    QTest::newRow("register numeric version") << R"({"action":"register","version":1.0,"custID":"C1"})"
                                              << int(QRCODE::UNKNOWN_QR) << "invalid registration QR code";
    QTest::newRow("register version 2") << R"({"action":"register","version":"2.0","custID":"C1"})"
                                        << int(QRCODE::UNKNOWN_QR) << "invalid registration QR code";
    QTest::newRow("context") << R"({"action":"set_context","version":"1.0","custProps":{}})"
                             << int(QRCODE::AETHRA_CTX_QR) << "";
    // Customer properties are optional in a context code.
    QTest::newRow("context without props") << R"({"action":"set_context","version":"1.0"})"
                                           << int(QRCODE::AETHRA_CTX_QR) << "";
    QTest::newRow("context numeric version") << R"({"action":"set_context","version":1.0})"
                                             << int(QRCODE::UNKNOWN_QR) << "invalid context QR code";
    // The action is compared with its case, and the warning quotes it. A missing action is quoted
    // as empty brackets.
    QTest::newRow("action case") << R"({"action":"Register","version":"1.0","custID":"C1"})"
                                 << int(QRCODE::UNKNOWN_QR) << "unknown JSON QR code type action=[Register]";
    QTest::newRow("no action") << R"({"version":"1.0"})" << int(QRCODE::UNKNOWN_QR)
                               << "unknown JSON QR code type action=[]";
    // Valid JSON whose root is an array gets the general warning, just like text that is no JSON
    // at all.
    QTest::newRow("array") << R"([{"action":"register"}])" << int(QRCODE::UNKNOWN_QR) << "unknown QR code type";
    // The closing brace is missing on purpose.
    QTest::newRow("broken json") << R"({"action":"register")" << int(QRCODE::UNKNOWN_QR) << "unknown QR code type";
    QTest::newRow("empty") << "" << int(QRCODE::UNKNOWN_QR) << "unknown QR code type";
}

void TestQRCode::classify()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, warning);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    ValdQRCode code(text);
    QCOMPARE(int(code.type()), type);
    // The text is kept as it was scanned, for unknown codes too.
    QCOMPARE(code.text(), text);
}

void TestQRCode::wifiFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("networkType");

    QTest::newRow("plain") << "WIFI:T:WPA;S:Home;P:any text here;;" << "Home" << "any text here" << "WPA";
    // The fields may come in any order, and a colon or comma belongs to the password; only the
    // semicolon ends it.
    QTest::newRow("order") << "WIFI:P:pw:1,2;S:Cellar 2;T:WEP;;" << "Cellar 2" << "pw:1,2" << "WEP";
    QTest::newRow("password with quote") << "WIFI:S:Net;T:SAE;P:a\"b$c;;" << "Net" << "a\"b$c" << "SAE";
}

void TestQRCode::wifiFields()
{
    QFETCH(QString, text);
    ValdQRCode code(text);
    QCOMPARE(int(code.type()), int(QRCODE::WIFI_QR));
    QTEST(code.wifi().ssid, "ssid");
    QTEST(code.wifi().password, "password");
    QTEST(code.wifi().networkType, "networkType");
    // No row has an H field, so the network must not count as hidden.
    QVERIFY(!code.wifi().hidden);
}

void TestQRCode::registrationRecord()
{
    // One second of slack, so the check still holds if the parse time is cut to whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // The code brings its own "created" of 2001 and an unknown member "extra". The first must not
    // be taken over, and the second must not make the code invalid.
    ValdQRCode code(QStringLiteral(
            R"({"action":"register","version":"1.0","custID":"ACME-7","created":"2001-01-01T00:00:00",)"
            R"("custProps":{"site":"north","n":[1,2]},"extra":true})"));
    QCOMPARE(int(code.type()), int(QRCODE::AETHRA_REG_QR));
    QCOMPARE(code.registration().version, QStringLiteral("1.0"));
    QCOMPARE(code.registration().custID, QStringLiteral("ACME-7"));
    QCOMPARE(code.registration().custProps.value("site").toString(), QStringLiteral("north"));
    QCOMPARE(code.registration().custProps.value("n").toArray().size(), 2);
    // The parse time, never a value of the code.
    QVERIFY(code.registration().created >= before);
    QVERIFY(code.registration().created <= QDateTime::currentDateTime());

    // An invalid code keeps what it read.
    QTest::ignoreMessage(QtWarningMsg, "invalid registration QR code");
    // Version 1.1 makes the code invalid, yet version and customer id can still be read.
    // Properties given as a string instead of an object read as empty.
    ValdQRCode invalid(QStringLiteral(R"({"action":"register","version":"1.1","custID":"X","custProps":"no"})"));
    QCOMPARE(invalid.registration().version, QStringLiteral("1.1"));
    QCOMPARE(invalid.registration().custID, QStringLiteral("X"));
    QVERIFY(invalid.registration().custProps.isEmpty());
}

void TestQRCode::contextRecord()
{
    ValdQRCode code(QStringLiteral(R"({"action":"set_context","version":"1.0","custProps":{"job":"42"}})"));
    QCOMPARE(int(code.type()), int(QRCODE::AETHRA_CTX_QR));
    QCOMPARE(code.context().version, QStringLiteral("1.0"));
    QCOMPARE(code.context().custProps.value("job").toString(), QStringLiteral("42"));
    // A context code must not fill the registration record.
    QVERIFY(code.registration().custID.isEmpty());
}

QTEST_GUILESS_MAIN(TestQRCode)
#include "tst_qrcode.moc"
