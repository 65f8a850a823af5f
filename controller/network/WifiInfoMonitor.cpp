/*
 * Polls the wireless link of one interface and emits its state while it is associated.
 * getInstance() creates the object, init() moves it to its own thread, and checkWifi() loops
 * there, each round asking for the SSID and, if there is one, reading the link figures into mInfo.
 * The SSID question goes through mEssidQuery and can be replaced. shutdown() ends the loop first
 * and then the thread.
 */
#include "WifiInfoMonitor.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <linux/wireless.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

WifiInfoMonitor *WifiInfoMonitor::mpInstance = nullptr;

namespace {

constexpr int LINE_BUFFER_SIZE = 1024;

// The simulated unit's association: the network named in sim/wifi/link.
bool readSimulatedEssid(const char *interface, QByteArray &buffer, int &length)
{
    if (qstrcmp(interface, WifiInfoMonitor::INTERFACE) != 0)
        return false;
    QFile link(SysEnv::path(QStringLiteral("/sim/wifi/link")));
    if (!link.open(QIODevice::ReadOnly))
        return false;
    // The cut to 32 bytes keeps the copy below inside the caller's 33-byte buffer. trimmed() drops
    // the line end, and also blanks at either end of the name.
    const QByteArray ssid = link.readLine().trimmed().left(IW_ESSID_MAX_SIZE);
    std::memcpy(buffer.data(), ssid.constData(), static_cast<size_t>(ssid.size()));
    length = ssid.size();
    return true;
}

}

WifiInfoMonitor::WifiInfoMonitor()
    : mThread(new QThread)
    , mEssidQuery(&WifiInfoMonitor::queryEssid)
{
    mThread->setObjectName(QStringLiteral("wifiinfo"));
}

WifiInfoMonitor::~WifiInfoMonitor()
{
    mbRunning = false;
    if (mpInstance == this)
        mpInstance = nullptr;
}

WifiInfoMonitor *WifiInfoMonitor::getInstance()
{
    if (!mpInstance)
        mpInstance = new WifiInfoMonitor;
    return mpInstance;
}

void WifiInfoMonitor::shutdown()
{
    WifiInfoMonitor *monitor = mpInstance;
    if (!monitor)
        return;
    // Kept apart because the monitor, and mThread with it, is gone before the thread object is
    // deleted.
    QThread *thread = monitor->mThread;
    // checkWifi() blocks the thread, so quit() can take effect only after the loop has been told
    // to end; without this, wait() would not return.
    monitor->stop();
    if (thread->isRunning()) {
        // The monitor deletes itself as its thread finishes.
        thread->quit();
        thread->wait();
    } else {
        // The thread never ran, so no finished signal will delete the monitor.
        delete monitor;
    }
    delete thread;
}

void WifiInfoMonitor::init()
{
    // Started once: a second call finds the thread running and adds nothing.
    if (mThread->isRunning())
        return;
    qDebug() << "starting wifi check thread";
    // The loop must run in the new thread, so the object moves there before started can call
    // checkWifi().
    moveToThread(mThread);
    connect(mThread, &QThread::started, this, &WifiInfoMonitor::checkWifi);
    connect(mThread, &QThread::finished, this, &QObject::deleteLater);
    mThread->start(QThread::InheritPriority);
}

void WifiInfoMonitor::checkWifi()
{
    while (mbRunning.sleepWhileRunning(mPeriodMSec))
        checkOnce();
}

void WifiInfoMonitor::checkOnce()
{
    const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0) {
        qWarning() << "cannot open socket " << std::strerror(errno);
    } else {
        readSsid(sock);
        ::close(sock);
    }
    if (mInfo.connected)
        emit updateInfraSSID(mInfo);
}

void WifiInfoMonitor::readSsid(int socket)
{
    QByteArray buffer(ESSID_BUFFER_SIZE, '\0');
    int length = 0;
    if (!mEssidQuery(socket, INTERFACE, buffer, length)) {
        mInfo = DK_TYPES::tInfraWifiInfo();
        return;
    }
    // The length is the one reported, so it is held within 0 to 32 before use: a reported 33
    // becomes 32.
    QByteArray ssid = buffer.left(qBound(0, length, int(IW_ESSID_MAX_SIZE)));
    // A name may be reported with its closing zero byte counted in, which must not become part of
    // the text.
    const int nul = ssid.indexOf('\0');
    if (nul >= 0)
        ssid.truncate(nul);
    // An empty name counts as not associated. Resetting the whole of mInfo also clears the figures
    // of the last link, and checkOnce() then emits nothing.
    if (ssid.isEmpty()) {
        mInfo = DK_TYPES::tInfraWifiInfo();
        return;
    }
    mInfo.connected = true;
    mInfo.ssid = QString::fromUtf8(ssid);
    updateWifiMetrics();
}

bool WifiInfoMonitor::queryEssid(int socket, const char *interface, QByteArray &buffer, int &length)
{
    if (SysEnv::isSimulated())
        return readSimulatedEssid(interface, buffer, length);
    struct iwreq request;
    std::memset(&request, 0, sizeof(request));
    // One byte less than the field is copied, so the zero set by memset still ends the name.
    std::strncpy(request.ifr_name, interface, IFNAMSIZ - 1);
    buffer.fill('\0', ESSID_BUFFER_SIZE);
    // The kernel writes the name straight into the caller's buffer and replaces the length with
    // the real one.
    request.u.essid.pointer = buffer.data();
    request.u.essid.length = ESSID_BUFFER_SIZE;
    request.u.essid.flags = 0;
    if (::ioctl(socket, SIOCGIWESSID, &request) < 0)
        return false;
    length = request.u.essid.length;
    return true;
}

void WifiInfoMonitor::updateWifiMetrics()
{
    QFile file(SysEnv::path(QString::fromLatin1(PROC_WIRELES_PATH)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "could not open procfile" << file.errorString();
        return;
    }
    static const QRegularExpression ints(QString::fromLatin1(REGEX_MATCH_INTS));
    QByteArray line(LINE_BUFFER_SIZE, '\0');
    for (;;) {
        line.fill('\0');
        // Reads until nothing comes back, since files under /proc report size 0 and atEnd() would
        // be of no use.
        if (file.readLine(line.data(), LINE_BUFFER_SIZE) <= 0)
            break;
        const QString text = QString::fromLocal8Bit(line.constData());
        if (!text.contains(QLatin1String(INTERFACE)))
            continue;
        QStringList figures;
        QRegularExpressionMatchIterator it = ints.globalMatch(text);
        while (it.hasNext())
            figures.append(it.next().captured(1));
        // For "wlan1: 0000   54.  -56.  -256" the figures are 0000, 54, -56 and -256. The first is
        // the status word, so quality is 54, level -56 and noise -256. The 1 in the interface name
        // is not matched because no blank stands before it. A shorter line leaves the earlier
        // figures in place.
        if (figures.size() > 3) {
            mInfo.quality = figures.at(1).toInt();
            mInfo.level = figures.at(2).toInt();
            mInfo.noise = figures.at(3).toInt();
        }
        break;
    }
}
