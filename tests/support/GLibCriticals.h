#ifndef GLIBCRITICALS_H
#define GLIBCRITICALS_H

#include <glib.h>

#include <atomic>

// Critical lines of GLib and of the libraries on it (GStreamer's failed
// assertions among them), counted while it lives, from any thread; each
// line is still printed.
class GLibCriticals
{
public:
    GLibCriticals() { mPrevious = g_log_set_default_handler(onLine, this); }
    ~GLibCriticals() { g_log_set_default_handler(mPrevious, nullptr); }
    int count() const { return mCount; }

private:
    static void onLine(const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer data)
    {
        if (level & G_LOG_LEVEL_CRITICAL)
            ++static_cast<GLibCriticals *>(data)->mCount;
        g_log_default_handler(domain, level, message, nullptr);
    }
    GLogFunc mPrevious = nullptr;
    std::atomic<int> mCount { 0 };
};

#endif // GLIBCRITICALS_H
