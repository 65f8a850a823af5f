#ifndef PERSISTENCE_H
#define PERSISTENCE_H

#include "DatabaseHandlerBase.h"

class DravikMain;

// dravik's settings and counters that survive a restart, one row of the
// table general in persistence.db. The user interface reads the column
// wifimode of the same file with the sqlite3 command, so file, table and
// column names must not change.
class Persistence : public DatabaseHandlerBase
{
    Q_OBJECT
public:
    explicit Persistence(DravikMain &main);

    void createTables() override;
    void dropTables() override;
    void storeTables() override;
    void copyStoredDataToTables() override;

    void setWifiMode(int mode);
    int getWifiMode();
    void setUiUEnabled(int enabled);
    int getUiUEnabled();
    void setLastKnownSSID(const QString &ssid);
    QString getLastKnownSSID();
    void resetLastKnownSSID();
    void setLastKnownReelSsid(const QString &ssid);
    QString getLastKnownReelSsid();
    void setTotalRuntime(int seconds);
    int getTotalRuntime();
    void setPowerCycleCount(int count);
    int getPowerCycleCount();
    void setDataLoggingEnabled(bool enabled);
    bool getIsDataLoggingEnabled();

private:
    void setInt(const char *column, int value, const char *failText);
    void setText(const char *column, const QString &value, const char *failText);
    // The column's value of the one row, or the fallback when it cannot be read.
    QVariant readValue(const char *column, const QVariant &fallback);

    DravikMain &mMain;
};

#endif // PERSISTENCE_H
