/*
 * Moves one file at a time from the waiting list through an address request and a transfer. A
 * single-shot timer drives processQueue(), which takes the front path only while no file is in
 * flight and the cloud can be reached; the replies then carry the phase on through
 * updateMediaS3URL() and uploadSuccess(). A failed file rejoins the list at its end, or is dropped
 * if it no longer exists. The storage locations must be set before init(), since they decide which
 * paths are accepted and deleted.
 */
#include "MediaQueue.h"
#include "AethraBase.h"
#include "AethraMQTTClient.h"
#include "Fyldex.h"
#include "PathGuard.h"
#include "RESTHandler.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

namespace {

// Guards the list only; never held while a signal goes out.
QMutex sQueueMutex;

// The cloud's answer with an upload address may be lost: the file goes back
// to the queue after this long.
int replyTimeoutMs()
{
    return SysEnv::msec("CLOUD_REPLY_TIMEOUT_MS", 60000);
}

}

MediaQueue::MediaQueue(AethraBase &cloud)
    : mCloud(cloud)
    , mPassTimer(new QTimer(this))
    , mReplyTimer(new QTimer(this))
{
    // A queued connection between threads stores copies of the arguments, which Qt can do only for
    // types registered under the names the signals use.
    qRegisterMetaType<Metadata>("Metadata");
    qRegisterMetaType<MediaUploadRespToken>("MediaUploadRespToken");
    // Single shot: each pass chooses the delay to the next one.
    mPassTimer->setSingleShot(true);
    connect(mPassTimer, &QTimer::timeout, this, &MediaQueue::processQueue);
    mReplyTimer->setSingleShot(true);
    connect(mReplyTimer, &QTimer::timeout, this, &MediaQueue::onReplyTimeout);
}

MediaQueue::~MediaQueue()
{
    clear();
}

void MediaQueue::init()
{
    initializeQueue();
}

void MediaQueue::initializeQueue()
{
    const QFileInfoList files =
            Fyldex::getDirectoryContents(VALD_FILE_HANDLER::INTERNAL_MEMORY, VALD_FILE_HANDLER::DCIM_FOLDERS);
    QStringList paths;
    for (const QFileInfo &file : files) {
        // The list holds unit paths, the form in which the storage locations are given;
        // SysEnv::path() converts them whenever a file is touched.
        const QString path = SysEnv::unitPath(file.absoluteFilePath());
        if (PathGuard::isInside(path, mStorageLocations))
            paths << path;
    }
    QMutexLocker lock(&sQueueMutex);
    // Added to what already waits, so a second init() without clear() would queue the same files
    // twice.
    mQueue += paths;
    qDebug() << "initialized media queue size: " << mQueue.size();
}

QStringList MediaQueue::queued() const
{
    QMutexLocker lock(&sQueueMutex);
    return mQueue;
}

bool MediaQueue::addMedia(const QString &path)
{
    qDebug().noquote() << "adding " + path + " to queue";
    // An uploaded file is deleted: only the unit's own media may go.
    if (!PathGuard::isInside(path, mStorageLocations)) {
        qWarning().noquote() << "not queued: outside the storage locations: " + path;
        return false;
    }
    QMutexLocker lock(&sQueueMutex);
    mQueue.append(path);
    return true;
}

void MediaQueue::clear()
{
    QMutexLocker lock(&sQueueMutex);
    mQueue.clear();
}

void MediaQueue::start()
{
    RESTHandler *rest = mCloud.restHandler();
    AethraMQTTClient *mqtt = mCloud.mqttClient();
    // The handles let stop() undo exactly these connections. Pair each start() with a stop():
    // starting twice would overwrite the handles and leave the first set connected.
    mConnections = { connect(this, &MediaQueue::requestUploadMedia, rest, &RESTHandler::uploadMedia),
                     connect(rest, &RESTHandler::uploadComplete, this, &MediaQueue::uploadSuccess),
                     connect(this, &MediaQueue::requestMediaS3URL, mqtt, &AethraMQTTClient::requestMediaUpload),
                     connect(mqtt, &AethraMQTTClient::uploadMedia, this, &MediaQueue::updateMediaS3URL) };
    mbRunning = true;
    schedule(PASS_MSEC);
}

void MediaQueue::stop()
{
    for (const QMetaObject::Connection &c : qAsConst(mConnections))
        disconnect(c);
    mConnections.clear();
    // processQueue() rearms the timer only while this is set, so a stop() reached through one of
    // its own signals still holds.
    mbRunning = false;
    mPassTimer->stop();
    if (mPhase == IDLE)
        return;
    // Its answer can no longer arrive: the file goes first when the queue runs again.
    if (mPhase == TRANSFER)
        emit cancelUpload();
    // Copied first, because releaseInFlight() clears the member.
    const QString path = mInFlight;
    releaseInFlight();
    QMutexLocker lock(&sQueueMutex);
    mQueue.prepend(path);
}

void MediaQueue::schedule(int msec)
{
    mPassTimer->start(msec);
}

bool MediaQueue::isOnline() const
{
    // Both are needed: the address is asked for over MQTT, the file itself goes out over HTTPS.
    return mCloud.isInternetConnected() && mCloud.mqttClient()->isConnectedToBroker();
}

void MediaQueue::processQueue()
{
    // Offline, or with a file in flight, the pass does nothing and comes round again after 250 ms;
    // only an empty queue slows it to 1000 ms.
    int next = PASS_MSEC;
    if (mPhase == IDLE && isOnline()) {
        bool empty = false;
        QString path;
        {
            // The lock ends with this block. A slot called directly by the signals below may use
            // addMedia() or clear(), which would deadlock on this non-recursive mutex if it were
            // still held.
            QMutexLocker lock(&sQueueMutex);
            empty = mQueue.isEmpty();
            if (!empty)
                path = mQueue.takeFirst();
        }
        if (empty) {
            emit mediaQueueEmpty();
            next = IDLE_PASS_MSEC;
        } else {
            uploadMedia(path);
        }
    }
    if (mbRunning)
        schedule(next);
}

bool MediaQueue::uploadMedia(const QString &path)
{
    const QFileInfo file(SysEnv::path(path));
    // The phase is still IDLE here, so a vanished file costs one pass and the next one takes the
    // following path.
    if (!file.isFile()) {
        qWarning().noquote() << "file gone, dropped from the queue: " + path;
        return false;
    }
    // File, phase and timer are set before the request goes out: a reply delivered at once would
    // otherwise find IDLE and be ignored.
    mInFlight = path;
    mPhase = AWAITING_URL;
    Metadata record;
    Fyldex::getMetadata(file, record);
    mReplyTimer->start(replyTimeoutMs());
    emit requestMediaS3URL(record);
    return true;
}

// Ties the reply to the file in flight by its bare name: with DCIM/a.avi in flight, only a token
// whose requestFile is "a.avi" passes.
void MediaQueue::updateMediaS3URL(MediaUploadRespToken token)
{
    // A late reply (after a time-out or a stop) belongs to no file here.
    if (mPhase != AWAITING_URL || token.requestFile != QFileInfo(mInFlight).fileName()) {
        qDebug().noquote() << "upload reply for " + token.requestFile + " while none is awaited: ignored";
        return;
    }
    mReplyTimer->stop();
    if (token.isError()) {
        failInFlight();
        return;
    }
    // The reply timer no longer runs from here on: the transfer ends with uploadSuccess() or
    // stop().
    mPhase = TRANSFER;
    emit requestUploadMedia(SysEnv::path(mInFlight), token.uploadUrl);
}

void MediaQueue::onReplyTimeout()
{
    if (mPhase != AWAITING_URL)
        return;
    qWarning().noquote() << "no upload address came for " + mInFlight;
    failInFlight();
}

void MediaQueue::uploadSuccess(bool isSuccess)
{
    if (mPhase != TRANSFER) {
        qDebug() << "there are no uploads pending";
        return;
    }
    if (!isSuccess) {
        failInFlight();
        return;
    }
    qDebug().noquote() << "successfully uploaded " + mInFlight + ". Scheduling it for deletion";
    const QString path = mInFlight;
    releaseInFlight();
    deleteMedia(path);
}

// Frees the slot and puts the file at the end, so that one that keeps failing does not hold up the
// rest: with A in flight and B, C waiting, the list becomes B, C, A. After stop() it would be A,
// B, C.
void MediaQueue::failInFlight()
{
    const QString path = mInFlight;
    releaseInFlight();
    if (!QFileInfo(SysEnv::path(path)).isFile()) {
        qWarning().noquote() << "media upload failure, file gone: " + path + " dropped";
        return;
    }
    qWarning().noquote() << "media upload failure. re-add " + path + " to the queue";
    addMedia(path);
}

void MediaQueue::releaseInFlight()
{
    mReplyTimer->stop();
    mInFlight.clear();
    mPhase = IDLE;
}

// Each uploaded file stays until the next one is up. A recording takes its
// thumbnail along: the gallery shows a tile for every ".thumb".
void MediaQueue::deleteMedia(const QString &path)
{
    // The location is checked again right before deleting, as the folders may have been set anew
    // since the path was queued.
    if (!mAwaitingDeletion.isEmpty() && PathGuard::isInside(mAwaitingDeletion, mStorageLocations)) {
        qDebug().noquote() << "deleting " + mAwaitingDeletion;
        Fyldex::deleteFile(SysEnv::path(mAwaitingDeletion));
        const QString thumbnail = thumbnailOf(mAwaitingDeletion);
        if (!thumbnail.isEmpty()) {
            qDebug().noquote() << "deleting " + thumbnail;
            Fyldex::deleteFile(SysEnv::path(thumbnail));
        }
    }
    // When A and then B are uploaded, the first call only notes A; the second deletes A and notes
    // B.
    mAwaitingDeletion = path;
}

// The thumbnail the unit writes beside a recording, by the recording's name
// with ".thumb" in place of its suffix; empty for any other file.
QString MediaQueue::thumbnailOf(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    if (suffix != VALD_FILE_HANDLER::AVI_FILE_EXT && suffix != VALD_FILE_HANDLER::MKV_FILE_EXT)
        return QString();
    // suffix() comes without its dot, so the dot stays: "clip.avi" loses 3 of its 8 characters,
    // and the new suffix follows "clip.".
    return path.left(path.size() - suffix.size()) + VALD_FILE_HANDLER::THUMB_FILE_EXT;
}
