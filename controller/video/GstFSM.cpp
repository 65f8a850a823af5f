/*
 * Turns events into calls of the pipeline's hooks and changes of state. parser brings an event to
 * the machine's thread; dispatch first handles a picture's raw block and the immediate shut-down,
 * which apply in every state, and hands the rest to the handler of mState. The handlers share
 * helpers for pictures and recordings, whose progress is kept in flags because a recording is
 * requested well before the state shows it. A handler's result decides only whether
 * updateGstStatus is emitted: false can also mean that the event was acted on quietly.
 */
#include "GstFSM.h"
#include "ValdPipelineBase.h"

#include <QDebug>
#include <QThread>

using namespace GstFSMTypes;

GstFSM::GstFSM(ValdPipelineBase *pipeline)
    : QObject(nullptr)
    , mPipelineBase(pipeline)
{
}

void GstFSM::parser(FSMEvent event)
{
    // Because an event from the machine's own thread is dispatched directly, it overtakes events
    // from other threads that still wait in the queue.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, event] { dispatch(event); }, Qt::QueuedConnection);
        return;
    }
    dispatch(event);
}

void GstFSM::setFSMState(FSMState state)
{
    qDebug().noquote() << QStringLiteral("New FSM State: ") + stateName(state);
    mState = state;
}

void GstFSM::dispatch(FSMEvent event)
{
    qDebug().noquote() << QStringLiteral("Got Event: ") + eventName(event) + QStringLiteral(" in State: ")
            + stateName(mState);

    // While a picture is pending, a raw block belongs to it and never reaches the state's handler.
    // The flag stays up until GST_EVENT_STOP_PIC, and no status is emitted here.
    if (event == GST_EVENT_RAW_BLOCKED && mbPicturePending) {
        qDebug() << "Raw pipeline is blocked while taking picture, add picture pipeline";
        mPipelineBase->linkPicturePipeline();
        mPipelineBase->blockPicturePipeline();
        return;
    }

    if (event == GST_EVENT_SHUT_IT_DOWN_RIGHT_NOW) {
        qDebug() << "SHUTTING IT DOWN RIGHT NOW";
        // The recording is finished while the raw chain that feeds it is still linked. Afterwards
        // the machine is in GST_STATE_INIT and needs GST_EVENT_INIT and GST_EVENT_INIT_RAW before
        // it accepts requests again.
        mPipelineBase->finishRecordingNow();
        mPipelineBase->unlinkRawPipeline();
        setFSMState(GST_STATE_INIT);
        // The recording ends with the raw chain; its end of stream arrives
        // while the machine is in its initial state and is refused there, so
        // the flags must not outlive it or every later record tap is refused.
        mbAudioRestart = false;
        clearRecordingFlags();
        return;
    }

    bool handled = false;
    switch (mState) {
    case GST_STATE_INIT: handled = initParser(event); break;
    // Both idle states accept the same events; they differ only in the value reported, 1 or 2.
    case GST_STATE_IDLE:
    case GST_STATE_IDLE_ABORTED: handled = idleParser(event); break;
    case GST_STATE_DISPLAY: handled = displayParser(event); break;
    case GST_STATE_RTSP: handled = rtspParser(event); break;
    case GST_STATE_PIC: handled = picParser(event); break;
    case GST_STATE_VIDEO: handled = videoParser(event); break;
    case GST_STATE_DISP_RTSP_VIDEO: handled = disp_rtsp_video_parser(event); break;
    case GST_STATE_DISP_RTSP: handled = disp_rtsp_parser(event); break;
    case GST_STATE_DISP_VIDEO: handled = disp_video_parser(event); break;
    case GST_STATE_RTSP_VIDEO: handled = rtsp_video_parser(event); break;
    }

    if (!handled) {
        qDebug() << "No gstreamer action taken";
        return;
    }
    qDebug() << "Valid state change, action taken";
    // mState is read after the handler ran, so the new state is reported: GST_EVENT_START_DISP in
    // idle emits 3.
    emit mPipelineBase->updateGstStatus(mState);
}

// Changes nothing and returns false, so a handler can return its result directly and no status
// goes out.
bool GstFSM::refuse(FSMEvent)
{
    switch (mState) {
    case GST_STATE_INIT: qDebug() << "Invalid State"; break;
    case GST_STATE_IDLE:
    case GST_STATE_IDLE_ABORTED: qDebug() << "Invalid State Change"; break;
    default: qWarning() << "Invalid State"; break;
    }
    return false;
}

// Every state takes its picture at a raw block: a request that waited for
// nothing would stay pending for ever and take the next raw block meant for
// another branch.
bool GstFSM::startPicture()
{
    // The flag is raised before the block is requested. A block reported at once from this thread
    // would otherwise be dispatched to the state's handler and link the wrong branch.
    mbPicturePending = true;
    mPipelineBase->blockRawPipeline();
    return true;
}

bool GstFSM::stopPicture()
{
    // From here on raw blocks go to the state's handler again. The status is emitted although the
    // state did not change.
    mbPicturePending = false;
    mPipelineBase->sendPictureLocation();
    return true;
}

void GstFSM::stopWhenStarted()
{
    // Without a starting recording the request is dropped, so it cannot end a later one.
    if (mbVideoStarting)
        mbStopWhenStarted = true;
}

void GstFSM::clearRecordingFlags()
{
    // mbAudioRestart is left alone here; the shut-down clears it separately.
    mbVideoActive = false;
    mbVideoStarting = false;
    mbStopWhenStarted = false;
}

// The recording is asked for; until it plays (or fails) it is starting, and
// a second record request is a stop, not a new start.
bool GstFSM::startRecording(bool viaRawBlock, bool report)
{
    // Both flags are set before startVideo, so that an event it raises on this thread already
    // finds the recording starting. mState stays as it is until GST_EVENT_START_VIDEO arrives.
    mbVideoStarting = true;
    mbStopWhenStarted = false;
    mPipelineBase->startVideo(viaRawBlock);
    return report;
}

// The recording plays. A stop asked for while it started ends it now, once
// something reached its file.
bool GstFSM::enterRecording(FSMState next)
{
    mbVideoActive = true;
    mbVideoStarting = false;
    // The state changes before the delayed stop is passed on, since the states without a recording
    // refuse GST_EVENT_STOP_VIDEO_REQUEST and GST_EVENT_STOP_VIDEO.
    setFSMState(next);
    if (mbStopWhenStarted) {
        mbStopWhenStarted = false;
        mPipelineBase->stopOnceWritten();
    }
    return true;
}

// A stop request ends a playing recording with its end of stream; one that
// never came to play is aborted at once.
void GstFSM::stopVideoOrAbort(bool stopArgument)
{
    // The abort is dispatched inside the current handler and emits its own status. In
    // GST_STATE_VIDEO, for example, it moves to GST_STATE_IDLE_ABORTED and reports 2; the outer
    // handler then returns false, so there is no second report.
    if (mPipelineBase->getIsVideoPipelinePlaying())
        mPipelineBase->stopVideo(stopArgument);
    else
        parser(GST_EVENT_ABORT_VIDEO);
}

// The end of stream reached the file: whatever else runs, the finished
// recording is released, so that the next request starts a new one.
bool GstFSM::finishVideo(FSMState next)
{
    setFSMState(next);
    mPipelineBase->unlinkVideoPipeline();
    mPipelineBase->sendVideoLocation();
    // The flags must be down before dispatch emits the status: HDMIMonitor reads them in its slot
    // to learn that the recording has ended and the camera can be taken.
    clearRecordingFlags();
    return true;
}

// A recording that failed or was aborted is released in every state; with
// one running (stop) it first gets its end of stream.
// A recording that never played, or left its file empty, leaves no file.
bool GstFSM::abortVideo(FSMState next, bool stop)
{
    // Both values are taken before clearRecordingFlags wipes them. An abort while starting gives
    // played = false and calls discardUnfinishedRecording(true); one while playing passes false;
    // with no recording the call is left out.
    const bool hadRecording = mbVideoActive || mbVideoStarting;
    const bool played = mbVideoActive;
    // The end of stream has to be requested while the recording branch is still linked. Handlers
    // of states without a recording pass false.
    if (stop)
        mPipelineBase->stopVideo(true);
    mPipelineBase->unlinkVideoPipeline();
    clearRecordingFlags();
    if (hadRecording)
        mPipelineBase->discardUnfinishedRecording(!played);
    setFSMState(next);
    return true;
}

bool GstFSM::initParser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_INIT:
        // Only linking begins here. The state stays GST_STATE_INIT until GST_EVENT_INIT_RAW, and
        // neither step emits a status.
        mPipelineBase->linkRawPipeline();
        return false;
    case GST_EVENT_INIT_RAW:
        setFSMState(GST_STATE_IDLE);
        return false;
    default:
        return refuse(event);
    }
}

bool GstFSM::idleParser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_START_DISP:
        setFSMState(GST_STATE_DISPLAY);
        return true;
    case GST_EVENT_START_RTSP:
        // The state is set before startUDP because a raw block that follows is accepted by
        // rtspParser but refused in idle.
        setFSMState(GST_STATE_RTSP);
        mPipelineBase->startUDP(true);
        return true;
    case GST_EVENT_START_PIC:
        return startPicture();
    case GST_EVENT_STOP_PIC:
        return stopPicture();
    case GST_EVENT_START_VIDEO_REQUEST:
        // Nothing is reported yet, as the state is still idle. A stop request arriving now is
        // refused by this handler; stopWhenStarted is the way to record it.
        return startRecording(true, false);
    case GST_EVENT_START_VIDEO:
        return enterRecording(GST_STATE_VIDEO);
    case GST_EVENT_ABORT_VIDEO:
        // The separate idle state lets receivers of the status tell an abort (2) from a regular
        // end (1).
        return abortVideo(GST_STATE_IDLE_ABORTED, false);
    default:
        return refuse(event);
    }
}

bool GstFSM::displayParser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_STOP_DISP:
        setFSMState(GST_STATE_IDLE);
        return true;
    case GST_EVENT_START_RTSP:
        setFSMState(GST_STATE_DISP_RTSP);
        return true;
    case GST_EVENT_START_PIC:
        return startPicture();
    case GST_EVENT_STOP_PIC:
        return stopPicture();
    case GST_EVENT_START_VIDEO_REQUEST:
        // Started as from idle: the state changes once it plays.
        return startRecording(true, false);
    case GST_EVENT_START_VIDEO:
        return enterRecording(GST_STATE_DISP_VIDEO);
    case GST_EVENT_ABORT_VIDEO:
        return abortVideo(GST_STATE_DISPLAY, false);
    default:
        return refuse(event);
    }
}

bool GstFSM::rtspParser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_START_DISP:
        setFSMState(GST_STATE_DISP_RTSP);
        return true;
    case GST_EVENT_STOP_RTSP:
        setFSMState(GST_STATE_IDLE);
        mPipelineBase->stopUDP(true);
        return true;
    case GST_EVENT_START_PIC:
        return startPicture();
    case GST_EVENT_STOP_PIC:
        return stopPicture();
    case GST_EVENT_START_VIDEO_REQUEST:
        // Here the recording starts without a raw block, and the status goes out at once, still
        // with 4. The change to 10 follows with GST_EVENT_START_VIDEO.
        return startRecording(false, true);
    case GST_EVENT_START_VIDEO:
        return enterRecording(GST_STATE_RTSP_VIDEO);
    case GST_EVENT_RAW_BLOCKED:
        // A picture's block was already taken in dispatch, so this one is for the stream: its
        // encoder is linked first, then the UDP part.
        mPipelineBase->linkRTSPEncoder();
        mPipelineBase->linkUDPPipeline();
        return true;
    case GST_EVENT_START_AUDIO:
        // No recording plays in this state, so there is nothing to restart; the event is only
        // reported.
        return true;
    case GST_EVENT_ABORT_VIDEO:
        return abortVideo(GST_STATE_RTSP, false);
    default:
        return refuse(event);
    }
}

bool GstFSM::picParser(FSMEvent event)
{
    // No handler enters GST_STATE_PIC: a picture is tracked by mbPicturePending beside the current
    // state.
    qWarning().noquote() << QStringLiteral("we shouldnt be here, this is a whole new world ") + eventName(event);
    return false;
}

bool GstFSM::videoParser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_START_DISP:
        setFSMState(GST_STATE_DISP_VIDEO);
        return true;
    case GST_EVENT_START_RTSP:
        setFSMState(GST_STATE_RTSP_VIDEO);
        mPipelineBase->startUDP(false);
        return true;
    case GST_EVENT_START_PIC:
        return startPicture();
    case GST_EVENT_STOP_PIC:
        return stopPicture();
    case GST_EVENT_STOP_VIDEO_REQUEST:
        // After GST_EVENT_START_AUDIO the next stop request means that recording should start
        // again, not end. The flag is cleared first, so the request after that is an ordinary
        // stop.
        if (mbAudioRestart) {
            mbAudioRestart = false;
            mPipelineBase->startVideo(true);
        } else {
            stopVideoOrAbort(true);
        }
        // The request itself is not reported; the GST_EVENT_STOP_VIDEO or GST_EVENT_ABORT_VIDEO
        // that completes it is.
        return false;
    case GST_EVENT_STOP_VIDEO:
        return finishVideo(GST_STATE_IDLE);
    case GST_EVENT_ABORT_VIDEO:
        return abortVideo(GST_STATE_IDLE_ABORTED, true);
    case GST_EVENT_RAW_BLOCKED:
        mPipelineBase->linkVideoPipeline();
        mPipelineBase->setPipelinePlaying();
        return true;
    case GST_EVENT_START_AUDIO:
        // Raised before stopVideo, so that a stop request it causes on this thread is already
        // taken as the restart.
        mbAudioRestart = true;
        mPipelineBase->stopVideo(true);
        return true;
    default:
        return refuse(event);
    }
}

bool GstFSM::disp_rtsp_video_parser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_STOP_DISP:
        setFSMState(GST_STATE_RTSP_VIDEO);
        return true;
    case GST_EVENT_STOP_RTSP:
        setFSMState(GST_STATE_DISP_VIDEO);
        return true;
    case GST_EVENT_START_PIC:
        return startPicture();
    case GST_EVENT_STOP_PIC:
        return stopPicture();
    case GST_EVENT_STOP_VIDEO_REQUEST:
        stopVideoOrAbort(false);
        return false;
    case GST_EVENT_STOP_VIDEO:
        // Only the recording part leaves the combined state: 7 becomes 8, while display and stream
        // stay.
        return finishVideo(GST_STATE_DISP_RTSP);
    case GST_EVENT_ABORT_VIDEO:
        return abortVideo(GST_STATE_DISP_RTSP, true);
    default:
        return refuse(event);
    }
}

bool GstFSM::disp_rtsp_parser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_STOP_DISP:
        setFSMState(GST_STATE_RTSP);
        return true;
    case GST_EVENT_STOP_RTSP:
        setFSMState(GST_STATE_DISPLAY);
        return true;
    case GST_EVENT_START_PIC:
        return startPicture();
    case GST_EVENT_STOP_PIC:
        return stopPicture();
    case GST_EVENT_START_VIDEO_REQUEST:
        return startRecording(false, true);
    case GST_EVENT_START_VIDEO:
        // The display is kept in the state when the recording plays, so 8 becomes 7; an abort
        // before that stays at 8.
        return enterRecording(GST_STATE_DISP_RTSP_VIDEO);
    case GST_EVENT_ABORT_VIDEO:
        return abortVideo(GST_STATE_DISP_RTSP, false);
    default:
        return refuse(event);
    }
}

bool GstFSM::disp_video_parser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_STOP_DISP:
        setFSMState(GST_STATE_VIDEO);
        return true;
    case GST_EVENT_START_RTSP:
        setFSMState(GST_STATE_DISP_RTSP_VIDEO);
        return true;
    case GST_EVENT_STOP_PIC:
        return stopPicture();
    case GST_EVENT_STOP_VIDEO_REQUEST:
        stopVideoOrAbort(true);
        return false;
    case GST_EVENT_STOP_VIDEO:
        // The display outlives the recording, so the machine returns to 3 rather than to idle.
        return finishVideo(GST_STATE_DISPLAY);
    case GST_EVENT_ABORT_VIDEO:
        return abortVideo(GST_STATE_DISPLAY, true);
    default:
        return refuse(event);
    }
}

bool GstFSM::rtsp_video_parser(FSMEvent event)
{
    switch (event) {
    case GST_EVENT_START_DISP:
        setFSMState(GST_STATE_DISP_RTSP_VIDEO);
        return true;
    case GST_EVENT_STOP_RTSP:
        setFSMState(GST_STATE_VIDEO);
        mPipelineBase->stopUDP(false);
        return true;
    case GST_EVENT_START_PIC:
        return startPicture();
    case GST_EVENT_STOP_PIC:
        return stopPicture();
    case GST_EVENT_STOP_VIDEO_REQUEST:
        if (mbAudioRestart) {
            mbAudioRestart = false;
            // The stream is running, so the restart goes without a raw block, unlike the one in
            // videoParser.
            mPipelineBase->startVideo(false);
        } else {
            stopVideoOrAbort(true);
        }
        return false;
    case GST_EVENT_STOP_VIDEO:
        return finishVideo(GST_STATE_RTSP);
    case GST_EVENT_ABORT_VIDEO:
        return abortVideo(GST_STATE_RTSP, true);
    case GST_EVENT_RAW_BLOCKED:
        // Stream and recording can both wait for a block here, and the tee pad tells them apart.
        // If the recording has its pad, as when the stream joins a running recording, the block is
        // for the RTSP encoder; otherwise the recording is linked.
        if (mPipelineBase->hasVideoTeePad()) {
            qDebug() << "linking rtsp pipeline";
            mPipelineBase->linkRTSPEncoder();
        } else {
            qDebug() << "linking video pipeline";
            mPipelineBase->linkVideoPipeline();
        }
        return true;
    case GST_EVENT_START_AUDIO:
        mbAudioRestart = true;
        mPipelineBase->stopVideo(false);
        return true;
    default:
        return refuse(event);
    }
}
