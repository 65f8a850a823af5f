#include <gst/gl/gl.h>
#include <gst/gst.h>

#include "SharedGLDisplay.h"

#include <QtTest>

// The shared display: pipelines given it draw through its one context,
// whether it was made ahead or at the first pipeline, and a release lets
// the next one make a new context.
class TestSharedGLDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pipelinesDrawThroughTheOneContext_data();
    void pipelinesDrawThroughTheOneContext();
    void releaseLetsTheNextMakeANewContext();
    void withoutAShareAPipelineMakesItsOwn();

private:
    // Runs a GL line to its end; the context its upload drew through (a
    // reference, so that it outlives the line), or null.
    GstGLContext *runGlLine(SharedGLDisplay *shared);
};

void TestSharedGLDisplay::initTestCase()
{
    gst_init(nullptr, nullptr);
    GstElement *upload = gst_element_factory_make("glupload", nullptr);
    QVERIFY2(upload, "no GL elements here");
    gst_object_unref(upload);
}

GstGLContext *TestSharedGLDisplay::runGlLine(SharedGLDisplay *shared)
{
    GstElement *line = gst_parse_launch("videotestsrc num-buffers=3 ! video/x-raw,format=I420,width=64,height=64 "
                                        "! glupload name=up ! glcolorconvert ! gldownload ! fakesink",
                                        nullptr);
    if (!line)
        return nullptr;
    if (shared)
        shared->shareWith(line);
    gst_element_set_state(line, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(line);
    GstMessage *end = gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND,
                                                 GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ended = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end)
        gst_message_unref(end);
    gst_object_unref(bus);
    GstGLContext *context = nullptr;
    if (ended) {
        GstElement *upload = gst_bin_get_by_name(GST_BIN(line), "up");
        g_object_get(upload, "context", &context, nullptr);
        gst_object_unref(upload);
    }
    gst_element_set_state(line, GST_STATE_NULL);
    gst_object_unref(line);
    return context;
}

void TestSharedGLDisplay::pipelinesDrawThroughTheOneContext_data()
{
    QTest::addColumn<bool>("ahead");
    QTest::newRow("made ahead") << true;
    QTest::newRow("made with the first pipeline") << false;
}

void TestSharedGLDisplay::pipelinesDrawThroughTheOneContext()
{
    QFETCH(bool, ahead);
    SharedGLDisplay shared;
    if (ahead) {
        shared.prepare();
        QVERIFY(shared.hasContext());
    }
    GstGLContext *first = runGlLine(&shared);
    QVERIFY2(first, "the first GL line did not run");
    QVERIFY(shared.hasContext());
    // The first line's context is still referenced here: a second line that
    // made its own could not get the same object.
    GstGLContext *second = runGlLine(&shared);
    QVERIFY2(second, "the second GL line did not run");
    QCOMPARE(second, first);
    gst_object_unref(first);
    gst_object_unref(second);
}

void TestSharedGLDisplay::releaseLetsTheNextMakeANewContext()
{
    SharedGLDisplay shared;
    GstGLContext *before = runGlLine(&shared);
    QVERIFY(before);
    shared.release();
    QVERIFY(!shared.hasContext());
    GstGLContext *after = runGlLine(&shared);
    QVERIFY(after);
    QVERIFY(after != before);
    QVERIFY(shared.hasContext());
    gst_object_unref(before);
    gst_object_unref(after);
}

void TestSharedGLDisplay::withoutAShareAPipelineMakesItsOwn()
{
    SharedGLDisplay shared;
    shared.prepare();
    QVERIFY(shared.hasContext());
    GstGLContext *own = runGlLine(nullptr);
    GstGLContext *sharing = runGlLine(&shared);
    QVERIFY(own && sharing);
    QVERIFY(own != sharing);
    gst_object_unref(own);
    gst_object_unref(sharing);
}

QTEST_GUILESS_MAIN(TestSharedGLDisplay)
#include "tst_sharedgldisplay.moc"
