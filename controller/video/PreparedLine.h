#ifndef PREPAREDLINE_H
#define PREPAREDLINE_H

#include "StageWarmer.h"

#include <gst/gst.h>

#include <QString>

// A pipeline parsed ahead of its use, kept with the text it was parsed from.
// Parsing a recording's line costs its request milliseconds on the main
// thread; the idle time before the request can spend them instead. The line
// is only parsed, never set to a state: its source would bind its port and
// gather pictures the recording must not start with. A stage of it may be
// started ahead of it (StageWarmer).
class PreparedLine
{
public:
    PreparedLine() = default;
    ~PreparedLine();
    PreparedLine(const PreparedLine &) = delete;
    PreparedLine &operator=(const PreparedLine &) = delete;

    // Parses the text unless the line held was parsed from it; an empty
    // text lets go of the line held.
    void prepare(const QString &text);
    // Starts the elements of the line held named in STAGE and draws one
    // picture of CAPS through them, on a thread of their own; nothing when
    // no line is held or its stage is already started.
    void warmStage(const QStringList &stage, GstCaps *caps);
    // The line of this text, the caller's reference: the one held when it
    // was parsed from the same text (then none is held), else parsed now.
    // Null when the text does not parse. A stage started ahead stays out of
    // the line's state changes until handOver().
    GstElement *take(const QString &text);
    // The line taken was set to its state: its stage follows it from now on.
    void handOver() { mStage.handOver(); }
    // The line held (no reference given), or null.
    GstElement *line() const { return mLine; }
    // Whether the stage of the line held is started ahead and has drawn its
    // picture (waits for that).
    bool isStageWarm() { return mStage.holds() && mStage.wait(); }

private:
    void clear();
    static GstElement *parse(const QString &text);

    GstElement *mLine = nullptr;
    QString mText;
    StageWarmer mStage;
};

#endif // PREPAREDLINE_H
