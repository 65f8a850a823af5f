/*
 * Checks the credential store against real SQLite files: who may read a new one, what survives a
 * reopen, and what is left after a refused write or a version change. Every test gets its own
 * simulated unit, with mFile as the database's place in it. Besides the store's public calls, the
 * tests alter the closed file through onFile() and once use the store's own SQL connection. A
 * false result from open() is success here, while storeCloudCredentials() gives true.
 */
#include "AethraPersistence.h"
#include "TestSim.h"

#include <QtTest>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>
#include <sys/stat.h>

using namespace PERSISTENCE;

namespace {

const QString kUnitPath = QStringLiteral("/mnt/appdata/aethraData.db");

// A missing file gives -1, which matches no mode, so the comparisons with 0600 also prove that the
// file exists.
int modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Runs statements on the file through a connection of the test's own.
bool onFile(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        // The handle has a block of its own because removeDatabase() must not run while a
        // QSqlDatabase or QSqlQuery still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &s : statements)
            ok = ok && QSqlQuery(db).exec(s);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return ok;
}

QList<tCredential> registration()
{
    // failedWriteStoresNone() depends on the order: CUST_ID and CERTIFICATE_PEM come before the
    // refused entry. The quotes in the private key would break SQL text made by pasting values in.
    return { { CUST_ID, "ACME-7" }, { CERTIFICATE_PEM, "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n" },
             { PRIVATE_KEY, "key 'with' \"quotes\"" }, { PUBLIC_KEY, "pub" }, { DATA_ENDPOINT, "data.example" },
             { CREDENTIAL_ENDPOINT, "cred.example" } };
}

}

class TestAethraPersistence : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newFileIsEmptyAndOwnerOnly();
    void storesAndReadsBack();
    void firstRowWins();
    void failedWriteStoresNone();
    void versionChangeDropsCredentials();
    void unopenedStoreReadsEmpty();

private:
    std::unique_ptr<TestSim> mSim;
    QString mFile;
};

void TestAethraPersistence::init()
{
    mSim.reset(new TestSim);
    QVERIFY(mSim->isValid());
    // SQLite creates the file but not the folder above it.
    QVERIFY(QDir().mkpath(mSim->path("/mnt/appdata")));
    mFile = mSim->path(kUnitPath);
}

void TestAethraPersistence::cleanup()
{
    mSim.reset();
}

void TestAethraPersistence::newFileIsEmptyAndOwnerOnly()
{
    // With the umask cleared, 0600 can come from the store alone.
    const mode_t old = ::umask(0);
    {
        AethraPersistence store;
        QVERIFY(!store.open());
        ::umask(old);
        QCOMPARE(modeOf(mFile), 0600);
        for (auto key : { CUST_ID, PRIVATE_KEY, PUBLIC_KEY, CERTIFICATE_PEM, CREDENTIAL_ENDPOINT, DATA_ENDPOINT })
            QCOMPARE(store.getAethraCredential(key), QString());
        QCOMPARE(store.getVersion().major, 1);
        QCOMPARE(store.getVersion().minor, 0);

        // The journal of an open write takes the file's mode.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("aethra"), false);
        // Begun on the store's own connection, so the insert made by updateCloudCredentials()
        // stays uncommitted and SQLite's rollback journal is still on disk to be examined.
        QVERIFY(db.transaction());
        store.updateCloudCredentials(CUST_ID, "x");
        QVERIFY(QFile::exists(mFile + "-journal"));
        QCOMPARE(modeOf(mFile + "-journal"), 0600);
        QVERIFY(db.rollback());
    }
    ::umask(old);

    // A file left readable by others is made owner-only again.
    QVERIFY(QFile::setPermissions(mFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    AethraPersistence again;
    QVERIFY(!again.open());
    QCOMPARE(modeOf(mFile), 0600);
}

void TestAethraPersistence::storesAndReadsBack()
{
    {
        AethraPersistence store;
        QVERIFY(!store.open());
        QVERIFY(store.storeCloudCredentials(registration()));
    }
    // The first store is gone by now, so the values have to come from the file.
    AethraPersistence reopened;
    QVERIFY(!reopened.open());
    for (const tCredential &c : registration())
        QCOMPARE(reopened.getAethraCredential(c.first), c.second);
}

void TestAethraPersistence::firstRowWins()
{
    AethraPersistence store;
    QVERIFY(!store.open());
    store.updateCloudCredentials(DATA_ENDPOINT, "first");
    store.updateCloudCredentials(DATA_ENDPOINT, "second");
    QCOMPARE(store.getAethraCredential(DATA_ENDPOINT), QStringLiteral("first"));
}

void TestAethraPersistence::failedWriteStoresNone()
{
    {
        // Opened once to create the aethra table, which the trigger needs.
        AethraPersistence store;
        QVERIFY(!store.open());
    }
    // The disk refuses the fifth credential.
    QVERIFY(onFile(mFile, { "CREATE TRIGGER refuse BEFORE INSERT ON aethra WHEN NEW.credential = 6 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END" }));
    AethraPersistence store;
    QVERIFY(!store.open());
    QTest::ignoreMessage(QtWarningMsg, "Error creating row in aethra table: query fail");
    QVERIFY(!store.storeCloudCredentials(registration()));
    // Both stood ahead of the refused entry in the list, so their absence shows that the whole
    // batch was undone.
    QCOMPARE(store.getAethraCredential(CUST_ID), QString());
    QCOMPARE(store.getAethraCredential(CERTIFICATE_PEM), QString());
    // The store stays usable.
    store.updateCloudCredentials(PUBLIC_KEY, "p");
    QCOMPARE(store.getAethraCredential(PUBLIC_KEY), QStringLiteral("p"));
}

void TestAethraPersistence::versionChangeDropsCredentials()
{
    {
        AethraPersistence store;
        QVERIFY(!store.open());
        QVERIFY(store.storeCloudCredentials(registration()));
    }
    // Makes the file claim version 0.9; open() must then drop the credentials and bring the major
    // version back to 1.
    QVERIFY(onFile(mFile, { "UPDATE VERSION SET major = 0, minor = 9" }));
    AethraPersistence store;
    QVERIFY(!store.open());
    QCOMPARE(store.getAethraCredential(CUST_ID), QString());
    QCOMPARE(store.getVersion().major, 1);
}

void TestAethraPersistence::unopenedStoreReadsEmpty()
{
    AethraPersistence store;
    QTest::ignoreMessage(QtWarningMsg, "Error creating row in aethra table: db not open");
    store.updateCloudCredentials(CUST_ID, "x");
    QCOMPARE(store.getAethraCredential(CUST_ID), QString());
    QVERIFY(!store.storeCloudCredentials(registration()));
}

QTEST_GUILESS_MAIN(TestAethraPersistence)
#include "tst_aethrapersistence.moc"
