#ifndef DATALOGGER_H
#define DATALOGGER_H

#include "DkTypes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTimer;

// Writes the engineering record as one CSV line per second while logging is
// on. It asks for each record with requestDataPacket; the owner refills the
// record and hands it back to logData. Logging stops by itself when the
// card's free space falls below what a capture needs.
class DataLogger : public QObject
{
    Q_OBJECT
public:
    static constexpr int LOG_MSEC = 1000;
    // The capture path stops a recording below 30 MiB free; the log yields first.
    static constexpr qint64 MIN_FREE_BYTES = 30LL * 1024 * 1024;

    explicit DataLogger(const QString &path);
    ~DataLogger() override;

    void init(DK_TYPES::tMorvEngInfo *record, bool enabled);
    void start();
    void stop();
    void logData(DK_TYPES::tMorvEngInfo *record);

    bool isLogging() const { return mLogging; }
    QString heading() const { return mHeading; }
    static QStringList columnNames();

    // The unit's values are one second and MIN_FREE_BYTES.
    void setInterval(int msec);
    void setMinFreeBytes(qint64 bytes) { mMinFreeBytes = bytes; }

signals:
    void requestDataPacket();

private slots:
    void onLogTimerExp();

private:
    bool writeLine(const QString &line);
    bool hasRoomForLog() const;

    QString mPath;
    bool mLogging = false;
    QTimer *mLogTimer = nullptr;
    QString mHeading;
    QElapsedTimer *mElapsed = nullptr;
    qint64 mMinFreeBytes = MIN_FREE_BYTES;
};

#endif // DATALOGGER_H
