#ifndef LISTINGLINE_H
#define LISTINGLINE_H

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// The cheapest line a user would write for the gallery's listing of the card:
// the same names in the same order. `find` takes the pictures and recording
// thumbnails of the numbered folders (plain files, no hidden names, the
// patterns case-blind as the library's), printing each with its group (PNG
// pictures first), its folder, its time and its path; one `sort` puts them in
// the gallery's order: the group, the last folder first, the newest first,
// ties by name. The folders come as the shell's arguments, so no path is
// parsed by the shell. Run as: sh -c LINE sh FOLDER...
inline QString galleryListingLine()
{
    return QStringLiteral("find \"$@\" -maxdepth 1 -type f ! -name '.*'"
                          " \\( -iname '*.png' -printf '1\\t%h\\t%T@\\t%p\\n'"
                          " -o \\( -iname '*.jpg' -o -iname '*.thumb' \\) -printf '0\\t%h\\t%T@\\t%p\\n' \\)"
                          " | LC_ALL=C sort -t '\t' -k1,1r -k2,2r -k3,3nr -k4,4");
}

inline QStringList galleryListingArguments(const QStringList &folders)
{
    return QStringList { QStringLiteral("-c"), galleryListingLine(), QStringLiteral("sh") } + folders;
}

// The line's paths, in its order (for the check that both sides list the
// same); empty when it failed.
inline QStringList galleryListingPaths(const QStringList &folders)
{
    QProcess line;
    line.start(QStringLiteral("sh"), galleryListingArguments(folders));
    if (!line.waitForFinished(600000) || line.exitStatus() != QProcess::NormalExit || line.exitCode() != 0)
        return QStringList();
    QStringList paths;
    for (const QByteArray &row : line.readAllStandardOutput().split('\n')) {
        if (!row.isEmpty())
            paths << QString::fromUtf8(row.mid(row.lastIndexOf('\t') + 1));
    }
    return paths;
}

// Both sides list the same paths in the same order.
inline bool sameListing(const QList<QFileInfo> &files, const QStringList &paths)
{
    if (files.size() != paths.size())
        return false;
    for (int i = 0; i < files.size(); ++i) {
        if (files.at(i).absoluteFilePath() != paths.at(i))
            return false;
    }
    return true;
}

#endif // LISTINGLINE_H
