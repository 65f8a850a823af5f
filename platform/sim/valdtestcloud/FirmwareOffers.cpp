/*
 * Carries a firmware package from a folder to the units: poll picks up a new package and offers it
 * to the units seen so far, later reports bring in the others, and take ends the offer for one
 * unit. Two paths lead to take, a report of the offered version or a GET of the package after a
 * request for it. mAsked and mOffered belong to the current version and are emptied when it
 * changes, while mTaken spans versions and is saved at each addition.
 */
#include "FirmwareOffers.h"

#include "TestCloud.h"
#include "TestCloudService.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString TAKEN_FILE = QStringLiteral("taken");

QString key(const QString &thing, const QString &version)
{
    return thing + QLatin1Char(' ') + version;
}

// "<environment>/cmd/<unit>/firmware-update/res": the unit that asks.
QString thingOf(const QJsonObject &request)
{
    // value(2) gives an empty name instead of failing when the topic is missing or has fewer than
    // three parts.
    return request.value(QStringLiteral("responseTopic")).toString().split(QLatin1Char('/')).value(2);
}

}

FirmwareOffers::FirmwareOffers(TestCloudService &service, TestCloud &cloud, const QString &folder)
    : mService(service)
    , mFolder(folder)
{
    QDir().mkpath(folder);
    loadTaken();
    connect(&service, &TestCloudService::versionReported, this, &FirmwareOffers::onVersionReported);
    connect(&service, &TestCloudService::firmwareRequested, this, &FirmwareOffers::onFirmwareRequested);
    connect(&cloud, &TestCloud::requestReceived, this, &FirmwareOffers::onRequestReceived);
}

bool FirmwareOffers::isTaken(const QString &thing, const QString &version) const
{
    return mTaken.contains(key(thing, version));
}

void FirmwareOffers::poll()
{
    // QDir::Time puts the latest modified file first, so the file's time decides and not the
    // version number: a 1.9.tar written after 2.0.tar is the one offered.
    const QFileInfoList files =
            QDir(mFolder).entryInfoList({ QStringLiteral("*.tar") }, QDir::Files, QDir::Time);
    // completeBaseName cuts only the last suffix, so 2.1.0.tar gives 2.1.0. New content under the
    // name already offered is not read again.
    if (files.isEmpty() || files.first().completeBaseName() == mVersion)
        return;
    QFile f(files.first().absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Set only once the file is open, so a package that could not be opened is tried again at the
    // next poll.
    mVersion = files.first().completeBaseName();
    mPackage = f.readAll();
    mAsked.clear();
    mOffered.clear();
    qInfo().noquote() << "offering firmware" << mVersion;
    const QStringList seen = mService.reportingThings();
    // The empty version matches no offered one, so this call can lead to an offer but not to take.
    for (const QString &thing : seen)
        onVersionReported(thing, QString());
}

void FirmwareOffers::onVersionReported(const QString &thing, const QString &version)
{
    if (mVersion.isEmpty())
        return;
    if (version == mVersion) {
        take(thing);
        return;
    }
    if (isTaken(thing, mVersion) || mOffered.contains(thing))
        return;
    mOffered.insert(thing);
    mService.offerFirmware(thing, mVersion, mPackage);
}

void FirmwareOffers::onFirmwareRequested(const QJsonObject &request)
{
    if (!mVersion.isEmpty() && request.value(QStringLiteral("firmwareVersion")).toString() == mVersion)
        mAsked.insert(thingOf(request));
}

// The package's address is the same for every unit: a fetch counts for the
// units that asked for it since the last one.
void FirmwareOffers::onRequestReceived(const QByteArray &method, const QByteArray &path)
{
    if (mVersion.isEmpty() || method != "GET"
        || QString::fromUtf8(path.split('?').first()) != mService.firmwarePath(mVersion))
        return;
    const QSet<QString> asked = mAsked;
    mAsked.clear();
    for (const QString &thing : asked)
        take(thing);
}

// Taken: the unit's shadow no longer asks for the version.
void FirmwareOffers::take(const QString &thing)
{
    if (isTaken(thing, mVersion))
        return;
    mTaken.insert(key(thing, mVersion));
    mService.withdrawOffer(thing);
    qInfo().noquote() << "firmware" << mVersion << "taken by" << thing << "- no longer offered to it";
    saveTaken();
}

void FirmwareOffers::loadTaken()
{
    QFile f(QDir(mFolder).filePath(TAKEN_FILE));
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            mTaken.insert(QString::fromUtf8(line.trimmed()));
}

void FirmwareOffers::saveTaken() const
{
    QByteArray lines;
    for (const QString &entry : mTaken)
        lines += entry.toUtf8() + '\n';
    // QSaveFile replaces the old file only at commit, so a failed write leaves the earlier record
    // on disk; the entries in memory stay either way.
    QSaveFile f(QDir(mFolder).filePath(TAKEN_FILE));
    if (!f.open(QIODevice::WriteOnly) || f.write(lines) != lines.size() || !f.commit())
        qWarning().noquote() << "could not keep what was taken in" << f.fileName();
}
