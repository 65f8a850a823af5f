#ifndef TRACERELAY_H
#define TRACERELAY_H

#include "FIFOHandler.h"
#include "MQTTClient.h"
#include "dmesgHandler.h"

#include <QThread>

// The relay's objects and their wiring: the broker link, the pipe reader and
// the kernel-log handler on its low-priority thread.
class TraceRelay
{
public:
    TraceRelay();
    ~TraceRelay();

    // Wires the objects, starts the kernel-log thread, the broker connection
    // and the pipe.
    void start();

    MQTTClient &mqtt() { return mMqtt; }
    FIFOHandler &fifo() { return mFifo; }
    dmesgHandler &dmesg() { return *mDmesg; }

private:
    MQTTClient mMqtt;
    FIFOHandler mFifo;
    dmesgHandler *mDmesg;
    QThread mDmesgThread;
    bool mbStarted = false;
};

#endif // TRACERELAY_H
