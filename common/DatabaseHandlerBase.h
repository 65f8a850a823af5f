#ifndef DATABASEHANDLERBASE_H
#define DATABASEHANDLERBASE_H

#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace DATABASE_HDLR {

struct tVersion {
    int major = 0;
    int minor = 0;
};

enum eResult {
    RESULT_OK = 0,
    RESULT_NOT_OPEN = 1,
    RESULT_VERSION_ERR = 2,
    RESULT_QUERY_FAIL = 3,
};

// Text of a result code, for the callers' log lines.
QString resultText(int result);

}

// One SQLite file behind a named Qt SQL connection, with its schema version
// in the one-row table VERSION. When the file holds another version than the
// program expects, the subclass's tables are rebuilt: the subclass keeps its
// values in mStoredData, every table is dropped and created again with its
// defaults, and the kept values are written back. The rebuild runs as one
// transaction, so a failing step leaves the file as it was.
class DatabaseHandlerBase : public QObject
{
    Q_OBJECT
public:
    DatabaseHandlerBase(QString dbPath, DATABASE_HDLR::tVersion version, QString connectionName);
    ~DatabaseHandlerBase() override;

    // Opens the file and brings its schema to the expected version.
    // True when the file could not be opened.
    bool init();

    bool validateVersion();
    DATABASE_HDLR::tVersion getVersion();

    int dropTable(const QString &table);
    void dropAllTables();
    void createVersionTable();
    void createAllTables();

    int execQuery(const QString &sql);
    // A query prepared and bound by the caller on this connection.
    int execQuery(QSqlQuery query);
    int selectQuery(const QString &sql, int columns, QList<QVariant> &values);

    QString connectionName() const { return mConnectionName; }
    bool isOpen() const { return mIsOpen; }

public slots:
    virtual void createTables() = 0;
    virtual void dropTables() = 0;
    virtual void storeTables() = 0;
    virtual void copyStoredDataToTables() = 0;

protected:
    QMap<QString, QString> mStoredData;

private:
    void runVersionCycle();
    int countFailure(int result);

    QString mConnectionName;
    QString mDatabasePath;
    DATABASE_HDLR::tVersion mVersion;
    bool mIsOpen = false;
    // Statements that failed so far; the version cycle commits only when its
    // own steps added none.
    int mFailedStatements = 0;
};

#endif // DATABASEHANDLERBASE_H
