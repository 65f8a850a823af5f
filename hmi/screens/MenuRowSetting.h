#ifndef MENUROWSETTING_H
#define MENUROWSETTING_H

#include "MenuTypes.h"
#include "QmlGenericObject.h"

// One row of a slide-in menu or pop-out list: a toggle, an entry with a value
// and caret, a radio, a damage-catalogue entry or a Bluetooth device. It
// builds its own item as the last child of the parent and is driven only by
// properties; the row's QML reports presses through its buttonClickFn.
class MenuRowSetting : public QmlGenericObject
{
public:
    MenuRowSetting(int id, QObject *parentItem, bool isLast);
    MenuRowSetting(int id, QmlGenericObject *parent, bool isLast);
    ~MenuRowSetting() override;

    void setColorScheme(QString background, QString title, QString value, QString separator);
    void setLightTheme();
    void setDarkTheme();

    void setType(MENU_ROW::eROW_TYPE type);
    void setTitle(QString title);
    void setValue(QString value);
    bool setActivated(bool activated);
    bool toggleActivated();
    void setAnimation(bool animate);
    bool setEnabled(bool enabled);
    void setSSID(QString ssid);
    void setIconSrc(QString file);
    static QString getMenuImagePath(QString file);

    void setToggleData(QString title, QString iconFile, bool activated, bool enabled);
    void setEntryData(QString title, QString value, QString iconFile, bool enabled);
    void setRadioData(QString title, bool activated, bool enabled);
    void setDmgCatData(QString text, bool plus, bool enabled);
    void setBltConnData(QString name, MENU_ROW::eBLT_CON_STAT_TYPE state, bool enabled);

    MENU_ROW::eROW_TYPE type() const { return mType; }
    QString title() const { return mTitle; }
    QString value() const { return mValue; }
    QString iconPath() const { return mIconPath; }
    bool isActivated() const { return mbActivated; }
    bool isEnabled() const { return mbEnabled; }

    static int mObjId;

private:
    bool hasState() const { return mType == MENU_ROW::eROW_TOGGLE || mType == MENU_ROW::eROW_RADIO; }

    MENU_ROW::eROW_TYPE mType = MENU_ROW::eROW_NONE;
    QString mTitle;
    QString mValue;
    QString mIconPath;
    bool mbActivated = false;
    bool mbEnabled = true;
};

#endif // MENUROWSETTING_H
