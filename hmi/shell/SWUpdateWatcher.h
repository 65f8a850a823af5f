#ifndef SWUPDATEWATCHER_H
#define SWUPDATEWATCHER_H

#include <QFileInfo>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>

class HMIMain;

namespace UPDATE_WATCHER {

enum eSTATE {
    eSTATE_CHECK_FILE = 0,
    eSTATE_BATT_CHECK_VALIDITY = 1,
    eSTATE_BATT_CHECK_ACCEPTANCE = 2,
    eSTATE_ASK_UPDATE = 3,
    eSTATE_UPDATE_IN_PROG = 4
};

enum eEVENT {
    eEVENT_FOUND = 0,
    eEVENT_IGNORED = 1,
    eEVENT_ACCEPTED = 2,
    eEVENT_BATT_FAIL = 3,
    eEVENT_BATT_SUCCESS = 4,
    eEVENT_BATT_VALID = 5,
    eEVENT_BATT_INVALID = 6
};

const char *stateName(int state);
const char *eventName(int event);

}

Q_DECLARE_METATYPE(UPDATE_WATCHER::eEVENT)

// Looks for a system-update archive ("*.tar") in the SD card's root, on a
// thread of its own at the lowest priority, and leads the user from the find
// to the controller's install request: battery known, battery high enough,
// the user's answer. It only finds, locks and hands over the unit path; the
// controller checks the package itself. Nothing is searched for while a popup
// awaits the user's answer: an offer never takes that popup's place.
class SWUpdateWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SWUpdateWatcher(HMIMain &main);
    ~SWUpdateWatcher() override;

    int state() const;
    QStringList ignoreList() const;
    // The offer is asked and not answered, nor withdrawn.
    bool isOfferOpen() const;
    // Ends the scanning loop for good (the program is going down).
    void finish();

signals:
    void updateEvent(UPDATE_WATCHER::eEVENT event);
    void requestSWUpdatePopup();
    // The card left before the user answered the offer.
    void withdrawSWUpdatePopup();
    void requestSWBattFailPopup();
    void requestFWUpdatingInfoPopup();
    void requestSWUpdate(QString path);

public slots:
    // The scanning loop; returns only after finish().
    void init();
    void start();
    // Holds the search while an update runs; an offer not yet answered is
    // withdrawn: no update is offered while another one runs.
    void stop();
    // An update failed: an offer or an accepted update no longer waits for
    // anything, and the card is searched again once the failure is answered.
    void watchAgain();
    // The offer could not be shown (another popup awaits the user's answer):
    // it is found again once that popup is answered.
    void offerNotShown();
    void acceptSWUpdate(bool update);

private slots:
    void updateParser(UPDATE_WATCHER::eEVENT event);

private:
    void scanOnce();
    void backToCheckFile();
    void withdrawOpenOffer(const char *why);
    bool dropOpenOffer(const char *why);
    bool isOfferedFileBeingReplaced() const;
    void handleFoundFile(const QFileInfo &file);
    void retryBatteryLater();
    // Sleeps, or less when finish() wakes it; false once finishing.
    bool pause(int msec);

    HMIMain &mMain;
    // Events come from the scan, the battery retry and the user's answer; a
    // handler raises the next event itself, so the same thread takes it again.
    mutable QRecursiveMutex mLock;
    int mState = UPDATE_WATCHER::eSTATE_CHECK_FILE;
    QFileInfo mUpdateFile;
    QString mUpdateUnitPath;
    // The offer is on the screen: asked, not answered yet.
    bool mbOfferOpen = false;
    QStringList mIgnoreList;
    std::atomic<bool> mRunning { true };
    std::atomic<bool> mFinishing { false };
    std::atomic<int> mRetriesInFlight { 0 };
    QMutex mPauseLock;
    QWaitCondition mWake;
};

#endif // SWUPDATEWATCHER_H
