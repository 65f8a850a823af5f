/*
 * Runs a dbus-daemon on a socket in a temporary folder and makes it the system bus of this process
 * through the environment. start() launches the daemon and waits for the address it prints.
 * startWithServicePolicy() first fills in two policy templates, writes a configuration that
 * includes them, and then hands it to start().
 */
#include "TestBus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef VALD_TEST_BUS_CONF
#error "VALD_TEST_BUS_CONF must name the bus configuration"
#endif

TestBus::~TestBus()
{
    stop();
}

bool TestBus::startWithServicePolicy(const QString &owner, const QString &group)
{
    // The policies of dravik's and lumaris's services, as the project installs them.
    const QStringList policies { QStringLiteral(VALD_SOURCE_DIR "/controller/dbus/com.valdrix.Dravik.conf.in"),
                                 QStringLiteral(VALD_SOURCE_DIR "/streamserver/dbus/com.valdrix.Lumaris.conf.in") };
    QFile baseIn(QStringLiteral(VALD_TEST_BUS_CONF));
    if (!baseIn.open(QIODevice::ReadOnly))
        return false;
    QByteArray includes;
    for (const QString &policy : policies) {
        QFile policyIn(policy);
        if (!policyIn.open(QIODevice::ReadOnly))
            return false;
        QByteArray policyText = policyIn.readAll();
        policyText.replace("@VALD_DBUS_OWNER@", owner.toUtf8()).replace("@VALD_DBUS_GROUP@", group.toUtf8());
        // completeBaseName() drops only the last suffix: com.valdrix.Dravik.conf.in is written as
        // com.valdrix.Dravik.conf.
        const QString policyFile = QDir(mDir.path()).filePath(QFileInfo(policy).completeBaseName());
        QFile policyOut(policyFile);
        if (!policyOut.open(QIODevice::WriteOnly) || policyOut.write(policyText) != policyText.size())
            return false;
        includes += "  <include>" + policyFile.toUtf8() + "</include>\n";
    }
    const QString configFile = QDir(mDir.path()).filePath(QStringLiteral("system-bus.conf"));
    QByteArray config = baseIn.readAll();
    // Among rules of the same kind of policy the last match wins, so the includes go to the end,
    // after the rules of the base file.
    config.replace("</busconfig>", includes + "</busconfig>");
    QFile configOut(configFile);
    if (!configOut.open(QIODevice::WriteOnly) || configOut.write(config) != config.size())
        return false;
    // configOut is still in scope while start() runs, so it is closed by hand: the daemon must
    // find the whole text on disk.
    configOut.close();
    return start(configFile);
}

bool TestBus::start(const QString &configFile)
{
    // Processes of other users reach the socket too (policy tests).
    QFile::setPermissions(mDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    const QString config = configFile.isEmpty() ? QStringLiteral(VALD_TEST_BUS_CONF) : configFile;
    const QString socket = QDir(mDir.path()).filePath(QStringLiteral("system_bus_socket"));
    // The address is read from standard output; with merged channels a warning could be taken for
    // it.
    mDaemon.setProcessChannelMode(QProcess::SeparateChannels);
    mDaemon.start(QStringLiteral("dbus-daemon"),
                  { QStringLiteral("--nofork"), QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1"),
                    QStringLiteral("--config-file=") + config,
                    QStringLiteral("--address=unix:path=") + socket });
    if (!mDaemon.waitForStarted(5000))
        return false;
    // A piece of output may end before the line does, so this waits for a full line, up to 5 s for
    // each piece.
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
