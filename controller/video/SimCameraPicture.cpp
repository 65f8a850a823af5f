/*
 * Keeps one process-wide picture, a brightness and a weak reference to the element showing it,
 * under a single lock. attach() and setExposure() may come in either order: the brightness is
 * stored even without an element and applied when one is attached.
 */
#include "SimCameraPicture.h"
#include "SimV4L2ControlDevice.h"
#include "V4L2Types.h"

#include <QMutex>
#include <QMutexLocker>

#include <gst/gst.h>

#include <algorithm>

namespace {

// Exposure time (100 us units) for a full step of brightness.
const double FULL_SCALE = 1000.0;

struct tPicture {
    QMutex lock;
    GWeakRef element;
    double brightness = 0.0;
    tPicture() { g_weak_ref_init(&element, nullptr); }
};

tPicture &picture()
{
    static tPicture p;
    return p;
}

// Any element of that name that has a brightness: videobalance, or one like it.
void apply(GstElement *element, double brightness)
{
    // Setting a property the element lacks would only draw a GObject warning, so such an element
    // is passed over.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "brightness"))
        g_object_set(element, "brightness", brightness, nullptr);
}

}

void SimCameraPicture::attach(GstElement *line)
{
    if (!line || !GST_IS_BIN(line))
        return;
    GstElement *element = gst_bin_get_by_name(GST_BIN(line), ELEMENT_NAME);
    if (!element)
        return;
    tPicture &p = picture();
    QMutexLocker lock(&p.lock);
    g_weak_ref_set(&p.element, element);
    apply(element, p.brightness);
    gst_object_unref(element);
}

double SimCameraPicture::brightnessFor(bool manual, int absolute)
{
    if (!manual)
        return 0.0;
    const int neutral = SimV4L2ControlDevice::moduleControls().value(V4L2::EXPOSURE_ABSOLUTE).value;
    // With the neutral value 250, a manual 750 gives 0.5 and 3 gives -0.247; 2047 would give 1.797
    // and is held to 1.
    return std::clamp((absolute - neutral) / FULL_SCALE, -1.0, 1.0);
}

void SimCameraPicture::setExposure(bool manual, int absolute)
{
    tPicture &p = picture();
    QMutexLocker lock(&p.lock);
    p.brightness = brightnessFor(manual, absolute);
    // Yields a reference of its own, or null once the pipeline has destroyed the element, so the
    // element cannot vanish during apply().
    auto *element = static_cast<GstElement *>(g_weak_ref_get(&p.element));
    if (!element)
        return;
    apply(element, p.brightness);
    gst_object_unref(element);
}
