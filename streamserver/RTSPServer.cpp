// GLib's headers name a struct member "signals": include them before any Qt header.
#include <gst/gl/gl.h>
#include <gst/rtsp-server/rtsp-server.h>

#include "RTSPServer.h"

#include "FrameMemory.h"
#include "RtspTypes.h"
#include "ServerConfig.h"
#include "SysEnv.h"
#include "ValdGst.h"

#include <QMutexLocker>
#include <QTimer>

#include <cstdarg>
#include <cstdio>

namespace {

constexpr guint MAX_SESSIONS = 2;
// A session's own default: clients keep it alive with RTCP or requests.
constexpr int DEFAULT_SESSION_TIMEOUT_S = 60;
constexpr int RESTART_DELAY_MS = 2000;
constexpr double ZOOM_OFFSET = 0.00001;
// The overlay lays its text out again on every change and blends it into each
// frame: 256 characters take a few ms a frame, 4096 most of a frame at 30 fps,
// and 120 KB stall the stream. The controller sends an angle of a few digits.
constexpr int MAX_OVERLAY_TEXT = 256;

// The server's own trace lines go to standard output as they are written.
void say(const char *format, ...) G_GNUC_PRINTF(1, 2);
void say(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

template <typename T>
T *refOrNull(T *object)
{
    return object ? static_cast<T *>(g_object_ref(object)) : nullptr;
}

template <typename T>
void unrefOrNull(T *object)
{
    if (object)
        g_object_unref(object);
}

QString boundedOverlayText(const QString &text)
{
    if (text.size() <= MAX_OVERLAY_TEXT)
        return text;
    int length = MAX_OVERLAY_TEXT;
    // Never half a character.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    qWarning("overlay text of %d characters cut to %d, the most the overlay draws at frame rate",
             static_cast<int>(text.size()), length);
    return text.left(length);
}

QString clientAddress(GstRTSPClient *client)
{
    GstRTSPConnection *connection = gst_rtsp_client_get_connection(client);
    return connection ? QString::fromLatin1(gst_rtsp_connection_get_ip(connection)) : QString();
}

guint sessionCount(GstRTSPSessionPool *pool)
{
    return pool ? gst_rtsp_session_pool_get_n_sessions(pool) : 0;
}

GstRTSPFilterResult onClientFilter(GstRTSPServer *, GstRTSPClient *, gpointer)
{
    say("On client filter\n");
    return GST_RTSP_FILTER_REMOVE;
}

// Removes the expired sessions from the pool, as the pool's own cleanup does,
// and lists their ids.
GstRTSPFilterResult takeExpired(GstRTSPSessionPool *, GstRTSPSession *session, gpointer expired)
{
    if (!gst_rtsp_session_is_expired_usec(session, g_get_monotonic_time()))
        return GST_RTSP_FILTER_KEEP;
    static_cast<QStringList *>(expired)->append(QString::fromLatin1(gst_rtsp_session_get_sessionid(session)));
    return GST_RTSP_FILTER_REMOVE;
}

}

RTSPServer::RTSPServer(QObject *parent)
    : QThread(parent)
    , mSessionTimeout(unsigned(SysEnv::number("RTSP_SESSION_TIMEOUT", DEFAULT_SESSION_TIMEOUT_S, 1, 3600)))
    , pConfig(new ServerConfig(*this))
{
    pConfig->setParent(this);
    mProject = pConfig->getCurrentProject();
    mContext = g_main_context_new();
    mLoop = g_main_loop_new(mContext, FALSE);
}

RTSPServer::~RTSPServer()
{
    stopServer();
    g_main_loop_unref(mLoop);
    g_main_context_unref(mContext);
}

void RTSPServer::init(int argc, char **argv)
{
    gst_init(&argc, &argv);
    ValdGst::registerElements();
}

int RTSPServer::rtspPort() const
{
    return SysEnv::listenPort("RTSP_PORT", 8554);
}

unsigned RTSPServer::sessionTimeout() const
{
    return mSessionTimeout;
}

void RTSPServer::run()
{
    say("Lumaris v%s\n", RTSP_TYPES::SW_VERSION);
    GMainContext *context = mContext;
    g_main_context_push_thread_default(context);

    GstRTSPServer *server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(server, SysEnv::setting("RTSP_ADDRESS", QStringLiteral("0.0.0.0")).toLatin1());
    gst_rtsp_server_set_service(server, QByteArray::number(rtspPort()));
    // Clients are served in this thread's context, so their callbacks run here too.
    GstRTSPThreadPool *threads = gst_rtsp_server_get_thread_pool(server);
    gst_rtsp_thread_pool_set_max_threads(threads, 0);
    g_object_unref(threads);
    {
        QMutexLocker locker(&mStateLock);
        pServer = server;
    }
    setupSessionPool();
    if (GstRTSPSessionPool *pool = sessionPool()) {
        watchSessionExpiry(pool);
        g_object_unref(pool);
    }
    createFactory();

    const guint sourceId = gst_rtsp_server_attach(server, context);
    g_signal_connect(server, "client-connected", G_CALLBACK(clientConnectedSignalHandler), this);

    constructMediaFactory(getRTSPUrl());
    // Ready only where it listens; the port is the one bound, as port 0
    // leaves the choice to the system.
    if (sourceId == 0)
        qCritical("RTSP server cannot listen on port %d", rtspPort());
    else
        say("stream ready at rtsp://127.0.0.1:%d%s(.mp4)\n", gst_rtsp_server_get_bound_port(server),
            qPrintable(pConfig->getStreamName()));

    g_main_loop_run(mLoop);

    if (sourceId != 0) {
        if (GSource *source = g_main_context_find_source_by_id(context, sourceId))
            g_source_destroy(source);
    }
    if (pExpiryWatch) {
        g_source_destroy(pExpiryWatch);
        g_source_unref(pExpiryWatch);
        pExpiryWatch = nullptr;
    }
    releaseAll();
    g_main_context_pop_thread_default(context);
}

void RTSPServer::stopServer()
{
    if (!isRunning())
        return;
    // In the server's own context, so that no client callback runs at the same time.
    GSource *source = g_idle_source_new();
    g_source_set_callback(source, shutdownInLoop, this, nullptr);
    g_source_attach(source, mContext);
    g_source_unref(source);
    wait();
}

// Our handlers leave every client first: closing them must not call back into
// a server that is going away.
int RTSPServer::shutdownInLoop(void *data)
{
    auto *self = static_cast<RTSPServer *>(data);
    if (self->pExpiryWatch)
        g_source_destroy(self->pExpiryWatch);
    GstRTSPServer *server = self->serverRef();
    if (server) {
        GList *clients = gst_rtsp_server_client_filter(server, nullptr, nullptr);
        QMutexLocker locker(&self->mStateLock);
        for (GList *it = clients; it; it = it->next) {
            g_signal_handlers_disconnect_by_data(it->data, self);
            for (tWatchSlot &slot : self->mWatchSlots)
                g_signal_handlers_disconnect_by_data(it->data, &slot);
        }
        locker.unlock();
        g_list_free_full(clients, g_object_unref);
        gst_rtsp_server_client_filter(server, onClientFilter, nullptr);
        g_object_unref(server);
    }
    g_main_loop_quit(self->mLoop);
    return G_SOURCE_REMOVE;
}

void RTSPServer::releaseAll()
{
    QMutexLocker locker(&mStateLock);
    GstElement *elements[] = { pUIU, pTextOverlay, pClockTS };
    GstRTSPMedia *media = pMedia;
    GstRTSPMediaFactory *factory = pFactory;
    GstRTSPServer *server = pServer;
    pUIU = pTextOverlay = pClockTS = nullptr;
    pMedia = nullptr;
    pFactory = nullptr;
    pServer = nullptr;
    locker.unlock();
    for (GstElement *element : elements)
        unrefOrNull(element);
    unrefOrNull(media);
    unrefOrNull(factory);
    unrefOrNull(server);
    mGlDisplay.release();
}

GstRTSPServer *RTSPServer::serverRef() const
{
    QMutexLocker locker(&mStateLock);
    return refOrNull(pServer);
}

GstRTSPSessionPool *RTSPServer::sessionPool() const
{
    GstRTSPServer *server = serverRef();
    if (!server)
        return nullptr;
    GstRTSPSessionPool *pool = gst_rtsp_server_get_session_pool(server);
    g_object_unref(server);
    return pool;
}

GstRTSPMedia *RTSPServer::currentMedia() const
{
    QMutexLocker locker(&mStateLock);
    return refOrNull(pMedia);
}

void RTSPServer::setupSessionPool()
{
    GstRTSPSessionPool *pool = sessionPool();
    if (!pool)
        return;
    gst_rtsp_session_pool_set_max_sessions(pool, MAX_SESSIONS);
    g_object_unref(pool);
}

// A new shared factory at the mount point: a shared factory hands out its
// cached media as long as that lives, so a rebuild needs a factory of its own.
void RTSPServer::createFactory()
{
    GstRTSPMediaFactory *factory = gst_rtsp_media_factory_new();
    pConfig->getLaunchString(factory);
    gst_rtsp_media_factory_set_shared(factory, TRUE);
    g_signal_connect(factory, "media-configure", G_CALLBACK(mediaConfigure), this);

    GstRTSPServer *server = serverRef();
    GstRTSPMediaFactory *previous = nullptr;
    {
        QMutexLocker locker(&mStateLock);
        previous = pFactory;
        pFactory = factory;
    }
    if (server) {
        GstRTSPMountPoints *mounts = gst_rtsp_server_get_mount_points(server);
        gst_rtsp_mount_points_add_factory(mounts, qPrintable(pConfig->getStreamName()), refOrNull(factory));
        g_object_unref(mounts);
        g_object_unref(server);
    }
    unrefOrNull(previous);
}

GstRTSPUrl *RTSPServer::getRTSPUrl()
{
    const QString text = QStringLiteral("rtsp://127.0.0.1:%1%2").arg(rtspPort()).arg(pConfig->getStreamName());
    GstRTSPUrl *url = nullptr;
    if (gst_rtsp_url_parse(text.toLatin1().constData(), &url) != GST_RTSP_OK) {
        qWarning("couldnt create url");
        return nullptr;
    }
    qInfo("url creation - success");
    return url;
}

void RTSPServer::constructMediaFactory(GstRTSPUrl *url)
{
    if (!url) {
        qCritical("media is null !!!");
        return;
    }
    qInfo("url success");
    GstRTSPMediaFactory *factory = nullptr;
    {
        QMutexLocker locker(&mStateLock);
        factory = refOrNull(pFactory);
    }
    GstRTSPMedia *media = factory ? gst_rtsp_media_factory_construct(factory, url) : nullptr;
    unrefOrNull(factory);
    qInfo("is media null %s", media ? "false" : "true");
    gst_rtsp_url_free(url);
    if (!media) {
        qCritical("media is null !!!");
        return;
    }
    qInfo("media is not null");
    QMutexLocker locker(&mStateLock);
    GstRTSPMedia *previous = pMedia;
    pMedia = media;
    locker.unlock();
    unrefOrNull(previous);
}

void RTSPServer::mediaConfigure(GstRTSPMediaFactory *, GstRTSPMedia *media, void *data)
{
    auto *self = static_cast<RTSPServer *>(data);
    g_signal_connect(media, "unprepared", G_CALLBACK(mediaUnprepared), nullptr);
    GstElement *top = gst_rtsp_media_get_element(media);
    self->shareGlDisplay(top);
    GstElement *uiu = gst_bin_get_by_name(GST_BIN(top), "uiu");
    GstElement *textOverlay = gst_bin_get_by_name(GST_BIN(top), "textoverlay");
    GstElement *clockTS = gst_bin_get_by_name(GST_BIN(top), "clockTS");
    gst_object_unref(top);
    say("pUIU is null ? %d \n", uiu == nullptr);
    say("pTextOverlay is null ? %d \n", textOverlay == nullptr);

    QMutexLocker locker(&self->mStateLock);
    GstElement *previous[] = { self->pUIU, self->pTextOverlay, self->pClockTS };
    GstRTSPMedia *previousMedia = self->pMedia;
    self->pUIU = uiu;
    self->pTextOverlay = textOverlay;
    self->pClockTS = clockTS;
    // The media a client's request built is the one that pause, play and rebuild act on.
    self->pMedia = refOrNull(media);
    const double zoom = self->mZoom;
    const int angle = self->mAngle;
    const QString text = self->mTextOverlay;
    const bool timeStamp = self->mbTimeStampEnabled;
    locker.unlock();
    for (GstElement *element : previous)
        unrefOrNull(element);
    unrefOrNull(previousMedia);

    self->updateZoom(zoom);
    self->updateAngle(angle);
    self->updateTextOverlay(text);
    self->updateTimeStampEnabled(timeStamp);
}

// The frames of a media that has gone stay in the heap until returned:
// about 30 MB more over ten viewer sessions otherwise.
void RTSPServer::mediaUnprepared(GstRTSPMedia *, void *)
{
    FRAME_MEMORY::returnFreed();
}

// Every media draws through one GL display and context, made with the first
// and held until the end. A display and context of its own per media (an X or
// EGL connection, the GL driver's screen and compiled shaders behind them) are
// not given back whole when the media goes: about 40 MB per viewer session.
void RTSPServer::shareGlDisplay(GstElement *top)
{
    if (ValdGst::glAvailable())
        mGlDisplay.shareWith(top);
}

// Stores a setting and returns the element it applies to (a new reference), if any.
template <typename T>
GstElement *RTSPServer::storeSetting(T &member, const T &value, GstElement *const &element)
{
    QMutexLocker locker(&mStateLock);
    member = value;
    return refOrNull(element);
}

void RTSPServer::updateZoom(double zoom)
{
    if (GstElement *uiu = storeSetting(mZoom, zoom, pUIU)) {
        g_object_set(uiu, "zoom", zoom + ZOOM_OFFSET, nullptr);
        g_object_unref(uiu);
    }
}

void RTSPServer::updateAngle(int angle)
{
    if (GstElement *uiu = storeSetting(mAngle, angle, pUIU)) {
        g_object_set(uiu, "zrot", angle, nullptr);
        g_object_unref(uiu);
    }
}

void RTSPServer::updateTextOverlay(const QString &requested)
{
    const QString text = boundedOverlayText(requested);
    if (GstElement *overlay = storeSetting(mTextOverlay, text, pTextOverlay)) {
        const QString shown = QLatin1String(RTSP_TYPES::ANGLE_SYMBOL) + QStringLiteral(": ") + text
                              + QLatin1String(RTSP_TYPES::DEGREE_SYMBOL);
        g_object_set(overlay, "text", shown.toUtf8().constData(), nullptr);
        g_object_unref(overlay);
    }
}

void RTSPServer::updateTimeStampEnabled(bool isEnabled)
{
    if (GstElement *clock = storeSetting(mbTimeStampEnabled, isEnabled, pClockTS)) {
        g_object_set(clock, "silent", !isEnabled, nullptr);
        g_object_unref(clock);
    }
}

bool RTSPServer::pauseStream()
{
    qInfo("pausing stream");
    return setMediaState(GST_STATE_PAUSED);
}

bool RTSPServer::playStream()
{
    qInfo("playing stream");
    return setMediaState(GST_STATE_PLAYING);
}

bool RTSPServer::setMediaState(int state)
{
    GstRTSPMedia *media = currentMedia();
    if (!media) {
        qWarning("media element is null");
        return false;
    }
    // A shared media plays on while any viewer's transport is active, whatever
    // an empty transport list asks: the viewers' sessions change state with it.
    if (setSessionsState(media, state) == 0) {
        GPtrArray *transports = g_ptr_array_new();
        gst_rtsp_media_set_state(media, static_cast<GstState>(state), transports);
        g_ptr_array_unref(transports);
    }
    g_object_unref(media);
    return true;
}

int RTSPServer::setSessionsState(GstRTSPMedia *media, int state)
{
    GstRTSPSessionPool *pool = sessionPool();
    if (!pool)
        return 0;
    int changed = 0;
    GList *sessions = gst_rtsp_session_pool_filter(pool, nullptr, nullptr);
    for (GList *s = sessions; s; s = s->next) {
        GList *medias = gst_rtsp_session_filter(GST_RTSP_SESSION(s->data), nullptr, nullptr);
        for (GList *m = medias; m; m = m->next) {
            auto *sessionMedia = GST_RTSP_SESSION_MEDIA(m->data);
            // Only viewers that asked to play: one set up and not yet playing stays so.
            if (gst_rtsp_session_media_get_media(sessionMedia) != media
                    || gst_rtsp_session_media_get_rtsp_state(sessionMedia) != GST_RTSP_STATE_PLAYING)
                continue;
            gst_rtsp_session_media_set_state(sessionMedia, static_cast<GstState>(state));
            ++changed;
        }
        g_list_free_full(medias, g_object_unref);
    }
    g_list_free_full(sessions, g_object_unref);
    g_object_unref(pool);
    return changed;
}

bool RTSPServer::isServing() const
{
    GstRTSPMedia *media = currentMedia();
    if (!media)
        return false;
    const GstRTSPMediaStatus status = gst_rtsp_media_get_status(media);
    g_object_unref(media);
    return status == GST_RTSP_MEDIA_STATUS_PREPARED || status == GST_RTSP_MEDIA_STATUS_PREPARING;
}

void RTSPServer::stopStream()
{
    qInfo("stopping the stream by sending an EOS");
    GstRTSPMedia *media = currentMedia();
    if (!media) {
        qWarning("media element is null");
        return;
    }
    GstElement *top = gst_rtsp_media_get_element(media);
    gst_element_send_event(top, gst_event_new_eos());
    gst_object_unref(top);
    g_object_unref(media);
}

void RTSPServer::updateStreamResolution(int res)
{
    if (!pConfig->isModeWritable(res)) {
        emit updateStreamingStatus(-1);
        say("stream status %d is not supported\n", res);
        return;
    }
    if (pauseStream())
        emit updateStreamingStatus(2);
    int status = res;
    if (res != 720 && res != 1080) {
        qWarning("Invalid H264 streaming resolution...!!");
        status = -2;
    }
    QTimer::singleShot(RESTART_DELAY_MS, this, [this, status] { rebuildStream(status); });
}

void RTSPServer::rebuildStream(int status)
{
    GstRTSPServer *server = serverRef();
    if (!server) {
        qWarning("RTSP server is not running yet");
    } else {
        g_object_unref(server);
        if (isServing()) {
            // Viewers are on the media: a second one would take the same RTP
            // port and freeze them, and requests would reach only the new one.
            // They keep the media they watch; the line is set again for the
            // medias to come, and building for the URL finds the one playing.
            GstRTSPMediaFactory *factory = nullptr;
            {
                QMutexLocker locker(&mStateLock);
                factory = refOrNull(pFactory);
            }
            if (factory) {
                pConfig->getLaunchString(factory);
                g_object_unref(factory);
            }
        } else {
            createFactory();
        }
        constructMediaFactory(getRTSPUrl());
    }
    qInfo("play the stream");
    playStream();
    emit updateStreamingStatus(status);
}

// --- clients and sessions ---------------------------------------------------

bool RTSPServer::isValuePresent(const QMap<QString, QString> &map, const QString &value)
{
    for (const QString &v : map) {
        if (v == value)
            return true;
    }
    return false;
}

void RTSPServer::sessionCleanup(GstRTSPSessionPool *pool, GstRTSPSession *session)
{
    gst_rtsp_session_set_timeout(session, 0);
    gst_rtsp_session_touch(session);
    gst_rtsp_session_pool_remove(pool, session);
    gst_rtsp_session_pool_cleanup(pool);
}

void RTSPServer::clientConnectedSignalHandler(GstRTSPServer *, GstRTSPClient *client, void *data)
{
    auto *self = static_cast<RTSPServer *>(data);
    g_signal_connect(client, "new-session", G_CALLBACK(onNewSession), self);
    g_signal_connect(client, "teardown-request", G_CALLBACK(onTeardown), self);
    const QString ipAddr = clientAddress(client);
    say("Client connected, ip address = %s\n", qPrintable(ipAddr));
    {
        QMutexLocker locker(&self->mStateLock);
        self->mClientIpAddr = ipAddr;
    }
    emit self->clientConnected();
}

void RTSPServer::onNewSession(GstRTSPClient *client, GstRTSPSession *session, void *data)
{
    auto *self = static_cast<RTSPServer *>(data);
    GstRTSPSessionPool *pool = self->sessionPool();
    say("New client session current session count = %u\n", sessionCount(pool));
    const QString sessionId = QString::fromLatin1(gst_rtsp_session_get_sessionid(session));
    // Before the answer to SETUP, which names it.
    gst_rtsp_session_set_timeout(session, self->mSessionTimeout);
    // The session's own client, not whichever client connected last.
    const QString ipAddr = clientAddress(client);
    {
        QMutexLocker locker(&self->mStateLock);
        self->mSessionId = sessionId;
    }
    say("New session created = %s\n", qPrintable(sessionId));

    // Every session is watched, rejected ones too, so that each entry leaves the map again.
    self->watchSession(client, ipAddr, sessionId);

    QMutexLocker locker(&self->mStateLock);
    const bool reject = !self->mClientMap.isEmpty()
        && (!isValuePresent(self->mClientMap, ipAddr) || self->mClientMap.contains(sessionId));
    if (!reject)
        self->mClientMap.insert(sessionId, ipAddr);
    locker.unlock();

    if (reject) {
        say("Client connection request from different ip address, reject the connection...!!\n");
        if (pool)
            gst_rtsp_session_pool_remove(pool, session);
        say("New client session rejected and current session count = %u\n", sessionCount(pool));
    } else {
        say("Client session id info not present, insert to the map...!!\n");
    }
    unrefOrNull(pool);
}

void RTSPServer::watchSession(GstRTSPClient *client, const QString &ipAddr, const QString &sessionId)
{
    tWatchSlot *slot = nullptr;
    {
        QMutexLocker locker(&mStateLock);
        mWatchSlots.push_back({ ipAddr, sessionId, true, this, client });
        slot = &mWatchSlots.back();
        ++mWatchCount;
    }
    g_signal_connect(client, "closed", G_CALLBACK(closedSignalHandler), slot);
}

void RTSPServer::onTeardown(GstRTSPClient *, GstRTSPContext *context, void *)
{
    say("On teardown request\n");
    if (!context || !context->session)
        return;
    say("Session ID: %s\n", gst_rtsp_session_get_sessionid(context->session));
    say("Session ref count: %u\n", G_OBJECT(context->session)->ref_count);
    say("Session timeout: %u seconds\n", gst_rtsp_session_get_timeout(context->session));
}

void RTSPServer::closedSignalHandler(GstRTSPClient *, void *slot)
{
    auto *watch = static_cast<tWatchSlot *>(slot);
    watch->server->sessionClosed(watch);
}

void RTSPServer::sessionClosed(tWatchSlot *slot)
{
    QMutexLocker locker(&mStateLock);
    const QString sessionId = slot->sessionId;
    const QString ipAddr = slot->ipAddr;
    const bool recorded = mClientMap.contains(sessionId);
    locker.unlock();
    say("RTSP client info session id = %s \t ipaddr = %s \n", qPrintable(sessionId), qPrintable(ipAddr));

    GstRTSPSessionPool *pool = sessionPool();
    if (recorded) {
        GstRTSPSession *session = pool ? gst_rtsp_session_pool_find(pool, qPrintable(sessionId)) : nullptr;
        if (session) {
            say("Client session id = %s is active\n", qPrintable(sessionId));
            sessionCleanup(pool, session);
            g_object_unref(session);
        } else {
            say("Client session id %s is released, remove from the map\n", qPrintable(sessionId));
        }
    }

    locker.relock();
    if (recorded)
        mClientMap.remove(sessionId);
    mWatchSlots.remove_if([slot](const tWatchSlot &s) { return &s == slot; });
    const int watchCount = --mWatchCount;
    locker.unlock();
    say("Closed signal callback rtsp client index val = %d\n", watchCount);
    say("Client closed signal callback, current session count = %u\n", sessionCount(pool));
    unrefOrNull(pool);

    finishClosedConnection(ipAddr);
}

// The pool ends no session by itself: its owner removes the expired ones,
// here whenever the pool's watch finds one expired.
void RTSPServer::watchSessionExpiry(GstRTSPSessionPool *pool)
{
    GSource *watch = gst_rtsp_session_pool_create_watch(pool);
    g_source_set_callback(watch, G_SOURCE_FUNC(onPoolTimeout), this, nullptr);
    g_source_attach(watch, mContext);
    pExpiryWatch = watch;
}

int RTSPServer::onPoolTimeout(GstRTSPSessionPool *pool, void *data)
{
    static_cast<RTSPServer *>(data)->cleanupExpiredSessions(pool);
    return G_SOURCE_CONTINUE;
}

// A viewer that went without a word (a phone out of the hotspot's range)
// sends neither TEARDOWN nor RTCP, and its connection stays open: its
// session expires and leaves the pool here, or it would hold its place for good.
void RTSPServer::cleanupExpiredSessions(GstRTSPSessionPool *pool)
{
    QStringList expired;
    g_list_free_full(gst_rtsp_session_pool_filter(pool, takeExpired, &expired), g_object_unref);
    if (expired.isEmpty())
        return;
    for (const QString &sessionId : qAsConst(expired))
        say("Client session id %s expired, removed from the pool\n", qPrintable(sessionId));
    say("Expired sessions removed and current session count = %u\n", sessionCount(pool));
    closeSilentClients(expired);
    forgetExpiredSessions(expired);
}

// A connection whose every session expired is silent: closing it runs its
// "closed" watches, which forget its sessions and report the leaving.
void RTSPServer::closeSilentClients(const QStringList &expired)
{
    QList<GstRTSPClient *> clients;
    {
        // A slot lives until its client's "closed" has run: the client is alive.
        QMutexLocker locker(&mStateLock);
        for (const tWatchSlot &slot : mWatchSlots) {
            if (slot.client && expired.contains(slot.sessionId) && !clients.contains(slot.client))
                clients.append(static_cast<GstRTSPClient *>(g_object_ref(slot.client)));
        }
    }
    for (GstRTSPClient *client : qAsConst(clients)) {
        GList *live = gst_rtsp_client_session_filter(client, nullptr, nullptr);
        if (!live) {
            say("Client ip: %s is silent, close its connection\n", qPrintable(clientAddress(client)));
            gst_rtsp_client_close(client);
        }
        g_list_free_full(live, g_object_unref);
        g_object_unref(client);
    }
}

// Expired sessions whose connection lives on with another session.
void RTSPServer::forgetExpiredSessions(const QStringList &expired)
{
    QStringList forgotten;
    QString ipAddr;
    QMutexLocker locker(&mStateLock);
    for (const QString &sessionId : expired) {
        const auto entry = mClientMap.find(sessionId);
        if (entry == mClientMap.end())
            continue;
        ipAddr = entry.value();
        mClientMap.erase(entry);
        forgotten.append(sessionId);
    }
    locker.unlock();
    if (forgotten.isEmpty())
        return;
    for (const QString &sessionId : qAsConst(forgotten))
        say("Client session id %s is released, remove from the map\n", qPrintable(sessionId));
    finishClosedConnection(ipAddr);
}

void RTSPServer::finishClosedConnection(const QString &ipAddr)
{
    QMutexLocker locker(&mStateLock);
    const bool recorded = !mClientMap.isEmpty();
    locker.unlock();
    if (recorded) {
        say("Client ip: %s disconnected\n", qPrintable(ipAddr));
        return;
    }
    say("All clients disconnected!!\n");
    emit clientsDisconnected();
}

void RTSPServer::requestClientStatus()
{
    QMutexLocker locker(&mStateLock);
    const bool recorded = !mClientMap.isEmpty();
    locker.unlock();
    if (recorded)
        emit clientConnected();
    else
        emit clientsDisconnected();
}

void RTSPServer::cleanupRtspClients()
{
    say("RTSP clients cleanup request received\n");
    QMutexLocker locker(&mStateLock);
    const QStringList sessionIds = mClientMap.keys();
    locker.unlock();

    GstRTSPSessionPool *pool = sessionPool();
    if (!pool)
        return;
    for (const QString &sessionId : sessionIds) {
        GstRTSPSession *session = gst_rtsp_session_pool_find(pool, qPrintable(sessionId));
        if (session) {
            sessionCleanup(pool, session);
            g_object_unref(session);
        } else {
            say("Not an active client session with session id %s \n", qPrintable(sessionId));
        }
    }
    const guint remaining = sessionCount(pool);
    g_object_unref(pool);
    say("Client session removed and current session count = %u\n", remaining);
    if (remaining != 0)
        return;
    if (GstRTSPServer *server = serverRef()) {
        gst_rtsp_server_client_filter(server, onClientFilter, nullptr);
        g_object_unref(server);
    }
}
