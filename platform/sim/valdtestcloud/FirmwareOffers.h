#ifndef FIRMWAREOFFERS_H
#define FIRMWAREOFFERS_H

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class TestCloud;
class TestCloudService;

// The test cloud's firmware offers: the newest <version>.tar of a folder is
// offered to every unit that reports, and to each only until it has taken
// it: it reported that version, or it asked for the package and fetched it.
// A unit whose reported version does not change with the package (as in the
// simulation) would otherwise download and install it at every connection.
// What was taken is kept in the folder's file "taken" ("<unit> <version>" a
// line) across restarts; removing the file offers everything again.
class FirmwareOffers : public QObject
{
    Q_OBJECT
public:
    FirmwareOffers(TestCloudService &service, TestCloud &cloud, const QString &folder);

    // Looks for a newer package in the folder and offers it.
    void poll();
    bool isTaken(const QString &thing, const QString &version) const;

private slots:
    void onVersionReported(const QString &thing, const QString &version);
    void onFirmwareRequested(const QJsonObject &request);
    void onRequestReceived(const QByteArray &method, const QByteArray &path);

private:
    void take(const QString &thing);
    void loadTaken();
    void saveTaken() const;

    TestCloudService &mService;
    QString mFolder;
    QString mVersion;
    QByteArray mPackage;
    // Units that asked for the offered package and have not fetched it yet.
    QSet<QString> mAsked;
    QSet<QString> mOffered;
    QSet<QString> mTaken;  // "<unit> <version>"
};

#endif // FIRMWAREOFFERS_H
