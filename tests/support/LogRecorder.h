/*
 * Gathers Qt's log messages in a list while an object lives: the constructor installs a static
 * handler that finds the object through sInstance, the destructor puts the previous handler back,
 * and a mutex guards the list against messages from other threads.
 */
#ifndef LOGRECORDER_H
#define LOGRECORDER_H

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Every message of the program, debug lines included, while it lives.
class LogRecorder
{
public:
    LogRecorder() { sInstance = this; mPrevious = qInstallMessageHandler(handler); }
    ~LogRecorder() { qInstallMessageHandler(mPrevious); sInstance = nullptr; }
    QStringList lines() const { QMutexLocker lock(&mLock); return mLines; }
    QString text() const { return lines().join(QLatin1Char('\n')); }
    void clear() { QMutexLocker lock(&mLock); mLines.clear(); }
    // Lines that hold the text.
    int count(const QString &text) const { return lines().filter(text).size(); }

private:
    // Nothing is passed on to mPrevious, so recorded messages are not printed.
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

#endif // LOGRECORDER_H
