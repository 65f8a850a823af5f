#include "FrameMemory.h"

#include <malloc.h>

namespace FRAME_MEMORY {

void keepFramesMapped()
{
    // Fixing the threshold also stops it from moving.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}
