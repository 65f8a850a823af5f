#include "FrameMemory.h"

#include <malloc.h>

namespace FRAME_MEMORY {

namespace {

// Above the largest frame (1920x1080 RGBA, about 8 MB); the heap top is
// kept up to twice that between explicit trims.
constexpr int MMAP_THRESHOLD = 16 * 1024 * 1024;
constexpr int TRIM_THRESHOLD = 2 * MMAP_THRESHOLD;

}

void keepFramesInHeap()
{
    mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD);
    mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD);
}

void returnFreed()
{
    malloc_trim(0);
}

}
