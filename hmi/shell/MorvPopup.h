#ifndef MORVPOPUP_H
#define MORVPOPUP_H

#include "QmlGenericObject.h"

#include <atomic>

namespace POPUP {

enum ePOPUP_TYPE {
    NONE = -1,
    NEW_ENTRY = 0,
    DELETE_ENTRY,
    DELETE_FILES,
    DELETE_ALBUM,
    NEW_ALBUM,
    DISCARD_CHANGES,
    LOADING,
    PLUGIN_BATTERY,
    REEL_POWER_DOWN,
    RESET_FACTORY,
    SONAK_MEASURE,
    UPDATE_SW,
    UPDATE_FW_INFO,
    UPDATE_FW_FAIL,
    MORV_FWBATT_CHECK_FAIL,
    REEL_FWBATT_CHECK_MORV_FAIL,
    REEL_FWBATT_CHECK_REEL_FAIL,
    REEL_FWBATT_CHECK_MORVREEL_FAIL,
    METABO,
    REEL_BATT,
    REEL_CONNECTING,
    REEL_ERR_WIFI,
    REEL_ERR_VIDEO,
    REEL_UPDATE_CHECK,
    REEL_UPDATE_BATT_CHECK,
    REEL_UPDATE_PROMPT,
    REEL_UPDATE_DOWNLOAD,
    REEL_UPDATE_INSTALL,
    REEL_UPDATE_SUCCESS,
    REEL_UPDATE_FAIL,
    REEL_UPDATE_NONE,
    SONAK_CAL,
    WIFI_CONFIRM,
    WIFI_DISCONNECT_CONFIRM,
    WIFI_DIN9_CON,
    WIFI_CONNECTION_ERROR,
    BLT_CONNECTION_CONFIRM,
    BLT_DISCONNECT_CONFIRM,
    WIFI_QUALITY_LOWER,
    BLT_DELETE_ALL_PAIRED,
    RENAME,
    METER_CLEAR_LAPS,
    METER_ZERO_COUNTER,
    MAX_IMAGER_TEMP_REACHED,
    SD_CARD_MEMORY_FULL,
    TYPE_COUNT
};

// Popup colours.
constexpr const char BLUE[] = "#0097ff";
constexpr const char RED[] = "#e60000";
constexpr const char GREY[] = "#b2b2b2";

QString BTN_TEXT_LEFT_ABORT();
QString BTN_TEXT_RIGHT_ADD();
QString BTN_TEXT_RIGHT_DELETE();
QString BTN_TEXT_RIGHT_CREATE();
QString BTN_TEXT_RIGHT_DISCARD();
QString BTN_TEXT_RIGHT_RENAME();
QString BTN_TEXT_RIGHT_RESET();
QString BTN_TEXT_RIGHT_OK();
QString BTN_TEXT_RIGHT_UPDATE();
QString BTN_TEXT_LEFT_SONAK_CAL();
QString BTN_TEXT_RIGHT_SONAK_CAL();
QString BTN_TEXT_LEFT_NO();
QString BTN_TEXT_RIGHT_YES();

// The translated title of a popup type; empty for types without one.
QString title(int type);
}

// The one modal popup of pomelux: created on demand under the caller's QML
// item from MorvPopup.qml, filled by one of 45 types, destroyed on close.
// Button presses come back as the item's buttonClick(int) with the caller's ids.
class MorvPopup : public QmlGenericObject
{
public:
    static MorvPopup *getInstance(QObject *parent);
    static MorvPopup *getInstance(QmlGenericObject *parent);
    static void closePopup();
    static void closePopup(QObject *parent);
    static void closePopup(QmlGenericObject *parent);

    explicit MorvPopup(QObject *parent);
    explicit MorvPopup(QmlGenericObject *parent);
    ~MorvPopup() override;

    void setPopupType(int leftId, int rightId, POPUP::ePOPUP_TYPE type, QString text = QString());
    void setSonakPopup(int rightId, QString measurement, QString frequency);
    void enablePopupLoading();
    QString getTextEntry() const;
    int popupType() const { return mPopupType; }
    // Shown with a button to press: the user's answer is awaited.
    bool awaitsAnswer() const;
    // Some popup now awaits the user's answer; safe from any thread.
    static bool isAnswerAwaited();

    void setTitle(QString title);
    void setEditText(bool on, QString text);
    void setLeftBtn(QString colour, QString text, int id);
    void setRightBtn(QString colour, QString text, int id);

    static MorvPopup *pMorvPopupInstance;

    // A scene's own popup: shown under parent with the scene's button ids,
    // its presses reaching receiver's onButtonClick(int) while it is open.
    static MorvPopup *openFor(QObject *parent, int leftId, int rightId, POPUP::ePOPUP_TYPE type, QObject *receiver);
    static void closeFor(QObject *receiver);

private:
    static std::atomic<bool> sAnswerAwaited;

    void resetContent();
    void applyType(int rightId, int leftId, POPUP::ePOPUP_TYPE type, const QString &text);

    int mPopupType = POPUP::NONE;
    QmlGenericObject *mpLeftButton = nullptr;
    QmlGenericObject *mpRightButton = nullptr;
};

#endif // MORVPOPUP_H
