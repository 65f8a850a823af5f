#ifndef HMILINKHELPERS_H
#define HMILINKHELPERS_H

#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QtGlobal>

#include <csignal>

namespace HmiTest {

// Ends a program as the system does (SIGTERM), and for good if it hangs.
inline void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}

// Every message of the program, debug lines included, while it lives.
class LogRecorder
{
public:
    LogRecorder() { sInstance = this; mPrevious = qInstallMessageHandler(handler); }
    ~LogRecorder() { qInstallMessageHandler(mPrevious); sInstance = nullptr; }
    QStringList lines() const { QMutexLocker lock(&mLock); return mLines; }
    QString text() const { return lines().join(QLatin1Char('\n')); }
    void clear() { QMutexLocker lock(&mLock); mLines.clear(); }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        if (sInstance) {
            QMutexLocker lock(&sInstance->mLock);
            sInstance->mLines.append(msg);
        }
    }
    static inline LogRecorder *sInstance = nullptr;
    QtMessageHandler mPrevious = nullptr;
    mutable QMutex mLock;
    QStringList mLines;
};

}

#endif // HMILINKHELPERS_H
