/*
 * Compares a path with the given folders twice: first as cleaned text, then by the real locations
 * once symbolic links are resolved. One accepting folder is enough, and an empty list accepts
 * nothing.
 */
#include "PathGuard.h"
#include "SysEnv.h"

#include <QDir>
#include <QFileInfo>

bool PathGuard::isInside(const QString &unitPath, const QStringList &folders)
{
    if (!unitPath.startsWith(QLatin1Char('/')))
        return false;
    // /a/b/../../c becomes /c, so the text comparison sees where the dots lead.
    const QString clean = QDir::cleanPath(unitPath);
    for (const QString &folder : folders) {
        if (!folder.isEmpty() && isInsideFolder(clean, QDir::cleanPath(folder)))
            return true;
    }
    return false;
}

bool PathGuard::isInsideFolder(const QString &cleanPath, const QString &folder)
{
    // The closing slash keeps /media/ab from counting as inside /media/a.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!folder.startsWith(QLatin1Char('/')) || !cleanPath.startsWith(prefix) || cleanPath == folder)
        return false;
    const QString realFolder = QFileInfo(SysEnv::path(folder)).canonicalFilePath();
    if (realFolder.isEmpty())
        return true; // nothing on the disk to lead elsewhere
    const QString real = realExistingPart(SysEnv::path(cleanPath));
    return real == realFolder || real.startsWith(realFolder + QLatin1Char('/'));
}

// The real location of the deepest part of the path that exists.
QString PathGuard::realExistingPart(const QString &hostPath)
{
    QString part = hostPath;
    while (!part.isEmpty()) {
        const QFileInfo info(part);
        // A dangling link fails exists() but must still end the walk: its canonical path is empty,
        // so the caller refuses it instead of judging the parent folder.
        if (info.exists() || info.isSymLink())
            return info.canonicalFilePath();
        const int slash = part.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        part.truncate(slash);
    }
    return QString();
}
