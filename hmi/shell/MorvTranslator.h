#ifndef MORVTRANSLATOR_H
#define MORVTRANSLATOR_H

#include <QMap>
#include <QObject>
#include <QString>

class QTranslator;

// Switches the user interface between its 26 languages. Published to QML as
// "rootItem": texts written as qsTr("...") + rootItem.emptyString are
// evaluated again on every change of language.
class MorvTranslator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString emptyString READ emptyString NOTIFY languageChanged)
    Q_PROPERTY(QString locale READ getLocale NOTIFY languageChanged)
public:
    struct tTranslationData {
        QString file;
        QString locale;
        QString name;
    };

    static constexpr int LANGUAGE_COUNT = 26;
    static constexpr int ENGLISH = 1;

    static MorvTranslator *getInstance();
    ~MorvTranslator() override;

    void setLanguage(int lang);
    int language() const { return mLanguage; }
    QString getLocale() const;
    QString emptyString() const { return QString(); }

    // The native name of a language, never translated; "???" for no language.
    static QString nativeName(int lang);
    static QString translationDir();

signals:
    void languageChanged();

private:
    MorvTranslator();

    static MorvTranslator *pMorvTranslatorInstance;
    QTranslator *mpTranslator;
    QMap<int, tTranslationData> *mpLanguages;
    int mLanguage = ENGLISH;
};

#endif // MORVTRANSLATOR_H
