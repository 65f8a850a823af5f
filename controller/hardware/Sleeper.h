#ifndef SLEEPER_H
#define SLEEPER_H

#include <QThread>

// Kept by the microcontroller link as its own; it has no behaviour: the link
// sleeps with QThread's static functions.
class Sleeper : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;
    ~Sleeper() override;
};

#endif // SLEEPER_H
