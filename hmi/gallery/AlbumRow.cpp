/*
 * Builds an album row sized from its parent item and fills it with an album's texts and paths. A
 * static count of live rows goes up in the constructor and down in the destructor.
 */
#include "AlbumRow.h"

int AlbumRow::mObjId = 0;

AlbumRow::AlbumRow(QObject *parentItem)
    : SelectableMediaBase(QStringLiteral("AlbumRow"), mObjId, parentItem, QUrl(QStringLiteral("qrc:/qml/AlbumRow.qml")))
{
    ++mObjId;
    QObject *parent = mpQmlObject ? mpQmlObject->parent() : nullptr;
    if (parent) {
        setProperty("width", parent->property("width").toDouble());
        setProperty("height", parent->property("thumbHt").toDouble());
        setProperty("thumbWd", parent->property("thumbWd").toDouble());
    }
    // The count already includes this row, so 2 means that one other row is alive.
    if (mObjId == 2)
        setProperty("hasSeparator", false);
}

AlbumRow::AlbumRow(QmlGenericObject *parent)
    : AlbumRow(parent ? parent->qmlObject() : nullptr)
{
}

AlbumRow::~AlbumRow()
{
    --mObjId;
}

void AlbumRow::setData(int id, QString path, QString thumbPath, QString title, QString details)
{
    setProperty("thumbPath", encodePath(thumbPath));
    setId(id);
    setProperty("title", title);
    setProperty("details", details);
    mPath = std::move(path);
}
