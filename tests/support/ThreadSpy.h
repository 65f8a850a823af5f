#ifndef THREADSPY_H
#define THREADSPY_H

#include <QList>
#include <QObject>
#include <QTest>
#include <QVariant>

#include <type_traits>

// Records the signals of an object that emits from a thread of its own. The
// signal is delivered queued into the test's thread, so a record can only
// arrive while the test waits: no report slips in between a state change and
// the wait for its answer, and the records are never touched by two threads.
class ThreadSpy : public QObject
{
public:
    template <typename Sender, typename... Args>
    ThreadSpy(Sender *sender, void (Sender::*signal)(Args...))
    {
        connect(sender, signal, this,
                [this](Args... args) { mRecords.append(QVariantList{ QVariant::fromValue(std::decay_t<Args>(args))... }); },
                Qt::QueuedConnection);
    }

    // Waits for one more record.
    bool wait(int msec = 5000)
    {
        const int before = mRecords.size();
        return QTest::qWaitFor([&] { return mRecords.size() > before; }, msec);
    }

    int count() const { return mRecords.size(); }
    bool isEmpty() const { return mRecords.isEmpty(); }
    void clear() { mRecords.clear(); }
    const QVariantList &last() const { return mRecords.last(); }
    const QVariantList &at(int i) const { return mRecords.at(i); }
    const QList<QVariantList> &records() const { return mRecords; }

private:
    QList<QVariantList> mRecords;
};

#endif // THREADSPY_H
