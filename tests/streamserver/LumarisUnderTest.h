#ifndef LUMARISUNDERTEST_H
#define LUMARISUNDERTEST_H

#include "LumarisMain.h"
#include "RtpJpegSender.h"
#include "TestBus.h"
#include "lumaris_interface.h"

#include <QSignalSpy>
#include <QString>

#include <memory>

// The streaming server in this process on a private system bus, fed with
// RTP/JPEG on a free loopback port, and a D-Bus proxy with spies on its
// signals.
class LumarisUnderTest
{
public:
    ~LumarisUnderTest();

    // Bus, ports, feed and the program with its D-Bus service; settings of
    // the server (VALD_…) are read here. The server thread waits for start().
    bool init();
    // Starts the server thread; true once it has built its first media.
    bool start();
    void stop();

    QString url() const;
    // Asks over D-Bus; calls are served in order, so this also waits for
    // every earlier call and the signals it caused.
    bool clientStatusIsConnected();

    std::unique_ptr<LumarisMain> lumaris;
    std::unique_ptr<ComValdrixLumarisInterface> proxy;
    std::unique_ptr<QSignalSpy> connected;
    std::unique_ptr<QSignalSpy> disconnected;
    std::unique_ptr<QSignalSpy> status;
    int rtspPort = 0;

private:
    TestBus mBus;
    RtpJpegSender mSender;
};

#endif // LUMARISUNDERTEST_H
