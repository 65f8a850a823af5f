/*
 * Checks the static fields of CmdOptions before any parse and then after one parse per table row,
 * each row starting from what the row before left in them.
 */
#include "CmdOptions.h"

#include <QtTest>

// The command line of pomelux and the bezel offset it gives.
class TestHmiCmdOptions : public QObject
{
    Q_OBJECT
private slots:
    // Has to stay the first slot: Qt Test runs slots in declaration order, and after the parses
    // below mbUseMSDC would be true, not false.
    void defaultsBeforeParsing();
    void options_data();
    void options();
};

void TestHmiCmdOptions::defaultsBeforeParsing()
{
    QCOMPARE(CmdOptions::mConfigFilePath, QStringLiteral("/mnt/app/bin/morvSettings.json"));
    QCOMPARE(CmdOptions::mType, QStringLiteral("TISKE"));
    QCOMPARE(CmdOptions::mbUseMSDC, false);
}

void TestHmiCmdOptions::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("useMsdc");
    QTest::addColumn<int>("bezel");

    const QString defCfg = QStringLiteral("/mnt/app/bin/morvSettings.json");
    QTest::newRow("none") << QStringList() << defCfg << "TISKE" << true << 5;
    QTest::newRow("short config") << QStringList{ "-t", "/a.json" } << "/a.json" << "TISKE" << true << 5;
    QTest::newRow("long config") << QStringList{ "--config", "/a.json" } << "/a.json" << "TISKE" << true << 5;
    // The row before left /a.json as the path, so defCfg here also shows that a parse puts back
    // the default of an option not given.
    QTest::newRow("no-msdc") << QStringList{ "--no-msdc" } << defCfg << "TISKE" << false << 5;
    QTest::newRow("type TISKE") << QStringList{ "-T", "TISKE" } << defCfg << "TISKE" << true << 5;
    // The type is kept as typed and its case counts: TISKE gives 5, tiske 0.
    QTest::newRow("type lower case") << QStringList{ "--type", "tiske" } << defCfg << "tiske" << true << 0;
    QTest::newRow("other type") << QStringList{ "-T", "DRUVO" } << defCfg << "DRUVO" << true << 0;
    QTest::newRow("last value wins") << QStringList{ "-t", "/a", "-t", "/b" } << "/b" << "TISKE" << true << 5;
}

void TestHmiCmdOptions::options()
{
    QFETCH(QStringList, args);
    // The program's name takes index 0, so the row's own options start at index 1.
    CmdOptions::setCmdOptions(QStringList{ QStringLiteral("pomelux") } + args);
    QTEST(CmdOptions::mConfigFilePath, "config");
    QTEST(CmdOptions::mType, "type");
    QTEST(CmdOptions::mbUseMSDC, "useMsdc");
    QTEST(CmdOptions::bezelOffset(), "bezel");
}

QTEST_GUILESS_MAIN(TestHmiCmdOptions)
#include "tst_hmicmdoptions.moc"
