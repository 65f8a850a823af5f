#ifndef MENUROWSLIDER_H
#define MENUROWSLIDER_H

#include "QmlGenericObject.h"

// A tall menu row with a title, a value text and a stepped slider below. It
// builds its own item as the last child of the parent; the owning scene
// connects the item's sliderUpdate(int id, int pos) itself.
class MenuRowSlider : public QmlGenericObject
{
public:
    explicit MenuRowSlider(QObject *parentItem);
    explicit MenuRowSlider(QmlGenericObject *parent);
    ~MenuRowSlider() override;

    void setColorScheme(QString background, QString title, QString value, QString sliderOn, QString sliderOff);
    void setLightTheme();
    void setDarkTheme();

    void setTitle(QString title);
    void setValue(QString value);
    void setNumPositions(int count);
    // Moves the handle without a sliderUpdate.
    void setPosition(int position);
    void setSliderData(QString title, QString value, int numPositions, int position);
    void setSliderData(QString title, QString value, int position);
    void setSliderData(QString value, int position);

    QString title() const { return mTitle; }
    QString value() const { return mValue; }
    int position() const { return mPosition; }

    static int mObjId;

private:
    QString mTitle;
    QString mValue;
    int mPosition = 1;
};

#endif // MENUROWSLIDER_H
