/*
 * Runs the settings menu as a state machine whose current page is mState. Taps, popup answers,
 * slider moves and scan ends are turned into sendMenuEvent signals, which onMenuEvent receives
 * synchronously and hands to the handler of the current state. Changing page means
 * transitionToState, which sets mState and sends a LOAD event so that the new handler fills the
 * shared column. Settings are read and written through the shell's persistence handler, while
 * requests to the device leave as signals. Bluetooth scans and the factory reset finish later, so
 * their results come back as events or queued calls and meet whatever page is then open.
 */
#include "MenuScene.h"

#include "AutoOff.h"
#include "ClockNumberWheel.h"
#include "DateNumberWheel.h"
#include "HMIMain.h"
#include "MenuRowSetting.h"
#include "MenuRowSlider.h"
#include "MenuSettingColumn.h"
#include "MorvPopup.h"
#include "PersistenceHandler.h"
#include "QmlGenericObject.h"
#include "SettingsList.h"
#include "SysEnv.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

using namespace MENU;
using namespace PERSISTENCE;

namespace {

// These ids arrive in onButtonClick together with the row ids, so they must stay below eBASE_MAIN
// to remain distinguishable.
enum eBUTTON_ID {
    eBTN_POPUP_ABORT = 5,
    eBTN_POPUP_CONFIRM = 6,
    eBTN_TITLE_ROW = 13,
    eBTN_TITLE_ACTION = 14
};

// A row's id is its page base plus an offset: 768 + 2 = 770 is language 2. Ids from 256 to 1283
// reach the handlers with the base still in place, and ids from 1536 have it removed first. 1283
// is eBASE_INFO + 3, the highest offset stateInfo handles, so another row there needs
// eBASE_LAST_PAGE_ID raised too.
enum eROW_BASE {
    eBASE_MAIN = 256,
    eBASE_UNITS = 512,
    eBASE_LANGUAGES = 768,
    eBASE_AUTO_OFF = 1024,
    eBASE_INFO = 1280,
    eBASE_LAST_PAGE_ID = 1283,
    eBASE_LISTS = 1536
};

// Rows of the main page, by index.
enum eMAIN_ROW {
    eROW_UIU = 0,
    eROW_UIU_CLAMP = 1,
    eROW_HOTSPOT = 2,
    eROW_BLUETOOTH = 3,
    eROW_BRIGHTNESS = 4,
    eROW_UNITS = 5,
    eROW_TIME = 6,
    eROW_DATE = 7,
    eROW_LANGUAGE = 8,
    eROW_AUTO_OFF = 9,
    eROW_TIME_STAMP = 10,
    eROW_HIDE_CAPTURE = 11,
    eROW_DMG_CAT = 12,
    eROW_INFO = 13,
    eROW_FACT_RESET = 14
};

// What confirming the open Bluetooth popup will do, kept in mPendingBtAction. A tap sets one of
// the three requests, the confirmation sends it and moves on to eBT_WAITING, and the next report
// of the connected device resets it to eBT_NONE.
enum eBT_ACTION {
    eBT_NONE = 0,
    eBT_CONNECT = 1,
    eBT_DISCONNECT = 2,
    eBT_REMOVE_ALL = 3,
    eBT_WAITING = 4
};

// Together with REFRESH_TICKS this gives 12 updates 250 ms apart, so the time and date rows are
// refreshed for 3 seconds.
const int REFRESH_INTERVAL_MS = 250;
// A real scan takes the discovery agent's low-energy time-out; a quicker
// answer (no adapter, nothing found) must not make the page scan faster.
const int BT_SCAN_MIN_MS = 3000;
const int REFRESH_TICKS = 12;
// The catalogue calls have already returned when these delays start; they set how long the popup
// stays in its loading look before it closes.
const int DAMAGE_DELETE_CLOSE_MS = 500;
const int DAMAGE_ADD_CLOSE_MS = 250;
const char HOSTAPD_CONF[] = "/etc/hostapd.conf";
// The controller takes this address as "remove every paired device".
const char REMOVE_ALL_PAIRED[] = "DD:DD:DD:DD:DD";
// Index of the row that stateInfo hides without a reel; its click arrives as eBASE_INFO + 2.
const int INFO_KELDA_ROW = 2;
// What the licence viewer hands over to come back to the information page.
const int OPEN_INFO_PAGE = 3;

}

// Both timers are created in the initialiser list because setChildQmlObject configures
// mpRefreshTimer and transitionToState stops mpBtRescanTimer. The shell may be null: settings then
// read as -1 and the catalogue as empty.
MenuScene::MenuScene(QString objectName, QObject *parent, HMIMain *shell)
    : SceneBase(objectName)
    , mpShell(shell)
    , mpDamages(new QVector<DAMAGE_CATALOG::tDamage>())
    , mpRefreshTimer(new QTimer())
    , mpBtRescanTimer(new QTimer(this))
{
    // Qt can queue a signal argument only if its type is registered under the name used in the
    // signature.
    qRegisterMetaType<MENU::eEVENT>("MENU::eEVENT");
    mpBtRescanTimer->setSingleShot(true);
    connect(mpBtRescanTimer, &QTimer::timeout, this, &MenuScene::rescanBluetooth);
    findQmlObject(parent);
    if (mpShell)
        connect(mpShell, SIGNAL(finishedScanningDevices()), this, SLOT(closeBluetoothScanningPopup()));
    updateConnectedBluetoothDeviceName(mConnectedDevice);
}

// The column goes first because it was built on mpColumnObj and mpPickers. mpBtRescanTimer is
// missing here because it is a child of this object, whereas mpRefreshTimer has no parent.
// Pointers that setChildQmlObject never filled are null, which delete accepts.
MenuScene::~MenuScene()
{
    delete mpMenuColumn;
    delete mpColumnObj;
    delete mpTitleRow;
    delete mpPickers;
    delete mpActionButton;
    delete mpDamages;
    delete mpRefreshTimer;
}

// Binds the scene to its QML object and must run once per scene: these connections are not unique,
// so a second run would have each event handled twice.
void MenuScene::setChildQmlObject(QObject *obj)
{
    mpTitleRow = new QmlGenericObject(QStringLiteral("titleRow"), obj);
    mpTitleRow->setId(eBTN_TITLE_ROW);
    mpActionButton = new QmlGenericObject(QStringLiteral("btnTitleBarAction"), obj);
    mpActionButton->setId(eBTN_TITLE_ACTION);
    mpColumnObj = new QmlGenericObject(QStringLiteral("colMenuSettings"), obj);
    mpPickers = new QmlGenericObject(QStringLiteral("bgPickers"), obj);
    mpMenuColumn = new MenuSettingColumn(mpColumnObj, mpPickers, mpShell);
    mpRefreshTimer->setInterval(REFRESH_INTERVAL_MS);
    // Being direct, this connection runs the page handler before the emit returns. Handlers rely
    // on that: after transitionToState the new page is already loaded, and the statements that
    // follow act on the new state.
    connect(this, SIGNAL(sendMenuEvent(MENU::eEVENT,int)), this, SLOT(onMenuEvent(MENU::eEVENT,int)),
            Qt::DirectConnection);
    connect(obj, SIGNAL(engMenuClick()), this, SLOT(onOpenEngMenu()));
    connect(obj, SIGNAL(exitSettings()), this, SLOT(onExitSettings()));
    connect(mpRefreshTimer, &QTimer::timeout, this, &MenuScene::onDateTimeUpdates);
}

// The panel slides: it stays visible and moves with "enableMenu". The page
// follows what the user sees, so a hidden menu rests in OFF.
void MenuScene::setVisibility(bool visible)
{
    // Repeated calls must not reload the page under the user. While mbValid is false not even
    // mbVisible changes, so a later call with the same value still takes effect.
    if (visible == mbVisible || !mbValid)
        return;
    mbVisible = visible;
    QmlObjectBase::setProperty("visible", true);
    // The state changes before the panel moves, so the main page is already filled when it slides
    // in. Sliding out, the last page stays drawn, as OFF does not clear the column.
    setChildVisibility(visible);
    QmlObjectBase::setProperty("enableMenu", visible);
}

void MenuScene::setChildVisibility(bool visible)
{
    // Opening starts at the top of the main page, since -1 means no particular row. Going to OFF
    // also ends a running Bluetooth scan loop, and the LOAD event it sends is dropped by
    // onMenuEvent.
    if (visible)
        transitionToState(eSTATE_MAIN, -1);
    else
        transitionToState(eSTATE_OFF);
}

// Takes ownership of pData, which must point to an int made with new. The flag is used up by the
// next load of the main page, so this has to be called before the menu is shown. Null clears a
// pending request; a value other than OPEN_INFO_PAGE leaves the flag as it was.
void MenuScene::setExtraData(void *pData)
{
    if (!pData) {
        mbOpenInfo = false;
        return;
    }
    int *value = static_cast<int *>(pData);
    if (*value == OPEN_INFO_PAGE)
        mbOpenInfo = true;
    delete value;
}

// Common entry for popup buttons, title bar and rows. Fixed ids are matched first, then the row
// ranges; ids in the gap between 1283 and 1536 end in the warning.
void MenuScene::onButtonClick(int btnID)
{
    switch (btnID) {
    case eBTN_POPUP_ABORT: emit sendMenuEvent(eEVENT_POP_ABRT, -1); return;
    case eBTN_POPUP_CONFIRM: emit sendMenuEvent(eEVENT_POP_CFRM, -1); return;
    case eBTN_TITLE_ROW: emit sendMenuEvent(eEVENT_BACK_BTN, -1); return;
    case eBTN_TITLE_ACTION: emit sendMenuEvent(eEVENT_TITLE_ACTN, -1); return;
    default: break;
    }
    if (btnID >= eBASE_MAIN && btnID <= eBASE_LAST_PAGE_ID) {
        emit sendMenuEvent(eEVENT_ROW_CLICK, btnID);
    } else if (btnID >= eBASE_LISTS) {
        // The list handlers want the bare value: 1539 becomes 3, which is a list index on the
        // Bluetooth page and a damage id in the catalogue. On other pages a list click is dropped,
        // because the same number would mean something else there.
        if (mState == eSTATE_BLUETOOTH || mState == eSTATE_DMG_CAT)
            emit sendMenuEvent(eEVENT_ROW_CLICK, btnID - eBASE_LISTS);
    } else {
        qWarning().noquote() << "unknown button ID" << btnID;
    }
}

// arg travels with the LOAD event; the main page reads it as the row to jump to. mState is set
// before the event because the dispatch depends on it. The handler may move on during its LOAD, so
// on return mState can differ from the state asked for: eSTATE_HOTSPOT, for example, may already
// be back at eSTATE_MAIN.
void MenuScene::transitionToState(eSTATE state, int arg)
{
    // The page's scan loop ends with the page: coming back starts it anew.
    if (state != eSTATE_BLUETOOTH)
        mpBtRescanTimer->stop();
    mState = state;
    emit sendMenuEvent(eEVENT_LOAD, arg);
}

void MenuScene::onMenuEvent(eEVENT event, int arg)
{
    qDebug().noquote() << "menu state" << int(mState) << "event" << eventName(event) << arg;
    // Each case returns, so the warning below is reached only by a value that has no case. A new
    // state needs its own entry here or its events are lost.
    switch (mState) {
    case eSTATE_OFF: return;
    case eSTATE_MAIN: stateMain(event, arg); return;
    case eSTATE_HOTSPOT: stateHotspot(event, arg); return;
    case eSTATE_SCR_BRTNSS: stateBrightness(event, arg); return;
    case eSTATE_BLUETOOTH: stateBluetooth(event, arg); return;
    case eSTATE_UNITS: stateUnits(event, arg); return;
    case eSTATE_TIME: stateTime(event, arg); return;
    case eSTATE_DATE: stateDate(event, arg); return;
    case eSTATE_LANG: stateLanguage(event, arg); return;
    case eSTATE_AUTO_OFF: stateAutoOff(event, arg); return;
    case eSTATE_DMG_CAT: stateDamageCatalog(event, arg); return;
    case eSTATE_INFO: stateInfo(event, arg); return;
    case eSTATE_FACT_RESET: stateFactoryReset(event, arg); return;
    }
    qWarning().noquote() << "unhandled state " << "???";
}

void MenuScene::unhandledEvent(eEVENT event)
{
    qWarning().noquote() << "unhandled event " << eventName(event);
}

// The action button is chosen by comparing translated texts, so callers must pass the title
// through QObject::tr with the same source string. mState must already be that of the new page,
// because the language flag is read from it.
void MenuScene::setTitleBar(const QString &title, eBACK_EXIT_BUTTON button)
{
    mpTitleRow->setProperty("title", title);
    mpTitleRow->setProperty("buttonType", int(button));
    int action = 0;
    if (title == QObject::tr("Damage Catalog"))
        action = 1;
    else if (title == QObject::tr("Bluetooth"))
        action = 3;
    QmlObjectBase::setProperty("titleBarActionBtn", action);
    QmlObjectBase::setProperty("isLanguagePage", mState == eSTATE_LANG);
}

void MenuScene::setPageHeader(const QString &title, eBACK_EXIT_BUTTON button, bool paging)
{
    setTitleBar(title, button);
    setPagingButtons(paging);
}

void MenuScene::setPagingButtons(bool on)
{
    QmlObjectBase::setProperty("hasPagingButtons", on);
}

// The answer comes back through onButtonClick as POP_ABRT or POP_CFRM and goes to the handler of
// the state at that moment. A handler that opens a popup therefore has to stay the current state
// until it is answered.
void MenuScene::showPopup(int type)
{
    MorvPopup *popup = MorvPopup::getInstance(mpQmlObject);
    popup->setPopupType(eBTN_POPUP_ABORT, eBTN_POPUP_CONFIRM, POPUP::ePOPUP_TYPE(type), QString());
    // The popup object can be the same one as last time. Without the unique connection, each
    // further showing would add a connection and one tap would be handled several times.
    if (popup->qmlObject())
        connect(popup->qmlObject(), SIGNAL(buttonClick(int)), this, SLOT(onButtonClick(int)), Qt::UniqueConnection);
}

void MenuScene::closePopup()
{
    MorvPopup::closeFor(this);
}

// The hotspot and factory reset states load no page of their own, so the main rows are still in
// the column. In other states an index such as eROW_HOTSPOT would hit a row of a different page.
bool MenuScene::mainRowsOnScreen() const
{
    // Before the document is bound there is no column to show them.
    return mpMenuColumn && (mState == eSTATE_MAIN || mState == eSTATE_HOTSPOT || mState == eSTATE_FACT_RESET);
}

// Returns -1 without a store. Switches are tested with == 1, so they then read as off.
int MenuScene::settingValue(int id) const
{
    if (!mpShell || !mpShell->mPersistenceHandler)
        return -1;
    return mpShell->mPersistenceHandler->getSetting(eSETTINGS(id));
}

void MenuScene::storeSetting(int id, int value)
{
    if (mpShell && mpShell->mPersistenceHandler)
        mpShell->mPersistenceHandler->updateSetting(eSETTINGS(id), value);
}

QString MenuScene::hotspotTitle(bool hotspotOn)
{
    return hotspotOn ? configuredHotspotSsid() : QObject::tr("Hotspot");
}

// Returns the first matching line without its five-character key, so "ssid=Unit 7" gives "Unit 7".
// A file that cannot be opened and one without such a line both give an empty string.
QString MenuScene::configuredHotspotSsid()
{
    QFile file(SysEnv::path(QLatin1String(HOSTAPD_CONF)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("couldnt open hostapd.conf");
        return QString();
    }
    QTextStream stream(&file);
    // Without a codec Qt 5 decodes with the system locale, which can garble a network name that is
    // not plain ASCII.
    stream.setCodec("UTF-8");
    // The network's name is the "ssid=" line; others only contain the word
    // ("ignore_broadcast_ssid=").
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1String("ssid=")))
            return line.mid(5).trimmed();
    }
    return QString();
}

void MenuScene::refreshHotspotRow()
{
    if (!mainRowsOnScreen())
        return;
    const bool on = mpMenuColumn->getIsHotspotActivated();
    mpMenuColumn->setActivated(eROW_HOTSPOT, on);
    if (MenuRowSetting *row = mpMenuColumn->getRow(eROW_HOTSPOT))
        row->setSSID(hotspotTitle(on));
}

// The setting is stored before the request goes out, so when the new state is reported back,
// updateHotspotEnable finds it already stored and stops there instead of sending another request.
void MenuScene::switchHotspot(bool on)
{
    storeSetting(eSETTING_WIFI, on ? 1 : 0);
    qDebug("setting Hotspot=%d", on ? 1 : 0);
    emit requestWifiChangeToHotspot(on);
    refreshHotspotRow();
}

// Fills the column, then jumps to the given row; a negative row means the top.
void MenuScene::loadMainPage(int row)
{
    const int damages = mpShell && mpShell->mDamageCatalog
                                ? mpShell->mDamageCatalog->getCurrentLanguageDamages().size() : 0;
    mpMenuColumn->loadMainSettings(eBASE_MAIN, damages, mConnectedDevice,
                                   hotspotTitle(mpMenuColumn->getIsHotspotActivated()));
    setPageHeader(QObject::tr("Settings"), eBUTTON_EXIT, true);
    // Pages come back to their row index rounded down to a multiple of four, not to the row
    // itself: Bluetooth (3) returns to 0, Units (5) to 4, Auto-Off (9) to 8 and Device Information
    // (13) to 12. Keep to this when adding or moving rows.
    mpMenuColumn->jumpToRow(row < 0 ? 0 : row);
    QmlObjectBase::setProperty("enableEngMenuButtons", false);
}

void MenuScene::stateMain(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD:
        loadMainPage(arg);
        // The flag is cleared before the nested transition; otherwise going back from the
        // information page would load the main page and be sent straight there again.
        if (mbOpenInfo) {
            mbOpenInfo = false;
            transitionToState(eSTATE_INFO);
        }
        return;
    case eEVENT_BACK_BTN:
        emit showScene(MORV_TYPES::eSCENE_HOME, nullptr);
        return;
    case eEVENT_ROW_CLICK:
        break;
    default:
        unhandledEvent(event);
        return;
    }

    // Row ids still carry their base here: 264 - 256 = 8 opens the language page.
    switch (arg - eBASE_MAIN) {
    case eROW_UIU:
        // Sends just the wish. The setting and the row change when updateUIUEnable reports the
        // outcome, unlike the clamp row below, which is stored and redrawn at once.
        emit handleEnableUIU(!mpMenuColumn->isActivated(eROW_UIU));
        break;
    case eROW_UIU_CLAMP: {
        const bool on = !mpMenuColumn->isActivated(eROW_UIU_CLAMP);
        storeSetting(eSETTING_CLAMP_SELF_LEVELING, on ? 1 : 0);
        mpMenuColumn->setActivated(eROW_UIU_CLAMP, on);
        emit handleUiUClampStatus(on);
        break;
    }
    case eROW_HOTSPOT: transitionToState(eSTATE_HOTSPOT); break;
    case eROW_BLUETOOTH: transitionToState(eSTATE_BLUETOOTH); break;
    case eROW_BRIGHTNESS: transitionToState(eSTATE_SCR_BRTNSS); break;
    case eROW_UNITS: transitionToState(eSTATE_UNITS); break;
    case eROW_TIME: transitionToState(eSTATE_TIME); break;
    case eROW_DATE: transitionToState(eSTATE_DATE); break;
    case eROW_LANGUAGE: transitionToState(eSTATE_LANG); break;
    case eROW_AUTO_OFF: transitionToState(eSTATE_AUTO_OFF); break;
    case eROW_TIME_STAMP: {
        const bool on = mpMenuColumn->toggleRow(eROW_TIME_STAMP);
        storeSetting(eSETTING_TIMESTAMP, on ? 1 : 0);
        qDebug("setting timestamp=%d", on ? 1 : 0);
        emit handleTimestamp(on);
        break;
    }
    case eROW_HIDE_CAPTURE: {
        const bool on = !mpMenuColumn->isActivated(eROW_HIDE_CAPTURE);
        storeSetting(eSETTING_PIN_CAPTURE_BUTTON, on ? 1 : 0);
        mpMenuColumn->setActivated(eROW_HIDE_CAPTURE, on);
        emit handlePinCaptureButtonStatus(on);
        break;
    }
    case eROW_DMG_CAT: transitionToState(eSTATE_DMG_CAT); break;
    case eROW_INFO: transitionToState(eSTATE_INFO); break;
    case eROW_FACT_RESET: transitionToState(eSTATE_FACT_RESET); break;
    default: break;
    }
}

// A state without a page: loading it toggles the hotspot and falls back to the main page, unless a
// question has to be answered first. It assigns mState directly because the main rows are still in
// place, and a LOAD would rebuild them and scroll away.
void MenuScene::stateHotspot(eEVENT event, int)
{
    switch (event) {
    case eEVENT_LOAD: {
        const bool on = settingValue(eSETTING_WIFI) == 1;
        const MORV_TYPES::eACCESSORY_MODE mode = mpShell ? mpShell->mAccessoryMode : MORV_TYPES::eACCESSORY_NONE;
        // Switching the hotspot on drops the reel's Wi-Fi link: ask first.
        if (!on && (mode == MORV_TYPES::eACCESSORY_REEL_WIFI || mode == MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI)) {
            // Returning without leaving the state is what lets the popup's answer arrive in this
            // handler.
            showPopup(POPUP::WIFI_DISCONNECT_CONFIRM);
            return;
        }
        switchHotspot(!on);
        mState = eSTATE_MAIN;
        return;
    }
    case eEVENT_POP_ABRT:
        closePopup();
        mState = eSTATE_MAIN;
        return;
    case eEVENT_POP_CFRM:
        closePopup();
        // The popup is shown just for switching on, so a confirmation can mean nothing else.
        switchHotspot(true);
        mState = eSTATE_MAIN;
        return;
    default:
        unhandledEvent(event);
    }
}

void MenuScene::stateBrightness(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD:
        mpMenuColumn->loadBrightness(0, settingValue(eSETTING_SCREEN_BRIGHTNESS));
        setPageHeader(QObject::tr("Screen Brightness"), eBUTTON_BACK, false);
        if (MenuRowSlider *slider = mpMenuColumn->getSlider(0)) {
            if (slider->qmlObject())
                connect(slider->qmlObject(), SIGNAL(sliderUpdate(int,int)), this, SLOT(onSliderUpdate(int,int)));
        }
        return;
    case eEVENT_SLIDR_POS:
        // Slider positions run from 1 to 5 and the enum from 0 to 4, so position 3 requests value
        // 2. Other positions are ignored. updateScreenBrightnessSlider converts the other way.
        if (arg >= 1 && arg <= 5)
            emit requestSetScreenBrightness(SETTINGS::eSCREEN_PCT(arg - 1));
        return;
    case eEVENT_BACK_BTN:
        transitionToState(eSTATE_MAIN, eROW_BRIGHTNESS);
        return;
    default:
        unhandledEvent(event);
    }
}

void MenuScene::stateUnits(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD:
        mpMenuColumn->loadUnits(eBASE_UNITS, settingValue(eSETTING_UNITS));
        setPageHeader(QObject::tr("Units"), eBUTTON_BACK, false);
        return;
    case eEVENT_ROW_CLICK:
        // Stored when the controller reports the new units back.
        emit handleUnits(MORV_TYPES::eUNITS(arg - eBASE_UNITS));
        return;
    case eEVENT_BACK_BTN:
        transitionToState(eSTATE_MAIN, eROW_BRIGHTNESS);
        return;
    default:
        unhandledEvent(event);
    }
}

// Leaving the page by either route sends a time: the wheel's if isSet is true, otherwise the
// current hour and minute.
void MenuScene::stateTime(eEVENT event, int)
{
    switch (event) {
    case eEVENT_LOAD: {
        const QTime now = QTime::currentTime();
        mpMenuColumn->loadTime(now.hour(), now.minute());
        setPageHeader(QObject::tr("Time"), eBUTTON_BACK, false);
        return;
    }
    case eEVENT_BACK_BTN:
    case eEVENT_EXIT_MENU: {
        const QTime now = QTime::currentTime();
        int hour = now.hour();
        int minute = now.minute();
        // The wheel is read before the transition, because loading the main page refills the
        // column that holds it.
        const ClockNumberWheel *wheel = mpMenuColumn->mClockWheel;
        if (wheel && wheel->time()->isSet) {
            hour = wheel->time()->hour;
            minute = wheel->time()->minute;
        }
        transitionToState(eSTATE_MAIN, eROW_BRIGHTNESS);
        emit handleSetTime(hour, minute);
        leaveClockPage(event);
        return;
    }
    default:
        unhandledEvent(event);
    }
}

// After a time or date change the main page's rows follow the controller's
// clock for a while; a tap on the live view goes on home.
void MenuScene::leaveClockPage(eEVENT event)
{
    // Callers switch to the main page first; the refresh skips its updates as long as the main
    // rows are not in the column.
    mpRefreshTimer->start();
    if (event == eEVENT_EXIT_MENU)
        emit showScene(MORV_TYPES::eSCENE_HOME, nullptr);
}

// Works like stateTime, except that a day of 0 marks a wheel without a date, in which case today's
// date is sent.
void MenuScene::stateDate(eEVENT event, int)
{
    switch (event) {
    case eEVENT_LOAD: {
        const QDate today = QDate::currentDate();
        mpMenuColumn->loadDate(today.day(), today.month(), today.year());
        setPageHeader(QObject::tr("Date"), eBUTTON_BACK, false);
        return;
    }
    case eEVENT_BACK_BTN:
    case eEVENT_EXIT_MENU: {
        const QDate today = QDate::currentDate();
        int day = today.day();
        int month = today.month();
        int year = today.year();
        const DateNumberWheel *wheel = mpMenuColumn->mDateWheel;
        if (wheel && wheel->date()->day != 0) {
            day = wheel->date()->day;
            month = wheel->date()->month;
            year = wheel->date()->year;
        }
        qDebug().noquote() << "processDateSetting DATE = " << day << "-" << month << "-" << year;
        transitionToState(eSTATE_MAIN, eROW_BRIGHTNESS);
        emit handleSetDate(day, month, year);
        leaveClockPage(event);
        return;
    }
    default:
        unhandledEvent(event);
    }
}

void MenuScene::stateLanguage(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD:
        mpMenuColumn->loadLanguages(eBASE_LANGUAGES, settingValue(eSETTING_LANGUAGE));
        setPageHeader(QObject::tr("Language"), eBUTTON_BACK, true);
        return;
    case eEVENT_ROW_CLICK: {
        // The offset serves both as the radio row to select and as the stored value: 770 - 768 =
        // 2. The two numberings must stay the same.
        const int language = arg - eBASE_LANGUAGES;
        mpMenuColumn->setEnabledRadioRow(language);
        // The store switches the translator and the damage catalogue.
        storeSetting(eSETTING_LANGUAGE, language);
        // Has to follow the store, because the texts fetched in response should already be in the
        // new language.
        emit requestRefreshFrequencyTexts();
        return;
    }
    case eEVENT_BACK_BTN:
        transitionToState(eSTATE_MAIN, eROW_LANGUAGE);
        return;
    default:
        unhandledEvent(event);
    }
}

void MenuScene::stateAutoOff(eEVENT event, int arg)
{
    // The setting holds an index into this table, not minutes, so reordering it would change the
    // meaning of values already stored.
    static const int MINUTES[] = { 5, 15, 30 };
    switch (event) {
    case eEVENT_LOAD:
        mpMenuColumn->loadAutoOff(eBASE_AUTO_OFF, settingValue(eSETTING_AUTO_OFF) == 1,
                                  settingValue(eSETTING_AUTO_OFF_VALUE));
        setPageHeader(QObject::tr("Auto-Off"), eBUTTON_BACK, false);
        return;
    case eEVENT_ROW_CLICK:
        if (arg == eBASE_AUTO_OFF) {
            const bool on = mpMenuColumn->toggleRow(0);
            // Rows 1 to 3 are the durations, which can be chosen only while the switch in row 0 is
            // on.
            for (int i = 1; i <= 3; ++i) {
                qDebug().noquote() << (on ? "ENABLE" : "DISABLE") << "the row idx" << i;
                mpMenuColumn->enableRow(i, on);
            }
            storeSetting(eSETTING_AUTO_OFF, on ? 1 : 0);
            if (on)
                AutoOff::getInstance()->start();
            else
                AutoOff::getInstance()->stop();
        } else if (arg >= eBASE_AUTO_OFF + 1 && arg <= eBASE_AUTO_OFF + 3) {
            // Row 0 is the switch, so the durations start one later: id 1026 is radio row 2,
            // stored value 1, 15 minutes.
            const int value = arg - eBASE_AUTO_OFF - 1;
            mpMenuColumn->setEnabledRadioRow(arg - eBASE_AUTO_OFF);
            storeSetting(eSETTING_AUTO_OFF_VALUE, value);
            AutoOff::getInstance()->setTimeoutMins(MINUTES[value]);
        }
        return;
    case eEVENT_BACK_BTN:
        transitionToState(eSTATE_MAIN, eROW_LANGUAGE);
        return;
    default:
        unhandledEvent(event);
    }
}

void MenuScene::stateInfo(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD: {
        mpMenuColumn->loadInfo(eBASE_INFO, mpShell ? mpShell->mWlanMacAddress : QString(),
                               mpShell ? mpShell->mReelSwVersion : QString());
        setPageHeader(QObject::tr("Device Information"), eBUTTON_BACK, false);
        QmlObjectBase::setProperty("enableEngMenuButtons", true);
        const int mode = mpShell ? mpShell->mAccessoryMode : 0;
        // The comparison relies on the enum's order: values from eACCESSORY_REEL_DIN9 upwards show
        // the row. Without a shell the mode is 0.
        if (MenuRowSetting *row = mpMenuColumn->getRow(INFO_KELDA_ROW))
            row->setVisibility(mode >= MORV_TYPES::eACCESSORY_REEL_DIN9);
        return;
    }
    case eEVENT_ROW_CLICK:
        // Id 1282 starts the reel update and 1283 opens the licences, whose way back leads through
        // setExtraData and mbOpenInfo.
        if (arg == eBASE_INFO + 2)
            emit requestReelSetUpgradeEvent(MORV_TYPES::REEL::eREEL_UPDATE_START);
        else if (arg == eBASE_INFO + 3)
            emit showScene(MORV_TYPES::eSCENE_LICENSES, nullptr);
        return;
    case eEVENT_BACK_BTN:
        transitionToState(eSTATE_MAIN, eROW_DMG_CAT);
        QmlObjectBase::setProperty("enableEngMenuButtons", false);
        return;
    default:
        unhandledEvent(event);
    }
}

// The question lies over the main page's rows. After a confirmation the state stays here, with the
// popup loading, until onFactoryResetFinished moves on.
void MenuScene::stateFactoryReset(eEVENT event, int)
{
    switch (event) {
    case eEVENT_LOAD:
        showPopup(POPUP::RESET_FACTORY);
        return;
    case eEVENT_POP_ABRT:
        qDebug("factory reset ABORT");
        closePopup();
        transitionToState(eSTATE_MAIN, eROW_DMG_CAT);
        return;
    case eEVENT_POP_CFRM:
        if (MorvPopup::pMorvPopupInstance)
            MorvPopup::pMorvPopupInstance->enablePopupLoading();
        startFactoryReset();
        return;
    default:
        unhandledEvent(event);
    }
}

// The stores do their own work on the threads that own their connections;
// the pool thread only sequences the steps and waits.
void MenuScene::startFactoryReset()
{
    QPointer<MenuScene> self(this);
    HMIMain *shell = mpShell;
    QtConcurrent::run(QThreadPool::globalInstance(), [self, shell]() {
        const bool ok = shell ? shell->handleResetToDefaults() : false;
        // The queued call brings the result back to the scene's own thread. The slot is looked up
        // by name at run time, so renaming it without changing the string would compile and yet
        // never deliver the result.
        if (self)
            QMetaObject::invokeMethod(self, "onFactoryResetFinished", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
}

void MenuScene::onFactoryResetFinished(bool succeeded)
{
    if (!succeeded) {
        // A half-reset unit would restart with settings nobody chose.
        qCritical("factory reset failed: no reboot");
        closePopup();
        transitionToState(eSTATE_MAIN, eROW_DMG_CAT);
        return;
    }
    // The main page is reloaded while the popup is still up, so it already shows the reset values
    // when the popup closes. The reboot request comes last.
    transitionToState(eSTATE_MAIN, -1);
    closePopup();
    emit requestRebootSystem();
}

// Compares names, as the connected device is known here by name alone; the first match counts and
// -1 means not listed. Callers must rule out an empty name first, or a device listed without a
// name would pass for the connected one.
int MenuScene::connectedDeviceLocation() const
{
    const auto &devices = mpMenuColumn->mBtDeviceList;
    for (int i = 0; i < devices.size(); ++i) {
        if (devices.at(i).name == mConnectedDevice)
            return i;
    }
    return -1;
}

// An empty address is what a tap outside the list leaves behind, so it never counts as listed.
bool MenuScene::isListedAddress(const QString &address) const
{
    if (address.isEmpty())
        return false;
    for (const auto &device : qAsConst(mpMenuColumn->mBtDeviceList)) {
        if (device.address == address)
            return true;
    }
    return false;
}

void MenuScene::stateBluetooth(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD:
        // The scan takes a while, so the page starts with the devices from the last one and is
        // filled again when the new scan ends.
        requestBluetoothScan();
        setTitleBar(QObject::tr("Bluetooth"), eBUTTON_BACK);
        mpMenuColumn->clearColumn();
        mpMenuColumn->mBtDeviceList.clear();
        mpMenuColumn->loadBluetoothDevices(eBASE_LISTS, mDiscoveredDevices);
        setPagingButtons(true);
        return;
    case eEVENT_ROW_CLICK: {
        mSelectedValue = arg;
        const auto &devices = mpMenuColumn->mBtDeviceList;
        // An index beyond the list yields an empty address, which handleBluetoothPopupConfirm
        // later refuses.
        mSelectedAddress = arg >= 0 && arg < devices.size() ? devices.at(arg).address : QString();
        qDebug().noquote() << "connected bt device:" << mConnectedDevice;
        if (!mConnectedDevice.isEmpty() && arg == connectedDeviceLocation()) {
            mPendingBtAction = eBT_DISCONNECT;
            showPopup(POPUP::BLT_DISCONNECT_CONFIRM);
        } else {
            mPendingBtAction = eBT_CONNECT;
            showPopup(POPUP::BLT_CONNECTION_CONFIRM);
        }
        return;
    }
    case eEVENT_TITLE_ACTN:
        showPopup(POPUP::BLT_DELETE_ALL_PAIRED);
        mPendingBtAction = eBT_REMOVE_ALL;
        return;
    case eEVENT_POP_ABRT:
        closePopup();
        mPendingBtAction = eBT_NONE;
        return;
    case eEVENT_POP_CFRM:
        handleBluetoothPopupConfirm();
        return;
    // The list is reloaded on each scan end, but a pending timer is left alone, so a second end
    // event neither postpones the next scan nor adds one.
    case eEVENT_BLUETOOTH_END_SCAN:
        mpMenuColumn->loadBluetoothDevices(eBASE_LISTS, mDiscoveredDevices);
        // Scanning goes on as long as the page is open, one scan at most
        // per real scan's time.
        if (mState == eSTATE_BLUETOOTH && !mpBtRescanTimer->isActive())
            mpBtRescanTimer->start(int(qMax<qint64>(0, BT_SCAN_MIN_MS - mBtScanClock.elapsed())));
        return;
    case eEVENT_BACK_BTN:
        transitionToState(eSTATE_MAIN, eROW_UIU);
        return;
    default:
        unhandledEvent(event);
    }
}

// The clock starts before the signal because a receiver may finish within the emit, and the end
// event then already reads the elapsed time.
void MenuScene::requestBluetoothScan()
{
    mBtScanClock.start();
    emit handleBtDeviceScanRequst();
}

void MenuScene::rescanBluetooth()
{
    if (mState == eSTATE_BLUETOOTH)
        requestBluetoothScan();
}

// Sends the request chosen at the tap. On success the popup turns into a loading display, which
// stays until updateConnectedBluetoothDeviceName is called.
void MenuScene::handleBluetoothPopupConfirm()
{
    switch (mPendingBtAction) {
    case eBT_CONNECT:
    case eBT_DISCONNECT:
        // A scan may have rebuilt the list since the tap: only a device that
        // is still listed is asked for.
        if (!isListedAddress(mSelectedAddress)) {
            qWarning().noquote() << "bluetooth device no longer listed:" << mSelectedAddress;
            closePopup();
            mPendingBtAction = eBT_NONE;
            return;
        }
        if (mPendingBtAction == eBT_CONNECT)
            emit handleBtConnectToDevice(mSelectedAddress);
        else
            emit handleBtDisconnectFromDevice(mSelectedAddress);
        break;
    // Removing all pairings uses the disconnect signal with a reserved address, so the check
    // against the list does not apply.
    case eBT_REMOVE_ALL:
        emit handleBtDisconnectFromDevice(QLatin1String(REMOVE_ALL_PAIRED));
        break;
    default:
        qWarning("Popup Is Not Recognized Or Handled At This Time");
        mPendingBtAction = eBT_NONE;
        return;
    }
    showPopup(POPUP::LOADING);
    mPendingBtAction = eBT_WAITING;
}

// Also ends the wait for a connect, disconnect or remove request. That happens before the names
// are compared, because an attempt that failed reports an unchanged name and must still close the
// loading popup.
void MenuScene::updateConnectedBluetoothDeviceName(const QString &name)
{
    if (mPendingBtAction == eBT_WAITING) {
        closePopup();
        mPendingBtAction = eBT_NONE;
    }
    if (name == mConnectedDevice)
        return;
    mConnectedDevice = name;
    // Other pages need no update, as loadMainPage passes the stored name on its next load. The
    // column can be null here because mState starts as eSTATE_MAIN, before anything is bound.
    if (mState == eSTATE_MAIN && mpMenuColumn)
        mpMenuColumn->setBTConnectedDeviceName(eROW_BLUETOOTH, name);
}

void MenuScene::clearConnectedBluetoothDevices()
{
    updateConnectedBluetoothDeviceName(QString());
}

void MenuScene::stateDamageCatalog(eEVENT event, int arg)
{
    DamageCatalog *catalog = mpShell ? mpShell->mDamageCatalog : nullptr;
    switch (event) {
    case eEVENT_LOAD:
        *mpDamages = catalog ? catalog->getCurrentLanguageDamages() : QVector<DAMAGE_CATALOG::tDamage>();
        mpMenuColumn->loadDmgCat(eBASE_LISTS, *mpDamages, MENU_COLUMN::eDMG_CAT_MINUS);
        setPageHeader(QObject::tr("Damage Catalog"), eBUTTON_BACK, true);
        return;
    case eEVENT_ROW_CLICK:
        // This is the damage's id, not its position in the list; confirmDamagePopup looks it up by
        // id.
        mSelectedValue = arg;
        showPopup(POPUP::DELETE_ENTRY);
        return;
    case eEVENT_TITLE_ACTN:
        qDebug("action button clicked. Launch the popup");
        showPopup(POPUP::NEW_ENTRY);
        return;
    case eEVENT_POP_ABRT:
        closePopup();
        return;
    case eEVENT_POP_CFRM:
        confirmDamagePopup();
        return;
    case eEVENT_BACK_BTN:
        transitionToState(eSTATE_MAIN, eROW_DMG_CAT);
        return;
    default:
        unhandledEvent(event);
    }
}

// Both questions of the page end here, and the type of the open popup tells them apart. Without a
// popup or a catalogue nothing happens.
void MenuScene::confirmDamagePopup()
{
    MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    DamageCatalog *catalog = mpShell ? mpShell->mDamageCatalog : nullptr;
    if (!popup || !catalog)
        return;
    if (popup->popupType() == POPUP::DELETE_ENTRY) {
        popup->enablePopupLoading();
        for (const auto &damage : qAsConst(*mpDamages)) {
            if (damage.id == mSelectedValue) {
                catalog->deleteDamage(mSelectedValue);
                break;
            }
        }
        // The list is read again and redrawn immediately below, behind the popup; the timer merely
        // closes the popup.
        QTimer::singleShot(DAMAGE_DELETE_CLOSE_MS, this, &MenuScene::onTemporaryPopupTimerFinished);
        *mpDamages = catalog->getCurrentLanguageDamages();
        mpMenuColumn->loadDmgCat(eBASE_LISTS, *mpDamages, MENU_COLUMN::eDMG_CAT_MINUS);
    } else if (popup->popupType() == POPUP::NEW_ENTRY) {
        popup->enablePopupLoading();
        catalog->addDamage(popup->getTextEntry());
        // Unlike deletion, the list is reloaded only when the popup closes. Passing this as
        // context cancels the callback if the scene is destroyed first.
        QTimer::singleShot(DAMAGE_ADD_CLOSE_MS, this, [this]() {
            closePopup();
            transitionToState(eSTATE_DMG_CAT);
        });
    }
}

void MenuScene::onTemporaryPopupTimerFinished()
{
    closePopup();
}

void MenuScene::refreshSettings()
{
    if (!mainRowsOnScreen())
        return;
    mpMenuColumn->enableRow(eROW_UIU, mpMenuColumn->getIsUIUEnabled());
    mpMenuColumn->setActivated(eROW_UIU, mpMenuColumn->getIsUIUActivated());
    mpMenuColumn->enableRow(eROW_UNITS, mpMenuColumn->getIsUnitsEnabled());
    refreshHotspotRow();
    mpMenuColumn->enableRow(eROW_UIU_CLAMP, mpMenuColumn->getIsUIUClampEnabled());
    mpMenuColumn->setActivated(eROW_UIU_CLAMP, mpMenuColumn->getIsUIUClampActivated());
}

// Answer to handleEnableUIU. The value is stored whatever page is open, while the row is touched
// only on the main page.
void MenuScene::updateUIUEnable(bool enabled)
{
    storeSetting(eSETTING_SELF_LEVELING, enabled ? 1 : 0);
    if (mState == eSTATE_MAIN && mpMenuColumn)
        mpMenuColumn->setActivated(eROW_UIU, enabled);
}

// Answer to handleUnits. The radio row index equals the unit's enum value. An unchanged unit is
// ignored.
void MenuScene::updateUnits(MORV_TYPES::eUNITS units)
{
    if (settingValue(eSETTING_UNITS) == int(units))
        return;
    if (mState == eSTATE_UNITS && mpMenuColumn)
        mpMenuColumn->setEnabledRadioRow(int(units));
    // Must come before the row update below, which reads its text from the stored setting.
    storeSetting(eSETTING_UNITS, int(units));
    if (mState == eSTATE_MAIN && mpMenuColumn) {
        if (MenuRowSetting *row = mpMenuColumn->getRow(eROW_UNITS))
            row->setValue(SettingsList::getUnit(settingValue(eSETTING_UNITS)));
    }
}

// Returning when nothing changed breaks a loop, since switchHotspot itself sends a request that is
// reported back here.
void MenuScene::updateHotspotEnable(bool enabled)
{
    if ((settingValue(eSETTING_WIFI) == 1) == enabled)
        return;
    switchHotspot(enabled);
}

void MenuScene::updateScreenBrightnessSlider(SETTINGS::eSCREEN_PCT pct)
{
    if (!mpMenuColumn)
        return;
    // The enum starts at 0 and the slider at 1, so value 4 is shown at position 5. Without a
    // slider on the page nothing is updated.
    if (MenuRowSlider *slider = mpMenuColumn->getSlider(0))
        slider->setSliderData(SettingsList::getBrightness(pct), int(pct) + 1);
}

// Closes no popup itself; it reports the scan's end to the current page. The Bluetooth page
// reloads its list, OFF ignores the event and the remaining pages log it as unhandled.
void MenuScene::closeBluetoothScanningPopup()
{
    emit sendMenuEvent(eEVENT_BLUETOOTH_END_SCAN, -1);
}

void MenuScene::loadIntoInfoScreen()
{
    transitionToState(eSTATE_INFO);
}

void MenuScene::onSliderUpdate(int, int pos)
{
    emit sendMenuEvent(eEVENT_SLIDR_POS, pos);
}

void MenuScene::onOpenEngMenu()
{
    emit showScene(MORV_TYPES::eSCENE_ENG_MENU, nullptr);
}

// The time and date pages must process the exit themselves, because that is where the wheel's
// value is sent; they then go home through leaveClockPage. Other pages have nothing left to send
// and go home directly.
void MenuScene::onExitSettings()
{
    QmlObjectBase::setProperty("enableEngMenuButtons", false);
    if (mState == eSTATE_TIME || mState == eSTATE_DATE)
        emit sendMenuEvent(eEVENT_EXIT_MENU, -1);
    else
        emit showScene(MORV_TYPES::eSCENE_HOME, nullptr);
}

void MenuScene::onDateTimeUpdates()
{
    // Twelve timeouts update the rows; the thirteenth stops the timer and resets the count for the
    // next start.
    if (mRefreshTicks == REFRESH_TICKS) {
        mpRefreshTimer->stop();
        mRefreshTicks = 0;
        return;
    }
    ++mRefreshTicks;
    // The tick is counted before this check, so the timer also runs out when the user has moved to
    // another page.
    if (!mainRowsOnScreen())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (MenuRowSetting *row = mpMenuColumn->getRow(eROW_TIME))
        row->setValue(now.time().toString(QStringLiteral("hh:mm")));
    if (MenuRowSetting *row = mpMenuColumn->getRow(eROW_DATE))
        row->setValue(now.date().toString(QStringLiteral("dd.MM.yyyy")));
}
