/*
 * Runs CmdOptions::setOpts on argument vectors built by Argv, then checks the static fields it
 * fills and the lines it logs. Fields and log are shared by the whole process, so init() puts both
 * back before each test and each data row. The last line logged is a summary of the options; the
 * lines before it are complaints about single ones.
 */
#include "CmdOptions.h"

#include <QtTest>

namespace {

// getopt wants writable, NUL-terminated words that outlive the call.
struct Argv {
    explicit Argv(const QStringList &words)
    {
        // Word 0 is the program's name, which getopt skips.
        store.append("dravik");
        for (const QString &w : words)
            store.append(w.toLocal8Bit());
        // The pointers are taken only once store is complete, since a later append could move the
        // bytes they point to. data() also gives each word a buffer of its own that may be written
        // to.
        for (QByteArray &w : store)
            ptrs.append(w.data());
        ptrs.append(nullptr);
    }
    // The closing null does not count. For "-m 5100" store has 3 words, ptrs has 4 entries, and
    // argc is 3.
    int argc() const { return ptrs.size() - 1; }
    char **argv() { return ptrs.data(); }
    QList<QByteArray> store;
    QVector<char *> ptrs;
};

// Filled by collect(), which has to be a plain function because Qt takes its message handler as a
// function pointer.
QStringList gLog;

void collect(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    gLog.append(msg);
}

}

class TestCmdOptions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaults();
    void options_data();
    void options();
    void missingArguments_data();
    void missingArguments();
};

void TestCmdOptions::init()
{
    CmdOptions::reset();
    gLog.clear();
    qInstallMessageHandler(collect);
}

void TestCmdOptions::cleanup()
{
    // A null handler brings back Qt's own output, so messages between the tests are not swallowed.
    qInstallMessageHandler(nullptr);
}

void TestCmdOptions::defaults()
{
    Argv a({});
    CmdOptions::setOpts(a.argc(), a.argv());
    QCOMPARE(CmdOptions::mCfgFile, QByteArray("/mnt/app/bin/valdSettings.json"));
    QCOMPARE(CmdOptions::mUpIsUpEnabled, true);
    QCOMPARE(CmdOptions::mSerialNum, 0);
    QCOMPARE(CmdOptions::mModelNum, 0);
    QCOMPARE(CmdOptions::mUUID, QByteArray());
    QCOMPARE(CmdOptions::mImagerType, 255);
    QVERIFY(!CmdOptions::mIgnoreAtmel && !CmdOptions::mLogFuelGaugeData && !CmdOptions::mColorBarEnabled);
    // No imager was chosen, so nothing stands before "(255)", the value that means none was given.
    QCOMPARE(gLog.last(), QStringLiteral("CMD OPTIONS:: colorbar = 0, imager =  (255), cfg file = /mnt/app/bin/valdSettings.json, "
                                         "serial/model/uuid = 0/0/, Up-Is-Up = Enabled"));
}

void TestCmdOptions::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("-t") << QStringList{ "-t", "/tmp/cal.json" } << "cfg" << QVariant(QByteArray("/tmp/cal.json"));
    QTest::newRow("-i D") << QStringList{ "-i", "D" } << "imager" << QVariant(0);
    QTest::newRow("-i A") << QStringList{ "-i", "A" } << "imager" << QVariant(1);
    // Only the first letter counts, so "Ualpha" is U. It must be a capital: the next row's "d"
    // leaves 255 where "D" gives 0.
    QTest::newRow("-i U") << QStringList{ "-i", "Ualpha" } << "imager" << QVariant(3);
    QTest::newRow("-i d") << QStringList{ "-i", "d" } << "imager" << QVariant(255);
    QTest::newRow("-m") << QStringList{ "-m", "5100" } << "model" << QVariant(5100);
    QTest::newRow("-s") << QStringList{ "-s", "12345" } << "serial" << QVariant(12345);
    // Digits are read up to the first other character, 42 from "42abc". A text without leading
    // digits gives 0, not an error.
    QTest::newRow("-s trailing text") << QStringList{ "-s", "42abc" } << "serial" << QVariant(42);
    QTest::newRow("-s not a number") << QStringList{ "-s", "abc" } << "serial" << QVariant(0);
    QTest::newRow("-u") << QStringList{ "-u", "a1b2c3" } << "uuid" << QVariant(QByteArray("a1b2c3"));
    QTest::newRow("-p 1") << QStringList{ "-p", "1" } << "uiu" << QVariant(true);
    QTest::newRow("-p 0") << QStringList{ "-p", "0" } << "uiu" << QVariant(false);
    // Only 1 switches this on; another number or a letter switches it off, although the default is
    // on.
    QTest::newRow("-p 2") << QStringList{ "-p", "2" } << "uiu" << QVariant(false);
    QTest::newRow("-p x") << QStringList{ "-p", "x" } << "uiu" << QVariant(false);
    QTest::newRow("-F") << QStringList{ "-F" } << "fuel" << QVariant(true);
    QTest::newRow("-a") << QStringList{ "-a", "1" } << "atmel" << QVariant(true);
    QTest::newRow("-c") << QStringList{ "-c" } << "colorbar" << QVariant(true);
    QTest::newRow("-q changes nothing") << QStringList{ "-q" } << "uiu" << QVariant(true);
    // An unknown letter does not end the reading: the -s after it still takes effect.
    QTest::newRow("unknown letter") << QStringList{ "-z", "-s", "7" } << "serial" << QVariant(7);
    // Flags may share one dash, and a value may follow its letter directly, as in "-s7".
    QTest::newRow("combined") << QStringList{ "-cF", "-s7", "-m", "3" } << "model" << QVariant(3);
}

void TestCmdOptions::options()
{
    QFETCH(QStringList, args);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    Argv a(args);
    CmdOptions::setOpts(a.argc(), a.argv());
    // Maps the short names of the data rows to the fields. A name not listed here gives an invalid
    // value and so fails the comparison.
    const QMap<QString, QVariant> actual{
        { "cfg", CmdOptions::mCfgFile }, { "imager", CmdOptions::mImagerType }, { "model", CmdOptions::mModelNum },
        { "serial", CmdOptions::mSerialNum }, { "uuid", CmdOptions::mUUID }, { "uiu", CmdOptions::mUpIsUpEnabled },
        { "fuel", CmdOptions::mLogFuelGaugeData }, { "atmel", CmdOptions::mIgnoreAtmel },
        { "colorbar", CmdOptions::mColorBarEnabled },
    };
    QCOMPARE(actual.value(field), value);
}

void TestCmdOptions::missingArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("lines");
    // The option's own complaint is followed by a general line. For -q, the last row, only the
    // general line appears.
    QTest::newRow("-i last") << QStringList{ "-i" }
                             << QStringList{ "option -i requires an argument <D, A, U> ", " unkown option arg" };
    QTest::newRow("-a last") << QStringList{ "-a" } << QStringList{ "unknown option", " unkown option arg" };
    QTest::newRow("unknown") << QStringList{ "-x" } << QStringList{ "unknown option", " unkown option arg" };
    QTest::newRow("-q") << QStringList{ "-q" } << QStringList{ " unkown option arg" };
}

void TestCmdOptions::missingArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, lines);
    Argv a(args);
    CmdOptions::setOpts(a.argc(), a.argv());
    // The last entry is the summary, which defaults() checks, so it is cut off here.
    QCOMPARE(gLog.mid(0, gLog.size() - 1), lines);
    QCOMPARE(CmdOptions::mImagerType, 255);
    QCOMPARE(CmdOptions::mIgnoreAtmel, false);
}

QTEST_GUILESS_MAIN(TestCmdOptions)
#include "tst_cmdoptions.moc"
