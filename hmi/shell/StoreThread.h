#ifndef STORETHREAD_H
#define STORETHREAD_H

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace StoreThread {

// A Qt SQL connection may only be used on the thread that opened it. Work on
// a store that another thread asks for (the factory reset runs on a pool
// thread) is run on the store's own thread; the caller waits for it.
inline void runOnOwnThread(QObject *store, const char *slot)
{
    if (QThread::currentThread() == store->thread())
        QMetaObject::invokeMethod(store, slot, Qt::DirectConnection);
    else
        QMetaObject::invokeMethod(store, slot, Qt::BlockingQueuedConnection);
}

// The same for work that reports whether it succeeded.
inline bool runOnOwnThreadWithResult(QObject *store, const char *slot)
{
    bool ok = false;
    const Qt::ConnectionType type = QThread::currentThread() == store->thread() ? Qt::DirectConnection
                                                                               : Qt::BlockingQueuedConnection;
    if (!QMetaObject::invokeMethod(store, slot, type, Q_RETURN_ARG(bool, ok)))
        return false;
    return ok;
}

}

#endif // STORETHREAD_H
