#ifndef MAINQML_H
#define MAINQML_H

#include "MorvTranslator.h"
#include "VideoItem.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace HmiTest {

// The real main.qml with what pomelux's main publishes, without a video
// surface; the main window, or null when the document did not load.
inline QQuickWindow *loadMainQml(QQmlApplicationEngine &engine)
{
    VideoItem::registerType();
    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    context->setContextProperty(QStringLiteral("videoSurface"), QVariant::fromValue<QObject *>(nullptr));
    context->setContextProperty(QStringLiteral("bezelOffset"), 0);
    engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    return engine.rootObjects().first()->findChild<QQuickWindow *>(QStringLiteral("parentForm"));
}

// The item of that name under from, nearest levels first.
inline QQuickItem *findItem(QQuickItem *from, const QString &name)
{
    const QList<QQuickItem *> children = from->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            return child;
    }
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// A menu column that holds only the items of its page (those of the page
// before are released later), laid out one under another.
inline bool columnSettled(const QQuickItem *column, int items)
{
    return QTest::qWaitFor([&] {
        if (column->childItems().size() != items)
            return false;
        qreal y = 0;
        for (const QQuickItem *child : column->childItems()) {
            if (!child->isVisible())
                continue;
            if (!qFuzzyCompare(1 + child->y(), 1 + y))
                return false;
            y += child->height();
        }
        return true;
    }, 10000);
}

}

#endif // MAINQML_H
