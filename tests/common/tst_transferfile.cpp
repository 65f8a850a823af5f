#include "HeldFile.h"
#include "TransferFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A writer in a process of its own that holds its hidden file until it is
// killed, as dravik holds an upload it writes.
class ForeignWriter
{
public:
    bool start(const QString &path)
    {
        const QByteArray native = QFile::encodeName(path);
        int ready[2];
        if (::pipe(ready) != 0)
            return false;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(ready[0]);
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            const char ok = fd >= 0 && TransferFile::markWriting(fd) ? '1' : '0';
            if (::write(ready[1], &ok, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char ok = '0';
        const bool started = mPid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
        return started;
    }

    // Killed, as a controller cut short is: the kernel lets its lock go.
    void kill()
    {
        if (mPid <= 0)
            return;
        ::kill(mPid, SIGKILL);
        ::waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

    ~ForeignWriter() { kill(); }

private:
    pid_t mPid = -1;
};

}

// The hidden file of an upload tells a write under way (its writer holds it)
// from what a write cut short left behind, to any process and without
// waiting; the leftovers go, what is being written stays.
class TestTransferFile : public QObject
{
    Q_OBJECT
private slots:
    void beingWrittenOnlyWhileAWriterHoldsIt();
    void strangeThingsAtThePartNameAreNoWrite();
    void leftoversGoAndWritesUnderWayStay();
    void newHeldFileTakesNoWritersFile();
    void wholeReadsAndWritesOverAPipe();
    void checkedFileGoesOnlyWithItsContent_data();
    void checkedFileGoesOnlyWithItsContent();
};

void TestTransferFile::beingWrittenOnlyWhileAWriterHoldsIt()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("update.tar"));
    const QString part = TransferFile::tempPath(target);
    QCOMPARE(part, dir.filePath(QStringLiteral(".update.tar.vald-part")));
    QVERIFY(!TransferFile::isBeingWritten(target));

    ForeignWriter writer;
    QVERIFY(writer.start(part));
    QVERIFY(TransferFile::isBeingWritten(target));
    // Asking takes nothing: the writer could mark it again.
    QVERIFY(TransferFile::isBeingWritten(target));
    writer.kill();
    QVERIFY(QFile::exists(part));
    QVERIFY(!TransferFile::isBeingWritten(target));

    // The same process through another descriptor sees its own writer too,
    // and a duplicate keeps the mark after the writer's descriptor closed.
    const int fd = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QVERIFY(TransferFile::markWriting(fd));
    const int duplicate = ::dup(fd);
    ::close(fd);
    QVERIFY(TransferFile::isBeingWritten(target));
    ::close(duplicate);
    QVERIFY(!TransferFile::isBeingWritten(target));
}

// A link is not followed (even to a file being written) and a pipe does
// not hold up the question.
void TestTransferFile::strangeThingsAtThePartNameAreNoWrite()
{
    QTemporaryDir dir;
    const QString held = dir.filePath(QStringLiteral("held"));
    ForeignWriter writer;
    QVERIFY(writer.start(held));
    const QString linked = dir.filePath(QStringLiteral("linked.tar"));
    QVERIFY(QFile::link(held, TransferFile::tempPath(linked)));
    QVERIFY(!TransferFile::isBeingWritten(linked));

    const QString piped = dir.filePath(QStringLiteral("piped.tar"));
    QCOMPARE(::mkfifo(QFile::encodeName(TransferFile::tempPath(piped)).constData(), 0600), 0);
    QVERIFY(!TransferFile::isBeingWritten(piped));
}

void TestTransferFile::leftoversGoAndWritesUnderWayStay()
{
    QTemporaryDir dir;
    const auto put = [&](const QString &name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
    };
    const QStringList leftovers { ".update.tar.vald-part", ".DCF_0001.jpg.vald-part",
                                  ".dcf_given.12-34.vald-part" };
    // A user's or a client's hidden ".part" is none of the unit's files.
    const QStringList kept { "update.tar", "other.tar.vald-part", ".hidden", ".update.tar", ".notes.part",
                             ".update.tar.part", ".x.VALD-PART" };
    for (const QString &name : leftovers + kept)
        QVERIFY(put(name));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(put(QStringLiteral("sub/.deeper.tar.vald-part")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral(".pipe.tar.vald-part"))).constData(), 0600), 0);
    ForeignWriter writer;
    QVERIFY(writer.start(dir.filePath(QStringLiteral(".written.tar.vald-part"))));

    QStringList removed = TransferFile::removeLeftovers(dir.path());
    removed.sort();
    QStringList expected;
    for (const QString &name : leftovers + QStringList { ".pipe.tar.vald-part" })
        expected << QDir(dir.path()).absoluteFilePath(name);
    expected.sort();
    QCOMPARE(removed, expected);
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(left, (QStringList { ".hidden", ".notes.part", ".update.tar", ".update.tar.part", ".written.tar.vald-part",
                                  ".x.VALD-PART", "other.tar.vald-part", "sub", "update.tar" }));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("sub/.deeper.tar.vald-part"))));

    writer.kill();
    QCOMPARE(TransferFile::removeLeftovers(dir.path()),
             QStringList { dir.filePath(QStringLiteral(".written.tar.vald-part")) });
    QCOMPARE(TransferFile::removeLeftovers(QStringLiteral("/nonexistent/folder")), QStringList());
}

// A new hidden file is held from the start; it never takes a name another
// writer holds, and a link at the name goes rather than being followed. A
// writer's own name differs from every other thread's.
void TestTransferFile::newHeldFileTakesNoWritersFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("update.tar"));
    ForeignWriter writer;
    QVERIFY(writer.start(TransferFile::tempPath(target)));
    QCOMPARE(TransferFile::createHeld(TransferFile::tempPath(target)), -1);
    QVERIFY(QFileInfo::exists(TransferFile::tempPath(target)));
    writer.kill();
    int fd = TransferFile::createHeld(TransferFile::tempPath(target));
    QVERIFY(fd >= 0);
    QVERIFY(TransferFile::isBeingWritten(target));
    ::close(fd);
    QVERIFY(!TransferFile::isBeingWritten(target));

    QFile elsewhere(dir.filePath(QStringLiteral("elsewhere")));
    QVERIFY(elsewhere.open(QIODevice::WriteOnly) && elsewhere.write("kept") == 4);
    elsewhere.close();
    const QString own = TransferFile::ownTempPath(target);
    QVERIFY(QFile::link(elsewhere.fileName(), own));
    fd = TransferFile::createHeld(own);
    QVERIFY(fd >= 0);
    QVERIFY(TransferFile::writeAll(fd, "new", 3));
    ::close(fd);
    QVERIFY(!QFileInfo(own).isSymLink());
    QVERIFY(elsewhere.open(QIODevice::ReadOnly));
    QCOMPARE(elsewhere.readAll(), QByteArray("kept"));

    QString other;
    std::thread([&] { other = TransferFile::ownTempPath(target); }).join();
    QVERIFY(own != other && own != TransferFile::tempPath(target));
    for (const QString &path : { own, other })
        QVERIFY2(QFileInfo(path).fileName().startsWith(QLatin1String(".update.tar."))
                         && path.endsWith(QLatin1String(".vald-part")),
                 qPrintable(path));
}

// A pipe takes and gives a megabyte in pieces; a read past what the writer
// sent, or a write nobody reads any more, fails instead of coming up short.
void TestTransferFile::wholeReadsAndWritesOverAPipe()
{
    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    QByteArray sent(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < sent.size(); ++i)
        sent[i] = char(i * 7 + i / 251);
    bool written = false;
    std::thread writer([&] {
        written = TransferFile::writeAll(ends[1], sent.constData(), sent.size());
        ::close(ends[1]);
    });
    QByteArray got(sent.size(), Qt::Uninitialized);
    QVERIFY(TransferFile::readAll(ends[0], got.data(), got.size()));
    char more = 0;
    QVERIFY(!TransferFile::readAll(ends[0], &more, 1));
    writer.join();
    QVERIFY(written);
    QCOMPARE(got, sent);
    ::close(ends[0]);

    QVERIFY(::pipe(ends) == 0);
    ::close(ends[0]);
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    QVERIFY(!TransferFile::writeAll(ends[1], sent.constData(), 10));
    std::signal(SIGPIPE, previous);
    ::close(ends[1]);
}

void TestTransferFile::checkedFileGoesOnlyWithItsContent_data()
{
    QTest::addColumn<QString>("change"); // what happens to the file after its check
    QTest::addColumn<int>("removal");
    QTest::newRow("untouched") << QString() << int(HeldFile::REMOVED);
    QTest::newRow("cut and written again") << QStringLiteral("truncate") << int(HeldFile::CHANGED);
    QTest::newRow("a byte changed, the length kept") << QStringLiteral("in place") << int(HeldFile::CHANGED);
    QTest::newRow("another file renamed over it") << QStringLiteral("renamed over") << int(HeldFile::ANOTHER_FILE);
    QTest::newRow("removed") << QStringLiteral("removed") << int(HeldFile::NOT_THERE);
}

// A held file whose content was checked goes only while its name names it
// and it still holds the bytes checked; a write-only hold is enough.
void TestTransferFile::checkedFileGoesOnlyWithItsContent()
{
    QFETCH(QString, change);
    QFETCH(int, removal);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("update.tar"));
    const QByteArray native = QFile::encodeName(path);
    const QByteArray content(3 << 20, 'p');
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0 && TransferFile::writeAll(fd, content.constData(), content.size()));
    HeldFile held = HeldFile::duplicate(fd);
    ::close(fd);
    held.setCheckedContent(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());

    QFile file(path);
    if (change == QLatin1String("truncate")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("notes") == 5);
    } else if (change == QLatin1String("in place")) {
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(content.size() - 1) && file.write("q") == 1);
    } else if (change == QLatin1String("renamed over")) {
        QFile other(dir.filePath(QStringLiteral("other")));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write(content) == content.size());
        other.close();
        QCOMPARE(::rename(QFile::encodeName(other.fileName()).constData(), native.constData()), 0);
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    }
    file.close();
    const QByteArray before = QFile::exists(path) ? (file.open(QIODevice::ReadOnly) ? file.readAll() : "?") : QByteArray();
    file.close();

    QCOMPARE(int(held.removeIfNamedBy(path)), removal);
    QCOMPARE(QFile::exists(path), removal != HeldFile::REMOVED && removal != HeldFile::NOT_THERE);
    if (QFile::exists(path)) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
    QCOMPARE(held.checked().sha256.isEmpty(), false);
    held.release();
    QVERIFY(held.checked().sha256.isEmpty());
}

QTEST_GUILESS_MAIN(TestTransferFile)
#include "tst_transferfile.moc"
