/*
 * Keeps and publishes the local time, and sets clock and zone through the date and hwclock
 * programs and the localtime link. The thread's loop copies the system time to the hardware clock,
 * emits it with the display formats, then sleeps until the period ends or the destructor wakes it.
 * The slots do not run in that loop, so mLock guards the shared record; it is released while
 * programs run and signals are emitted.
 */
#include "ClockHandler.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char LOCALTIME_FILE_PATH[] = "/etc/localtime";
const char ZONEINFO_PATH[] = "/usr/share/zoneinfo";

}

ClockHandler::ClockHandler(int periodMSec)
    : QThread(nullptr)
    , mPeriodMSec(periodMSec)
{
    setObjectName(QStringLiteral("ClockThr"));
    // The signal is emitted from this thread; queued delivery to receivers in other threads needs
    // the type registered by name.
    qRegisterMetaType<CLOCK::tDateTime>("CLOCK::tDateTime");
}

ClockHandler::~ClockHandler()
{
    {
        // The flag changes under the lock so that the wake-up cannot fall between the loop's test
        // and its wait and get lost.
        QMutexLocker locker(&mLock);
        mRunning = false;
        mWakeUp.wakeAll();
    }
    // Outside the locked block: run() must take mLock again before it can see the flag and end.
    wait();
}

void ClockHandler::run()
{
    QMutexLocker locker(&mLock);
    while (mRunning) {
        // takeCurrentTime locks mLock itself, and the mutex is not recursive, so holding it here
        // would deadlock.
        locker.unlock();
        syncHardwareClock();
        emit updateDateTime(takeCurrentTime());
        locker.relock();
        // Tested again because the destructor may have cleared the flag while the lock was free;
        // waiting then would hold it up for a whole period.
        if (mRunning)
            mWakeUp.wait(&mLock, static_cast<unsigned long>(mPeriodMSec));
    }
}

CLOCK::tDateTime ClockHandler::takeCurrentTime()
{
    QMutexLocker locker(&mLock);
    mDateTime.dateTime = QDateTime::currentDateTime();
    return mDateTime;
}

void ClockHandler::forceUpdate()
{
    emit updateDateTime(takeCurrentTime());
}

void ClockHandler::setTime(int hr, int min)
{
    // Hour 7 and minute 5 give "7:5:00". hwclock has to run after date, or it would store the old
    // time.
    execCmdLine(QStringLiteral("date +%T --s=\"%1:%2:00\"").arg(hr).arg(min));
    syncHardwareClock();
    forceUpdate();
}

bool ClockHandler::isSettableDate(int day, int month, int year)
{
    // QDate knows month lengths and leap years: 29 February 2024 passes, 29 February 2023 does
    // not.
    return year >= FIRST_YEAR && year <= LAST_YEAR && QDate::isValid(year, month, day);
}

void ClockHandler::setDate(int day, int month, int year)
{
    // date and hwclock would take some of the others and leave a clock
    // that cannot be read back.
    if (!isSettableDate(day, month, year)) {
        qWarning() << "date refused, clock left as it is:" << year << month << day;
        return;
    }
    // The time of day is read now: the last published time can be a whole
    // period old and would set the clock back.
    const QTime now = QTime::currentTime();
    // The quotes keep date and time in one argument when execCmdLine splits the line: --s=2024-3-5
    // 14:7:9.
    execCmdLine(QStringLiteral("date +%F%T --s=\"%1-%2-%3 %4:%5:%6\"")
                        .arg(year).arg(month).arg(day).arg(now.hour()).arg(now.minute()).arg(now.second()));
    syncHardwareClock();
    forceUpdate();
}

bool ClockHandler::setDateAndTime(QString dateAndTime)
{
    const QDateTime dt = QDateTime::fromString(dateAndTime, QStringLiteral("yyyy'-'MM'-'dd' 'HH':'mm':'ss"));
    // A text that does not parse would set the clock to zeros.
    if (!dt.isValid() || !isSettableDate(dt.date().day(), dt.date().month(), dt.date().year())) {
        qWarning() << "date and time not understood, clock left as it is:" << dateAndTime;
        return false;
    }
    // The date goes first, carrying the present time of day, which setTime then replaces. Each
    // step publishes, so receivers get two updates.
    setDate(dt.date().day(), dt.date().month(), dt.date().year());
    setTime(dt.time().hour(), dt.time().minute());
    return true;
}

void ClockHandler::setTimeFormat(CLOCK::eTIME_FMT fmt)
{
    // Nothing is emitted here; receivers see the new format with the next publication.
    QMutexLocker locker(&mLock);
    mDateTime.timeFmt = fmt;
}

void ClockHandler::setDateFormat(CLOCK::eDATE_FMT fmt)
{
    QMutexLocker locker(&mLock);
    mDateTime.dateFmt = fmt;
}

void ClockHandler::setTimezone(QString timezoneFilePath)
{
    const QString zoneFile = SysEnv::path(timezoneFilePath);
    if (!QFileInfo::exists(zoneFile)) {
        qWarning() << "Timezone" << timezoneFilePath << "does not exist";
        return;
    }
    // Only a zone file of the system's own tree may become the local zone;
    // the link points at the file that was checked, not at the name given.
    const QString checked = checkedZoneFile(zoneFile);
    if (checked.isEmpty()) {
        qWarning() << "Timezone" << timezoneFilePath << "is not a zone file of" << ZONEINFO_PATH << ", local time left as it is";
        return;
    }
    const QString localtime = SysEnv::path(QString::fromLatin1(LOCALTIME_FILE_PATH));
    const QFileInfo current(localtime);
    // Creating a link fails when the name is taken, and a dangling link does not count as
    // existing, hence both tests.
    if (current.exists() || current.isSymLink())
        QFile::remove(localtime);
    if (!QFile::link(checked, localtime))
        qWarning() << "Could not make timezone symlink";
}

bool ClockHandler::isZoneFile(const QString &path) const
{
    return !checkedZoneFile(path).isEmpty();
}

QString ClockHandler::checkedZoneFile(const QString &path) const
{
    const QString tree = QFileInfo(SysEnv::path(QString::fromLatin1(ZONEINFO_PATH))).canonicalFilePath();
    const QFileInfo info(path);
    const QString target = info.canonicalFilePath();
    // Both paths are canonical, so links and ".." are resolved before the comparison. The added
    // slash keeps out a neighbour such as "/usr/share/zoneinfo-old"; without the test for an empty
    // tree the prefix would be just "/" and match everything.
    if (tree.isEmpty() || !info.isFile() || !target.startsWith(tree + QLatin1Char('/')))
        return QString();
    QFile file(target);
    // Compiled zone files begin with "TZif"; the tree also holds plain text tables, which are
    // refused here.
    if (!file.open(QIODevice::ReadOnly) || file.read(4) != "TZif")
        return QString();
    return target;
}

QByteArray ClockHandler::execCmdLine(const QString &cmdLine)
{
    QStringList words = QProcess::splitCommand(cmdLine);
    if (words.isEmpty())
        return QByteArray();
    const QString program = words.takeFirst();
    return ValdProcess::run(program, words, -1).output;
}

void ClockHandler::syncHardwareClock()
{
    execCmdLine(QStringLiteral("hwclock -w --localtime"));
}
