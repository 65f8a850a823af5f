#ifndef DATALOGGER_H
#define DATALOGGER_H

#include "DkTypes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTimer;

// Writes the engineering record as one CSV line per second while logging is
// on. It asks for each record with requestDataPacket; the owner refills the
// record and hands it back to logData. Lines are written only while the
// card is mounted, never into the bare mount folder on the root file system.
class DataLogger : public QObject
{
    Q_OBJECT
public:
    static constexpr int LOG_MSEC = 1000;

    explicit DataLogger(const QString &path);
    ~DataLogger() override;

    void init(DK_TYPES::tMorvEngInfo *record, bool enabled);
    void start();
    void stop();
    void logData(DK_TYPES::tMorvEngInfo *record);

    bool isLogging() const { return mLogging; }
    QString heading() const { return mHeading; }
    static QStringList columnNames();

    // The unit's value is one second.
    void setInterval(int msec);

signals:
    void requestDataPacket();

private slots:
    void onLogTimerExp();

private:
    bool writeLine(const QString &line);
    bool isCardMounted() const;

    QString mPath;
    bool mLogging = false;
    QTimer *mLogTimer = nullptr;
    QString mHeading;
    QElapsedTimer *mElapsed = nullptr;
};

#endif // DATALOGGER_H
