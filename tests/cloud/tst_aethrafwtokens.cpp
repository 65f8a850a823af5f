/*
 * Checks how firmware messages are built and read, with no broker involved. Outgoing messages are
 * compared as JSON objects and then parsed back from their bytes, so key order and spacing do not
 * matter. Incoming ones come from data tables: a _data() function fills the rows, and the test of
 * the same name runs once per row and fetches the columns by name. Malformed input is expected to
 * give fixed fallback values.
 */
#include "AethraFWNotificationToken.h"
#include "AethraFWReportedVersionToken.h"
#include "AethraFWReqToken.h"
#include "AethraFWRespToken.h"

#include <QtTest>

#include <QJsonDocument>

namespace {

// Text that does not parse gives an empty object, not an error, so a slip in an expected value
// shows up as a mismatch with {}.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

}

// The four firmware messages between the unit and the cloud.
class TestAethraFWTokens : public QObject
{
    Q_OBJECT
private slots:
    void reportedVersion();
    void request();
    void notification_data();
    void notification();
    void reply_data();
    void reply();
};

void TestAethraFWTokens::reportedVersion()
{
    const AethraFWReportedVersionToken token(346);
    QCOMPARE(token.toJson(), json(R"({"state":{"reported":{"firmwareVersion":"346"}}})"));
    // Indented, as the shadow receives it.
    QVERIFY(token.toBytes().contains('\n'));
    QCOMPARE(QJsonDocument::fromJson(token.toBytes()).object(), token.toJson());
}

void TestAethraFWTokens::request()
{
    const AethraFWReqToken token("0347", "env/cmd/thing/firmware-update/res");
    QCOMPARE(token.toJson(),
             json(R"({"firmwareVersion":"0347","responseTopic":"env/cmd/thing/firmware-update/res"})"));
    QCOMPARE(QJsonDocument::fromJson(token.toBytes()).object(), token.toJson());
}

void TestAethraFWTokens::notification_data()
{
    QTest::addColumn<QByteArray>("delta");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("version");
    QTest::newRow("text") << QByteArray(R"({"state":{"firmwareVersion":"347"}})") << "347" << 347;
    QTest::newRow("leading zero") << QByteArray(R"({"state":{"firmwareVersion":"0348"}})") << "0348" << 348;
    // A JSON number is not converted: the text stays empty and the version is -1.
    QTest::newRow("number") << QByteArray(R"({"state":{"firmwareVersion":347}})") << "" << -1;
    // The text is handed back as it came even when it is no integer; the -1 alone tells that it
    // cannot be used.
    QTest::newRow("not a number") << QByteArray(R"({"state":{"firmwareVersion":"3.4.7"}})") << "3.4.7" << -1;
    QTest::newRow("empty") << QByteArray(R"({"state":{"firmwareVersion":""}})") << "" << -1;
    QTest::newRow("no state") << QByteArray(R"({"firmwareVersion":"347"})") << "" << -1;
    QTest::newRow("state not an object") << QByteArray(R"({"state":"347"})") << "" << -1;
}

void TestAethraFWTokens::notification()
{
    QFETCH(QByteArray, delta);
    QFETCH(QString, text);
    QFETCH(int, version);
    QJsonObject obj = QJsonDocument::fromJson(delta).object();
    const AethraFWNotificationToken token(obj);
    QCOMPARE(token.getVersion(), text);
    QCOMPARE(token.getVersionInt(), version);
}

void TestAethraFWTokens::reply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("error");
    // getError() gives a fixed text for a valid reply. In the other rows it gives whatever URL
    // holds, which is where a refusal carries its reason.
    QTest::newRow("valid") << QByteArray(R"({"success":true,"URL":"https://s/fw.tar"})") << true << "No Error found";
    QTest::newRow("no URL") << QByteArray(R"({"success":true,"URL":""})") << false << "";
    QTest::newRow("URL missing") << QByteArray(R"({"success":true})") << false << "";
    // Success has to be a JSON true; the text "true" makes the reply invalid despite its address.
    QTest::newRow("success as text") << QByteArray(R"({"success":"true","URL":"https://s/fw.tar"})") << false
                                     << "https://s/fw.tar";
    QTest::newRow("no success") << QByteArray(R"({"URL":"https://s/fw.tar"})") << false << "https://s/fw.tar";
    QTest::newRow("refused") << QByteArray(R"({"success":false,"URL":"unknown version"})") << false
                             << "unknown version";
}

void TestAethraFWTokens::reply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(QString, error);
    QJsonObject obj = QJsonDocument::fromJson(reply).object();
    const AethraFWRespToken token(obj);
    QCOMPARE(token.isValid(), valid);
    QCOMPARE(token.getError(), error);
}

QTEST_GUILESS_MAIN(TestAethraFWTokens)
#include "tst_aethrafwtokens.moc"
