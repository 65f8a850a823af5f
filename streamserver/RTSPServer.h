#ifndef RTSPSERVER_H
#define RTSPSERVER_H

#include "SharedGLDisplay.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <list>

typedef struct _GstElement GstElement;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _GSource GSource;
typedef struct _GstRTSPServer GstRTSPServer;
typedef struct _GstRTSPClient GstRTSPClient;
typedef struct _GstRTSPContext GstRTSPContext;
typedef struct _GstRTSPMedia GstRTSPMedia;
typedef struct _GstRTSPMediaFactory GstRTSPMediaFactory;
typedef struct _GstRTSPSession GstRTSPSession;
typedef struct _GstRTSPSessionPool GstRTSPSessionPool;
typedef struct _GstRTSPUrl GstRTSPUrl;

class ServerConfig;

// The RTSP server of the live picture. Its GLib loop and every GStreamer
// callback run on this thread with a context of their own; the object itself
// and its slots belong to the main thread. mStateLock guards what both share.
class RTSPServer : public QThread
{
    Q_OBJECT
public:
    // The watch on one session's connection; alive until its "closed" callback ran.
    struct tWatchSlot {
        QString ipAddr;
        QString sessionId;
        bool inUse = false;
        RTSPServer *server = nullptr;
        // The session's connection (no reference: the slot goes with its "closed").
        GstRTSPClient *client = nullptr;
    };

    explicit RTSPServer(QObject *parent = nullptr);
    ~RTSPServer() override;

    void init(int argc, char **argv);

    // Ends the loop, drops every client and releases the stream; waits for the thread.
    void stopServer();

    GstRTSPUrl *getRTSPUrl();
    void constructMediaFactory(GstRTSPUrl *url);
    void setupSessionPool();
    bool pauseStream();
    bool playStream();
    void stopStream();

    int rtspPort() const;
    // Seconds a session lives without a word from its client.
    unsigned sessionTimeout() const;
    // The stream's current media (a new reference, or none before it is built).
    GstRTSPMedia *currentMedia() const;
    // The current media is prepared: viewers are watching it.
    bool isServing() const;

signals:
    void clientConnected();
    void clientsDisconnected();
    void updateStreamingStatus(int status);

public slots:
    void requestClientStatus();
    void updateAngle(int angle);
    void updateZoom(double zoom);
    void updateTextOverlay(const QString &text);
    void updateTimeStampEnabled(bool isEnabled);
    void finishClosedConnection(const QString &ipAddr);
    void updateStreamResolution(int res);
    void cleanupRtspClients();

protected:
    void run() override;

private:
    static void mediaConfigure(GstRTSPMediaFactory *factory, GstRTSPMedia *media, void *data);
    static void mediaUnprepared(GstRTSPMedia *media, void *data);
    static void clientConnectedSignalHandler(GstRTSPServer *server, GstRTSPClient *client, void *data);
    static void onNewSession(GstRTSPClient *client, GstRTSPSession *session, void *data);
    static void onTeardown(GstRTSPClient *client, GstRTSPContext *context, void *data);
    static void closedSignalHandler(GstRTSPClient *client, void *slot);
    static int shutdownInLoop(void *data);
    static int onPoolTimeout(GstRTSPSessionPool *pool, void *data);

    template <typename T>
    GstElement *storeSetting(T &member, const T &value, GstElement *const &element);
    bool setMediaState(int state);
    // Sets every playing session on the media to the state; the number of them.
    int setSessionsState(GstRTSPMedia *media, int state);
    void createFactory();
    void shareGlDisplay(GstElement *top);
    void rebuildStream(int status);
    void watchSession(GstRTSPClient *client, const QString &ipAddr, const QString &sessionId);
    void sessionClosed(tWatchSlot *slot);
    void watchSessionExpiry(GstRTSPSessionPool *pool);
    void cleanupExpiredSessions(GstRTSPSessionPool *pool);
    void closeSilentClients(const QStringList &expired);
    void forgetExpiredSessions(const QStringList &expired);
    GstRTSPSessionPool *sessionPool() const;
    GstRTSPServer *serverRef() const;
    void releaseAll();

    static void sessionCleanup(GstRTSPSessionPool *pool, GstRTSPSession *session);
    static bool isValuePresent(const QMap<QString, QString> &map, const QString &value);

    GstRTSPServer *pServer = nullptr;
    const unsigned mSessionTimeout;
    QMap<QString, QString> mClientMap;
    ServerConfig *pConfig = nullptr;
    GstElement *pUIU = nullptr;
    GstElement *pTextOverlay = nullptr;
    GstElement *pClockTS = nullptr;
    QString mProject;
    double mZoom = 1.0;
    int mAngle = 0;
    QString mTextOverlay;
    bool mbTimeStampEnabled = false;
    GstRTSPMedia *pMedia = nullptr;
    GstRTSPMediaFactory *pFactory = nullptr;
    // The one GL display and context of every media; made with the first.
    SharedGLDisplay mGlDisplay;
    QString mClientIpAddr;
    QString mSessionId;
    std::list<tWatchSlot> mWatchSlots;
    int mWatchCount = 0;
    mutable QMutex mStateLock;

    // The server thread's own context and loop; the main thread never iterates them.
    GMainContext *mContext = nullptr;
    GMainLoop *mLoop = nullptr;
    // Dispatched on mContext when a session of the pool has expired.
    GSource *pExpiryWatch = nullptr;
};

#endif // RTSPSERVER_H
