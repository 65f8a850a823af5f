#ifndef SERVERCONFIGBASE_H
#define SERVERCONFIGBASE_H

#include <QObject>
#include <QString>

typedef struct _GstRTSPMediaFactory GstRTSPMediaFactory;

// What a product configuration of the streaming server decides: the launch
// line, the mount path, the project name and which stream modes may be set.
class ServerConfigBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void getLaunchString(GstRTSPMediaFactory *factory) = 0;
    virtual QString getStreamName() = 0;
    virtual QString getCurrentProject() = 0;
    virtual bool isModeWritable(int mode);
};

#endif // SERVERCONFIGBASE_H
