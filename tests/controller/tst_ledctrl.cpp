/*
 * Drives ledctrl against a simulated sysfs tree and checks the table of duty percentages per
 * level, the files written and the level reported through updateLedLevel. configure() sets the
 * limits first; setLEDCurrentSteps or configurePWM then fills the table, and the stepping calls
 * turn an entry into a duty cycle of the configured period. Requests that change nothing, or whose
 * writes fail, are still answered with a level.
 */
#include "TestSim.h"
#include "ledctrl.h"

#include <QtTest>

namespace {

QByteArray pwmFile(const TestSim &sim, const QString &name)
{
    return sim.readFile(QStringLiteral("/sys/class/pwm/pwmchip0/") + name);
}

// The old table is cleared here, and the tests read the new one only after setLEDCurrentSteps or
// configurePWM has run.
void configure(ledctrl &led, int maxCurrent, int steps)
{
    led.setPolarity(QStringLiteral("inversed"));
    led.setMaxLedSteps(steps);
    led.clearStepVector();
    led.setMaxLEDCurrent(maxCurrent);
}

// Level 0 counts too, so 5 steps give 6 entries.
QVector<int> table(const ledctrl &led)
{
    QVector<int> t;
    for (int i = 0; i < led.numLevels(); ++i)
        t.append(led.getLEDPWM(static_cast<unsigned>(i)));
    return t;
}

}

class TestLedCtrl : public QObject
{
    Q_OBJECT
private slots:
    void stepTable_data();
    void stepTable();
    void startUpWritesSysfsInOrder();
    void stepsThroughTableBothWays();
    void lowerMaximumMovesLevelDown();
    void unconfiguredAnswersLevelZero();
    void missingChipReportsFailure();
};

void TestLedCtrl::stepTable_data()
{
    QTest::addColumn<int>("maxCurrent");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QVector<int>>("expected");
    // Lit levels run evenly from 20 to the maximum: (100 - 20) / 4 adds 20 each time, and the
    // final 100 is capped to 95.
    QTest::newRow("100 %, 5 steps") << 100 << 5 << QVector<int>{ 0, 20, 40, 60, 80, 95 };
    // 60 spread over 9 gaps is 6.67 per level; fractions are cut, so 26.67 becomes 26 and 46.67
    // becomes 46.
    QTest::newRow("unit: 80 %, 10 steps") << 80 << 10 << QVector<int>{ 0, 20, 26, 33, 40, 46, 53, 60, 66, 73, 80 };
    QTest::newRow("top 99 kept") << 99 << 2 << QVector<int>{ 0, 20, 99 };
    // The first lit level stays at 20 even above the maximum, so the gap is (10 - 20) / 2 = -5 and
    // the table falls.
    QTest::newRow("maximum below 20 falls") << 10 << 3 << QVector<int>{ 0, 20, 15, 10 };
    // With a single lit level there is no gap to divide by, so it takes the maximum itself, not
    // 20.
    QTest::newRow("one lit level gets the maximum") << 60 << 1 << QVector<int>{ 0, 60 };
    QTest::newRow("one lit level capped") << 120 << 1 << QVector<int>{ 0, 95 };
    QTest::newRow("no steps") << 80 << 0 << QVector<int>{ 0 };
    // Level 0 would make 256 entries, which is 0 in eight bits: not even the off level remains.
    QTest::newRow("255 steps wrap to none") << 80 << 255 << QVector<int>{};
}

void TestLedCtrl::stepTable()
{
    QFETCH(int, maxCurrent);
    QFETCH(int, steps);
    QFETCH(QVector<int>, expected);
    TestSim sim;
    ledctrl led;
    configure(led, maxCurrent, steps);
    led.setLEDCurrentSteps(maxCurrent, 0);
    QCOMPARE(table(led), expected);
    // The first index past the table answers 0, which keeps the LED dark.
    QCOMPARE(led.getLEDPWM(static_cast<unsigned>(expected.size())), 0);
}

void TestLedCtrl::startUpWritesSysfsInOrder()
{
    TestSim sim;
    // Starts as enabled, so that the 0 read back below proves that start-up switched the output
    // off.
    sim.writeFile(QStringLiteral("/sys/class/pwm/pwmchip0/pwm0/enable"), "1");
    ledctrl led;
    configure(led, 100, 5);
    QCOMPARE(led.configurePWM(0, 50000, 0), 0);
    QCOMPARE(pwmFile(sim, QStringLiteral("export")), QByteArray("0"));
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/enable")), QByteArray("0"));
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/duty_cycle")), QByteArray("0"));
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/period")), QByteArray("50000"));
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/polarity")), QByteArray("inversed"));
    QCOMPARE(table(led), (QVector<int>{ 0, 20, 40, 60, 80, 95 }));
}

void TestLedCtrl::stepsThroughTableBothWays()
{
    TestSim sim;
    ledctrl led;
    configure(led, 100, 5);
    led.configurePWM(0, 50000, 0);
    QSignalSpy spy(&led, &ledctrl::updateLedLevel);
    // Percent of the 50000 period: level 1 is 20 %, so 10000; level 5 is capped at 95 %, so 47500.
    const QVector<int> duty{ 0, 10000, 20000, 30000, 40000, 47500 };

    for (int level = 1; level <= 5; ++level) {
        led.incrementLED();
        QCOMPARE(spy.takeFirst().at(0).toInt(), level);
        QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/enable")), QByteArray("1"));
        QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/duty_cycle")), QByteArray::number(duty.at(level)));
    }
    // At the top a further step changes nothing but is still answered.
    led.incrementLED();
    QCOMPARE(spy.takeFirst().at(0).toInt(), 5);
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/duty_cycle")), QByteArray("47500"));

    for (int level = 4; level >= 1; --level) {
        led.decrementLED();
        QCOMPARE(spy.takeFirst().at(0).toInt(), level);
        QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/duty_cycle")), QByteArray::number(duty.at(level)));
    }
    // Stepping from 1 to 0 switches the output off through enable; another step down stays at 0
    // and still reports it.
    led.decrementLED();
    QCOMPARE(spy.takeFirst().at(0).toInt(), 0);
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/enable")), QByteArray("0"));
    led.decrementLED();
    QCOMPARE(spy.takeFirst().at(0).toInt(), 0);
    QCOMPARE(led.currentLevel(), 0);

    led.setLevel(3);
    QCOMPARE(spy.takeFirst().at(0).toInt(), 3);
    // A level above the top of 5 is refused, not clamped: the report repeats 3 and the duty stays
    // at 30000.
    led.setLevel(9);
    QCOMPARE(spy.takeFirst().at(0).toInt(), 3);
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/duty_cycle")), QByteArray("30000"));
}

void TestLedCtrl::lowerMaximumMovesLevelDown()
{
    TestSim sim;
    ledctrl led;
    configure(led, 100, 5);
    led.configurePWM(0, 50000, 0);
    led.setLevel(5);
    QSignalSpy spy(&led, &ledctrl::updateLedLevel);
    QTest::ignoreMessage(QtWarningMsg, "Max led steps reached! Setting led level to current max step");
    // Level 5 no longer exists with 2 steps, so the controller moves to level 2 by itself and
    // reports it.
    led.setMaxLedSteps(2);
    QCOMPARE(spy.takeFirst().at(0).toInt(), 2);
    // The table is kept: level 2 still has its 40 %.
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/duty_cycle")), QByteArray("20000"));
}

void TestLedCtrl::unconfiguredAnswersLevelZero()
{
    TestSim sim;
    ledctrl led;
    QSignalSpy spy(&led, &ledctrl::updateLedLevel);
    led.setLevel(1);
    led.incrementLED();
    led.decrementLED();
    QCOMPARE(spy.count(), 3);
    for (const QList<QVariant> &report : spy)
        QCOMPARE(report.at(0).toInt(), 0);
    // Switching off is still written, but nothing was exported, as no configurePWM call came
    // before.
    QCOMPARE(pwmFile(sim, QStringLiteral("pwm0/enable")), QByteArray("0"));
    QCOMPARE(pwmFile(sim, QStringLiteral("export")), QByteArray());
}

void TestLedCtrl::missingChipReportsFailure()
{
    TestSim sim;
    ledctrl led;
    configure(led, 100, 5);
    // All five messages are expected from one call: a failed write does not stop the later ones,
    // and the call ends with -1.
    QTest::ignoreMessage(QtCriticalMsg, "[ERROR] - exporting PWM  3");
    QTest::ignoreMessage(QtCriticalMsg, "[ERROR] - enabling/disabling PWM  3");
    QTest::ignoreMessage(QtDebugMsg, "[ERROR] - setting PWM duty cycle  3");
    QTest::ignoreMessage(QtCriticalMsg, "[ERROR] - setting PWM period  3");
    QTest::ignoreMessage(QtDebugMsg, "[ERROR] - setting PWM polarity  3 did you disable it first?");
    QCOMPARE(led.configurePWM(3, 50000, 0), -1);
    QSignalSpy spy(&led, &ledctrl::updateLedLevel);
    // Each ignoreMessage covers a single message, so the two that setLevel repeats must be
    // announced again.
    QTest::ignoreMessage(QtCriticalMsg, "[ERROR] - enabling/disabling PWM  3");
    QTest::ignoreMessage(QtDebugMsg, "[ERROR] - setting PWM duty cycle  3");
    QCOMPARE(led.setLevel(2), -1);
    // The level is taken over and reported although its writes failed.
    QCOMPARE(spy.takeFirst().at(0).toInt(), 2);
}

QTEST_GUILESS_MAIN(TestLedCtrl)
#include "tst_ledctrl.moc"
