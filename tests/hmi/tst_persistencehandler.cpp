/*
 * Runs the settings store on SQLite files below a simulated root and checks the values, the files,
 * the log lines and what reaches the translator. init() gives every test and data row a new root
 * and resets the language, because the translator is a singleton that outlives them. Tests prepare
 * a database before they construct the store, or change the file behind an open one. The store is
 * a local in each test, so it is gone before its root is replaced.
 */
#include "HmiTestHelpers.h"
#include "MorvTranslator.h"
#include "PersistenceHandler.h"
#include "TestSim.h"

#include <QtTest>


using namespace PERSISTENCE;

// The settings store of pomelux on real SQLite files in a simulated root.
class TestPersistenceHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void freshDefaults_data();
    void freshDefaults();
    void migrationKeepsValuesByDescription();
    void languageWritesReachTranslatorAndSignal();
    void resetKeepsLanguage();
    void resetFromPoolThreadRunsOnOwningThread();
    void missingRowsAndShortSnapshot();
    void unopenableFile();

private:
    // Ends in a slash because file names are appended to it directly.
    QString dbDir() const { return mSim->path(QStringLiteral("/mnt/appdata/")); }
    QScopedPointer<TestSim> mSim;
};

void TestPersistenceHandler::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
}

void TestPersistenceHandler::init()
{
    mSim.reset();   // the old root restores its environment first
    // Building the new root inside a single reset() would create it before the old one is
    // destroyed, hence the separate reset above.
    mSim.reset(new TestSim);
    QDir().mkpath(dbDir());
    QVERIFY(HmiTest::installTranslations(mSim->root()) == 25);
    // Clears a language set by the test before, which would otherwise still be in force.
    MorvTranslator::getInstance()->setLanguage(MorvTranslator::ENGLISH);
}

void TestPersistenceHandler::freshDefaults_data()
{
    QTest::addColumn<int>("controllerMode");   // -1: no controller database
    QTest::addColumn<int>("wifi");
    QTest::newRow("no controller database") << -1 << 0;
    QTest::newRow("hotspot") << 1 << 1;
    QTest::newRow("infrastructure") << 0 << 0;
    QTest::newRow("wifi direct") << 2 << 2;
}

// Of all defaults only the wifi value, at index 2, depends on the controller's database.
void TestPersistenceHandler::freshDefaults()
{
    QFETCH(int, controllerMode);
    if (controllerMode >= 0) {
        // The controller's file must be in place before the store is constructed, as the defaults
        // are checked straight after.
        QVERIFY(HmiTest::runSql(dbDir() + "persistence.db",
                                { "CREATE TABLE general(wifimode int)",
                                  QStringLiteral("INSERT INTO general VALUES(%1)").arg(controllerMode) }));
    }
    PersistenceHandler store(dbDir());
    QFETCH(int, wifi);
    // The index is the setting's id: 4 at index 3 is the brightness, 1 at index 5 the language.
    QCOMPARE(store.getSettings(), (QVector<int>{ 0, 0, wifi, 4, 0, 1, 0, 0, 0, 0, 0 }));
    QVERIFY(QFile::exists(dbDir() + "Morvt5100.db"));
    // Opening the store must not create the controller's database where there was none.
    QCOMPARE(QFile::exists(dbDir() + "persistence.db"), controllerMode >= 0);
    if (controllerMode >= 0)
        QCOMPARE(mSim->callsOf(QStringLiteral("sqlite3")).size(), 1);
}

// An older table keeps a value only where the description still matches; other settings fall back
// to their defaults.
void TestPersistenceHandler::migrationKeepsValuesByDescription()
{
    QStringList sql{ "CREATE TABLE VERSION(major int primary key, minor int)", "INSERT INTO VERSION VALUES(2,3)",
                     "CREATE TABLE SETTINGS(id int primary key, val int, defVal int, desc text)" };
    // Columns are id, value, default and description. Id 2 is left out on purpose, and id 11 no
    // longer exists in the store.
    const char *const rows[] = {
        "0, 1, 0, 'Self-leveling [0=off, 1=on]'",
        "1, 1, 0, 'Clamp Self-leveling [0=off, 1=on]'",
        "3, 2, 4, 'Screen Brightness [0=20%, 1=40%, 2=60%, 3=80%, 4=100%]'",
        "4, 1, 0, 'Units [0=metric]'",   // description changed since
        "5, 3, 1, 'Language (enumerated)'",
        "6, 1, 0, 'Auto-off [0=off, 1=on]'",
        "7, 2, 0, 'Auto-off value [0=5min, 1=15min, 2=30min]'",
        "8, 1, 0, 'TimeStamp [0=off, 1=on]'",
        "9, 1, 0, 'Pin the Capture button to the toolbar [0=not pinned, 1=pinned]'",
        "10, 1, 0, 'Bluetooth [0=off, 1=on]'",
        "11, 9, 9, 'Gone [0..9]'",
    };
    for (const char *row : rows)
        sql << QStringLiteral("INSERT INTO SETTINGS VALUES(%1)").arg(QLatin1String(row));
    QVERIFY(HmiTest::runSql(dbDir() + "Morvt5100.db", sql));

    PersistenceHandler store(dbDir());
    // Index 2 had no row and index 4 a changed description, so both read 0, though the old units
    // value was 1. Id 11 is dropped, which leaves eleven values.
    QCOMPARE(store.getSettings(), (QVector<int>{ 1, 1, 0, 2, 0, 3, 1, 2, 1, 1, 1 }));
    // Opening the store is enough to hand the stored language to the translator.
    QCOMPARE(MorvTranslator::getInstance()->language(), 3);
    QCOMPARE(MorvTranslator::getInstance()->getLocale(), QStringLiteral("es_ES"));
}

void TestPersistenceHandler::languageWritesReachTranslatorAndSignal()
{
    PersistenceHandler store(dbDir());
    QSignalSpy spy(&store, &PersistenceHandler::updateLanguage);
    store.updateSetting(eSETTING_LANGUAGE, 7);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 7);
    QCOMPARE(MorvTranslator::getInstance()->language(), 7);
    QCOMPARE(store.getSetting(eSETTING_LANGUAGE), 7);
    // Danish texts are in force.
    QCOMPARE(QObject::tr("Delete", "Delete popup button"), QStringLiteral("Slet"));

    // A setting other than the language must not emit, so the count stays at 1.
    store.updateSetting(eSETTING_UNITS, 1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(store.getSetting(eSETTING_UNITS), 1);
}

void TestPersistenceHandler::resetKeepsLanguage()
{
    PersistenceHandler store(dbDir());
    store.updateSetting(eSETTING_LANGUAGE, 3);
    store.updateSetting(eSETTING_SCREEN_BRIGHTNESS, 1);
    store.updateSetting(eSETTING_TIMESTAMP, 1);
    // Created after the writes above, since writing the language emits too and would be counted.
    QSignalSpy spy(&store, &PersistenceHandler::updateLanguage);
    store.resetToDefaults();
    QCOMPARE(store.getSetting(eSETTING_SCREEN_BRIGHTNESS), 4);
    QCOMPARE(store.getSetting(eSETTING_TIMESTAMP), 0);
    QCOMPARE(store.getSetting(eSETTING_LANGUAGE), 3);
    // The language is kept, yet the reset still announces it once.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 3);
}

// An SQL connection in Qt belongs to the thread that made it, so a reset called elsewhere has to
// be carried out on the store's own thread.
void TestPersistenceHandler::resetFromPoolThreadRunsOnOwningThread()
{
    PersistenceHandler store(dbDir());
    store.updateSetting(eSETTING_SCREEN_BRIGHTNESS, 0);
    store.updateSetting(eSETTING_LANGUAGE, 5);
    QSignalSpy spy(&store, &PersistenceHandler::updateLanguage);

    HmiTest::WarningRecorder warnings;
    // The reset must have taken effect by the time this returns: the next line reads 4 where 0 was
    // stored.
    QVERIFY(HmiTest::runOnPoolThread([&] { store.resetToDefaults(); }));
    QCOMPARE(store.getSetting(eSETTING_SCREEN_BRIGHTNESS), 4);
    QCOMPARE(store.getSetting(eSETTING_LANGUAGE), 5);
    QCOMPARE(spy.size(), 1);
    // Qt logs a warning when a connection is used from a foreign thread; an empty list shows that
    // none was.
    QCOMPARE(warnings.lines(), QStringList());
}

void TestPersistenceHandler::missingRowsAndShortSnapshot()
{
    PersistenceHandler store(dbDir());
    store.updateSetting(eSETTING_SELF_LEVELING, 1);
    store.updateSetting(eSETTING_UNITS, 2);
    // Removes ids 9 and 10 through a second connection while the store is open. The -1 below shows
    // that the store reads the file and not a cached copy.
    QVERIFY(HmiTest::runSql(dbDir() + "Morvt5100.db", { "DELETE FROM SETTINGS WHERE id >= 9" }));
    QCOMPARE(store.getSetting(eSETTING_BLUETOOTH), -1);

    QTest::ignoreMessage(QtCriticalMsg, "!!!! settings count not correct !!!!");
    // With nine rows left the list is reported as short but still filled: units keep 2, and the
    // missing pin setting reads false.
    const SettingsList list = store.getSettingsList();
    QCOMPARE(list.getUIU(), true);
    QCOMPARE(list.getUnits(), 2);
    QCOMPARE(list.getPinCaptureButton(), false);
}

void TestPersistenceHandler::unopenableFile()
{
    QTest::ignoreMessage(QtCriticalMsg, "problem init db:  db not open");
    // SQLite creates a missing file but not a missing directory, so the open fails. Reads then
    // give -1 and writes only log.
    PersistenceHandler store(mSim->path(QStringLiteral("/no/such/dir/")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^problem with "));
    QCOMPARE(store.getSetting(eSETTING_LANGUAGE), -1);
    QTest::ignoreMessage(QtWarningMsg, "problem updating into setting table  db not open");
    store.updateSetting(eSETTING_UNITS, 1);
    QCOMPARE(mSim->callsOf(QStringLiteral("sqlite3")).size(), 0);
}

// Needs no display: this main creates a QCoreApplication only.
QTEST_GUILESS_MAIN(TestPersistenceHandler)
#include "tst_persistencehandler.moc"
