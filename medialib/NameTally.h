#ifndef NAMETALLY_H
#define NAMETALLY_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// Counts what a folder listing would hold without listing it: one read of the
// folder's names, no QFileInfo, no time read. Each group of name filters
// ("*.jpg" style, any case) is counted as QDir counts it with QDir::Files |
// QDir::NoSymLinks: plain files only, no links, no hidden names.
class NameTally
{
public:
    // One count per group; all zero for a folder that cannot be read.
    static QVector<int> count(const QString &folderPath, const QList<QStringList> &groups);

    // "*.jpg" -> ".jpg". The endings of filters that are all a star and an
    // ending; isEnding tells which filters are.
    static QList<QByteArray> endingsOf(const QStringList &filters);
    static bool isEnding(const QString &filter);
    // A name's bytes end in one of the endings, any case (the endings are
    // plain ASCII, so this matches what a case-blind filter matches in UTF-8).
    static bool endsWithAny(const char *name, size_t length, const QList<QByteArray> &endings);
};

#endif // NAMETALLY_H
