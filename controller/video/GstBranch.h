#pragma once

#include <gst/gst.h>

// Taking a branch out of a running pipeline.
namespace GST_BRANCH {

// Stops an element that is about to leave its running pipeline. It is locked
// first: a state change of the pipeline before the removal (an asynchronous
// one ends on a streaming thread) would otherwise start it again, and its
// streaming thread would outlive the element once it is removed.
void stopForRemoval(GstElement *element);

}
