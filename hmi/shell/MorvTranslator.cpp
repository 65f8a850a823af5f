/*
 * Keeps a table of languages and switches the application's one QTranslator between them. A stored
 * index selects a row, the row gives the translation file, and the loaded translator is installed
 * on the application; English works without a file. The change signal goes out last, so whoever
 * reads the locale or texts in response finds the new state.
 */
#include "MorvTranslator.h"

#include "SysEnv.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

#include <cerrno>
#include <cstring>

namespace {

// The row's position is the language number, so rows must not be reordered, and row 1 must stay
// English to match ENGLISH. The names are UTF-8 text.
struct tLanguageRow {
    const char *code;
    const char *locale;
    const char *name;
};

// Index = the stored language setting.
const tLanguageRow LANGUAGES[MorvTranslator::LANGUAGE_COUNT] = {
    { "de", "de_DE", "Deutsch" },
    { "en", "en_GB", "English" },
    { "fr", "fr_FR", "Francais" },
    { "es", "es_ES", "Español" },
    { "pt", "pt_PT", "Português" },
    { "it", "it_IT", "Italiano" },
    { "nl", "nl_NL", "Nederlands" },
    { "da", "da_DK", "Dansk" },
    { "sv", "sv_SE", "Svenska" },
    { "fi", "fi_FI", "Suomi" },
    { "pl", "pl_PL", "Polski" },
    { "hu", "hu_HU", "Magyar" },
    { "ja", "ja_JP", "日本語" },
    { "bg", "bg_BG", "български" },
    { "cs", "cs_CZ", "čeština" },
    { "el", "el_GR", "Ελληνικά" },
    { "et", "et_EE", "eesti keel" },
    { "ga", "ga_IE", "Gaeilge" },
    { "hr", "hr_HR", "Hrvatski" },
    { "lt", "lt_LT", "lietuvių" },
    { "mt", "mt_MT", "Malti" },
    { "ro", "ro_RO", "Română" },
    { "sk", "sk_SK", "slovenský" },
    { "sl", "sl_SI", "Slovenščina" },
    { "tr", "tr_TR", "Türkçe" },
    { "uk", "uk_UA", "українська" },
};

}

MorvTranslator *MorvTranslator::pMorvTranslatorInstance = nullptr;

MorvTranslator *MorvTranslator::getInstance()
{
    if (!pMorvTranslatorInstance)
        pMorvTranslatorInstance = new MorvTranslator();
    return pMorvTranslatorInstance;
}

MorvTranslator::MorvTranslator()
    : QObject(nullptr)
    , mpTranslator(new QTranslator())
    , mpLanguages(new QMap<int, tTranslationData>())
{
    // Index 0, for example, becomes file "tr_de.dpm", locale "de_DE" and name "Deutsch".
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        const tLanguageRow &row = LANGUAGES[i];
        mpLanguages->insert(i, { QStringLiteral("tr_%1.dpm").arg(QLatin1String(row.code)),
                                 QString::fromLatin1(row.locale), QString::fromUtf8(row.name) });
    }
}

MorvTranslator::~MorvTranslator()
{
    delete mpTranslator;
    delete mpLanguages;
}

QString MorvTranslator::translationDir()
{
    return SysEnv::path(QStringLiteral("/mnt/appdata/translations"));
}

// Reads the constant table directly, so it works without an instance.
QString MorvTranslator::nativeName(int lang)
{
    if (lang < 0 || lang >= LANGUAGE_COUNT)
        return QStringLiteral("???");
    return QString::fromUtf8(LANGUAGES[lang].name);
}

QString MorvTranslator::getLocale() const
{
    // An index without a row yields an empty locale, and value() adds nothing to the map.
    return mpLanguages->value(mLanguage).locale;
}

void MorvTranslator::setLanguage(int lang)
{
    // The member starts as ENGLISH, so setting English first does nothing and sends no signal.
    if (lang == mLanguage)
        return;
    // Set before loading, so getLocale() reports the chosen language even when its file fails to
    // load.
    mLanguage = lang;
    if (lang == ENGLISH) {
        // Without the translator, texts appear as written in the source.
        QCoreApplication::removeTranslator(mpTranslator);
        emit languageChanged();
        return;
    }
    const tTranslationData row = mpLanguages->value(lang);
    // Cleared so that an error left by an earlier call is not reported as the reason for this
    // load.
    errno = 0;
    // An index without a row has no file name: the load fails and empties the
    // translator, as a missing file does.
    if (mpTranslator->load(row.file, translationDir())) {
        QCoreApplication::installTranslator(mpTranslator);
    } else {
        if (errno == 0)
            errno = ENOENT;
        qWarning().noquote() << "couldnt install translation " << QString::fromLocal8Bit(std::strerror(errno));
    }
    // Also sent after a failed load, so that displayed texts are evaluated again.
    emit languageChanged();
}
