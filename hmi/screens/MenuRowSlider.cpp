/*
 * Builds a slider row from its QML document, as wide as its parent but of fixed height, and drives
 * it through properties. Title, value and position are also kept here for the getters, while the
 * number of positions lives only in the item. The setSliderData overloads cover a full set-up and
 * the smaller updates that follow.
 */
#include "MenuRowSlider.h"

#include "MenuTypes.h"
#include "MorvTypes.h"

#include <QObject>

namespace {

const QUrl SLIDER_DOCUMENT(QStringLiteral("qrc:/qml/MenuRowSlider.qml"));
const int SLIDER_ROW_HT = 160;
const int SEPARATOR_THICCNESS = 2;
const int ROW_FONT_SZ = 19;

}

int MenuRowSlider::mObjId = 0;

MenuRowSlider::MenuRowSlider(QObject *parentItem)
    : QmlGenericObject(QStringLiteral("MenuRowSlider"), mObjId, parentItem, SLIDER_DOCUMENT)
{
    ++mObjId;
    // Read once at construction; without a parent the row and its separator get width 0.
    const double width = parentItem ? parentItem->property("width").toDouble() : 0.0;
    setProperty("width", width);
    setProperty("height", SLIDER_ROW_HT);
    setProperty("separatorColor", MENU_ROW::SEPARATOR_COLOR);
    setProperty("separatorThiccness", SEPARATOR_THICCNESS);
    setProperty("separatorWd", width);
    setProperty("titleFontSz", ROW_FONT_SZ);
    setProperty("valueFontSz", ROW_FONT_SZ);
}

MenuRowSlider::MenuRowSlider(QmlGenericObject *parent)
    : MenuRowSlider(parent ? parent->qmlObject() : static_cast<QObject *>(nullptr))
{
}

MenuRowSlider::~MenuRowSlider()
{
    MENU_ROW::releaseObjId(mObjId);
    // The item goes when the event loop next runs, so a handler called from the slider can still
    // finish.
    if (mpQmlObject)
        mpQmlObject->deleteLater();
}

void MenuRowSlider::setColorScheme(QString background, QString title, QString value, QString sliderOn,
                                   QString sliderOff)
{
    // The separator is not part of the scheme and keeps the colour given in the constructor under
    // either theme.
    setProperty("bgColor", background);
    setProperty("titleFontColor", title);
    setProperty("valueFontColor", value);
    setProperty("sliderEnColor", sliderOn);
    setProperty("sliderDisColor", sliderOff);
}

void MenuRowSlider::setLightTheme()
{
    using namespace MORV_TYPES;
    // The slider reuses the text greys: the title's dark grey for the enabled part, the value's
    // light grey for the disabled part.
    setColorScheme(QLatin1String(MENU_ROW_LT_THEME_BG_COLOR), QLatin1String(MENU_ROW_LT_THEME_DK_GREY),
                   QLatin1String(MENU_ROW_LT_THEME_LT_GREY), QLatin1String(MENU_ROW_LT_THEME_DK_GREY),
                   QLatin1String(MENU_ROW_LT_THEME_LT_GREY));
}

void MenuRowSlider::setDarkTheme()
{
    using namespace MORV_TYPES;
    // Writes every colour of the scheme, so it also undoes an earlier setLightTheme on the same
    // row.
    setColorScheme(QLatin1String(MENU_ROW_DK_THEME_BG_COLOR), QLatin1String(MENU_ROW_DK_THEME_TITLE_COLOR),
                   QLatin1String(MENU_ROW_DK_THEME_VALUE_COLOR), QLatin1String(MENU_SLIDER_DK_THEME_SLIDER_EN_COLOR),
                   QLatin1String(MENU_SLIDER_DK_THEME_SLIDER_DIS_COLOR));
}

void MenuRowSlider::setTitle(QString title)
{
    mTitle = title;
    setProperty("title", title);
}

void MenuRowSlider::setValue(QString value)
{
    mValue = value;
    setProperty("value", value);
}

void MenuRowSlider::setNumPositions(int count)
{
    setProperty("numSliderPositions", count);
}

void MenuRowSlider::setPosition(int position)
{
    mPosition = position;
    setProperty("position", position);
}

void MenuRowSlider::setSliderData(QString title, QString value, int numPositions, int position)
{
    setTitle(title);
    setValue(value);
    // The count goes out before the position, so the handle is placed on the new scale and not the
    // previous one.
    setNumPositions(numPositions);
    setPosition(position);
}

void MenuRowSlider::setSliderData(QString title, QString value, int position)
{
    // Leaves the number of positions as it was, so the position has to fit the count set earlier.
    setTitle(title);
    setValue(value);
    setPosition(position);
}

void MenuRowSlider::setSliderData(QString value, int position)
{
    // For updates while the slider is in use: the title and the number of positions stay.
    setValue(value);
    setPosition(position);
}
