#ifndef VIDEONODELIST_H
#define VIDEONODELIST_H

#include "VideoNode.h"

#include <QMetaType>
#include <QVector>

namespace VideoNamespace {

// The V4L2 capture nodes known to the device monitor, in the order they
// appeared. No two entries share a path.
class VideoNodeList
{
public:
    VideoNodeList();

    bool contains(const QString &devNode, bool connected) const;
    bool equals(const VideoNodeList &other) const;
    void updateNode(const QString &devNode, bool connected);
    void updateNode(const VideoNode &node);
    void removeNode(const QString &devNode);
    void removeNode(const VideoNode &node);

    QVector<VideoNode> nodes;
};

}

Q_DECLARE_METATYPE(VideoNamespace::VideoNodeList)

#endif // VIDEONODELIST_H
