#ifndef CLOCKHANDLER_H
#define CLOCKHANDLER_H

#include <QDateTime>
#include <QMetaType>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace CLOCK {

// How receivers show the date: 1 "MM/dd/yy", 2 "dd/MM/yy", 3 "yyyy/MM/dd".
enum eDATE_FMT { DATE_FMT_MONTH_FIRST = 1, DATE_FMT_DAY_FIRST = 2, DATE_FMT_YEAR_FIRST = 3 };
// How receivers show the time: 1 "hh:mm:ss A", 2 "hh:mm:ss".
enum eTIME_FMT { TIME_FMT_12H = 1, TIME_FMT_24H = 2 };

struct tDateTime {
    eDATE_FMT dateFmt = DATE_FMT_DAY_FIRST;
    eTIME_FMT timeFmt = TIME_FMT_12H;
    QDateTime dateTime;
};

}

Q_DECLARE_METATYPE(CLOCK::tDateTime)

// Owns the system clock: every period it copies the system time into the
// hardware clock and publishes the local date and time with the display
// formats in force. Its slots set time, date and zone and publish at once.
class ClockHandler : public QThread
{
    Q_OBJECT
public:
    static constexpr int PERIOD_MSEC = 30000;
    // The years the unit's clocks can hold: the system time from 1970 and
    // the hardware clock up to 2037 (a 32-bit time).
    static constexpr int FIRST_YEAR = 1970;
    static constexpr int LAST_YEAR = 2037;
    // A date that exists and that the clocks can hold.
    static bool isSettableDate(int day, int month, int year);

    explicit ClockHandler(int periodMSec = PERIOD_MSEC);
    ~ClockHandler() override;

signals:
    void updateDateTime(CLOCK::tDateTime dt);

public slots:
    void setTime(int hr, int min);
    void setDate(int day, int month, int year);
    // False, with the clock left as it is, for a text that does not parse.
    bool setDateAndTime(QString dateAndTime);
    void setTimeFormat(CLOCK::eTIME_FMT fmt);
    void setDateFormat(CLOCK::eDATE_FMT fmt);
    void setTimezone(QString timezoneFilePath);
    void forceUpdate();

private slots:
    void run() override;

private:
    QByteArray execCmdLine(const QString &cmdLine);
    void syncHardwareClock();
    // Takes the current local time into the record and returns a copy.
    CLOCK::tDateTime takeCurrentTime();
    bool isZoneFile(const QString &path) const;
    // The canonical path of a zone file inside the zone tree; empty otherwise.
    QString checkedZoneFile(const QString &path) const;

    CLOCK::tDateTime mDateTime;
    std::atomic<bool> mRunning{ true };
    const int mPeriodMSec;
    QMutex mLock;
    QWaitCondition mWakeUp;
};

#endif // CLOCKHANDLER_H
