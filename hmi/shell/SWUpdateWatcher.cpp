#include "SWUpdateWatcher.h"

#include "Fyldex.h"
#include "HMIMain.h"
#include "SysEnv.h"
#include "TransferFile.h"

#include <QDebug>
#include <QThread>
#include <QThreadPool>

using namespace UPDATE_WATCHER;

namespace {

const QString CARD_ROOT = QStringLiteral("/mnt/sdcard");
const int SCAN_PAUSE_MS = 1000;
const int IDLE_PAUSE_MS = 2000;
const int BATTERY_RETRY_MS = 1000;

}

const char *UPDATE_WATCHER::stateName(int state)
{
    switch (state) {
    case eSTATE_CHECK_FILE: return "CHECK FILE";
    case eSTATE_BATT_CHECK_VALIDITY: return "BATT CHECK VALIDITY";
    case eSTATE_BATT_CHECK_ACCEPTANCE: return "BATT CHECK ACCEPTANCE";
    case eSTATE_ASK_UPDATE: return "ASK UPDATE";
    case eSTATE_UPDATE_IN_PROG: return "UPDATE IN PROG";
    default: return "???";
    }
}

const char *UPDATE_WATCHER::eventName(int event)
{
    switch (event) {
    case eEVENT_FOUND: return "FOUND";
    case eEVENT_IGNORED: return "IGNORED";
    case eEVENT_ACCEPTED: return "ACCEPTED";
    case eEVENT_BATT_FAIL: return "BATT FAIL";
    case eEVENT_BATT_SUCCESS: return "BATT SUCCESS";
    case eEVENT_BATT_VALID: return "BATT VALID";
    case eEVENT_BATT_INVALID: return "BATT INVALID";
    default: return "???";
    }
}

SWUpdateWatcher::SWUpdateWatcher(HMIMain &main)
    : QObject(nullptr)
    , mMain(main)
{
    qRegisterMetaType<UPDATE_WATCHER::eEVENT>("UPDATE_WATCHER::eEVENT");
    // Every event is handled at once, in the thread that raises it.
    connect(this, &SWUpdateWatcher::updateEvent, this, &SWUpdateWatcher::updateParser, Qt::DirectConnection);
}

// A battery retry still sleeping on the pool must not outlive the watcher.
SWUpdateWatcher::~SWUpdateWatcher()
{
    finish();
    while (mRetriesInFlight > 0)
        QThread::msleep(10);
}

int SWUpdateWatcher::state() const
{
    QMutexLocker lock(&mLock);
    return mState;
}

QStringList SWUpdateWatcher::ignoreList() const
{
    QMutexLocker lock(&mLock);
    return mIgnoreList;
}

void SWUpdateWatcher::finish()
{
    QMutexLocker lock(&mPauseLock);
    mFinishing = true;
    mWake.wakeAll();
}

void SWUpdateWatcher::init()
{
    bool wasHeld = false;
    while (pause(SCAN_PAUSE_MS)) {
        if (!mRunning)
            continue;
        if (mMain.mMemoryState == 0) {
            backToCheckFile();
            pause(IDLE_PAUSE_MS);
            continue;
        }
        if (state() != eSTATE_CHECK_FILE) {
            pause(IDLE_PAUSE_MS);
            continue;
        }
        // Nothing is searched while a popup awaits the user's answer, and a
        // whole pass goes by after it: no offer comes up under the finger
        // that has just answered.
        const bool held = mMain.isAnswerAwaited();
        if (held || wasHeld) {
            wasHeld = held;
            continue;
        }
        scanOnce();
    }
}

bool SWUpdateWatcher::pause(int msec)
{
    QMutexLocker lock(&mPauseLock);
    if (!mFinishing)
        mWake.wait(&mPauseLock, static_cast<unsigned long>(msec));
    return !mFinishing;
}

// Regular files directly in the card's root, the oldest first. An archive
// whose name an upload is being written to is about to be replaced: it is
// not there yet. What an upload cut short left does not count.
void SWUpdateWatcher::scanOnce()
{
    const QFileInfoList found = Fyldex::getDirectoryContents(SysEnv::path(CARD_ROOT), { QStringLiteral("*.tar") },
                                                             QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : found) {
        if (TransferFile::isBeingWritten(file.absoluteFilePath()))
            continue;
        handleFoundFile(file);
        return;
    }
}

void SWUpdateWatcher::handleFoundFile(const QFileInfo &file)
{
    // The controller takes the unit's own path, whatever root this runs under.
    const QString unitPath = CARD_ROOT + QLatin1Char('/') + file.fileName();
    qWarning().noquote() << "update file should be" << unitPath;
    QMutexLocker lock(&mLock);
    if (mIgnoreList.contains(unitPath, Qt::CaseSensitive)) {
        qWarning("this file is in the ignorelist");
        return;
    }
    mUpdateFile = file;
    mUpdateUnitPath = unitPath;
    emit updateEvent(eEVENT_FOUND);
}

// A missing card starts the search again (so do an update that runs, a
// failure once answered, and an offer kept back). An offer still open then
// goes with it: its answer would reach a search that no longer asks. An
// archive that leaves a card still in leaves the offer standing: "Update"
// asks the controller, whose failure tells the user.
void SWUpdateWatcher::backToCheckFile()
{
    QMutexLocker lock(&mLock);
    withdrawOpenOffer("card gone");
    mState = eSTATE_CHECK_FILE;
}

// Called with the lock held. The search starts again from the card.
void SWUpdateWatcher::withdrawOpenOffer(const char *why)
{
    if (dropOpenOffer(why))
        emit withdrawSWUpdatePopup();
}

// Called with the lock held: an offer asked and not answered goes, and the
// search starts again from the card.
bool SWUpdateWatcher::dropOpenOffer(const char *why)
{
    if (mState != eSTATE_ASK_UPDATE || !mbOfferOpen)
        return false;
    qWarning().noquote() << why << "- offer withdrawn:" << mUpdateUnitPath;
    mbOfferOpen = false;
    mState = eSTATE_CHECK_FILE;
    return true;
}

bool SWUpdateWatcher::isOfferOpen() const
{
    QMutexLocker lock(&mLock);
    return mState == eSTATE_ASK_UPDATE && mbOfferOpen;
}

bool SWUpdateWatcher::isOfferedFileBeingReplaced() const
{
    return TransferFile::isBeingWritten(mUpdateFile.absoluteFilePath());
}

void SWUpdateWatcher::start()
{
    mRunning = true;
}

// Under the lock: a scan that found an archive either raised its offer
// before (withdrawn here) or sees the search held (no offer).
void SWUpdateWatcher::stop()
{
    QMutexLocker lock(&mLock);
    mRunning = false;
    withdrawOpenOffer("update running");
}

// Under the lock: the scan sees either the old state or the search again.
// Declined archives stay declined. The failure's popup awaits its answer, so
// the search itself waits for that.
void SWUpdateWatcher::watchAgain()
{
    QMutexLocker lock(&mLock);
    if (mState == eSTATE_ASK_UPDATE || mState == eSTATE_UPDATE_IN_PROG) {
        qWarning().noquote() << "update failed - card searched again, was" << stateName(mState);
        mbOfferOpen = false;
        mState = eSTATE_CHECK_FILE;
    }
    mRunning = true;
}

void SWUpdateWatcher::offerNotShown()
{
    QMutexLocker lock(&mLock);
    dropOpenOffer("a popup awaits the user's answer");
}

void SWUpdateWatcher::acceptSWUpdate(bool update)
{
    emit updateEvent(update ? eEVENT_ACCEPTED : eEVENT_IGNORED);
}

void SWUpdateWatcher::retryBatteryLater()
{
    ++mRetriesInFlight;
    QThreadPool::globalInstance()->start([this] {
        QThread::msleep(BATTERY_RETRY_MS);
        if (!mFinishing)
            emit updateEvent(mMain.isBattValidForReading() ? eEVENT_BATT_VALID : eEVENT_BATT_INVALID);
        --mRetriesInFlight;
    });
}

void SWUpdateWatcher::updateParser(eEVENT event)
{
    QMutexLocker lock(&mLock);
    qDebug().noquote() << "got event" << eventName(event) << "in state " << stateName(mState);
    switch (mState) {
    case eSTATE_CHECK_FILE:
        if (event == eEVENT_FOUND) {
            mState = eSTATE_BATT_CHECK_VALIDITY;
            emit updateEvent(mMain.isBattValidForReading() ? eEVENT_BATT_VALID : eEVENT_BATT_INVALID);
        }
        break;
    case eSTATE_BATT_CHECK_VALIDITY:
        if (event == eEVENT_BATT_VALID) {
            mState = eSTATE_BATT_CHECK_ACCEPTANCE;
            emit updateEvent(mMain.isBattOkForUpdate() ? eEVENT_BATT_SUCCESS : eEVENT_BATT_FAIL);
        } else if (event == eEVENT_BATT_INVALID) {
            retryBatteryLater();
        }
        break;
    case eSTATE_BATT_CHECK_ACCEPTANCE:
        if (event == eEVENT_BATT_FAIL) {
            emit requestSWBattFailPopup();
        } else if (event == eEVENT_BATT_SUCCESS && !mRunning) {
            qWarning().noquote() << "update running, not offered:" << mUpdateUnitPath;
            mState = eSTATE_CHECK_FILE;
        } else if (event == eEVENT_BATT_SUCCESS) {
            mState = eSTATE_ASK_UPDATE;
            mbOfferOpen = true;
            emit requestSWUpdatePopup();
        }
        break;
    case eSTATE_ASK_UPDATE:
        if (event == eEVENT_IGNORED) {
            mbOfferOpen = false;
            mIgnoreList.append(mUpdateUnitPath);
        } else if (event == eEVENT_ACCEPTED && mbOfferOpen && isOfferedFileBeingReplaced()) {
            qWarning().noquote() << "update file being replaced, not requested:" << mUpdateUnitPath;
            mbOfferOpen = false;
            mState = eSTATE_CHECK_FILE;
        } else if (event == eEVENT_ACCEPTED) {
            // An archive gone meanwhile is still asked for: the controller's
            // failure is what tells the user.
            mbOfferOpen = false;
            emit requestFWUpdatingInfoPopup();
            emit requestSWUpdate(mUpdateUnitPath);
            mState = eSTATE_UPDATE_IN_PROG;
        }
        break;
    default:
        break;
    }
}
