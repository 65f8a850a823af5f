#ifndef HDMIMONITOR_H
#define HDMIMONITOR_H

#include <gst/gst.h>

#include <QByteArray>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QTimer;

class DravikMain;
class ValdPipeline;

// The HDMI output. While a display is attached ("connected" from the device
// interface) the camera belongs to a display pipeline of its own, ending in
// the GL sink on the compositor; the main pipeline is down meanwhile and
// comes back with the same source on "disconnected". Rotation and zoom are
// kept for the next launch and sent to its "uiu" element while it runs.
class HDMIMonitor : public QObject
{
    Q_OBJECT
public:
    // The pipeline defaults to the controller's video pipeline.
    explicit HDMIMonitor(DravikMain &main, ValdPipeline *pipeline = nullptr);
    ~HDMIMonitor() override;

    void handleHDMIStatus(QString status);
    void updateUiUAngle(int angle);
    void updateZoomLevel(double zoom);

    void launchHDMIPipeline();
    void launchReelHDMIPipeline(const QString &address);
    void launchQuellHDMIPipeline();
    void closeHDMIPipeline();
    QByteArray execCmdLine(QString program, QStringList arguments,
                           const QProcessEnvironment &environment = QProcessEnvironment());

    // From the first "connected" on, while the output is being set up too.
    bool isActive() const { return mState != eHDMI_OFF; }
    GstElement *hdmiPipeline() const { return mHDMIPipeline; }
    // The launch descriptions as they would be run now.
    QString reelLaunchLine(const QString &address) const;
    QString quellLaunchLine() const;

    // The waits for the compositor (2 s) and for the display pipeline to let
    // go of the camera (1 s); the simulation and tests shorten them.
    void setPauses(int connectMSec, int closeMSec);

private:
    enum eHDMIState { eHDMI_OFF, eHDMI_ENDING_RECORDING, eHDMI_STARTING, eHDMI_ON };

    // The connect path, one step per state; no step waits on the thread, so
    // requests in between run whole, and a second "connected" finds the
    // state already taken.
    void endRecording();
    void recordingEnded();
    void takeCamera();
    void showOnDisplay();
    void cancelConnect();

    void launch(const QString &description);
    static void giveDisplay(GstElement *pipeline);
    QString displayTail() const;
    // The running display pipeline's "uiu" element (a new reference), or null.
    GstElement *uiuElement() const;

    DravikMain &mMain;
    ValdPipeline *mPipeline;
    eHDMIState mState = eHDMI_OFF;
    QTimer *mStepTimer = nullptr;
    QMetaObject::Connection mRecordingWatch;
    GstElement *mHDMIPipeline = nullptr;
    int mRotation = 0;
    double mZoom = 1.0;
    int mConnectPauseMSec = 2000;
    int mClosePauseMSec = 1000;
};

#endif // HDMIMONITOR_H
