/*
 * Feeds events to the state machine of a ValdPipelineBase and checks what comes out: the hooks it
 * calls on the pipeline, the state it ends in and the status it reports through updateGstStatus.
 * The pipeline is a subclass that logs hook calls instead of building anything, so the order of
 * the calls can be compared as a list of strings. A data table covers single transitions, one
 * event from a given state. The tests after it cover what one event cannot show: flags kept
 * between events, events nested inside a hook, and events sent from another thread.
 */
#include <gst/gst.h>

#include "DravikMain.h"
#include "GstFSM.h"
#include "TestSim.h"
#include "ValdPipelineBase.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace GstFSMTypes;

// Lets FSMState be a test data column and be read with QFETCH. It specializes a Qt template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(GstFSMTypes::FSMState)

namespace {

// A pipeline whose hooks only write down that they were called, so the
// machine's table can be checked call by call.
class HookLog : public ValdPipelineBase
{
public:
    explicit HookLog(DravikMain &main) : ValdPipelineBase(main) {}

    // Hook names in call order. Tests clear it after their setup events so that only the event
    // under test is compared.
    QStringList calls;
    // The answer of getIsVideoPipelinePlaying(). It decides whether a stop request stops the
    // recording or aborts it.
    bool recordingPlays = false;
    // Hands GST_EVENT_RAW_BLOCKED back at once, as an idle fake-sink queue does.
    bool blockAnswersAtOnce = false;

protected:
    void log(const char *name) { calls << QString::fromLatin1(name); }
    // The bool is formatted as a number, so the expected strings read startVideo(1) or
    // startVideo(0).
    void startVideo(bool b) override { calls << QStringLiteral("startVideo(%1)").arg(b); }
    void stopVideo(bool b) override { calls << QStringLiteral("stopVideo(%1)").arg(b); }
    void startUDP(bool b) override { calls << QStringLiteral("startUDP(%1)").arg(b); }
    void stopUDP(bool b) override { calls << QStringLiteral("stopUDP(%1)").arg(b); }
    void linkVideoPipeline() override { log("linkVideoPipeline"); }
    void unlinkVideoPipeline() override { log("unlinkVideoPipeline"); }
    void linkRTSPEncoder() override { log("linkRTSPEncoder"); }
    void linkUDPPipeline() override { log("linkUDPPipeline"); }
    void blockPicturePipeline() override { log("blockPicturePipeline"); }
    void linkRawPipeline() override { log("linkRawPipeline"); }
    void unlinkRawPipeline() override { log("unlinkRawPipeline"); }
    void linkDisplayPipeline() override { log("linkDisplayPipeline"); }
    void unlinkDisplayPipeline() override { log("unlinkDisplayPipeline"); }
    void linkPicturePipeline() override { log("linkPicturePipeline"); }
    void unlinkPicturePipeline() override { log("unlinkPicturePipeline"); }
    void linkEncoder() override { log("linkEncoder"); }
    void unlinkEncoder() override { log("unlinkEncoder"); }
    // Logs before it calls back into parser(), so the hooks of the nested event follow this one in
    // the log.
    void blockRawPipeline() override
    {
        log("blockRawPipeline");
        if (blockAnswersAtOnce)
            fsm()->parser(GST_EVENT_RAW_BLOCKED);
    }
    void sendPictureLocation() override { log("sendPictureLocation"); }
    void sendVideoLocation() override { log("sendVideoLocation"); }
    void stopOnceWritten() override { log("stopOnceWritten"); }
    // The getters answer without logging; a question from the machine must not appear among the
    // expected hooks.
    QString getTimeStampFormat() override { return QString(); }
    QString getCustomPicFilePath() override { return QString(); }
    QString getCustomVidFilePath() override { return QString(); }
    void setPipelinePlaying() override { log("setPipelinePlaying"); }
    bool getIsVideoPipelinePlaying() override { return recordingPlays; }
};

}

class TestGstFSM : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void transitions_data();
    void transitions();
    void picturePendingTakesEveryRawBlock();
    void nestedRawBlockIsHandledInsideTheRequest();
    void stopRequestWithoutPlayingRecordingAborts();
    void stopWhileStartingEndsTheRecordingOnceItPlays_data();
    void stopWhileStartingEndsTheRecordingOnceItPlays();
    void pictureInDisplayStatesDoesNotHoldTheRawBlock();
    void shutDownDuringRecordingClearsTheRecordingFlag();
    void eventsFromOtherThreadsRunOnTheMachinesThread();
    void namesOfStatesAndEvents();

private:
    // A member, so it is constructed before initTestCase() creates DravikMain.
    TestSim mSim;
    // Shared by the pipelines of all tests, which only take a reference to it.
    DravikMain *mMain = nullptr;
};

void TestGstFSM::initTestCase()
{
    gst_init(nullptr, nullptr);
    qRegisterMetaType<GstFSMTypes::FSMState>();
    mMain = new DravikMain;
}

// (state, event) -> hooks called in order, next state, report (-1: none).
void TestGstFSM::transitions_data()
{
    // The event travels as an int because only FSMState is declared as a metatype here. The report
    // is the status number that goes with the next state: 1 idle, 2 aborted, 3 display, 4 RTSP, 6
    // video, 7 display with RTSP and video, 8 display with RTSP, 9 display with video, 10 RTSP
    // with video.
    QTest::addColumn<FSMState>("state");
    QTest::addColumn<int>("event");
    QTest::addColumn<QStringList>("hooks");
    QTest::addColumn<FSMState>("next");
    QTest::addColumn<int>("report");

    const QStringList none;
    auto row = [](const char *name, FSMState s, FSMEvent e, const QStringList &hooks, FSMState next, int report) {
        QTest::newRow(name) << s << int(e) << hooks << next << report;
    };

    row("init/INIT links the source", GST_STATE_INIT, GST_EVENT_INIT, { "linkRawPipeline" }, GST_STATE_INIT, -1);
    row("init/INIT_RAW", GST_STATE_INIT, GST_EVENT_INIT_RAW, none, GST_STATE_IDLE, -1);
    // A refused event calls no hook, keeps the state and reports nothing. That differs from an
    // accepted event without effect, such as START_AUDIO in RTSP, which still reports the
    // unchanged state.
    row("init/START_DISP refused", GST_STATE_INIT, GST_EVENT_START_DISP, none, GST_STATE_INIT, -1);

    // Display is only a matter of state: the START_DISP and STOP_DISP rows expect no hook from any
    // state.
    row("idle/START_DISP", GST_STATE_IDLE, GST_EVENT_START_DISP, none, GST_STATE_DISPLAY, 3);
    // The argument depends on what is running: startUDP gets 1 from idle but 0 when a recording is
    // already on. stopUDP follows the same pattern.
    row("idle/START_RTSP", GST_STATE_IDLE, GST_EVENT_START_RTSP, { "startUDP(1)" }, GST_STATE_RTSP, 4);
    // A picture has no part in the state. The request blocks the raw pipeline and the state stays;
    // a pending flag, tested further down, remembers the picture.
    row("idle/START_PIC", GST_STATE_IDLE, GST_EVENT_START_PIC, { "blockRawPipeline" }, GST_STATE_IDLE, 1);
    row("idle/STOP_PIC", GST_STATE_IDLE, GST_EVENT_STOP_PIC, { "sendPictureLocation" }, GST_STATE_IDLE, 1);
    // Starting takes two events. The request calls startVideo() and leaves the state alone; only
    // START_VIDEO moves to the recording state and reports it.
    row("idle/START_VIDEO_REQUEST", GST_STATE_IDLE, GST_EVENT_START_VIDEO_REQUEST, { "startVideo(1)" },
        GST_STATE_IDLE, -1);
    row("idle/START_VIDEO", GST_STATE_IDLE, GST_EVENT_START_VIDEO, none, GST_STATE_VIDEO, 6);
    // From idle an abort lands in a state of its own with status 2. With display or RTSP on, it
    // goes back to that state instead. START_VIDEO is accepted from the aborted state too, as the
    // row for it shows.
    row("idle/ABORT_VIDEO", GST_STATE_IDLE, GST_EVENT_ABORT_VIDEO, { "unlinkVideoPipeline" },
        GST_STATE_IDLE_ABORTED, 2);
    row("idle/INIT refused", GST_STATE_IDLE, GST_EVENT_INIT, none, GST_STATE_IDLE, -1);
    row("aborted/START_VIDEO", GST_STATE_IDLE_ABORTED, GST_EVENT_START_VIDEO, none, GST_STATE_VIDEO, 6);

    row("display/STOP_DISP", GST_STATE_DISPLAY, GST_EVENT_STOP_DISP, none, GST_STATE_IDLE, 1);
    // With display on, starting or stopping RTSP changes only the state; the UDP hooks are
    // expected in the rows without display.
    row("display/START_RTSP", GST_STATE_DISPLAY, GST_EVENT_START_RTSP, none, GST_STATE_DISP_RTSP, 8);
    // A picture is taken in every state that takes one: none waits for nothing.
    row("display/START_PIC", GST_STATE_DISPLAY, GST_EVENT_START_PIC, { "blockRawPipeline" }, GST_STATE_DISPLAY, 3);
    row("display/STOP_PIC", GST_STATE_DISPLAY, GST_EVENT_STOP_PIC, { "sendPictureLocation" }, GST_STATE_DISPLAY, 3);
    row("disp_rtsp/START_PIC", GST_STATE_DISP_RTSP, GST_EVENT_START_PIC, { "blockRawPipeline" },
        GST_STATE_DISP_RTSP, 8);
    row("disp_rtsp/STOP_PIC", GST_STATE_DISP_RTSP, GST_EVENT_STOP_PIC, { "sendPictureLocation" },
        GST_STATE_DISP_RTSP, 8);
    row("disp_rtsp_video/START_PIC", GST_STATE_DISP_RTSP_VIDEO, GST_EVENT_START_PIC, { "blockRawPipeline" },
        GST_STATE_DISP_RTSP_VIDEO, 7);
    // A recording asked for while displaying starts, as from idle.
    row("display/START_VIDEO_REQUEST starts it", GST_STATE_DISPLAY, GST_EVENT_START_VIDEO_REQUEST,
        { "startVideo(1)" }, GST_STATE_DISPLAY, -1);
    row("display/START_VIDEO", GST_STATE_DISPLAY, GST_EVENT_START_VIDEO, none, GST_STATE_DISP_VIDEO, 9);
    // Without a recording in the state an abort only unlinks. The recording states call
    // stopVideo(1) first and unlink after it.
    row("display/ABORT_VIDEO releases it", GST_STATE_DISPLAY, GST_EVENT_ABORT_VIDEO, { "unlinkVideoPipeline" },
        GST_STATE_DISPLAY, 3);

    row("rtsp/START_DISP", GST_STATE_RTSP, GST_EVENT_START_DISP, none, GST_STATE_DISP_RTSP, 8);
    row("rtsp/STOP_RTSP", GST_STATE_RTSP, GST_EVENT_STOP_RTSP, { "stopUDP(1)" }, GST_STATE_IDLE, 1);
    // With RTSP on, the request passes 0 to startVideo() and reports the unchanged state, whereas
    // from idle or display it passes 1 and reports nothing.
    row("rtsp/START_VIDEO_REQUEST", GST_STATE_RTSP, GST_EVENT_START_VIDEO_REQUEST, { "startVideo(0)" },
        GST_STATE_RTSP, 4);
    row("rtsp/START_VIDEO", GST_STATE_RTSP, GST_EVENT_START_VIDEO, none, GST_STATE_RTSP_VIDEO, 10);
    // Without a picture pending, the blocked raw pipeline belongs to the stream: the encoder is
    // linked first, then the UDP part.
    row("rtsp/RAW_BLOCKED", GST_STATE_RTSP, GST_EVENT_RAW_BLOCKED, { "linkRTSPEncoder", "linkUDPPipeline" },
        GST_STATE_RTSP, 4);
    row("rtsp/START_AUDIO", GST_STATE_RTSP, GST_EVENT_START_AUDIO, none, GST_STATE_RTSP, 4);
    row("rtsp/ABORT_VIDEO releases it", GST_STATE_RTSP, GST_EVENT_ABORT_VIDEO, { "unlinkVideoPipeline" },
        GST_STATE_RTSP, 4);

    row("pic/START_DISP refused", GST_STATE_PIC, GST_EVENT_START_DISP, none, GST_STATE_PIC, -1);

    row("video/START_DISP", GST_STATE_VIDEO, GST_EVENT_START_DISP, none, GST_STATE_DISP_VIDEO, 9);
    row("video/START_RTSP", GST_STATE_VIDEO, GST_EVENT_START_RTSP, { "startUDP(0)" }, GST_STATE_RTSP_VIDEO, 10);
    row("video/START_PIC", GST_STATE_VIDEO, GST_EVENT_START_PIC, { "blockRawPipeline" }, GST_STATE_VIDEO, 6);
    // The location is sent only after the recording has been unlinked, and the state falls back to
    // whatever else was on, here idle.
    row("video/STOP_VIDEO", GST_STATE_VIDEO, GST_EVENT_STOP_VIDEO, { "unlinkVideoPipeline", "sendVideoLocation" },
        GST_STATE_IDLE, 1);
    row("video/ABORT_VIDEO", GST_STATE_VIDEO, GST_EVENT_ABORT_VIDEO, { "stopVideo(1)", "unlinkVideoPipeline" },
        GST_STATE_IDLE_ABORTED, 2);
    // With nothing but the recording on, linking is followed by setPipelinePlaying(). With RTSP
    // also on, the recording is linked and that call is not expected.
    row("video/RAW_BLOCKED", GST_STATE_VIDEO, GST_EVENT_RAW_BLOCKED, { "linkVideoPipeline", "setPipelinePlaying" },
        GST_STATE_VIDEO, 6);
    // Stops the recording but stays in the recording state, and marks an audio restart that the
    // next stop request turns into a new start.
    row("video/START_AUDIO", GST_STATE_VIDEO, GST_EVENT_START_AUDIO, { "stopVideo(1)" }, GST_STATE_VIDEO, 6);
    row("video/START_VIDEO refused", GST_STATE_VIDEO, GST_EVENT_START_VIDEO, none, GST_STATE_VIDEO, -1);

    row("disp_rtsp_video/STOP_DISP", GST_STATE_DISP_RTSP_VIDEO, GST_EVENT_STOP_DISP, none, GST_STATE_RTSP_VIDEO, 10);
    row("disp_rtsp_video/STOP_RTSP", GST_STATE_DISP_RTSP_VIDEO, GST_EVENT_STOP_RTSP, none, GST_STATE_DISP_VIDEO, 9);
    row("disp_rtsp_video/STOP_PIC", GST_STATE_DISP_RTSP_VIDEO, GST_EVENT_STOP_PIC, { "sendPictureLocation" },
        GST_STATE_DISP_RTSP_VIDEO, 7);
    // The stop is only asked for here, so state and status wait for STOP_VIDEO. stopVideo() gets 0
    // when both display and RTSP are on, and 1 with only one of them.
    row("disp_rtsp_video/STOP_VIDEO_REQUEST", GST_STATE_DISP_RTSP_VIDEO, GST_EVENT_STOP_VIDEO_REQUEST,
        { "stopVideo(0)" }, GST_STATE_DISP_RTSP_VIDEO, -1);
    row("disp_rtsp_video/STOP_VIDEO", GST_STATE_DISP_RTSP_VIDEO, GST_EVENT_STOP_VIDEO,
        { "unlinkVideoPipeline", "sendVideoLocation" }, GST_STATE_DISP_RTSP, 8);
    row("disp_rtsp_video/ABORT_VIDEO", GST_STATE_DISP_RTSP_VIDEO, GST_EVENT_ABORT_VIDEO,
        { "stopVideo(1)", "unlinkVideoPipeline" }, GST_STATE_DISP_RTSP, 8);

    row("disp_rtsp/STOP_DISP", GST_STATE_DISP_RTSP, GST_EVENT_STOP_DISP, none, GST_STATE_RTSP, 4);
    row("disp_rtsp/STOP_RTSP", GST_STATE_DISP_RTSP, GST_EVENT_STOP_RTSP, none, GST_STATE_DISPLAY, 3);
    row("disp_rtsp/START_VIDEO_REQUEST", GST_STATE_DISP_RTSP, GST_EVENT_START_VIDEO_REQUEST, { "startVideo(0)" },
        GST_STATE_DISP_RTSP, 8);
    row("disp_rtsp/START_VIDEO", GST_STATE_DISP_RTSP, GST_EVENT_START_VIDEO, none, GST_STATE_DISP_RTSP_VIDEO, 7);
    row("disp_rtsp/ABORT_VIDEO", GST_STATE_DISP_RTSP, GST_EVENT_ABORT_VIDEO, { "unlinkVideoPipeline" },
        GST_STATE_DISP_RTSP, 8);

    row("disp_video/STOP_DISP", GST_STATE_DISP_VIDEO, GST_EVENT_STOP_DISP, none, GST_STATE_VIDEO, 6);
    row("disp_video/START_RTSP", GST_STATE_DISP_VIDEO, GST_EVENT_START_RTSP, none, GST_STATE_DISP_RTSP_VIDEO, 7);
    // Taken although START_PIC is refused in this state: a picture begun in display may finish
    // after START_VIDEO has moved the machine on to display with video.
    row("disp_video/STOP_PIC", GST_STATE_DISP_VIDEO, GST_EVENT_STOP_PIC, { "sendPictureLocation" },
        GST_STATE_DISP_VIDEO, 9);
    row("disp_video/STOP_VIDEO_REQUEST", GST_STATE_DISP_VIDEO, GST_EVENT_STOP_VIDEO_REQUEST, { "stopVideo(1)" },
        GST_STATE_DISP_VIDEO, -1);
    row("disp_video/STOP_VIDEO", GST_STATE_DISP_VIDEO, GST_EVENT_STOP_VIDEO,
        { "unlinkVideoPipeline", "sendVideoLocation" }, GST_STATE_DISPLAY, 3);
    row("disp_video/ABORT_VIDEO", GST_STATE_DISP_VIDEO, GST_EVENT_ABORT_VIDEO,
        { "stopVideo(1)", "unlinkVideoPipeline" }, GST_STATE_DISPLAY, 3);
    row("disp_video/START_PIC refused", GST_STATE_DISP_VIDEO, GST_EVENT_START_PIC, none, GST_STATE_DISP_VIDEO, -1);

    row("rtsp_video/START_DISP", GST_STATE_RTSP_VIDEO, GST_EVENT_START_DISP, none, GST_STATE_DISP_RTSP_VIDEO, 7);
    row("rtsp_video/STOP_RTSP", GST_STATE_RTSP_VIDEO, GST_EVENT_STOP_RTSP, { "stopUDP(0)" }, GST_STATE_VIDEO, 6);
    row("rtsp_video/START_PIC", GST_STATE_RTSP_VIDEO, GST_EVENT_START_PIC, { "blockRawPipeline" },
        GST_STATE_RTSP_VIDEO, 10);
    row("rtsp_video/STOP_VIDEO_REQUEST", GST_STATE_RTSP_VIDEO, GST_EVENT_STOP_VIDEO_REQUEST, { "stopVideo(1)" },
        GST_STATE_RTSP_VIDEO, -1);
    row("rtsp_video/STOP_VIDEO releases the recording", GST_STATE_RTSP_VIDEO, GST_EVENT_STOP_VIDEO,
        { "unlinkVideoPipeline", "sendVideoLocation" }, GST_STATE_RTSP, 4);
    row("rtsp_video/RAW_BLOCKED links the recording", GST_STATE_RTSP_VIDEO, GST_EVENT_RAW_BLOCKED,
        { "linkVideoPipeline" }, GST_STATE_RTSP_VIDEO, 10);
    row("rtsp_video/START_AUDIO", GST_STATE_RTSP_VIDEO, GST_EVENT_START_AUDIO, { "stopVideo(0)" },
        GST_STATE_RTSP_VIDEO, 10);
    row("rtsp_video/ABORT_VIDEO", GST_STATE_RTSP_VIDEO, GST_EVENT_ABORT_VIDEO,
        { "stopVideo(1)", "unlinkVideoPipeline" }, GST_STATE_RTSP, 4);

    // Goes back to INIT without a report. This row starts from display with RTSP; a shut-down
    // during a recording has its own test.
    row("any/SHUT_IT_DOWN", GST_STATE_DISP_RTSP, GST_EVENT_SHUT_IT_DOWN_RIGHT_NOW, { "unlinkRawPipeline" },
        GST_STATE_INIT, -1);
}

void TestGstFSM::transitions()
{
    QFETCH(FSMState, state);
    QFETCH(int, event);
    QFETCH(QStringList, hooks);
    QFETCH(FSMState, next);
    QFETCH(int, report);

    // A fresh pipeline for each row, so no pending picture, start or audio restart carries over
    // from the row before.
    HookLog pipeline(*mMain);
    // Needed by the STOP_VIDEO_REQUEST rows: if the recording did not play, the request would
    // become an abort and call other hooks.
    pipeline.recordingPlays = true;
    pipeline.fsm()->setFSMState(state);
    // Attached after the state is set, so that only the event under test is counted.
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);

    pipeline.fsm()->parser(FSMEvent(event));

    // Compares the whole list, so an extra, missing or reordered hook fails the row.
    QCOMPARE(pipeline.calls, hooks);
    QCOMPARE(pipeline.fsm()->state(), next);
    if (report < 0) {
        QCOMPARE(reports.count(), 0);
    } else {
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).toInt(), report);
    }
}

void TestGstFSM::picturePendingTakesEveryRawBlock()
{
    HookLog pipeline(*mMain);
    // RTSP has its own use for a raw block, so the hooks show which side received it.
    pipeline.fsm()->setFSMState(GST_STATE_RTSP);
    pipeline.fsm()->parser(GST_EVENT_START_PIC);
    QVERIFY(pipeline.fsm()->isPicturePending());
    pipeline.calls.clear();
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);

    // While the picture is pending, each block goes to it and none to the stream, and no status is
    // reported. The flag is not used up by the first block; STOP_PIC clears it.
    pipeline.fsm()->parser(GST_EVENT_RAW_BLOCKED);
    pipeline.fsm()->parser(GST_EVENT_RAW_BLOCKED);
    QCOMPARE(pipeline.calls, QStringList({ "linkPicturePipeline", "blockPicturePipeline", "linkPicturePipeline",
                                          "blockPicturePipeline" }));
    QCOMPARE(reports.count(), 0);

    pipeline.fsm()->parser(GST_EVENT_STOP_PIC);
    QVERIFY(!pipeline.fsm()->isPicturePending());
    pipeline.calls.clear();
    // The same event in the same state now reaches the stream, because nothing is pending any
    // more.
    pipeline.fsm()->parser(GST_EVENT_RAW_BLOCKED);
    QCOMPARE(pipeline.calls, QStringList({ "linkRTSPEncoder", "linkUDPPipeline" }));
}

// The raw block may answer inside blockRawPipeline(): the nested event is
// handled and reported on its own, then the outer request is reported.
void TestGstFSM::nestedRawBlockIsHandledInsideTheRequest()
{
    HookLog pipeline(*mMain);
    pipeline.blockAnswersAtOnce = true;
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);
    pipeline.fsm()->setFSMState(GST_STATE_RTSP);
    pipeline.fsm()->parser(GST_EVENT_START_PIC);

    // Pending is set before the block, so the nested event goes to the picture.
    QCOMPARE(pipeline.calls, QStringList({ "blockRawPipeline", "linkPicturePipeline", "blockPicturePipeline" }));
    // The nested block goes to the picture, which reports nothing, so the single report is that of
    // the outer request.
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toInt(), int(GST_STATE_RTSP));
}

void TestGstFSM::stopRequestWithoutPlayingRecordingAborts()
{
    HookLog pipeline(*mMain);
    pipeline.fsm()->setFSMState(GST_STATE_IDLE);
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    QVERIFY(pipeline.fsm()->isVideoActive());
    pipeline.calls.clear();
    QSignalSpy reports(&pipeline, &ValdPipelineBase::updateGstStatus);

    // With no recording playing, the request runs as an abort would: the same hooks, the aborted
    // state and status 2 as in the table's video/ABORT_VIDEO row.
    pipeline.recordingPlays = false;
    pipeline.fsm()->parser(GST_EVENT_STOP_VIDEO_REQUEST);

    QCOMPARE(pipeline.calls, QStringList({ "stopVideo(1)", "unlinkVideoPipeline" }));
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE_ABORTED);
    QVERIFY(!pipeline.fsm()->isVideoActive());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toInt(), 2);

    // An audio restart turns the next stop request into a new start.
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    pipeline.fsm()->parser(GST_EVENT_START_AUDIO);
    QVERIFY(pipeline.fsm()->isAudioRestart());
    pipeline.calls.clear();
    // The recording still does not play, yet this request does not abort: the audio restart takes
    // precedence. It is used up by this one request.
    pipeline.fsm()->parser(GST_EVENT_STOP_VIDEO_REQUEST);
    QCOMPARE(pipeline.calls, QStringList({ "startVideo(1)" }));
    QVERIFY(!pipeline.fsm()->isAudioRestart());
}

// A stop that comes while the recording starts is kept and carried out once
// it plays; an abort before that ends the start.
void TestGstFSM::stopWhileStartingEndsTheRecordingOnceItPlays_data()
{
    // The state in which the recording is asked for, and the one it must reach when it plays.
    QTest::addColumn<FSMState>("state");
    QTest::addColumn<FSMState>("recording");
    QTest::newRow("idle") << GST_STATE_IDLE << GST_STATE_VIDEO;
    QTest::newRow("display") << GST_STATE_DISPLAY << GST_STATE_DISP_VIDEO;
    QTest::newRow("rtsp") << GST_STATE_RTSP << GST_STATE_RTSP_VIDEO;
    QTest::newRow("display and rtsp") << GST_STATE_DISP_RTSP << GST_STATE_DISP_RTSP_VIDEO;
}

void TestGstFSM::stopWhileStartingEndsTheRecordingOnceItPlays()
{
    QFETCH(FSMState, state);
    QFETCH(FSMState, recording);
    HookLog pipeline(*mMain);
    pipeline.fsm()->setFSMState(state);
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO_REQUEST);
    // Between the request and START_VIDEO a recording is starting but not active, which is the
    // window this test is about.
    QVERIFY(pipeline.fsm()->isVideoStarting());
    QVERIFY(!pipeline.fsm()->isVideoActive());

    pipeline.fsm()->stopWhenStarted();
    pipeline.calls.clear();
    // The machine still enters the recording state first. The kept stop then goes through
    // stopOnceWritten(), not stopVideo(), and both flags are cleared.
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    QCOMPARE(pipeline.fsm()->state(), recording);
    QCOMPARE(pipeline.calls, QStringList({ "stopOnceWritten" }));
    QVERIFY(!pipeline.fsm()->isVideoStarting());
    QVERIFY(!pipeline.fsm()->isStopWhenStarted());

    // Without a stop in between, the next recording just plays.
    pipeline.fsm()->parser(GST_EVENT_STOP_VIDEO);
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO_REQUEST);
    pipeline.calls.clear();
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    // No hook at all: the kept stop applied to one recording only and did not leak into this one.
    QVERIFY(pipeline.calls.isEmpty());

    // An abort while starting clears the start and the stop with it.
    pipeline.fsm()->parser(GST_EVENT_STOP_VIDEO);
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO_REQUEST);
    pipeline.fsm()->stopWhenStarted();
    // Sent before START_VIDEO, so the recording never becomes active and the kept stop has nothing
    // left to act on.
    pipeline.fsm()->parser(GST_EVENT_ABORT_VIDEO);
    QVERIFY(!pipeline.fsm()->isVideoStarting());
    QVERIFY(!pipeline.fsm()->isStopWhenStarted());
    QVERIFY(!pipeline.fsm()->isVideoActive());
}

// A photo in a display state used to mark itself pending without a block:
// nothing cleared it, and the next raw block (RTSP from idle) went to it.
void TestGstFSM::pictureInDisplayStatesDoesNotHoldTheRawBlock()
{
    HookLog pipeline(*mMain);
    pipeline.blockAnswersAtOnce = true;
    pipeline.fsm()->setFSMState(GST_STATE_DISPLAY);
    pipeline.fsm()->parser(GST_EVENT_START_PIC);
    QCOMPARE(pipeline.calls, QStringList({ "blockRawPipeline", "linkPicturePipeline", "blockPicturePipeline" }));
    pipeline.fsm()->parser(GST_EVENT_STOP_PIC);
    QVERIFY(!pipeline.fsm()->isPicturePending());

    // Back to idle, from where RTSP needs the raw block for itself.
    pipeline.fsm()->parser(GST_EVENT_STOP_DISP);
    pipeline.calls.clear();
    pipeline.fsm()->parser(GST_EVENT_START_RTSP);
    QCOMPARE(pipeline.calls, QStringList({ "startUDP(1)" }));
    // Sent by hand, since startUDP() only logs here. It must reach the RTSP hooks, which shows
    // that the finished picture no longer claims the block.
    pipeline.fsm()->parser(GST_EVENT_RAW_BLOCKED);
    QCOMPARE(pipeline.calls, QStringList({ "startUDP(1)", "linkRTSPEncoder", "linkUDPPipeline" }));
}

// After a shut-down during a recording (HDMI plugged in) and the way back,
// a record tap must start a recording again.
void TestGstFSM::shutDownDuringRecordingClearsTheRecordingFlag()
{
    HookLog pipeline(*mMain);
    // Takes the regular way from INIT to idle instead of setting the state, as the test later
    // repeats this way after the shut-down.
    pipeline.fsm()->parser(GST_EVENT_INIT_RAW);
    pipeline.fsm()->parser(GST_EVENT_START_VIDEO);
    // Sets the audio restart on top of the active recording, so the shut-down has two flags to
    // clear.
    pipeline.fsm()->parser(GST_EVENT_START_AUDIO);
    QVERIFY(pipeline.fsm()->isVideoActive());

    pipeline.fsm()->parser(GST_EVENT_SHUT_IT_DOWN_RIGHT_NOW);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_INIT);
    QVERIFY(!pipeline.fsm()->isVideoActive());
    QVERIFY(!pipeline.fsm()->isAudioRestart());

    // The recording's end of stream arrives late and is refused.
    pipeline.fsm()->parser(GST_EVENT_STOP_VIDEO);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_INIT);
    // Initializes the same pipeline object again, so a flag that survived the shut-down would
    // still be seen at the end.
    pipeline.init();
    pipeline.fsm()->parser(GST_EVENT_INIT_RAW);
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
    QVERIFY(!pipeline.fsm()->isVideoActive());
}

void TestGstFSM::eventsFromOtherThreadsRunOnTheMachinesThread()
{
    HookLog pipeline(*mMain);
    pipeline.fsm()->setFSMState(GST_STATE_IDLE);
    QThread *machineThread = QThread::currentThread();
    // Atomic because it would be raised on a foreign thread. The plain counter next to it relies
    // on reports coming from the machine's thread only.
    std::atomic<int> reportsOffThread { 0 };
    int reports = 0;
    // A direct connection runs the lambda on the thread that emits. A queued one would move it to
    // the test's thread and hide a report sent from the wrong one.
    connect(&pipeline, &ValdPipelineBase::updateGstStatus, this, [&] {
        ++reports;
        if (QThread::currentThread() != machineThread)
            ++reportsOffThread;
    }, Qt::DirectConnection);

    constexpr int rounds = 500;
    // parser() must not wait for its event to be handled when called from here: join() below
    // blocks the main thread without running its event loop, so waiting would deadlock.
    std::thread streaming([&] {
        for (int i = 0; i < rounds; ++i) {
            pipeline.fsm()->parser(GST_EVENT_START_DISP);
            pipeline.fsm()->parser(GST_EVENT_STOP_DISP);
        }
    });
    // Main-thread events interleave with the queued ones.
    for (int i = 0; i < rounds; ++i)
        pipeline.fsm()->parser(GST_EVENT_START_PIC);
    streaming.join();
    // The queued events are handled while this macro runs the event loop. The thread sends 2 * 500
    // events and the main thread 500, each reported once, so 1500 in total. START_PIC is accepted
    // in both idle and display, so the interleaving does not change the count.
    QTRY_COMPARE_WITH_TIMEOUT(reports, 3 * rounds, 30000);
    QCOMPARE(reportsOffThread.load(), 0);
    // The thread's last event is STOP_DISP, so with their order kept the machine ends in idle.
    QCOMPARE(pipeline.fsm()->state(), GST_STATE_IDLE);
}

void TestGstFSM::namesOfStatesAndEvents()
{
    QCOMPARE(stateName(GST_STATE_RTSP_VIDEO), QStringLiteral("GST_STATE_RTSP_VIDEO"));
    // Numbers that name no state or event give a placeholder, tried above the range for states and
    // below it for events.
    QCOMPARE(stateName(11), QStringLiteral("???"));
    QCOMPARE(eventName(GST_EVENT_SHUT_IT_DOWN_RIGHT_NOW), QStringLiteral("GST_EVENT_SHUT_IT_DOWN_RIGHT_NOW"));
    QCOMPARE(eventName(-1), QStringLiteral("???"));
}

// Provides a QCoreApplication without a GUI, whose event loop the queued events of the thread test
// depend on.
QTEST_GUILESS_MAIN(TestGstFSM)
#include "tst_gstfsm.moc"
