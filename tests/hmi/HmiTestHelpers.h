#ifndef HMITESTHELPERS_H
#define HMITESTHELPERS_H

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QThreadPool>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>

namespace HmiTest {

// Runs statements on an SQLite file through a connection of its own.
inline bool runSql(const QString &file, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hmitest"));
        db.setDatabaseName(file);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery query(db);
            ok = query.exec(sql) && ok;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hmitest"));
    return ok;
}

// Copies the translation files of the build to the unit's folder in a root.
inline int installTranslations(const QString &root)
{
    const QDir from(qEnvironmentVariable("VALD_BUILD_DIR") + QStringLiteral("/hmi/translations"));
    const QString to = root + QStringLiteral("/mnt/appdata/translations");
    QDir().mkpath(to);
    int copied = 0;
    const QStringList files = from.entryList({ QStringLiteral("*.dpm") }, QDir::Files);
    for (const QString &name : files)
        copied += QFile::copy(from.filePath(name), to + QLatin1Char('/') + name) ? 1 : 0;
    return copied;
}

// Runs work on a thread of the global pool, as the factory reset does, while
// this thread keeps its event loop going. True when the work ended in time.
inline bool runOnPoolThread(std::function<void()> work, int timeoutMs = 20000)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    QThreadPool::globalInstance()->start([work, done] {
        work();
        *done = true;
    });
    const QDeadlineTimer deadline(timeoutMs);
    while (!*done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return *done;
}

// Collects warnings of Qt itself (the SQL module's thread checks among them).
class WarningRecorder
{
public:
    WarningRecorder() { sInstance = this; mPrevious = qInstallMessageHandler(handler); }
    ~WarningRecorder() { qInstallMessageHandler(mPrevious); sInstance = nullptr; }
    QStringList lines() const { QMutexLocker lock(&mLock); return mLines; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
    {
        if (type >= QtWarningMsg && sInstance) {
            QMutexLocker lock(&sInstance->mLock);
            sInstance->mLines.append(msg);
        }
        if (sInstance && sInstance->mPrevious)
            sInstance->mPrevious(type, ctx, msg);
    }
    static inline WarningRecorder *sInstance = nullptr;
    QtMessageHandler mPrevious = nullptr;
    mutable QMutex mLock;
    QStringList mLines;
};

}

#endif // HMITESTHELPERS_H
