#ifndef TIEDPROCESS_H
#define TIEDPROCESS_H

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

// A program a test starts that ends with the test, whatever way the test
// ends: a crash, an abort or a kill leaves no daemon behind holding a bus
// name, a port or a card folder for the next test. Start it from the thread
// that lives as long as it: the kernel ties it to that thread.
class TiedProcess : public QProcess
{
public:
    // SIGTERM for a program that must stop what it started itself.
    explicit TiedProcess(int signal = SIGKILL) : mSignal(signal), mTest(::getpid()) {}

protected:
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, mSignal);
        // The test died before the tie was made.
        if (::getppid() != mTest)
            ::_exit(127);
    }

private:
    const int mSignal;
    const pid_t mTest;
};

#endif // TIEDPROCESS_H
