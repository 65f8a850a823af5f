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

}

#endif // STORETHREAD_H
