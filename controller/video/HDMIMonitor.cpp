// GLib's headers name a struct member "signals": include them before any Qt header.
#include <gst/gl/gl.h>

#include "HDMIMonitor.h"
#include "DkTypes.h"
#include "DravikMain.h"
#include "GstFSM.h"
#include "MorvReel.h"
#include "ProjectMain.h"
#include "SimCameraPicture.h"
#include "SysEnv.h"
#include "ValdPipeline.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

namespace {

constexpr int REEL_WIFI_MQTT_CONNECTED = MORV_REEL::WIFI_STATE_MQTT_CONNECTED;
// How long a recording may take to close its file when the HDMI output
// takes the camera.
constexpr int RECORDING_END_MSEC = 5000;

const char LAUNCH_WESTON[] = "/mnt/app/scripts/launchWeston.sh";

QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

}

HDMIMonitor::HDMIMonitor(DravikMain &main, ValdPipeline *pipeline)
    : QObject(nullptr)
    , mMain(main)
    , mPipeline(pipeline ? pipeline : main.videoPipeline())
    , mStepTimer(new QTimer(this))
{
    mStepTimer->setSingleShot(true);
}

HDMIMonitor::~HDMIMonitor()
{
    disconnect(mRecordingWatch);
    closeHDMIPipeline();
}

void HDMIMonitor::setPauses(int connectMSec, int closeMSec)
{
    mConnectPauseMSec = connectMSec;
    mClosePauseMSec = closeMSec;
}

void HDMIMonitor::handleHDMIStatus(QString status)
{
    if (mState == eHDMI_OFF && status == QLatin1String("connected")) {
        mState = eHDMI_ENDING_RECORDING;
        endRecording();
    } else if (mState != eHDMI_OFF && status == QLatin1String("disconnected")) {
        if (mState != eHDMI_ON) {
            cancelConnect();
            return;
        }
        closeHDMIPipeline();
        execCmdLine(QStringLiteral("killall"), { QStringLiteral("weston") });
        mPipeline->init();
        mState = eHDMI_OFF;
    }
}

// A recording that runs when the display takes the camera is ended as the
// user would end it, so that its file is complete and reported; the main
// pipeline's shut-down alone would cut it off. Its end comes as a status
// report; the camera is taken then, or after the limit.
void HDMIMonitor::endRecording()
{
    GstFSM *fsm = mPipeline->fsm();
    if (!fsm->isVideoActive() && !fsm->isVideoStarting()) {
        takeCamera();
        return;
    }
    mRecordingWatch = connect(mPipeline, &ValdPipelineBase::updateGstStatus, this, [this, fsm] {
        if (!fsm->isVideoActive() && !fsm->isVideoStarting())
            recordingEnded();
    });
    disconnect(mStepTimer, nullptr, this, nullptr);
    connect(mStepTimer, &QTimer::timeout, this, [this] {
        qWarning() << "recording did not end before the HDMI output started";
        recordingEnded();
    });
    mStepTimer->start(RECORDING_END_MSEC);
    if (fsm->isVideoStarting())
        fsm->stopWhenStarted();
    else
        fsm->parser(GstFSMTypes::GST_EVENT_STOP_VIDEO_REQUEST);
    if (mState == eHDMI_ENDING_RECORDING && !fsm->isVideoActive() && !fsm->isVideoStarting())
        recordingEnded();
}

void HDMIMonitor::recordingEnded()
{
    disconnect(mRecordingWatch);
    mStepTimer->stop();
    if (mState == eHDMI_ENDING_RECORDING)
        takeCamera();
}

// The main pipeline lets go of the camera and the compositor starts; the
// display pipeline follows once it had its time.
void HDMIMonitor::takeCamera()
{
    mState = eHDMI_STARTING;
    mPipeline->processShutItDownRightNow();
    execCmdLine(QStringLiteral("killall"), { QStringLiteral("weston") });
    // The compositor's runtime folder goes to it alone.
    QProcessEnvironment runtime;
    runtime.insert(QStringLiteral("XDG_RUNTIME_DIR"), DK_TYPES::runtimeDir());
    execCmdLine(QString::fromLatin1(LAUNCH_WESTON), {}, runtime);
    if (mConnectPauseMSec <= 0) {
        showOnDisplay();
        return;
    }
    disconnect(mStepTimer, nullptr, this, nullptr);
    connect(mStepTimer, &QTimer::timeout, this, &HDMIMonitor::showOnDisplay);
    mStepTimer->start(mConnectPauseMSec);
}

void HDMIMonitor::showOnDisplay()
{
    if (mState != eHDMI_STARTING)
        return;
    launchHDMIPipeline();
    mState = eHDMI_ON;
}

// Unplugged before the output was up: what was done is undone.
void HDMIMonitor::cancelConnect()
{
    disconnect(mRecordingWatch);
    mStepTimer->stop();
    const bool cameraTaken = mState == eHDMI_STARTING;
    mState = eHDMI_OFF;
    if (cameraTaken) {
        execCmdLine(QStringLiteral("killall"), { QStringLiteral("weston") });
        mPipeline->init();
    }
}

void HDMIMonitor::launchHDMIPipeline()
{
    // The reel link's own state decides, not the pipeline's source.
    const ProjectMain *project = mMain.projectMain();
    if (project && project->reelDin9Link() == 1)
        launchReelHDMIPipeline(ValdPipeline::reelWiredAddress());
    else if (mPipeline->reelWifiLinkState() == REEL_WIFI_MQTT_CONNECTED)
        launchReelHDMIPipeline(mPipeline->reelWifiAddress());
    else
        launchQuellHDMIPipeline();
    if (mHDMIPipeline)
        gst_element_set_state(mHDMIPipeline, GST_STATE_PLAYING);
}

QString HDMIMonitor::displayTail() const
{
    return QStringLiteral("glupload ! glcolorconvert ! glupisup name=uiu zrot=%1 zoom=%2 "
                          "! glimagesinkelement sync=false async=false")
            .arg(mRotation)
            .arg(QString::number(mZoom, 'g', 6));
}

QString HDMIMonitor::reelLaunchLine(const QString &address) const
{
    return QStringLiteral("udpsrc uri=udp://%1:%2 do-timestamp=true "
                          "! application/x-rtp,payload=96,encoding-name=H264,media=video,profile=main "
                          "! rtph264depay ! queue leaky=1 ! avdec_h264 ! video/x-raw,format=I420 ! queue leaky=1 ! ")
                   .arg(address)
                   .arg(ValdPipeline::reelVideoPort())
            + displayTail();
}

QString HDMIMonitor::quellLaunchLine() const
{
    // The camera module, or what stands in for it where there is none.
    QString source = ValdPipeline::cameraSourceDescription();
    if (source.isEmpty()) {
        const QString node = mPipeline->videoNode();
        source = QStringLiteral("v4l2src device=%1").arg(quoted(node.isEmpty() ? node : SysEnv::path(node)));
    }
    return source
            + QStringLiteral(" ! image/jpeg,width=1280,height=720,framerate=30/1 ! jpegparse ! jpegdec "
                             "! video/x-raw,format=I420 ! queue leaky=1 ! ")
            + displayTail();
}

void HDMIMonitor::launchReelHDMIPipeline(const QString &address)
{
    launch(reelLaunchLine(address));
}

void HDMIMonitor::launchQuellHDMIPipeline()
{
    launch(quellLaunchLine());
}

void HDMIMonitor::launch(const QString &description)
{
    qDebug().noquote() << description;
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    g_clear_error(&error);
    SimCameraPicture::attach(pipeline);
    if (pipeline)
        giveDisplay(pipeline);
    mHDMIPipeline = pipeline;
}

// The sink draws on the display itself, never into a Wayland compositor's
// session (without the compositor's runtime folder GL finds none). The
// folder stays in the process environment: other threads read it meanwhile,
// and changing it under them can crash them.
void HDMIMonitor::giveDisplay(GstElement *pipeline)
{
    GstGLDisplay *display = gst_gl_display_new_with_type(
            GstGLDisplayType(GST_GL_DISPLAY_TYPE_ANY & ~GST_GL_DISPLAY_TYPE_WAYLAND));
    GstContext *context = gst_context_new(GST_GL_DISPLAY_CONTEXT_TYPE, TRUE);
    gst_context_set_gl_display(context, display);
    gst_element_set_context(pipeline, context);
    gst_context_unref(context);
    gst_object_unref(display);
}

void HDMIMonitor::closeHDMIPipeline()
{
    if (mHDMIPipeline) {
        gst_element_set_state(mHDMIPipeline, GST_STATE_NULL);
        QThread::msleep(static_cast<unsigned long>(mClosePauseMSec));
        gst_object_unref(mHDMIPipeline);
        mHDMIPipeline = nullptr;
    }
}

QByteArray HDMIMonitor::execCmdLine(QString program, QStringList arguments, const QProcessEnvironment &environment)
{
    if (!ValdProcess::startDetached(program, arguments, environment))
        qWarning() << "could not start" << program;
    return QByteArray();
}

GstElement *HDMIMonitor::uiuElement() const
{
    if (mState != eHDMI_ON || !mHDMIPipeline)
        return nullptr;
    GstElement *uiu = gst_bin_get_by_name(GST_BIN(mHDMIPipeline), "uiu");
    if (!uiu)
        qWarning() << "GST element " << "uiu" << "is NULL";
    return uiu;
}

void HDMIMonitor::updateUiUAngle(int angle)
{
    mRotation = angle;
    if (GstElement *uiu = uiuElement()) {
        g_object_set(uiu, "zrot", angle, nullptr);
        gst_object_unref(uiu);
    }
}

void HDMIMonitor::updateZoomLevel(double zoom)
{
    mZoom = zoom;
    if (GstElement *uiu = uiuElement()) {
        g_object_set(uiu, "zoom", zoom, nullptr);
        gst_object_unref(uiu);
    }
}
