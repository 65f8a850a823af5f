#ifndef PATHGUARD_H
#define PATHGUARD_H

#include <QString>
#include <QStringList>

// Checks file paths that arrive from outside the controller before anything
// is written, uploaded or run with them.
class PathGuard
{
public:
    // True when unitPath is an absolute unit path strictly inside one of the
    // folders, both by its text (no ".." way out) and on the disk (no
    // symbolic link of an existing part of it leads elsewhere).
    static bool isInside(const QString &unitPath, const QStringList &folders);

private:
    static bool isInsideFolder(const QString &cleanPath, const QString &folder);
    static QString realExistingPart(const QString &hostPath);
};

#endif // PATHGUARD_H
