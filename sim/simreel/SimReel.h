#ifndef SIMREEL_H
#define SIMREEL_H

#include <QByteArray>
#include <QObject>
#include <QString>

class QTimer;
class ValdMqttClient;
typedef struct _GstElement GstElement;

// A cable reel for the simulation and the tests: a client of the reel's
// broker as the reel's own software is, it answers the unit's gets and
// requests, publishes its battery, meter count, sonde and version, and sends
// a test picture as RTP/JPEG to the unit's reel video port, with its meter
// count drawn in, as the reel's camera shows it.
class SimReel : public QObject
{
    Q_OBJECT
public:
    struct tOptions {
        QString brokerHost = QStringLiteral("127.0.0.1");
        int brokerPort = 1883;
        QString user = QStringLiteral("Valdrix");
        QByteArray password;
        QString videoHost = QStringLiteral("127.0.0.1");
        int videoPort = 5600;   // 0: no video
        QString ssid;           // published when set (the reel's access point)
        int reportMSec = 1000;
    };

    explicit SimReel(const tOptions &options, QObject *parent = nullptr);
    ~SimReel() override;

    // Connects (and reconnects while the broker is away) and starts the video.
    bool start();
    bool isConnected() const;
    double meterLength() const { return mLength; }
    // The meter count as the picture shows it: "12.34m", or "ft" in feet.
    QString meterText() const;

signals:
    void connected();
    // Every request the unit sent, as it came.
    void requestReceived(const QString &topic, const QByteArray &payload);

private:
    void onConnected();
    void onRequest(const QString &topic, const QByteArray &payload);
    void answerGet(const QString &root);
    void applySet(const QString &topic, const QByteArray &payload);
    void handleFirmware(const QString &leaf, const QByteArray &payload);
    void report();
    void publish(const char *root, const char *leaf, const QByteArray &payload);
    bool startVideo();
    void setLength(double length);
    void showMeter();
    QByteArray engineeringInfo() const;

    tOptions mOptions;
    ValdMqttClient *mClient = nullptr;
    QTimer *mReportTimer = nullptr;
    GstElement *mVideo = nullptr;

    int mBattery = 87;
    double mLength = 0.0;
    int mUnits = 0;
    int mSonde = 0;
    int mLed = 3;
    double mZoom = 1.0;
    bool mUiu = false;
    QByteArray mFirmwareChecksum;
    int mReports = 0;
};

#endif // SIMREEL_H
