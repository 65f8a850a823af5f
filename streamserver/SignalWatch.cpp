/*
 * Turns the first signal into a queued quit of the application and a countdown to a forced exit.
 * The constructor attaches the signal sources to a private context, run() iterates it, and
 * onSignal() adds the countdown there. Once stop() has ended the loop, the countdown can no longer
 * fire.
 */
#include <glib-unix.h>

#include "SignalWatch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <csignal>
#include <cstdio>
#include <unistd.h>

SignalWatch::SignalWatch(int graceMSec, QObject *parent)
    : QThread(parent)
    , mGraceMSec(graceMSec)
{
    mContext = g_main_context_new();
    mLoop = g_main_loop_new(mContext, FALSE);
    for (int signal : { SIGTERM, SIGINT }) {
        GSource *source = g_unix_signal_source_new(signal);
        g_source_set_callback(source, onSignal, this, nullptr);
        g_source_attach(source, mContext);
        // The context holds its own reference from the attach on.
        g_source_unref(source);
    }
}

SignalWatch::~SignalWatch()
{
    // The thread must have left the loop before the loop and context are released.
    stop();
    g_main_loop_unref(mLoop);
    g_main_context_unref(mContext);
}

void SignalWatch::stop()
{
    if (!isRunning())
        return;
    // Through the context: a quit before the loop runs would be lost.
    GSource *source = g_idle_source_new();
    g_source_set_callback(source, quitLoop, mLoop, nullptr);
    g_source_attach(source, mContext);
    g_source_unref(source);
    wait();
}

void SignalWatch::run()
{
    g_main_context_push_thread_default(mContext);
    g_main_loop_run(mLoop);
    g_main_context_pop_thread_default(mContext);
}

int SignalWatch::onSignal(void *data)
{
    auto *self = static_cast<SignalWatch *>(data);
    // A repeated signal neither posts another quit nor restarts the countdown.
    if (self->mbSignalled)
        return G_SOURCE_CONTINUE;
    self->mbSignalled = true;
    // This runs on the watch's thread, so the quit is queued for the main one.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    // With the default 10000 the process gets ten seconds, counted even while the main thread is
    // blocked.
    GSource *grace = g_timeout_source_new(static_cast<guint>(self->mGraceMSec));
    g_source_set_callback(grace, onGraceOver, self, nullptr);
    g_source_attach(grace, self->mContext);
    g_source_unref(grace);
    return G_SOURCE_CONTINUE;
}

int SignalWatch::quitLoop(void *loop)
{
    g_main_loop_quit(static_cast<GMainLoop *>(loop));
    return G_SOURCE_REMOVE;
}

int SignalWatch::onGraceOver(void *data)
{
    auto *self = static_cast<SignalWatch *>(data);
    std::fprintf(stderr, "not ended %d ms after the signal: ending now\n", self->mGraceMSec);
    std::fflush(stderr);
    ::_exit(1);
    return G_SOURCE_REMOVE;
}
