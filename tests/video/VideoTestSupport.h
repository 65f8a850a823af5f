#ifndef VIDEOTESTSUPPORT_H
#define VIDEOTESTSUPPORT_H

#include <QHostAddress>
#include <QUdpSocket>

// What stands in for the camera module: motion JPEG 1280x720 at 30/1.
constexpr const char CAMERA_STAND_IN[] =
        "videotestsrc is-live=true ! video/x-raw,format=I420,width=1280,height=720,framerate=30/1 ! jpegenc";

// A loopback UDP port nobody uses at this moment.
inline int freeUdpPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort();
}

#endif // VIDEOTESTSUPPORT_H
