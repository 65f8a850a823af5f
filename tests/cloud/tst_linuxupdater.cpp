/*
 * Builds update packages, puts them on a simulated unit and runs upgradeLinux() on them, where 9
 * means the update was done and 10 that it failed. Outcomes are read from the files under the
 * simulated root, the recorded calls of system programs, and the log. Success removes the package,
 * while failure leaves it in place. A command line reads verb, source, target; some faults are
 * refused before the first line runs, others stop the update midway and leave the effects of
 * earlier lines behind.
 */
#include "CmdOptions.h"
#include "DravikMain.h"
#include "TestSim.h"
#include "UpdateTestSupport.h"
#include "linuxUpdater.h"

#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace UpdateTest;

namespace {
// A path as the unit sees it. upgradeLinux() takes it in this form, while the tests' own file
// checks have to go through mSim->path().
const QString PACKAGE = QStringLiteral("/mnt/appdata/update.tar");

// What the program logs, counted rather than printed.
qint64 gLoggedBytes = 0;
int gLongestMessage = 0;

// Sizes are in QString's UTF-16 units, which equal bytes for ASCII text.
void countMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    gLoggedBytes += message.size();
    gLongestMessage = qMax(gLongestMessage, message.size());
}
}

// The command interpreter on a simulated unit: every verb, the failures that
// fail the update, and what can never run.
class TestLinuxUpdater : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runsEveryVerb();
    void failsTheUpdate_data();
    void failsTheUpdate();
    void emptyCommandFileIsDone();
    void workFolderIsMadeFresh_data();
    void workFolderIsMadeFresh();
    void runsCommandLines();
    void installsNothingWritableByOthers();
    void packageReplacedMeanwhileStays_data();
    void packageReplacedMeanwhileStays();
    void commandFileIsBounded_data();
    void commandFileIsBounded();
    void commandLinesAreBounded_data();
    void commandLinesAreBounded();

private:
    // A signed package of these files and commands, put at PACKAGE.
    bool putPackage(const QMap<QString, QByteArray> &files, const QByteArray &commands, bool sign = true);
    QVector<QStringList> callsOf(const QString &program) const { return mSim->callsOf(program); }

    // Both folders outlive the single tests: the keys are made once, and putPackage() reuses the
    // same staging folder.
    QTemporaryDir mKeyDir;
    QTemporaryDir mStage;
    tKeys mKeys;
    std::unique_ptr<TestSim> mSim;
    // Built after mSim and destroyed before it, both in cleanup() and by member order, so the
    // simulated unit exists for as long as this object does.
    std::unique_ptr<DravikMain> mMain;
};

void TestLinuxUpdater::initTestCase()
{
    mKeys = makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    QVERIFY(!mKeys.publicKey.isEmpty());
    // A key setting inherited from the calling environment must not decide which packages are
    // accepted.
    qunsetenv("VALD_UPDATE_PUBLIC_KEY");
}

void TestLinuxUpdater::init()
{
    mSim.reset(new TestSim);
    QVERIFY(installKey(*mSim, mKeys));
    CmdOptions::reset();
    mMain.reset(new DravikMain);
    mMain->setAtmelUpdatePause(0);
}

void TestLinuxUpdater::cleanup()
{
    mMain.reset();
    mSim.reset();
}

bool TestLinuxUpdater::putPackage(const QMap<QString, QByteArray> &files, const QByteArray &commands, bool sign)
{
    const QString stage = mStage.filePath(QStringLiteral("p"));
    // The staging folder is shared by the tests, so files of an earlier package would otherwise
    // end up in this one.
    QDir(stage).removeRecursively();
    QDir().mkpath(stage);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(QDir(stage).filePath(it.key()), it.value());
    // Gives app mode 0705. runsEveryVerb() later looks for the execute bit for others on the
    // installed copy, which shows that the mode travels with the package.
    QFile::setPermissions(QDir(stage).filePath(QStringLiteral("app")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeOther
                                  | QFileDevice::ReadOther);
    writeFile(QDir(stage).filePath(QLatin1String(ValdUpdateCreator::COMMAND_FILE)), commands);
    if (!ValdUpdateCreator::createUpdate(stage, QStringLiteral("u.tar"), sign ? mKeys.privateKey : QString()))
        return false;
    return placePackage(*mSim, QDir(stage).filePath(QStringLiteral("u.tar")), PACKAGE);
}

void TestLinuxUpdater::runsEveryVerb()
{
    const QMap<QString, QByteArray> files { { "app", "new app" }, { "conf", "new conf" }, { "rootfs.img", "image" },
                                            { "fw.hex", ":00000001FF" }, { "reel.tar", "new reel" } };
    // Mixes plain uses with edge cases that must not fail the update: a CRLF line end, deleting a
    // missing file, making a folder twice, removing one that is not there, a comment and a blank
    // line. MKDIR ignores its source field. The lower-case add and the ADD with a fourth field do
    // nothing, which is why /mnt/userdata/conf must not exist afterwards.
    const QByteArray commands = "ADD,app,/usr/bin\r\n"
                                "OVERWRITE,conf,/etc\n"
                                "DELETE,old.txt,/mnt/appdata\n"
                                "DELETE,missing.txt,/mnt/appdata\n"
                                "MKDIR,whatever,/mnt/appdata/new\n"
                                "MKDIR,,/mnt/appdata/new\n"
                                "RMDIR,,/mnt/appdata/empty\n"
                                "RMDIR,,/mnt/appdata/gone\n"
                                "IMG,rootfs.img,/dev/mmcblk0p2\n"
                                "ATMEL,/tmp/update/fw.hex,\n"
                                "REEL,reel.tar,\n"
                                "SCRIPT,,echo hi | grep h\n"
                                "add,conf,/mnt/userdata\n"
                                "ADD,conf,/mnt/userdata,x\n"
                                "# a comment\n\n";
    QVERIFY(putPackage(files, commands));
    QVERIFY(mSim->writeFile(QStringLiteral("/usr/bin/app"), "old app"));
    QVERIFY(mSim->writeFile(QStringLiteral("/etc/conf"), "old conf"));
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/appdata/old.txt"), "x"));
    QVERIFY(mSim->writeFile(QStringLiteral("/mnt/userdata/reelupdate.tar"), "old reel"));
    QVERIFY(QDir().mkpath(mSim->path(QStringLiteral("/mnt/appdata/empty"))));
    // The device is not mounted: the unmount has nothing to do.
    mSim->setStandInExit(QStringLiteral("umount"), 32);
    // Exit 32 with this text has to pass as success. The "unmount fails" row of
    // failsTheUpdate_data() gives exit 1 without it and expects the update to fail.
    mSim->setStandInOutput(QStringLiteral("umount"), "umount: /dev/mmcblk0p2: not mounted.\n");
    // Forgets calls made during the setup, so the exact lists compared below hold those of the
    // update alone.
    mSim->clearCalls();
    // An expected message that never arrives fails the test, so this and the next line also prove
    // that the firmware and script steps were reached.
    QTest::ignoreMessage(QtCriticalMsg, "atmel update status = 5");
    QTest::ignoreMessage(QtDebugMsg, "script result:  \"hi\\n\"");

    linuxUpdater updater;
    QCOMPARE(updater.upgradeLinux(*mMain, PACKAGE), 9);

    QCOMPARE(mSim->readFile(QStringLiteral("/usr/bin/app")), QByteArray("new app"));
    QVERIFY(QFileInfo(mSim->path(QStringLiteral("/usr/bin/app"))).permissions() & QFileDevice::ExeOther);
    QCOMPARE(mSim->readFile(QStringLiteral("/etc/conf")), QByteArray("new conf"));
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/old.txt"))));
    QVERIFY(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/new"))).isDir());
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/empty"))));
    QCOMPARE(mSim->readFile(QStringLiteral("/mnt/userdata/reelupdate.tar")), QByteArray("new reel"));
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/userdata/conf"))));
    const QString device = mSim->path(QStringLiteral("/dev/mmcblk0p2"));
    QCOMPARE(callsOf(QStringLiteral("umount")), (QVector<QStringList> { { "umount", "-l", device } }));
    QCOMPARE(callsOf(QStringLiteral("dd")),
             (QVector<QStringList> { { "dd", "if=" + mSim->path(QStringLiteral("/tmp/update/rootfs.img")), "of=" + device } }));
    // One call in the whole list: of all the verbs used above, SCRIPT alone goes through sh, which
    // is what makes its pipe work.
    QCOMPARE(callsOf(QStringLiteral("sh")), (QVector<QStringList> { { "sh", "-c", "echo hi | grep h" } }));
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/tmp/update"))));
    QVERIFY(!QFile::exists(mSim->path(PACKAGE)));
    // Nothing staged is left beside the targets.
    QCOMPARE(QDir(mSim->path(QStringLiteral("/usr/bin"))).entryList(QDir::Files), QStringList { "app" });
}

void TestLinuxUpdater::failsTheUpdate_data()
{
    QTest::addColumn<QByteArray>("commands");
    QTest::addColumn<QString>("failingProgram");
    QTest::addColumn<QString>("done");    // what ran before the failure, or empty
    QTest::addColumn<bool>("sign");
    const QByteArray before = "MKDIR,,/mnt/appdata/before\n";
    // Stands behind the failing line in each row that has one. Its folder must never appear, since
    // the update stops at the first failure.
    const QByteArray after = "MKDIR,,/mnt/appdata/after\n";
    QTest::newRow("failing script") << before + "SCRIPT,,false\n" + after << "" << "/mnt/appdata/before" << true;
    QTest::newRow("copy into a missing folder") << before + "ADD,app,/no/such/dir\n" + after << "" << "/mnt/appdata/before" << true;
    // One line with two steps. The copied file is expected to remain, so a failing script does not
    // undo the copy before it.
    QTest::newRow("copy, then the failing script of the same line")
            << QByteArray("ADDSCRIPT,app,/mnt/appdata\n") + after << "" << "/mnt/appdata/app" << true;
    // /mnt holds appdata, so it can't be removed as an empty folder.
    QTest::newRow("folder not empty") << before + "RMDIR,,/mnt\n" + after << "" << "/mnt/appdata/before" << true;
    QTest::newRow("unmount fails") << before + "IMG,app,/dev/sda\n" + after << "umount" << "/mnt/appdata/before" << true;
    QTest::newRow("image write fails") << before + "IMG,app,/dev/sda\n" + after << "dd" << "/mnt/appdata/before" << true;
    // The path lies inside the work folder and passes the check made beforehand; the missing file
    // is noticed when the line runs, after "before" was made. Compare /etc/fw.hex below, which is
    // refused at the start.
    QTest::newRow("firmware not in the package") << before + "ATMEL,/tmp/update/none.hex,\n" + after << "" << "/mnt/appdata/before" << true;
    // Refused before the first line runs.
    QTest::newRow("empty source") << before + "ADD,,/usr/bin\n" + after << "" << "" << true;
    QTest::newRow("source with ..") << before + "ADD,../../etc/shadow,/mnt/appdata\n" + after << "" << "" << true;
    QTest::newRow("absolute source") << before + "IMG,/etc/shadow,/dev/sda\n" + after << "" << "" << true;
    // Goes down one folder and up two, ending above the package, so looking at the start of the
    // path alone would not catch it.
    QTest::newRow("reel source with ..") << before + "REEL,sub/../../x,\n" + after << "" << "" << true;
    QTest::newRow("firmware outside the package") << before + "ATMEL,/etc/fw.hex,\n" + after << "" << "" << true;
    QTest::newRow("unsigned package") << before + after << "" << "" << false;
}

void TestLinuxUpdater::failsTheUpdate()
{
    QFETCH(QByteArray, commands);
    QFETCH(QString, failingProgram);
    QFETCH(QString, done);
    QFETCH(bool, sign);
    QVERIFY(putPackage({ { "app", "new app" } }, commands, sign));
    if (!failingProgram.isEmpty())
        mSim->setStandInExit(failingProgram, 1);

    linuxUpdater updater;
    QCOMPARE(updater.upgradeLinux(*mMain, PACKAGE), 10);
    // Called before the checks, so the work folder is looked for after the updater has tidied up,
    // while the package must have survived both calls.
    updater.cleanup();

    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/after"))));
    if (done.isEmpty())
        QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/before"))));
    else
        QVERIFY(QFile::exists(mSim->path(done)));
    QVERIFY(QFile::exists(mSim->path(PACKAGE)));
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/tmp/update"))));
}

void TestLinuxUpdater::emptyCommandFileIsDone()
{
    QVERIFY(putPackage({ { "app", "a" } }, QByteArray("")));
    linuxUpdater updater;
    // No commands is a finished update, not a failed one, so the package is removed as after any
    // success.
    QCOMPARE(updater.upgradeLinux(*mMain, PACKAGE), 9);
    QVERIFY(!QFile::exists(mSim->path(PACKAGE)));
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/tmp/update"))));
}

// Whatever was left at the work folder beforehand is gone before the
// package is unpacked; a link there is removed, never followed.
void TestLinuxUpdater::workFolderIsMadeFresh_data()
{
    QTest::addColumn<bool>("asLink");
    QTest::newRow("planted folder") << false;
    QTest::newRow("planted link to a folder") << true;
}

void TestLinuxUpdater::workFolderIsMadeFresh()
{
    QFETCH(bool, asLink);
    const QString planted = asLink ? QStringLiteral("/mnt/appdata/victim") : QStringLiteral("/tmp/update");
    // A complete command file in its stored Base64 form, under the name it would have in the
    // package. Were it ever read, /mnt/appdata/planted would appear.
    QVERIFY(mSim->writeFile(planted + QLatin1Char('/') + memberOf("vald_LinuxUpdate.txt"),
                            QByteArray("MKDIR,,/mnt/appdata/planted\n").toBase64()));
    if (asLink)
        QVERIFY(QFile::link(mSim->path(planted), mSim->path(QStringLiteral("/tmp/update"))));
    // The script runs while the work folder is in use and prints its mode, expected to be 700:
    // open to the owner alone.
    QVERIFY(putPackage({ { "app", "a" } }, "SCRIPT,,stat -c %a \"$VALD_SIM_ROOT/tmp/update\"\n"));
    QTest::ignoreMessage(QtDebugMsg, "script result:  \"700\\n\"");

    linuxUpdater updater;
    QCOMPARE(updater.upgradeLinux(*mMain, PACKAGE), 9);
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/planted"))));
    // The planted command file must be the one file in the link's target. None would mean that the
    // removal went through the link, more that the package was unpacked there.
    if (asLink)
        QCOMPARE(QDir(mSim->path(planted)).entryList(QDir::Files).size(), 1);
}

// With no argument list the program text is a whole command line; the error
// output comes back apart.
void TestLinuxUpdater::runsCommandLines()
{
    linuxUpdater updater;
    QByteArray errors;
    QCOMPARE(updater.execCmdLine(QStringLiteral("echo one two"), QStringList(), errors), QByteArray("one two\n"));
    // Split into words, never given to a shell: its signs stay text.
    QCOMPARE(updater.execCmdLine(QStringLiteral("echo a;b $HOME `id` \"c d\""), QStringList(), errors),
             QByteArray("a;b $HOME `id` c d\n"));
    // With an argument list the program name and arguments are passed on as they are. The
    // redirection works here because sh itself interprets it.
    QCOMPARE(updater.execCmdLine(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("echo out; echo oops >&2") },
                                 errors),
             QByteArray("out\n"));
    QCOMPARE(errors, QByteArray("oops\n"));
}

// A package's file open to everyone is installed writable by its owner only,
// and a folder it makes likewise, whatever the umask.
void TestLinuxUpdater::installsNothingWritableByOthers()
{
    QVERIFY(putPackage({ { "app", "new app" }, { "reel.tar", "reel" } },
                       "ADD,app,/usr/bin\nREEL,reel.tar,\nMKDIR,,/mnt/appdata/made\n"));
    // The package carries the file as 0777 (the writer keeps its mode).
    const QString stagedApp = mStage.filePath(QStringLiteral("p/app"));
    // Qt's permission flags use one hex digit each for owner, user, group and others, so 0x7777 is
    // 0777 on disk. putPackage() has already set app to 0705 and packed it, hence the second
    // packing and placing below.
    QVERIFY(QFile::setPermissions(stagedApp, QFileDevice::Permissions(0x7777)));
    QVERIFY(ValdUpdateCreator::createUpdate(mStage.filePath(QStringLiteral("p")), QStringLiteral("u.tar"), mKeys.privateKey));
    QVERIFY(placePackage(*mSim, mStage.filePath(QStringLiteral("p/u.tar")), PACKAGE));
    QVERIFY(mSim->writeFile(QStringLiteral("/usr/bin/app"), "old app"));
    // Cleared so that the modes checked below come from the updater and not from the umask. It is
    // put back before the first comparison, because a failing one returns from the test at once.
    const mode_t umaskBefore = ::umask(0);
    linuxUpdater updater;
    const int result = updater.upgradeLinux(*mMain, PACKAGE);
    ::umask(umaskBefore);
    QCOMPARE(result, 9);
    // lstat() reports a link itself instead of its target, and the mask 07777 keeps the setuid,
    // setgid and sticky bits, so any of those would show up as a wrong mode.
    auto modeOf = [this](const QString &unitPath) {
        struct stat st {};
        return ::lstat(QFile::encodeName(mSim->path(unitPath)).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // 0777 in the package loses write permission for group and others and becomes 0755.
    QCOMPARE(modeOf(QStringLiteral("/usr/bin/app")), 0755);
    QCOMPARE(modeOf(QStringLiteral("/mnt/userdata/reelupdate.tar")), 0644);
    QCOMPARE(modeOf(QStringLiteral("/mnt/appdata/made")), 0755);
}

// Another file put at the package's path while the update runs (a user's
// copy, a client's upload) is not the package: it stays.
void TestLinuxUpdater::packageReplacedMeanwhileStays_data()
{
    QTest::addColumn<QByteArray>("replace");
    QTest::newRow("moved over it") << QByteArray("printf other >.n && mv .n update.tar");
    // On ext4 the new file takes the deleted one's inode number unless the
    // package is still held open.
    QTest::newRow("deleted and made again") << QByteArray("rm update.tar && printf other >update.tar");
    // The package's own file lives on as moved.tar, and the file now at its old path is a
    // different one.
    QTest::newRow("renamed away, then made") << QByteArray("mv update.tar moved.tar && printf other >update.tar");
}

void TestLinuxUpdater::packageReplacedMeanwhileStays()
{
    QFETCH(QByteArray, replace);
    // The replacement is itself a command of the package, so it happens after the package was
    // accepted and before the updater removes it.
    QVERIFY(putPackage({ { "app", "a" } }, "SCRIPT,,cd \"$VALD_SIM_ROOT/mnt/appdata\" && " + replace + "\n"));
    linuxUpdater updater;
    QCOMPARE(updater.upgradeLinux(*mMain, PACKAGE), 9);
    QCOMPARE(mSim->readFile(PACKAGE), QByteArray("other"));
    QVERIFY(!QFile::exists(mSim->path(QStringLiteral("/mnt/appdata/.n"))));
}

void TestLinuxUpdater::commandFileIsBounded_data()
{
    QTest::addColumn<QByteArray>("setting");    // VALD_UPDATE_MAX_COMMAND_BYTES, or the default
    QTest::addColumn<int>("commentBytes");      // comment lines before the one command
    QTest::addColumn<int>("result");
    // Base64 makes 4 bytes of 3: 600 kB stored in 800 kB, 800 kB in 1.07 MB.
    QTest::newRow("within the default") << QByteArray() << 600000 << 9;
    QTest::newRow("beyond the default") << QByteArray() << 800000 << 10;
    QTest::newRow("within the setting") << QByteArray("4096") << 2800 << 9;
    // 40 comment lines and the command make 3225 bytes, 4300 in Base64. Unencoded they would fit
    // into 4096, so the limit applies to the stored form. The row above has 2825 bytes, stored in
    // 3768.
    QTest::newRow("beyond the setting") << QByteArray("4096") << 3200 << 10;
}

// The command file of a signed package is read and decoded only up to its
// limit, a larger one fails the update with nothing done, and the log shows
// it in bounded form.
void TestLinuxUpdater::commandFileIsBounded()
{
    QFETCH(QByteArray, setting);
    QFETCH(int, commentBytes);
    QFETCH(int, result);
    // 80 bytes with its line end, so every commentBytes value used above is a whole number of
    // lines.
    const QByteArray line = "# " + QByteArray(77, 'c') + '\n';
    const QByteArray commands = line.repeated(commentBytes / line.size()) + "MKDIR,,/mnt/appdata/done\n";
    QVERIFY(putPackage({ { "app", "a" } }, commands));
    if (!setting.isEmpty())
        qputenv("VALD_UPDATE_MAX_COMMAND_BYTES", setting);
    // Runs on every way out of the test, also when a comparison fails, so the setting can't reach
    // later rows.
    auto unset = qScopeGuard([] { qunsetenv("VALD_UPDATE_MAX_COMMAND_BYTES"); });
    gLoggedBytes = 0;
    gLongestMessage = 0;
    // While this handler is in place nothing is printed. The previous one returns before the first
    // comparison, since a failing comparison leaves the test and its report has to be seen.
    const QtMessageHandler previous = qInstallMessageHandler(countMessage);
    linuxUpdater updater;
    const int got = updater.upgradeLinux(*mMain, PACKAGE);
    updater.cleanup();
    qInstallMessageHandler(previous);

    QCOMPARE(got, result);
    // The command comes last in the file, so its folder exists only if the whole file was accepted
    // and run.
    QCOMPARE(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/done"))).isDir(), result == 9);
    QCOMPARE(QFile::exists(mSim->path(PACKAGE)), result != 9);
    // Both bounds are far below the 600 kB of the largest accepted command file, so logging that
    // file whole, in one message or line by line, would break one of them.
    QVERIFY2(gLongestMessage < 16384, qPrintable(QString::number(gLongestMessage)));
    QVERIFY2(gLoggedBytes < 65536, qPrintable(QString::number(gLoggedBytes)));
}

void TestLinuxUpdater::commandLinesAreBounded_data()
{
    QTest::addColumn<int>("lineBytes");     // one line before the command, without its line end
    QTest::addColumn<bool>("lastLine");     // it ends the file, without a line end
    QTest::addColumn<int>("result");
    // Taken from the updater's own constant, so the rows stay at the edge if the limit changes.
    // The line end is not counted.
    const int longest = linuxUpdater::MAX_COMMAND_LINE_BYTES;
    QTest::newRow("the longest a command can be") << longest << false << 9;
    QTest::newRow("a byte longer") << longest + 1 << false << 10;
    // With the command after it the file has 600026 bytes, 800036 in Base64. That is the size
    // commandFileIsBounded() accepts by default, so the refusal comes from the line's length and
    // not from the file's.
    QTest::newRow("far longer") << 600000 << false << 10;
    QTest::newRow("the longest, last, without a line end") << longest << true << 9;
    QTest::newRow("a byte longer, last, without a line end") << longest + 1 << true << 10;
}

// A line longer than any command can be is no command: the update is
// refused with nothing done, and the line is never read whole.
void TestLinuxUpdater::commandLinesAreBounded()
{
    QFETCH(int, lineBytes);
    QFETCH(bool, lastLine);
    QFETCH(int, result);
    // The two bytes taken off are those of "# ", which makes the line exactly lineBytes long.
    const QByteArray line = "# " + QByteArray(lineBytes - 2, 'c');
    // When the long line comes last, a valid MKDIR stands before it. Its folder must still be
    // missing after a refusal, so the lines are checked through to the end before the first one
    // runs.
    const QByteArray commands = lastLine ? "MKDIR,,/mnt/appdata/done\n" + line : line + "\nMKDIR,,/mnt/appdata/done\n";
    QVERIFY(putPackage({ { "app", "a" } }, commands));
    linuxUpdater updater;
    QCOMPARE(updater.upgradeLinux(*mMain, PACKAGE), result);
    updater.cleanup();
    QCOMPARE(QFileInfo(mSim->path(QStringLiteral("/mnt/appdata/done"))).isDir(), result == 9);
    QCOMPARE(QFile::exists(mSim->path(PACKAGE)), result != 9);
}

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication, so they need no display. The moc output
// is included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestLinuxUpdater)
#include "tst_linuxupdater.moc"
