#ifndef TOOLBARTYPES_H
#define TOOLBARTYPES_H

#include <QString>

// The vocabulary of the viewer's bottom toolbar.
namespace TOOLBAR {

// The two icons of one annotation colour on the swatch button.
struct tSwatch {
    QString icon;
    QString lightIcon;
};

enum ePLAY_PAUSE_BUTTON {
    PLAY = 0,
    PAUSE = 1
};

// The first ids of the two button sets.
constexpr int VIDEO_BUTTON_BASE = 1024;
constexpr int EDIT_BUTTON_BASE = 1029;
constexpr int SWATCH_BUTTON = EDIT_BUTTON_BASE + 3;

}

#endif // TOOLBARTYPES_H
