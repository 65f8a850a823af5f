#pragma once

namespace FRAME_MEMORY {

// Video buffers are allocated and freed anew by every pipeline a program
// builds (a recording, a viewer's media). Large blocks are taken from mapped
// memory, which goes back to the system when freed. The allocator's default
// threshold moves up after the first frees; frame-sized blocks then come from
// the heap, which stays grown, and a program that runs for weeks keeps
// growing with every pipeline. Called first thing in main().
void keepFramesMapped();

}
