#ifndef REELUPDATER_H
#define REELUPDATER_H

#include "DkTypes.h"

#include <QObject>
#include <QString>

class QTimer;
class ReelHandler;

// Brings the reel's firmware to the version this controller carries: version
// check, the unit's and the reel's battery above 50 %, the user's consent,
// the file and its SHA-256 sent to the reel, then the install. Every event is
// reported with the state it met before it is handled. Main thread only.
class ReelUpdater : public QObject
{
    Q_OBJECT
public:
    static constexpr const char REEL_EXPECTED_SW_VERSION[] = "01.29.26";
    static constexpr const char REEL_UPDATE_FILE_DEST[] = "/mnt/userdata/";
    static constexpr const char REEL_UPDATE_FILE_NAME[] = "reelupdate.tar";
    static constexpr int BATTERY_THRESHOLD = 50;

    explicit ReelUpdater(ReelHandler *owner);
    ~ReelUpdater() override;

    DK_TYPES::eSTATUS_REEL_UPDATE state() const { return mUpdateState; }
    // The firmware file as this unit reaches it.
    static QString updateFilePath();
    // SHA-256 of the firmware file in lower-case hex; empty when it is
    // missing or unreadable.
    static QString getUpgradeFileChecksum();
    static QString stateName(int state);
    static QString eventName(int event);
    // How long a state that waits on a battery or on the reel may last
    // (0: no limit): settings REEL_UPDATE_BATTERY_TIMEOUT_MS,
    // REEL_UPDATE_TRANSFER_TIMEOUT_MS, REEL_UPDATE_INSTALL_TIMEOUT_MS.
    static int timeLimitMSec(DK_TYPES::eSTATUS_REEL_UPDATE state);

signals:
    void upgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE event);
    void updateUpgradeStatus(DK_TYPES::eSTATUS_REEL_UPDATE status, DK_TYPES::eEVENT_REEL_UPDATE event);

public slots:
    // The machine's single entry: report, then handle.
    void handleReelUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE event);
    // The user's answers (D-Bus): start and cancel at any time, confirm only
    // at the prompt.
    void handleUserUpgradeEvent(DK_TYPES::eEVENT_REEL_UPDATE event);
    // The reel's reports: its start at any time, success or failure only
    // while it transfers or installs.
    void handleReelReportedEvent(DK_TYPES::eEVENT_REEL_UPDATE event);
    void handleMorvBatteryUpdate(int adcvalue, int battPct);
    void handleReelBatteryUpdate(int battPct);

private slots:
    void onTimeLimit();

private:
    void transitionToState(DK_TYPES::eSTATUS_REEL_UPDATE state);
    void raise(DK_TYPES::eEVENT_REEL_UPDATE event) { emit upgradeEvent(event); }
    void refuse(DK_TYPES::eEVENT_REEL_UPDATE event, const char *source);
    void warnUnhandled(DK_TYPES::eEVENT_REEL_UPDATE event) const;

    void stateIdle(DK_TYPES::eEVENT_REEL_UPDATE event);
    void stateVersionCheck(DK_TYPES::eEVENT_REEL_UPDATE event);
    void stateAutoVersionCheck(DK_TYPES::eEVENT_REEL_UPDATE event);
    void stateMorvBatteryCheck(DK_TYPES::eEVENT_REEL_UPDATE event);
    void stateReelBatteryCheck(DK_TYPES::eEVENT_REEL_UPDATE event);
    void statePrompt(DK_TYPES::eEVENT_REEL_UPDATE event);
    void stateDownloading(DK_TYPES::eEVENT_REEL_UPDATE event);
    void stateInstalling(DK_TYPES::eEVENT_REEL_UPDATE event);
    void stateNone(DK_TYPES::eEVENT_REEL_UPDATE event);
    // Success or failure decides between two states; other events in range
    // are ignored.
    void onResult(DK_TYPES::eEVENT_REEL_UPDATE event, DK_TYPES::eSTATUS_REEL_UPDATE onSuccess,
                  DK_TYPES::eSTATUS_REEL_UPDATE onFail);

    void checkReelVersion();
    void checkAutoUpdate();
    void checkMorvBattery();
    void checkReelBattery();
    void checkBattery(int percent);
    void reportBattery(int percent);
    int morvBatteryPercent() const;
    bool isReelBrokerConnected() const;
    void startReelUpgradeDownload();
    void startReelUpgradeInstall();

    ReelHandler *mpReelHandler;
    DK_TYPES::eSTATUS_REEL_UPDATE mUpdateState = DK_TYPES::REEL_UPDATE_IDLE;
    QTimer *mpTimeLimit;
};

#endif // REELUPDATER_H
