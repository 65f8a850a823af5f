#include "MorvTranslator.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Gives the documents under test the translator they read as "rootItem".
class PopupKeyboardSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_popupkeyboard, PopupKeyboardSetup)
#include "tst_popupkeyboard.moc"
