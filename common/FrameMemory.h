#pragma once

namespace FRAME_MEMORY {

// Video buffers are allocated and freed anew by every frame and by every
// pipeline a program builds (a recording, a viewer's media). Frame-sized
// blocks stay in the heap and its thread arenas, so that the next frame
// reuses the same pages: taken from mapped memory, each frame would fault in
// and clear its pages afresh, several times the work of the frame itself on
// a busy unit. A fixed threshold, so that it does not move with the first
// frees. Called first thing in main().
void keepFramesInHeap();

// What a released pipeline freed goes back to the system: the heap is not
// trimmed after each frame, so a program that runs for weeks would
// otherwise keep the peak of every pipeline it built. Called once a
// pipeline has gone.
void returnFreed();

}
