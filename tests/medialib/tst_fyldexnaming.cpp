#include "Fyldex.h"
#include "MediaCard.h"
#include "SysEnv.h"
#include "LockHolder.h"
#include "TransferFile.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace VALD_FILE_HANDLER;

Q_DECLARE_METATYPE(eFileTypes)

namespace {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder's record of the numbers it gave, as the library names it.
QString markOf(const MediaCard &card, const QString &folder)
{
    return card.path(folder + QStringLiteral("/.dcf_given"));
}

// Everything in a folder, hidden entries too.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void writeCaptures(const MediaCard &card, int count)
{
    for (int n = 1; n <= count; ++n)
        card.write(QStringLiteral("100ABC/DCF_%1.jpg").arg(n, 4, 10, QLatin1Char('0')));
}

}

class TestFyldexNaming : public QObject
{
    Q_OBJECT
private slots:
    void defaultsBeforeInit();
    void unsupportedStorage();
    void mountPathDropsDcim_data();
    void mountPathDropsDcim();
    void extensions_data();
    void extensions();
    void suffixRule_data();
    void suffixRule();
    void singleFolderListing();
    void pathsOfNumberedFolders();
    void nextName_data();
    void nextName();
    void missingRootIsMadeOnce();
    void namesInARowNeverCollide();
    void thumbnailAndVideoShareTheNumber();
    void recordingsAfterAThumbnailLeftBehind_data();
    void recordingsAfterAThumbnailLeftBehind();
    void numbersOfCapturesGoneAreNotGivenAgain_data();
    void numbersOfCapturesGoneAreNotGivenAgain();
    void givenNumbersStayOutOfListings();
    void markIsNeverWrittenThrough_data();
    void markIsNeverWrittenThrough();
    void fifoAtTheMarkHoldsNothingUp();
    void markThatCannotBeKept_data();
    void markThatCannotBeKept();
    void fullLastFolderWrapsRound();
    void nextFolderThatIsALinkGetsNoCapture_data();
    void nextFolderThatIsALinkGetsNoCapture();
    void linkedNumberedFolderGetsNothing_data();
    void linkedNumberedFolderGetsNothing();
    void programsNumberingOneFolderAtOnce();
    void numberingHeldElsewhereIsWaitedForABoundedTime_data();
    void numberingHeldElsewhereIsWaitedForABoundedTime();
    void queuedNamesWaitOnceWhileHeld();
    void briefHoldAfterALongOneIsWaitedOut();
    void mediaFileCount();
};

// Must run first: nothing has called init in this process yet.
void TestFyldexNaming::defaultsBeforeInit()
{
    QCOMPARE(Fyldex::getStorageDir(SD_CARD).path(), SysEnv::path("/tmp"));
    QCOMPARE(Fyldex::typeToMmcBlk(SD_CARD), QString());
    QCOMPARE(Fyldex::getDirPath(SD_CARD, 7), SysEnv::path("/tmp") + "/7");
}

void TestFyldexNaming::unsupportedStorage()
{
    MediaCard card;
    StderrCapture blockMessage;
    QCOMPARE(Fyldex::typeToMmcBlk(static_cast<eStorageType>(5)), QString());
    QCOMPARE(Fyldex::typeToMountPath(static_cast<eStorageType>(5)), QString());
    QCOMPARE(blockMessage.text(), QString("\033[36m Unsupported storage type \033[0m\n").repeated(2));

    StderrCapture silent;
    QCOMPARE(Fyldex::getStorageDir(static_cast<eStorageType>(5)).absolutePath(), card.sim.path("/tmp"));
    QCOMPARE(silent.text(), QString());
}

void TestFyldexNaming::mountPathDropsDcim_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("expected");
    QTest::newRow("DCIM folder") << "/mnt/sdcard/DCIM/" << "/mnt/sdcard/";
    QTest::newRow("lower case stays") << "/mnt/sdcard/dcim/" << "/mnt/sdcard/dcim";
    QTest::newRow("every occurrence") << "/mnt/DCIMcard/DCIM" << "/mnt/card/";
}

void TestFyldexNaming::mountPathDropsDcim()
{
    QFETCH(QString, location);
    QFETCH(QString, expected);
    TestSim sim;
    Fyldex::init("ABC", QString(), QString(), location, "mmcblk1", QString(), QString());
    QCOMPARE(Fyldex::typeToMountPath(SD_CARD), sim.path(expected));
}

void TestFyldexNaming::extensions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("extension");
    QTest::newRow("image") << 16 << "jpg";
    QTest::newRow("photo") << 17 << "jpg";
    QTest::newRow("png") << 18 << "png";
    QTest::newRow("thumbnail") << 20 << "thumb";
    QTest::newRow("video") << 32 << "avi";
    QTest::newRow("recording") << 33 << "avi";
    QTest::newRow("matroska") << 34 << "mkv";
    QTest::newRow("audio") << 64 << "wav";
    QTest::newRow("wav") << 65 << "wav";
    QTest::newRow("folder") << 128 << "";
    QTest::newRow("unknown") << -1 << "";
    QTest::newRow("no such type") << 19 << "";
}

void TestFyldexNaming::extensions()
{
    QFETCH(int, type);
    QFETCH(QString, extension);
    QCOMPARE(Fyldex::getFileExtension(static_cast<eFileTypes>(type)), extension);
}

void TestFyldexNaming::suffixRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("jpg") << "DCF_0001.jpg" << 16;
    QTest::newRow("png") << "a.png" << 16;
    QTest::newRow("thumb") << "DCF_0001.thumb" << 20;
    QTest::newRow("avi") << "DCF_0001.avi" << 32;
    QTest::newRow("mkv") << "clip.mkv" << 34;
    QTest::newRow("wav") << "note.wav" << 64;
    QTest::newRow("upper-case JPG") << "DCF_0001.JPG" << -1;
    QTest::newRow("no dot") << "README" << -1;
    QTest::newRow("last suffix counts") << "clip.avi.txt" << -1;
    QTest::newRow("folder") << "Holiday/" << 128;
}

void TestFyldexNaming::suffixRule()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    MediaCard card;
    const QString path = card.path(name);
    if (name.endsWith('/'))
        QDir().mkpath(path);
    else
        card.write(name);
    QCOMPARE(static_cast<int>(Fyldex::getFileType(QFileInfo(path))), type);
}

void TestFyldexNaming::singleFolderListing()
{
    MediaCard card;
    {
        StderrCapture err;
        QVERIFY(Fyldex::getDirectoryContents(card.path("nowhere"), {}, QDir::Name).isEmpty());
        QCOMPARE(err.text(), "\033[36m directory " + card.path("nowhere") + " doesn't exist \033[0m\n");
    }
    QDir().mkpath(card.path("empty"));
    {
        StderrCapture err;
        QVERIFY(Fyldex::getDirectoryContents(card.path("empty"), {}, QDir::Name).isEmpty());
        QCOMPARE(err.text(), QString());
    }
    card.write("f/a.jpg");
    card.write("f/B.JPG");
    card.write("f/c.png");
    card.write("f/.hidden.jpg");
    card.write("f/sub/d.jpg");
    QFile::link(card.path("f/a.jpg"), card.path("f/link.jpg"));

    QStringList names;
    for (const QFileInfo &file : Fyldex::getDirectoryContents(QDir(card.path("f")), { "*.jpg" }, QDir::Name))
        names << file.fileName();
    QCOMPARE(names, QStringList({ "B.JPG", "a.jpg" }));
    names.clear();
    for (const QFileInfo &file : Fyldex::getDirectoryContents(card.path("f"), {}, QDir::Name))
        names << file.fileName();
    QCOMPARE(names, QStringList({ "B.JPG", "a.jpg", "c.png" }));
}

void TestFyldexNaming::pathsOfNumberedFolders()
{
    MediaCard card;
    QCOMPARE(Fyldex::getDirPath(SD_CARD, 7), card.path("7ABC"));
    QCOMPARE(Fyldex::getDirPath(SD_CARD, QString("Holiday")), card.path("Holiday"));
    QCOMPARE(Fyldex::getFilePath(SD_CARD, 100, 12, "jpg"), card.path("100ABC/DCF_0012.jpg"));
    QCOMPARE(Fyldex::getFilePath(SD_CARD, 100, 12345, "avi"), card.path("100ABC/DCF_12345.avi"));
}

void TestFyldexNaming::nextName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty card") << QStringList() << 17 << "100ABC/DCF_0001.jpg";
    QTest::newRow("after the last") << QStringList({ "100ABC/DCF_0001.jpg", "100ABC/DCF_0005.png", "100ABC/DCF_0009.avi" })
                                    << 17 << "100ABC/DCF_0010.jpg";
    QTest::newRow("gaps stay") << QStringList({ "100ABC/DCF_0002.jpg", "100ABC/DCF_0007.mkv" }) << 33
                               << "100ABC/DCF_0008.avi";
    QTest::newRow("thumbnails not counted") << QStringList({ "100ABC/DCF_0007.thumb" }) << 17 << "100ABC/DCF_0001.jpg";
    // Its recording is not there: the next recording's thumbnail takes its place.
    QTest::newRow("thumbnail left behind taken over") << QStringList({ "100ABC/DCF_0001.thumb" }) << 20
                                                      << "100ABC/DCF_0001.thumb";
    QTest::newRow("thumbnail left behind, a photo goes beside it") << QStringList({ "100ABC/DCF_0001.thumb" }) << 17
                                                                   << "100ABC/DCF_0001.jpg";
    QTest::newRow("foreign files") << QStringList({ "100ABC/notes.txt", "100ABC/IMG_0042.jpg", "100ABC/DCF_0003.jpeg" })
                                   << 17 << "100ABC/DCF_0001.jpg";
    QTest::newRow("upper-case counted") << QStringList({ "100ABC/DCF_0005.JPG" }) << 17 << "100ABC/DCF_0006.jpg";
    QTest::newRow("short number skipped") << QStringList({ "100ABC/DCF_0004.jpg", "100ABC/DCF_12.jpg" }) << 17
                                          << "100ABC/DCF_0005.jpg";
    QTest::newRow("five digits") << QStringList({ "100ABC/DCF_12345.jpg" }) << 17 << "100ABC/DCF_1235.jpg";
    QTest::newRow("last folder by name") << QStringList({ "100ABC/DCF_0050.jpg", "101ABC/DCF_0003.jpg" }) << 17
                                         << "101ABC/DCF_0004.jpg";
    QTest::newRow("full folder opens the next") << QStringList({ "100ABC/DCF_9999.jpg" }) << 17 << "101ABC/DCF_0001.jpg";
    QTest::newRow("lettered folder skipped") << QStringList({ "100ABC/DCF_0001.jpg", "XYZABC/DCF_0009.jpg" }) << 17
                                             << "100ABC/DCF_0002.jpg";
    QTest::newRow("short folder sorts last") << QStringList({ "100ABC/DCF_0001.jpg", "7ABC/DCF_0003.jpg" }) << 17
                                             << "7ABC/DCF_0004.jpg";
    QTest::newRow("a folder in the way") << QStringList({ "100ABC/DCF_0001.jpg", "100ABC/DCF_0002.jpg/" }) << 17
                                         << "100ABC/DCF_0003.jpg";
    // A file where the next folder should go: numbering goes on in the one after.
    QTest::newRow("next folder cannot be made")
            << QStringList({ "100ABC/DCF_0001.jpg", "100ABC/DCF_9999.jpg", "101ABC" }) << 17 << "102ABC/DCF_0001.jpg";
}

void TestFyldexNaming::nextName()
{
    QFETCH(QStringList, existing);
    QFETCH(int, type);
    QFETCH(QString, expected);
    MediaCard card;
    for (const QString &entry : existing) {
        if (entry.endsWith('/'))
            QDir().mkpath(card.path(entry));
        else
            card.write(entry);
    }
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, static_cast<eFileTypes>(type)), card.path(expected));
}

void TestFyldexNaming::missingRootIsMadeOnce()
{
    MediaCard card;
    QVERIFY(!QFileInfo::exists(card.root()));
    StderrCapture err;
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0001.jpg"));
    QCOMPARE(err.text(), "\033[36m root dir " + card.root() + " doesn't exist. Create it \033[0m\n");
    QVERIFY(QFileInfo(card.path("100ABC")).isDir());
}

void TestFyldexNaming::namesInARowNeverCollide()
{
    MediaCard card;
    QSet<QString> names;
    const eFileTypes types[] = { PHOTO, RECORDING, PHOTO, PNG_IMAGE, RECORDING };
    for (eFileTypes type : types) {
        const QString name = Fyldex::getNextFileName(SD_CARD, type);
        QVERIFY2(!QFileInfo::exists(name), qPrintable(name));
        QVERIFY(!names.contains(QFileInfo(name).completeBaseName()));
        names.insert(QFileInfo(name).completeBaseName());
        QVERIFY(card.write(QDir(card.root()).relativeFilePath(name)) == name);
    }
    QCOMPARE(names.size(), 5);
}

void TestFyldexNaming::thumbnailAndVideoShareTheNumber()
{
    MediaCard card;
    card.write("100ABC/DCF_0003.jpg");
    const QString thumb = Fyldex::getNextFileName(SD_CARD, THUMBNAIL);
    card.write(QDir(card.root()).relativeFilePath(thumb));
    const QString video = Fyldex::getNextFileName(SD_CARD, RECORDING);
    QCOMPARE(thumb, card.path("100ABC/DCF_0004.thumb"));
    QCOMPARE(video, card.path("100ABC/DCF_0004.avi"));
}

// A thumbnail with no recording beside it (the video deleted, or power lost
// between the grab and the video) stands at the next number: every following
// recording's thumbnail and video must still carry one number.
void TestFyldexNaming::recordingsAfterAThumbnailLeftBehind_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("lone thumbnail at the next number")
            << QStringList({ "100ABC/DCF_0001.thumb", "100ABC/DCF_0001.avi", "100ABC/DCF_0002.thumb" }) << "0002"
            << "0003";
    QTest::newRow("lone thumbnail after a photo")
            << QStringList({ "100ABC/DCF_0001.jpg", "100ABC/DCF_0002.thumb" }) << "0002" << "0003";
    QTest::newRow("only a thumbnail") << QStringList({ "100ABC/DCF_0001.thumb" }) << "0001" << "0002";
}

void TestFyldexNaming::recordingsAfterAThumbnailLeftBehind()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, first);
    QFETCH(QString, second);
    MediaCard card;
    for (const QString &entry : existing)
        card.write(entry, "old");
    for (const QString &number : { first, second }) {
        // As the user interface asks: the thumbnail, written by the grab, then the video.
        const QString thumb = Fyldex::getNextFileName(SD_CARD, THUMBNAIL);
        card.write(QDir(card.root()).relativeFilePath(thumb), "new");
        const QString video = Fyldex::getNextFileName(SD_CARD, RECORDING);
        QCOMPARE(thumb, card.path("100ABC/DCF_" + number + ".thumb"));
        QCOMPARE(video, card.path("100ABC/DCF_" + number + ".avi"));
        QVERIFY(!QFileInfo::exists(video));
        card.write(QDir(card.root()).relativeFilePath(video), "new");
    }
    // Nothing but the thumbnail left behind was written over.
    for (const QString &entry : existing) {
        if (!entry.endsWith("DCF_" + first + ".thumb"))
            QCOMPARE(contentOf(card.path(entry)), QByteArray("old"));
    }
}

// A capture named, written and then deleted (uploaded to the cloud, removed
// over MQTT or from a computer) keeps its number: a later capture of the
// folder never gets its name again.
void TestFyldexNaming::numbersOfCapturesGoneAreNotGivenAgain_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("deleteFrom");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("expected");
    using L = QList<int>;
    QTest::newRow("the last photo") << L { 17, 17, 17, 17 } << 3 << 17 << "100ABC/DCF_0005.jpg";
    QTest::newRow("the last three captures") << L { 17, 33, 17, 33 } << 1 << 17 << "100ABC/DCF_0005.jpg";
    QTest::newRow("every capture") << L { 17, 17 } << 0 << 33 << "100ABC/DCF_0003.avi";
    QTest::newRow("thumbnail and video of the last recording") << L { 17, 20, 33 } << 1 << 20
                                                               << "100ABC/DCF_0003.thumb";
}

void TestFyldexNaming::numbersOfCapturesGoneAreNotGivenAgain()
{
    QFETCH(QList<int>, types);
    QFETCH(int, deleteFrom);
    QFETCH(int, next);
    QFETCH(QString, expected);
    MediaCard card;
    QStringList written;
    for (int type : types) {
        const QString name = Fyldex::getNextFileName(SD_CARD, static_cast<eFileTypes>(type));
        QVERIFY(!QFileInfo::exists(name));
        card.write(QDir(card.root()).relativeFilePath(name));
        written << name;
    }
    for (int i = deleteFrom; i < written.size(); ++i)
        QVERIFY(QFile::remove(written.at(i)));
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, static_cast<eFileTypes>(next)), card.path(expected));
}

// The folder's record of the numbers it gave is no media file: no listing,
// count or album copy sees it, and one that does not read is left aside.
void TestFyldexNaming::givenNumbersStayOutOfListings()
{
    MediaCard card;
    card.write("100ABC/DCF_0001.jpg");
    const QString name = Fyldex::getNextFileName(SD_CARD, PHOTO);
    QCOMPARE(name, card.path("100ABC/DCF_0002.jpg"));
    card.write("100ABC/DCF_0002.jpg");
    QVERIFY(QFile::remove(name));
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0003.jpg"));
    QStringList listed;
    for (const QFileInfo &file : Fyldex::getDirectoryContents(SD_CARD, DCIM_FOLDERS))
        listed << file.fileName();
    QCOMPARE(listed, QStringList { "DCF_0001.jpg" });
    QCOMPARE(Fyldex::getJSONDirectoryContents(SD_CARD).size(), 1);
    QCOMPARE(Fyldex::getMediaFileCount(SD_CARD), 1);
    QCOMPARE(Fyldex::getLastFileNum(SD_CARD, 100), 1);

    // A record that does not read gives way to the files.
    const QDir folder(card.path("100ABC"));
    const QStringList hidden = folder.entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(hidden.size(), 2);
    for (const QString &entry : hidden) {
        if (entry.startsWith('.'))
            card.write("100ABC/" + entry, "not a number");
    }
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0002.jpg"));
}

// What sits at the record's name (a card written on a computer) never turns
// the numbering against another file: a link there is replaced, not written
// through, and what it points at is not read as the record.
void TestFyldexNaming::markIsNeverWrittenThrough_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a file elsewhere") << true;
    QTest::newRow("dangling link") << false;
}

void TestFyldexNaming::markIsNeverWrittenThrough()
{
    QFETCH(bool, targetExists);
    MediaCard card;
    writeCaptures(card, 3);
    const QString target = card.sim.path(QStringLiteral("/mnt/appdata/settings.db"));
    if (targetExists)
        QVERIFY(card.sim.writeFile(QStringLiteral("/mnt/appdata/settings.db"), "500\n"));
    QVERIFY(QFile::link(target, markOf(card, "100ABC")));

    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0004.jpg"));
    if (targetExists)
        QCOMPARE(contentOf(target), QByteArray("500\n"));
    else
        QVERIFY(!QFileInfo::exists(target) && !QFileInfo(target).isSymLink());
    const QFileInfo mark(markOf(card, "100ABC"));
    QVERIFY(!mark.isSymLink());
    QVERIFY(mark.isFile());
    // The new record works: the number given stays given.
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0005.jpg"));
}

// A FIFO at the record's name has no writer: reading it must not wait for one.
void TestFyldexNaming::fifoAtTheMarkHoldsNothingUp()
{
    MediaCard card;
    writeCaptures(card, 3);
    const QByteArray fifo = QFile::encodeName(markOf(card, "100ABC"));
    QCOMPARE(::mkfifo(fifo.constData(), 0644), 0);

    std::future<QString> name = std::async(std::launch::async, [] { return Fyldex::getNextFileName(SD_CARD, PHOTO); });
    if (name.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Let the stuck reader go before failing.
        const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        name.wait();
        QFAIL("the next name waited on a FIFO");
    }
    QCOMPARE(name.get(), card.path("100ABC/DCF_0004.jpg"));
    QVERIFY(QFileInfo(markOf(card, "100ABC")).isFile());
}

// A record that cannot be read or written is said, and the numbering goes on
// from the files: never a number at or below a capture of the folder.
void TestFyldexNaming::markThatCannotBeKept_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a folder at the record's name") << "mark is a folder";
    QTest::newRow("a folder at the new record's name") << "new mark is a folder";
    QTest::newRow("a folder that takes no new file") << "read-only folder";
}

void TestFyldexNaming::markThatCannotBeKept()
{
    QFETCH(QString, obstacle);
    MediaCard card;
    writeCaptures(card, 5);
    const QString folder = card.path("100ABC");
    if (obstacle == QLatin1String("mark is a folder")) {
        card.write("100ABC/.dcf_given/x");
    } else {
        card.write("100ABC/.dcf_given", "2\n");
        if (obstacle == QLatin1String("new mark is a folder"))
            QVERIFY(QDir().mkpath(TransferFile::ownTempPath(markOf(card, "100ABC")) + QStringLiteral("/x")));
        else if (::geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        else
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    StderrCapture err;
    const QString name = Fyldex::getNextFileName(SD_CARD, PHOTO);
    const QString said = err.text();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(name, card.path("100ABC/DCF_0006.jpg"));
    QVERIFY2(said.contains("could not keep the last given number in " + folder), qPrintable(said));
    if (obstacle == QLatin1String("mark is a folder"))
        QVERIFY2(said.contains("the last given number in " + markOf(card, "100ABC") + " cannot be read"),
                 qPrintable(said));
    // The next capture written, the number after it follows.
    card.write("100ABC/DCF_0006.jpg");
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0007.jpg"));
}

void TestFyldexNaming::fullLastFolderWrapsRound()
{
    MediaCard card;
    for (int n = 1; n <= 9999; ++n)
        card.write(QString("999ABC/DCF_%1.jpg").arg(n, 4, 10, QChar('0')), QByteArray());
    card.write("100ABC/DCF_0004.jpg");
    card.write("100ABC/DCF_0005.thumb");

    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0005.jpg"));
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, THUMBNAIL), card.path("100ABC/DCF_0006.thumb"));
    QVERIFY(!QFileInfo::exists(card.path("1000ABC")));

    // The only folder full and no other can be made: no name rather than an existing one.
    QDir(card.path("100ABC")).removeRecursively();
    QDir().rename(card.path("999ABC"), card.path("100ABC"));
    for (int folder = 101; folder <= 999; ++folder)
        card.write(QString("%1ABC").arg(folder));
    StderrCapture err;
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), QString());
    QVERIFY(err.text().contains("no free file name left"));
}

// The last folder full, the next folder's name is a link (to a folder
// elsewhere, or to an album of the card): no listing shows what is behind it,
// so no capture goes there; the next real folder takes them.
void TestFyldexNaming::nextFolderThatIsALinkGetsNoCapture_data()
{
    QTest::addColumn<QString>("linkTarget");
    QTest::newRow("folder elsewhere") << "/mnt/appdata/elsewhere";
    QTest::newRow("album of the card") << "/mnt/sdcard/DCIM/Trip";
}

void TestFyldexNaming::nextFolderThatIsALinkGetsNoCapture()
{
    QFETCH(QString, linkTarget);
    MediaCard card;
    writeCaptures(card, 2);
    card.write("100ABC/.dcf_given", "9999\n");
    const QString target = card.sim.path(linkTarget);
    QVERIFY(QDir().mkpath(target));
    QVERIFY(QFile::link(target, card.path("101ABC")));

    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("102ABC/DCF_0001.jpg"));
    card.write("102ABC/DCF_0001.jpg");
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("102ABC/DCF_0002.jpg"));
    QVERIFY(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(QFileInfo(card.path("101ABC")).isSymLink());
}

// The first numbered folder's name is a link (to a folder elsewhere holding
// captures and a mark of its own, or dangling): no listing shows what is
// behind it, so no name of any kind is given there and nothing, not even the
// folder's mark, is written through it; the next real folder takes them.
void TestFyldexNaming::linkedNumberedFolderGetsNothing_data()
{
    QTest::addColumn<eFileTypes>("type");
    QTest::addColumn<bool>("targetExists");
    const QList<QPair<const char *, eFileTypes>> types { { "photo", PHOTO },
                                                         { "screenshot", PNG_IMAGE },
                                                         { "thumbnail", THUMBNAIL },
                                                         { "recording", RECORDING } };
    for (const auto &type : types) {
        QTest::addRow("%s, link to a folder elsewhere", type.first) << type.second << true;
        QTest::addRow("%s, dangling link", type.first) << type.second << false;
    }
}

void TestFyldexNaming::linkedNumberedFolderGetsNothing()
{
    QFETCH(eFileTypes, type);
    QFETCH(bool, targetExists);
    MediaCard card;
    const QString elsewhere = card.sim.path(QStringLiteral("/mnt/appdata/elsewhere"));
    if (targetExists) {
        QVERIFY(card.sim.writeFile(QStringLiteral("/mnt/appdata/elsewhere/DCF_0003.jpg"), "x"));
        QVERIFY(card.sim.writeFile(QStringLiteral("/mnt/appdata/elsewhere/.dcf_given"), "3\n"));
    }
    QVERIFY(QDir().mkpath(card.root()));
    QVERIFY(QFile::link(elsewhere, card.path("100ABC")));
    const QStringList before = entriesOf(elsewhere);

    const QString extension = Fyldex::getFileExtension(type);
    const QString name = Fyldex::getNextFileName(SD_CARD, type);
    QCOMPARE(name, card.path("101ABC/DCF_0001." + extension));
    QVERIFY(QFile(name).open(QIODevice::NewOnly));
    // The recording after its thumbnail keeps the number; a capture after it follows.
    if (type == THUMBNAIL)
        QCOMPARE(Fyldex::getNextFileName(SD_CARD, RECORDING), card.path("101ABC/DCF_0001.avi"));
    else
        QCOMPARE(Fyldex::getNextFileName(SD_CARD, type), card.path("101ABC/DCF_0002." + extension));

    QCOMPARE(entriesOf(elsewhere), before);
    if (targetExists)
        QCOMPARE(contentOf(elsewhere + QStringLiteral("/.dcf_given")), QByteArray("3\n"));
    else
        QVERIFY(!QFileInfo::exists(elsewhere));
    QVERIFY(QFileInfo(card.path("100ABC")).isSymLink());
    QVERIFY(QFileInfo(markOf(card, "101ABC")).isFile());
    QCOMPARE(Fyldex::getDCIMFolders(SD_CARD).size(), 1);
}

// Two programs (and a thread beside them) taking names in one folder at once:
// every name given once, the folder's mark never going back, nothing said
// about a mark that could not be kept.
void TestFyldexNaming::programsNumberingOneFolderAtOnce()
{
    MediaCard card;
    card.write("100ABC/DCF_0001.jpg");
    // Every name is waited for here, however busy the machine: what a name
    // asked meanwhile may wait is the test below.
    qputenv("VALD_NUMBERING_LOCK_MS", "600000");
    const auto restore = qScopeGuard([] { qunsetenv("VALD_NUMBERING_LOCK_MS"); });
    const int perProgram = 300;
    const int inThread = 200;
    QVector<QProcess *> programs;
    for (int i = 0; i < 2; ++i) {
        QProcess *program = new QProcess(this);
        program->start(QStringLiteral(FYLDEX_NUMBER_BIN), { QString::number(perProgram) });
        programs << program;
    }
    const auto cleanup = qScopeGuard([&] {
        for (QProcess *program : qAsConst(programs)) {
            program->kill();
            program->waitForFinished(30000);
            delete program;
        }
    });
    QStringList names;
    std::atomic<bool> threadDone { false };
    std::thread numbering([&] {
        for (int i = 0; i < inThread; ++i) {
            const QString name = Fyldex::getNextFileName(SD_CARD, PHOTO);
            QFile file(name);
            if (!name.isEmpty() && file.open(QIODevice::NewOnly))
                file.write("x");
            names << name;
        }
        threadDone = true;
    });
    // The mark as a third program sees it meanwhile.
    QVector<int> marks;
    const auto running = [&] {
        return !threadDone || std::any_of(programs.cbegin(), programs.cend(),
                                          [](QProcess *p) { return p->state() != QProcess::NotRunning; });
    };
    QElapsedTimer limit;
    limit.start();
    while (running() && limit.elapsed() < 240000) {
        const int mark = contentOf(markOf(card, "100ABC")).trimmed().toInt();
        if (mark > 0)
            marks << mark;
        for (QProcess *program : qAsConst(programs))
            program->waitForFinished(1);
    }
    numbering.join();
    for (QProcess *program : qAsConst(programs)) {
        QVERIFY(program->state() == QProcess::NotRunning || program->waitForFinished(60000));
        QCOMPARE(program->exitCode(), 0);
        const QString said = QString::fromLocal8Bit(program->readAllStandardError());
        QVERIFY2(!said.contains(QLatin1String("could not keep")), qPrintable(said));
        names << QString::fromLocal8Bit(program->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    const int total = 2 * perProgram + inThread;
    QCOMPARE(names.size(), total);
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), total);
    for (int i = 1; i < marks.size(); ++i)
        QVERIFY2(marks.at(i) >= marks.at(i - 1), qPrintable(QStringLiteral("%1 after %2").arg(marks.at(i)).arg(marks.at(i - 1))));
    QCOMPARE(contentOf(markOf(card, "100ABC")), QByteArray::number(total + 1) + '\n');
    QCOMPARE(Fyldex::getLastFileNum(SD_CARD, 100), total + 1);
}

// Another numbering of the storage (the other program, or anything else
// holding the lock on its root) is waited for a bounded time only: a name
// asked meanwhile is refused with a line on standard error, and once the lock
// is let go names come again. A lock let go within the bound is taken.
void TestFyldexNaming::numberingHeldElsewhereIsWaitedForABoundedTime_data()
{
    QTest::addColumn<QByteArray>("bound");
    QTest::addColumn<double>("holdSeconds");
    QTest::addColumn<bool>("given");
    QTest::newRow("held past the default bound") << QByteArray() << 600.0 << false;
    QTest::newRow("held past a set bound") << QByteArray("200") << 600.0 << false;
    QTest::newRow("let go within the bound") << QByteArray("60000") << 0.3 << true;
}

void TestFyldexNaming::numberingHeldElsewhereIsWaitedForABoundedTime()
{
    QFETCH(QByteArray, bound);
    QFETCH(double, holdSeconds);
    QFETCH(bool, given);
    MediaCard card;
    writeCaptures(card, 2);
    const auto restore = qScopeGuard([] { qunsetenv("VALD_NUMBERING_LOCK_MS"); });
    if (!bound.isEmpty())
        qputenv("VALD_NUMBERING_LOCK_MS", bound);
    const int boundMs = bound.isEmpty() ? 500 : bound.toInt();

    LockHolder holder;
    QVERIFY(holder.hold(card.root(), holdSeconds));

    QElapsedTimer waited;
    waited.start();
    QString name;
    {
        StderrCapture err;
        name = Fyldex::getNextFileName(SD_CARD, PHOTO);
        const QString said = err.text();
        if (!given)
            QVERIFY2(said.contains("numbering refused: the lock on " + card.root()), qPrintable(said));
    }
    const qint64 elapsed = waited.elapsed();
    if (given) {
        QCOMPARE(name, card.path("100ABC/DCF_0003.jpg"));
        QVERIFY(holder.waitForFinished(60000));
        return;
    }
    QCOMPARE(name, QString());
    QVERIFY2(elapsed >= boundMs, qPrintable(QString::number(elapsed)));
    // Far below the holder's time, however busy the machine.
    QVERIFY2(elapsed < boundMs + 60000, qPrintable(QString::number(elapsed)));
    QVERIFY(!QFileInfo::exists(markOf(card, "100ABC")));

    QVERIFY(holder.release());
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0003.jpg"));
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0004.jpg"));
}

// Requests queued while another process holds the lock (a burst of photo
// requests on the controller's main thread) wait the bound once between
// them, not once each: the first waits it out, the others are refused at
// once. Once the lock is let go names come again, and a later hold is
// waited for afresh.
void TestFyldexNaming::queuedNamesWaitOnceWhileHeld()
{
    MediaCard card;
    writeCaptures(card, 2);
    const int boundMs = 1000;
    const int queued = 20;
    qputenv("VALD_NUMBERING_LOCK_MS", QByteArray::number(boundMs));
    const auto restore = qScopeGuard([] { qunsetenv("VALD_NUMBERING_LOCK_MS"); });

    LockHolder holder;
    QVERIFY(holder.hold(card.root()));
    QElapsedTimer waited;
    waited.start();
    {
        StderrCapture err;
        for (int i = 0; i < queued; ++i)
            QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), QString());
        QCOMPARE(err.text().count(QLatin1String("numbering refused: the lock on ") + card.root()), queued);
    }
    const qint64 elapsed = waited.elapsed();
    QVERIFY2(elapsed >= boundMs, qPrintable(QString::number(elapsed)));
    // One bound, not twenty, however busy the machine.
    QVERIFY2(elapsed < 5 * boundMs, qPrintable(QString::number(elapsed)));
    QVERIFY(!QFileInfo::exists(markOf(card, "100ABC")));

    QVERIFY(holder.release());
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0003.jpg"));

    // A new hold: the bound is waited for again before the refusal.
    LockHolder again;
    QVERIFY(again.hold(card.root()));
    waited.restart();
    {
        StderrCapture err;
        QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), QString());
    }
    QVERIFY2(waited.elapsed() >= boundMs, qPrintable(QString::number(waited.elapsed())));
    QVERIFY(again.release());
    QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), card.path("100ABC/DCF_0004.jpg"));
}

// A long hold waited out once does not cut short the requests that come
// after it: a bound after the refusal, another program's brief hold (its own
// numbering) is waited out and the name given, each time.
void TestFyldexNaming::briefHoldAfterALongOneIsWaitedOut()
{
    MediaCard card;
    writeCaptures(card, 2);
    const int boundMs = 2000;
    qputenv("VALD_NUMBERING_LOCK_MS", QByteArray::number(boundMs));
    const auto restore = qScopeGuard([] { qunsetenv("VALD_NUMBERING_LOCK_MS"); });

    LockHolder holder;
    QVERIFY(holder.hold(card.root()));
    {
        StderrCapture err;
        QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO), QString());
    }
    QElapsedTimer sinceRefusal;
    sinceRefusal.start();
    QVERIFY(holder.release());
    // No request for a bound: what was refused is no longer a burst.
    QTRY_VERIFY_WITH_TIMEOUT(sinceRefusal.elapsed() > boundMs, 60000);

    for (int number = 3; number <= 4; ++number) {
        LockHolder brief;
        QVERIFY(brief.hold(card.root(), 0.1));
        QCOMPARE(Fyldex::getNextFileName(SD_CARD, PHOTO),
                 card.path(QStringLiteral("100ABC/DCF_%1.jpg").arg(number, 4, 10, QLatin1Char('0'))));
        QVERIFY(brief.waitForFinished(60000));
    }
}

void TestFyldexNaming::mediaFileCount()
{
    MediaCard card;
    card.write("100ABC/DCF_0001.jpg");
    card.write("100ABC/DCF_0002.avi");
    card.write("100ABC/DCF_0002.thumb");
    card.write("100ABC/notes.txt");
    card.write("101ABC/DCF_0001.wav");
    card.write("101ABC/x.MKV");
    card.write("Holiday/DCF_0001.jpg");
    QCOMPARE(Fyldex::getMediaFileCount(QDir(card.path("100ABC"))), 2);
    QCOMPARE(Fyldex::getMediaFileCount(SD_CARD), 4);
    StderrCapture err;
    QCOMPARE(Fyldex::getMediaFileCount(QDir(card.path("gone"))), 0);
    QCOMPARE(err.text(), "\033[36m " + card.path("gone") + " doesn't exist \033[0m\n");
}

QTEST_GUILESS_MAIN(TestFyldexNaming)
#include "tst_fyldexnaming.moc"
