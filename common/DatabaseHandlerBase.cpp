/*
 * Opens a SQLite file through a named Qt connection, compares the version stored in it with the
 * expected one, and rebuilds its tables when they differ or the file has none. init() comes first:
 * it registers the connection that the other methods look up by name and sets the flag that
 * execQuery() and dropTable() check. The rebuild calls the subclass's store, drop, create and copy
 * methods inside a transaction. Both execQuery() overloads count failed statements, and that count
 * decides between commit and rollback.
 */
#include "DatabaseHandlerBase.h"

#include <QDateTime>
#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

#include <cerrno>
#include <cstring>

namespace DATABASE_HDLR {

QString resultText(int result)
{
    switch (result) {
    case RESULT_NOT_OPEN:
        return QStringLiteral("db not open");
    case RESULT_VERSION_ERR:
        return QStringLiteral("version err");
    case RESULT_QUERY_FAIL:
        return QStringLiteral("query fail");
    default:
        return QStringLiteral("???");
    }
}

}

using namespace DATABASE_HDLR;

DatabaseHandlerBase::DatabaseHandlerBase(QString dbPath, tVersion version, QString connectionName)
    : QObject(nullptr)
    , mConnectionName(connectionName)
    , mDatabasePath(dbPath)
    , mVersion(version)
{
    if (mConnectionName.isEmpty()) {
        const QString now = QStringLiteral("%1").arg(QDateTime::currentMSecsSinceEpoch());
        // The last five digits of the millisecond clock: 1700000012345 gives "db_12345". arg()
        // fills the lowest-numbered marker present, so a lone %2 works like %1.
        mConnectionName = QStringLiteral("db_%2").arg(now.right(5));
        qWarning() << "CONNECTION NAME IS EMPTY." << mConnectionName << "WILL BE USED";
    }
}

DatabaseHandlerBase::~DatabaseHandlerBase()
{
    // The false keeps the lookup from opening the connection. If init() never ran, the name is
    // unknown, database() gives an invalid object and close() has no effect.
    QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
    db.close();
    mIsOpen = false;
}

bool DatabaseHandlerBase::init()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnectionName);
    db.setDatabaseName(mDatabasePath);
#ifndef VALD_DB_HMI_LOG
    qDebug() << "drivers : \n" << QSqlDatabase::drivers();
#endif
    mIsOpen = db.open();
    if (!mIsOpen)
        return true;

    // A new file has no version to read (it reads as 0.0); the cycle makes
    // its tables, whatever version is expected.
    const bool isNew = db.tables().isEmpty();
    // validateVersion() stands first so that both versions are logged for a new file too. isNew
    // matters when 0.0 is expected: an empty file then passes the comparison.
    if (!validateVersion() || isNew)
        runVersionCycle();
    // Also reached when the version cycle was rolled back: the result speaks of opening only, and
    // a failed update shows in the log.
    return false;
}

void DatabaseHandlerBase::runVersionCycle()
{
    QSqlDatabase db = QSqlDatabase::database(mConnectionName, false);
    // SQLite includes DROP and CREATE in a transaction, so rollback() brings back tables already
    // dropped. Without a transaction nothing is touched.
    if (!db.transaction()) {
        qWarning() << "could not begin the version update of" << mDatabasePath << db.lastError().text();
        return;
    }
    // A new file has no tables, and so nothing to keep.
    if (!db.tables().isEmpty())
        storeTables();
    // Taken after storeTables(), so the comparison below covers the dropping, creating and
    // copying. The counter is never reset, hence a difference and not a test for zero.
    const int failedBefore = mFailedStatements;
    // Dropping has to follow storeTables(), which reads the old values, and copying has to follow
    // the creation of the tables it writes to.
    dropAllTables();
    createAllTables();
    copyStoredDataToTables();
    // After a failed statement the commit is not even tried; a commit that fails itself falls
    // through to the rollback as well.
    if (mFailedStatements == failedBefore && db.commit())
        return;
    db.rollback();
    qWarning() << "version update of" << mDatabasePath << "failed, previous tables kept";
}

bool DatabaseHandlerBase::validateVersion()
{
    const tVersion stored = getVersion();
#ifdef VALD_DB_HMI_LOG
    qDebug().nospace() << "database version = " << stored.major << "." << stored.minor
                       << " expected " << mVersion.major << "." << mVersion.minor;
#else
    qDebug().nospace() << "[" << mConnectionName << "]" << "database version = " << stored.major << "."
                       << stored.minor << " expected " << mVersion.major << "." << mVersion.minor;
#endif
    // Equality, not order: a file at 2.1 opened by a program expecting 2.0 is rebuilt too.
    return stored.major == mVersion.major && stored.minor == mVersion.minor;
}

// Gives 0.0 when the VERSION table is missing, cannot be read or has no row, so such a file
// differs from any expected version but 0.0.
tVersion DatabaseHandlerBase::getVersion()
{
    tVersion version;
    QSqlQuery query(QSqlDatabase::database(mConnectionName, false));
    if (!query.prepare(QStringLiteral("SELECT major, minor from VERSION")) || !query.exec()) {
#ifdef VALD_DB_HMI_LOG
        qWarning() << "problem executing getVersion query";
#else
        qWarning() << "problem executing getVersion query: " << query.lastError().text();
#endif
        return version;
    }
    const int columns = query.record().count();
    if (columns != 2) {
        qCritical() << "wrong length for versions exepect " << 2 << " got " << columns;
        return version;
    }
    if (query.next()) {
        version.major = query.value(0).toInt();
        version.minor = query.value(1).toInt();
    }
    return version;
}

int DatabaseHandlerBase::dropTable(const QString &table)
{
    if (!mIsOpen)
        return RESULT_NOT_OPEN;
    // The name goes into the text because SQL cannot bind an identifier, so it must be valid SQL
    // as it stands. IF EXISTS makes a missing table a success, which lets the cycle commit on a
    // new file.
    if (execQuery(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)) != RESULT_OK) {
        qWarning() << "problem with dropping table" << table;
        return RESULT_QUERY_FAIL;
    }
    qDebug() << "dropped table:" << table;
    return RESULT_OK;
}

void DatabaseHandlerBase::dropAllTables()
{
    dropTables();
    // VERSION has to go as well: if its row 1.0 stayed, inserting 1.1 would violate the primary
    // key on major.
    dropTable(QStringLiteral("VERSION"));
}

void DatabaseHandlerBase::createVersionTable()
{
    const int created = execQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS VERSION(major int primary key, minor int)"));
    if (created != RESULT_OK) {
        qDebug() << " problem creating version table " << std::strerror(errno);
        return;
    }
    // The result is not looked at here, but execQuery() counts a failure, and the version cycle
    // then rolls back.
    execQuery(QStringLiteral("INSERT INTO VERSION VALUES(%1,%2)").arg(mVersion.major).arg(mVersion.minor));
}

void DatabaseHandlerBase::createAllTables()
{
    createTables();
    createVersionTable();
}

int DatabaseHandlerBase::execQuery(const QString &sql)
{
    if (!mIsOpen)
        return RESULT_NOT_OPEN;
    QSqlQuery query(QSqlDatabase::database(mConnectionName, false));
    return countFailure(query.exec(sql) ? RESULT_OK : RESULT_QUERY_FAIL);
}

int DatabaseHandlerBase::execQuery(QSqlQuery query)
{
    if (!mIsOpen)
        return RESULT_NOT_OPEN;
    return countFailure(query.exec() ? RESULT_OK : RESULT_QUERY_FAIL);
}

// Appends the rows one after another to a flat list and keeps what values already held. Three rows
// of two columns add six entries, with row r, column c at r * 2 + c of the added part. A failure
// here is not counted for the version cycle.
int DatabaseHandlerBase::selectQuery(const QString &sql, int columns, QList<QVariant> &values)
{
    QSqlQuery query(QSqlDatabase::database(mConnectionName, false));
    if (!query.exec(sql)) {
        qWarning() << "problem with " << sql;
        return RESULT_QUERY_FAIL;
    }
    if (query.record().count() != columns) {
        qWarning() << "wrong length for setting select ";
        return RESULT_OK;
    }
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            values.append(query.value(i));
    }
    return RESULT_OK;
}

// Passes the result through so that callers can wrap their return value; RESULT_NOT_OPEN is not
// counted.
int DatabaseHandlerBase::countFailure(int result)
{
    if (result == RESULT_QUERY_FAIL)
        ++mFailedStatements;
    return result;
}
