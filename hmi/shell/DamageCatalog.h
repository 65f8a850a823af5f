#ifndef DAMAGECATALOG_H
#define DAMAGECATALOG_H

#include "DatabaseHandlerBase.h"

#include <QMetaType>
#include <QString>
#include <QVector>

namespace DAMAGE_CATALOG {

struct tDamage {
    int id = -1;
    QString damage;
    int lang = -1;
};

}

// The per-language list of pipe-damage descriptions offered when a photo is
// annotated: fifteen built-in entries per language plus the user's own, in
// the DMGCAT table of "DmgCat.db".
class DamageCatalog : public DatabaseHandlerBase
{
    Q_OBJECT
public:
    static constexpr const char *FILE_NAME = "DmgCat.db";

    DamageCatalog(QString directory, int language);

    void addDamage(QString damage, int lang);
    void addDamage(QString damage);
    void deleteDamage(int id);
    void deleteDamage(DAMAGE_CATALOG::tDamage damage);
    void updateDamage(DAMAGE_CATALOG::tDamage damage);
    QVector<DAMAGE_CATALOG::tDamage> getCurrentLanguageDamages();
    QVector<DAMAGE_CATALOG::tDamage> getAllDamages();
    // The built-in catalogue again. Runs on the thread that owns the
    // connection, whichever thread calls it.
    bool resetDmgDB();

    int language() const { return mLanguage; }

public slots:
    void updateLanguage(int lang);

    void createTables() override;
    bool createDamageTable();
    void dropTables() override;
    void storeTables() override;
    void copyStoredDataToTables() override;

private slots:
    bool resetOnOwnThread();

private:
    void insertBuiltIns();

    int mLanguage;
    QVector<DAMAGE_CATALOG::tDamage> mStoredDamages;
};

Q_DECLARE_METATYPE(DAMAGE_CATALOG::tDamage)

#endif // DAMAGECATALOG_H
