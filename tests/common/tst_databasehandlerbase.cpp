/*
 * Runs a database base class against real SQLite files in a temporary directory, through a small
 * subclass that supplies the table hooks. Tests of older or newer files first write one over a
 * connection of its own, then let init() bring it to version 3.1. What ended up on disk is read
 * back over another connection, after the tested object has left its scope. The numeric results
 * checked along the way are the codes that resultTexts() lists.
 */
#include "DatabaseHandlerBase.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const DATABASE_HDLR::tVersion kExpected{ 3, 1 };

// A small store of the kind the programs keep: one table of one row whose
// level must stay below 100 in the current schema.
class SampleDb : public DatabaseHandlerBase
{
    Q_OBJECT
public:
    // The default connection name also appears in the log lines that
    // newFileGetsDefaultsAndVersion() expects, so the two must change together.
    explicit SampleDb(const QString &path, const QString &connection = QStringLiteral("sample"))
        : DatabaseHandlerBase(path, kExpected, connection)
    {
    }

    void createTables() override
    {
        execQuery(QStringLiteral("CREATE TABLE sample (name TEXT, level INTEGER CHECK(level < 100), extra INTEGER)"));
        // This row has to exist before stored data is copied back: copyStoredDataToTables() only
        // updates, and an UPDATE on an empty table changes nothing. Its 7 in extra is what rebuilt
        // files show, since old files have no such column.
        execQuery(QStringLiteral("INSERT INTO sample (name, level, extra) VALUES ('none', 5, 7)"));
    }
    void dropTables() override { dropTable(QStringLiteral("sample")); }
    // Values are keyed by column name alone, so this keeps one row's worth of data. When the table
    // can't be read, as in a new file, nothing is stored and the defaults stand.
    void storeTables() override
    {
        QSqlQuery query(QSqlDatabase::database(connectionName()));
        if (!query.exec(QStringLiteral("SELECT * FROM sample")))
            return;
        while (query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                mStoredData.insert(query.record().fieldName(i), query.value(i).toString());
        }
    }
    void copyStoredDataToTables() override
    {
        // Lists the columns of the current schema, not those found in the old file. A stored
        // "gone" is thus left behind, and a column the old file lacked keeps its default: pipe,
        // 42, 9 becomes pipe, 42, 7.
        for (const QString &column : { QStringLiteral("name"), QStringLiteral("level"), QStringLiteral("extra") }) {
            if (!mStoredData.contains(column))
                continue;
            QSqlQuery query(QSqlDatabase::database(connectionName()));
            // A placeholder can stand for a value but not for a column name, so the name is put
            // into the text and only the value is bound.
            query.prepare(QStringLiteral("UPDATE sample SET %1 = ?").arg(column));
            query.addBindValue(mStoredData.value(column));
            execQuery(query);
        }
    }
};

// Writes a file as an older or newer build of the program left it.
void writeFixture(const QString &path, const QStringList &statements)
{
    {
        // The inner block ends the life of the connection handle and its queries before
        // removeDatabase(), which warns of a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString &sql : statements) {
            QSqlQuery query(db);
            QVERIFY2(query.exec(sql), qPrintable(sql + query.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Every row of a table as text, columns joined by '|'; the column names first.
QStringList dump(const QString &path, const QString &table)
{
    // Stays empty when the file won't open or the table can't be read, whereas a table without
    // rows still gives its line of column names. A comparison can therefore tell the two apart.
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT * FROM %1").arg(table))) {
                QStringList names;
                for (int i = 0; i < query.record().count(); ++i)
                    names << query.record().fieldName(i);
                rows << names.join(QLatin1Char('|'));
                while (query.next()) {
                    QStringList values;
                    for (int i = 0; i < query.record().count(); ++i)
                        values << query.value(i).toString();
                    rows << values.join(QLatin1Char('|'));
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return rows;
}

}

class TestDatabaseHandlerBase : public QObject
{
    Q_OBJECT
private slots:
    void newFileGetsDefaultsAndVersion();
    void versionChange_data();
    void versionChange();
    void failedUpdateKeepsPreviousTables();
    void unopenedFileRunsNothing();
    void selectQueryReturnsValuesInOrder();
    void emptyConnectionNameIsGenerated();
    void resultTexts();

private:
    // One directory serves all the tests, so each needs a file name of its own.
    QTemporaryDir mDir;
};

void TestDatabaseHandlerBase::newFileGetsDefaultsAndVersion()
{
    const QString path = mDir.filePath(QStringLiteral("new.db"));
    {
        SampleDb db(path);
        // The version is read first, as from any file: there is none, 0.0.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^problem executing getVersion query: ")));
        // QtTest fails a test whose announced message never comes, so these lines check the log as
        // well as silence it.
        QTest::ignoreMessage(QtDebugMsg, "[\"sample\"]database version = 0.0 expected 3.1");
        QTest::ignoreMessage(QtDebugMsg, "[\"sample\"]database version = 3.1 expected 3.1");
        QCOMPARE(db.init(), false);
        QVERIFY(db.isOpen());
        QVERIFY(db.validateVersion());
    }
    QCOMPARE(dump(path, QStringLiteral("VERSION")), QStringList({ "major|minor", "3|1" }));
    QCOMPARE(dump(path, QStringLiteral("sample")), QStringList({ "name|level|extra", "none|5|7" }));
}

void TestDatabaseHandlerBase::versionChange_data()
{
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QStringList>("expectedSample");

    // Differs from the current schema in three ways: it has gone, it lacks extra, and its level
    // has no upper limit.
    const QStringList oldTable{ "CREATE TABLE sample (name TEXT, level INTEGER, gone INTEGER)",
                                "INSERT INTO sample VALUES ('pipe', 42, 9)" };
    const QStringList rebuilt{ "name|level|extra", "pipe|42|7" };

    // The table still has the old columns, yet it must survive: the version number alone decides,
    // not the shape of the tables.
    QTest::newRow("same version: untouched")
            << (oldTable + QStringList{ "CREATE TABLE VERSION(major int primary key, minor int)", "INSERT INTO VERSION VALUES(3,1)" })
            << QStringList{ "name|level|gone", "pipe|42|9" };
    QTest::newRow("older minor: rebuilt")
            << (oldTable + QStringList{ "CREATE TABLE VERSION(major int primary key, minor int)", "INSERT INTO VERSION VALUES(3,0)" })
            << rebuilt;
    // A higher version counts as a mismatch too, so the file is taken down to 3.1 with its shared
    // columns kept.
    QTest::newRow("newer program's file: rebuilt")
            << (oldTable + QStringList{ "CREATE TABLE VERSION(major int primary key, minor int)", "INSERT INTO VERSION VALUES(4,0)" })
            << rebuilt;
    QTest::newRow("no version table: rebuilt") << oldTable << rebuilt;
    QTest::newRow("version table without minor: rebuilt")
            << (oldTable + QStringList{ "CREATE TABLE VERSION(major int primary key)", "INSERT INTO VERSION VALUES(3)" })
            << rebuilt;
}

void TestDatabaseHandlerBase::versionChange()
{
    QFETCH(QStringList, fixture);
    QFETCH(QStringList, expectedSample);
    // The row's tag becomes the file name, which gives each row a fresh file as long as tags
    // differ.
    const QString path = mDir.filePath(QStringLiteral("%1.db").arg(QTest::currentDataTag()));
    writeFixture(path, fixture);
    {
        SampleDb db(path);
        QCOMPARE(db.init(), false);
    }
    QCOMPARE(dump(path, QStringLiteral("VERSION")), QStringList({ "major|minor", "3|1" }));
    QCOMPARE(dump(path, QStringLiteral("sample")), expectedSample);
}

void TestDatabaseHandlerBase::failedUpdateKeepsPreviousTables()
{
    // The kept level breaks the new schema's rule, so the last step fails
    // after the old table was already dropped.
    const QString path = mDir.filePath(QStringLiteral("failing.db"));
    writeFixture(path, { "CREATE TABLE sample (name TEXT, level INTEGER, gone INTEGER)",
                         "INSERT INTO sample VALUES ('pipe', 500, 9)",
                         "CREATE TABLE VERSION(major int primary key, minor int)",
                         "INSERT INTO VERSION VALUES(3,0)" });
    {
        SampleDb db(path);
        // Here init() gives false although the update failed, so false doesn't prove that the
        // schema is current; validateVersion() tells that.
        QCOMPARE(db.init(), false);
        QVERIFY(!db.validateVersion());
        // The connection stays usable after the failed update.
        QCOMPARE(db.execQuery(QStringLiteral("UPDATE sample SET gone = 10")), 0);
    }
    QCOMPARE(dump(path, QStringLiteral("VERSION")), QStringList({ "major|minor", "3|0" }));
    // The 10 shows that the later write reached the file, and the 500 that the dropped table came
    // back with its row.
    QCOMPARE(dump(path, QStringLiteral("sample")), QStringList({ "name|level|gone", "pipe|500|10" }));
}

void TestDatabaseHandlerBase::unopenedFileRunsNothing()
{
    // SQLite creates a missing file but not missing directories, so this open must fail.
    SampleDb db(mDir.filePath(QStringLiteral("missing/dir/x.db")));
    QCOMPARE(db.init(), true);
    QVERIFY(!db.isOpen());
    QCOMPARE(db.execQuery(QStringLiteral("CREATE TABLE t (a INTEGER)")), 1);
    // Passing false keeps database() from trying to open the connection itself.
    QSqlQuery prepared(QSqlDatabase::database(db.connectionName(), false));
    QCOMPARE(db.execQuery(prepared), 1);
    QCOMPARE(db.dropTable(QStringLiteral("sample")), 1);
    QList<QVariant> values;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^problem with ")));
    // On a closed database selectQuery() answers 3, a failed query, where execQuery() and
    // dropTable() answer 1.
    QCOMPARE(db.selectQuery(QStringLiteral("SELECT 1"), 1, values), 3);
    QVERIFY(values.isEmpty());
    QVERIFY(!QFileInfo::exists(mDir.filePath(QStringLiteral("missing"))));
}

void TestDatabaseHandlerBase::selectQueryReturnsValuesInOrder()
{
    SampleDb db(mDir.filePath(QStringLiteral("select.db")));
    QCOMPARE(db.init(), false);
    QCOMPARE(db.execQuery(QStringLiteral("INSERT INTO sample VALUES ('second', 6, 8)")), 0);

    QList<QVariant> values;
    // Rows are laid end to end in one flat list: two rows of two columns give four values. Levels
    // 5 and 6 fix their order.
    QCOMPARE(db.selectQuery(QStringLiteral("SELECT name, level FROM sample ORDER BY level"), 2, values), 0);
    QCOMPARE(values, QList<QVariant>({ "none", 5, "second", 6 }));

    values.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("wrong length for setting select")));
    // The query yields one column where two are announced. That brings a warning and no values but
    // still the result 0, so callers can't take 0 as proof of data.
    QCOMPARE(db.selectQuery(QStringLiteral("SELECT name FROM sample"), 2, values), 0);
    QVERIFY(values.isEmpty());

    QCOMPARE(db.execQuery(QStringLiteral("INSERT INTO nowhere VALUES (1)")), 3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("problem with dropping table")));
    QCOMPARE(db.dropTable(QStringLiteral("bad name")), 3);
}

void TestDatabaseHandlerBase::emptyConnectionNameIsGenerated()
{
    // Must be announced before the object is built, because the name is already generated by the
    // time the constructor returns, before init().
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^CONNECTION NAME IS EMPTY\\. \"db_\\d{5}\" WILL BE USED$")));
    SampleDb db(mDir.filePath(QStringLiteral("unnamed.db")), QString());
    QVERIFY(QRegularExpression(QStringLiteral("^db_\\d{5}$")).match(db.connectionName()).hasMatch());
    QCOMPARE(db.init(), false);
    QVERIFY(QSqlDatabase::contains(db.connectionName()));
}

void TestDatabaseHandlerBase::resultTexts()
{
    // Success has no text of its own and falls to the placeholder.
    QCOMPARE(DATABASE_HDLR::resultText(0), QStringLiteral("???"));
    QCOMPARE(DATABASE_HDLR::resultText(1), QStringLiteral("db not open"));
    QCOMPARE(DATABASE_HDLR::resultText(2), QStringLiteral("version err"));
    QCOMPARE(DATABASE_HDLR::resultText(3), QStringLiteral("query fail"));
}

QTEST_GUILESS_MAIN(TestDatabaseHandlerBase)
#include "tst_databasehandlerbase.moc"
