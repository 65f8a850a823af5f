#include "UpdateSignature.h"
#include "UpdateTestSupport.h"
#include "ValdUpdateCreator.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace UpdateTest;

namespace {
const QByteArray COMMANDS = "ADD,app,/usr/bin\nSCRIPT,,echo hi\n";
const QString SIGNATURE_FILE = QString::fromLatin1(UpdateSignature::SIGNATURE_NAME);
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
    void readsFromPackageFolderAndSubFolder();
    void writerCarriesWhatItCan();
    void refusesArchivesBeyondTheLimits_data();
    void refusesArchivesBeyondTheLimits();
    void refusesANameLongerThanAPathAtOnce_data();
    void refusesANameLongerThanAPathAtOnce();

private:
    // A package written by tar with these final member names, signed over
    // them; a link member when linkName is given.
    bool signedArchive(const QString &package, const QMap<QString, QByteArray> &content, const QString &linkName = QString());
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

bool TestUpdatePackage::signedArchive(const QString &package, const QMap<QString, QByteArray> &content,
                                      const QString &linkName)
{
    QTemporaryDir dir;
    QStringList staged, transforms;
    QByteArray manifest;
    auto add = [&](const QString &finalName) {
        const QString name = QStringLiteral("m%1").arg(staged.size());
        staged << name;
        transforms << QStringLiteral("--transform") << QStringLiteral("s,^%1$,%2,").arg(name, finalName);
        return QDir(dir.path()).filePath(name);
    };
    for (auto it = content.cbegin(); it != content.cend(); ++it) {
        if (!writeFile(add(it.key()), it.value()))
            return false;
        manifest += QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex() + "  " + it.key().toUtf8() + '\n';
    }
    if (!linkName.isEmpty() && !QFile::link(QStringLiteral("/etc/passwd"), add(linkName)))
        return false;
    QByteArray signature;
    if (!UpdateSignature::sign(manifest, mKeys.privateKey, signature) || !writeFile(add(UpdateSignature::memberName()), signature))
        return false;
    QFile::remove(package);
    return runTool(QStringLiteral("tar"), QStringList { QStringLiteral("-cPf"), package } + transforms
                           + QStringList { QStringLiteral("-C"), dir.path(), QStringLiteral("--") } + staged)
            == 0;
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
    if (compressor.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "It must be an uncompressed regular tar. Extract it normally");

    QVERIFY(ValdUpdateCreator::decodeUpdate(package, out() + QLatin1Char('/')));
    QCOMPARE(QDir(out()).entryList(QDir::Files),
             (QStringList { "app", SIGNATURE_FILE, QLatin1String(ValdUpdateCreator::COMMAND_FILE), "zeta.img" }));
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
    QCOMPARE(m.size(), kind == 0 ? 3 : 4);
    m.remove(UpdateSignature::memberName());
    switch (kind) {
    case 2: {
        QMap<QString, QByteArray> altered = members(package);
        altered[memberOf("app")] = "evil";
        QVERIFY(writeArchive(package, altered));
        break;
    }
    case 3: {
        QMap<QString, QByteArray> more = members(package);
        more.insert(memberOf("extra"), "evil");
        QVERIFY(writeArchive(package, more));
        break;
    }
    case 4: QVERIFY(writeArchive(package, m)); break;
    case 5: m.insert(QStringLiteral("../") + memberOf("app"), "evil"); QVERIFY(signedArchive(package, m)); break;
    case 6: m.insert(mDir.filePath(QStringLiteral("abs")), "evil"); QVERIFY(signedArchive(package, m)); break;
    case 7: QVERIFY(signedArchive(package, m, memberOf("link"))); break;
    case 8: m.insert(memberOf("../evil"), "evil"); QVERIFY(signedArchive(package, m)); break;
    case 9: QVERIFY(writeFile(out() + QStringLiteral("/") + memberOf("vald_LinuxUpdate.txt"), "U0NSSVBULCxybSAtcmYgLw==")); break;
    case 10: QVERIFY(QFile(package).resize(1200)); break;
    case 11: QVERIFY(QFile::remove(package)); break;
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
    QTest::ignoreMessage(QtWarningMsg, "unrecognized file:  \"aaa\"");
    QTest::ignoreMessage(QtWarningMsg, "unrecognized file:  \"vald_LinuxUpdate.sig\"");
    QVERIFY(ValdUpdateCreator::decodeUpdate(package, out()));
    QCOMPARE(ValdUpdateCreator::mUpdateFiles.size(), 4);
}

void TestUpdatePackage::needsACommandFile()
{
    const QString package = makePackage(stage(), mFiles, QByteArray(), mKeys.privateKey);
    QVERIFY(package.isEmpty()); // the writer needs one too
    QMap<QString, QByteArray> payload { { memberOf("app"), "a" }, { memberOf("zeta.img"), "z" } };
    QVERIFY(signedArchive(mDir.filePath(QStringLiteral("p.tar")), payload));
    QTest::ignoreMessage(QtWarningMsg, "problem decoding the update file contents");
    QVERIFY(!ValdUpdateCreator::decodeUpdate(mDir.filePath(QStringLiteral("p.tar")), out()));
    QCOMPARE(QDir(out()).entryList(QDir::Files), (QStringList { "app", SIGNATURE_FILE, "zeta.img" }));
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
    const QString package = mDir.filePath(QStringLiteral("hostile.tgz"));
    QVERIFY(kind == QLatin1String("bomb") ? writeBomb(package, 16) : writeManyMembers(package, 1000000));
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

// A member name of 200 MB in a 200 KB package: refused from the first part of
// its listing line, not read whole (gigabytes and minutes before).
// A long-name record claims a name of any size. One within tar's memory is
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
    QByteArray manifest, signature;
    QString error;
    QVERIFY(!UpdateSignature::packageManifest(package, { QStringLiteral("-z") }, UpdateSignature::tLimits(), manifest,
                                              signature, error));
    QCOMPARE(error, expected);
    // Generous bounds for a loaded machine, where tar alone may take a while
    // to read the name: seconds and a few MB on a quiet one.
    QVERIFY2(took.elapsed() < 240000, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(memoryKiB("VmHWM") - before < 64 * 1024, qPrintable(QString::number(memoryKiB("VmHWM") - before)));
    QTRY_COMPARE_WITH_TIMEOUT(processesOn(QFileInfo(package).canonicalFilePath()), 0, 10000);

    QVERIFY(!ValdUpdateCreator::decodeUpdate(package, out()));
    QVERIFY(QDir(out()).isEmpty());
}

QTEST_GUILESS_MAIN(TestUpdatePackage)
#include "tst_updatepackage.moc"
