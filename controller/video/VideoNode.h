#ifndef VIDEONODE_H
#define VIDEONODE_H

#include <QMetaType>
#include <QString>

namespace VideoNamespace {

// One V4L2 device node: its path, whether it is present and capture-capable,
// and the number after "/dev/video" in its path.
class VideoNode
{
public:
    VideoNode();
    VideoNode(const QString &devNode, bool connected);

    void set(const QString &devNode, bool connected);
    void clear();

    QString devNode;
    bool connected = false;
    int index = -1;
};

}

Q_DECLARE_METATYPE(VideoNamespace::VideoNode)

#endif // VIDEONODE_H
