#ifndef NAMETALLY_H
#define NAMETALLY_H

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
};

#endif // NAMETALLY_H
