#ifndef PREPAREDLINE_H
#define PREPAREDLINE_H

#include <gst/gst.h>

#include <QString>

// A pipeline parsed ahead of its use, kept with the text it was parsed from.
// Parsing a recording's line costs its request milliseconds on the main
// thread; the idle time before the request can spend them instead. The line
// is only parsed, never set to a state: its source would bind its port and
// gather pictures the recording must not start with.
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
    // The line of this text, the caller's reference: the one held when it
    // was parsed from the same text (then none is held), else parsed now.
    // Null when the text does not parse.
    GstElement *take(const QString &text);
    // The line held (no reference given), or null.
    GstElement *line() const { return mLine; }

private:
    void clear();
    static GstElement *parse(const QString &text);

    GstElement *mLine = nullptr;
    QString mText;
};

#endif // PREPAREDLINE_H
