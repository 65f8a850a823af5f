/*
 * Holds at most one parsed pipeline together with its text, so that take() can hand it over
 * without parsing; a different text drops it and is parsed on the spot.
 */
#include "PreparedLine.h"

PreparedLine::~PreparedLine()
{
    clear();
}

void PreparedLine::prepare(const QString &text)
{
    if (mLine && text == mText)
        return;
    clear();
    if (text.isEmpty())
        return;
    mLine = parse(text);
    if (mLine)
        mText = text;
}

void PreparedLine::warmStage(const QStringList &stage, GstCaps *caps)
{
    if (mLine && !mStage.holds())
        mStage.start(mLine, stage, caps);
}

GstElement *PreparedLine::take(const QString &text)
{
    if (mLine && text == mText) {
        // The stage's thread must be done drawing before the caller gets the line.
        mStage.wait();
        GstElement *line = mLine;
        mLine = nullptr;
        mText.clear();
        return line;
    }
    clear();
    return parse(text);
}

void PreparedLine::clear()
{
    // The stage works on the line's elements, so it stops before the reference goes.
    mStage.stop();
    if (mLine)
        gst_object_unref(mLine);
    mLine = nullptr;
    mText.clear();
}

GstElement *PreparedLine::parse(const QString &text)
{
    GstElement *line = gst_parse_launch(text.toUtf8().constData(), nullptr);
    // Sinking the floating reference makes it one the holder owns and must release.
    return line ? GST_ELEMENT(gst_object_ref_sink(line)) : nullptr;
}
