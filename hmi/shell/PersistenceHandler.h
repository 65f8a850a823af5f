#ifndef PERSISTENCEHANDLER_H
#define PERSISTENCEHANDLER_H

#include "DatabaseHandlerBase.h"
#include "PersistenceTypes.h"
#include "SettingsList.h"

#include <QVector>

// The user settings of pomelux: eleven integers in the SETTINGS table of
// "Morvt5100.db". Applies the stored language to the translator, takes over
// the controller's Wi-Fi mode when it opens, and carries values over a change
// of schema by their description text.
class PersistenceHandler : public DatabaseHandlerBase
{
    Q_OBJECT
public:
    static constexpr const char *FILE_NAME = "Morvt5100.db";

    explicit PersistenceHandler(QString directory);

    // The factory value of a setting (also what to use when it cannot be read).
    static int defaultValue(PERSISTENCE::eSETTINGS id);

    void updateSetting(PERSISTENCE::eSETTINGS id, int value);
    int getSetting(PERSISTENCE::eSETTINGS id);
    QVector<int> getSettings();
    SettingsList getSettingsList();
    // Factory settings, the language kept. Runs on the thread that owns the
    // connection, whichever thread calls it.
    bool resetToDefaults();
    void updateDravikWifiStatus();

signals:
    void updateLanguage(int lang);

public slots:
    void createTables() override;
    void dropTables() override;
    void storeTables() override;
    void copyStoredDataToTables() override;

private slots:
    bool resetOnOwnThread();

private:
    void createSettingsTable();
};

#endif // PERSISTENCEHANDLER_H
