#ifndef MEDIAQUEUE_H
#define MEDIAQUEUE_H

#include "MediaUploadRespToken.h"
#include "Metadata.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AethraBase;
class QTimer;

// Uploads the unit's photos and videos to the cloud one at a time and removes
// each from the unit once the next one is up. Runs in a thread of its own:
// for each file it asks the cloud client for an address, then has the HTTPS
// client send the file there. Paths are unit paths inside the storages.
class MediaQueue : public QObject
{
    Q_OBJECT
public:
    static constexpr int PASS_MSEC = 250;
    static constexpr int IDLE_PASS_MSEC = 1000;

    explicit MediaQueue(AethraBase &cloud);
    ~MediaQueue() override;

    // The folders a queued file must lie in (unit paths); before init().
    void setStorageLocations(const QStringList &locations) { mStorageLocations = locations; }
    void init();
    // A copy of the waiting paths, oldest first.
    QStringList queued() const;

signals:
    void requestMediaS3URL(Metadata metadata);
    void requestUploadMedia(QString mediaPath, QString url);
    // An upload was given up without its result (stop, no reply): the HTTPS
    // client must let go of the file.
    void cancelUpload();
    void mediaQueueEmpty();

public slots:
    // Appends a path; false for a path it refuses. Called from the main thread too.
    bool addMedia(const QString &path);
    void start();
    void stop();
    void uploadSuccess(bool isSuccess);
    void clear();

private slots:
    void updateMediaS3URL(MediaUploadRespToken token);
    void processQueue();
    void onReplyTimeout();

private:
    // Where the file in flight is: waiting for its address, or on its way.
    enum ePhase { IDLE, AWAITING_URL, TRANSFER };

    void initializeQueue();
    bool uploadMedia(const QString &path);
    void deleteMedia(const QString &path);
    static QString thumbnailOf(const QString &path);
    void failInFlight();
    void releaseInFlight();
    void schedule(int msec);
    bool isOnline() const;

    AethraBase &mCloud;
    QStringList mStorageLocations;
    QStringList mQueue;
    QString mInFlight;
    ePhase mPhase = IDLE;
    QString mAwaitingDeletion;
    bool mbRunning = false;
    QList<QMetaObject::Connection> mConnections;
    QTimer *mPassTimer = nullptr;
    QTimer *mReplyTimer = nullptr;
};

#endif // MEDIAQUEUE_H
