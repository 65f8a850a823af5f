/*
 * Puts an element into the NULL state independently of its pipeline; null is ignored.
 */
#include "GstBranch.h"

void GST_BRANCH::stopForRemoval(GstElement *element)
{
    if (!element)
        return;
    gst_element_set_locked_state(element, TRUE);
    gst_element_set_state(element, GST_STATE_NULL);
}
