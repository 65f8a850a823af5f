/*
 * Runs the built valdtestcloud program for the whole test, sends it uploads over HTTPS and
 * compares its answers with what is then on disk. The setup starts the program on paths inside a
 * temporary directory and waits for its cloud.env, since the port and the CA certificate behind
 * each request come from there. A data row may first put an obstacle in the store, then sends one
 * PUT. The store and the collected output carry over from row to row.
 */
#include "TiedProcess.h"

#include <QtNetwork>
#include <QtTest>

#include <csignal>

// The simulation's test cloud as scripts/run starts it: what it answers a
// unit's upload must say whether the file is in its store, since the unit
// deletes its own copy after a success.
class TestValdTestCloud : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void uploadAnsweredAsStored_data();
    void uploadAnsweredAsStored();

private:
    // The answer's HTTP status (0: none came).
    int put(const QString &path, const QByteArray &body);

    static const int WAIT = 60000;
    // Declared before the process, so destroyed after it: the folder is still there while the
    // process object goes.
    QTemporaryDir mDir;
    TiedProcess mCloud { SIGTERM };
    // Stdout and stderr together, filled only while an event loop runs and never cleared.
    QByteArray mOutput;
    int mPort = 0;
    QSslConfiguration mTls;
    QNetworkAccessManager mNet;
};

void TestValdTestCloud::initTestCase()
{
    QVERIFY(mDir.isValid());
    const QString program = qEnvironmentVariable("VALD_BUILD_DIR") + QStringLiteral("/platform/valdtestcloud");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QVERIFY(QDir().mkpath(mDir.filePath("pki")));
    mCloud.setProcessChannelMode(QProcess::MergedChannels);
    connect(&mCloud, &QProcess::readyRead, this, [this] { mOutput += mCloud.readAll(); });
    mCloud.start(program, { "--env", mDir.filePath("cloud.env"), "--ca-out", mDir.filePath("ca.pem"), "--store",
                            mDir.filePath("store"), "--pki", mDir.filePath("pki") });
    QVERIFY(mCloud.waitForStarted(WAIT));
    // Its authority's keys are made first: slow on a busy machine.
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(mDir.filePath("cloud.env")), mOutput.constData(), 3 * WAIT);
    QFile env(mDir.filePath("cloud.env"));
    QVERIFY(env.open(QIODevice::ReadOnly));
    // A line "VALD_CLOUD_AUTH_PORT=8443" would give 8443; with no such line the port stays 0 and
    // the check below fails.
    for (const QByteArray &line : env.readAll().split('\n')) {
        if (line.startsWith("VALD_CLOUD_AUTH_PORT="))
            mPort = line.mid(int(qstrlen("VALD_CLOUD_AUTH_PORT="))).toInt();
    }
    QVERIFY(mPort > 0);
    mTls = QSslConfiguration::defaultConfiguration();
    // Replaces the system's authorities, so the handshake accepts only a certificate that chains
    // to this run's ca.pem.
    mTls.setCaCertificates(QSslCertificate::fromPath(mDir.filePath("ca.pem")));
    QVERIFY(!mTls.caCertificates().isEmpty());
}

void TestValdTestCloud::cleanupTestCase()
{
    mCloud.terminate();
    QVERIFY(mCloud.waitForFinished(WAIT));
}

int TestValdTestCloud::put(const QString &path, const QByteArray &body)
{
    QNetworkRequest request(QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(mPort).arg(path)));
    request.setSslConfiguration(mTls);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    QNetworkReply *reply = mNet.put(request, body);
    QSignalSpy done(reply, &QNetworkReply::finished);
    // A reply that had already finished would not signal again, hence the look before the wait.
    if (!reply->isFinished() && !done.wait(WAIT))
        return 0;
    // Without an HTTP answer, as after a failed handshake, the attribute is empty and converts to
    // 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

void TestValdTestCloud::uploadAnsweredAsStored_data()
{
    QTest::addColumn<QString>("path");
    // Something in the store's way, made before the upload.
    QTest::addColumn<QString>("fileInTheWay");
    QTest::addColumn<QString>("folderInTheWay");
    QTest::addColumn<int>("status");
    QTest::newRow("stored") << "/media/ACME-7/DCF_0001.jpg?sig=1" << "" << "" << 200;
    // Needs the row before it. The body holds the row's name, so reading it back proves that the
    // content was replaced.
    QTest::newRow("stored again over the same name") << "/media/ACME-7/DCF_0001.jpg?sig=2" << "" << "" << 200;
    QTest::newRow("customer folder cannot be made") << "/media/BLOCKED/DCF_0001.jpg?sig=1" << "BLOCKED" << "" << 500;
    QTest::newRow("a folder where the file goes") << "/media/ACME-7/DCF_0002.jpg?sig=1" << ""
                                                   << "ACME-7/DCF_0002.jpg" << 500;
    QTest::newRow("not a media path") << "/elsewhere/DCF_0003.jpg" << "" << "" << 500;
    QTest::newRow("out of the store") << "/media/../DCF_0004.jpg" << "" << "" << 500;
}

void TestValdTestCloud::uploadAnsweredAsStored()
{
    QFETCH(QString, path);
    QFETCH(QString, fileInTheWay);
    QFETCH(QString, folderInTheWay);
    QFETCH(int, status);
    const QDir store(mDir.filePath("store"));
    if (!fileInTheWay.isEmpty()) {
        QFile blocker(store.filePath(fileInTheWay));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    if (!folderInTheWay.isEmpty())
        QVERIFY(QDir().mkpath(store.filePath(folderInTheWay)));
    const QByteArray body = QByteArray("picture of ") + QTest::currentDataTag();
    const int said = mOutput.count("stored upload");

    QCOMPARE(put(path, body), status);
    // "/media/ACME-7/DCF_0001.jpg?sig=1" becomes "ACME-7/DCF_0001.jpg" under the store.
    const QString target = store.filePath(path.split('?').first().mid(int(qstrlen("/media/"))));
    if (status == 200) {
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), body);
        // The answer can arrive before the program's output is read, so the count is polled.
        QTRY_COMPARE_WITH_TIMEOUT(mOutput.count("stored upload"), said + 1, WAIT);
    } else {
        // Not a plain existence check: in the folder row the obstacle itself stands at this path.
        QVERIFY(!QFileInfo(target).isFile());
        QTRY_VERIFY_WITH_TIMEOUT(mOutput.contains("upload not stored"), WAIT);
        QCOMPARE(mOutput.count("stored upload"), said);
    }
}

QTEST_GUILESS_MAIN(TestValdTestCloud)
#include "tst_valdtestcloud.moc"
