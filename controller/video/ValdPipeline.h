#ifndef VALDPIPELINE_H
#define VALDPIPELINE_H

#include "PreparedLine.h"
#include "SharedGLDisplay.h"
#include "ValdPipelineBase.h"

#include <mutex>

// What feeds the raw tee.
enum VideoSource {
    VIDEO_SRC_NONE = 0,      // no camera: the still picture
    VIDEO_SRC_QUELL = 1,     // the camera module (V4L2, motion JPEG)
    VIDEO_SRC_REEL_DIN9 = 2, // the reel over the wired link
    VIDEO_SRC_REEL_WIFI = 3  // the reel over its Wi-Fi
};

// "NONE", "Quell", "REEL DIN9", "REEL wifi"; "???" for any other value.
QString videoSourceName(int source);

// The controller's concrete live pipeline: chooses the source that feeds the
// raw tee, builds its chain and the display branch's clients for it.
class ValdPipeline : public ValdPipelineBase
{
    Q_OBJECT
    // The HDMI output follows the reel links as the pipeline knows them.
    friend class HDMIMonitor;

public:
    explicit ValdPipeline(DravikMain &main);
    ~ValdPipeline() override;

    VideoSource videoSource() const { return mVideoSource; }
    QString videoNode() const { return mVideoDevice; }

    void updateVideoNode(VideoNamespace::VideoNodeList nodes) override;
    bool getIsVideoPipelinePlaying() override;
    GstElement *recordPipeline() const { return mRecordPipeline; }
    // The next recording's line, parsed while the unit is idle.
    const PreparedLine &nextRecording() const { return mNextRecording; }

    // Where the reel's video arrives and what stands for the camera module;
    // settings so that the simulation and the tests stay on loopback.
    static QString reelWiredAddress();
    static int reelVideoPort();
    static QString cameraSourceDescription();
    // How long a recording may take to come to play before it is given up.
    static int recordingStartLimit();
    // Ends a running recording with a complete, announced file before the
    // unit goes down; returns at once when none runs.
    void endRecording() { finishRecording(); }
    void finishRecordingNow() override { finishRecording(); }

public slots:
    void processUpdatePitchAngle(int angle) override;
    void enableReelDin9Video(bool enable);
    void enableReelWifiVideo(bool enable);

protected:
    // What the pipeline reads of its neighbours: the accessory handler's
    // accessory (-1 none, 6 camera module, 7 locator, 8 reel on the wired
    // connector), the reel link's Wi-Fi state and the Wi-Fi address.
    virtual int accessoryDevice() const;
    virtual int reelWifiLinkState() const;
    virtual QString reelWifiAddress() const;

    void linkRawPipeline() override;
    void unlinkRawPipeline() override;
    void linkDisplayPipeline() override;
    void unlinkDisplayPipeline() override;
    void linkPicturePipeline() override {}
    void unlinkPicturePipeline() override {}
    void linkEncoder() override;
    void unlinkEncoder() override;
    void blockPicturePipeline() override;
    void sendPictureLocation() override;
    void stopOnceWritten() override;
    bool recordingHoldsPicture() const override { return mbPictureRecorded; }
    void startVideo(bool) override;
    void stopVideo(bool) override;
    void linkVideoPipeline() override;
    void unlinkVideoPipeline() override;
    void setTimeStamp(bool enable) override;
    QString getTimeStampFormat() override;
    QString getCustomPicFilePath() override;
    QString getCustomVidFilePath() override;
    void linkNoImageSrcPipeline() override;
    void unlinkNoImageSrcPipeline() override;

    void linkQuellPipeline();
    void unlinkQuellPipeline();
    void linkH264ReelPipeline(bool din9);
    void unlinkH264ReelPipeline();
    void linkJpegReelPipeline(bool din9);
    void unlinkJpegReelPipeline();
    void addRawTee();
    void linkJPEGVideoPipelineWUpIsUp();
    void linkJPEGVideoPipelineWOUpIsUp();
    void linkH264VideoPipelineWUpIsUp();
    void linkH264VideoPipelineWOUpIsUp();
    void linkReelJpegVideoPipeline();
    void linkVideoPipelineWOUpIsUp();
    void unlinkVideoPipelineWOUpIsUp();
    void unlinkVideoPipelineWUpIsUp();
    void initTimeStamp();

    static gboolean sQuellModuleDisconnectCallback(GstBus *bus, GstMessage *message, gpointer data);

private:
    void switchSource(VideoSource source);
    void ensurePipeline();
    GstElement *makeCameraSource();
    void finishChainLink(bool withFakeSink);
    void removeChain(std::initializer_list<GstElement **> chain);
    void watchCameraErrors();
    void launchRecording(const QString &description, bool withRotation, bool withPitch);
    QString jpegCameraLine();
    QString jpegReelLine() const;
    QString recordingLine();
    void prepareNextRecording();
    static QStringList glStage();
    void warmNextStage();
    GstCaps *stagePictureCaps();
    static GstPadProbeReturn sKeepStageCaps(GstPad *pad, GstPadProbeInfo *info, gpointer data);
    void watchFirstPicture();
    void keepDecoderOffGL();
    void followTurnAndZoom();
    void sameCapsBothWays();
    static void holdCaps(GstElement *capsFilter, GstCaps *caps);
    static void sTurnOrZoomChanged(GObject *stage, GParamSpec *, gpointer data);
    static GstPadProbeReturn sFirstPictureThroughGL(GstPad *pad, GstPadProbeInfo *, gpointer stage);
    static void chooseWay(GstElement *selector, GstElement *stage, bool throughGL);
    void linkReelChain(bool din9, int payload, const char *encoding);
    QString cameraLineHead() const;
    QString reelLineHead() const;
    QString rotationStage() const;
    QString clockStage(int ypad, int xpad);
    static QString encoderQueue();
    static QString jpegQueue();
    static QString leakyQueue(const char *name, quint64 maxTime);
    void boundEncoderQueueBytes();
    static bool cameraFrameRate(GstPad *rawInput, gint *num, gint *den);
    static GstPadProbeReturn sEncoderQueueCaps(GstPad *pad, GstPadProbeInfo *info, gpointer rawInput);
    void finishRecording();
    void endRecordingInBackground();
    void abortUnlessPlayingIn(int msec);
    void abortUnlessEndedIn(int msec);
    bool endLateLineAtTheMuxer();
    void endAtTheMuxer();
    bool recordingEndedWithin(GstClockTime wait);
    bool endRecordingOnError(GstObject *source, const GError *error) override;
    QString pitchText() const;

    VideoSource mVideoSource = VIDEO_SRC_NONE;
    GstElement *mImageFileSrc = nullptr;
    GstElement *mImagePngDec = nullptr;
    GstElement *mImageFreeze = nullptr;
    GstElement *mImageConvert = nullptr;
    GstElement *mImageCaps = nullptr;
    GstElement *mImageEncoder = nullptr;
    GstElement *mReelSource = nullptr;
    GstElement *mCamVideoRate = nullptr;
    GstElement *mCamVideoRateCaps = nullptr;
    GstElement *mRecordPipeline = nullptr;
    guint mRecordBusWatch = 0;
    // Which recording a late callback or timer belongs to.
    quint64 mRecordGeneration = 0;
    // Its end of stream was sent for a source switch; the bus brings the end.
    bool mbRecordingEnding = false;
    // Its file sink failed; the errors that follow end nothing more.
    bool mbWriteFailed = false;
    // Its muxer's inputs were given their end of stream directly.
    bool mbMuxerEnded = false;
    // A picture reached the recording's muxer (set on its streaming thread).
    std::atomic<bool> mbPictureRecorded { false };
    bool mbPictureWritten = false;
    bool mbCameraErrorsWatched = false;
    // The recording lines' GL context, made ahead of the first recording.
    SharedGLDisplay mGlDisplay;
    PreparedLine mNextRecording;
    bool mbPreparePending = false;
    // The pictures' caps at the GL stage of the last camera recording, set on its streaming thread.
    std::mutex mStageCapsLock;
    GstCaps *mStageCaps = nullptr;
};

#endif // VALDPIPELINE_H
