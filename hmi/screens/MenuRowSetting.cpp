/*
 * Builds a menu row from its QML document and drives it by writing properties, keeping copies of
 * the main values for the getters. The constructor sets size and fonts, then one of the set...Data
 * methods turns the row into a particular kind. Those methods set the type first, because the
 * value, icon and activated setters check it and ignore what the kind does not support.
 */
#include "MenuRowSetting.h"

#include "MorvTypes.h"

#include <QObject>

namespace {

const QUrl ROW_DOCUMENT(QStringLiteral("qrc:/qml/MenuRowSetting.qml"));
// Rows not at the end of a group leave the icon column free of the line.
const int SHORT_SEPARATOR_WD = 492;
const int ROW_FONT_SZ = 19;
const int SEPARATOR_THICCNESS = 3;
// Six rows fill the parent.
const double ROWS_PER_PARENT = 6.0;

}

// Shared by all rows: each construction hands the current number to the base class and then raises
// it, so the first row gets 0 and the second 1.
int MenuRowSetting::mObjId = 0;

MenuRowSetting::MenuRowSetting(int id, QObject *parentItem, bool isLast)
    : QmlGenericObject(QStringLiteral("MenuRowSetting"), mObjId, parentItem, ROW_DOCUMENT)
{
    ++mObjId;
    setId(id);
    // The size is read from the parent once, here; a later resize of the parent does not reach the
    // row through this class. Without a parent both are 0.
    const int width = parentItem ? parentItem->property("width").toInt() : 0;
    const int height = parentItem ? parentItem->property("height").toInt() : 0;
    setProperty("width", width);
    // The double divisor keeps the fraction: a parent 500 high gives rows of about 83.3, where
    // integer division would give 83 and leave a gap at the bottom.
    setProperty("height", height / ROWS_PER_PARENT);
    setProperty("separatorColor", MENU_ROW::SEPARATOR_COLOR);
    setProperty("separatorThiccness", SEPARATOR_THICCNESS);
    setProperty("separatorWd", isLast ? width : SHORT_SEPARATOR_WD);
    setProperty("titleFontSz", ROW_FONT_SZ);
    setProperty("valueFontSz", ROW_FONT_SZ);
}

MenuRowSetting::MenuRowSetting(int id, QmlGenericObject *parent, bool isLast)
    : MenuRowSetting(id, parent ? parent->qmlObject() : static_cast<QObject *>(nullptr), isLast)
{
}

MenuRowSetting::~MenuRowSetting()
{
    MENU_ROW::releaseObjId(mObjId);
    // Deferred deletion keeps the item alive until control is back in the event loop, so a row may
    // be destroyed while a signal from its own item is still being handled.
    if (mpQmlObject)
        mpQmlObject->deleteLater();
}

void MenuRowSetting::setColorScheme(QString background, QString title, QString value, QString separator)
{
    setProperty("bgColor", background);
    setProperty("titleFontColor", title);
    setProperty("valueFontColor", value);
    setProperty("separatorColor", separator);
}

void MenuRowSetting::setLightTheme()
{
    setColorScheme(QLatin1String(MORV_TYPES::MENU_ROW_LT_THEME_BG_COLOR),
                   QLatin1String(MORV_TYPES::MENU_ROW_LT_THEME_DK_GREY),
                   QLatin1String(MORV_TYPES::MENU_ROW_LT_THEME_LT_GREY),
                   QLatin1String(MORV_TYPES::MENU_ROW_LT_THEME_SEP_COLOR));
}

// The dark look is the document's own.
void MenuRowSetting::setDarkTheme()
{
}

void MenuRowSetting::setType(MENU_ROW::eROW_TYPE type)
{
    mType = type;
    setProperty("type", int(type));
}

void MenuRowSetting::setTitle(QString title)
{
    mTitle = title;
    setProperty("title", title);
}

void MenuRowSetting::setValue(QString value)
{
    // Toggle, radio and untyped rows leave here with both mValue and the property untouched.
    if (mType != MENU_ROW::eROW_ENTRY && mType != MENU_ROW::eROW_DMG_CAT && mType != MENU_ROW::eROW_BLUETOOTH)
        return;
    mValue = value;
    setProperty("value", value);
}

bool MenuRowSetting::setActivated(bool activated)
{
    // Only toggles and radios hold a state. For other kinds the request is dropped and the return
    // value is the unchanged state, so callers should use the result rather than what they asked
    // for.
    if (hasState()) {
        mbActivated = activated;
        setProperty("isActivated", activated);
    }
    return mbActivated;
}

bool MenuRowSetting::toggleActivated()
{
    // On a row without state this changes nothing and returns the old value.
    return setActivated(!mbActivated);
}

void MenuRowSetting::setAnimation(bool animate)
{
    setProperty("enableAnimation", animate);
}

bool MenuRowSetting::setEnabled(bool enabled)
{
    mbEnabled = enabled;
    setProperty("isRowEnabled", enabled);
    return mbEnabled;
}

// The Wi-Fi row shows the network's name; the title it was built with stays.
void MenuRowSetting::setSSID(QString ssid)
{
    setProperty("title", ssid);
}

QString MenuRowSetting::getMenuImagePath(QString file)
{
    return QStringLiteral("qrc:///images/%1").arg(file);
}

void MenuRowSetting::setIconSrc(QString file)
{
    if (mType != MENU_ROW::eROW_TOGGLE && mType != MENU_ROW::eROW_ENTRY)
        return;
    // An empty name clears the icon; building a path from it would give the bare image folder as
    // the source.
    mIconPath = file.isEmpty() ? QString() : getMenuImagePath(file);
    setProperty("iconSrc", mIconPath);
}

void MenuRowSetting::setToggleData(QString title, QString iconFile, bool activated, bool enabled)
{
    // Must come before the icon and state setters: on a fresh row the type is still eROW_NONE and
    // both would be ignored.
    setType(MENU_ROW::eROW_TOGGLE);
    setTitle(title);
    setIconSrc(iconFile);
    setActivated(activated);
    setEnabled(enabled);
    setValue(QString());
    // The first state jumps into place; every later change slides.
    setAnimation(true);
}

void MenuRowSetting::setEntryData(QString title, QString value, QString iconFile, bool enabled)
{
    setType(MENU_ROW::eROW_ENTRY);
    setTitle(title);
    setValue(value);
    setIconSrc(iconFile);
    setEnabled(enabled);
}

void MenuRowSetting::setRadioData(QString title, bool activated, bool enabled)
{
    setType(MENU_ROW::eROW_RADIO);
    setTitle(title);
    setActivated(activated);
    setEnabled(enabled);
    setIconSrc(QString());
    setValue(QString());
}

void MenuRowSetting::setDmgCatData(QString text, bool plus, bool enabled)
{
    setType(MENU_ROW::eROW_DMG_CAT);
    setTitle(text);
    // The sign shown as the row's value is the only trace of the plus flag; the row keeps no
    // separate field for it.
    setValue(plus ? QStringLiteral("+") : QStringLiteral("-"));
    setEnabled(enabled);
    setIconSrc(QString());
}

void MenuRowSetting::setBltConnData(QString name, MENU_ROW::eBLT_CON_STAT_TYPE state, bool enabled)
{
    setType(MENU_ROW::eROW_BLUETOOTH);
    setTitle(name);
    switch (state) {
    case MENU_ROW::eBLT_DISCONNECTED: setValue(QStringLiteral("disconnected")); break;
    case MENU_ROW::eBLT_PAIRED: setValue(QStringLiteral("paired")); break;
    case MENU_ROW::eBLT_CONNECTED: setValue(QStringLiteral("connected")); break;
    // An unknown state blanks the text, so the row does not go on showing an earlier one.
    default: setValue(QString()); break;
    }
    setEnabled(enabled);
    setIconSrc(QString());
}
