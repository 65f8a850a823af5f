/*
 * Keeps the user settings in an SQLite table and passes language changes on to the translator.
 * Single values are read and written by row id, while a change of schema matches them by
 * description. Writes of single settings go through updateSetting, including the Wi-Fi takeover,
 * the restored language and copied values, so a language written by any of these routes also
 * reaches the translator. The settings can be used only once the constructor has opened the
 * database.
 */
#include "PersistenceHandler.h"

#include "MorvTranslator.h"
#include "StoreThread.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QFileInfo>
#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace PERSISTENCE;

namespace {

const DATABASE_HDLR::tVersion DATABASE_VERSION { 2, 4 };
// Some statements below spell the table name out, so a new name has to be changed there as well.
const char TABLE[] = "SETTINGS";
const int SQLITE3_TIMEOUT_MS = 5000;

// A row's position in DEFAULTS becomes its id in the table. Changing a description cuts the link
// to values stored under the old text, which then fall back to the factory value.
struct tSettingRow {
    int value;
    const char *desc;
};

// Factory values and descriptions, by row id. The description is also the key
// under which a value survives a change of schema.
const tSettingRow DEFAULTS[SettingsList::SETTINGS_COUNT] = {
    { 0, "Self-leveling [0=off, 1=on]" },
    { 0, "Clamp Self-leveling [0=off, 1=on]" },
    { 1, "Wi-Fi [0=off, 1=on]" },
    { 4, "Screen Brightness [0=20%, 1=40%, 2=60%, 3=80%, 4=100%]" },
    { 0, "Units [0=metric, 1=imperial]" },
    { 1, "Language (enumerated)" },
    { 0, "Auto-off [0=off, 1=on]" },
    { 0, "Auto-off value [0=5min, 1=15min, 2=30min]" },
    { 0, "TimeStamp [0=off, 1=on]" },
    { 0, "Pin the Capture button to the toolbar [0=not pinned, 1=pinned]" },
    { 0, "Bluetooth [0=off, 1=on]" },
};


}

PersistenceHandler::PersistenceHandler(QString directory)
    : DatabaseHandlerBase(directory + QLatin1String(FILE_NAME), DATABASE_VERSION, QStringLiteral("persistence"))
{
    // The base only fails to open the file.
    if (init()) {
        qCritical().noquote() << "problem init db: " << DATABASE_HDLR::resultText(1);
        return;
    }
    // Reading a setting needs the open connection, so this follows init(). After a failed init the
    // translator keeps its current language.
    const int language = getSetting(eSETTING_LANGUAGE);
    MorvTranslator::getInstance()->setLanguage(language);
    emit updateLanguage(language);
    updateDravikWifiStatus();
}

// The language is applied only after the write succeeded, so a failed write leaves the interface
// in its old language.
void PersistenceHandler::updateSetting(eSETTINGS id, int value)
{
    const int result = execQuery(QStringLiteral("UPDATE SETTINGS SET val=%1 WHERE id=%2;").arg(value).arg(int(id)));
    if (result != 0) {
        qWarning().noquote() << "problem updating into setting table " << DATABASE_HDLR::resultText(result);
        return;
    }
    if (id == eSETTING_LANGUAGE) {
        MorvTranslator::getInstance()->setLanguage(value);
        emit updateLanguage(value);
    }
}

// Returns -1 both when the query fails and when no row has this id.
int PersistenceHandler::getSetting(eSETTINGS id)
{
    QList<QVariant> values;
    if (selectQuery(QStringLiteral("SELECT val FROM SETTINGS WHERE id=%1").arg(int(id)), 1, values) != 0
        || values.isEmpty())
        return -1;
    return values.first().toInt();
}

// The ascending order makes the position in the result equal the setting id, as long as ids run
// from 0 without gaps. A failed query gives an empty vector.
QVector<int> PersistenceHandler::getSettings()
{
    QList<QVariant> values;
    QVector<int> settings;
    if (selectQuery(QStringLiteral("SELECT val FROM SETTINGS ORDER BY id ASC"), 1, values) != 0)
        return settings;
    for (const QVariant &value : qAsConst(values))
        settings.append(value.toInt());
    return settings;
}

SettingsList PersistenceHandler::getSettingsList()
{
    SettingsList list;
    QVector<int> values = getSettings();
    if (values.size() != SettingsList::SETTINGS_COUNT)
        qCritical("!!!! settings count not correct !!!!");
    list.set(values);
    return list;
}

bool PersistenceHandler::resetToDefaults()
{
    // The slot is named by text, so renaming resetOnOwnThread needs the same change here, which
    // the compiler will not point out.
    return StoreThread::runOnOwnThreadWithResult(this, "resetOnOwnThread");
}

bool PersistenceHandler::resetOnOwnThread()
{
    qDebug("resetting to factory settings");
    // Read before the update, which overwrites the language row along with the others.
    const int language = getSetting(eSETTING_LANGUAGE);
    // The factory values come from the table's own defVal column, not from DEFAULTS.
    if (execQuery(QStringLiteral("UPDATE SETTINGS SET val=defVal;")) != 0) {
        qCritical("couldnt set SETTINGS back to defaults");
        return false;
    }
    // Writes the saved language back. The translator sees the same index and does nothing, but
    // updateLanguage is still emitted.
    updateSetting(eSETTING_LANGUAGE, language);
    return true;
}

// The controller's mode replaces the stored Wi-Fi setting. A missing database, or output that is
// not a number, stores 0, which means off.
void PersistenceHandler::updateDravikWifiStatus()
{
    const QString controllerDb = QStringLiteral("/mnt/appdata/persistence.db");
    int mode = 0;
    // sqlite3 would leave an empty database file behind where none was.
    // The program is given the unit path, as outside programs take paths.
    if (QFileInfo::exists(SysEnv::path(controllerDb))) {
        const ValdProcess::tResult run = ValdProcess::run(
                QStringLiteral("sqlite3"), { controllerDb, QStringLiteral("select wifimode from general;") },
                SQLITE3_TIMEOUT_MS);
        mode = QString::fromLocal8Bit(run.output).trimmed().toInt(nullptr, 10);
    }
    updateSetting(eSETTING_WIFI, mode);
}

void PersistenceHandler::createTables()
{
    createSettingsTable();
}

// Fills val and defVal with the same factory value: id 3 gets 4 twice, which is 100% brightness.
// If the table already exists, the primary key rejects each id already present, so stored values
// survive a repeated call.
void PersistenceHandler::createSettingsTable()
{
    const int result = execQuery(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS SETTINGS(id int primary key, val int, defVal int, desc text)"));
    if (result != 0) {
        qDebug().noquote() << " problem creating settings table" << DATABASE_HDLR::resultText(result);
        return;
    }
    for (int id = 0; id < SettingsList::SETTINGS_COUNT; ++id) {
        const tSettingRow &row = DEFAULTS[id];
        execQuery(QStringLiteral("INSERT INTO SETTINGS VALUES(%1, %2, %2, '%3')")
                          .arg(id).arg(row.value).arg(QLatin1String(row.desc)));
    }
}

// An id outside the table gives -1, the same value getSetting uses for a failed read.
int PersistenceHandler::defaultValue(PERSISTENCE::eSETTINGS id)
{
    return id >= 0 && id < SettingsList::SETTINGS_COUNT ? DEFAULTS[id].value : -1;
}

void PersistenceHandler::dropTables()
{
    dropTable(QLatin1String(TABLE));
}

// Has to run before dropTables, because the old values are read from the table itself. They are
// kept as text under their description.
void PersistenceHandler::storeTables()
{
    QSqlQuery query(QSqlDatabase::database(connectionName()));
    if (!query.prepare(QStringLiteral("SELECT desc, val FROM %1").arg(QLatin1String(TABLE))) || !query.exec()) {
        qCritical().noquote() << "Error executing query:" << query.lastError().text();
        return;
    }
    while (query.next())
        mStoredData.insert(query.value(0).toString(), query.value(1).toString());
}

// Needs the newly created rows and the values collected by storeTables. If "Units [0=metric,
// 1=imperial]" was stored with 1, the row that now has this description gets 1, whatever its id
// was before. Rows without a match keep their factory value.
void PersistenceHandler::copyStoredDataToTables()
{
    QSqlQuery query(QSqlDatabase::database(connectionName()));
    if (!query.prepare(QStringLiteral("SELECT id, desc, val FROM %1").arg(QLatin1String(TABLE))) || !query.exec()) {
        qDebug().noquote() << "Error executing query:" << query.lastError().text();
        return;
    }
    QVector<QPair<int, QString>> rows;
    while (query.next())
        rows.append({ query.value(0).toInt(), query.value(1).toString() });
    // The rows are copied out and the query is released before updateSetting writes to the same
    // table.
    query.finish();
    for (const auto &row : qAsConst(rows)) {
        for (auto it = mStoredData.constBegin(); it != mStoredData.constEnd(); ++it) {
            if (it.key() == row.second)
                updateSetting(eSETTINGS(row.first), it.value().toInt());
        }
    }
}
