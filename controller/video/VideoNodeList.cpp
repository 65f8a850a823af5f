/*
 * Keeps video nodes keyed by path and compares two such lists. An update overwrites the entry in
 * its place or appends a new one, which keeps paths unique.
 */
#include "VideoNodeList.h"

namespace VideoNamespace {

VideoNodeList::VideoNodeList()
{
    static const int registered = qRegisterMetaType<VideoNodeList>("VideoNamespace::VideoNodeList");
    Q_UNUSED(registered)
}

bool VideoNodeList::contains(const QString &devNode, bool connected) const
{
    for (const VideoNode &node : nodes)
        if (node.devNode == devNode && node.connected == connected)
            return true;
    return false;
}

// Order is ignored. Equal sizes plus a match for each entry are enough because paths are unique
// within a list.
bool VideoNodeList::equals(const VideoNodeList &other) const
{
    if (nodes.size() != other.nodes.size())
        return false;
    for (const VideoNode &node : nodes)
        if (!other.contains(node.devNode, node.connected))
            return false;
    return true;
}

void VideoNodeList::updateNode(const QString &devNode, bool connected)
{
    for (VideoNode &node : nodes) {
        if (node.devNode == devNode) {
            node = VideoNode(devNode, connected);
            return;
        }
    }
    // An unknown path reported as disconnected adds nothing, while a known one stays listed with
    // connected false until removeNode() takes it out.
    if (connected)
        nodes.append(VideoNode(devNode, true));
}

void VideoNodeList::updateNode(const VideoNode &node)
{
    updateNode(node.devNode, node.connected);
}

void VideoNodeList::removeNode(const QString &devNode)
{
    for (int i = nodes.size() - 1; i >= 0; --i) {
        if (nodes.at(i).devNode == devNode) {
            nodes.remove(i);
            return;
        }
    }
}

void VideoNodeList::removeNode(const VideoNode &node)
{
    removeNode(node.devNode);
}

}
