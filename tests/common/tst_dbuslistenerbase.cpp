/*
 * Checks which slots of a listener hear the signals of a fake D-Bus service. The bus and the
 * service are started once and shared, while each test builds its own listener, registers slots,
 * calls connectSignals() and only then emits, since a signal sent earlier would be missed.
 */
#include "DBusListenerBase.h"
#include "FakeDBusService.h"
#include "TestBus.h"

#include <QtDBus>
#include <QtTest>

namespace {
const QString XML = QStringLiteral(VALD_SOURCE_DIR "/common/dbus/com.valdrix.valdSONAKcontroller.xml");
const QString SERVICE = QStringLiteral("com.valdrix.valdSONAKcontroller");
}

// A listener with two slots, to see which one a signal reaches.
class Listener : public DBusListenerBase
{
    Q_OBJECT
public:
    Listener()
        : DBusListenerBase(SERVICE, QStringLiteral("/"))
    {
    }
    // Slots add their name and argument in order of arrival; a true bool is written as 1, hence
    // "second 1".
    QStringList heard;
public slots:
    void first(bool v) { heard << QStringLiteral("first %1").arg(v); }
    void second(bool v) { heard << QStringLiteral("second %1").arg(v); }
    void volume(int v) { heard << QStringLiteral("volume %1").arg(v); }
};

class TestDBusListenerBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyListSubscribesNothing();
    void lastSlotForASignalWins();
    void refusedSubscriptionIsReportedAndOthersStillWork();

private:
    TestBus mBus;
    FakeDBusService *mFake = nullptr;
};

void TestDBusListenerBase::initTestCase()
{
    QVERIFY(mBus.start());
    // Started after the bus, which it needs to register on.
    mFake = new FakeDBusService(XML, this);
    QVERIFY(mFake->start());
}

void TestDBusListenerBase::emptyListSubscribesNothing()
{
    Listener l;
    QVERIFY(l.connectSignals());
    QVERIFY(mFake->emitSignal(QStringLiteral("sonakUpdatePresent"), { true }));
    // Nothing can be polled for when no call is expected, so the event loop runs for a while to
    // let a stray delivery show up.
    QTest::qWait(100);
    QVERIFY(l.heard.isEmpty());
}

void TestDBusListenerBase::lastSlotForASignalWins()
{
    Listener l;
    // The leading 1 is the mark that Qt's SLOT() macro puts before a signature; written by hand,
    // the string needs it too.
    l.addSignal(QStringLiteral("sonakUpdatePresent"), QStringLiteral("1first(bool)"));
    l.addSignal(QStringLiteral("sonakUpdatePresent"), QStringLiteral("1second(bool)"));
    QVERIFY(l.connectSignals());
    QVERIFY(mFake->emitSignal(QStringLiteral("sonakUpdatePresent"), { true }));
    // Comparing the whole list also proves that first() was not called.
    QTRY_COMPARE(l.heard, QStringList { "second 1" });
}

void TestDBusListenerBase::refusedSubscriptionIsReportedAndOthersStillWork()
{
    Listener l;
    l.addSignal(QStringLiteral("sonakUpdateVolume"), QStringLiteral("1volume(int)"));
    // Listener has no such slot, so this subscription is refused while the one for volume stays
    // valid.
    l.addSignal(QStringLiteral("sonakUpdatePresent"), QStringLiteral("1missing(bool)"));
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^com\\.valdrix\\.valdSONAKcontroller: problem connecting "
                                                           "sonakUpdatePresent to 1missing\\(bool\\) \\(.*\\)$")));
    // One refusal makes the whole result false, yet the 7 sent next still has to reach volume().
    QVERIFY(!l.connectSignals());
    QVERIFY(mFake->emitSignal(QStringLiteral("sonakUpdateVolume"), { 7 }));
    QTRY_COMPARE(l.heard, QStringList { "volume 7" });
}

QTEST_GUILESS_MAIN(TestDBusListenerBase)
#include "tst_dbuslistenerbase.moc"
