/*
 * Runs DamageCatalog against database files in a temporary root that init() replaces before a test
 * function or data row starts, so the ids expected here can be exact. The tests read the catalogue
 * back through its public getters and compare it with the built-in texts: 15 for a language, 390
 * in all. They cover filling a new file, adding and deleting, resetting, taking over an existing
 * file, a call from another thread and a file that cannot be opened. Ids matter as much as texts,
 * because entries are deleted by id.
 */
#include "DamageCatalog.h"
#include "DamageCatalogTexts.h"
#include "HmiTestHelpers.h"
#include "TestSim.h"

#include <QtTest>


using DAMAGE_CATALOG::tDamage;

// The damage catalogue on real SQLite files in a simulated root.
class TestDamageCatalog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void builtInsOfEachLanguage_data();
    void builtInsOfEachLanguage();
    void addAndDelete();
    void userTextStoredUnchanged_data();
    void userTextStoredUnchanged();
    void resetRestoresBuiltIns();
    void migrationKeepsEntriesAndLaterResetRestoresBuiltIns();
    void resetFromPoolThreadRunsOnOwningThread();
    void unopenableFile();

private:
    QString dbDir() const { return mSim->path(QStringLiteral("/mnt/appdata/")); }
    static QStringList texts(const QVector<tDamage> &damages);
    static QStringList builtIns(int lang);
    QScopedPointer<TestSim> mSim;
};

void TestDamageCatalog::init()
{
    // A lone reset(new TestSim) would build the new root before destroying the old one, whose
    // restored environment would then replace what the new root had set.
    mSim.reset();   // the old root restores its environment first
    mSim.reset(new TestSim);
    // SQLite creates a missing database file but not the directories above it.
    QDir().mkpath(dbDir());
}

// Keeps the order of the entries, so that comparing with builtIns() also checks their sequence.
QStringList TestDamageCatalog::texts(const QVector<tDamage> &damages)
{
    QStringList list;
    for (const tDamage &d : damages)
        list << d.damage;
    return list;
}

// Takes the expected texts from the table in DamageCatalogTexts.h, decoded as UTF-8; it relies on
// the table holding BUILT_IN_PER_LANGUAGE entries for lang.
QStringList TestDamageCatalog::builtIns(int lang)
{
    QStringList list;
    const char *const *t = DAMAGE_CATALOG::builtInTexts(lang);
    for (int i = 0; i < DAMAGE_CATALOG::BUILT_IN_PER_LANGUAGE; ++i)
        list << QString::fromUtf8(t[i]);
    return list;
}

void TestDamageCatalog::builtInsOfEachLanguage_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("firstId");
    QTest::addColumn<QString>("first");
    // A new file is filled in blocks of 15 whose order is not that of the language numbers:
    // language 7 comes first with ids 1 to 15, then language 0 from 16 and language 1 from 31. The
    // last block starts at 376 and ends at 390.
    QTest::newRow("Danish first") << 7 << 1 << "Fremmedlegeme, løst";
    QTest::newRow("German") << 0 << 16 << "Fremdkörper, lose";
    QTest::newRow("English") << 1 << 31 << "Foreign body, free";
    QTest::newRow("Japanese") << 12 << 121 << "異物（固定されていない）";
    QTest::newRow("Hungarian") << 11 << 181 << "Idegen test, szabad";
    QTest::newRow("Bulgarian") << 13 << 196 << "Чуждо тяло, свободно";
    QTest::newRow("Ukrainian last") << 25 << 376 << "Сторонній предмет, вільний";
}

void TestDamageCatalog::builtInsOfEachLanguage()
{
    QFETCH(int, lang);
    QFETCH(int, firstId);
    DamageCatalog catalog(dbDir(), lang);
    const QVector<tDamage> damages = catalog.getCurrentLanguageDamages();
    QCOMPARE(damages.size(), 15);
    for (int i = 0; i < damages.size(); ++i)
        QCOMPARE(damages.at(i).id, firstId + i);
    // The literal from the data row checks the text independently of the table that builtIns()
    // reads.
    QTEST(damages.first().damage, "first");
    QCOMPARE(texts(damages), builtIns(lang));
    QCOMPARE(catalog.getAllDamages().size(), 390);
}

void TestDamageCatalog::addAndDelete()
{
    DamageCatalog catalog(dbDir(), 1);
    // Pins the built-in text exactly as stored, blank after the hyphen included.
    QCOMPARE(texts(catalog.getCurrentLanguageDamages()).at(9), QStringLiteral("In- feed not installed correctly"));
    catalog.addDamage(QStringLiteral("Root intrusion"));
    catalog.addDamage(QStringLiteral("Root intrusion"));
    QVector<tDamage> damages = catalog.getCurrentLanguageDamages();
    QCOMPARE(damages.size(), 17);
    // The built-ins use ids 1 to 390, so additions continue at 391. Equal texts are not merged:
    // both stay, under ids of their own.
    QCOMPARE(damages.at(15).id, 391);
    QCOMPARE(damages.at(16).id, 392);
    QCOMPARE(damages.at(16).damage, QStringLiteral("Root intrusion"));

    catalog.deleteDamage(9999);   // no entry: nothing changes, nothing logged
    // Deletes once by entry (391) and once by id (31, the first English built-in). Of 17 entries
    // 15 remain, from 32 to 392.
    catalog.deleteDamage(damages.at(15));
    catalog.deleteDamage(31);
    damages = catalog.getCurrentLanguageDamages();
    QCOMPARE(damages.size(), 15);
    QCOMPARE(damages.first().id, 32);
    QCOMPARE(damages.last().id, 392);

    // The language follows the settings store; the slot runs no query.
    catalog.updateLanguage(0);
    QCOMPARE(catalog.getCurrentLanguageDamages().first().id, 16);
}

void TestDamageCatalog::userTextStoredUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("Pipe \"A\" at Smith's yard");
    // Pasted into an SQL statement, this would close the string literal and drop the table; it has
    // to come back as plain text, with the other 390 entries still there.
    QTest::newRow("statement end") << QStringLiteral("x'); DROP TABLE DMGCAT; --");
    // Holds a named and a positional bind marker and a QString::arg() place marker, none of which
    // may be replaced.
    QTest::newRow("bind marker") << QStringLiteral(":lang ? %1");
    QTest::newRow("leading blanks") << QStringLiteral("  spaced  ");
}

void TestDamageCatalog::userTextStoredUnchanged()
{
    QFETCH(QString, text);
    DamageCatalog catalog(dbDir(), 1);
    catalog.addDamage(text);
    const QVector<tDamage> damages = catalog.getCurrentLanguageDamages();
    QCOMPARE(damages.size(), 16);
    QCOMPARE(damages.last().damage, text);
    QCOMPARE(catalog.getAllDamages().size(), 391);
}

void TestDamageCatalog::resetRestoresBuiltIns()
{
    DamageCatalog catalog(dbDir(), 1);
    catalog.addDamage(QStringLiteral("mine"));
    catalog.deleteDamage(33);
    catalog.resetDmgDB();
    const QVector<tDamage> damages = catalog.getCurrentLanguageDamages();
    QCOMPARE(texts(damages), builtIns(1));
    // Numbering starts over with the refill: English begins at 31 again instead of following the
    // added entry's 391.
    QCOMPARE(damages.first().id, 31);
    QCOMPARE(catalog.getAllDamages().size(), 390);
}

void TestDamageCatalog::migrationKeepsEntriesAndLaterResetRestoresBuiltIns()
{
    // Written before the catalogue opens the file, so the constructor finds version 3.0 with three
    // entries and no built-ins. Their ids are 1, 2 and 3 in order of insertion; English owns 1 and
    // 3, German 2.
    QVERIFY(HmiTest::runSql(dbDir() + "DmgCat.db",
            { "CREATE TABLE VERSION(major int primary key, minor int)", "INSERT INTO VERSION VALUES(3,0)",
              "CREATE TABLE DMGCAT(id INTEGER PRIMARY KEY AUTOINCREMENT, lang INTEGER, damage TEXT)",
              "INSERT INTO DMGCAT(lang, damage) VALUES(1, 'Blockage')",
              "INSERT INTO DMGCAT(lang, damage) VALUES(0, 'Wurzeleinwuchs')",
              "INSERT INTO DMGCAT(lang, damage) VALUES(1, 'Root intrusion')" }));
    DamageCatalog catalog(dbDir(), 1);
    QVector<tDamage> damages = catalog.getCurrentLanguageDamages();
    QCOMPARE(texts(damages), (QStringList{ "Blockage", "Root intrusion" }));
    QCOMPARE(damages.first().id, 1);
    QCOMPARE(damages.last().id, 3);
    catalog.updateLanguage(0);
    QCOMPARE(texts(catalog.getCurrentLanguageDamages()), QStringList{ "Wurzeleinwuchs" });

    // The entries kept for the migration do not stand in for the defaults.
    catalog.resetDmgDB();
    // German is still the current language from the check above, and the reset does not choose
    // another.
    catalog.updateLanguage(1);
    QCOMPARE(texts(catalog.getCurrentLanguageDamages()), builtIns(1));
    QCOMPARE(catalog.getAllDamages().size(), 390);
}

void TestDamageCatalog::resetFromPoolThreadRunsOnOwningThread()
{
    DamageCatalog catalog(dbDir(), 1);
    catalog.addDamage(QStringLiteral("mine"));
    // Has to exist before the reset so that it catches what Qt reports: an SQL connection may be
    // used only from the thread that created it.
    HmiTest::WarningRecorder warnings;
    QVERIFY(HmiTest::runOnPoolThread([&] { catalog.resetDmgDB(); }));
    QCOMPARE(catalog.getAllDamages().size(), 390);
    QCOMPARE(warnings.lines(), QStringList());
}

void TestDamageCatalog::unopenableFile()
{
    // An expected message is announced before the call that logs it; QtTest fails the test if it
    // never arrives. The catalogue object stays usable without a database: adding logs a warning,
    // and reading logs one and returns an empty list.
    QTest::ignoreMessage(QtCriticalMsg, "problem init db:  db not open");
    DamageCatalog catalog(mSim->path(QStringLiteral("/no/such/dir/")), 1);
    QTest::ignoreMessage(QtWarningMsg, "problem inserting into dmgcat table  db not open");
    catalog.addDamage(QStringLiteral("x"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^problem with "));
    QVERIFY(catalog.getCurrentLanguageDamages().isEmpty());
}

QTEST_GUILESS_MAIN(TestDamageCatalog)
#include "tst_damagecatalog.moc"
