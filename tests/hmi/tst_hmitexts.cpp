/*
 * Checks the language switch, the texts of settings and the formatting of depths. The translator
 * and the unit provider are shared instances that outlive a single test, so tests that change them
 * put back English or metric for the next one. The translation files sit in one simulated root,
 * filled once at the start and kept for the whole run. Most checks are table driven: a data
 * function lists inputs with their expected texts and the test of the same name compares them.
 */
#include "HmiTestHelpers.h"
#include "MorvTranslator.h"
#include "SettingsList.h"
#include "TestSim.h"
#include "UnitProvider.h"

#include <QtTest>

// The language switch and the texts shown for settings and depths.
class TestHmiTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsEnglishAndIgnoresSameLanguage();
    void eachLanguageLoadsItsFile_data();
    void eachLanguageLoadsItsFile();
    void missingFileOrNoRow_data();
    void missingFileOrNoRow();
    void snapshotGetters_data();
    void snapshotGetters();
    void valueTexts_data();
    void valueTexts();
    void depthTexts_data();
    void depthTexts();

private:
    QScopedPointer<TestSim> mSim;
};

void TestHmiTexts::initTestCase()
{
    // A single reset with a new object would build the new root before destroying the old one,
    // whose clean-up would then undo the new environment.
    mSim.reset();   // the old root restores its environment first
    mSim.reset(new TestSim);
    QCOMPARE(HmiTest::installTranslations(mSim->root()), 25);
}

// Qt Test runs the slots in the order of their declaration. This one has to come first, since the
// starting language of the shared translator can be seen only before another test has switched it.
void TestHmiTexts::startsEnglishAndIgnoresSameLanguage()
{
    MorvTranslator *tr = MorvTranslator::getInstance();
    QCOMPARE(tr->language(), 1);
    QCOMPARE(tr->getLocale(), QStringLiteral("en_GB"));
    QSignalSpy spy(tr, &MorvTranslator::languageChanged);
    tr->setLanguage(1);
    QCOMPARE(spy.size(), 0);
    tr->setLanguage(0);
    tr->setLanguage(0);
    // Two calls with 0 give one signal: the first leaves English, the second finds the language
    // already set.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(QObject::tr("Abort", "Abort popup button"), QStringLiteral("Abbrechen"));
    tr->setLanguage(1);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(QObject::tr("Abort", "Abort popup button"), QStringLiteral("Abort"));
}

void TestHmiTexts::eachLanguageLoadsItsFile_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ok");
    QTest::newRow("de") << 0 << "de_DE" << "OK";
    QTest::newRow("es") << 3 << "es_ES" << "Aceptar";
    QTest::newRow("ja") << 12 << "ja_JP" << "OK";
    QTest::newRow("hr") << 18 << "hr_HR" << "U redu";
    QTest::newRow("lt") << 19 << "lt_LT" << "Gerai";
    QTest::newRow("tr") << 24 << "tr_TR" << "Tamam";
}

void TestHmiTexts::eachLanguageLoadsItsFile()
{
    QFETCH(int, lang);
    MorvTranslator *tr = MorvTranslator::getInstance();
    tr->setLanguage(lang);
    QTEST(tr->getLocale(), "locale");
    QTEST(QObject::tr("OK", "OK popup button"), "ok");
    // "Yes" is kept under the comment of "No".
    QVERIFY(QObject::tr("Yes", "No Popup Button") != QStringLiteral("Yes"));
    // Later tests compare English texts, so the shared translator must not stay in the language of
    // this row.
    tr->setLanguage(1);
}

void TestHmiTexts::missingFileOrNoRow_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("locale");
    // The two rows fail at different points. Index 26 has no locale, so the result is an empty
    // string; index 9 still reports fi_FI although its file is gone.
    QTest::newRow("no row") << 26 << QString();
    QTest::newRow("file missing") << 9 << "fi_FI";
}

void TestHmiTexts::missingFileOrNoRow()
{
    QFETCH(int, lang);
    MorvTranslator *tr = MorvTranslator::getInstance();
    // German is loaded first so that a translator left installed would give itself away with
    // "Abbrechen" in the last check.
    tr->setLanguage(0);
    QFile::remove(mSim->path(QStringLiteral("/mnt/appdata/translations/tr_fi.dpm")));
    QSignalSpy spy(tr, &MorvTranslator::languageChanged);
    // This has to stand before the switch that causes the warning. It also makes the warning
    // compulsory, because Qt Test fails a test whose announced message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^couldnt install translation "));
    tr->setLanguage(lang);
    // A failed load still counts as a change of language: the signal is sent once and the new
    // index is kept.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(tr->language(), lang);
    QTEST(tr->getLocale(), "locale");
    // Nothing of the earlier language stays: the source texts show.
    QCOMPARE(QObject::tr("Abort", "Abort popup button"), QStringLiteral("Abort"));
    tr->setLanguage(1);
}

void TestHmiTexts::snapshotGetters_data()
{
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<bool>("uiu");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("autoOff");
    QTest::addColumn<QString>("autoOffText");
    // Positions count from zero: 0 feeds getUIU, 5 the language, 6 the auto-off switch and 7 the
    // auto-off time. Here they hold 1, 7, 1 and 1, which gives true, 7, true and "15 Minutes".
    QTest::newRow("eleven") << QVector<int>{ 1, 0, 1, 3, 1, 7, 1, 1, 0, 1, 0 } << true << 7 << true << "15 Minutes";
    // Only 1 counts as true, so a 2 at positions 0 and 6 reads as false. The time at position 7 is
    // still 1, but the text is "Off" because the switch decides first.
    QTest::newRow("boolean 2 is off") << QVector<int>{ 2, 0, 1, 3, 1, 7, 2, 1, 0, 1, 0 } << false << 7 << false
                                      << "Off";
    // Positions missing from a short list read as 0 or false, hence language 0 and auto-off "Off".
    QTest::newRow("short") << QVector<int>{ 1, 0, 0 } << true << 0 << false << "Off";
    // The switch is on and the time 5 lies outside the known choices, so the text falls back to
    // "30 Minutes".
    QTest::newRow("auto-off beyond range") << QVector<int>{ 0, 0, 0, 0, 0, 1, 1, 5, 0, 0, 0 } << false << 1
                                           << true << "30 Minutes";
    // The two surplus values at the end must not disturb the positions before them.
    QTest::newRow("too long") << QVector<int>{ 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 9, 9 } << false << 2 << false
                              << "Off";
}

void TestHmiTexts::snapshotGetters()
{
    QFETCH(QVector<int>, values);
    SettingsList list;
    list.set(values);
    QTEST(list.getUIU(), "uiu");
    QTEST(list.getLanguage(), "language");
    QTEST(list.getAutoOff(), "autoOff");
    QTEST(list.getAutoOffString(), "autoOffText");
    QCOMPARE(list.getSonde(), false);
}

void TestHmiTexts::valueTexts_data()
{
    // The texts are produced while this table is built, not in the test body. The language must
    // therefore already be English when the data function runs.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("brightness 0") << SettingsList::getBrightness(0) << "20%";
    QTest::newRow("brightness 7") << SettingsList::getBrightness(7) << "100%";
    QTest::newRow("unit 1") << SettingsList::getUnit(1) << "imperial";
    QTest::newRow("unit 2") << SettingsList::getUnit(2) << "counts";
    QTest::newRow("unit short 0") << SettingsList::getUnitShort(0) << "m";
    QTest::newRow("language 12") << SettingsList::getLanguage(12) << "日本語";
    QTest::newRow("language 25") << SettingsList::getLanguage(25) << "українська";
    // Index 25 is the last language with a name, so 26 checks the first value past the end.
    QTest::newRow("language 26") << SettingsList::getLanguage(26) << "???";
    QTest::newRow("auto-off 0") << SettingsList::getAutoOffValue(0) << "5 Minutes";
    QTest::newRow("light 2") << SettingsList::getLightIntensity(2) << "2/4";
    QTest::newRow("light -1") << SettingsList::getLightIntensity(-1) << "4/4";
    // With true the step is a tenth, so 3 means 1 + 0.3. With false it is a half, so 1 gives 1.5x
    // and 4 gives 3.0x.
    QTest::newRow("zoom tenth 3") << SettingsList::getZoom(3, true) << "1.3x";
    QTest::newRow("zoom tenth 10") << SettingsList::getZoom(10, true) << "2.0x";
    QTest::newRow("zoom 1") << SettingsList::getZoom(1, false) << "1.5x";
    QTest::newRow("zoom 4") << SettingsList::getZoom(4, false) << "3.0x";
    QTest::newRow("zoom -1") << SettingsList::getZoom(-1, false) << "3.0x";
    QTest::newRow("volume 1") << SettingsList::getVolume(1) << "50%";
    QTest::newRow("volume 3") << SettingsList::getVolume(3) << "???";
    QTest::newRow("sonak 512") << SettingsList::getSonakFrequency(2) << "512 Hz";
    QTest::newRow("sonak 33 passive") << SettingsList::getSonakFrequency(5) << "33 kHz Passive";
    QTest::newRow("sonak 6") << SettingsList::getSonakFrequency(6) << "???";
    QTest::newRow("reel option 0") << SettingsList::getReelFrequencyOptionString(SETTINGS::eREEL_SONDE_POWER)
                                   << "Sonde Power";
    QTest::newRow("reel option 3") << SettingsList::getReelFrequencyOptionString(SETTINGS::eREEL_LIST_33KHZ)
                                   << "33 kHz";
    QTest::newRow("reel value 2") << SettingsList::getReelFrequencyValueString(SETTINGS::eREEL_640HZ_OFF) << "Off";
    QTest::newRow("reel value 3") << SettingsList::getReelFrequencyValueString(SETTINGS::eREEL_640HZ_ON)
                                  << "640 Hz";
    QTest::newRow("reel value 9")
            << SettingsList::getReelFrequencyValueString(SETTINGS::eREEL_FREQUENCY_VALUES(9)) << "???";
}

void TestHmiTexts::valueTexts()
{
    QFETCH(QString, text);
    QTEST(text, "expected");
}

void TestHmiTexts::depthTexts_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<double>("metres");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("name");
    QTest::newRow("metric") << 0 << 1.0 << "1.00m" << "metric(m)";
    QTest::newRow("metric rounds") << 0 << 12.345 << "12.35m" << "metric(m)";
    QTest::newRow("metric short") << 0 << 0.5 << "0.50m" << "metric(m)";
    // Depths come in as metres and are converted for feet only: 1 metre is about 3.2808 feet, cut
    // to two decimals. The counts row keeps its 2.5 and just takes another suffix.
    QTest::newRow("imperial") << 1 << 1.0 << "3.28ft" << "imperial(ft)";
    QTest::newRow("imperial zero") << 1 << 0.0 << "0.00ft" << "imperial(ft)";
    QTest::newRow("counts") << 2 << 2.5 << "2.50EN" << "counts";
    QTest::newRow("unknown") << 7 << 2.5 << "" << "???";
}

void TestHmiTexts::depthTexts()
{
    QFETCH(int, units);
    QFETCH(double, metres);
    QCOMPARE(UnitProvider::toString(), QStringLiteral("metric(m)"));   // before any setUnits
    UnitProvider::getInstance()->setUnits(units);
    QTEST(UnitProvider::toDepthString(metres), "depth");
    QTEST(UnitProvider::toString(), "name");
    // Each row begins by expecting metric, so leaving this row's unit set would break the first
    // comparison of the next one.
    UnitProvider::getInstance()->setUnits(MORV_TYPES::eUNITS_METRIC);
}

// The guiless main gives the tests a core application without a display. The moc file is included
// after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestHmiTexts)
#include "tst_hmitexts.moc"
