#ifndef GSTFSM_H
#define GSTFSM_H

#include "GstFSMTypes.h"

#include <QObject>

class ValdPipelineBase;

// Sequences every change of the live pipeline. Events come from D-Bus
// requests, bus watches, pad probes and the source links; each goes to the
// handler of the current state, which calls the pipeline's hooks. Every event
// a handler counts as handled is reported through the pipeline's
// updateGstStatus with the state reached.
//
// The machine belongs to the thread it was created on. Events from any other
// thread (pad probes run on streaming threads) are queued to it, so the state
// and the flags are only ever touched there; an event from its own thread,
// also one nested inside a handler, is handled at once.
class GstFSM : public QObject
{
    Q_OBJECT
public:
    explicit GstFSM(ValdPipelineBase *pipeline);

    void parser(GstFSMTypes::FSMEvent event);
    void setFSMState(GstFSMTypes::FSMState state);

    GstFSMTypes::FSMState state() const { return mState; }
    bool isPicturePending() const { return mbPicturePending; }
    bool isVideoActive() const { return mbVideoActive; }
    // A recording was asked for and does not play yet.
    bool isVideoStarting() const { return mbVideoStarting; }
    // A stop that came while the recording starts: it is ended once it plays.
    void stopWhenStarted();
    bool isStopWhenStarted() const { return mbStopWhenStarted; }
    bool isAudioRestart() const { return mbAudioRestart; }

private:
    void dispatch(GstFSMTypes::FSMEvent event);
    bool refuse(GstFSMTypes::FSMEvent event);

    bool initParser(GstFSMTypes::FSMEvent event);
    bool idleParser(GstFSMTypes::FSMEvent event);
    bool displayParser(GstFSMTypes::FSMEvent event);
    bool rtspParser(GstFSMTypes::FSMEvent event);
    bool picParser(GstFSMTypes::FSMEvent event);
    bool videoParser(GstFSMTypes::FSMEvent event);
    bool disp_rtsp_video_parser(GstFSMTypes::FSMEvent event);
    bool disp_rtsp_parser(GstFSMTypes::FSMEvent event);
    bool disp_video_parser(GstFSMTypes::FSMEvent event);
    bool rtsp_video_parser(GstFSMTypes::FSMEvent event);

    bool startPicture();
    bool stopPicture();
    bool startRecording(bool viaRawBlock, bool report);
    bool enterRecording(GstFSMTypes::FSMState next);
    void clearRecordingFlags();
    void stopVideoOrAbort(bool stopArgument);
    bool finishVideo(GstFSMTypes::FSMState next);
    bool abortVideo(GstFSMTypes::FSMState next, bool stop);

    ValdPipelineBase *mPipelineBase;
    GstFSMTypes::FSMState mState = GstFSMTypes::GST_STATE_INIT;
    bool mbPicturePending = false;
    bool mbVideoActive = false;
    bool mbAudioRestart = false;
    bool mbVideoStarting = false;
    bool mbStopWhenStarted = false;
};

#endif // GSTFSM_H
