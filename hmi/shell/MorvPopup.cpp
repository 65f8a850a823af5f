/*
 * Turns a popup type into a title, buttons, a text entry and loading flags on a QML item.
 * setPopupType clears what an earlier type left, writes a default left button and then lets
 * applyType lay the type's row of ROWS over it, so the order of these steps decides what the user
 * sees. Button presses go from the QML item straight to the receiver connected in openFor. The
 * static functions share one instance pointer, and filling or destroying that instance also
 * updates an atomic flag that stands in for the QML properties when the state is asked for from
 * outside.
 */
#include "MorvPopup.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QObject>
#include <QQuickItem>

namespace {

const QUrl POPUP_DOCUMENT(QStringLiteral("qrc:/qml/MorvPopup.qml"));

// The table holds codes instead of strings, because tr() in a static table would run before a
// translator can be installed. buttonText() turns a code into text when a popup is filled, so the
// language of that moment applies.
enum eButtonText {
    TXT_NONE,
    TXT_ABORT,
    TXT_ADD,
    TXT_DELETE,
    TXT_CREATE,
    TXT_DISCARD,
    TXT_RENAME,
    TXT_RESET,
    TXT_OK,
    TXT_UPDATE,
    TXT_SONAK_CAL,
    TXT_SONAK_BALANCE,
    TXT_NO,
    TXT_YES
};

// What a type does with the text entry: leave it alone, hide it, show it empty, or show it filled
// with the text the caller passed to setPopupType.
enum eEntry { ENTRY_KEEP, ENTRY_OFF, ENTRY_ON, ENTRY_ON_TEXT };

// -1 leaves a flag as it is, 0 and 1 write it.
struct tPopupRow {
    // A null colour means the right button is not written at all. Rows without one also hide the
    // button, except LOADING, which leaves the current button as it is.
    const char *rightColour;
    eButtonText rightText;
    // A null colour keeps the grey Abort button that setPopupType writes before the row is
    // applied.
    const char *leftColour;
    eButtonText leftText;
    eEntry entry;
    int hasRightButton;
    int hasLeftButton;
    // Independent of isLoading: REEL_CONNECTING sets hasLoading and still has an OK button to
    // press, so it counts as awaiting an answer.
    int hasLoading;
    // While this is set, awaitsAnswer() reports false even if the popup has buttons.
    int isLoading;
};

using namespace POPUP;

// Indexed directly by ePOPUP_TYPE, so the rows must stay in the order of the enum; the names in
// front are only comments and are not checked. The array size is TYPE_COUNT, so a forgotten last
// row would compile as zeros: null colours, TXT_NONE, ENTRY_KEEP and flags that write false. A new
// type needs its enum value, its row at the same position and a case in POPUP::title().
const tPopupRow ROWS[TYPE_COUNT] = {
    /* NEW_ENTRY */ { BLUE, TXT_ADD, nullptr, TXT_NONE, ENTRY_ON, -1, -1, -1, -1 },
    /* DELETE_ENTRY */ { RED, TXT_DELETE, nullptr, TXT_NONE, ENTRY_OFF, -1, -1, -1, -1 },
    /* DELETE_FILES */ { RED, TXT_DELETE, nullptr, TXT_NONE, ENTRY_OFF, -1, -1, -1, -1 },
    /* DELETE_ALBUM */ { RED, TXT_DELETE, nullptr, TXT_NONE, ENTRY_OFF, -1, -1, -1, -1 },
    /* NEW_ALBUM */ { BLUE, TXT_CREATE, nullptr, TXT_NONE, ENTRY_ON, -1, -1, -1, -1 },
    /* DISCARD_CHANGES */ { RED, TXT_DISCARD, nullptr, TXT_NONE, ENTRY_OFF, -1, -1, -1, -1 },
    /* LOADING */ { nullptr, TXT_NONE, nullptr, TXT_NONE, ENTRY_KEEP, -1, -1, -1, 1 },
    /* PLUGIN_BATTERY */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, -1, 0, -1, -1 },
    /* REEL_POWER_DOWN */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* RESET_FACTORY */ { RED, TXT_RESET, nullptr, TXT_NONE, ENTRY_OFF, -1, -1, -1, -1 },
    /* SONAK_MEASURE */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, -1, 0, -1, -1 },
    /* UPDATE_SW */ { BLUE, TXT_UPDATE, RED, TXT_ABORT, ENTRY_OFF, 1, 1, -1, -1 },
    /* UPDATE_FW_INFO */ { nullptr, TXT_NONE, nullptr, TXT_NONE, ENTRY_OFF, 0, 0, 1, -1 },
    /* UPDATE_FW_FAIL */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* MORV_FWBATT_CHECK_FAIL */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* REEL_FWBATT_CHECK_MORV_FAIL */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* REEL_FWBATT_CHECK_REEL_FAIL */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* REEL_FWBATT_CHECK_MORVREEL_FAIL */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* METABO */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, -1, 0, -1, -1 },
    /* REEL_BATT */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, -1, 0, -1, -1 },
    /* REEL_CONNECTING */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, 1, -1 },
    /* REEL_ERR_WIFI */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* REEL_ERR_VIDEO */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* REEL_UPDATE_CHECK */ { nullptr, TXT_NONE, nullptr, TXT_NONE, ENTRY_OFF, 0, 0, 1, -1 },
    /* REEL_UPDATE_BATT_CHECK */ { nullptr, TXT_NONE, nullptr, TXT_NONE, ENTRY_OFF, 0, 0, 1, -1 },
    /* REEL_UPDATE_PROMPT */ { BLUE, TXT_UPDATE, nullptr, TXT_NONE, ENTRY_OFF, 1, 1, -1, -1 },
    /* REEL_UPDATE_DOWNLOAD */ { nullptr, TXT_NONE, nullptr, TXT_NONE, ENTRY_OFF, 0, 0, 1, -1 },
    /* REEL_UPDATE_INSTALL */ { nullptr, TXT_NONE, nullptr, TXT_NONE, ENTRY_OFF, 0, 0, 1, -1 },
    /* REEL_UPDATE_SUCCESS */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* REEL_UPDATE_FAIL */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* REEL_UPDATE_NONE */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* SONAK_CAL */ { BLUE, TXT_SONAK_BALANCE, BLUE, TXT_SONAK_CAL, ENTRY_OFF, -1, -1, -1, -1 },
    /* WIFI_CONFIRM */ { BLUE, TXT_YES, RED, TXT_NO, ENTRY_OFF, 1, 1, -1, -1 },
    /* WIFI_DISCONNECT_CONFIRM */ { BLUE, TXT_YES, RED, TXT_ABORT, ENTRY_OFF, 1, 1, -1, -1 },
    /* WIFI_DIN9_CON */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* WIFI_CONNECTION_ERROR */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* BLT_CONNECTION_CONFIRM */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 1, -1, -1 },
    /* BLT_DISCONNECT_CONFIRM */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 1, -1, -1 },
    /* WIFI_QUALITY_LOWER */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 0, -1, -1 },
    /* BLT_DELETE_ALL_PAIRED */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 1, -1, -1 },
    /* RENAME */ { BLUE, TXT_RENAME, nullptr, TXT_NONE, ENTRY_ON_TEXT, -1, -1, -1, -1 },
    /* METER_CLEAR_LAPS */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 1, -1, -1 },
    /* METER_ZERO_COUNTER */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, 1, 1, -1, -1 },
    /* MAX_IMAGER_TEMP_REACHED */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, -1, 0, -1, -1 },
    /* SD_CARD_MEMORY_FULL */ { BLUE, TXT_OK, nullptr, TXT_NONE, ENTRY_OFF, -1, 0, -1, -1 },
};

// Has no default case, so a compiler that checks enum switches can report a new code without a
// text. TXT_NONE gives an empty string, which does not reach a button, because the rows pair it
// with a null colour and applyType then skips the call.
QString buttonText(eButtonText text)
{
    switch (text) {
    case TXT_ABORT: return BTN_TEXT_LEFT_ABORT();
    case TXT_ADD: return BTN_TEXT_RIGHT_ADD();
    case TXT_DELETE: return BTN_TEXT_RIGHT_DELETE();
    case TXT_CREATE: return BTN_TEXT_RIGHT_CREATE();
    case TXT_DISCARD: return BTN_TEXT_RIGHT_DISCARD();
    case TXT_RENAME: return BTN_TEXT_RIGHT_RENAME();
    case TXT_RESET: return BTN_TEXT_RIGHT_RESET();
    case TXT_OK: return BTN_TEXT_RIGHT_OK();
    case TXT_UPDATE: return BTN_TEXT_RIGHT_UPDATE();
    case TXT_SONAK_CAL: return BTN_TEXT_LEFT_SONAK_CAL();
    // The two names differ: this code belongs to the right button of SONAK_CAL and reads
    // "Balance", while TXT_SONAK_CAL is the left one and reads "Calibration".
    case TXT_SONAK_BALANCE: return BTN_TEXT_RIGHT_SONAK_CAL();
    case TXT_NO: return BTN_TEXT_LEFT_NO();
    case TXT_YES: return BTN_TEXT_RIGHT_YES();
    case TXT_NONE: break;
    }
    return QString();
}

}

// These are functions and not constants so that each call translates anew. The second argument
// tells equal source texts apart for the translators, so changing either string loses the existing
// translation.
QString POPUP::BTN_TEXT_LEFT_ABORT() { return QObject::tr("Abort", "Abort popup button"); }
QString POPUP::BTN_TEXT_RIGHT_ADD() { return QObject::tr("Add", "Add popup button"); }
QString POPUP::BTN_TEXT_RIGHT_DELETE() { return QObject::tr("Delete", "Delete popup button"); }
QString POPUP::BTN_TEXT_RIGHT_CREATE() { return QObject::tr("Create", "Create popup button"); }
QString POPUP::BTN_TEXT_RIGHT_DISCARD() { return QObject::tr("Discard", "Discard popup button"); }
QString POPUP::BTN_TEXT_RIGHT_RENAME() { return QObject::tr("Rename", "Rename popup button"); }
QString POPUP::BTN_TEXT_RIGHT_RESET() { return QObject::tr("Reset", "Reset popup button"); }
QString POPUP::BTN_TEXT_RIGHT_OK() { return QObject::tr("OK", "OK popup button"); }
QString POPUP::BTN_TEXT_RIGHT_UPDATE() { return QObject::tr("Update", "Update popup button"); }
QString POPUP::BTN_TEXT_LEFT_SONAK_CAL() { return QObject::tr("Calibration", "Calibrate Sonak Popup Button"); }
QString POPUP::BTN_TEXT_RIGHT_SONAK_CAL() { return QObject::tr("Balance", "Balance Sonak Popup Button"); }
QString POPUP::BTN_TEXT_LEFT_NO() { return QObject::tr("No", "No Popup Button"); }
// The comment is part of the translation key; "Yes" is kept under this one.
QString POPUP::BTN_TEXT_RIGHT_YES() { return QObject::tr("Yes", "No Popup Button"); }

// Takes a plain int, so any value may be passed; what has no case gives an empty string. The
// second tr() argument belongs to the lookup key along with the text, so even its misspellings
// must stay unless the translation files change with them.
QString POPUP::title(int type)
{
    switch (type) {
    case NEW_ENTRY: return QObject::tr("New Entry", "Enter new damage catalog item popup");
    case DELETE_ENTRY: return QObject::tr("Are you sure you want to delete the selected entry?", "delete media popup");
    case DELETE_FILES: return QObject::tr("Are you sure you want to delete the selected files?", "delete media popup");
    case DELETE_ALBUM: return QObject::tr("Are you sure you want to delete the selected album?", "delete album popup");
    case NEW_ALBUM: return QObject::tr("New Album", "Enter new album popup");
    case DISCARD_CHANGES:
        return QObject::tr("Do you really want to discard the changes?", "popup to discard image editor changes");
    case PLUGIN_BATTERY: return QObject::tr("Please plugin the battery", "metabo removal popup");
    case REEL_POWER_DOWN:
        return QObject::tr("KELDA battery is critically low and will now shutdown in 10 sec", "Kelda Shutdown popup");
    case RESET_FACTORY: return QObject::tr("Are you sure you want to reset to factory defaults?", "factory reset popup");
    case SONAK_MEASURE: return QObject::tr("Measurement result", "sonak measurement popup");
    case UPDATE_SW: return QObject::tr("Update Software?", "software update popup");
    case UPDATE_FW_INFO:
        return QObject::tr("Updating Software.\nPlease do not turn off the unit.\nDevice reboots automatically",
                           "software updating and dont turn off unit popup");
    case UPDATE_FW_FAIL:
        return QObject::tr("Updates failed.\nPlease try again or contact MORVANTIS service",
                           "torva software update failed");
    case MORV_FWBATT_CHECK_FAIL:
        return QObject::tr("TORVA updates found!\nBattery low!\nPlease charge battery to >50%",
                           "Morv FW batt check fail");
    case REEL_FWBATT_CHECK_MORV_FAIL:
        // Shares its disambiguation with the title above; the two remain separate translations
        // because their source texts differ.
        return QObject::tr("KELDA updates found!\nBattery low!\nPlease charge TORVA battery to >50%",
                           "Morv FW batt check fail");
    case REEL_FWBATT_CHECK_REEL_FAIL:
        return QObject::tr("KELDA updates found!\nBattery low!\nPlease charge KELDA battery to >50%",
                           "Reel FW batt check fail");
    case REEL_FWBATT_CHECK_MORVREEL_FAIL:
        return QObject::tr("KELDA updates found!\nBattery low!\nPlease charge both batteries to >50%",
                           "Morv&Reel FW batt check fail");
    case METABO: return QObject::tr("Plug In External Battery", "metabo unplugged popup");
    case REEL_BATT: return QObject::tr("Battery low!\n Please charge KELDA battery", "Kelda Batt unplugged popup");
    case REEL_CONNECTING: return QObject::tr("Wirelessly connecting to the KELDA...", "reel connecting popup");
    case REEL_ERR_WIFI: return QObject::tr("Could not connect to Reel Wifi", "reel wifi error popup");
    case REEL_ERR_VIDEO: return QObject::tr("Could not process Reel video", "reel video error popup");
    case REEL_UPDATE_CHECK: return QObject::tr("Checking for KELDA updates", "reel check for update popup");
    case REEL_UPDATE_BATT_CHECK:
        return QObject::tr("KELDA updates found. Checking for acceptable battery levels", "FW upgrade Batt check popup");
    case REEL_UPDATE_PROMPT:
        return QObject::tr("KELDA updates found. Do you want to update the KELDA", "reel prompt to intiate upgrade");
    case REEL_UPDATE_DOWNLOAD:
        return QObject::tr("KELDA is downloading updates. Please do not turn off the KELDA", "reel downloading popup");
    case REEL_UPDATE_INSTALL:
        return QObject::tr("KELDA is installing updates. Please do not turn off the KELDA", "reel installing popup");
    case REEL_UPDATE_SUCCESS:
        return QObject::tr("KELDA updates were successfully installed and will now reboot", "reel update success popup");
    case REEL_UPDATE_FAIL:
        return QObject::tr("KELDA updates failed.\nPlease try again or contact MORVANTIS service", "reel update fail popup");
    case REEL_UPDATE_NONE: return QObject::tr("KELDA is up to date", "reel up to date popup");
    case SONAK_CAL: return QObject::tr("Sonak Calibration", "Sonak Calibration Popup");
    case WIFI_CONFIRM: return QObject::tr("Are you sure you want to connect to the reel?", "connect to reel popup");
    case WIFI_DISCONNECT_CONFIRM:
        return QObject::tr("Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?",
                           "discconnect to reel popup");
    case WIFI_DIN9_CON: return QObject::tr("Please Remove Imager/Reel Connector to use Wifi", "conneted DIN9");
    case WIFI_CONNECTION_ERROR: return QObject::tr("Error connecting to Reel. Please try again", "error reel connection");
    case BLT_CONNECTION_CONFIRM:
        return QObject::tr("Are you sure you want to connect to this bluetooth device?", "connect to bluetooth device");
    case BLT_DISCONNECT_CONFIRM:
        return QObject::tr("Are you sure you want to disconnect from this bluetooth device?",
                           "disconnect from bluetooth device");
    case WIFI_QUALITY_LOWER:
        return QObject::tr("Connecting to this Wifi Device can Result in Slower Video Performance",
                           "wifi will cause slower video performance");
    case BLT_DELETE_ALL_PAIRED:
        return QObject::tr("Are you sure you want to delete all the paired devices", "Delete all paired Devices");
    case METER_CLEAR_LAPS: return QObject::tr("Are you sure you want to delete all saved laps", "Delete all saved laps");
    case METER_ZERO_COUNTER:
        return QObject::tr("Are you sure you want to zero the meter counter", "Set the displayed meter count to zero");
    case MAX_IMAGER_TEMP_REACHED:
        return QObject::tr("Maximum operating temperature was reached on the accessory.\nCamera head will be disabled "
                           "until the accessory is at a safe temperature",
                           "max temp reached popup");
    case SD_CARD_MEMORY_FULL:
        return QObject::tr("SD card is full.\nDelete or transfer media from the SD card to capture more media.",
                           "max memory usage reached popup");
    // Reached by LOADING and RENAME among the valid types, and by NONE and values out of range.
    // applyType does not ask for a title for the first two.
    default: return QString();
    }
}

// Owns the popup that getInstance() creates. Null means none is open, and closePopup() sets it
// back.
MorvPopup *MorvPopup::pMorvPopupInstance = nullptr;
// A copy of awaitsAnswer() for the shared instance, kept because QML properties must not be read
// from other threads. It is written by setPopupType and the destructor only, so a button or
// visibility changed in another way does not show here until the next setPopupType.
std::atomic<bool> MorvPopup::sAnswerAwaited { false };

bool MorvPopup::isAnswerAwaited()
{
    return sAnswerAwaited;
}

// Reads the live QML properties, so it belongs on the thread of the QML item. UPDATE_FW_INFO has
// both buttons off and gives false; UPDATE_SW has both on and gives true; LOADING gives false
// through isLoading, whatever buttons lie beneath.
bool MorvPopup::awaitsAnswer() const
{
    if (!getProperty("visible").toBool() || getProperty("isLoading").toBool())
        return false;
    return getProperty("hasLeftButton").toBool() || getProperty("hasRightButton").toBool();
}

// The parent counts only when the popup is created. If one is already open, it is returned under
// its first parent and with its first size, and the argument is ignored.
MorvPopup *MorvPopup::getInstance(QObject *parent)
{
    if (!pMorvPopupInstance)
        pMorvPopupInstance = new MorvPopup(parent);
    return pMorvPopupInstance;
}

MorvPopup *MorvPopup::getInstance(QmlGenericObject *parent)
{
    // A null wrapper becomes a null QObject pointer, and the argument's type selects the QObject
    // overload, so this does not call itself.
    return getInstance(parent ? parent->qmlObject() : static_cast<QObject *>(nullptr));
}

void MorvPopup::closePopup()
{
    // The destructor compares the instance pointer with this, so the pointer is cleared after the
    // delete and not before. With no popup open, deleting null does nothing.
    delete pMorvPopupInstance;
    pMorvPopupInstance = nullptr;
}

// Reuses an open popup or creates one, fills it, then connects the receiver. The result belongs to
// the shared instance, so callers must not delete it or keep it past a close.
MorvPopup *MorvPopup::openFor(QObject *parent, int leftId, int rightId, POPUP::ePOPUP_TYPE type, QObject *receiver)
{
    MorvPopup *popup = getInstance(parent);
    popup->setPopupType(leftId, rightId, type, QString());
    // The signal is declared in QML and has no C++ member pointer, hence the string form; the
    // receiver must have a slot onButtonClick(int). The unique connection keeps a scene that opens
    // its popup twice from getting each press twice.
    if (popup->qmlObject())
        QObject::connect(popup->qmlObject(), SIGNAL(buttonClick(int)), receiver, SLOT(onButtonClick(int)),
                         Qt::UniqueConnection);
    return popup;
}

void MorvPopup::closeFor(QObject *receiver)
{
    if (!pMorvPopupInstance)
        return;
    // The item outlives closePopup() until the event loop deletes it, so the receiver is
    // disconnected first and gets no further presses from it.
    if (pMorvPopupInstance->qmlObject())
        QObject::disconnect(pMorvPopupInstance->qmlObject(), SIGNAL(buttonClick(int)), receiver,
                            SLOT(onButtonClick(int)));
    closePopup();
}

void MorvPopup::closePopup(QObject *parent)
{
    getInstance(parent);
    closePopup();
}

void MorvPopup::closePopup(QmlGenericObject *parent)
{
    getInstance(parent);
    closePopup();
}

MorvPopup::MorvPopup(QObject *parent)
    : QmlGenericObject(QStringLiteral("MorvPopup"), 0, parent, POPUP_DOCUMENT)
{
    // Stacks the popup above siblings with a lower z; in Qt Quick, z orders only items under the
    // same parent.
    QmlObjectBase::setProperty("z", 100);
    // The wrappers exist so that setLeftBtn and setRightBtn can give each button its id. They are
    // created from the popup's item, which therefore has to exist first.
    mpLeftButton = new QmlGenericObject(QStringLiteral("btnLeft"), mpQmlObject);
    mpRightButton = new QmlGenericObject(QStringLiteral("btnRight"), mpQmlObject);
    if (parent) {
        // The popup keeps the size its parent has now.
        QmlObjectBase::setProperty("width", parent->property("width").toInt());
        QmlObjectBase::setProperty("height", parent->property("height").toInt());
    }
}

MorvPopup::MorvPopup(QmlGenericObject *parent)
    : MorvPopup(parent ? parent->qmlObject() : static_cast<QObject *>(nullptr))
{
}

MorvPopup::~MorvPopup()
{
    // closePopup() deletes while the pointer still names this object, so the flag is cleared on
    // that path. A popup destroyed while another one is the shared instance leaves that one's flag
    // alone.
    if (pMorvPopupInstance == this || !pMorvPopupInstance)
        sAnswerAwaited = false;
    delete mpLeftButton;
    delete mpRightButton;
    if (!mpQmlObject)
        return;
    // Its deletion waits for the event loop: until then the item would still
    // show, under the popup that replaces it, and take that one's touches.
    if (auto *item = qobject_cast<QQuickItem *>(mpQmlObject)) {
        // Hiding acts at once, and dropping the visual parent takes the item out of the scene. The
        // QObject parent is a separate link and is not changed by this.
        item->setVisible(false);
        item->setParentItem(nullptr);
    }
    // Deferred, so that a slot running on this item's buttonClick can close the popup without
    // destroying the sender in the middle of its signal.
    mpQmlObject->deleteLater();
}

// setPopupType writes the title too, except for LOADING, so a caller with its own title must set
// it afterwards. RENAME relies on this, since it starts with a blank one.
void MorvPopup::setTitle(QString title)
{
    QmlObjectBase::setProperty("questionText", title);
}

// The text is used only when the entry is switched on; switching it off leaves initInputText as it
// was, and resetContent() clears that.
void MorvPopup::setEditText(bool on, QString text)
{
    QmlObjectBase::setProperty("hasEditText", on);
    if (on)
        QmlObjectBase::setProperty("initInputText", text);
}

void MorvPopup::setLeftBtn(QString colour, QString text, int id)
{
    QmlObjectBase::setProperty("leftBtnColor", colour);
    QmlObjectBase::setProperty("leftBtnText", text);
    // This id is what buttonClick(int) reports for the button, so it must be one the receiver
    // knows.
    mpLeftButton->setId(id);
}

void MorvPopup::setRightBtn(QString colour, QString text, int id)
{
    QmlObjectBase::setProperty("rightBtnColor", colour);
    QmlObjectBase::setProperty("rightBtnText", text);
    mpRightButton->setId(id);
}

// Covers the properties that a row may leave alone with -1, and the two Sonak values no row
// mentions. Title, colours and button texts are not cleared here, because the steps after it
// rewrite them for a shown button.
void MorvPopup::resetContent()
{
    // A popup shown again with another type must not keep what the earlier
    // type set: a hidden button or turning dots would strand the user.
    QmlObjectBase::setProperty("hasLeftButton", true);
    QmlObjectBase::setProperty("hasRightButton", true);
    QmlObjectBase::setProperty("hasLoading", false);
    QmlObjectBase::setProperty("isLoading", false);
    QmlObjectBase::setProperty("hasEditText", false);
    QmlObjectBase::setProperty("initInputText", QString());
    QmlObjectBase::setProperty("sonakMeasurement", QString());
    QmlObjectBase::setProperty("sonakfreq", QString());
}

// A first fill skips the reset, so flags marked -1 then keep the values from the QML document; on
// a later fill they take those of resetContent(). After RENAME, for example, SD_CARD_MEMORY_FULL
// starts with both buttons on and its row then hides the left one.
void MorvPopup::setPopupType(int leftId, int rightId, POPUP::ePOPUP_TYPE type, QString text)
{
    // An earlier type such as NEW_ENTRY may have left the on-screen keyboard open, and it would
    // stay over a popup that has no entry.
    QGuiApplication::inputMethod()->setVisible(false);
    // The loading view keeps what the popup held: it only covers it.
    if (type != POPUP::LOADING && mPopupType != POPUP::NONE)
        resetContent();
    QmlObjectBase::setProperty("visible", type != POPUP::NONE);
    // Must come before applyType: a row with its own left colour replaces this default, as
    // UPDATE_SW does with a red Abort and WIFI_CONFIRM with a red No.
    setLeftBtn(QLatin1String(POPUP::GREY), POPUP::BTN_TEXT_LEFT_ABORT(), leftId);
    // This check guards the index into ROWS, which applyType uses without testing it again.
    if (type >= 0 && type < POPUP::TYPE_COUNT)
        applyType(rightId, leftId, type, text);
    else
        qCritical("unknown popup type");
    // Stored last, because the reset above depends on the type shown before this call.
    mPopupType = type;
    // Runs after the row is applied, since it reads back the properties just written. A popup
    // built directly through the constructor is not the shared instance and does not touch the
    // flag.
    if (pMorvPopupInstance == this)
        sAnswerAwaited = awaitsAnswer();
}

// Takes the right id first, the reverse of setPopupType. Both are ints, so swapping them compiles
// and would exchange the ids the buttons report.
void MorvPopup::applyType(int rightId, int leftId, POPUP::ePOPUP_TYPE type, const QString &text)
{
    const tPopupRow &row = ROWS[type];
    if (type == POPUP::RENAME)
        setTitle(QString());
    else if (type != POPUP::LOADING)
        setTitle(POPUP::title(type));
    if (row.rightColour)
        setRightBtn(QLatin1String(row.rightColour), buttonText(row.rightText), rightId);
    if (row.leftColour)
        setLeftBtn(QLatin1String(row.leftColour), buttonText(row.leftText), leftId);
    switch (row.entry) {
    case ENTRY_OFF: setEditText(false, QString()); break;
    case ENTRY_ON: setEditText(true, QString()); break;
    case ENTRY_ON_TEXT: setEditText(true, text); break;
    case ENTRY_KEEP: break;
    }
    // Pairs each tri-state field with its QML property name. The names are looked up at run time,
    // so they must match MorvPopup.qml exactly.
    const struct { const char *name; int value; } flags[] = {
        { "hasRightButton", row.hasRightButton },
        { "hasLeftButton", row.hasLeftButton },
        { "hasLoading", row.hasLoading },
        { "isLoading", row.isLoading },
    };
    for (const auto &flag : flags) {
        // For LOADING only isLoading is 1 and the rest are -1, so one property is written and the
        // buttons stay as they were. For REEL_UPDATE_CHECK the values 0, 0, 1, -1 hide both
        // buttons, set hasLoading and leave isLoading.
        if (flag.value >= 0)
            QmlObjectBase::setProperty(flag.name, flag.value != 0);
    }
}

void MorvPopup::setSonakPopup(int rightId, QString measurement, QString frequency)
{
    // Has to come before the two values, because the reset inside it empties them when the popup
    // was already in use. The left id of -1 has no effect for the user, as the row hides that
    // button.
    setPopupType(-1, rightId, POPUP::SONAK_MEASURE, QString());
    QmlObjectBase::setProperty("sonakMeasurement", measurement);
    QmlObjectBase::setProperty("sonakfreq", frequency);
}

// Goes over the popup as it stands, and isAnswerAwaited() turns false meanwhile. A later
// setPopupType with another type ends the loading view through its reset, and closing the popup
// ends it too.
void MorvPopup::enablePopupLoading()
{
    setPopupType(0, 0, POPUP::LOADING, QString());
}

// Reads what the QML item holds now, so it must be called before the popup is closed. The text
// comes back as typed, without trimming or checks, and may be empty.
QString MorvPopup::getTextEntry() const
{
    return getProperty("txtInput").toString();
}
