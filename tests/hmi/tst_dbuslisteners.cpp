/*
 * Checks how DBusHandler's two listeners turn D-Bus signals into typed Qt signals. A private bus
 * and two fake services, built from the interface descriptions, last for the whole run, while the
 * handler is new for each data row because its listeners remember what they last passed on. A row
 * names the service, the bus signal and its arguments; send() emits it, a QSignalSpy on the
 * matching listener records what comes out, and flatten() turns that into plain values to compare.
 * One test sends single signals and checks their conversion, the other sends sequences and checks
 * which repeats are held back.
 */
#include "DBusHandler.h"
#include "FakeDBusService.h"
#include "TestBus.h"
#include "dravikDbus.h"
#include "valdSonakControllerDbus.h"

#include <QtDBus>
#include <QtTest>

#include <memory>

namespace {

// VALD_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time.
QString xml(const char *name)
{
    return QStringLiteral(VALD_SOURCE_DIR "/common/dbus/") + QLatin1String(name);
}

// One emitted argument as plain values: enumerations as their number,
// records as their fields in order.
QVariantList flatten(const QVariant &v)
{
    // The records are recognised first, since the size test further down looks at nothing but the
    // number of bytes. Their fields are listed in the order of the bus arguments, so a row can
    // usually expect exactly what it sent.
    const int type = v.userType();
    if (type == qMetaTypeId<MORV_TYPES::tBatteryInformation>()) {
        const auto r = v.value<MORV_TYPES::tBatteryInformation>();
        return { r.adc, r.pct, r.isCharging };
    }
    if (type == qMetaTypeId<MORV_TYPES::tDBusImagerData>()) {
        const auto r = v.value<MORV_TYPES::tDBusImagerData>();
        return { r.nReg, r.fw, r.status, r.uiu, r.numCam, r.currCam, r.fmt, r.minLED, r.maxLED, r.hres, r.vres, r.color };
    }
    if (type == qMetaTypeId<MORV_TYPES::tDbusChargeData>()) {
        const auto r = v.value<MORV_TYPES::tDbusChargeData>();
        return { r.type, r.status, r.vindpm, r.iinlim };
    }
    // Enumerations are registered types, numbered from QMetaType::User up, and are read as the int
    // they are stored in: a status of 16 becomes { 16 }. Built-in types such as int, bool, QString
    // and QStringList have lower numbers and are returned as they are. An enumeration of another
    // size than int would also come back unconverted and not compare equal to a number.
    if (type >= QMetaType::User && QMetaType::sizeOf(type) == int(sizeof(int)))
        return { *static_cast<const int *>(v.constData()) };
    return { v };
}

// Takes one emission as QSignalSpy stores it and joins its arguments into a single list: two
// enumerations give { 7, 1 }, one battery record gives { 812, 64, true }. The borders between
// arguments are lost, so expected values are written flat as well.
QVariantList flatten(const QList<QVariant> &emitted)
{
    QVariantList out;
    for (const QVariant &v : emitted)
        out += flatten(v);
    return out;
}

}

// The two listeners against services on a private bus that send every
// signal of their descriptions.
class TestDBusListeners : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachSignalIsPassedOnTyped_data();
    void eachSignalIsPassedOnTyped();
    void repeatsAreFiltered_data();
    void repeatsAreFiltered();

private:
    bool send(const QString &service, const QString &name, const QVariantList &args);

    // Members are destroyed in reverse order, so the handler goes first, then the services, and
    // the bus they are connected to last.
    TestBus mBus;
    std::unique_ptr<FakeDBusService> mDravik;
    std::unique_ptr<FakeDBusService> mSonak;
    std::unique_ptr<DBusHandler> mHandler;
};

void TestDBusListeners::initTestCase()
{
    // The services need the running bus. If a check fails here, QtTest skips the test functions.
    QVERIFY(mBus.start());
    mDravik.reset(new FakeDBusService(xml("com.valdrix.Dravik.xml")));
    mSonak.reset(new FakeDBusService(xml("com.valdrix.valdSONAKcontroller.xml")));
    QVERIFY(mDravik->start());
    QVERIFY(mSonak->start());
}

// QtTest calls this before each data row. A handler kept from the row before would still remember
// its values: "empty button board never" expects version 1.2 to be reported although "versions
// once each" has already sent it.
void TestDBusListeners::init()
{
    mHandler.reset(new DBusHandler());
    QVERIFY(mHandler->init());
}

// Removes the old handler before init() builds the next; reset(new DBusHandler()) alone would have
// both alive for a moment, listening to the same services.
void TestDBusListeners::cleanup()
{
    mHandler.reset();
}

// Any service name other than "sonak" means the Dravik service. The tests choose the listener by
// the same rule, so sender and spy belong together.
bool TestDBusListeners::send(const QString &service, const QString &name, const QVariantList &args)
{
    return (service == QLatin1String("sonak") ? *mSonak : *mDravik).emitSignal(name, args);
}

void TestDBusListeners::eachSignalIsPassedOnTyped_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("args");
    // The text form made by SIGNAL() lets one column hold signals of different signatures, which
    // have no common member pointer type. It is matched by name and parameter types as written, so
    // a changed signature shows up only when the test runs.
    QTest::addColumn<QByteArray>("qtSignal");
    QTest::addColumn<QVariantList>("expected");
    const QString d = QStringLiteral("dravik");
    const QStringList info = { "1", "2", "N/A" };
    // args are the values as sent over the bus, expected the values after flatten(); the two
    // differ where a listener leaves something out.
    auto row = [&](const char *tag, const QString &service, const char *name, const QVariantList &args,
                   const char *qtSignal, const QVariantList &expected) {
        QTest::newRow(tag) << service << QString::fromLatin1(name) << args << QByteArray(qtSignal) << expected;
    };
    // The two strings are versions, which go out through updateSWVersion; the typed status signal
    // carries only the number. repeatsAreFiltered_data() covers the versions.
    row("appStatus", d, "appStatus", { 16, "", "" }, SIGNAL(updateAppStatus(MORV_TYPES::eAPP_STATUS)), { 16 });
    row("hardwareRevision", d, "hardwareRevision", { 4 },
        SIGNAL(updateHardwareRevision(MORV_TYPES::eHARDWARE_REVISION)), { 4 });
    row("zoomStatus", d, "zoomStatus", { 1.75 }, SIGNAL(updateZoomStatus(double)), { 1.75 });
    row("battStatus", d, "battStatus", { 812, 64, true }, SIGNAL(updateBattStatus(MORV_TYPES::tBatteryInformation)),
        { 812, 64, true });
    // Twelve bus arguments become one record. Nearly all values differ, so two exchanged fields
    // would show in the comparison.
    row("imagerStatus", d, "imagerStatus", { 1, 2, 3, true, 4, 5, 6, 7, 8, 1280, 720, 1 },
        SIGNAL(updateImagerStatus(MORV_TYPES::tDBusImagerData)), { 1, 2, 3, true, 4, 5, 6, 7, 8, 1280, 720, 1 });
    // Values for the imager and charge rows must differ from the listener's starting record: { 0,
    // 0, 3.8, 0.1 } sent to a new handler would bring no signal, and the test would time out.
    row("chargeData", d, "chargeData", { 2, 1, 4.2, 1.5 }, SIGNAL(updateChargeData(MORV_TYPES::tDbusChargeData)),
        { 2, 1, 4.2, 1.5 });
    // The leading number is not passed on; the Qt signal carries only the file name.
    row("deleteFile", d, "deleteFile", { 2, "100MORV/DCF_0003.jpg" }, SIGNAL(updateDeleteFile(QString)),
        { "100MORV/DCF_0003.jpg" });
    row("fWStatus", d, "fWStatus", { true }, SIGNAL(updateFwStatus(bool)), { true });
    row("ledStatus", d, "ledStatus", { 9 }, SIGNAL(updateLedStatus(int)), { 9 });
    row("UIUStatus", d, "UIUStatus", { true }, SIGNAL(updateUIUStatus(bool)), { true });
    row("unitsStatus", d, "unitsStatus", { 1 }, SIGNAL(updateUnitsStatus(MORV_TYPES::eUNITS)), { 1 });
    // The extra braces make the string list one argument instead of three.
    row("engineeringInfo", d, "engineeringInfo", { info }, SIGNAL(updateEngineeringInfo(QStringList)), { info });
    row("engineeringReelInfo", d, "engineeringReelInfo", { info }, SIGNAL(updateEngineeringReelInfo(QStringList)),
        { info });
    row("rotationRoll", d, "rotationRoll", { -45 }, SIGNAL(updateRotationRoll(int)), { -45 });
    row("rotationPitch", d, "rotationPitch", { 30 }, SIGNAL(updateRotationPitch(int)), { 30 });
    row("gstStatus", d, "gstStatus", { 6 }, SIGNAL(updateGstStatus(int)), { 6 });
    row("msdcStatus", d, "msdcStatus", { true }, SIGNAL(updateMSDCStatus(bool)), { true });
    row("reelWifiStatus", d, "reelWifiStatus", { 3 }, SIGNAL(updateReelWifiStatus(int)), { 3 });
    row("reelBattery", d, "reelBattery", { 55 }, SIGNAL(updateReelBattery(int)), { 55 });
    row("reelBatteryAdc", d, "reelBatteryAdc", { 901 }, SIGNAL(updateReelBatteryAdc(int)), { 901 });
    row("reelBatteryShared", d, "reelBatteryShared", { true }, SIGNAL(updateReelBatteryShared(bool)), { true });
    row("reelSondeFrequency", d, "reelSondeFrequency", { 5 },
        SIGNAL(updateReelSondeFrequency(SETTINGS::eREEL_FREQUENCY_VALUES)), { 5 });
    row("reelSwVersion", d, "reelSwVersion", { "3.1.4" }, SIGNAL(updateReelSwVersion(QString)), { "3.1.4" });
    row("reelUpgradeStatus", d, "reelUpgradeStatus", { 7, 1 },
        SIGNAL(updateReelUpgradeStatus(MORV_TYPES::REEL::eSTATUS_REEL_UPDATE, MORV_TYPES::REEL::eEVENT_REEL_UPDATE)),
        { 7, 1 });
    row("reelDisplacement", d, "reelDisplacement", { 12.34 }, SIGNAL(updateReelDisplacement(double)), { 12.34 });
    row("BtDeviceConnectionStatus", d, "BtDeviceConnectionStatus", { true, "Speaker" },
        SIGNAL(updateBtDeviceConnectionStatus(bool, QString)), { true, "Speaker" });
    row("btDevicesDiscovered", d, "btDevicesDiscovered", { "AA:BB Speaker" }, SIGNAL(updateDeviceDiscoverd(QString)),
        { "AA:BB Speaker" });
    row("connectedSsid", d, "connectedSsid", { "shop", -2 }, SIGNAL(updateConnectedSsid(QString, int)), { "shop", -2 });
    row("currentTemp", d, "currentTemp", { 71, 1 },
        SIGNAL(updateImagerTempInfo(int, MORV_TYPES::eIMAGER_TEMP_STATUS)), { 71, 1 });
    row("manualExposureValue", d, "manualExposureValue", { -2 }, SIGNAL(updateManualExposureValue(int)), { -2 });
    row("manualExposureStatus", d, "manualExposureStatus", { true }, SIGNAL(updateManualExposureStatus(bool)),
        { true });
    row("rtspClientStatus", d, "rtspClientStatus", { true }, SIGNAL(updateRTSPClientStatus(bool)), { true });

    const QString s = QStringLiteral("sonak");
    row("sonak data report", s, "sonakUpdateDataReport", { 1, 4, 120, 1.5, 2, true },
        SIGNAL(sonakUpdateDataReport(SONAK::eSONAK_MODE, SONAK::eSONAK_FREQUENCY, int, double, SONAK::eLINEFINDER_ARROW,
                                     bool)),
        { 1, 4, 120, 1.5, 2, true });
    // Mode 9 is expected to arrive as 9: the listener passes the number on without replacing it.
    row("sonak report, absent, odd mode", s, "sonakUpdateDataReport", { 9, 0, 0, 0.0, 0, false },
        SIGNAL(sonakUpdateDataReport(SONAK::eSONAK_MODE, SONAK::eSONAK_FREQUENCY, int, double, SONAK::eLINEFINDER_ARROW,
                                     bool)),
        { 9, 0, 0, 0.0, 0, false });
    row("sonak present", s, "sonakUpdatePresent", { true }, SIGNAL(sonakUpdatePresent(bool)), { true });
    row("sonak volume", s, "sonakUpdateVolume", { 2 }, SIGNAL(sonakUpdateVolume(SONAK::eLINEFINDER_VOLUME)), { 2 });
    row("sonak parameters", s, "sonakUpdateParameters", { 2, 3 },
        SIGNAL(sonakUpdateParameters(SONAK::eSONAK_MODE, SONAK::eSONAK_FREQUENCY)), { 2, 3 });
    // Both services have a bus signal called appStatus, with different arguments, so the service
    // column decides which one is meant. The string is a version again and stays out of the typed
    // status signal.
    row("sonak status", s, "appStatus", { 4, "" }, SIGNAL(sonakUpdateAppStatus(SONAK::eLINEFINDER_STATUS)), { 4 });
}

void TestDBusListeners::eachSignalIsPassedOnTyped()
{
    QFETCH(QString, service);
    QFETCH(QString, name);
    QFETCH(QVariantList, args);
    QFETCH(QByteArray, qtSignal);
    QFETCH(QVariantList, expected);
    QObject *listener = service == QLatin1String("sonak") ? static_cast<QObject *>(mHandler->mpSonakDbus)
                                                           : static_cast<QObject *>(mHandler->mpDravikDbus);
    QSignalSpy spy(listener, qtSignal.constData());
    // A signature the listener does not have makes the spy invalid; checked here, it fails at once
    // and not as a timeout that looks like a lost signal.
    QVERIFY(spy.isValid());
    QVERIFY(send(service, name, args));
    // Runs the event loop until the signal comes, and fails after 5 seconds without one. The spy
    // is connected before sending, so no emission can be missed.
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(flatten(spy.first()), expected);
}

// A sequence of signals, then how many of each Qt signal came out with what.
void TestDBusListeners::repeatsAreFiltered_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVector<QVariantList>>("sequence");
    QTest::addColumn<QByteArray>("qtSignal");
    QTest::addColumn<QVector<QVariantList>>("expected");
    const QByteArray versions = SIGNAL(updateSWVersion(MORV_TYPES::eSW_VERSIONS, QString));
    const QByteArray imager = SIGNAL(updateImagerStatus(MORV_TYPES::tDBusImagerData));
    const QByteArray charge = SIGNAL(updateChargeData(MORV_TYPES::tDbusChargeData));
    const QByteArray status = SIGNAL(updateAppStatus(MORV_TYPES::eAPP_STATUS));
    // Equals the record a new listener starts with, 255 for fmt included, so receiving it counts
    // as no change and nothing goes out.
    const QVariantList initialImager = { 0, 0, 0, false, 0, 0, 255, 0, 0, 0, 0, 0 };
    const QVariantList someImager = { 1, 2, 3, false, 1, 0, 1, 0, 10, 1280, 720, 1 };
    QVariantList uiuImager = someImager;
    // Index 3 is uiu. This record differs from someImager in that field alone, which must be
    // enough to count as a change.
    uiuImager[3] = true;
    // Three equal messages give two emissions, one for each version: 1 labels the first string, 2
    // the second. The status in the same message is not filtered, as the next row shows.
    QTest::newRow("versions once each") << QStringLiteral("dravik") << QStringLiteral("appStatus")
                                        << QVector<QVariantList>({ { 0, "1.2", "7" }, { 0, "1.2", "7" }, { 0, "1.2", "7" } })
                                        << versions << QVector<QVariantList>({ { 1, "1.2" }, { 2, "7" } });
    QTest::newRow("status every time") << QStringLiteral("dravik") << QStringLiteral("appStatus")
                                       << QVector<QVariantList>({ { 0, "1.2", "7" }, { 0, "1.2", "7" } }) << status
                                       << QVector<QVariantList>({ { 0 }, { 0 } });
    // An empty second string gives no emission labelled 2, while a change in the first, from 1.2
    // to 1.3, is reported again.
    QTest::newRow("empty button board never") << QStringLiteral("dravik") << QStringLiteral("appStatus")
                                               << QVector<QVariantList>({ { 0, "1.2", "" }, { 0, "1.3", "" } })
                                               << versions << QVector<QVariantList>({ { 1, "1.2" }, { 1, "1.3" } });
    QTest::newRow("imager repeated") << QStringLiteral("dravik") << QStringLiteral("imagerStatus") << QVector<QVariantList>({ someImager, someImager })
                                     << imager << QVector<QVariantList>({ someImager });
    QTest::newRow("imager uiu only") << QStringLiteral("dravik") << QStringLiteral("imagerStatus") << QVector<QVariantList>({ someImager, uiuImager })
                                     << imager << QVector<QVariantList>({ someImager, uiuImager });
    QTest::newRow("imager initial first") << QStringLiteral("dravik") << QStringLiteral("imagerStatus")
                                          << QVector<QVariantList>({ initialImager, someImager }) << imager
                                          << QVector<QVariantList>({ someImager });
    // The first message equals the starting record and the third equals the second, so one
    // emission remains of three.
    QTest::newRow("charge initial first") << QStringLiteral("dravik") << QStringLiteral("chargeData")
                                          << QVector<QVariantList>({ { 0, 0, 3.8, 0.1 }, { 2, 0, 3.8, 0.1 }, { 2, 0, 3.8, 0.1 } })
                                          << charge << QVector<QVariantList>({ { 2, 0, 3.8, 0.1 } });
    // The empty version is held back, 0.9 is reported once under label 3, and the changed status
    // in the third message does not bring the version out again.
    QTest::newRow("sonak version once") << QStringLiteral("sonak") << QStringLiteral("appStatus")
                                        << QVector<QVariantList>({ { 1, "" }, { 1, "0.9" }, { 2, "0.9" } }) << versions
                                        << QVector<QVariantList>({ { 3, "0.9" } });
    QTest::newRow("sonak status every time") << QStringLiteral("sonak") << QStringLiteral("appStatus")
                                             << QVector<QVariantList>({ { 1, "0.9" }, { 1, "0.9" } })
                                             << QByteArray(SIGNAL(sonakUpdateAppStatus(SONAK::eLINEFINDER_STATUS)))
                                             << QVector<QVariantList>({ { 1 }, { 1 } });
}

void TestDBusListeners::repeatsAreFiltered()
{
    QFETCH(QString, service);
    QFETCH(QString, name);
    QFETCH(QVector<QVariantList>, sequence);
    QFETCH(QByteArray, qtSignal);
    QFETCH(QVector<QVariantList>, expected);
    QObject *listener = service == QLatin1String("sonak") ? static_cast<QObject *>(mHandler->mpSonakDbus)
                                                           : static_cast<QObject *>(mHandler->mpDravikDbus);
    QSignalSpy spy(listener, qtSignal.constData());
    // Signals of one sender arrive in order: a last marker shows all came.
    QSignalSpy marker(mHandler->mpDravikDbus, SIGNAL(updateGstStatus(int)));
    for (const QVariantList &args : sequence)
        QVERIFY(send(service, name, args));
    // Order holds only among signals of one sender, so the service under test has to send the
    // marker itself. Waiting for the spy instead would end at its first emission and miss a repeat
    // that should have been filtered. Neither marker signal occurs in the sequences, so its
    // arrival means that everything sent before has been handled.
    if (service == QLatin1String("sonak")) {
        QSignalSpy present(mHandler->mpSonakDbus, SIGNAL(sonakUpdatePresent(bool)));
        QVERIFY(mSonak->emitSignal("sonakUpdatePresent", { true }));
        QVERIFY(present.wait(5000));
    } else {
        QVERIFY(mDravik->emitSignal("gstStatus", { 1 }));
        QVERIFY(marker.wait(5000));
    }
    QVector<QVariantList> got;
    for (const QList<QVariant> &emitted : qAsConst(spy))
        got.append(flatten(emitted));
    // Compares number, order and values together: a repeat let through makes the list longer, a
    // change held back makes it shorter.
    QCOMPARE(got, expected);
}

// No window is needed, but an application object is: bus signals and the spies' waiting depend on
// its event loop.
QTEST_GUILESS_MAIN(TestDBusListeners)
#include "tst_dbuslisteners.moc"
