#ifndef VALDPIPELINEBASE_H
#define VALDPIPELINEBASE_H

#include <gst/gst.h>

#include "DkTypes.h"
#include "GstFSMTypes.h"
#include "ValdGstTypes.h"
#include "VideoNodeList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <atomic>

class DravikMain;
class GstFSM;

// The controller's live video pipeline: the main GStreamer pipeline, the tee
// "rawtee" where the source's stream is split, and the branches hung on it.
// The fake-sink branch always holds the last frame; the display branch sends
// the picture as RTP to the user interface, the recorder and the streaming
// server on loopback. The state machine it owns sequences every change; the
// concrete pipeline supplies the source side through the pure hooks.
class ValdPipelineBase : public QObject
{
    Q_OBJECT
    friend class GstFSM;

public:
    explicit ValdPipelineBase(DravikMain &main);

    // The recording's headset lookup: the PulseAudio source of the connected
    // Bluetooth headset, empty when none (none while no lookup is set).
    void setBluetoothSourceLookup(std::function<QString()> lookup) { mBluetoothSource = std::move(lookup); }
    QString bluetoothAudioSource() const { return mBluetoothSource ? mBluetoothSource() : QString(); }
    ~ValdPipelineBase() override;

    // Sends GST_EVENT_INIT: the concrete pipeline links its current source.
    void init();

    GstFSM *fsm() const { return mFsm; }
    GstElement *pipeline() const { return mPipeline; }
    GstElement *rawFakeSink() const { return mRawFakeSink; }

    // The first pipeline constructed; static GStreamer callbacks reach it here.
    static ValdPipelineBase *theValdPipelineBase;

    // Loopback ports of the display branch's clients (settings, unit defaults).
    static int uiVideoPort();
    static int recorderVideoPort();
    static int streamServerVideoPort();
    // Where the RTSP UDP branch sends its RTP/H.264 (not the streaming
    // server's port, which carries the display branch's RTP/JPEG).
    static int rtspUdpPort();

    virtual void updateVideoNode(VideoNamespace::VideoNodeList nodes);
    virtual bool getIsVideoPipelinePlaying();

    void linkFakeSink();
    void unlinkFakeSink();
    void linkDisplayPipeline(GstElement *tee, VALD_GST_TYPES::ePayloaderType type, const QString &extraClients);
    void unlinkDisplayPipeline(GstElement *tee);
    void unlinkH264DisplayPipeline(GstElement *tee);
    void setPipelineNull();

    GstElement *encoderTee() const { return mEncoderTee; }
    GstElement *udpSink() const { return mUdpSink; }
    // Where files named by requests may be written (the storage locations
    // as the D-Bus service gets them); a request path outside is refused.
    void setStorageLocations(const QStringList &locations);

    // Writes the fake sink's last buffer to a file as it is; false when
    // there is none or it cannot be written.
    bool saveFrame(const QString &path);
    // The same for a photo: only a JPEG picture is written, and never over
    // a file.
    bool savePicture(const QString &path);
    virtual void setMeterStamp(bool enable);
    void enableMicrophone(bool enable);
    void updateOverlay(const QString &text);
    bool isTimeStampEnabled() const { return mbTimeStamp; }
    bool isMeterStampEnabled() const { return mbMeterStamp; }
    bool isMicrophoneEnabled() const { return mbMicrophoneEnabled; }
    double zoomLevel() const { return mZoom; }
    int rollAngle() const { return mRollAngle; }
    QString videoFile() const { return mVideoFile; }
    QString pictureFile() const { return mPictureFile; }

    // The microphone: a GStreamer description standing in for it where the
    // unit's sound card does not exist (setting AUDIO_SOURCE); empty: ALSA.
    static QString audioSourceDescription();

    // Bus watch of a recording pipeline: playing, end of stream and errors
    // become state-machine events of theValdPipelineBase.
    static gboolean sVideoPipelineCallback(GstBus *bus, GstMessage *message, gpointer data);
    // A bus watch for the main pipeline: errors, warnings and the end of the
    // stream are logged, the pipeline's own state changes too.
    static gboolean sMainBusCallback(GstBus *bus, GstMessage *message, gpointer data);

    // The fill levels of a queue, as one line: "[name] EVENT: ... buffers =
    // n/max. ... bytes = n/max. ... sec = n/max"; a measure at its limit is
    // marked "full". Logged as a warning when asked, else at debug level.
    static QString printQStatus(GstElement *queue, const QString &event, const QString &name, bool warn);
    // Handlers of a queue's "overrun", "pushing", "running" and "underrun"
    // signals, which print its report.
    static void sQOverrunCallback(GstElement *queue, gpointer data);
    static void sQPushingCallback(GstElement *queue, gpointer data);
    static void sQRunningCallback(GstElement *queue, gpointer data);
    static void sQUnderrunCallback(GstElement *queue, gpointer data);

    // Re-multiplexes the temporary recording into the current recording
    // file in a pipeline of its own; true while that runs.
    void remuxVideo();
    bool isRemuxing() const { return mRemuxPipeline != nullptr; }
    static gboolean sParseLaunchEOSCallback(GstBus *bus, GstMessage *message, gpointer data);

signals:
    void pictureCreated(QString filename);
    void videoCreated(QString filename);
    void updateGstStatus(int status);
    // The time stamp was switched; the streaming server follows it.
    void updateTimeStampEnabled(bool enabled);
    void captureAction(int action);
    void captureStatus(int status);

public slots:
    virtual void setPipelinePlaying();
    virtual void setPipelinePaused();

    // gstRequest codes from D-Bus.
    void processDbusRequest(int request, QString arg);
    virtual void processTakePicture(QString location);
    virtual void processVideoCapture(QString location);
    void processVideoCapture();
    void processStartRTSPServer();
    void processStopRTSPServer();
    void processShutItDownRightNow();
    virtual void processUpdateRollAngle(int angle);
    virtual void processUpdatePitchAngle(int angle);
    virtual void processUpdateZoomLevel(double zoom);

protected:
    // Hooks the state machine calls. By default the recording is a branch of
    // the main pipeline behind the encoder tee, written as H.264 in Matroska.
    virtual void startVideo(bool viaRawBlock);
    virtual void stopVideo(bool);
    virtual void startUDP(bool viaRawBlock);
    virtual void stopUDP(bool alsoUnlinkEncoder);
    virtual void linkVideoPipeline();
    virtual void unlinkVideoPipeline();
    virtual void linkNoImageSrcPipeline() {}
    virtual void unlinkNoImageSrcPipeline() {}
    virtual void linkRTSPEncoder();
    virtual void unlinkRTSPEncoder();
    virtual void linkUDPPipeline();
    virtual void unlinkUDPPipeline();
    // Probes that end the picture branch once one frame reached its file.
    virtual void blockPicturePipeline();
    virtual void linkRawPipeline() = 0;
    // Pure; its body only takes the main pipeline to the null state.
    virtual void unlinkRawPipeline() = 0;
    virtual void linkDisplayPipeline() = 0;
    virtual void unlinkDisplayPipeline() = 0;
    virtual void linkPicturePipeline() = 0;
    virtual void unlinkPicturePipeline() = 0;
    virtual void linkEncoder() = 0;
    virtual void unlinkEncoder() = 0;
    // A picture branch on a tee: one frame of it into the file, as it is,
    // as PNG or as JPEG.
    void linkPicturePipeline(GstElement *tee, VALD_GST_TYPES::ePictureEncoder encoder, const QString &file);
    void unlinkPicturePipeline(GstElement *tee);
    // The raw-junction block on the encoder tee: the state machine gets
    // GST_EVENT_RAW_BLOCKED once no data flows into that tee. False without one.
    bool blockEncoderPipeline();
    // The encoder branch: decodes the JPEG stream of a tee and encodes it
    // again into a second tee.
    void linkEncoder(GstElement *inputTee, VALD_GST_TYPES::ePipelineEncoder encoder, GstElement **outputTee);
    void unlinkEncoder(GstElement *inputTee, GstElement *outputTee);

    // Waits for a moment at which the fake-sink branch is idle; the state
    // machine then gets GST_EVENT_RAW_BLOCKED.
    virtual void blockRawPipeline();
    virtual void setTimeStamp(bool enable);
    // The concrete pipeline names these.
    virtual QString getTimeStampFormat() = 0;
    virtual QString getCustomPicFilePath() = 0;
    virtual QString getCustomVidFilePath() = 0;
    // The board's light for what the pipeline does; nothing on this unit
    // acts on it.
    virtual void sendLightStateEvent(DK_TYPES::eLEDStates state);

    // The microphone branch, built in the recording's bin and joined to mMux.
    void linkAudio(GstElement *bin);
    void unlinkAudio(GstElement *bin);
    virtual void sendPictureLocation();
    virtual void sendVideoLocation();
    // A stop asked for while the recording started: by default at once; a
    // recording of its own ends once its file got data.
    virtual void stopOnceWritten();
    // Ends a running recording with its complete file before the live
    // pipeline goes down; waits for it. The base records inside that pipeline.
    virtual void finishRecordingNow() {}
    // An error on the recording's bus that ends the recording as a stop
    // does, file and all; false: the error aborts it.
    virtual bool endRecordingOnError(GstObject *, const GError *) { return false; }
    // Removes the file of an aborted recording that never played or holds
    // nothing: a file no player can open is no recording.
    void discardUnfinishedRecording(bool neverPlayed);
    // Whether the last recording got a picture into its file.
    virtual bool recordingHoldsPicture() const { return true; }
    bool hasVideoTeePad() const { return mVideoTeePad != nullptr; }
    // Whether the fake-sink branch's last buffer is a picture to save: a
    // JPEG, whatever the source (after the reel, its last RTP packet stays
    // there until the first picture arrives).
    bool holdsPicture() const;

    static GstPadProbeReturn sRawFakeSinkBlockedCallback(GstPad *pad, GstPadProbeInfo *info, gpointer data);
    static GstPadProbeReturn sEncoderTeeBlockingCallback(GstPad *pad, GstPadProbeInfo *info, gpointer data);
    static GstPadProbeReturn sUnlinkUDPPipelineBlockingCallback(GstPad *pad, GstPadProbeInfo *info,
                                                                gpointer data);
    static GstPadProbeReturn sUnlinkVideoPipelineBlockingCallback(GstPad *pad, GstPadProbeInfo *info,
                                                                  gpointer data);
    static GstPadProbeReturn sRawTeeSrcPadPicturePipelineBlockingCallback(GstPad *pad, GstPadProbeInfo *info,
                                                                          gpointer data);
    static GstPadProbeReturn sPictureSinkDataBlockingCallback(GstPad *pad, GstPadProbeInfo *info, gpointer data);

    // What a blocking probe on the encoder tee links (1 the recording
    // branch, 2 the RTSP UDP branch), and whether an unlink takes the
    // encoder branch with it.
    struct tProbeAction {
        ValdPipelineBase *pipeline;
        int action;
        // Handed to the main thread once; the pad stays blocked until then.
        std::atomic<bool> queued { false };
    };
    struct tUnlinkRequest {
        ValdPipelineBase *pipeline;
        bool unlinkEncoder;
        // The probe acted once; it stays until its pad goes.
        std::atomic<bool> eosSent { false };
    };
    // Shared by the two picture probes.
    struct tPictureProbeState {
        ValdPipelineBase *pipeline;
        int segments = 0;
        int segmentLimit = 1;
        std::atomic<bool> done { false };
        // The branch's end is under way: the tee pad drops all until it goes.
        std::atomic<bool> ending { false };
        // Probes that still hold the record; the last one frees it.
        std::atomic<int> holders { 0 };
    };

    GstElement *mPipeline = nullptr;
    GstElement *mCameraSource = nullptr;
    GstElement *mRawCaps = nullptr;
    GstElement *mUiu = nullptr;
    GstPad *mVideoTeePad = nullptr;
    GstElement *mRawTee = nullptr;
    GstElement *mRawQueue = nullptr;
    GstElement *mRawFakeSink = nullptr;
    GstElement *mDisplayQueue = nullptr;
    GstElement *mDisplayPayloader = nullptr;
    GstElement *mDisplayUdpSink = nullptr;
    GstPad *mDisplayTeePad = nullptr;
    GstElement *mPitchOverlay = nullptr;
    GstElement *mEncoderQueue = nullptr;
    GstElement *mEncoderDecoder = nullptr;
    GstElement *mEncoderConvert = nullptr;
    GstElement *mEncoderRate = nullptr;
    GstElement *mEncoder = nullptr;
    GstElement *mEncoderCaps = nullptr;
    GstCaps *mEncoderCapsValue = nullptr;
    GstElement *mEncoderTee = nullptr;
    GstPad *mEncoderTeePad = nullptr;
    GstElement *mUdpQueue = nullptr;
    GstElement *mUdpPayloader = nullptr;
    GstElement *mUdpSink = nullptr;
    GstPad *mUdpTeePad = nullptr;
    GstElement *mMux = nullptr;
    GstElement *mVideoQueue = nullptr;
    GstElement *mVideoParser = nullptr;
    GstElement *mMuxQueue = nullptr;
    GstElement *mVideoSink = nullptr;
    GstElement *mPictureQueue = nullptr;
    GstElement *mPictureDecoder = nullptr;
    GstElement *mPictureConvert = nullptr;
    GstElement *mPictureEncoder = nullptr;
    GstElement *mPictureCaps = nullptr;
    GstElement *mPictureClock = nullptr;
    GstElement *mPictureSink = nullptr;
    GstPad *mPictureTeePad = nullptr;
    GstElement *mRemuxPipeline = nullptr;
    guint mRemuxBusWatch = 0;
    GstElement *mAudioSource = nullptr;
    GstElement *mAudioCaps = nullptr;
    GstElement *mRecordQueue = nullptr;
    GstElement *mAudioConvert = nullptr;
    GstElement *mAudioResample = nullptr;
    GstElement *mAudioEncoder = nullptr;
    GstElement *mAudioQueue = nullptr;
    GstPad *mAudioMuxPad = nullptr;
    QStringList mStorageLocations;

    DravikMain &mMain;
    GstFSM *mFsm = nullptr;

    QString mPictureFile;
    QString mVideoFile;
    bool mbMicrophoneEnabled = false;
    bool mbTimeStamp = false;
    std::function<QString()> mBluetoothSource;
    bool mbMeterStamp = false;
    QString mVideoDevice;
    double mZoom = 1.0;
    int mRollAngle = 0;
    int mPitchAngle = 0;

    // The recording's microphone: the stand-in's description, the connected
    // headset's PulseAudio source, or the board's own (a floating reference).
    GstElement *makeAudioSource();

private:
    // The RTSP UDP branch asked to come off (1, 2 with the encoder); done on
    // the main thread, never inside the probe on the pad it releases.
    void finishRtspTeardown();
    int mRtspTeardown = 0;
    // What a blocked encoder tee waits for the main thread to link (1, 2);
    // a stop before that cancels it.
    void linkAtEncoderTee(int action);
    int mPendingEncoderAction = 0;

    void releaseDisplayElements();
    void releaseRemux();
    void watchRecordingEnd();
};

#endif // VALDPIPELINEBASE_H
