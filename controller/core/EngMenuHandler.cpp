#include "EngMenuHandler.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QThread>

EngMenuHandler::EngMenuHandler()
    : QObject(nullptr)
{
}

void EngMenuHandler::toggleEngMenu()
{
    const bool wasRunning = mbRunning;
    mbRunning = !mbRunning;
    if (wasRunning) {
        qDebug() << "disable the engineering menu";
        emit exitEngMenu();
        emit blankImgCapturer(false);
        return;
    }
    qDebug() << "enable the engineering menu";
    emit blankImgCapturer(true);
    // Give the image-capture service time to blank before the program draws.
    QThread::msleep(100);
    // A shell that puts the program in the background and ends: the program
    // runs on unwatched, and inherits none of our descriptors.
    ValdProcess::run(QStringLiteral("sh"),
                     { QStringLiteral("-c"), QStringLiteral("\"$0\" \"$@\" </dev/null >/dev/null 2>&1 &"),
                       SysEnv::program(QStringLiteral("/home/root/EngineeringMode")), QStringLiteral("-platform"),
                       QStringLiteral("eglfs") },
                     5000);
}
