/*
 * Runs the device panel as a page state machine. Button clicks and slider moves become events on
 * sendMenuEvent, and onMenuEvent hands each to the handler of the current state. Entering a page
 * is an event too: transitionToState stores the state and sends eEVENT_LOAD, on which the handler
 * fills the shared menu column. Requests leave as signals, and the update slots store the reported
 * light, zoom and reel values. Since these values and the laps live in members, a page can be
 * reloaded at any time without losing them.
 */
#include "DeviceScene.h"

#include "HMIMain.h"
#include "MenuRowSetting.h"
#include "MenuRowSlider.h"
#include "MenuSettingColumn.h"
#include "PersistenceHandler.h"
#include "QmlGenericObject.h"
#include "SettingsList.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

using namespace DEVICE;
using MORV_TYPES::eACCESSORY_MODE;

namespace {

// Buttons and rows share one number space in onButtonClick, so these ids must stay clear of the
// row ids: main rows are 0 to 2, laps start at 256 and the sonde rows are 512 to 515.
enum eBUTTON_ID {
    eBTN_POPUP_ABORT = 8,
    eBTN_POPUP_CONFIRM = 9,
    eBTN_TITLE_ROW = 12,
    eBTN_TITLE_ACTION = 13,
    eBTN_FIRST_UNKNOWN = 516
};

// Added to a row's index to give its click id, which keeps the pages apart: row 2 of the sonde
// page clicks as 514.
enum eROW_BASE {
    eBASE_MAIN = 0,
    eBASE_LAPS = 256,
    eBASE_SONDE = 512
};

// Rows of the main page, by id.
enum eMAIN_ROW {
    eROW_EMISSION_FREQUENCY = 0,
    eROW_METER_LAPS = 1,
    eROW_MANUAL_EXPOSURE = 2
};

// Sliders of the main page, by index and slider id.
enum eSLIDER {
    // initDeviceSettings gives the slider at index i the id i, so these values must follow the
    // order of the sliders in the column.
    eSLIDER_LIGHT = 0,
    eSLIDER_ZOOM = 1,
    eSLIDER_SONAK_FREQUENCY = 2,
    eSLIDER_VOLUME = 3,
    eSLIDER_COUNT = 4
};

const double FEET_PER_METRE = 3.2808;
const int LIGHT_POSITIONS = 5;
// With the formulas in processZoom, five positions cover 1.0 to 3.0 in steps of 0.5, and eleven
// cover 1.0 to 2.0 in steps of 0.1.
const int ZOOM_POSITIONS = 5;
const int FINE_ZOOM_POSITIONS = 11;
const int FREQUENCY_POSITIONS = 6;
const int VOLUME_POSITIONS = 3;
const int MAIN_ROWS_PER_PAGE = 3;
const int LAPS_ROWS_PER_PAGE = 4;
const int SLIDER_MARGIN = 10;

using tModes = std::initializer_list<eACCESSORY_MODE>;
// The sets overlap on purpose of the lookups below: a plain reel is in this one and in REEL_MODES,
// while the SONAK reel is in the other two and so gets no light or zoom slider.
const tModes CAMERA_MODES = { MORV_TYPES::eACCESSORY_QUELL, MORV_TYPES::eACCESSORY_REEL_DIN9,
                              MORV_TYPES::eACCESSORY_REEL_WIFI };
const tModes SONAK_MODES = { MORV_TYPES::eACCESSORY_SONAK, MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI };
const tModes REEL_MODES = { MORV_TYPES::eACCESSORY_REEL_DIN9, MORV_TYPES::eACCESSORY_REEL_WIFI,
                            MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI };

bool isIn(eACCESSORY_MODE mode, const tModes &modes)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The main page's sliders and rows shown with an accessory.
bool isSliderShown(int slider, eACCESSORY_MODE mode)
{
    return slider == eSLIDER_LIGHT || slider == eSLIDER_ZOOM ? isIn(mode, CAMERA_MODES) : isIn(mode, SONAK_MODES);
}

bool isRowShown(int row, eACCESSORY_MODE mode)
{
    // Manual exposure is tested by exclusion, so it also shows with no accessory; the two reel
    // rows need a reel.
    return row == eROW_MANUAL_EXPOSURE ? !isIn(mode, SONAK_MODES) : isIn(mode, REEL_MODES);
}

QString mainTitle(eACCESSORY_MODE mode)
{
    switch (mode) {
    case MORV_TYPES::eACCESSORY_QUELL: return QObject::tr("Camera Settings");
    case MORV_TYPES::eACCESSORY_SONAK: return QObject::tr("SONAK Settings");
    case MORV_TYPES::eACCESSORY_REEL_DIN9:
    case MORV_TYPES::eACCESSORY_REEL_WIFI: return QObject::tr("Kelda Settings");
    case MORV_TYPES::eACCESSORY_SONAK_REEL_WIFI: return QObject::tr("Kelda & SONAK Settings");
    default: return QObject::tr("Device Settings");
    }
}

// The nearest integer, halves away from zero; a report such as 1.15 that
// binary fractions put a hair below the half still counts as the half.
int nearestPosition(double value)
{
    // copysign points the nudge away from zero for negative values as well, and 1e-9 is far too
    // small to move a value that is not practically on a half.
    return int(std::lround(value + std::copysign(1e-9, value)));
}

}

DeviceScene::DeviceScene(QString objectName, QObject *qmlParent, HMIMain *main)
    : SceneBase(objectName)
    , mpMain(main)
{
    // Registration lets the event type travel through a queued connection or a QVariant; the
    // direct connection below does not depend on it.
    qRegisterMetaType<DEVICE::eEVENT>("DEVICE::eEVENT");
    findQmlObject(qmlParent);
}

DeviceScene::~DeviceScene()
{
    // The column was built on mpColumnObj and mpPickers, so it goes before them. The pointers
    // start as null, so this also works if setChildQmlObject never ran.
    delete mpMenuColumn;
    delete mpColumnObj;
    delete mpTitleRow;
    delete mpPickers;
    delete mpActionButton;
    delete mpPagingRow;
}

void DeviceScene::setChildQmlObject(QObject *obj)
{
    mpTitleRow = new QmlGenericObject(QStringLiteral("titleRow"), obj);
    mpTitleRow->setId(eBTN_TITLE_ROW);
    mpActionButton = new QmlGenericObject(QStringLiteral("btnTitleBarAction"), obj);
    mpActionButton->setId(eBTN_TITLE_ACTION);
    mpPagingRow = new QmlGenericObject(QStringLiteral("pagingRow"), obj);
    mpColumnObj = new QmlGenericObject(QStringLiteral("colMenuSettings"), obj);
    mpPickers = new QmlGenericObject(QStringLiteral("bgPickers"), obj);
    // Needs both wrappers, so they have to be created first.
    mpMenuColumn = new MenuSettingColumn(mpColumnObj, mpPickers, mpMain);
    // Direct, so the handler has finished when emit returns: after transitionToState the new page
    // is already loaded.
    connect(this, &DeviceScene::sendMenuEvent, this, &DeviceScene::onMenuEvent, Qt::DirectConnection);
    // Connected by signature string because the signal belongs to the QML object and has no C++
    // declaration here.
    connect(obj, SIGNAL(exitSettings()), this, SLOT(onExitSettings()));
}

// The panel slides: it stays visible and moves with "enableMenu"; a hidden
// panel rests in OFF.
void DeviceScene::setVisibility(bool visible)
{
    // A call made while the scene is not valid is dropped without touching mbVisible, so the same
    // call can still take effect later.
    if (visible == mbVisible || !mbValid)
        return;
    mbVisible = visible;
    QmlObjectBase::setProperty("visible", true);
    // Loads the main page, or enters OFF, before enableMenu changes.
    setChildVisibility(visible);
    QmlObjectBase::setProperty("enableMenu", visible);
}

void DeviceScene::setChildVisibility(bool visible)
{
    // Each opening starts on the main page, whatever page was left. In OFF, onMenuEvent drops
    // everything, including the load event this transition sends.
    transitionToState(visible ? eSTATE_MAIN : eSTATE_OFF);
}

void DeviceScene::onButtonClick(int btnID)
{
    switch (btnID) {
    case eBTN_POPUP_ABORT: emit sendMenuEvent(eEVENT_POP_ABRT, -1); return;
    case eBTN_POPUP_CONFIRM: emit sendMenuEvent(eEVENT_POP_CFRM, -1); return;
    case eBTN_TITLE_ROW: emit sendMenuEvent(eEVENT_BACK_BTN, -1); return;
    case eBTN_TITLE_ACTION: emit sendMenuEvent(eEVENT_TITLE_ACTN, -1); return;
    default: break;
    }
    if (btnID >= eBTN_FIRST_UNKNOWN) {
        qWarning().noquote() << "unknown button ID" << btnID;
        return;
    }
    // Remaining ids count as rows and are not checked here; the current page rejects those it does
    // not know. An id of 5 on the main page ends in unhandledRowClick.
    emit sendMenuEvent(eEVENT_ROW_CLICK, btnID);
}

void DeviceScene::onSliderUpdate(int id, int pos)
{
    // pos counts from 1; the handlers subtract 1 where an index or level is needed.
    switch (id) {
    case eSLIDER_LIGHT: emit sendMenuEvent(eEVENT_LGHT_SLIDR_POS, pos); return;
    case eSLIDER_ZOOM: emit sendMenuEvent(eEVENT_ZOOM_SLIDR_POS, pos); return;
    case eSLIDER_SONAK_FREQUENCY: emit sendMenuEvent(eEVENT_SONAK_FREQ_SLIDR_POS, pos); return;
    case eSLIDER_VOLUME: emit sendMenuEvent(eEVENT_VOLUME_SLIDR_POS, pos); return;
    default: qWarning().noquote() << "Unknown id " << id;
    }
}

void DeviceScene::onExitSettings()
{
    emit showScene(MORV_TYPES::eSCENE_HOME, nullptr);
}

// ---- the page machine ----

void DeviceScene::transitionToState(eSTATE state, int arg)
{
    // Stored before the event is sent, because onMenuEvent dispatches on mState and the load must
    // reach the new page. Only the laps page uses arg, as the row to jump to; the default of -1
    // becomes row 0 there.
    mState = state;
    emit sendMenuEvent(eEVENT_LOAD, arg);
}

void DeviceScene::onMenuEvent(eEVENT event, int arg)
{
    qDebug().noquote() << "device state" << stateName(mState) << "event" << eventName(event) << arg;
    // There is no default case, so a compiler that checks enum switches can point out a new state
    // without a handler.
    switch (mState) {
    case eSTATE_OFF: return;
    case eSTATE_MAIN: processMainSetting(event, arg); return;
    case eSTATE_LAPS: processMeterLapsSettings(event, arg); return;
    case eSTATE_REEL_SONDE: processReelSondeSettings(event, arg); return;
    case eSTATE_MANUAL_EXPOSURE: processManualExposureSettings(event, arg); return;
    }
    qWarning().noquote() << "unhandled state " << stateName(mState);
}

void DeviceScene::unhandledEvent(eEVENT event)
{
    qWarning().noquote() << "unhandled event " << eventName(event);
}

void DeviceScene::unhandledRowClick(int arg)
{
    qWarning().noquote() << "unhandled row click arg " << arg;
}

void DeviceScene::processMainSetting(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD: loadMainPage(); return;
    case eEVENT_ROW_CLICK: processMainRowClick(arg); return;
    case eEVENT_BACK_BTN: emit showScene(MORV_TYPES::eSCENE_HOME, nullptr); return;
    case eEVENT_LGHT_SLIDR_POS: processLightIntensity(arg); return;
    case eEVENT_ZOOM_SLIDR_POS: processZoom(arg); return;
    case eEVENT_SONAK_FREQ_SLIDR_POS: processSonakFrequency(arg); return;
    case eEVENT_VOLUME_SLIDR_POS: processVolume(arg); return;
    default: unhandledEvent(event);
    }
}

void DeviceScene::processMainRowClick(int arg)
{
    switch (arg) {
    case eBASE_MAIN + eROW_EMISSION_FREQUENCY: transitionToState(eSTATE_REEL_SONDE); return;
    case eBASE_MAIN + eROW_METER_LAPS: transitionToState(eSTATE_LAPS); return;
    case eBASE_MAIN + eROW_MANUAL_EXPOSURE: transitionToState(eSTATE_MANUAL_EXPOSURE); return;
    default: unhandledRowClick(arg);
    }
}

void DeviceScene::loadMainPage()
{
    const eACCESSORY_MODE mode = accessoryMode();
    setTitleBar(mainTitle(mode), eBUTTON_EXIT);
    // The zoom position goes in as an index from 0, hence the - 1, and is first limited to the
    // number of steps of this accessory.
    mpMenuColumn->loadDeviceSettings(eBASE_MAIN, LIGHT_POSITIONS, mLedPosition, zoomPositions(mode),
                                     shownZoomPosition(mode) - 1, is10StepZoom(mode), FREQUENCY_POSITIONS,
                                     mSonakFrequency, VOLUME_POSITIONS, mVolumeIndex);
    // Has to follow the loader, since it sizes, hides and connects the sliders and rows that the
    // column holds afterwards.
    initDeviceSettings(mode);
    setMaxRowsPerPage(MAIN_ROWS_PER_PAGE);
    showPagingButtons(isIn(mode, REEL_MODES));
}

// Heights from the window's scene height; only the accessory's own controls show.
void DeviceScene::initDeviceSettings(eACCESSORY_MODE mode)
{
    const int sceneHeight = mpMain ? mpMain->getProperty("sceneHeight").toInt() : 0;
    // Two sliders and three rows share the scene height: 480 gives rows of 80 and sliders of (480
    // - 240) / 2 = 120. Integer division may leave a pixel over, and without a main object all
    // heights are 0.
    const int rowHeight = sceneHeight / 6;
    const int sliderHeight = (sceneHeight - 3 * rowHeight) / 2;
    for (int i = 0; i < eSLIDER_COUNT && i < mpMenuColumn->getSliderCnt(); ++i) {
        MenuRowSlider *slider = mpMenuColumn->getSlider(i);
        slider->setProperty("sliderId", i);
        slider->setProperty("height", sliderHeight);
        slider->setProperty("topBottomMargin", SLIDER_MARGIN);
        slider->setProperty("visible", isSliderShown(i, mode));
        // Connected at every load without Qt::UniqueConnection, so each load must bring new slider
        // objects; one that was kept would report every move twice.
        if (slider->qmlObject())
            connect(slider->qmlObject(), SIGNAL(sliderUpdate(int,int)), this, SLOT(onSliderUpdate(int,int)));
    }
    for (int i = 0; i < mpMenuColumn->getRowCnt(); ++i) {
        MenuRowSetting *row = mpMenuColumn->getRow(i);
        row->setProperty("height", rowHeight);
        row->setProperty("visible", isRowShown(i, mode));
    }
}

void DeviceScene::processMeterLapsSettings(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD:
        mpMenuColumn->loadMeterLaps(eBASE_LAPS, mLaps, units());
        // After the loader, which starts the column at its top.
        mpMenuColumn->jumpToRow(qMax(arg, 0));
        setTitleBar(QObject::tr("Lap Information"), eBUTTON_BACK);
        setMaxRowsPerPage(LAPS_ROWS_PER_PAGE);
        showPagingButtons(true);
        return;
    case eEVENT_ROW_CLICK:
        // The first row asks to clear the laps; clicks on other rows are only logged.
        if (arg == eBASE_LAPS)
            processLapInfoClear();
        else
            unhandledRowClick(arg);
        return;
    case eEVENT_BACK_BTN: transitionToState(eSTATE_MAIN); return;
    case eEVENT_TITLE_ACTN: processLapInfoAppend(); return;
    case eEVENT_POP_ABRT: closePopup(); return;
    case eEVENT_POP_CFRM: processMeterLapsPopup(); return;
    default: unhandledEvent(event);
    }
}

void DeviceScene::processReelSondeSettings(eEVENT event, int arg)
{
    switch (event) {
    case eEVENT_LOAD:
        mpMenuColumn->loadReelSonde(eBASE_SONDE, mReelSondeState);
        setTitleBar(QObject::tr("Kelda Sonde Frequency"), eBUTTON_BACK);
        showPagingButtons(false);
        return;
    case eEVENT_ROW_CLICK: processSondeRowClick(arg); return;
    case eEVENT_BACK_BTN: transitionToState(eSTATE_MAIN); return;
    default: unhandledEvent(event);
    }
}

// Nothing on the page changes until the reel reports its new state.
void DeviceScene::processSondeRowClick(int arg)
{
    // The first row is the power switch: it keeps the frequency and flips on and off.
    if (arg == eBASE_SONDE) {
        emit reelSetFrequency(toggleSondeFrequency(mReelSondeState));
        return;
    }
    // Rows 1 to 3 are the frequencies, so 513 to 515 become 1 to 3.
    const int row = arg - eBASE_SONDE;
    if (row < 1 || row > 3) {
        unhandledRowClick(arg);
        return;
    }
    // Frequency rows do nothing while the power row is off.
    if (!mpMenuColumn->isActivated(0))
        return;
    // The chosen frequency again switches the sonde off; another one switches to it, on.
    const int off = (row - 1) * 2;
    // Each frequency has two adjacent values, off and then on. Row 2 gives off = 2: if it is
    // already active 2 is sent, otherwise 3.
    emit reelSetFrequency(SETTINGS::eREEL_FREQUENCY_VALUES(mpMenuColumn->isActivated(row) ? off : off + 1));
}

// Leaves for the live view, where the exposure slider shows once the
// controller confirms.
void DeviceScene::processManualExposureSettings(eEVENT, int)
{
    // The event is ignored, since entering this state already means leaving the panel; the load
    // event from transitionToState is what normally arrives.
    emit showScene(MORV_TYPES::eSCENE_HOME, nullptr);
    emit requestSetManualExposureStatus(true);
}

// ---- sliders ----

// The slider follows the controller's report, not the press.
void DeviceScene::processLightIntensity(int pos)
{
    // Position 1 is level 0, so the five positions send 0 to 4. updateLedSlider adds the 1 back.
    emit handleSetLedLvl(pos - 1);
}

void DeviceScene::processZoom(int pos)
{
    double zoom = 1.0;
    const eACCESSORY_MODE mode = accessoryMode();
    // Position 3 gives 2.0 here and 1.2 on a plain reel. updateZoomSlider holds the inverse
    // formulas, so both have to change together.
    if (mode == MORV_TYPES::eACCESSORY_QUELL)
        zoom = 0.5 * pos + 0.5;
    else if (is10StepZoom(mode))
        zoom = 0.1 * pos + 0.9;
    else if (!isIn(mode, SONAK_MODES))
        qWarning().noquote() << "can't handle zoom level for the device" << mode;
    // Sent in every mode: the SONAK modes and unknown accessories get 1.0, the latter after a
    // warning.
    emit handleSetZoomLvl(zoom);
}

void DeviceScene::processSonakFrequency(int pos)
{
    // Unlike light and zoom, the choice is stored and its label updated at once, without waiting
    // for a report.
    mSonakFrequency = SONAK::eSONAK_FREQUENCY(pos - 1);
    if (MenuRowSlider *slider = mpMenuColumn->getSlider(eSLIDER_SONAK_FREQUENCY))
        slider->setValue(SettingsList::getSonakFrequency(pos - 1));
    emit sonakSetFrequency(mSonakFrequency);
}

// The shell takes the position, not the index.
void DeviceScene::processVolume(int pos)
{
    // Position 3 is stored as index 2 and sent as 3.
    mVolumeIndex = pos - 1;
    if (MenuRowSlider *slider = mpMenuColumn->getSlider(eSLIDER_VOLUME))
        slider->setValue(SettingsList::getVolume(mVolumeIndex));
    emit sonakSetVolume(pos);
}

void DeviceScene::updateLedSlider(int level)
{
    // Stored even if the column has no light slider at the moment; loadMainPage passes it on at
    // the next load.
    mLedPosition = level + 1;
    if (mpMenuColumn && mpMenuColumn->getSliderCnt() > eSLIDER_LIGHT)
        mpMenuColumn->getSlider(eSLIDER_LIGHT)->setSliderData(SettingsList::getLightIntensity(level), level + 1);
}

// A position outside every zoom slider leaves the stored one; the slider
// shows any other on its nearest step.
void DeviceScene::updateZoomSlider(double level)
{
    const eACCESSORY_MODE mode = accessoryMode();
    int position = mZoomPosition;
    // Inverse of processZoom: a level of 2.0 gives position 3 here, and 1.2 gives 3 on a plain
    // reel.
    if (mode == MORV_TYPES::eACCESSORY_QUELL)
        position = nearestPosition(2 * level - 1);
    else if (is10StepZoom(mode))
        position = nearestPosition(10 * level - 9);
    else if (!isIn(mode, SONAK_MODES))
        qWarning().noquote() << "can't handle slider position for the device" << mode;
    // The limit is the longest slider, not the current one. On the QUELL, 6.5 gives 12 and is
    // dropped, while 5.0 gives 9, which is stored but shown as 5.
    if (position < 1 || position > FINE_ZOOM_POSITIONS)
        position = mZoomPosition;
    mZoomPosition = position;
    // Other pages reuse the same column, so the slider is touched only on the main page; elsewhere
    // the stored position waits for the next load.
    if (mState == eSTATE_MAIN && mpMenuColumn && mpMenuColumn->getSliderCnt() > eSLIDER_ZOOM) {
        const int shown = shownZoomPosition(mode);
        mpMenuColumn->getSlider(eSLIDER_ZOOM)->setSliderData(SettingsList::getZoom(shown - 1, is10StepZoom(mode)),
                                                            shown);
    }
}

void DeviceScene::updateReelSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq)
{
    // Kept on every page, because the sonde page loads from it; the rows are updated only while
    // that page is open.
    mReelSondeState = freq;
    if (mState != eSTATE_REEL_SONDE)
        return;
    const bool on = freq == SETTINGS::eREEL_512HZ_ON || freq == SETTINGS::eREEL_640HZ_ON
                    || freq == SETTINGS::eREEL_33KHZ_ON;
    mpMenuColumn->setActivated(0, on);
    for (int row = 1; row <= 3; ++row) {
        // With the sonde off its frequency row stays marked but disabled.
        mpMenuColumn->enableRow(row, on);
        // Both values of a pair mark the same row: 2 and 3 mark row 2.
        mpMenuColumn->setActivated(row, freq == (row - 1) * 2 || freq == (row - 1) * 2 + 1);
    }
}

// Frequency kept, power flipped; an unknown state starts over at 512 Hz off.
SETTINGS::eREEL_FREQUENCY_VALUES DeviceScene::toggleSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES freq)
{
    if (freq < SETTINGS::eREEL_512HZ_OFF || freq > SETTINGS::eREEL_33KHZ_ON)
        return SETTINGS::eREEL_512HZ_OFF;
    // Flipping the lowest bit swaps the two values of a pair, 2 to 3 and 3 to 2. This needs every
    // off value to be even and its on value to follow directly.
    return SETTINGS::eREEL_FREQUENCY_VALUES(int(freq) ^ 1);
}

bool DeviceScene::is10StepZoom(eACCESSORY_MODE mode)
{
    return mode == MORV_TYPES::eACCESSORY_REEL_DIN9 || mode == MORV_TYPES::eACCESSORY_REEL_WIFI;
}

int DeviceScene::zoomPositions(eACCESSORY_MODE mode) const
{
    return is10StepZoom(mode) ? FINE_ZOOM_POSITIONS : ZOOM_POSITIONS;
}

// A position kept from a reel stays within the camera's shorter slider.
int DeviceScene::shownZoomPosition(eACCESSORY_MODE mode) const
{
    // Only the returned value is limited: a stored 9 shows as 5 on a five-step slider, and is
    // still 9 when the reel comes back.
    return qBound(1, mZoomPosition, zoomPositions(mode));
}

// ---- laps ----

void DeviceScene::refreshLaps()
{
    // Entering the state again reloads the page, for example to show new laps or another unit; the
    // column returns to its first row.
    if (mState == eSTATE_LAPS)
        transitionToState(eSTATE_LAPS);
}

// The controller reports the length in the unit of the units setting; laps
// are kept in metres.
void DeviceScene::processLapInfoAppend()
{
    double value = mpMain ? mpMain->reelDisplacement() : 0.0;
    // With imperial units a report of 32.808 is stored as 10 metres. A later change of units then
    // needs no change to the stored laps.
    if (units() == MORV_TYPES::eUNITS_IMPERIAL)
        value /= FEET_PER_METRE;
    mLaps.append(value);
    refreshLaps();
}

void DeviceScene::processLapInfoClear()
{
    // With no laps there is nothing to confirm, so no popup opens.
    if (!mLaps.isEmpty())
        createPopup(POPUP::METER_CLEAR_LAPS);
}

void DeviceScene::processMeterLapsPopup()
{
    const MorvPopup *popup = MorvPopup::pMorvPopupInstance;
    // The type is checked so that confirming some other popup cannot erase the laps. It has to be
    // read before closePopup.
    if (popup && popup->popupType() == POPUP::METER_CLEAR_LAPS)
        mLaps.clear();
    closePopup();
    // Reloads the page so that the rows match the list.
    transitionToState(eSTATE_LAPS);
}

QString DeviceScene::getSavedDisplacementString() const
{
    const int unit = units();
    QString text;
    for (int i = mLaps.size() - 1; i >= 0; --i) {
        // mLaps holds running counts, so a lap's length is the difference from the one before, and
        // the first counts from zero. Counts of 10 and 25 metres give "Lap 2: 15.00" and then "Lap
        // 1: 10.00"; in imperial units lap 2 reads 49.21. Each entry starts with a line break, so
        // the text can be appended to a comment.
        double length = i > 0 ? mLaps.at(i) - mLaps.at(i - 1) : mLaps.at(i);
        if (unit == MORV_TYPES::eUNITS_IMPERIAL)
            length *= FEET_PER_METRE;
        text += QStringLiteral("\nLap %1: %2%3")
                        .arg(i + 1)
                        .arg(length, 0, 'f', 2)
                        .arg(SettingsList::getUnitShort(unit));
    }
    return text;
}

// ---- title, paging, popups ----

void DeviceScene::setTitleBar(const QString &title, eBACK_EXIT_BUTTON button)
{
    mpTitleRow->setProperty("title", title);
    mpTitleRow->setProperty("buttonType", int(button));
    // The action button depends on the title text, so this literal must match the one
    // processMeterLapsSettings passes. If only one is changed, the laps page loses its append
    // button.
    QmlObjectBase::setProperty("titleBarActionBtn", title == QObject::tr("Lap Information") ? 1 : 0);
}

void DeviceScene::showPagingButtons(bool show)
{
    QmlObjectBase::setProperty("hasPagingButtons", show);
}

void DeviceScene::setMaxRowsPerPage(int rows)
{
    QmlObjectBase::setProperty("maxRowsPerPage", rows);
}

void DeviceScene::createPopup(POPUP::ePOPUP_TYPE type)
{
    // The two ids come back through onButtonClick, which turns them into the abort and confirm
    // events for the current page.
    MorvPopup::openFor(mpQmlObject, eBTN_POPUP_ABORT, eBTN_POPUP_CONFIRM, type, this);
}

void DeviceScene::closePopup()
{
    MorvPopup::closeFor(this);
}

// ---- what the shell keeps ----

eACCESSORY_MODE DeviceScene::accessoryMode() const
{
    // Without a main object the panel behaves as if no accessory were attached.
    return mpMain ? mpMain->mAccessoryMode : MORV_TYPES::eACCESSORY_NONE;
}

int DeviceScene::units() const
{
    if (!mpMain || !mpMain->mPersistenceHandler)
        return MORV_TYPES::eUNITS_METRIC;
    const int value = mpMain->mPersistenceHandler->getSetting(PERSISTENCE::eSETTING_UNITS);
    // -1 stands for a setting without a stored value, which falls back to the handler's default.
    return value == -1 ? PersistenceHandler::defaultValue(PERSISTENCE::eSETTING_UNITS) : value;
}
