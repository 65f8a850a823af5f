/*
 * Tells whether a stream mode may be requested: 720 may, 3 and unlisted modes not.
 */
#include "ServerConfigBase.h"

#include "RtspTypes.h"

bool ServerConfigBase::isModeWritable(int mode)
{
    const auto it = RTSP_TYPES::STREAM_PROP_MAP.constFind(mode);
    return it != RTSP_TYPES::STREAM_PROP_MAP.constEnd() && (it.value() & RTSP_TYPES::PROPERTY_WRITABLE);
}
