/*
 * Keeps the registration's credentials as rows of number and text in one SQLite table. open()
 * narrows the file's mode first and then hands over to init(); the reads and writes work on that
 * connection, which they look up by name for each query. A set of credentials goes through
 * insertRow() inside one transaction, while a single one is inserted by itself.
 */
#include "AethraPersistence.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString AethraPersistence::AETHRA_TABLE = QStringLiteral("aethra");
const QString AethraPersistence::CREDENTIAL_COL = QStringLiteral("credential");
const QString AethraPersistence::VALUE_COL = QStringLiteral("value");

namespace {

const DATABASE_HDLR::tVersion DATABASE_VERSION { 1, 0 };

QString databasePath()
{
    return SysEnv::path(QStringLiteral("%1%2").arg(QStringLiteral("/mnt/appdata/"), QStringLiteral("aethraData.db")));
}

}

AethraPersistence::AethraPersistence()
    : DatabaseHandlerBase(databasePath(), DATABASE_VERSION, QStringLiteral("aethra"))
    , mPath(databasePath())
{
}

bool AethraPersistence::open()
{
    // SQLite gives its journal the database file's mode, so making the file
    // owner-only before the driver opens it covers both.
    restrictToOwner(mPath);
    return init();
}

void AethraPersistence::restrictToOwner(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // The mode given here counts only when the file is created, so fchmod() below narrows one that
    // already exists.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        qWarning() << "cannot create" << path;
        return;
    }
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        qWarning() << "cannot restrict" << path;
    ::close(fd);
}

int AethraPersistence::insertRow(PERSISTENCE::eCLOUD_CREDS credential, const QString &value)
{
    // The false keeps this lookup from opening a closed connection as a side effect.
    QSqlQuery query(QSqlDatabase::database(connectionName(), false));
    // Table and column names cannot be bound, so they come from constants through arg(); the value
    // is bound, so quotes and line breaks in a PEM text need no escaping.
    query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(AETHRA_TABLE, CREDENTIAL_COL, VALUE_COL));
    // The enum's number is what lies on disk, 6 for DATA_ENDPOINT: renumbering the enum would
    // detach stored rows from their meaning.
    query.addBindValue(static_cast<int>(credential));
    query.addBindValue(value);
    const int result = execQuery(query);
    if (result != DATABASE_HDLR::RESULT_OK)
        qWarning().noquote() << "Error creating row in aethra table: " + DATABASE_HDLR::resultText(result);
    return result;
}

void AethraPersistence::updateCloudCredentials(PERSISTENCE::eCLOUD_CREDS credential, const QString &value)
{
    insertRow(credential, value);
}

bool AethraPersistence::storeCloudCredentials(const QList<PERSISTENCE::tCredential> &credentials)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
    if (!isOpen() || !db.transaction()) {
        qWarning() << "cannot store the cloud credentials: no transaction";
        return false;
    }
    for (const PERSISTENCE::tCredential &c : credentials) {
        if (insertRow(c.first, c.second) != DATABASE_HDLR::RESULT_OK) {
            // One failed row undoes those before it: if the third of five fails, the two already
            // inserted go too.
            db.rollback();
            return false;
        }
    }
    if (db.commit())
        return true;
    qWarning() << "cannot store the cloud credentials: commit failed";
    db.rollback();
    return false;
}

// Gives an empty string when the database is closed, the query fails or no row matches; a caller
// cannot tell these from a stored empty value.
QString AethraPersistence::getAethraCredential(PERSISTENCE::eCLOUD_CREDS credential)
{
    if (!isOpen())
        return QString();
    QSqlQuery query(QSqlDatabase::database(connectionName(), false));
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(VALUE_COL, AETHRA_TABLE, CREDENTIAL_COL));
    query.addBindValue(static_cast<int>(credential));
    if (!query.exec() || !query.next())
        return QString();
    return query.value(0).toString();
}

void AethraPersistence::createTables()
{
    qDebug() << "creating aethra table";
    createCloudTable();
}

void AethraPersistence::createCloudTable()
{
    const int result = execQuery(QStringLiteral("CREATE TABLE %1 (%2 INTEGER, %3 TEXT)")
                                         .arg(AETHRA_TABLE, CREDENTIAL_COL, VALUE_COL));
    if (result != DATABASE_HDLR::RESULT_OK)
        qWarning().noquote() << "Error creating cloud table: " + DATABASE_HDLR::resultText(result);
}

void AethraPersistence::dropTables()
{
    qDebug() << "dropping aethra tables";
    dropTable(AETHRA_TABLE);
}

void AethraPersistence::storeTables()
{
}

void AethraPersistence::copyStoredDataToTables()
{
}
