#ifndef AETHRAPERSISTENCE_H
#define AETHRAPERSISTENCE_H

#include "DatabaseHandlerBase.h"

#include <QList>
#include <QPair>
#include <QString>

namespace PERSISTENCE {
enum eCLOUD_CREDS {
    CUST_ID = 0,
    PRIVATE_KEY = 2,
    PUBLIC_KEY = 3,
    CERTIFICATE_PEM = 4,
    CREDENTIAL_ENDPOINT = 5,
    DATA_ENDPOINT = 6
};
using tCredential = QPair<eCLOUD_CREDS, QString>;
}

// The credentials the cloud hands out at registration, kept across restarts.
// The file holds the unit's private key: it is readable by its owner only.
class AethraPersistence : public DatabaseHandlerBase
{
    Q_OBJECT
public:
    static const QString AETHRA_TABLE;
    static const QString CREDENTIAL_COL;
    static const QString VALUE_COL;

    AethraPersistence();

    // Opens the file (created owner-only) and brings its schema to version 1.0.
    // True when the file could not be opened.
    bool open();

    void updateCloudCredentials(PERSISTENCE::eCLOUD_CREDS credential, const QString &value);
    // Every credential or none: one transaction.
    bool storeCloudCredentials(const QList<PERSISTENCE::tCredential> &credentials);
    QString getAethraCredential(PERSISTENCE::eCLOUD_CREDS credential);

public slots:
    void createTables() override;
    void dropTables() override;
    void storeTables() override;
    void copyStoredDataToTables() override;

private:
    void createCloudTable();
    int insertRow(PERSISTENCE::eCLOUD_CREDS credential, const QString &value);
    static void restrictToOwner(const QString &path);

    QString mPath;
};

#endif // AETHRAPERSISTENCE_H
