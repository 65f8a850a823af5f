#ifndef TERMINATIONSIGNAL_H
#define TERMINATIONSIGNAL_H

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT as a Qt signal in the thread that installed them.
// A process forked from this one that has not yet run its own program keeps
// the handler: there it ends the process at once, so that such a child, left
// waiting for a parent that died, neither outlives us nor keeps our sockets
// (the bus name among them).
class TerminationSignal : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

    // Takes over both signals; false if that failed (errno is kept).
    bool install();

signals:
    void requested(int signal);

private:
    void onReadable();

    QSocketNotifier *mNotifier = nullptr;
};

#endif // TERMINATIONSIGNAL_H
