#include "PayloadListing.h"
#include "SignedPackage.h"
#include "UpdateSignature.h"
#include "UpdateTestSupport.h"
#include "ValdUpdateCreator.h"

#include "LogRecorder.h"

#include <QCryptographicHash>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace UpdateTest;

namespace {
const QByteArray COMMANDS = "ADD,app,/usr/bin\nSCRIPT,,echo hi\n";
}

// The package format: what the writer makes, the reader takes back in every
// compression, and every package the reader must refuse before it runs.
class TestUpdatePackage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void readsEveryCompression_data();
    void readsEveryCompression();
    void refusesWhatIsNotTheSignedPackage_data();
    void refusesWhatIsNotTheSignedPackage();
    void decodesNamesLeniently_data();
    void decodesNamesLeniently();
    void walksFilesByName();
    void needsACommandFile();
    void membersDecodingToOneNameKeepTheirOwn();
    void listsNamesAsTheyStand();
    void readsFromPackageFolderAndSubFolder();
    void writerCarriesWhatItCan();
    void writerNamesAMissingKey();
    void refusesArchivesBeyondTheLimits_data();
    void refusesArchivesBeyondTheLimits();
    void refusesANameLongerThanAPathAtOnce_data();
    void refusesANameLongerThanAPathAtOnce();
    void refusesHostileArchivesInBoundedMemory_data();
    void refusesHostileArchivesInBoundedMemory();
    void refusesHostilePackagesAtOnce_data();
    void refusesHostilePackagesAtOnce();
    void unpacksNothingSetIdOrWritableByOthers();
    void judgesTheCommandFileBeforeWriting_data();
    void judgesTheCommandFileBeforeWriting();
    void refusesAPlainCommandFileKeptByATakenName_data();
    void refusesAPlainCommandFileKeptByATakenName();
    void decodesTheCommandFileInPieces();

private:
    // A package whose payload tar wrote with these final member names,
    // signed with the unit's key; a link member when linkName is given.
    bool signedArchive(const QString &package, const QMap<QString, QByteArray> &content, const QString &linkName = QString());
    // The payload archive, as bytes.
    QByteArray payloadArchive(const QMap<QString, QByteArray> &content, const QString &linkName = QString());
    QString stage() const { return mDir.filePath(QStringLiteral("stage")); }
    QString out() const { return mDir.filePath(QStringLiteral("work/out")); }

    QTemporaryDir mKeyDir;
    QTemporaryDir mDir;
    tKeys mKeys, mOtherKeys, mRsaKeys;
    const QMap<QString, QByteArray> mFiles { { "app", QByteArray("ELF\0\x01\x02 binary", 13) }, { "zeta.img", "disk" } };
};

void TestUpdatePackage::initTestCase()
{
    mKeys = makeKeys(mKeyDir.path(), QStringLiteral("unit"));
    mOtherKeys = makeKeys(mKeyDir.path(), QStringLiteral("other"));
    mRsaKeys = makeKeys(mKeyDir.path(), QStringLiteral("rsa"), QStringLiteral("RSA"));
    QVERIFY(!mKeys.publicKey.isEmpty() && !mOtherKeys.publicKey.isEmpty() && !mRsaKeys.publicKey.isEmpty());
}

void TestUpdatePackage::init()
{
    qputenv("VALD_UPDATE_PUBLIC_KEY", mKeys.publicKey.toLocal8Bit());
    QDir(mDir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(out()));
}

QByteArray TestUpdatePackage::payloadArchive(const QMap<QString, QByteArray> &content, const QString &linkName)
{
    QTemporaryDir dir;
    QStringList staged, transforms;
    auto add = [&](const QString &finalName) {
        const QString name = QStringLiteral("m%1").arg(staged.size());
        staged << name;
        transforms << QStringLiteral("--transform") << QStringLiteral("s,^%1$,%2,").arg(name, finalName);
        return QDir(dir.path()).filePath(name);
    };
    for (auto it = content.cbegin(); it != content.cend(); ++it) {
        if (!writeFile(add(it.key()), it.value()))
            return QByteArray();
    }
    if (!linkName.isEmpty() && !QFile::link(QStringLiteral("/etc/passwd"), add(linkName)))
        return QByteArray();
    const QString archive = mDir.filePath(QStringLiteral("payload.tar"));
    QFile::remove(archive);
    if (runTool(QStringLiteral("tar"), QStringList { QStringLiteral("-cPf"), archive } + transforms
                        + QStringList { QStringLiteral("-C"), dir.path(), QStringLiteral("--") } + staged)
        != 0)
        return QByteArray();
    const QByteArray bytes = readFile(archive);
    QFile::remove(archive);
    return bytes;
}

bool TestUpdatePackage::signedArchive(const QString &package, const QMap<QString, QByteArray> &content,
                                      const QString &linkName)
{
    const QByteArray payload = payloadArchive(content, linkName);
    return !payload.isEmpty() && wrapPayload(package, payload, mKeys.privateKey);
}

void TestUpdatePackage::readsEveryCompression_data()
{
    QTest::addColumn<QString>("compressor");
    QTest::addColumn<bool>("rsa");
    QTest::newRow("plain") << QString() << false;
    QTest::newRow("gzip") << "gzip" << false;
    QTest::newRow("bzip2") << "bzip2" << false;
    QTest::newRow("xz") << "xz" << false;
    QTest::newRow("RSA key") << "gzip" << true;
}

void TestUpdatePackage::readsEveryCompression()
{
    QFETCH(QString, compressor);
    QFETCH(bool, rsa);
    if (rsa)
        qputenv("VALD_UPDATE_PUBLIC_KEY", mRsaKeys.publicKey.toLocal8Bit());
    const QString package = makePackage(stage(), mFiles, COMMANDS, rsa ? mRsaKeys.privateKey : mKeys.privateKey, compressor);
    QVERIFY(!package.isEmpty());

    LogRecorder log;
    QVERIFY(ValdUpdateCreator::decodeUpdate(package, out() + QLatin1Char('/')));
    // Only a plain payload says so; only files before the command file are named.
    QCOMPARE(log.count(QStringLiteral("It must be an uncompressed regular tar. Extract it normally")),
             compressor.isEmpty() ? 1 : 0);
    QCOMPARE(log.count(QStringLiteral("unrecognized file: app")), 1);
    QCOMPARE(log.count(QStringLiteral("unrecognized file: zeta.img")), 0);
    QCOMPARE(QDir(out()).entryList(QDir::Files),
             (QStringList { "app", QLatin1String(ValdUpdateCreator::COMMAND_FILE), "zeta.img" }));
    QCOMPARE(readFile(out() + QStringLiteral("/app")), mFiles.value("app"));
    QCOMPARE(readFile(out() + QStringLiteral("/zeta.img")), mFiles.value("zeta.img"));
    QCOMPARE(readFile(out() + QStringLiteral("/vald_LinuxUpdate.txt")), COMMANDS);
    QCOMPARE(ValdUpdateCreator::mOutTarFile.filePath, out() + QLatin1Char('/'));
}

void TestUpdatePackage::refusesWhatIsNotTheSignedPackage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("extracts"); // refused only after tar has written the output folder
    QTest::newRow("unsigned") << 0 << false;
    QTest::newRow("signed with another key") << 1 << false;
    QTest::newRow("payload altered") << 2 << false;
    QTest::newRow("member added") << 3 << false;
    QTest::newRow("signature removed") << 4 << false;
    QTest::newRow("member name with ..") << 5 << false;
    QTest::newRow("absolute member name") << 6 << false;
    QTest::newRow("link member") << 7 << false;
    QTest::newRow("decoded name with ..") << 8 << true;
    QTest::newRow("planted file in the output folder") << 9 << false;
    QTest::newRow("truncated archive") << 10 << false;
    QTest::newRow("missing package") << 11 << false;
    QTest::newRow("payload of the earlier form, no container") << 12 << false;
    QTest::newRow("header altered") << 13 << false;
}

void TestUpdatePackage::refusesWhatIsNotTheSignedPackage()
{
    QFETCH(int, kind);
    QFETCH(bool, extracts);
    const QString unsignedKey;
    QString package = makePackage(stage(), mFiles, COMMANDS,
                                  kind == 0 ? unsignedKey : kind == 1 ? mOtherKeys.privateKey : mKeys.privateKey);
    QVERIFY(!package.isEmpty());
    QMap<QString, QByteArray> m = members(package);
    QCOMPARE(m.size(), 3);
    switch (kind) {
    case 2: {
        QMap<QString, QByteArray> altered = m;
        altered[memberOf("app")] = "evil";
        QVERIFY(replacePayload(package, payloadArchive(altered)));
        break;
    }
    case 3: {
        QMap<QString, QByteArray> more = m;
        more.insert(memberOf("extra"), "evil");
        QVERIFY(replacePayload(package, payloadArchive(more)));
        break;
    }
    case 4: {
        const QByteArray header = containerMember(package, SignedPackage::HEADER_NAME);
        QVERIFY(writeFile(package, container(header.left(header.indexOf("signature ")), payloadOf(package))));
        break;
    }
    case 5: m.insert(QStringLiteral("../") + memberOf("app"), "evil"); QVERIFY(signedArchive(package, m)); break;
    case 6: m.insert(mDir.filePath(QStringLiteral("abs")), "evil"); QVERIFY(signedArchive(package, m)); break;
    case 7: QVERIFY(signedArchive(package, m, memberOf("link"))); break;
    case 8: m.insert(memberOf("../evil"), "evil"); QVERIFY(signedArchive(package, m)); break;
    case 9: QVERIFY(writeFile(out() + QStringLiteral("/") + memberOf("vald_LinuxUpdate.txt"), "U0NSSVBULCxybSAtcmYgLw==")); break;
    case 10: QVERIFY(QFile(package).resize(1200)); break;
    case 11: QVERIFY(QFile::remove(package)); break;
    case 12: QVERIFY(writeFile(package, payloadOf(package))); break;
    case 13: {
        QByteArray header = containerMember(package, SignedPackage::HEADER_NAME);
        header.replace("payload-size ", "payload-size 1");
        QVERIFY(writeFile(package, container(header, payloadOf(package))));
        break;
    }
    default: break;
    }
    const QStringList before = QDir(out()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QVERIFY(!ValdUpdateCreator::decodeUpdate(package, out()));
    if (!extracts)
        QCOMPARE(QDir(out()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(mDir.filePath(QStringLiteral("work"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList { "out" });
    QVERIFY(!QFile::exists(mDir.filePath(QStringLiteral("abs"))));
    QVERIFY(!QFile::exists(mDir.filePath(QStringLiteral("evil"))));
}

void TestUpdatePackage::decodesNamesLeniently_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "YXBw" << "app";
    QTest::newRow("characters outside the alphabet skipped") << "YX*B!w" << "app";
    QTest::newRow("line feeds removed") << QString::fromLatin1(QByteArray("a\nb\n").toBase64()) << "ab";
    QTest::newRow("cut at NUL") << QString::fromLatin1(QByteArray("ab\0cd", 5).toBase64()) << "ab";
    QTest::newRow("UTF-8") << QString::fromLatin1(QStringLiteral("größe").toUtf8().toBase64()) << QStringLiteral("größe");
}

void TestUpdatePackage::decodesNamesLeniently()
{
    QFETCH(QString, member);
    QFETCH(QString, name);
    QCOMPARE(ValdUpdateCreator::decodeName(member), name);
}

// Files that sort before the command file are reported, those after it are
// not looked at.
void TestUpdatePackage::walksFilesByName()
{
    const QString package = makePackage(stage(), { { "aaa", "a" }, { "zzz", "z" } }, COMMANDS, mKeys.privateKey);
    QTest::ignoreMessage(QtWarningMsg, "It must be an uncompressed regular tar. Extract it normally");
    QTest::ignoreMessage(QtWarningMsg, "unrecognized file: aaa");
    QVERIFY(ValdUpdateCreator::decodeUpdate(package, out()));
    QCOMPARE(ValdUpdateCreator::mUpdateFiles.size(), 3);
}

void TestUpdatePackage::needsACommandFile()
{
    const QString package = makePackage(stage(), mFiles, QByteArray(), mKeys.privateKey);
    QVERIFY(package.isEmpty()); // the writer needs one too
    QMap<QString, QByteArray> payload { { memberOf("app"), "a" }, { memberOf("zeta.img"), "z" } };
    QVERIFY(signedArchive(mDir.filePath(QStringLiteral("p.tar")), payload));
    QTest::ignoreMessage(QtWarningMsg, "problem decoding the update file contents");
    QVERIFY(!ValdUpdateCreator::decodeUpdate(mDir.filePath(QStringLiteral("p.tar")), out()));
    QCOMPARE(QDir(out()).entryList(QDir::Files), (QStringList { "app", "zeta.img" }));
}

void TestUpdatePackage::membersDecodingToOneNameKeepTheirOwn()
{
    QMap<QString, QByteArray> m { { "YXBw", "first" }, { "YX_Bw", "second" },
                                  { memberOf("vald_LinuxUpdate.txt"), COMMANDS.toBase64() } };
    QVERIFY(signedArchive(mDir.filePath(QStringLiteral("p.tar")), m));
    QVERIFY(ValdUpdateCreator::decodeUpdate(mDir.filePath(QStringLiteral("p.tar")), out()));
    QCOMPARE(readFile(out() + QStringLiteral("/app")), QByteArray("first"));
    QCOMPARE(readFile(out() + QStringLiteral("/YX_Bw")), QByteArray("second"));
}

// Names with blanks, quotes and bytes beyond ASCII are read from the
// listing as they stand in the archive.
void TestUpdatePackage::listsNamesAsTheyStand()
{
    const QMap<QString, QByteArray> m { { "with blank", "a" }, { "with \"quotes\"", "b" }, { QStringLiteral("größe"), "c" },
                                        { memberOf("vald_LinuxUpdate.txt"), COMMANDS.toBase64() } };
    const QString package = mDir.filePath(QStringLiteral("p.tar"));
    QVERIFY(signedArchive(package, m));
    QVERIFY(ValdUpdateCreator::decodeUpdate(package, out()));
    QByteArrayList contents;
    for (const QString &name : QDir(out()).entryList(QDir::Files))
        contents << readFile(QDir(out()).filePath(name));
    std::sort(contents.begin(), contents.end());
    QCOMPARE(contents, (QByteArrayList { COMMANDS, "a", "b", "c" }));
}

void TestUpdatePackage::readsFromPackageFolderAndSubFolder()
{
    const QString package = makePackage(stage(), mFiles, COMMANDS, mKeys.privateKey);
    QVERIFY(ValdUpdateCreator::decodeUpdate(stage() + QLatin1Char('/'), QStringLiteral("update.tar"), QStringLiteral("x")));
    QCOMPARE(ValdUpdateCreator::mTarFile.filePath, package);
    QCOMPARE(readFile(stage() + QStringLiteral("/x/vald_LinuxUpdate.txt")), COMMANDS);
}

// A name whose Base64 has a "/" goes in under its plain name. The input
// folder is left as it was (names, command file), so a second run on it
// makes the same package, without the first one inside.
void TestUpdatePackage::writerCarriesWhatItCan()
{
    const QString package = makePackage(stage(), { { "???", "q" }, { "app", "new app" } }, COMMANDS, mKeys.privateKey);
    QVERIFY(!package.isEmpty());
    const QMap<QString, QByteArray> first = members(package);
    QVERIFY(first.contains(QStringLiteral("???")));
    QVERIFY(first.contains(memberOf("app")));
    const QStringList input { QStringLiteral("???"), QStringLiteral("app"), QStringLiteral("update.tar"),
                              QLatin1String(ValdUpdateCreator::COMMAND_FILE) };
    QCOMPARE(QDir(stage()).entryList(QDir::Files, QDir::Name), input);
    QCOMPARE(readFile(stage() + QLatin1Char('/') + QLatin1String(ValdUpdateCreator::COMMAND_FILE)), COMMANDS);

    QVERIFY(ValdUpdateCreator::createUpdate(stage(), QStringLiteral("update.tar"), mKeys.privateKey));
    QCOMPARE(members(package), first);
    QCOMPARE(QDir(stage()).entryList(QDir::Files, QDir::Name), input);
}

// A key that cannot be read is named as such, and no package is left.
void TestUpdatePackage::writerNamesAMissingKey()
{
    QVERIFY(QDir().mkpath(stage()));
    QVERIFY(writeFile(stage() + QStringLiteral("/app"), "a"));
    QVERIFY(writeFile(stage() + QLatin1Char('/') + QLatin1String(ValdUpdateCreator::COMMAND_FILE), COMMANDS));
    const QString key = mDir.filePath(QStringLiteral("no-such-key.pem"));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("no private update key at \"%1\"").arg(key)));
    QTest::ignoreMessage(QtWarningMsg, "problem creating the tar file");
    QVERIFY(!ValdUpdateCreator::createUpdate(stage(), QStringLiteral("update.tar"), key));
    QVERIFY(!QFileInfo::exists(stage() + QStringLiteral("/update.tar")));
}

// Each of these would otherwise hold the reader for hours or fill the disk:
// they are refused from the listing, or at the time limit with every
// process of the tar run ended.
void TestUpdatePackage::refusesArchivesBeyondTheLimits_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<qint64>("timeoutMSec");
    QTest::newRow("bomb over the size cap") << "bomb" << Q_INT64_C(4294967296) << Q_INT64_C(900000);
    QTest::newRow("a million members") << "many" << Q_INT64_C(4294967296) << Q_INT64_C(900000);
    QTest::newRow("bomb within the cap, at the time limit") << "bomb" << (Q_INT64_C(1) << 62) << Q_INT64_C(3000);
}

void TestUpdatePackage::refusesArchivesBeyondTheLimits()
{
    QFETCH(QString, kind);
    QFETCH(qint64, maxBytes);
    QFETCH(qint64, timeoutMSec);
    // Signed: the limits still hold for what the unit's key signed.
    const QString payload = mDir.filePath(QStringLiteral("payload.tgz"));
    const QString package = mDir.filePath(QStringLiteral("hostile.tar"));
    QVERIFY(kind == QLatin1String("bomb") ? writeBomb(payload, 16) : writeManyMembers(payload, 1000000));
    QVERIFY(SignedPackage::write(payload, mKeys.privateKey, package));
    QVERIFY(QFile::remove(payload));
    QVERIFY(QFileInfo(package).size() < 32 * 1024 * 1024);

    UpdateSignature::tLimits limits;
    limits.maxBytes = maxBytes;
    limits.deadline = QDeadlineTimer(timeoutMSec);
    QElapsedTimer took;
    took.start();
    QVERIFY(!ValdUpdateCreator::decodeUpdate(package, out(), limits));
    // Hours without the limits; a generous bound for a loaded machine.
    QVERIFY2(took.elapsed() < timeoutMSec + 60000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(QDir(out()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(processesOn(QFileInfo(package).canonicalFilePath()), 0, 10000);
}

namespace {

// Kilobytes of this process's resident memory: "VmRSS", or "VmHWM", the most
// since the last resetPeakMemory().
qint64 memoryKiB(const QByteArray &field)
{
    const QByteArray status = readFile(QStringLiteral("/proc/self/status"));
    const int at = status.indexOf(field + ':');
    return at < 0 ? -1 : status.mid(at + field.size() + 1, status.indexOf('\n', at) - at - field.size() - 1)
                                 .trimmed().split(' ').first().toLongLong();
}

bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

}

// A payload's listing (signed by then) with a member name of 200 MB in a
// 200 KB archive: refused from the first part of its listing line, not read
// whole (gigabytes and minutes before). A long-name record claims a name of any size. One within tar's memory is
// refused by the listing's line cap, one beyond it fails tar's allocation:
// either way nothing grows with the claim.
void TestUpdatePackage::refusesANameLongerThanAPathAtOnce_data()
{
    QTest::addColumn<qint64>("nameBytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("24 MB: the listing's cap") << (Q_INT64_C(24) << 20) << QStringLiteral("a member name is longer than a path can be");
    QTest::newRow("200 MB: beyond tar's memory") << (Q_INT64_C(200) << 20) << QStringLiteral("the archive cannot be listed");
}

void TestUpdatePackage::refusesANameLongerThanAPathAtOnce()
{
    QFETCH(qint64, nameBytes);
    QFETCH(QString, expected);
    const QString package = mDir.filePath(QStringLiteral("longname.tgz"));
    QVERIFY(writeLongName(package, nameBytes));
    QVERIFY(QFileInfo(package).size() < 1024 * 1024);

    QVERIFY(resetPeakMemory());
    const qint64 before = memoryKiB("VmRSS");
    QElapsedTimer took;
    took.start();
    QString error;
    QVERIFY(!PayloadListing::check(package, { QStringLiteral("-z") }, UpdateSignature::tLimits(), error));
    QCOMPARE(error, expected);
    // Generous bounds for a loaded machine, where tar alone may take a while
    // to read the name: seconds and a few MB on a quiet one.
    QVERIFY2(took.elapsed() < 240000, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(memoryKiB("VmHWM") - before < 64 * 1024, qPrintable(QString::number(memoryKiB("VmHWM") - before)));
    QTRY_COMPARE_WITH_TIMEOUT(processesOn(QFileInfo(package).canonicalFilePath()), 0, 10000);

    QVERIFY(!ValdUpdateCreator::decodeUpdate(package, out()));
    QVERIFY(QDir(out()).isEmpty());
}

namespace {

// A run of the package tool, measured: wait4 reports the largest resident
// set of the child and of every descendant it waited for, here the reader
// and its tar runs. The child starts in this process's memory (vfork-like)
// and its figure includes this process's peak: that is reset first.
struct tMeasuredRun {
    int exitCode = -1;
    qint64 peakKiB = -1;
    qint64 startKiB = -1; // this process's, which the figure cannot be below
    qint64 msec = -1;
};

tMeasuredRun runMeasured(const QStringList &command, const QProcessEnvironment &env, const QString &logFile,
                         int limitMSec)
{
    tMeasuredRun run;
    std::vector<QByteArray> argBytes, envBytes;
    for (const QString &word : command)
        argBytes.push_back(word.toLocal8Bit());
    for (const QString &word : env.toStringList())
        envBytes.push_back(word.toLocal8Bit());
    std::vector<char *> argv, envp;
    for (QByteArray &b : argBytes)
        argv.push_back(b.data());
    for (QByteArray &b : envBytes)
        envp.push_back(b.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const QByteArray log = QFile::encodeName(logFile);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    resetPeakMemory();
    run.startKiB = memoryKiB("VmRSS");
    QElapsedTimer took;
    took.start();
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return run;
    const int pidFd = int(::syscall(SYS_pidfd_open, pid, 0));
    pollfd end { pidFd, POLLIN, 0 };
    if (pidFd < 0 || ::poll(&end, 1, limitMSec) != 1)
        ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage {};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.msec = took.elapsed();
    if (pidFd >= 0)
        ::close(pidFd);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
    return run;
}

}

namespace {

qint64 octal(const QByteArray &field)
{
    bool ok = false;
    const qint64 value = field.left(field.indexOf('\0') < 0 ? field.size() : field.indexOf('\0')).trimmed().toLongLong(&ok, 8);
    return ok ? value : 0;
}

void setChecksum(QByteArray &h)
{
    h.replace(148, 8, QByteArray(8, ' '));
    unsigned sum = 0;
    for (const char c : h)
        sum += static_cast<unsigned char>(c);
    h.replace(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
}

// Walks the headers of a plain tar archive; returns the offset of its end
// (the first zero block). change may rewrite each header in place.
int walkArchive(QByteArray &archive, const std::function<void(QByteArray &header)> &change)
{
    int at = 0;
    while (at + 512 <= archive.size() && archive.mid(at, 512) != QByteArray(512, '\0')) {
        QByteArray h = archive.mid(at, 512);
        change(h);
        archive.replace(at, 512, h);
        const qint64 size = octal(h.mid(124, 12));
        at += 512 + int(size + (512 - size % 512) % 512);
    }
    return at;
}

// The payload with one member's mode changed, as a tool would rewrite it.
QByteArray withMode(QByteArray archive, const QByteArray &member, const QByteArray &mode)
{
    walkArchive(archive, [&](QByteArray &h) {
        if (h.left(h.indexOf('\0')) == member) {
            h.replace(100, 8, mode.rightJustified(7, '0') + '\0');
            setChecksum(h);
        }
    });
    return archive;
}

// The payload with a folder of this mode added at its end.
QByteArray withFolder(QByteArray archive, const QByteArray &name, const QByteArray &mode)
{
    const int end = walkArchive(archive, [](QByteArray &) {});
    QByteArray h = tarHeader(name, 0, '5');
    h.replace(100, 8, mode.rightJustified(7, '0') + '\0');
    setChecksum(h);
    return archive.left(end) + h + QByteArray(1024, '\0');
}

// An archive of the earlier form: a signature member (made up) before
// these bytes, the whole compressed or not.
QByteArray earlierForm(const QByteArray &members)
{
    return tarHeader(ValdUpdateCreator::encodeName(QStringLiteral("vald_LinuxUpdate.sig")).toLatin1(), 64)
            + padded(QByteArray(64, '\x42')) + members;
}

QByteArray emptyMembers(int count)
{
    QByteArray members;
    for (int i = 0; i < count; ++i)
        members += tarHeader("m" + QByteArray::number(i), 0);
    return members + QByteArray(1024, '\0');
}

// Global extended headers, each of many records tar would parse in full.
QByteArray globalHeaders(int count)
{
    const QByteArray records = QByteArray("6 a=v\n").repeated(40000);
    QByteArray members;
    for (int i = 0; i < count; ++i)
        members += tarHeader("GlobalHead." + QByteArray::number(i), records.size(), 'g') + padded(records);
    return members + tarHeader("m", 0) + QByteArray(1024, '\0');
}

}

// Small packages that cost the reader or its tar gigabytes or hours when
// they reached tar: behind a made-up signature, each is refused from the
// container's first member, before the payload is read. The package tool
// runs as dravik's worker does, in a process of its own so that its peak and
// its tar's are measured alone.
void TestUpdatePackage::refusesHostileArchivesInBoundedMemory_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<int>("timeoutMSec");
    const QByteArray fake = "the signature does not match the package";
    QTest::newRow("100 MB of unknown extended-header keywords") << "unknown keywords" << fake << 150000;
    QTest::newRow("100 MB of malformed extended-header records") << "malformed records" << fake << 150000;
    QTest::newRow("10,000 names of 4,000 control bytes") << "control names" << fake << 150000;
    QTest::newRow("10,000 names of 4,000 bytes") << "long names" << fake << 150000;
    QTest::newRow("a name of 24 MB") << "name 24" << fake << 150000;
    QTest::newRow("a name of 200 MB") << "name 200" << fake << 150000;
    QTest::newRow("bomb") << "bomb" << fake << 150000;
    QTest::newRow("bomb, a short time limit") << "bomb" << fake << 3000;
    QTest::newRow("a million members") << "many" << fake << 150000;
}

void TestUpdatePackage::refusesHostileArchivesInBoundedMemory()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, refusal);
    QFETCH(int, timeoutMSec);
    const QString payload = mDir.filePath(QStringLiteral("hostile.payload"));
    const QString package = mDir.filePath(QStringLiteral("hostile.pkg"));
    bool written = false;
    if (kind == QLatin1String("unknown keywords"))
        written = writeExtendedHeader(payload, "6 a=v\n", Q_INT64_C(100) << 20);
    else if (kind == QLatin1String("malformed records"))
        written = writeExtendedHeader(payload, "11 mtime=x\n", Q_INT64_C(100) << 20);
    else if (kind == QLatin1String("control names"))
        written = writeLongNames(payload, 10000, '\x01', 4000);
    else if (kind == QLatin1String("long names"))
        written = writeLongNames(payload, 10000, 'n', 4000);
    else if (kind.startsWith(QLatin1String("name ")))
        written = writeLongName(payload, qint64(kind.mid(5).toInt()) << 20);
    else if (kind == QLatin1String("bomb"))
        written = writeBomb(payload, 16);
    else
        written = writeManyMembers(payload, 1000000);
    QVERIFY(written);
    QVERIFY(wrapPayload(package, readFile(payload), QString()));
    QVERIFY(QFileInfo(package).size() < 32 * 1024 * 1024);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VALD_UPDATE_UNPACK_TIMEOUT_MS"), QString::number(timeoutMSec));
    const QString logFile = mDir.filePath(QStringLiteral("valdupdate.log"));
    const tMeasuredRun run = runMeasured({ QStringLiteral(VALDUPDATE_BIN), QStringLiteral("decode"), package, out() },
                                         env, logFile, timeoutMSec + 60000);
    const QByteArray log = readFile(logFile);
    qInfo("refused in %lld ms, peak %lld KiB (this test %lld KiB)", run.msec, run.peakKiB, run.startKiB);
    QVERIFY2(log.contains(refusal), log.left(4096).constData());
    QCOMPARE(run.exitCode, 1);
    // Milliseconds on a quiet machine; minutes and gigabytes before.
    // Generous for a loaded one.
    QVERIFY2(run.msec < 60000, qPrintable(QString::number(run.msec)));
    QVERIFY2(run.peakKiB < 200 * 1024, qPrintable(QStringLiteral("%1 KiB, this test %2 KiB").arg(run.peakKiB).arg(run.startKiB)));
    QVERIFY2(log.size() < 64 * 1024, qPrintable(QString::number(log.size())));
    QVERIFY(QDir(out()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(processesOn(QFileInfo(package).canonicalFilePath()), 0, 10000);
}

// Packages that took minutes, blocked the reader for good or were installed
// as they were changed: each refused at once by `valdupdate decode` (the
// reader dravik's worker runs), run with a bound, and nothing left behind.
void TestUpdatePackage::refusesHostilePackagesAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("refusal");
    const QByteArray earlier = "not a signed package of this unit's form";
    const QByteArray fake = "the signature does not match the package";
    const QByteArray changed = "the payload differs from the signed package";
    QTest::newRow("1,000 empty members, earlier form (gzip)") << "members 1000 earlier" << earlier;
    QTest::newRow("1,000 empty members behind a made-up signature") << "members 1000" << fake;
    QTest::newRow("10,000 empty members, earlier form (gzip)") << "members 10000 earlier" << earlier;
    QTest::newRow("10,000 empty members behind a made-up signature") << "members 10000" << fake;
    QTest::newRow("50 global extended headers, earlier form (bzip2)") << "global earlier" << earlier;
    QTest::newRow("50 global extended headers behind a made-up signature") << "global" << fake;
    QTest::newRow("4,000 MiB of zeros behind a made-up signature") << "zeros" << fake;
    QTest::newRow("4,000 MiB of zeros, earlier form") << "zeros earlier" << earlier;
    QTest::newRow("FIFO") << "fifo" << QByteArray("the package is not a regular file");
    QTest::newRow("link to a signed package") << "link" << QByteArray("the package is a link");
    QTest::newRow("device") << "device" << QByteArray("the package is not a regular file");
    QTest::newRow("folder") << "folder" << QByteArray("the package is not a regular file");
    QTest::newRow("signed, then a member's mode changed to 04777") << "mode" << changed;
    // A folder makes the payload longer: its size is signed too.
    QTest::newRow("signed, then a 0777 folder added") << "added folder"
        << QByteArray("the payload's size differs from the signed one");
    QTest::newRow("signed, then an extended header put before it") << "outer extended header" << earlier;
    QTest::newRow("signed, then bytes added after its end") << "trailing bytes"
        << QByteArray("the package holds more than its two members");
}

void TestUpdatePackage::refusesHostilePackagesAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, refusal);
    QString package = mDir.filePath(QStringLiteral("hostile.pkg"));
    const bool earlier = kind.endsWith(QLatin1String(" earlier"));
    const QString base = earlier ? kind.chopped(8) : kind;
    if (base.startsWith(QLatin1String("members "))) {
        const QByteArray members = emptyMembers(base.mid(8).toInt());
        QVERIFY(writeFile(package, earlier ? compressedBy(QStringLiteral("gzip"), earlierForm(members))
                                           : container(fakeHeader(members.size()), compressedBy(QStringLiteral("gzip"), members))));
    } else if (base == QLatin1String("global")) {
        const QByteArray members = globalHeaders(50);
        QVERIFY(writeFile(package, earlier ? compressedBy(QStringLiteral("bzip2"), earlierForm(members))
                                           : container(fakeHeader(members.size()), compressedBy(QStringLiteral("bzip2"), members))));
    } else if (base == QLatin1String("zeros")) {
        // Sparse: the 4,000 MiB cost nothing to make.
        const qint64 size = Q_INT64_C(4000) << 20;
        const QByteArray head = earlier ? earlierForm(tarHeader("payload.img", size))
                                        : tarHeader(SignedPackage::HEADER_NAME, fakeHeader(size).size()) + padded(fakeHeader(size))
                                                  + tarHeader(SignedPackage::PAYLOAD_NAME, size);
        QVERIFY(writeFile(package, head));
        QVERIFY(QFile(package).resize(head.size() + size + 1024));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(package).constData(), 0600), 0);
    } else if (kind == QLatin1String("link")) {
        const QString target = makePackage(stage(), mFiles, COMMANDS, mKeys.privateKey);
        QVERIFY(QFile::link(target, package));
    } else if (kind == QLatin1String("device")) {
        package = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("folder")) {
        package = stage();
        QVERIFY(QDir().mkpath(package));
    } else {
        QVERIFY(!makePackage(stage(), mFiles, COMMANDS, mKeys.privateKey).isEmpty());
        QVERIFY(QFile::rename(stage() + QStringLiteral("/update.tar"), package));
        const QByteArray payload = payloadOf(package);
        if (kind == QLatin1String("mode")) {
            QVERIFY(replacePayload(package, withMode(payload, memberOf("app").toLatin1(), "4777")));
        } else if (kind == QLatin1String("added folder")) {
            QVERIFY(replacePayload(package, withFolder(payload, "open/", "777")));
        } else if (kind == QLatin1String("outer extended header")) {
            const QByteArray record = "20 path=vald_upd.x\n";
            QVERIFY(writeFile(package, tarHeader("PaxHeader/x", record.size(), 'x') + padded(record) + readFile(package)));
        } else {
            QVERIFY(writeFile(package, readFile(package) + QByteArray(512, 'x')));
        }
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString logFile = mDir.filePath(QStringLiteral("valdupdate.log"));
    const tMeasuredRun run = runMeasured({ QStringLiteral(VALDUPDATE_BIN), QStringLiteral("decode"), package, out() },
                                         env, logFile, 60000);
    const QByteArray log = readFile(logFile);
    qInfo("refused in %lld ms, peak %lld KiB", run.msec, run.peakKiB);
    QVERIFY2(log.contains(refusal), log.left(4096).constData());
    QCOMPARE(run.exitCode, 1);
    // Milliseconds; generous for a loaded machine.
    QVERIFY2(run.msec < 30000, qPrintable(QString::number(run.msec)));
    QVERIFY2(run.peakKiB < 200 * 1024, qPrintable(QString::number(run.peakKiB)));
    QVERIFY(QDir(out()).isEmpty());
    QCOMPARE(QDir(mDir.filePath(QStringLiteral("work"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList { "out" });
}

// Whatever modes a signed package gives, nothing comes out set-id or
// writable by group or others; folders too. The umask takes nothing away.
void TestUpdatePackage::unpacksNothingSetIdOrWritableByOthers()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(memberOf("app")), "app"));
    QVERIFY(writeFile(dir.filePath(memberOf("vald_LinuxUpdate.txt")), COMMANDS.toBase64()));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("open/inner")), "inner"));
    QCOMPARE(::chmod(QFile::encodeName(dir.filePath(memberOf("app"))).constData(), 04777), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("open/inner"))).constData(), 02666), 0);
    QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("open"))).constData(), 0777), 0);
    const QString payload = mDir.filePath(QStringLiteral("payload.tar"));
    QCOMPARE(runTool(QStringLiteral("tar"), { QStringLiteral("-cf"), payload, QStringLiteral("-C"), dir.path(), memberOf("app"),
                                              memberOf("vald_LinuxUpdate.txt"), QStringLiteral("open") }),
             0);
    const QString package = mDir.filePath(QStringLiteral("p.tar"));
    QVERIFY(SignedPackage::write(payload, mKeys.privateKey, package));

    const mode_t umaskBefore = ::umask(0);
    const bool decoded = ValdUpdateCreator::decodeUpdate(package, out());
    ::umask(umaskBefore);
    QVERIFY(decoded);
    auto modeOf = [](const QString &path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    QCOMPARE(modeOf(out() + QStringLiteral("/app")), 0755);
    QCOMPARE(modeOf(out() + QStringLiteral("/open")), 0755);
    QCOMPARE(modeOf(out() + QStringLiteral("/open/inner")), 0644);
}

void TestUpdatePackage::judgesTheCommandFileBeforeWriting_data()
{
    QTest::addColumn<QString>("member");      // the command file's member name
    QTest::addColumn<int>("storedBytes");      // its size in the package (Base64)
    QTest::addColumn<bool>("read");
    const QString named = memberOf("vald_LinuxUpdate.txt");
    QTest::newRow("at the limit") << named << 4096 << true;
    QTest::newRow("a byte over") << named << 4097 << false;
    QTest::newRow("far over") << named << 64 * 1024 * 1024 << false;
    // The reader's decoding skips what is not Base64: the same command file.
    QTest::newRow("far over, named leniently") << QString(named).insert(4, QLatin1Char('_')) << 64 * 1024 * 1024 << false;
}

// The command file is read and decoded whole: one beyond its limit is
// refused from the payload's listing, with nothing written, however large.
void TestUpdatePackage::judgesTheCommandFileBeforeWriting()
{
    QFETCH(QString, member);
    QFETCH(int, storedBytes);
    QFETCH(bool, read);
    QByteArray stored = QByteArray("MKDIR,,/mnt/appdata/done\n").toBase64();
    stored += QByteArray(storedBytes - stored.size(), '\n');
    const QString package = mDir.filePath(QStringLiteral("p.tar"));
    QVERIFY(signedArchive(package, { { memberOf("app"), "a" }, { member, stored } }));
    UpdateSignature::tLimits limits;
    limits.maxCommandBytes = 4096;
    QCOMPARE(ValdUpdateCreator::decodeUpdate(package, out(), limits), read);
    if (read) {
        QCOMPARE(QDir(out()).entryList(QDir::Files), (QStringList { "app", "vald_LinuxUpdate.txt" }));
        QCOMPARE(readFile(out() + QStringLiteral("/vald_LinuxUpdate.txt")), QByteArray("MKDIR,,/mnt/appdata/done\n"));
    } else {
        QCOMPARE(QDir(out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
    }
}

void TestUpdatePackage::refusesAPlainCommandFileKeptByATakenName_data()
{
    QTest::addColumn<bool>("folder");   // a folder takes the decoded name, or a file
    QTest::addColumn<int>("storedBytes");
    QTest::newRow("a folder takes it") << true << 100;
    QTest::newRow("a file takes it") << false << 100;
    // Beyond the command file's limit, which only a member whose name
    // decodes to the command file's is judged by.
    QTest::newRow("a folder takes it, 8 MiB") << true << 8 * 1024 * 1024;
}

// A member stored under the command file's plain name is renamed to what
// that name decodes to; when that name is taken it would stay and be read
// as the command file, unchecked: the package is refused.
void TestUpdatePackage::refusesAPlainCommandFileKeptByATakenName()
{
    QFETCH(bool, folder);
    QFETCH(int, storedBytes);
    const QString command = QLatin1String(ValdUpdateCreator::COMMAND_FILE);
    const QString taken = ValdUpdateCreator::decodeName(command);
    QVERIFY(!taken.isEmpty() && !taken.contains(QLatin1Char('/')));
    QByteArray stored = QByteArray("MKDIR,,/mnt/appdata/planted\n").toBase64();
    stored += QByteArray(storedBytes - stored.size(), 'A');
    const QString package = mDir.filePath(QStringLiteral("p.tar"));
    QVERIFY(signedArchive(package, { { memberOf("app"), "a" }, { command, stored },
                                     { folder ? taken + QStringLiteral("/inner") : taken, "x" } }));
    QVERIFY(!ValdUpdateCreator::decodeUpdate(package, out()));
    // Nothing was decoded from it.
    QCOMPARE(QFileInfo(out() + QLatin1Char('/') + command).size(), qint64(storedBytes));
}

// The command file is decoded a piece at a time, as leniently as whole:
// line breaks, padding and other bytes in it are skipped, also where they
// fall across the pieces.
void TestUpdatePackage::decodesTheCommandFileInPieces()
{
    QByteArray commands;
    for (int i = 0; commands.size() < 200000; ++i)
        commands += "SCRIPT,,echo line " + QByteArray::number(i) + "\n";
    QByteArray stored;
    const QByteArray encoded = commands.toBase64();
    for (int i = 0; i < encoded.size(); i += 57)
        stored += encoded.mid(i, 57) + (i % 2 ? "\r\n" : "=*\n");
    const QString package = mDir.filePath(QStringLiteral("p.tar"));
    QVERIFY(signedArchive(package, { { memberOf("app"), "a" }, { memberOf("vald_LinuxUpdate.txt"), stored } }));
    QVERIFY(ValdUpdateCreator::decodeUpdate(package, out()));
    const QByteArray decoded = readFile(out() + QStringLiteral("/vald_LinuxUpdate.txt"));
    QCOMPARE(decoded, QByteArray::fromBase64(stored));
    QCOMPARE(decoded, commands);
}

QTEST_GUILESS_MAIN(TestUpdatePackage)
#include "tst_updatepackage.moc"
