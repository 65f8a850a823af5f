/*
 * Checks the token that announces a media upload as JSON and the token that reads the server's
 * answer back. The helpers that derive ratio, media type and barcode are called directly with
 * tables of inputs, and the request test then finds their results again inside the complete JSON.
 * Reply texts go the other way: they are parsed to an object, handed to the reply token and
 * compared field by field. Tests build their own tokens, so no state passes between them.
 */
#include "MediaUploadReqToken.h"
#include "MediaUploadRespToken.h"

#include <QtTest>

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Length, bitrate and framerate are fixed here because request() expects 12, 4000 and 30 again in
// the JSON; change both together.
Metadata record(int type, const QString &name, qint64 size, int width, int height)
{
    Metadata m;
    m.type = static_cast<VALD_FILE_HANDLER::eFileTypes>(type);
    m.fileName = name;
    m.size = size;
    m.width = width;
    m.height = height;
    m.length = 12;
    m.bitrate = 4000;
    m.framerate = 30;
    return m;
}

// Text that does not parse, or whose root is no object, comes back as an empty object. A typo in a
// test literal therefore shows up as missing values, not as a parse error.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

}

class TestMediaUploadTokens : public QObject
{
    Q_OBJECT
private slots:
    void aspectRatio_data();
    void aspectRatio();
    void mediaType_data();
    void mediaType();
    void barcode_data();
    void barcode();
    void request();
    void sessionIds();
    void reply_data();
    void reply();
};

void TestMediaUploadTokens::aspectRatio_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("ratio");
    QTest::newRow("full hd") << 1920 << 1080 << "16:9";
    QTest::newRow("hd") << 1280 << 720 << "16:9";
    QTest::newRow("vga") << 640 << 480 << "4:3";
    // With one side zero the other side is the common divisor: 0 and 480 are divided by 480 and
    // give 0:1. With both zero there is no divisor, and 0:0 is expected instead of a division by
    // zero.
    QTest::newRow("zero width") << 0 << 480 << "0:1";
    QTest::newRow("zero height") << 480 << 0 << "1:0";
    QTest::newRow("both zero") << 0 << 0 << "0:0";
    QTest::newRow("square") << 500 << 500 << "1:1";
    QTest::newRow("unreadable") << -1 << -1 << "1:1";
    // 1279 is a prime and shares no divisor with 720, so the pair stays unreduced.
    QTest::newRow("prime") << 1279 << 720 << "1279:720";
}

void TestMediaUploadTokens::aspectRatio()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QTEST(MediaUploadReqToken::aspectRatio(width, height), "ratio");
}

void TestMediaUploadTokens::mediaType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("mediaType");
    QTest::newRow("jpeg") << 16 << "image";
    QTest::newRow("photo") << 17 << "image";
    QTest::newRow("png") << 18 << "image";
    QTest::newRow("thumbnail") << 20 << "thumb";
    QTest::newRow("avi") << 32 << "video";
    QTest::newRow("recording") << 33 << "video";
    // 34 has the same high bit as 32 and 33 but is no "video", and 20 shares the bit of 16 but is
    // a "thumb". The mapping goes by exact values, not by a mask.
    QTest::newRow("matroska") << 34 << "???";
    QTest::newRow("audio") << 64 << "audio";
    QTest::newRow("wav") << 65 << "audio";
    QTest::newRow("unknown") << -1 << "???";
    QTest::newRow("folder") << 128 << "???";
}

void TestMediaUploadTokens::mediaType()
{
    QFETCH(int, type);
    QTEST(MediaUploadReqToken::mediaType(type), "mediaType");
}

void TestMediaUploadTokens::barcode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("warns");
    // The code is the text before the first underscore. The prefix DCF means no code and no
    // warning, and it is matched with its case: "dcf" counts as a code.
    QTest::newRow("no underscore") << "photo.jpg" << "" << true;
    QTest::newRow("dcf") << "DCF_0001.jpg" << "" << false;
    QTest::newRow("dcf copy") << "DCF_0001_2.jpg" << "" << false;
    QTest::newRow("code") << "AB12_0001.jpg" << "AB12" << false;
    QTest::newRow("lower dcf") << "dcf_0001.jpg" << "dcf" << false;
}

void TestMediaUploadTokens::barcode()
{
    QFETCH(QString, name);
    QFETCH(bool, warns);
    // The message has to be announced before the call, and the test also fails if it never
    // appears.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, qPrintable("malformed filename while parsing barcode: " + name));
    QTEST(MediaUploadReqToken::parseBarcode(name), "code");
}

void TestMediaUploadTokens::request()
{
    MediaUploadReqToken token;
    // The cast comes before the shift, since 5 << 30 overflows an int. The value is 5368709127.
    const qint64 big = (qint64(5) << 30) + 7; // beyond 32 bits
    const QJsonObject context = json(R"({"job":"42"})");
    // The file is given with its folders; the JSON has to carry the bare name, and the barcode XY9
    // is cut from that name.
    token.set("vald/upload/resp", "ACME-7", record(32, "/mnt/sdcard/DCIM/100VALD/XY9_0003.avi", big, 1920, 1080),
              context);
    const QJsonObject obj = token.toJson();
    // Whole seconds and a literal Z: milliseconds or a numeric offset would not match.
    const QRegularExpression utc(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)");

    QCOMPARE(obj.value("version").toString(), QStringLiteral("1.0"));
    QCOMPARE(obj.value("sessionID").toString(), token.sessionID());
    QCOMPARE(obj.value("responseTopic").toString(), QStringLiteral("vald/upload/resp"));
    QCOMPARE(obj.value("custID").toString(), QStringLiteral("ACME-7"));
    QCOMPARE(obj.value("context").toObject(), context);
    QVERIFY(utc.match(obj.value("created").toString()).hasMatch());

    const QJsonObject props = obj.value("actionProps").toObject();
    QCOMPARE(props.value("mediaType").toString(), QStringLiteral("video"));
    QCOMPARE(props.value("fileName").toString(), QStringLiteral("XY9_0003.avi"));
    QCOMPARE(props.value("barcodedata").toString(), QStringLiteral("XY9"));
    // The size must be a JSON number, not a string. A double holds integers exactly up to 2^53,
    // far above this one.
    QVERIFY(props.value("fileSize").isDouble());
    QCOMPARE(props.value("fileSize").toVariant().toLongLong(), big);
    QVERIFY(utc.match(props.value("created").toString()).hasMatch());

    const QJsonObject meta = props.value("mediaMetadata").toObject();
    QCOMPARE(meta.value("resolution").toString(), QStringLiteral("1920x1080"));
    QCOMPARE(meta.value("aspectRatio").toString(), QStringLiteral("16:9"));
    QCOMPARE(meta.value("orientation").toString(), QStringLiteral("landscape"));
    QCOMPARE(meta.value("length").toInt(), 12);
    QCOMPARE(meta.value("bitrate").toInt(), 4000);
    QCOMPARE(meta.value("framerate").toInt(), 30);

    // An unreadable image prints its size as unsigned numbers.
    token.set("t", "c", record(16, "DCF_0001.jpg", 10, -1, -1), QJsonObject());
    const QJsonObject meta2 = token.toJson().value("actionProps").toObject().value("mediaMetadata").toObject();
    // -1 read as an unsigned 32-bit number is 2^32 - 1.
    QCOMPARE(meta2.value("resolution").toString(), QStringLiteral("4294967295x4294967295"));
    // The second set() replaces the context of the first one; the job must not linger.
    QVERIFY(token.toJson().value("context").toObject().isEmpty());
}

void TestMediaUploadTokens::sessionIds()
{
    MediaUploadReqToken token;
    const Metadata m = record(17, "DCF_0001.jpg", 1, 1, 1);
    token.set("t", "c", m, QJsonObject());
    const QString first = token.sessionID();
    QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(first).hasMatch());
    // The arguments are the same as before, so only set() itself can have made the new id.
    token.set("t", "c", m, QJsonObject());
    QVERIFY(token.sessionID() != first);
}

void TestMediaUploadTokens::reply_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("success");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("headers");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("ok") << QByteArray(R"({"version":"1.0","sessionID":"s1","success":"true",)"
                                      R"("data":{"uploadUrl":"https://h/f","method":"PUT","headers":{"a":"b"}}})")
                        << "true" << "https://h/f" << "PUT" << 1 << "" << "";
    // A JSON true is no string, so success stays empty although the reply says yes.
    QTest::newRow("boolean success") << QByteArray(R"({"success":true,"data":{"uploadUrl":"u","method":"PUT"}})")
                                     << "" << "u" << "PUT" << 0 << "" << "";
    // A filled error object wins: the data beside it is not read. An error that is empty or no
    // object is passed over, and the data counts.
    QTest::newRow("error") << QByteArray(R"({"success":"false","error":{"code":"E12","message":"quota"},)"
                                         R"("data":{"uploadUrl":"u","method":"PUT"}})")
                           << "false" << "" << "" << 0 << "E12" << "quota";
    QTest::newRow("empty error object") << QByteArray(R"({"error":{},"data":{"uploadUrl":"u"}})")
                                        << "" << "u" << "" << 0 << "" << "";
    QTest::newRow("error not object") << QByteArray(R"({"error":"x","data":{"uploadUrl":"u"}})")
                                      << "" << "u" << "" << 0 << "" << "";
    QTest::newRow("empty") << QByteArray("{}") << "" << "" << "" << 0 << "" << "";
}

void TestMediaUploadTokens::reply()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, code);
    MediaUploadRespToken token;
    token.set(json(text.constData()));
    QTEST(token.success, "success");
    QTEST(token.uploadUrl, "url");
    QTEST(token.method, "method");
    QTEST(token.headers.size(), "headers");
    QCOMPARE(token.errorCode, code);
    QTEST(token.errorMessage, "message");
    QCOMPARE(token.isError(), !code.isEmpty());
}

// The tests need no window system, so a core application is enough. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestMediaUploadTokens)
#include "tst_mediauploadtokens.moc"
