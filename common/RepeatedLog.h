#ifndef REPEATEDLOG_H
#define REPEATEDLOG_H

#include <QString>

// A condition that may hold for every request or frame while it lasts (a
// link down, a client gone): its line is written once when it begins, the
// repeats are only counted, and their number is written once when it ends.
// Not thread-safe: one owner thread.
class RepeatedLog
{
public:
    explicit RepeatedLog(QString text);

    // The condition holds (again). Writes the line only the first time.
    void occurred();
    // The condition is over: writes how often it repeated, if it did.
    void ended();

    bool isActive() const { return mbActive; }
    // Occurrences since it began, the first one included.
    qint64 count() const { return mCount; }

private:
    QString mText;
    bool mbActive = false;
    qint64 mCount = 0;
};

#endif // REPEATEDLOG_H
