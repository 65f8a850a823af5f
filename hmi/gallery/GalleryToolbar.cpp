/*
 * Fills the action buttons of the top bar and keeps its back/exit item and two tabs as the caller
 * sets them. init() wraps the fixed items once the QML object exists; until then tab and back/exit
 * settings are ignored. The methods that name a button set pass it to setButtons(), which keeps
 * matching buttons and resets their look, or deletes them all and builds the new set. mButtons
 * owns the buttons, and a button's index in it fixes its place, counted from the right edge.
 */
#include "GalleryToolbar.h"

#include "AutoOff.h"
#include "GalleryToolbarButton.h"

using namespace GALLERY_TOOLBAR;

namespace {

// Used both as the space between neighbours and as the extra touch width and height, so a touch
// area is as wide as the step from one button to the next.
constexpr int BUTTON_GAP = 45;

struct tButtonLook {
    const char *name;
    const char *icon;
};

tButtonLook lookOf(int id)
{
    switch (id) {
    case BTN_ADD: return { "btnAdd", "qrc:///images/Velquin_t5100_Icons_96px_Plus.svg" };
    case BTN_EDIT: return { "btnEdit", "qrc:///images/Velquin_t5100_Icons_96px_Edit.svg" };
    case BTN_INFO: return { "btnInfo", "qrc:///images/Velquin_t5100_Icons_96px_Info.svg" };
    case BTN_DELETE: return { "btnDelete", "qrc:///images/Velquin_t5100_Icons_96px_Delete.svg" };
    case BTN_NEXT: return { "btnNext", "qrc:///images/Velquin_t5100_Icons_96px_Next.svg" };
    case BTN_CHECK: return { "btnCheck", "qrc:///images/Velquin_t5100_Icons_96px_Confirm.svg" };
    // BTN_BACK_EXIT would land here too: it is a fixed item wrapped by init(), not an action
    // button.
    default: return { "btnUnknown", "" };
    }
}

}

// The QObject base gets no parent, so Qt's parent ownership does not delete the bar.
GalleryToolbar::GalleryToolbar(QString name, QObject *parent)
    : QObject(nullptr)
    , QmlGenericObject(std::move(name), parent)
{
}

GalleryToolbar::~GalleryToolbar()
{
    removeToolbarButtons();
    delete mpBackExit;
    delete mpGalleryTab;
    delete mpAlbumTab;
}

void GalleryToolbar::init()
{
    // Without a QML object the flag stays false, so a later call can still succeed. A second full
    // run would replace the three wrappers and connect the click twice.
    if (mbInitialised || !mpQmlObject)
        return;
    mbInitialised = true;
    mpBackExit = new QmlGenericObject(QStringLiteral("btnBackExit"), mpQmlObject);
    mpGalleryTab = new QmlGenericObject(QStringLiteral("btnGalleryTab"), mpQmlObject);
    mpAlbumTab = new QmlGenericObject(QStringLiteral("btnAlbumTab"), mpQmlObject);
    mpBackExit->setId(BTN_BACK_EXIT);
    mpGalleryTab->setId(GALLERY::TAB_GALLERY);
    mpAlbumTab->setId(GALLERY::TAB_ALBUM);
    // The string form is needed because buttonClick is looked up on the QML object at run time.
    connect(mpQmlObject, SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)));
}

void GalleryToolbar::onButtonClick(int id)
{
    AutoOff::getInstance()->requestRefreshTimer();
    // The id is GALLERY::TAB_GALLERY (768), while the unqualified name is the GALLERY_TOOLBAR tab
    // (0); mixing them up makes setActiveTab() ignore the call.
    if (id == GALLERY::TAB_GALLERY)
        setActiveTab(TAB_GALLERY);
    else if (id == GALLERY::TAB_ALBUM)
        setActiveTab(TAB_ALBUM);
}

void GalleryToolbar::setToolbarTitle(QString title)
{
    setProperty("title", title);
}

void GalleryToolbar::setActiveTab(eGALLERY_TABS tab)
{
    if ((tab != TAB_GALLERY && tab != TAB_ALBUM) || !mpGalleryTab || !mpAlbumTab)
        return;
    mpGalleryTab->setProperty("isSelected", tab == TAB_GALLERY);
    mpAlbumTab->setProperty("isSelected", tab == TAB_ALBUM);
}

void GalleryToolbar::setExitBackButton(eBACK_EXIT_BUTTON button)
{
    if (mpBackExit)
        mpBackExit->setProperty("isExit", button == EXIT);
}

GalleryToolbarButton *GalleryToolbar::addToolbarButton(eACTION_BUTTONS id)
{
    const tButtonLook look = lookOf(id);
    auto *button = new GalleryToolbarButton(QString::fromLatin1(look.name), mpQmlObject);
    const int w = button->width();
    const int h = button->height();
    const int k = mButtons.size();
    const int barWidth = getProperty("width").toInt();
    button->setTouchWidth(w + BUTTON_GAP);
    button->setTouchHeight(h + BUTTON_GAP);
    // Only the info button gets a light icon, so the light theme is meant for that one.
    const QString light = id == BTN_INFO ? QStringLiteral("qrc:///images/Velquin_t5100_Icons_96px_Info_light.svg")
                                         : QString();
    // k is the count before this button is appended. With a bar 1000 wide and buttons 100 wide,
    // the first sits at 900 and the second at 1000 - 200 - 45 = 755, which leaves 45 between them.
    button->setData(id, barWidth - (k + 1) * w - BUTTON_GAP * k, 0, QString::fromLatin1(look.icon), light);
    mButtons.append(button);
    return button;
}

void GalleryToolbar::addEditButton()
{
    addToolbarButton(BTN_EDIT);
}

void GalleryToolbar::addToolbarButtons(const QVector<eACTION_BUTTONS> &ids)
{
    for (eACTION_BUTTONS id : ids)
        addToolbarButton(id);
}

void GalleryToolbar::removeToolbarButtons()
{
    // Pointers handed out by addToolbarButton() or getButton() dangle after this.
    while (!mButtons.isEmpty())
        delete mButtons.takeLast();
}

GalleryToolbarButton *GalleryToolbar::getButton(eACTION_BUTTONS id) const
{
    for (GalleryToolbarButton *button : mButtons) {
        if (button->id() == id)
            return button;
    }
    return nullptr;
}

void GalleryToolbar::setLightButtonTheme(eACTION_BUTTONS id)
{
    if (GalleryToolbarButton *button = getButton(id))
        button->setLightTheme();
}

void GalleryToolbar::setDarkButtonTheme(eACTION_BUTTONS id)
{
    if (GalleryToolbarButton *button = getButton(id))
        button->setDarkTheme();
}

// The same set again (the viewer's next photo) keeps its items, in their
// normal look, rather than building them anew each time.
void GalleryToolbar::setButtons(const QVector<eACTION_BUTTONS> &ids)
{
    if (hasButtons(ids)) {
        for (GalleryToolbarButton *button : qAsConst(mButtons))
            button->setDarkTheme();
        return;
    }
    removeToolbarButtons();
    addToolbarButtons(ids);
}

// Order counts as well as content, since it decides the positions: the same ids in another order
// are a different set.
bool GalleryToolbar::hasButtons(const QVector<eACTION_BUTTONS> &ids) const
{
    if (ids.size() != mButtons.size())
        return false;
    for (int i = 0; i < ids.size(); ++i) {
        if (mButtons.at(i)->id() != ids.at(i))
            return false;
    }
    return true;
}

void GalleryToolbar::setToolbarNone() { setButtons({}); }
void GalleryToolbar::setToolbarEdit() { setButtons({ BTN_EDIT }); }
void GalleryToolbar::setToolbarAdd() { setButtons({ BTN_ADD }); }
void GalleryToolbar::setToolbarDelete() { setButtons({ BTN_DELETE }); }
void GalleryToolbar::setToolbarCheck() { setButtons({ BTN_CHECK }); }
// The first id is the rightmost button, so here delete is at the edge and next to its left,
// whatever order the method name suggests.
void GalleryToolbar::setToolbarNextDelete() { setButtons({ BTN_DELETE, BTN_NEXT }); }
void GalleryToolbar::setToolbarEditInfo() { setButtons({ BTN_INFO, BTN_EDIT }); }
void GalleryToolbar::setToolbarInfoDelete() { setButtons({ BTN_INFO, BTN_DELETE }); }
void GalleryToolbar::setToolbarEditInfoDelete() { setButtons({ BTN_INFO, BTN_DELETE, BTN_EDIT }); }
void GalleryToolbar::setToolbarAddDelete() { setButtons({ BTN_DELETE, BTN_ADD }); }

void GalleryToolbar::setToolbarInfo(bool dark)
{
    setButtons({ BTN_INFO });
    // Must follow setButtons(), which puts a kept button back into its dark look.
    if (!dark)
        setLightButtonTheme(BTN_INFO);
}
