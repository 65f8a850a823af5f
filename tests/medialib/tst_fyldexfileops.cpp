/*
 * Checks how the media library copies, moves, creates and deletes files on a simulated SD card,
 * and how it reports the status of a command it runs. Each test builds its own MediaCard, fills
 * it, calls Fyldex and then looks at what is left, so the tests share no files. Most cases hold
 * the library to two rules: a source goes only when its copy stands under a final name, and a file
 * already in the album is not replaced. Failures are provoked with taken names, links, a file-size
 * limit, a killed process and a hooked cp, and messages are read through StderrCapture.
 */
#include "Fyldex.h"
#include "TransferFile.h"
#include "MediaCard.h"
#include "CutMove.h"

#include <QtTest>

#include <sys/resource.h>
#include <csignal>
#include <unistd.h>

using namespace VALD_FILE_HANDLER;

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once for each row, so the two names
// must stay paired.
class TestFyldexFileOps : public QObject
{
    Q_OBJECT
private slots:
    void copyNeverReplaces_data();
    void copyNeverReplaces();
    void copyGivesUpWhenEveryNumberIsTaken();
    void moveKeepsTimesAndRemovesSources();
    void recordingPairKeepsOneName_data();
    void recordingPairKeepsOneName();
    void sameBaseSameExtensionNeverShareATarget_data();
    void sameBaseSameExtensionNeverShareATarget();
    void moveIntoAFolderThatCannotBeMadeKeepsSources();
    void nothingIsCopiedThroughALinkedFolder_data();
    void nothingIsCopiedThroughALinkedFolder();
    void moveOntoAFullCardKeepsSources();
    void moveCutShortLeavesNothingListed();
    void nameTakenDuringTheCopyIsKept();
    void cutCopiesAreRemoved();
    void albumNamesAreChecked_data();
    void albumNamesAreChecked();
    void createAndDeleteAlbums();
    void deleteFiles();
    void execCmdLineStatus_data();
    void execCmdLineStatus();
};

void TestFyldexFileOps::copyNeverReplaces_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("inAlbum");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free name") << "100ABC/DCF_0001.jpg" << QStringList() << "DCF_0001.jpg";
    // The plain name and _1 are both taken, so the search goes on to _2.
    QTest::newRow("first free number") << "100ABC/DCF_0001.jpg" << QStringList({ "DCF_0001.jpg", "DCF_0001_1.jpg" })
                                       << "DCF_0001_2.jpg";
    // The number goes after the part before the first dot, and only the last suffix is kept:
    // clip.part.avi becomes clip_1.avi, not clip.part_1.avi.
    QTest::newRow("two dots") << "100ABC/clip.part.avi" << QStringList({ "clip.part.avi" }) << "clip_1.avi";
}

void TestFyldexFileOps::copyNeverReplaces()
{
    QFETCH(QString, source);
    QFETCH(QStringList, inAlbum);
    QFETCH(QString, expected);
    MediaCard card;
    const QString from = card.write(source, "new picture");
    for (const QString &name : inAlbum)
        card.write("Holiday/" + name, "old " + name.toUtf8());
    Fyldex::copyToFolder({ from }, SD_CARD, "Holiday");
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Holiday/" + expected), QByteArray("new picture"));
    for (const QString &name : inAlbum)
        QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Holiday/" + name), "old " + name.toUtf8());
    QVERIFY(QFileInfo::exists(from));
}

void TestFyldexFileOps::copyGivesUpWhenEveryNumberIsTaken()
{
    MediaCard card;
    const QString from = card.write("100ABC/DCF_0001.jpg", "new");
    card.write("Holiday/DCF_0001.jpg", "old");
    // Together with the plain name this fills 1000 names, _999 being the last number the library
    // tries. A move is used because giving up must also leave the source in place.
    for (int i = 1; i <= 999; ++i)
        card.write(QString("Holiday/DCF_0001_%1.jpg").arg(i), "old");
    Fyldex::moveToFolder({ from }, SD_CARD, "Holiday");
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Holiday/DCF_0001_999.jpg"), QByteArray("old"));
    // QDir::count() includes the "." and ".." entries, hence the 2 on top of the 1000 files. One
    // more file under a visible name would make it 1003.
    QCOMPARE(QDir(card.path("Holiday")).count(), 1000u + 2u);
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/100ABC/DCF_0001.jpg"), QByteArray("new"));
}

void TestFyldexFileOps::moveKeepsTimesAndRemovesSources()
{
    MediaCard card;
    const QString a = card.writeAged("100ABC/DCF_0001.jpg", 3600, "a");
    const QString b = card.writeAged("100ABC/DCF_0002.jpg", 7200, "b");
    // Read before the move, since the source is gone afterwards.
    const QDateTime aTime = QFileInfo(a).lastModified();
    // Forgets the commands recorded so far, so that the list compared below holds just those of
    // this move.
    card.sim.clearCalls();
    Fyldex::moveToFolder({ a, QString(), b }, SD_CARD, "Trip");
    QVERIFY(!QFileInfo::exists(a));
    QVERIFY(!QFileInfo::exists(b));
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Trip/DCF_0001.jpg"), QByteArray("a"));
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Trip/DCF_0002.jpg"), QByteArray("b"));
    QCOMPARE(QFileInfo(card.path("Trip/DCF_0001.jpg")).lastModified(), aTime);
    // The empty entry names no file and runs nothing.
    // Each copy is written under a hidden name first.
    QCOMPARE(card.sim.callsOf("cp"),
             QVector<QStringList>({ { "cp", "-p", a, card.path("Trip/.DCF_0001.jpg.vald-part") },
                                    { "cp", "-p", b, card.path("Trip/.DCF_0002.jpg.vald-part") } }));
    // With QDir::Hidden in the filter, a copy left under its hidden name would show up here as an
    // extra entry.
    QCOMPARE(QDir(card.path("Trip")).entryList(QDir::Files | QDir::Hidden),
             QStringList({ "DCF_0001.jpg", "DCF_0002.jpg" }));
}

void TestFyldexFileOps::recordingPairKeepsOneName_data()
{
    QTest::addColumn<QStringList>("inAlbum");
    QTest::addColumn<QString>("name");
    QTest::newRow("free") << QStringList() << "DCF_0007";
    // A number has to be free for the whole pair. The video could keep DCF_0007, but the thumbnail
    // cannot, so both take _1.
    QTest::newRow("orphan thumbnail") << QStringList({ "DCF_0007.thumb" }) << "DCF_0007_1";
    QTest::newRow("orphan video") << QStringList({ "DCF_0007.avi" }) << "DCF_0007_1";
    // The plain name is blocked by a thumbnail, _1 by a video and _2 by a thumbnail again. One
    // taken half is enough to rule a number out, so the pair lands on _3.
    QTest::newRow("orphans of both numbers")
            << QStringList({ "DCF_0007.thumb", "DCF_0007_1.avi", "DCF_0007_2.thumb" }) << "DCF_0007_3";
}

// A recording's thumbnail and video arrive under one name, so that the tile
// still finds its own video and deleting another tile cannot take it.
void TestFyldexFileOps::recordingPairKeepsOneName()
{
    QFETCH(QStringList, inAlbum);
    QFETCH(QString, name);
    MediaCard card;
    const QString thumb = card.write("101ABC/DCF_0007.thumb", "new thumbnail");
    const QString video = card.write("101ABC/DCF_0007.avi", "new video");
    for (const QString &orphan : inAlbum)
        card.write("Trip/" + orphan, "orphan");
    Fyldex::moveToFolder({ thumb, video }, SD_CARD, "Trip");
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Trip/" + name + ".thumb"), QByteArray("new thumbnail"));
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Trip/" + name + ".avi"), QByteArray("new video"));
    QVERIFY(!QFileInfo::exists(thumb));
    QVERIFY(!QFileInfo::exists(video));
    for (const QString &orphan : inAlbum)
        QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Trip/" + orphan), QByteArray("orphan"));
}

void TestFyldexFileOps::sameBaseSameExtensionNeverShareATarget_data()
{
    QTest::addColumn<QStringList>("inAlbum");
    QTest::addColumn<QStringList>("expected");
    // Only the older photo meets a taken name and gets a number; photo.new.jpg is free and keeps
    // its full name, although both belong to one group.
    QTest::newRow("one collides") << QStringList({ "photo.old.jpg" })
                                  << QStringList({ "photo_1.jpg", "photo.new.jpg" });
    // Both would turn into photo_1.jpg, since the middle part of the name is dropped. The second
    // one has to see that the first has claimed _1 and take _2.
    QTest::newRow("both collide") << QStringList({ "photo.old.jpg", "photo.new.jpg" })
                                  << QStringList({ "photo_1.jpg", "photo_2.jpg" });
    // With photo_1.jpg already in the album the same count starts one later, giving _2 and _3.
    QTest::newRow("numbers taken") << QStringList({ "photo.old.jpg", "photo.new.jpg", "photo_1.jpg" })
                                   << QStringList({ "photo_2.jpg", "photo_3.jpg" });
}

// Files whose name before the first dot is the same travel as one group;
// with one extension their numbered names would be one file.
void TestFyldexFileOps::sameBaseSameExtensionNeverShareATarget()
{
    QFETCH(QStringList, inAlbum);
    QFETCH(QStringList, expected);
    MediaCard card;
    const QString older = card.write("100ABC/photo.old.jpg", "older photo");
    const QString newer = card.write("100ABC/photo.new.jpg", "newer photo");
    for (const QString &name : inAlbum)
        card.write("Album/" + name, "kept " + name.toUtf8());
    Fyldex::moveToFolder({ older, newer }, SD_CARD, "Album");
    // The expected names stand in the order of the sources: the first belongs to photo.old.jpg,
    // the second to photo.new.jpg. Comparing the contents shows that the two were not swapped or
    // merged.
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Album/" + expected.at(0)), QByteArray("older photo"));
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Album/" + expected.at(1)), QByteArray("newer photo"));
    for (const QString &name : inAlbum)
        QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Album/" + name), "kept " + name.toUtf8());
    QVERIFY(!QFileInfo::exists(older));
    QVERIFY(!QFileInfo::exists(newer));
}

void TestFyldexFileOps::moveIntoAFolderThatCannotBeMadeKeepsSources()
{
    MediaCard card;
    const QString photo = card.write("100ABC/DCF_0001.jpg", "photo");
    // A plain file holds the album's name, so no folder of that name can be made.
    card.write("Album", "a file where the album should be");
    StderrCapture err;
    Fyldex::moveToFolder({ photo }, SD_CARD, "Album");
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/100ABC/DCF_0001.jpg"), QByteArray("photo"));
    QVERIFY(err.text().contains(card.path("Album") + " is no folder of the card, nothing copied"));
}

// A folder of the card whose name is a link (a numbered folder or an album)
// is no folder the listings show: a copy or a move there writes nothing
// through it and keeps its sources.
void TestFyldexFileOps::nothingIsCopiedThroughALinkedFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("move");
    QTest::newRow("copy into a numbered folder") << "100ABC" << false;
    QTest::newRow("move into a numbered folder") << "100ABC" << true;
    QTest::newRow("move into an album") << "Trip" << true;
}

void TestFyldexFileOps::nothingIsCopiedThroughALinkedFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, move);
    MediaCard card;
    const QString thumb = card.write("101ABC/DCF_0001.thumb", "thumb");
    const QString video = card.write("101ABC/DCF_0001.avi", "video");
    // The link's target lies outside the card's media folder, so anything written through the link
    // would turn up here and not in the album.
    const QString elsewhere = card.sim.path("/mnt/appdata/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::link(elsewhere, card.path(folder)));
    StderrCapture err;
    if (move)
        Fyldex::moveToFolder({ thumb, video }, SD_CARD, folder);
    else
        Fyldex::copyToFolder({ thumb, video }, SD_CARD, folder);
    const QString said = err.text();
    // Hidden and System are asked for as well, so that a hidden part file or a broken link left in
    // the target also fails the test.
    QVERIFY(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/101ABC/DCF_0001.thumb"), QByteArray("thumb"));
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/101ABC/DCF_0001.avi"), QByteArray("video"));
    // The link itself must survive too: it is neither removed nor replaced by a real folder.
    QVERIFY(QFileInfo(card.path(folder)).isSymLink());
    QVERIFY2(said.contains(card.path(folder) + " is no folder of the card, nothing copied"), qPrintable(said));
}

// A file-size limit makes the copy stop part-way, as a card that fills up does.
void TestFyldexFileOps::moveOntoAFullCardKeepsSources()
{
    MediaCard card;
    const QString small = card.write("100ABC/DCF_0001.jpg", QByteArray(1000, 's'));
    // The names differ before the first dot, so the two files travel as separate groups, and the
    // failure of the second must not undo the first.
    const QString big = card.write("100ABC/DCF_0002.avi", QByteArray(200000, 'b'));
    rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which ends a process by default. An ignored signal
    // stays ignored in the programs started from here, so cp gets a write error instead, much as
    // on a full card.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    // 65536 bytes lie between the two sizes: the 1000-byte photo fits, the 200000-byte video does
    // not. Only the soft limit is lowered, because an ordinary process could not raise the hard
    // one again. Child processes inherit the limit, so it applies to cp.
    limit.rlim_cur = 65536;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Fyldex::moveToFolder({ small, big }, SD_CARD, "Trip");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The small file was moved completely before the big one failed.
    QVERIFY(!QFileInfo::exists(small));
    QCOMPARE(QFileInfo(card.path("Trip/DCF_0001.jpg")).size(), 1000);
    // The full size shows that the source was neither removed nor cut, and the next check that no
    // shortened video appears under its final name.
    QCOMPARE(QFileInfo(big).size(), 200000);
    QVERIFY(!QFileInfo::exists(card.path("Trip/DCF_0002.avi")));
}

// The program killed while it copies a recording into an album: the album
// lists nothing (no listing shows the copies yet), and what the cut copy left
// goes with removeCutCopies, which the user interface runs at its start.
void TestFyldexFileOps::moveCutShortLeavesNothingListed()
{
    MediaCard card;
    const QString thumb = card.write("101ABC/DCF_0001.thumb", QByteArray(100000, 't'));
    // The sources are large, which leaves time to end the move while a copy is still being
    // written.
    const QString video = card.write("101ABC/DCF_0001.avi", QByteArray(4000000, 'v'));
    QVERIFY(cutMove(card.sim, QStringLiteral(FYLDEX_MOVE_BIN), QStringLiteral("Trip"), { thumb, video }));

    const QString album = card.path("Trip");
    QVERIFY(Fyldex::getDirectoryContents(album, QStringList(), QDir::Name).isEmpty());
    // The two files counted over all folders are the sources; the album adds nothing.
    QCOMPARE(Fyldex::getDirectoryContents(SD_CARD, ALL_FOLDERS).size(), 2);
    QCOMPARE(QFileInfo(thumb).size(), 100000);
    QCOMPARE(QFileInfo(video).size(), 4000000);
    // Makes sure that the cut move did leave something hidden. Without it the emptiness checked
    // after removeCutCopies would prove nothing.
    QVERIFY(!QDir(album).entryList(QDir::Files | QDir::Hidden).isEmpty());

    Fyldex::removeCutCopies(SD_CARD);
    QVERIFY(QDir(album).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(QFileInfo(thumb).size(), 100000);
    QCOMPARE(QFileInfo(video).size(), 4000000);
}

// A name taken while the copies were written: the group is taken back whole
// and the file that took the name stays as it is.
void TestFyldexFileOps::nameTakenDuringTheCopyIsKept()
{
    MediaCard card;
    const QString thumb = card.write("101ABC/DCF_0001.thumb", "thumbnail");
    const QString video = card.write("101ABC/DCF_0001.avi", "video");
    // The hook stands in for cp, called as cp -p SOURCE TARGET, so $3 is the target. It does the
    // copy, and once the video's hidden copy is written it puts a foreign DCF_0001.avi beside it.
    // By then the name search is over, so the clash can only be noticed when the copies get their
    // final names.
    card.sim.setStandInHook("cp", "cp \"$@\" || exit\n"
                                  "case \"$3\" in *.avi.vald-part) printf other >\"${3%/*}/DCF_0001.avi\" ;; esac\n");
    StderrCapture err;
    Fyldex::moveToFolder({ thumb, video }, SD_CARD, "Trip");
    QVERIFY(err.text().contains("was taken meanwhile"));
    // One entry is left, the foreign file: the thumbnail, whose own name was still free, is gone
    // as well, and so are both hidden copies.
    QCOMPARE(QDir(card.path("Trip")).entryList(QDir::Files | QDir::Hidden), QStringList({ "DCF_0001.avi" }));
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/Trip/DCF_0001.avi"), QByteArray("other"));
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/101ABC/DCF_0001.thumb"), QByteArray("thumbnail"));
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/101ABC/DCF_0001.avi"), QByteArray("video"));
}

// Only what a cut copy leaves, in the folders a move writes into.
void TestFyldexFileOps::cutCopiesAreRemoved()
{
    MediaCard card;
    // A leftover has a leading dot and the ending .vald-part, and lies in a folder directly below
    // the media root. Each name in the list of kept files misses at least one of these: no dot,
    // another ending, one folder too deep, or lying in the root itself.
    const QStringList leftovers { "Trip/.DCF_0001.avi.vald-part", "Trip/.DCF_0001.thumb.vald-part",
                                  "100ABC/.DCF_0002.jpg.vald-part", "100ABC/.dcf_given.7-7.vald-part" };
    // A user's own hidden ".part" files are none of the unit's.
    const QStringList kept { "Trip/DCF_0001.jpg", "Trip/DCF_0003.jpg.vald-part", "Trip/.hidden", "Trip/.DCF_0004.jpg",
                             "100ABC/DCF_0002.jpg", "Trip/deeper/.DCF_0005.jpg.vald-part", ".DCF_0006.jpg.vald-part",
                             "Trip/.notes.part", "100ABC/.DCF_0007.jpg.part" };
    for (const QString &file : leftovers + kept)
        card.write(file);
    // Written meanwhile by the other program (its writer holds it): a
    // capture in a numbered folder, the mark of one, a copy into an album.
    const QStringList beingWritten { "100ABC/.DCF_0008.jpg.vald-part", "100ABC/.dcf_given.9-9.vald-part",
                                     "Trip/.DCF_0009.avi.vald-part" };
    QVector<int> writers;
    // QVERIFY returns from the test when it fails, so the descriptors are closed by a guard and
    // not by code at the end.
    const auto release = qScopeGuard([&writers] {
        for (const int fd : qAsConst(writers))
            ::close(fd);
    });
    for (const QString &file : beingWritten) {
        // The descriptor stays open until the test ends. An open, held file is what tells a copy
        // in progress from a leftover, since the names look the same.
        writers << TransferFile::createHeld(card.path(file));
        QVERIFY(writers.last() >= 0);
    }
    Fyldex::removeCutCopies(SD_CARD);
    for (const QString &file : leftovers)
        QVERIFY2(!QFileInfo::exists(card.path(file)), qPrintable(file));
    // The files still held by a writer must outlive the clean-up just like the user's own files.
    for (const QString &file : kept + beingWritten)
        QVERIFY2(QFileInfo::exists(card.path(file)), qPrintable(file));
    // A card without its media folder is left as it is.
    QVERIFY(QDir(card.root()).removeRecursively());
    // The root was removed just above; the clean-up must not bring it back.
    Fyldex::removeCutCopies(SD_CARD);
    QVERIFY(!QFileInfo::exists(card.root()));
}

void TestFyldexFileOps::albumNamesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("parent") << "..";
    QTest::newRow("climbs out") << "../outside";
    QTest::newRow("nested") << "a/b";
    QTest::newRow("absolute") << "/etc";
    // Two dots in the middle climb nowhere, but such a name is refused all the same.
    QTest::newRow("dots inside") << "a..b";
    QTest::newRow("hidden") << ".album";
    QTest::newRow("second dot kept by the gallery") << "..album";
}

void TestFyldexFileOps::albumNamesAreChecked()
{
    QFETCH(QString, name);
    MediaCard card;
    const QString photo = card.write("100ABC/DCF_0001.jpg", "photo");
    card.write("keep/me.jpg");
    // Gives "../outside" a real folder to hit: without it a copy or a deletion that climbed out
    // could fail unnoticed.
    QDir().mkpath(card.sim.path("/mnt/sdcard/outside"));
    // The level above the media root is compared as well as the root itself, which catches a
    // folder made or removed through "..".
    const QStringList before = QDir(card.sim.path("/mnt/sdcard")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QStringList rootBefore = QDir(card.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    StderrCapture err;
    Fyldex::createFolder(SD_CARD, name);
    Fyldex::copyToFolder({ photo }, SD_CARD, name);
    Fyldex::moveToFolder({ photo }, SD_CARD, name);
    // The deletion comes last, after the three calls that could have made the folder; had one of
    // them left something inside the root, the comparison below sees it unless this call removed
    // it again.
    Fyldex::deleteFolder(SD_CARD, name);
    QVERIFY(err.text().contains("refused"));

    QCOMPARE(QDir(card.sim.path("/mnt/sdcard")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QCOMPARE(QDir(card.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), rootBefore);
    QVERIFY(QFileInfo::exists(photo));
    // The name is turned down before any cp is started, not after a failed copy.
    QVERIFY(card.sim.callsOf("cp").isEmpty());
}

void TestFyldexFileOps::createAndDeleteAlbums()
{
    MediaCard card;
    card.write("Holiday/a.jpg");
    // The album exists already: creating it again must keep what is in it.
    Fyldex::createFolder(SD_CARD, "Holiday");
    QVERIFY(QFileInfo::exists(card.path("Holiday/a.jpg")));
    // A file in a sub-folder makes the deletion below prove that it goes down the whole tree.
    card.write("Holiday/sub/b.jpg");
    Fyldex::deleteFolder(SD_CARD, "Holiday");
    QVERIFY(!QFileInfo::exists(card.path("Holiday")));

    // This overload takes a full path instead of a storage and an album name. It makes the missing
    // parents too and accepts a nested path, which the album form refuses.
    Fyldex::createFolder(card.path("deep/er/album"));
    QVERIFY(QFileInfo(card.path("deep/er/album")).isDir());
    Fyldex::deleteFolder(card.path("deep"));
    QVERIFY(!QFileInfo::exists(card.path("deep")));
    // Deleting a folder that does not exist must simply return.
    Fyldex::deleteFolder(card.path("never-was"));

    // An empty path is the working directory, never a folder to remove.
    const QString old = QDir::currentPath();
    // With the card's root as working directory, an empty path taken for "." would wipe the card
    // and stay.jpg with it.
    QDir::setCurrent(card.root());
    card.write("stay.jpg");
    Fyldex::deleteFolder(QString());
    Fyldex::deleteDCIMFolder(QString());
    // Put back before the check, because a failing QVERIFY leaves the test and later tests would
    // run in a folder that is gone.
    QDir::setCurrent(old);
    QVERIFY(QFileInfo::exists(card.path("stay.jpg")));
}

void TestFyldexFileOps::deleteFiles()
{
    MediaCard card;
    const QString photo = card.write("100ABC/DCF_0001.jpg");
    Fyldex::deleteFile(photo);
    QVERIFY(!QFileInfo::exists(photo));
    // A file already gone and an empty path are both ignored; the folder that held the file stays.
    Fyldex::deleteFile(photo);
    Fyldex::deleteFile(QString());
    QVERIFY(QFileInfo(card.path("100ABC")).isDir());
}

void TestFyldexFileOps::execCmdLineStatus_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    // Writes to both channels, so that a mix-up of out and err is noticed.
    QTest::newRow("success") << "sh" << QStringList({ "-c", "echo out; echo err >&2" }) << 0 << "out\n" << "err\n";
    QTest::newRow("status 1") << "sh" << QStringList({ "-c", "echo no; exit 1" }) << 1 << "no\n" << QString();
    // The exit status comes back as a signed 8-bit value: 200 - 256 = -56, and in the next row 255
    // - 256 = -1.
    QTest::newRow("status 200") << "sh" << QStringList({ "-c", "exit 200" }) << -56 << QString() << QString();
    QTest::newRow("status 255") << "sh" << QStringList({ "-c", "exit 255" }) << -1 << QString() << QString();
    // With an empty argument list the command string itself is split into program and arguments.
    QTest::newRow("command line") << "echo hello world" << QStringList() << 0 << "hello world\n" << QString();
    // A program that cannot be started gives -1 as well, so the status alone does not tell it from
    // an exit with 255.
    QTest::newRow("cannot start") << "no-such-program" << QStringList({ "x" }) << -1 << QString() << QString();
}

void TestFyldexFileOps::execCmdLineStatus()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    MediaCard card;
    QString out, err;
    QCOMPARE(int(Fyldex::execCmdLine(command, arguments, out, err)), status);
    QCOMPARE(out, output);
    QCOMPARE(err, errors);
    // QString's comparison treats null and empty as equal, so the difference is checked on its
    // own: a command that prints nothing leaves the output null.
    QCOMPARE(out.isNull(), output.isNull());
}

// Uses a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestFyldexFileOps)
#include "tst_fyldexfileops.moc"
