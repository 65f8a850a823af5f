/*
 * Sets or resets a video node as a unit, so path, connected flag and index always change together.
 */
#include "VideoNode.h"

namespace VideoNamespace {

VideoNode::VideoNode()
{
    static const int registered = qRegisterMetaType<VideoNode>("VideoNamespace::VideoNode");
    Q_UNUSED(registered)
}

VideoNode::VideoNode(const QString &devNode, bool connected)
    : VideoNode()
{
    set(devNode, connected);
}

// The index comes from the path alone: "/dev/video12" leaves "12", so index is 12.
void VideoNode::set(const QString &node, bool isConnected)
{
    devNode = node;
    connected = isConnected;
    // toInt() gives 0 for anything that is not a number.
    index = QString(node).remove(QStringLiteral("/dev/video")).toInt(nullptr, 10);
}

void VideoNode::clear()
{
    devNode.clear();
    connected = false;
    index = -1;
}

}
