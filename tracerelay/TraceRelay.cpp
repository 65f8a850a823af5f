/*
 * Wires the pipe, broker and kernel-log signals together once, then starts the worker thread
 * before the broker link and the pipe.
 */
#include "TraceRelay.h"

TraceRelay::TraceRelay()
    : mDmesg(new dmesgHandler)
{
}

TraceRelay::~TraceRelay()
{
    // Before start() no finished signal is wired to delete the handler, so it is deleted here.
    if (!mbStarted) {
        delete mDmesg;
        return;
    }
    // The handler's loop holds its thread until interrupted, so quit() alone would leave wait()
    // blocked.
    mDmesgThread.requestInterruption();
    mDmesgThread.quit();
    mDmesgThread.wait();
}

void TraceRelay::start()
{
    if (mbStarted)
        return;
    mbStarted = true;
    QObject::connect(&mFifo, &FIFOHandler::packetData, &mMqtt, &MQTTClient::packetData);
    QObject::connect(mDmesg, &dmesgHandler::dmesgData, &mMqtt, &MQTTClient::dmesgData);
    QObject::connect(&mMqtt, &MQTTClient::doPopFifo, &mFifo, &FIFOHandler::doPopFifo);
    QObject::connect(&mMqtt, &MQTTClient::holdPipe, &mFifo, &FIFOHandler::holdReading);
    // Runs on the caller's thread: the kernel-log thread is busy in its loop.
    QObject::connect(&mMqtt, &MQTTClient::dumpDmesg, mDmesg, &dmesgHandler::dumpDmesg, Qt::DirectConnection);

    mDmesg->moveToThread(&mDmesgThread);
    QObject::connect(&mDmesgThread, &QThread::started, mDmesg, &dmesgHandler::start);
    QObject::connect(&mDmesgThread, &QThread::finished, mDmesg, &QObject::deleteLater);
    mDmesgThread.start(QThread::LowPriority);

    mMqtt.connect();
    mFifo.init();
}
