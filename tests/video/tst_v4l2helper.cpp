/*
 * Checks how V4L2Helper reads, sets, restores and prints picture controls, with a simulated camera
 * in place of a device. A test takes a fullCamera(), may plant a fault in its controls, and hands
 * it to the helper, whose init() fills mControlMap. Where a test keeps the cam pointer, it can
 * compare what the camera holds with what the map holds. Expected messages are announced before
 * the call that causes them, since QTest::ignoreMessage fails a test whose message never comes.
 */
#include "SimV4L2Camera.h"
#include "V4L2Helper.h"

#include <QtTest>

using namespace V4L2;

namespace {

// Global because a Qt message handler is a plain function and cannot carry state; cleared before
// each capture.
QStringList gDebugLines;

// Messages of other types are dropped while this handler is installed.
void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        gDebugLines << text;
}

// ABSENT takes the control out of the camera, DISABLED sets its disabled flag, and UNREADABLE
// leaves range and name in place but makes reading the value fail.
enum eFault { NO_FAULT, ABSENT, DISABLED, UNREADABLE };

}

Q_DECLARE_METATYPE(eFault)

// The picture controls against simulated camera nodes.
class TestV4L2Helper : public QObject
{
    Q_OBJECT
private slots:
    void controlMap_data();
    void controlMap();
    void nodeThatCannotBeOpened();
    void updateVideoControl_data();
    void updateVideoControl();
    void reopenTakesNewRestorePoints();
    void controlLabels_data();
    void controlLabels();
    void printVideoControlsListsEveryEntry();
};

// A msgType of -1 means that no message is expected; the others are QtMsgType values stored as
// int.
void TestV4L2Helper::controlMap_data()
{
    QTest::addColumn<eFault>("fault");
    QTest::addColumn<qulonglong>("control");
    QTest::addColumn<int>("msgType");
    QTest::addColumn<QString>("message");

    QTest::newRow("every control") << NO_FAULT << qulonglong(BRIGHTNESS) << -1 << QString();
    QTest::newRow("no white balance") << ABSENT << qulonglong(WHITE_BALANCE) << int(QtWarningMsg)
                                      << "controls not supported for white bal";
    QTest::newRow("no focus method") << ABSENT << qulonglong(AUTO_FOCUS_METHOD) << int(QtWarningMsg)
                                     << "controls not supported for auto focus method";
    // The exposure-auto control has no label of its own.
    QTest::newRow("exposure auto disabled") << DISABLED << qulonglong(EXPOSURE_AUTO) << int(QtWarningMsg)
                                            << "controls disabled for ???";
    QTest::newRow("gain unreadable") << UNREADABLE << qulonglong(GAIN) << int(QtCriticalMsg)
                                     << "cant get the ctl gain";
}

void TestV4L2Helper::controlMap()
{
    QFETCH(eFault, fault);
    QFETCH(qulonglong, control);
    QFETCH(int, msgType);
    QFETCH(QString, message);

    SimV4L2Camera *cam = SimV4L2Camera::fullCamera();
    switch (fault) {
    case ABSENT: cam->controls.remove(control); break;
    case DISABLED: cam->controls[control].disabled = true; break;
    case UNREADABLE: cam->controls[control].unreadable = true; break;
    case NO_FAULT: break;
    }
    V4L2Helper helper(cam);
    if (msgType >= 0)
        QTest::ignoreMessage(QtMsgType(msgType), message.toUtf8().constData());
    helper.init(QStringLiteral("/dev/video0"));

    QVERIFY(helper.isOpen());
    // A faulty control keeps its entry and is marked invalid, so the map has 11 entries in each
    // row.
    QCOMPARE(helper.mControlMap.size(), 11);
    // The map gives its keys sorted, so the helper's own order is sorted before the two are
    // compared.
    QCOMPARE(helper.mControlMap.keys().toVector(), [] {
        QVector<eCONTROL> sorted = V4L2Helper::controlOrder();
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }());
    for (auto it = helper.mControlMap.cbegin(); it != helper.mControlMap.cend(); ++it) {
        const tVidCtl &ctl = it.value();
        const bool faulty = fault != NO_FAULT && it.key() == control;
        QCOMPARE(ctl.valid, !faulty);
        // After a first open the value just read is also the restore point; for an unreadable
        // control both are 0.
        QCOMPARE(ctl.defaultValue, ctl.value);
        if (faulty && fault != UNREADABLE) {
            QCOMPARE(ctl.name, QString());
            QCOMPARE(ctl.max, 0);
            continue;
        }
        // An unreadable control still has its range and name.
        const SimV4L2Camera::tControl &sim = cam->controls[it.key()];
        QCOMPARE(ctl.name, QString::fromLatin1(sim.name));
        QCOMPARE(ctl.min, sim.min);
        QCOMPARE(ctl.max, sim.max);
        QCOMPARE(ctl.value, faulty ? 0 : sim.value);
    }
}

void TestV4L2Helper::nodeThatCannotBeOpened()
{
    // The first open fills the map, so the empty map after the second shows that a failed init()
    // drops the old entries.
    V4L2Helper helper(SimV4L2Camera::fullCamera());
    helper.init(QStringLiteral("/dev/video0"));
    QCOMPARE(helper.mControlMap.size(), 11);

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^could not open /dev/missing .+")));
    QTest::ignoreMessage(QtCriticalMsg, "cant open vid");
    helper.init(QStringLiteral("/dev/missing"));
    QVERIFY(!helper.isOpen());
    QVERIFY(helper.mControlMap.isEmpty());
    // value() gives a default entry for a missing key, so a reader gets a range of 0 to 0, not the
    // limits of the earlier node.
    const tVidCtl exposure = helper.mControlMap.value(EXPOSURE_ABSOLUTE);
    QCOMPARE(exposure.min, 0);
    QCOMPARE(exposure.max, 0);
}

// stored is what the helper's map holds afterwards. Exposure starts at 250: 5000 is out of range
// and leaves it there, while 1000 is accepted in one row and refused by the camera in another.
void TestV4L2Helper::updateVideoControl_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("message");

    QTest::newRow("accepted") << true << false << 1000 << 1000 << QString();
    QTest::newRow("out of range") << true << false << 5000 << 250
                                  << "failure setting control 0x9A0902 Exposure, Absolute to 5000 "
                                     "(Numerical result out of range)";
    QTest::newRow("refused") << true << true << 1000 << 250
                             << "failure setting control 0x9A0902 Exposure, Absolute to 1000 "
                                "(Numerical result out of range)";
    QTest::newRow("closed") << false << false << 1000 << 0 << "fd is not open";
}

void TestV4L2Helper::updateVideoControl()
{
    QFETCH(bool, open);
    QFETCH(bool, refuses);
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(QString, message);

    SimV4L2Camera *cam = SimV4L2Camera::fullCamera();
    cam->controls[EXPOSURE_ABSOLUTE].refusesSet = refuses;
    V4L2Helper helper(cam);
    helper.init(QStringLiteral("/dev/video0"));
    if (!open)
        helper.closeVideo();
    // Read after closeVideo(), so that a call made while closing is not counted against the
    // update.
    const int callsBefore = cam->ioctlCalls;

    if (!message.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, message.toUtf8().constData());
    helper.updateVideoControl(EXPOSURE_ABSOLUTE, value);
    QCOMPARE(helper.mControlMap.value(EXPOSURE_ABSOLUTE).value, stored);
    // With the helper closed its map gives 0, while the camera itself still holds 250.
    QCOMPARE(cam->controls[EXPOSURE_ABSOLUTE].value, open ? stored : 250);
    if (!open)
        QCOMPARE(cam->ioctlCalls, callsBefore);
}

void TestV4L2Helper::reopenTakesNewRestorePoints()
{
    SimV4L2Camera *cam = SimV4L2Camera::fullCamera();
    V4L2Helper helper(cam);
    helper.init(QStringLiteral("/dev/video0"));
    // Setting a value leaves the restore point alone: the camera goes to 200, the default stays
    // 128.
    helper.updateVideoControl(BRIGHTNESS, 200);
    QCOMPARE(helper.mControlMap.value(BRIGHTNESS).defaultValue, 128);

    // Opening the same node again reads every control afresh.
    helper.init(QStringLiteral("/dev/video0"));
    QCOMPARE(helper.mControlMap.value(BRIGHTNESS).value, 200);
    QCOMPARE(helper.mControlMap.value(BRIGHTNESS).defaultValue, 200);

    // Changed behind the helper's back, so the reset has to write to the camera: brightness
    // returns to the 200 read at the second open, contrast to its 40.
    cam->controls[BRIGHTNESS].value = 10;
    cam->controls[CONTRAST].value = 11;
    helper.resetControlsToDefaults();
    QCOMPARE(cam->controls[BRIGHTNESS].value, 200);
    QCOMPARE(cam->controls[CONTRAST].value, 40);

    // The start values go to the camera only; the map keeps what it had.
    helper.resetToInitValues();
    QCOMPARE(cam->controls[BRIGHTNESS].value, 128);
    QCOMPARE(cam->controls[GAMMA].value, 120);
    QCOMPARE(helper.mControlMap.value(BRIGHTNESS).value, 200);
}

void TestV4L2Helper::controlLabels_data()
{
    QTest::addColumn<qulonglong>("id");
    QTest::addColumn<QString>("label");
    QTest::newRow("brightness") << qulonglong(0x00980900) << "brightness";
    QTest::newRow("white balance") << qulonglong(0x0098091A) << "white bal";
    QTest::newRow("absolute exposure") << qulonglong(0x009A0902) << "absolute exposure";
    // The enumerator EXPOSURE_AUTO and the id 0x009A0903 get different answers; the label
    // "exposure auto" belongs to the id.
    QTest::newRow("exposure auto enumerator") << qulonglong(EXPOSURE_AUTO) << "???";
    QTest::newRow("exposure auto priority id") << qulonglong(0x009A0903) << "exposure auto";
    QTest::newRow("focus method") << qulonglong(0x00981A02) << "auto focus method";
    QTest::newRow("unknown") << qulonglong(0x00980911) << "???";
}

void TestV4L2Helper::controlLabels()
{
    QFETCH(qulonglong, id);
    QFETCH(QString, label);
    QCOMPARE(V4L2Helper::getControlString(id), label);
}

// One line per map entry in the map's order: the figures of a read control,
// "INVALID CONTROL" for one that could not be read.
void TestV4L2Helper::printVideoControlsListsEveryEntry()
{
    SimV4L2Camera *cam = SimV4L2Camera::fullCamera();
    cam->controls[GAIN].unreadable = true;
    cam->controls.remove(WHITE_BALANCE);
    V4L2Helper helper(cam);
    QTest::ignoreMessage(QtCriticalMsg, "cant get the ctl gain");
    QTest::ignoreMessage(QtWarningMsg, "controls not supported for white bal");
    helper.init(QStringLiteral("/dev/video0"));
    helper.updateVideoControl(BRIGHTNESS, 200);

    gDebugLines.clear();
    // The previous handler goes back in before the comparisons, as a failed one returns at once
    // and would leave the capture in place.
    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    helper.printVideoControls();
    qInstallMessageHandler(previous);

    QStringList expected;
    for (auto it = helper.mControlMap.cbegin(); it != helper.mControlMap.cend(); ++it) {
        const bool readable = it.key() != GAIN && it.key() != WHITE_BALANCE;
        // An empty string marks a readable control, whose text is not compared by position; two
        // such lines are checked in full below.
        expected << (readable ? QString() : QStringLiteral("INVALID CONTROL"));
    }
    QCOMPARE(gDebugLines.size(), 11);
    for (int i = 0; i < expected.size(); ++i)
        if (!expected.at(i).isEmpty())
            QCOMPARE(gDebugLines.at(i), expected.at(i));
    // The 128 was read at the open and the 200 set after it, so value and default differ in this
    // line.
    QVERIFY(gDebugLines.contains(QStringLiteral("Brightness - [min/value/max/(step){default}] = [0/200/255/1{128}]")));
    QVERIFY(gDebugLines.contains(QStringLiteral("Contrast - [min/value/max/(step){default}] = [0/40/95/1{40}]")));
    QCOMPARE(gDebugLines.count(QStringLiteral("INVALID CONTROL")), 2);

    // Closed: nothing to list.
    helper.closeVideo();
    // Emptied again, or the 11 lines of the first print would still be there.
    gDebugLines.clear();
    qInstallMessageHandler(collectDebug);
    helper.printVideoControls();
    qInstallMessageHandler(previous);
    QVERIFY(gDebugLines.isEmpty());
}

QTEST_GUILESS_MAIN(TestV4L2Helper)
#include "tst_v4l2helper.moc"
