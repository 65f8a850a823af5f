/*
 * Brings up the streaming server inside the test process and drives it over D-Bus. init() has to
 * come first: it starts the bus, puts the probed ports into the environment and starts the RTP
 * feed before it builds LumarisMain, then attaches the spies to a proxy. This header stays ahead
 * of Qt's, whose signals macro clashes with GLib's D-Bus declarations.
 */
#include <gst/rtsp-server/rtsp-server.h>

#include "LumarisUnderTest.h"

#include "TestBroker.h"

#include <QtTest>

LumarisUnderTest::~LumarisUnderTest()
{
    stop();
}

bool LumarisUnderTest::init()
{
    gst_init(nullptr, nullptr);
    if (!mBus.start())
        return false;
    rtspPort = TestBroker::freePort();
    const int rtpPort = TestBroker::freeUdpPort();
    qputenv("VALD_RTSP_PORT", QByteArray::number(rtspPort));
    qputenv("VALD_LUMARIS_RTP_PORT", QByteArray::number(rtpPort));
    qputenv("VALD_RTSP_ADDRESS", "127.0.0.1");
    if (!mSender.start(rtpPort))
        return false;

    lumaris = std::make_unique<LumarisMain>();
    if (!lumaris->initDbus())
        return false;
    proxy = std::make_unique<ComValdrixLumarisInterface>(QStringLiteral("com.valdrix.Lumaris"), QStringLiteral("/"),
                                                         QDBusConnection::systemBus());
    connected = std::make_unique<QSignalSpy>(proxy.get(), &ComValdrixLumarisInterface::clientConnected);
    disconnected = std::make_unique<QSignalSpy>(proxy.get(), &ComValdrixLumarisInterface::allClientsDisconnected);
    status = std::make_unique<QSignalSpy>(proxy.get(), &ComValdrixLumarisInterface::streamingStatus);
    return true;
}

bool LumarisUnderTest::start()
{
    lumaris->start(0, nullptr);
    return QTest::qWaitFor([this] {
        // currentMedia() hands out a reference, released on each poll; afterwards the pointer is
        // only compared with null.
        GstRTSPMedia *media = lumaris->server().currentMedia();
        if (media)
            g_object_unref(media);
        return media != nullptr;
    }, 20000);
}

void LumarisUnderTest::stop()
{
    // The server goes before its feed. A second call, as from the destructor, finds nothing left
    // to do.
    lumaris.reset();
    mSender.stop();
}

QString LumarisUnderTest::url() const
{
    return QStringLiteral("rtsp://127.0.0.1:%1/vald").arg(rtspPort);
}

bool LumarisUnderTest::clientStatusIsConnected()
{
    const int connectedBefore = connected->count();
    const int disconnectedBefore = disconnected->count();
    proxy->requestClientStatus();
    // The QTRY macro leaves its function with a bare return, which a bool function cannot hold, so
    // it sits in a lambda; after a timeout the result is false.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(connected->count() > connectedBefore || disconnected->count() > disconnectedBefore,
                                 30000);
    }();
    return connected->count() > connectedBefore;
}
