#include "TestBus.h"

#include <QDir>

#ifndef VALD_TEST_BUS_CONF
#error "VALD_TEST_BUS_CONF must name the bus configuration"
#endif

TestBus::~TestBus()
{
    stop();
}

bool TestBus::start()
{
    const QString socket = QDir(mDir.path()).filePath(QStringLiteral("system_bus_socket"));
    mDaemon.setProcessChannelMode(QProcess::SeparateChannels);
    mDaemon.start(QStringLiteral("dbus-daemon"),
                  { QStringLiteral("--nofork"), QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                    QStringLiteral("--config-file=" VALD_TEST_BUS_CONF),
                    QStringLiteral("--address=unix:path=") + socket });
    if (!mDaemon.waitForStarted(5000))
        return false;
    while (!mDaemon.canReadLine()) {
        if (!mDaemon.waitForReadyRead(5000))
            return false;
    }
    mAddress = QString::fromLatin1(mDaemon.readLine().trimmed());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", mAddress.toLatin1());
    return !mAddress.isEmpty();
}

void TestBus::stop()
{
    if (mDaemon.state() == QProcess::NotRunning)
        return;
    mDaemon.terminate();
    if (!mDaemon.waitForFinished(3000))
        mDaemon.kill();
    mDaemon.waitForFinished(1000);
}
