#ifndef SERVERCONFIG_H
#define SERVERCONFIG_H

#include "ServerConfigBase.h"

class RTSPServer;

// The unit's configuration: the live picture from the controller on the RTP
// port, rotated, zoomed, stamped and encoded again as RTP/JPEG at "/vald".
class ServerConfig : public ServerConfigBase
{
    Q_OBJECT
public:
    explicit ServerConfig(RTSPServer &server);

    void getLaunchString(GstRTSPMediaFactory *factory) override;
    QString getStreamName() override;
    QString getCurrentProject() override;

    // The launch line as set on the factory.
    QString launchLine() const;

private:
    RTSPServer &mServer;
};

#endif // SERVERCONFIG_H
