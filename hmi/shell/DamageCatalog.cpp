/*
 * Keeps the damage descriptions in an SQLite table, one row per text and language, and fills a new
 * table with the built-in texts. Reads for display are limited to mLanguage, while a migration
 * reads every row. A migration passes its rows through mStoredDamages: storeTables() must run
 * before the table is dropped, and copyStoredDataToTables() after it is created again. While that
 * list holds entries, createDamageTable() leaves the built-in texts out.
 */
#include "DamageCatalog.h"

#include "DamageCatalogTexts.h"
#include "StoreThread.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlQuery>

using DAMAGE_CATALOG::tDamage;

namespace {

const DATABASE_HDLR::tVersion DATABASE_VERSION { 3, 1 };


}

// The file name is appended without a separator, so the directory must end in one: "/data/" gives
// "/data/DmgCat.db". Calling init() here lets virtual calls reach this class's overrides, which
// they could not do from the base constructor.
DamageCatalog::DamageCatalog(QString directory, int language)
    : DatabaseHandlerBase(directory + QLatin1String(FILE_NAME), DATABASE_VERSION, QStringLiteral("dmgCatalog"))
    , mLanguage(language)
{
    // The base only fails to open the file.
    if (init())
        qCritical().noquote() << "problem init db: " << DATABASE_HDLR::resultText(1);
}

void DamageCatalog::addDamage(QString damage, int lang)
{
    // User text is always a bound value, never part of the statement.
    QSqlQuery query(QSqlDatabase::database(connectionName()));
    query.prepare(QStringLiteral("INSERT INTO DMGCAT(damage, lang) VALUES(:damage, :lang)"));
    query.bindValue(QStringLiteral(":damage"), damage);
    query.bindValue(QStringLiteral(":lang"), lang);
    const int result = execQuery(query);
    if (result != 0)
        qWarning().noquote() << "problem inserting into dmgcat table " << DATABASE_HDLR::resultText(result);
}

void DamageCatalog::addDamage(QString damage)
{
    addDamage(damage, mLanguage);
}

void DamageCatalog::deleteDamage(int id)
{
    // An id without a row deletes nothing and is no SQL error.
    const int result = execQuery(QStringLiteral("DELETE FROM DMGCAT WHERE id=%1").arg(id));
    if (result != 0)
        qWarning().noquote() << "problem updating into dmgcat table " << DATABASE_HDLR::resultText(result);
}

void DamageCatalog::deleteDamage(tDamage damage)
{
    deleteDamage(damage.id);
}

void DamageCatalog::updateDamage(tDamage damage)
{
    QSqlQuery query(QSqlDatabase::database(connectionName()));
    // Only the text is written; the lang member of the argument is ignored and the row keeps its
    // language.
    query.prepare(QStringLiteral("UPDATE DMGCAT SET damage=:damage WHERE id=:id"));
    query.bindValue(QStringLiteral(":damage"), damage.damage);
    query.bindValue(QStringLiteral(":id"), damage.id);
    const int result = execQuery(query);
    if (result != 0)
        qWarning().noquote() << "problem updating into dmgcat table " << DATABASE_HDLR::resultText(result);
}

QVector<tDamage> DamageCatalog::getCurrentLanguageDamages()
{
    QList<QVariant> values;
    QVector<tDamage> damages;
    if (selectQuery(QStringLiteral("SELECT id, damage FROM DMGCAT WHERE lang=%1 ORDER BY id ASC").arg(mLanguage),
                    2, values) != 0)
        return damages;
    // The values arrive as one flat list, two per row: 31, "Blockage", 32, "Deformation" become
    // two entries. Testing i + 1 keeps the second read inside the list.
    for (int i = 0; i + 1 < values.size(); i += 2)
        damages.append({ values.at(i).toInt(), values.at(i + 1).toString(), mLanguage });
    return damages;
}

QVector<tDamage> DamageCatalog::getAllDamages()
{
    QList<QVariant> values;
    QVector<tDamage> damages;
    if (selectQuery(QStringLiteral("SELECT damage, lang FROM DMGCAT ORDER BY id ASC"), 2, values) != 0)
        return damages;
    // The id is not selected, so each entry carries -1. These entries serve for copying, where the
    // table assigns new ids, and not for updateDamage() or deleteDamage().
    for (int i = 0; i + 1 < values.size(); i += 2)
        damages.append({ -1, values.at(i).toString(), values.at(i + 1).toInt() });
    return damages;
}

bool DamageCatalog::resetDmgDB()
{
    return StoreThread::runOnOwnThreadWithResult(this, "resetOnOwnThread");
}

bool DamageCatalog::resetOnOwnThread()
{
    // The drop has to come first: CREATE TABLE IF NOT EXISTS would leave an existing table, and
    // the user's rows in it, as they are.
    dropTables();
    return createDamageTable();
}

void DamageCatalog::updateLanguage(int lang)
{
    mLanguage = lang;
}

void DamageCatalog::createTables()
{
    createDamageTable();
}

bool DamageCatalog::createDamageTable()
{
    const int result = execQuery(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS DMGCAT(id INTEGER PRIMARY KEY AUTOINCREMENT, lang INTEGER, damage TEXT)"));
    if (result != 0) {
        qDebug().noquote() << " problem creating dmgcat table" << DATABASE_HDLR::resultText(result);
        return false;
    }
    // During a migration the kept entries take the place of the defaults.
    if (mStoredDamages.isEmpty())
        insertBuiltIns();
    return true;
}

void DamageCatalog::insertBuiltIns()
{
    // One transaction for the 390 rows, unless a migration already runs in one.
    QSqlDatabase db = QSqlDatabase::database(connectionName());
    // SQLite refuses a transaction inside another, so transaction() returns false during one
    // already open and the commit is left to whoever began it. Without any transaction, each
    // insert would be committed by itself.
    const bool ownTransaction = db.isOpen() && db.transaction();
    for (const int lang : DAMAGE_CATALOG::INSERT_ORDER) {
        // INSERT_ORDER names each index from 0 to 25 once, so the null result for an unknown index
        // cannot occur here. A new index there needs its list of texts first.
        const char *const *texts = DAMAGE_CATALOG::builtInTexts(lang);
        for (int i = 0; i < DAMAGE_CATALOG::BUILT_IN_PER_LANGUAGE; ++i)
            addDamage(QString::fromUtf8(texts[i]), lang);
    }
    if (ownTransaction)
        db.commit();
}

void DamageCatalog::dropTables()
{
    dropTable(QStringLiteral("DMGCAT"));
}

void DamageCatalog::storeTables()
{
    mStoredDamages = getAllDamages();
}

void DamageCatalog::copyStoredDataToTables()
{
    for (const tDamage &damage : qAsConst(mStoredDamages))
        addDamage(damage.damage, damage.lang);
    // Released once copied: a later reset in this run restores the defaults.
    mStoredDamages.clear();
}
