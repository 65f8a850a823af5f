/*
 * Keeps the unit's settings in a one-row database table, one column for each setting. The public
 * setters and getters are thin wrappers: writes go through setInt() or setText(), reads through
 * readValue(), and nothing is cached here. The table methods rebuild the table without losing its
 * values: storeTables() has to fill mStoredData before dropTables() runs, and
 * copyStoredDataToTables() can only put the values back once createTables() has made the new row.
 */
#include "Persistence.h"
#include "DkTypes.h"
#include "SysEnv.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

namespace {

const char APPDATA_PATH[] = "/mnt/appdata/";
const char DATABASE_NAME[] = "persistence.db";
const QString DATABASE_PATH = QStringLiteral("%1%2").arg(QLatin1String(APPDATA_PATH), QLatin1String(DATABASE_NAME));
const DATABASE_HDLR::tVersion DATABASE_VERSION{ 2, 11 };
const char CONNECTION_NAME[] = "persistence";

const char GENERAL_TABLE[] = "general";
const char WIFI_MODE_COL[] = "wifimode";
const char UP_IS_UP_ENABLED_COL[] = "upisup";
const char IMAGER_SELECTED_COL[] = "currentimager";
const char ZOOM_LEVEL_COL[] = "zoomlevel";
const char LED_LEVEL_COL[] = "ledlevel";
const char SSID_COL[] = "ssid";
const char HDLE_MANUAL_CONN_COL[] = "hdleconninfo";
const char FW_STATUS_COL[] = "fwstatus";
const char REEL_SSID_COL[] = "reelSsid";
const char UNITS_COL[] = "units";
const char SONDE_FREQ_COL[] = "freq";
const char STREAMING_RES_COL[] = "streamingRes";
const char PWR_LINE_FREQ_COL[] = "lineFreq";
const char TOT_RUNTIME[] = "runTime";
const char PWR_CYCLE_CNT[] = "powerCycleCnt";
const char DATA_LOGGING[] = "dataLogging";

// The columns in table order with their default values.
struct tColumn {
    const char *name;
    // Pasted as it stands into the INSERT statement, so a text default carries its own SQL quotes.
    const char *defaultValue;
};
// The order is tied to the column types in createTables(): an entry added or moved here needs its
// placeholder and type changed at the same position there.
const tColumn COLUMNS[] = {
    { WIFI_MODE_COL, "2" }, { UP_IS_UP_ENABLED_COL, "0" }, { IMAGER_SELECTED_COL, "0" }, { ZOOM_LEVEL_COL, "0" },
    { LED_LEVEL_COL, "0" }, { SSID_COL, "''" }, { HDLE_MANUAL_CONN_COL, "0" }, { FW_STATUS_COL, "346" },
    { REEL_SSID_COL, "''" }, { UNITS_COL, "0" }, { SONDE_FREQ_COL, "0" }, { STREAMING_RES_COL, "720" },
    { PWR_LINE_FREQ_COL, "60" }, { TOT_RUNTIME, "0" }, { PWR_CYCLE_CNT, "0" }, { DATA_LOGGING, "0" },
};

QString name(const char *text)
{
    return QString::fromLatin1(text);
}

// An empty text is stored as NULL.
QVariant boundText(const QString &text)
{
    return text.isEmpty() ? QVariant(QVariant::String) : QVariant(text);
}

}

Persistence::Persistence(DravikMain &main)
    : DatabaseHandlerBase(SysEnv::path(DATABASE_PATH), DATABASE_VERSION, name(CONNECTION_NAME))
    , mMain(main)
{
}

void Persistence::createTables()
{
    qDebug() << "creating persistence tables";
    // Each arg() call replaces the lowest placeholder left. The table name takes %1, so the
    // sixteen columns fill %2 to %17 in turn: wifimode gets %2 INTEGER, ssid gets %7 TEXT and
    // dataLogging gets %17 BOOLEAN.
    QString create = QStringLiteral("CREATE TABLE %1 (%2 INTEGER, %3 INTEGER, %4 INTEGER, %5 INTEGER, %6 INTEGER, "
                                    "%7 TEXT, %8 INTEGER, %9 INTEGER, %10 TEXT, %11 INTEGER, %12 INTEGER,%13 INTEGER, "
                                    "%14 INTEGER, %15 INTEGER, %16 INTEGER, %17 BOOLEAN)").arg(name(GENERAL_TABLE));
    QStringList columns;
    QStringList defaults;
    for (const tColumn &column : COLUMNS) {
        create = create.arg(name(column.name));
        columns << name(column.name);
        defaults << name(column.defaultValue);
    }
    const int created = execQuery(create);
    if (created != DATABASE_HDLR::RESULT_OK) {
        qWarning() << "Error creating general table: " << DATABASE_HDLR::resultText(created);
        return;
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(name(GENERAL_TABLE), columns.join(QStringLiteral(", ")), defaults.join(QStringLiteral(", ")));
    // This row must exist for the setters to work: they only issue UPDATE statements, which change
    // nothing in an empty table.
    if (execQuery(insert) != DATABASE_HDLR::RESULT_OK)
        qWarning() << "Error adding default row to general table";
}

void Persistence::dropTables()
{
    qDebug() << "dropping persistence tables";
    dropTable(name(GENERAL_TABLE));
}

// Saves the row as texts keyed by column name, not by position, so the values still find their
// place when the new table has other columns or another order. A NULL is kept as a null QString,
// which boundText() later turns back into NULL.
void Persistence::storeTables()
{
    QSqlQuery query(QSqlDatabase::database(connectionName(), false));
    if (!query.prepare(QStringLiteral("SELECT * FROM %1").arg(name(GENERAL_TABLE))) || !query.exec()) {
        qDebug() << "Error executing query:" << query.lastError().text();
        return;
    }
    while (query.next()) {
        const QSqlRecord row = query.record();
        for (int i = 0; i < row.count(); ++i) {
            const QString value = row.isNull(i) ? QString() : row.value(i).toString();
            mStoredData.insert(row.fieldName(i), value);
            qDebug() << "Storing " << row.fieldName(i) << value << " from table";
        }
    }
}

// Walks the columns of the table as it is now and overwrites the defaults with the saved values. A
// failed SELECT or an empty table leaves the record without fields, so the loop does nothing.
void Persistence::copyStoredDataToTables()
{
    // The record is declared outside the block because it is needed after the query; the query
    // itself ends with the block, before the updates start on the same connection.
    QSqlRecord row;
    {
        QSqlQuery query(QSqlDatabase::database(connectionName(), false));
        if (!query.prepare(QStringLiteral("SELECT * FROM %1").arg(name(GENERAL_TABLE))) || !query.exec())
            qDebug() << "Error executing query:" << query.lastError().text();
        else if (query.next())
            row = query.record();
    }
    for (int i = 0; i < row.count(); ++i) {
        const QString column = row.fieldName(i);
        const auto kept = mStoredData.constFind(column);
        // A column that the saved row did not have keeps its default: without a saved dataLogging
        // it stays 0. A saved column that is gone from the table is simply not asked for.
        if (kept == mStoredData.constEnd())
            continue;
        QSqlQuery update(QSqlDatabase::database(connectionName(), false));
        // SQL cannot bind a column name, so it goes into the text, while the value is bound.
        update.prepare(QStringLiteral("UPDATE %1 SET %2 = ?").arg(name(GENERAL_TABLE), column));
        qDebug() << "Retrieving " << kept.key() << kept.value() << " to copy to table";
        update.addBindValue(boundText(kept.value()));
        const int result = execQuery(update);
        if (result != DATABASE_HDLR::RESULT_OK) {
            qWarning() << "couldnt update " << column << " with value " << kept.value()
                       << " reason: " << DATABASE_HDLR::resultText(result);
        }
    }
}

// Builds the whole statement as text, which needs no quoting as the value is a number: mode 2
// gives UPDATE general SET wifimode = 2. There is no WHERE, so it relies on the table having a
// single row. A failure is only logged; the caller is not told.
void Persistence::setInt(const char *column, int value, const char *failText)
{
    const int result = execQuery(QStringLiteral("UPDATE %1 SET %2 = %3").arg(name(GENERAL_TABLE), name(column)).arg(value));
    if (result != DATABASE_HDLR::RESULT_OK)
        qWarning().noquote() << failText + DATABASE_HDLR::resultText(result);
}

void Persistence::setText(const char *column, const QString &value, const char *failText)
{
    QSqlQuery query(QSqlDatabase::database(connectionName(), false));
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = ?").arg(name(GENERAL_TABLE), name(column)));
    // Bound rather than pasted in, so a quote character in a network name cannot break the
    // statement.
    query.addBindValue(boundText(value));
    const int result = execQuery(query);
    if (result != DATABASE_HDLR::RESULT_OK)
        qWarning().noquote() << failText + DATABASE_HDLR::resultText(result);
    qDebug() << "set last known SSID = " << value;
}

// The fallback covers a failed query and a table without a row. A value that was read is returned
// as it is, and a null one then becomes 0 or an empty text in the getters' conversions.
QVariant Persistence::readValue(const char *column, const QVariant &fallback)
{
    QList<QVariant> values;
    const int result = selectQuery(QStringLiteral("SELECT %1 FROM %2").arg(name(column), name(GENERAL_TABLE)), 1, values);
    return result == DATABASE_HDLR::RESULT_OK && !values.isEmpty() ? values.first() : fallback;
}

void Persistence::setWifiMode(int mode)
{
    setInt(WIFI_MODE_COL, mode, "couldnt update the wifi mode: ");
}

int Persistence::getWifiMode()
{
    int mode = readValue(WIFI_MODE_COL, DK_TYPES::WIFI_MODE_HOTSPOT).toInt();
    // Wi-Fi Direct is never resumed after a restart: the unit comes up as a hotspot.
    if ((tiskeProject() || druvoProject()) && mode == DK_TYPES::WIFI_MODE_DIRECT) {
        mode = DK_TYPES::WIFI_MODE_HOTSPOT;
        // Written back as well, so this getter can change the database and the next read finds the
        // hotspot mode directly. Other projects get the direct mode back unchanged.
        setWifiMode(mode);
    }
    qDebug() << "wifiMode = " << mode;
    return mode;
}

void Persistence::setUiUEnabled(int enabled)
{
    setInt(UP_IS_UP_ENABLED_COL, enabled, "couldnt update the uiu enabled mode: ");
}

int Persistence::getUiUEnabled()
{
    // The fallback of 1 applies only when no value can be read; a newly created row holds 0.
    const int enabled = readValue(UP_IS_UP_ENABLED_COL, 1).toInt();
    qDebug() << "uiu enabled = " << enabled;
    return enabled;
}

void Persistence::setLastKnownSSID(const QString &ssid)
{
    setText(SSID_COL, ssid, "couldnt update the last known ssid: ");
}

QString Persistence::getLastKnownSSID()
{
    const QString ssid = readValue(SSID_COL, QString()).toString();
    qDebug() << "last known SSID = " << ssid;
    return ssid;
}

// The empty text ends up as NULL through boundText(), and getLastKnownSSID() reads that back as an
// empty text.
void Persistence::resetLastKnownSSID()
{
    setLastKnownSSID(QString());
}

void Persistence::setLastKnownReelSsid(const QString &ssid)
{
    setText(REEL_SSID_COL, ssid, "couldnt update the last known reel ssid: ");
}

QString Persistence::getLastKnownReelSsid()
{
    const QString ssid = readValue(REEL_SSID_COL, QString()).toString();
    qDebug() << "last known reel SSID = " << ssid;
    return ssid;
}

// Replaces the stored number and adds nothing to it, so the caller has to pass the full total.
void Persistence::setTotalRuntime(int seconds)
{
    setInt(TOT_RUNTIME, seconds, "couldnt update the total runtime: ");
}

int Persistence::getTotalRuntime()
{
    return readValue(TOT_RUNTIME, 0).toInt();
}

void Persistence::setPowerCycleCount(int count)
{
    setInt(PWR_CYCLE_CNT, count, "couldnt update the power cycle count: ");
}

int Persistence::getPowerCycleCount()
{
    return readValue(PWR_CYCLE_CNT, 0).toInt();
}

void Persistence::setDataLoggingEnabled(bool enabled)
{
    setInt(DATA_LOGGING, enabled ? 1 : 0, "couldnt update the data logging status: ");
}

bool Persistence::getIsDataLoggingEnabled()
{
    // toBool() takes the number 0 and the text "0" both as false, so the form in which the value
    // comes back does not matter.
    return readValue(DATA_LOGGING, false).toBool();
}
