#ifndef SIGNALWATCH_H
#define SIGNALWATCH_H

#include <QThread>

typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

// Ends the program on SIGTERM or SIGINT: asks the main event loop to quit,
// and ends the process outright when it has not ended within the grace
// period. It waits on a thread and GLib context of its own, so a main thread
// held up in a GStreamer call cannot keep the program running.
class SignalWatch : public QThread
{
    Q_OBJECT
public:
    explicit SignalWatch(int graceMSec = 10000, QObject *parent = nullptr);
    ~SignalWatch() override;

    // Ends the watch; the program is ending by itself.
    void stop();

protected:
    void run() override;

private:
    static int onSignal(void *data);
    static int onGraceOver(void *data);
    static int quitLoop(void *loop);

    int mGraceMSec;
    bool mbSignalled = false;
    GMainContext *mContext = nullptr;
    GMainLoop *mLoop = nullptr;
};

#endif // SIGNALWATCH_H
