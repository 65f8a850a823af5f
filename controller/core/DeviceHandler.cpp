#include "DeviceHandler.h"
#include "DravikMain.h"
#include "ImagerHandler.h"
#include "Persistence.h"
#include "ProjectMain.h"
#include "ValdGPIO.h"

#include <QDebug>
#include <QTimer>

using namespace DEVICE_HDLR;

DeviceHandler::DeviceHandler(DravikMain &main)
    : QObject(nullptr)
    , mMain(main)
    , mImagerUpdateTimer(new QTimer)
{
    qRegisterMetaType<DEVICE_HDLR::eEVENTS>("DEVICE_HDLR::eEVENTS");
    mSel0 = std::make_unique<ValdGPIO>(QString::fromLatin1(GPIO_SEL0), VALD_GPIO::OUTPUT, VALD_GPIO::EDGE_BOTH,
                                       false, 1);
    mSel1 = std::make_unique<ValdGPIO>(QString::fromLatin1(GPIO_SEL1), VALD_GPIO::OUTPUT, VALD_GPIO::EDGE_BOTH,
                                       false, 1);
    // The video-select lines keep these levels whatever the accessory.
    mSel0->write(1);
    mSel1->write(0);
    connect(this, &DeviceHandler::deviceEvent, this, &DeviceHandler::devHdlrParser);
    connect(mImagerUpdateTimer, &QTimer::timeout, this, &DeviceHandler::onImagerUpdateTimeout);
    mImagerUpdateTimer->start(IMAGER_UPDATE_MSEC);
}

DeviceHandler::~DeviceHandler()
{
    delete mImagerUpdateTimer;
}

void DeviceHandler::setImagerUpdateInterval(int msec)
{
    QMetaObject::invokeMethod(mImagerUpdateTimer, [this, msec] { mImagerUpdateTimer->start(msec); });
}

void DeviceHandler::start()
{
}

void DeviceHandler::handleUsbConnectionStatus(VideoNamespace::VideoNodeList nodes)
{
    // Only the first node counts.
    const bool connected = !nodes.nodes.isEmpty() && nodes.nodes.first().connected;
    emit deviceEvent(connected ? USB_DEVICE_CONNECTED : USB_DEVICE_DISCONNECTED);
}

void DeviceHandler::handleSonakConnectionStatus(bool isConnected)
{
    emit deviceEvent(isConnected ? SONAK_PRESENT : SONAK_ABSENT);
}

void DeviceHandler::handleReelDin9ConnectionStatus(bool isConnected)
{
    emit deviceEvent(isConnected ? REEL_DIN9_CONNECTED : REEL_DIN9_DISCONNECTED);
}

void DeviceHandler::devHdlrParser(DEVICE_HDLR::eEVENTS event)
{
    noteAttachment(event);
    switch (deviceCode()) {
    case DEVICE_NONE: stateNone(event); break;
    case DEVICE_QUELL: stateQuell(event); break;
    case DEVICE_SONAK: stateSonak(event); break;
    case DEVICE_REEL_DIN9: stateReelDin9(event); break;
    default: break;
    }
    takeStillAttached();
}

// The sources report independently (the camera's node at once, the reel's
// link at its next poll), so a new accessory may be reported before the one
// it replaced is reported gone. Each source's last report is kept for that.
void DeviceHandler::noteAttachment(DEVICE_HDLR::eEVENTS event)
{
    const eDEVICE device = event <= USB_DEVICE_DISCONNECTED ? DEVICE_QUELL
            : event <= SONAK_ABSENT ? DEVICE_SONAK : DEVICE_REEL_DIN9;
    const bool attached = event == USB_DEVICE_CONNECTED || event == SONAK_PRESENT || event == REEL_DIN9_CONNECTED;
    // A repeated report (the device monitor sends its whole list each time)
    // keeps the accessory's place.
    if (attached && mAttached.contains(device))
        return;
    mAttached.removeAll(device);
    if (attached)
        mAttached.append(device);
}

// Back at none while a source still reports an accessory: the one plugged
// last is the one at the connector, whatever order the reports came in.
void DeviceHandler::takeStillAttached()
{
    if (deviceCode() != DEVICE_NONE || mAttached.isEmpty())
        return;
    const eDEVICE device = mAttached.last();
    qDebug() << "accessory" << int(device) << "still attached after a removal, taking it";
    stateNone(device == DEVICE_QUELL ? USB_DEVICE_CONNECTED
              : device == DEVICE_SONAK ? SONAK_PRESENT : REEL_DIN9_CONNECTED);
}

void DeviceHandler::stateNone(DEVICE_HDLR::eEVENTS event)
{
    switch (event) {
    case USB_DEVICE_CONNECTED:
        setDeviceCode(DEVICE_QUELL);
        enableStoredUIU();
        break;
    case SONAK_PRESENT:
        setDeviceCode(DEVICE_SONAK);
        disableUIU();
        break;
    case REEL_DIN9_CONNECTED:
        setDeviceCode(DEVICE_REEL_DIN9);
        emit enableReelDin9Video(true);
        break;
    default:
        break;
    }
}

void DeviceHandler::stateQuell(DEVICE_HDLR::eEVENTS event)
{
    if (event != USB_DEVICE_DISCONNECTED)
        return;
    setDeviceCode(DEVICE_NONE);
    clearTempStatus();
    if (reelWifiState() != ProjectMain::REEL_WIFI_MQTT_CONNECTED)
        disableUIU();
}

void DeviceHandler::stateSonak(DEVICE_HDLR::eEVENTS event)
{
    if (event != SONAK_ABSENT)
        return;
    setDeviceCode(DEVICE_NONE);
    emit requestPlaySonak(false);
}

void DeviceHandler::stateReelDin9(DEVICE_HDLR::eEVENTS event)
{
    if (event != REEL_DIN9_DISCONNECTED)
        return;
    setDeviceCode(DEVICE_NONE);
    emit enableReelDin9Video(false);
    clearTempStatus();
    const int wifi = reelWifiState();
    if (wifi != ProjectMain::REEL_WIFI_CONNECTED && wifi != ProjectMain::REEL_WIFI_MQTT_CONNECTED)
        disableUIU();
}

void DeviceHandler::onImagerUpdateTimeout()
{
    const int code = deviceCode();
    if (code == DEVICE_NONE)
        emit requestPlaySonak(true);
    emit updateImager(imagerRecord(code));
}

DK_TYPES::tDBusImagerData DeviceHandler::imagerRecord(int deviceCode)
{
    DK_TYPES::tDBusImagerData d;
    d.currCam = deviceCode;
    d.hres = 1280;
    d.vres = 720;
    switch (deviceCode) {
    case DEVICE_QUELL:
        d.uiu = true;
        d.numCam = 1;
        break;
    case DEVICE_REEL_DIN9:
        d.numCam = 1;
        d.hres = 1920;
        d.vres = 1080;
        break;
    default:
        break;
    }
    return d;
}

void DeviceHandler::enableStoredUIU()
{
    DravikMain *main = &mMain;
    QMetaObject::invokeMethod(main, [main] {
        main->imagerHandler()->enableUIU(main->persistence()->getUiUEnabled() != 0);
    }, Qt::QueuedConnection);
}

void DeviceHandler::disableUIU()
{
    DravikMain *main = &mMain;
    QMetaObject::invokeMethod(main, [main] { main->imagerHandler()->enableUIU(false); }, Qt::QueuedConnection);
}

void DeviceHandler::clearTempStatus()
{
    QMetaObject::invokeMethod(mMain.projectMain(), "updateCurrentTempStatus", Qt::QueuedConnection,
                              Q_ARG(DK_TYPES::eTEMP_STATUS, DK_TYPES::TEMP_NORMAL));
}

int DeviceHandler::reelWifiState() const
{
    return mMain.projectMain()->reelWifiState();
}
