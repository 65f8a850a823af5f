#include "FrameMemory.h"

#include <malloc.h>

namespace FRAME_MEMORY {

namespace {

// Above the unit's frames (1280x720 I420, 1.4 MB, and the JPEG encoder's
// output, allocated at that size). The trimming threshold stays the
// allocator's default: a larger one kept each recording's arenas grown
// (some 0.3 MB more a recording).
constexpr int MMAP_THRESHOLD = 2 * 1024 * 1024;

}

void keepFramesInHeap()
{
    // Fixed, so that it does not move with the first frees.
    mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD);
}

void returnFreed()
{
    malloc_trim(0);
}

}
