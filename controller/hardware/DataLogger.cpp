/*
 * Appends comma-separated lines to the file at the given path, paced by a timer that asks for data
 * instead of reading it. init builds the heading and starts the elapsed clock, start writes the
 * heading and runs the timer, and each timeout emits requestDataPacket, after which logData turns
 * the record it is handed into one line. Heading and records both pass through writeLine, which
 * opens, syncs and closes the file for each line.
 */
#include "DataLogger.h"
#include "MountTable.h"
#include "SysEnv.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

DataLogger::DataLogger(const QString &path)
    : QObject(nullptr)
    , mPath(path)
    , mLogTimer(new QTimer)
    , mElapsed(new QElapsedTimer)
{
    mLogTimer->setInterval(LOG_MSEC);
    connect(mLogTimer, &QTimer::timeout, this, &DataLogger::onLogTimerExp);
}

DataLogger::~DataLogger()
{
    delete mLogTimer;
    delete mElapsed;
}

QStringList DataLogger::columnNames()
{
    return { QStringLiteral("Batt Adc"), QStringLiteral("Batt Pct"), QStringLiteral("REEL TEMP VAL"),
             QStringLiteral("App Status"), QStringLiteral("TotalPowerCycleCount"), QStringLiteral("TotalRuntime (s)"),
             QStringLiteral("CPU Temp(C)"), QStringLiteral("GPU Temp(C)"), QStringLiteral("Batt Temp ADC"),
             QStringLiteral("Video Node"), QStringLiteral("Is Temp Sensor OK"),
             QStringLiteral("Is UIU Controller OK"), QStringLiteral("Is Data Logging") };
}

void DataLogger::setInterval(int msec)
{
    mLogTimer->setInterval(msec);
}

void DataLogger::init(DK_TYPES::tMorvEngInfo *record, bool enabled)
{
    Q_UNUSED(record)
    mHeading = columnNames().join(QLatin1Char(','));
    mLogging = enabled;
    mElapsed->start();
    if (enabled)
        start();
}

void DataLogger::start()
{
    mLogging = true;
    // The file is opened for append, so each start adds another heading line below whatever is
    // already there.
    writeLine(QStringLiteral("Time,") + mHeading);
    mLogTimer->start();
}

void DataLogger::stop()
{
    mLogging = false;
    mLogTimer->stop();
}

void DataLogger::onLogTimerExp()
{
    if (mLogging)
        emit requestDataPacket();
}

void DataLogger::logData(DK_TYPES::tMorvEngInfo *record)
{
    // A record that arrives after stop, in answer to an earlier request, is dropped here.
    if (!mLogging || !record)
        return;
    // Whole seconds since init, rounded down: 2999 ms gives 2. A stop and start in between does
    // not reset the count.
    const QString time = QString::number(mElapsed->elapsed() / 1000);
    writeLine(time + QLatin1Char(',') + DK_TYPES::engInfoText(*record).join(QLatin1Char(',')));
}

bool DataLogger::isCardMounted() const
{
    return MountTable::isMountPoint(SysEnv::unitPath(QFileInfo(mPath).absolutePath()));
}

bool DataLogger::writeLine(const QString &line)
{
    QFile file(mPath);
    if (!isCardMounted() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCritical() << "cannot open the file " << mPath;
        return false;
    }
    QTextStream out(&file);
    out << line << "\n";
    out.flush();
    // Only this file needs to reach the card, not every file system.
    const bool ok = file.flush() && ::fsync(file.handle()) == 0;
    if (!ok)
        qCritical() << "cannot write the file " << mPath;
    file.close();
    return ok;
}
