/*
 * Checks what the media library lists from a simulated SD card: which folders and files are
 * picked, in what order, and how they are described as JSON records. The tests give files set ages
 * with writeAged, because the listings are ordered by modification time, and compare names
 * relative to the card's root. Two tests use a second listing as the reference instead of fixed
 * names: QDir for the name filters and the full image list for the newest images. Each test works
 * on a card of its own.
 */
#include "Fyldex.h"
#include "MediaCard.h"

#include <QJsonObject>
#include <QtTest>

#include <sys/stat.h>

using namespace VALD_FILE_HANDLER;

namespace {

// Keeps the order of the list, so a comparison of the result checks the sorting as well as the
// selection. The folder stays in the name, as the same file name occurs in several folders.
QStringList namesOf(const QFileInfoList &files, const QString &root)
{
    QStringList names;
    for (const QFileInfo &file : files)
        names << QDir(root).relativeFilePath(file.absoluteFilePath());
    return names;
}

}

class TestFyldexListing : public QObject
{
    Q_OBJECT
private slots:
    void foldersByFilter_data();
    void foldersByFilter();
    void filesOldestFirstFolderByFolder();
    void listsByKind_data();
    void listsByKind();
    void nameFiltersMatchAsQDirDoes_data();
    void nameFiltersMatchAsQDirDoes();
    void albumMediaAsTheGalleryShowsThem();
    void newestImagesAreTheListsEnd();
    void fileRecords();
    void jsonListingsCoverNumberedFolders();
    void unsupportedStorageGivesNoRecords();
};

void TestFyldexListing::foldersByFilter_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("expected");
    // Any number of digits before the suffix counts as numbered here. The order is by character,
    // not by value: 1000ABC comes before 100ABC because "0" sorts before "A".
    QTest::newRow("numbered") << 1 << QStringList({ "1000ABC", "100ABC", "101ABC", "12ABC" });
    // A name without exactly three digits counts as an album too, so 1000ABC and 12ABC appear
    // under both filters while 100ABC and 101ABC do not.
    QTest::newRow("albums") << 16 << QStringList({ "1000ABC", "12ABC", "Holiday" });
    // 17 is 16 and 1 together; the two folders that match both are still listed once.
    QTest::newRow("all") << 17 << QStringList({ "1000ABC", "100ABC", "101ABC", "12ABC", "Holiday" });
    QTest::newRow("other value is all") << 3 << QStringList({ "1000ABC", "100ABC", "101ABC", "12ABC", "Holiday" });
}

void TestFyldexListing::foldersByFilter()
{
    QFETCH(int, filter);
    QFETCH(QStringList, expected);
    MediaCard card;
    for (const char *folder : { "100ABC", "101ABC", "1000ABC", "Holiday", "12ABC" })
        QDir().mkpath(card.path(folder));
    card.write("loose.jpg");
    // The link's name ends in the suffix and its target is a real folder, yet it is expected in no
    // row; neither is the loose file.
    QFile::link(card.path("Holiday"), card.path("LinkABC"));
    QCOMPARE(namesOf(Fyldex::getFolders(SD_CARD, static_cast<eDIRECTORY_FILTER>(filter)), card.root()), expected);
}

void TestFyldexListing::filesOldestFirstFolderByFolder()
{
    MediaCard card;
    // The oldest file of the numbered folders is expected last: folders go by name first and age
    // counts only inside a folder. In 100ABC the ages 100, 50 and 10 give the order jpg, wav, avi.
    card.writeAged("101ABC/DCF_0001.jpg", 500);
    card.writeAged("100ABC/DCF_0002.avi", 10);
    card.writeAged("100ABC/DCF_0001.jpg", 100);
    card.writeAged("100ABC/DCF_0003.wav", 50);
    // The oldest file of all lies in an album, so it must be missing from the first list and close
    // the second.
    card.writeAged("Holiday/DCF_0001.jpg", 1000);
    QCOMPARE(namesOf(Fyldex::getDirectoryContents(SD_CARD, DCIM_FOLDERS), card.root()),
             QStringList({ "100ABC/DCF_0001.jpg", "100ABC/DCF_0003.wav", "100ABC/DCF_0002.avi", "101ABC/DCF_0001.jpg" }));
    QCOMPARE(namesOf(Fyldex::getDirectoryContents(SD_CARD, { "*.jpg" }, ALL_FOLDERS), card.root()),
             QStringList({ "100ABC/DCF_0001.jpg", "101ABC/DCF_0001.jpg", "Holiday/DCF_0001.jpg" }));

    // Files of the same time: by name, and the reversal applies to that too.
    const QDateTime same = QDateTime::currentDateTime().addSecs(-5000);
    for (const char *name : { "Trip/b.jpg", "Trip/a.jpg", "Trip/c.jpg" }) {
        QFile file(card.write(name));
        // One time value is set on all three files, since files written one after another would
        // differ slightly. Opening without truncation keeps their content.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(same, QFileDevice::FileModificationTime));
    }
    card.writeAged("Trip/old.jpg", 9000);
    QStringList names;
    for (const QFileInfo &file : Fyldex::getDirectoryContents(card.path("Trip"), {}, QDir::Time | QDir::Reversed))
        names << file.fileName();
    // Reversing turns the whole order round: the oldest file first, then the three equal ones as
    // c, b, a.
    QCOMPARE(names, QStringList({ "old.jpg", "c.jpg", "b.jpg", "a.jpg" }));
    names.clear();
    for (const QFileInfo &file : Fyldex::getDirectoryContents(card.path("Trip"), {}, QDir::Time))
        names << file.fileName();
    // Plain QDir::Time is newest first, with equal times in name order.
    QCOMPARE(names, QStringList({ "a.jpg", "b.jpg", "c.jpg", "old.jpg" }));
}

void TestFyldexListing::listsByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");
    // Every JPEG (and thumbnail) of every folder before the first PNG.
    QTest::newRow("images") << "images" << QStringList({ "101ABC/DCF_0002.jpg", "101ABC/DCF_0003.JPG", "100ABC/DCF_0001.png" });
    QTest::newRow("images and thumbnails")
            << "thumbs" << QStringList({ "100ABC/DCF_0004.thumb", "101ABC/DCF_0002.jpg", "101ABC/DCF_0003.JPG", "100ABC/DCF_0001.png" });
    // Both video endings go into one list ordered by age: the mkv is 75 seconds old, the avi 70.
    QTest::newRow("videos") << "videos" << QStringList({ "100ABC/DCF_0005.mkv", "100ABC/DCF_0004.avi" });
    QTest::newRow("audio") << "audio" << QStringList({ "101ABC/DCF_0006.wav" });
    QTest::newRow("albums only") << "album images" << QStringList({ "Holiday/a.jpg" });
}

void TestFyldexListing::listsByKind()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    MediaCard card;
    card.writeAged("100ABC/DCF_0001.png", 90);
    card.writeAged("100ABC/DCF_0004.thumb", 80);
    card.writeAged("100ABC/DCF_0005.mkv", 75);
    card.writeAged("100ABC/DCF_0004.avi", 70);
    card.writeAged("101ABC/DCF_0002.jpg", 60);
    card.writeAged("101ABC/DCF_0003.JPG", 50);
    card.writeAged("101ABC/DCF_0006.wav", 40);
    // Belongs to no kind and so must not turn up in any row.
    card.writeAged("101ABC/notes.txt", 30);
    card.writeAged("Holiday/a.jpg", 20);
    // The kind only selects the call. The last branch serves the "album images" row and is the one
    // that asks for albums; there 100ABC and 101ABC with their newer and older pictures are left
    // out.
    QFileInfoList files;
    if (kind == "images")
        files = Fyldex::getImageList(SD_CARD, false, DCIM_FOLDERS);
    else if (kind == "thumbs")
        files = Fyldex::getImageList(SD_CARD, true, DCIM_FOLDERS);
    else if (kind == "videos")
        files = Fyldex::getVideoList(SD_CARD, DCIM_FOLDERS);
    else if (kind == "audio")
        files = Fyldex::getAudioList(SD_CARD, DCIM_FOLDERS);
    else
        files = Fyldex::getImageList(SD_CARD, true, ALBUM_FOLDERS);
    QCOMPARE(namesOf(files, card.root()), expected);
}

// A folder's listing takes the files QDir takes with the same filters
// (case-blind wildcards, plain files only: no hidden name, link or folder),
// whether a filter is a star and an ending or another wildcard.
void TestFyldexListing::nameFiltersMatchAsQDirDoes_data()
{
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("none") << QStringList();
    QTest::newRow("endings") << QStringList({ "*.jpg", "*.thumb" });
    // Has to find DCF_0003.png and also x.jpg.png, where just the last ending counts.
    QTest::newRow("an ending in capitals") << QStringList({ "*.PNG" });
    QTest::newRow("a file's name") << QStringList({ "DCF_0001.jpg" });
    // Neither filter is a plain star and ending: one has a single-character wildcard, the other a
    // set of digits before the ending.
    QTest::newRow("other wildcards") << QStringList({ "DCF_000?.*", "*[0-9].avi" });
    QTest::newRow("an ending beside a wildcard") << QStringList({ "*.avi", "x*" });
}

void TestFyldexListing::nameFiltersMatchAsQDirDoes()
{
    QFETCH(QStringList, filters);
    MediaCard card;
    // Each file is one second younger than the one before, so no two share a time and the order
    // does not depend on how ties are settled.
    int age = 100;
    // The names probe the edges of a match by ending: capitals, two endings, a name that is only
    // an ending, a missing dot (xjpg), a character after the ending (.jpg~) and letters outside
    // ASCII, given as UTF-8 bytes.
    for (const char *name : { "DCF_0001.jpg", "DCF_0002.JPG", "DCF_0003.png", "DCF_0004.thumb", "DCF_0004.avi",
                              "DCF_0005.AvI", "x.jpg.png", ".jpg", ".hidden.jpg", "noextension", "xjpg", "DCF_0001.jpg~",
                              "Rohr \xc3\xa4 2.jpg", "\xc3\xa9t\xc3\xa9.thumb" })
        card.writeAged(QStringLiteral("100ABC/") + QString::fromUtf8(name), age--);
    // A folder and a link with a matching ending; a match by name alone would list both.
    QVERIFY(QDir().mkpath(card.path("100ABC/folder.jpg")));
    QVERIFY(QFile::link(card.path("100ABC/DCF_0001.jpg"), card.path("100ABC/link.jpg")));

    // QDir gives the reference with the same filters. It sorts newest first, so the list is turned
    // round to match the oldest-first order asked of the library.
    QStringList expected = QDir(card.path("100ABC")).entryList(filters, QDir::Files | QDir::NoSymLinks, QDir::Time);
    std::reverse(expected.begin(), expected.end());
    QStringList listed;
    for (const QFileInfo &file : Fyldex::getDirectoryContents(card.path("100ABC"), filters, QDir::Time | QDir::Reversed))
        listed << file.fileName();
    QCOMPARE(listed, expected);
    // Two empty lists would be equal as well, so at least one match is required.
    QVERIFY(!listed.isEmpty());
}

// One folder as its gallery page shows it, newest last, and counted the same
// way: a recording by its picture (none without it), PNG photos included,
// nothing of another suffix, no hidden file, no sub-folder.
void TestFyldexListing::albumMediaAsTheGalleryShowsThem()
{
    MediaCard card;
    card.writeAged("Trip/DCF_0001.png", 90);
    card.writeAged("Trip/DCF_0002.thumb", 80);
    // Has the age of its thumbnail; the pair is expected as one entry, the thumbnail.
    card.writeAged("Trip/DCF_0002.avi", 80);
    card.writeAged("Trip/DCF_0003.avi", 70);
    card.writeAged("Trip/DCF_0004.mkv", 65);
    card.writeAged("Trip/DCF_0005.jpg", 60);
    card.writeAged("Trip/DCF_0006.JPG", 50);
    card.writeAged("Trip/DCF_0007.THUMB", 40);
    card.writeAged("Trip/notes.txt", 30);
    card.writeAged("Trip/.DCF_0008.jpg.vald-part", 20);
    // Lies one folder deeper and is the newest picture, so it would close the list if sub-folders
    // were searched.
    card.writeAged("Trip/Inner/DCF_0009.jpg", 10);
    QCOMPARE(namesOf(Fyldex::getAlbumMedia(card.path("Trip")), card.root()),
             QStringList({ "Trip/DCF_0001.png", "Trip/DCF_0002.thumb", "Trip/DCF_0005.jpg", "Trip/DCF_0006.JPG",
                           "Trip/DCF_0007.THUMB" }));
    // The tile's rule: only the exact suffix is a recording.
    const tMediaCount count = Fyldex::countAlbumMedia(card.path("Trip"));
    // The four are the png, the jpg, the JPG and the THUMB; DCF_0002.thumb is the one recording.
    // Together they make the five entries listed above.
    QCOMPARE(count.photos, 4);
    QCOMPARE(count.recordings, 1);

    // Recordings without their pictures: nothing to show, nothing counted.
    card.writeAged("Films/DCF_0001.avi", 10);
    card.writeAged("Films/DCF_0002.mkv", 10);
    QVERIFY(Fyldex::getAlbumMedia(card.path("Films")).isEmpty());
    QCOMPARE(Fyldex::countAlbumMedia(card.path("Films")).recordings, 0);
    // A folder that does not exist counts as empty.
    QCOMPARE(Fyldex::countAlbumMedia(card.path("gone")).photos, 0);
}

// The gallery's first pages without the whole listing: for every length asked,
// the same entries as the end of the whole list, newest first, and the whole
// list's length, over a card with what the listing leaves out.
void TestFyldexListing::newestImagesAreTheListsEnd()
{
    MediaCard card;
    card.writeAged("100ABC/DCF_0001.jpg", 900);
    card.writeAged("100ABC/DCF_0002.PNG", 850);
    card.writeAged("100ABC/DCF_0003.thumb", 800);
    card.writeAged("100ABC/DCF_0003.avi", 800);
    card.writeAged("101ABC/DCF_0004.jpg", 700);
    card.writeAged("101ABC/DCF_0005.JPG", 650);
    // The youngest files of this folder are ones to leave out: taken by mistake, they would push
    // real pictures out of a short request.
    card.writeAged("101ABC/.DCF_0006.jpg.vald-part", 10);
    card.writeAged("101ABC/notes.txt", 10);
    card.writeAged("101ABC/DCF_0006.png", 600);
    const QDateTime same = QDateTime::currentDateTime().addSecs(-500);
    // Three files of the same time, written out of name order, check that ties are settled as in
    // the full list, also when a request ends between them.
    for (const char *name : { "102ABC/b.jpg", "102ABC/a.jpg", "102ABC/c.thumb" }) {
        QFile file(card.write(name));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(same, QFileDevice::FileModificationTime));
    }
    // A folder, a link and a pipe with a picture's ending: only plain files may be listed or
    // counted in the total. 103ABC stays empty, which the walk from the newest folder backwards
    // has to pass over.
    QDir().mkpath(card.path("102ABC/inner.jpg"));
    QDir().mkpath(card.path("103ABC"));
    QVERIFY(QFile::link(card.path("100ABC/DCF_0001.jpg"), card.path("102ABC/link.jpg")));
    QCOMPARE(::mkfifo(QFile::encodeName(card.path("102ABC/pipe.jpg")).constData(), 0600), 0);
    card.writeAged("Holiday/DCF_0001.png", 5);
    card.writeAged("Holiday/DCF_0002.jpg", 5);

    for (const bool thumbs : { true, false }) {
        for (const eDIRECTORY_FILTER filter : { DCIM_FOLDERS, ALL_FOLDERS, ALBUM_FOLDERS }) {
            QFileInfoList whole = Fyldex::getImageList(SD_CARD, thumbs, filter);
            // The full list runs from oldest to newest with the PNGs after the JPEGs, so turned
            // round it starts with the PNGs and the last folder. This is the order the short
            // listing must reproduce.
            std::reverse(whole.begin(), whole.end());
            // Starts at nothing asked and ends one past the full length: a list of 9 entries is
            // asked for 0 to 10. For the last request mid() returns just what there is.
            for (int count = 0; count <= whole.size() + 1; ++count) {
                // -1 is no possible length, so a call that leaves the total unset fails the check
                // below.
                int total = -1;
                const QFileInfoList newest = Fyldex::getNewestImages(SD_CARD, thumbs, filter, count, &total);
                // Names the combination in the failure message, since all of them run inside one
                // test.
                const QByteArray row = QStringLiteral("thumbnails %1, filter %2, %3 asked")
                                               .arg(thumbs).arg(filter).arg(count).toUtf8();
                QVERIFY2(namesOf(newest, card.root()) == namesOf(whole.mid(0, count), card.root()), row);
                // The total is the full length whatever was asked, even for a count of 0.
                QVERIFY2(total == whole.size(), row);
            }
        }
    }
    int total = -1;
    // A storage value the library does not support gives an empty list and sets the total to 0.
    QVERIFY(Fyldex::getNewestImages(static_cast<eStorageType>(99), true, DCIM_FOLDERS, 6, &total).isEmpty());
    QCOMPARE(total, 0);
}

void TestFyldexListing::fileRecords()
{
    MediaCard card;
    card.write("100ABC/DCF_0001.jpg", QByteArray(1234, 'x'));
    // The empty content is passed on purpose, since the default would write one byte.
    card.write("100ABC/DCF_0002.JPG", QByteArray());
    QDir().mkpath(card.path("Holiday"));
    const QFileInfoList files = { QFileInfo(card.path("100ABC/DCF_0001.jpg")), QFileInfo(card.path("100ABC/DCF_0002.JPG")),
                                  QFileInfo(card.path("Holiday")) };
    const QJsonArray records = Fyldex::getJsonFileList(SD_CARD, files);
    QCOMPARE(records.size(), 3);

    const QJsonObject photo = records.at(0).toObject();
    // QJsonObject returns its keys sorted, so this order says nothing about how the record was
    // filled. It does show that there are no other keys.
    QCOMPARE(photo.keys(), QStringList({ "filename", "moddate", "modtime", "size", "type" }));
    QCOMPARE(photo.value("filename").toString(), QString("100ABC/DCF_0001.jpg"));
    QCOMPARE(photo.value("type").toInt(), 16);
    // The size is a hexadecimal string: 1234 = 4 * 256 + 13 * 16 + 2, which is 0x4d2.
    QCOMPARE(photo.value("size").toString(), QString("0x4d2"));
    // Date and time come from the change of the file's metadata, not of its content. The expected
    // values are therefore read back from the file, as that time cannot be set like the
    // modification time.
    const QDateTime changed = QFileInfo(card.path("100ABC/DCF_0001.jpg")).metadataChangeTime();
    QCOMPARE(photo.value("moddate").toString(), changed.toString("yyyy-MM-dd"));
    QCOMPARE(photo.value("modtime").toString(), changed.toString("HH:mm:ss"));

    // Unlike the listings, the record's type looks at the exact case: .jpg gives 16, .JPG gives
    // -1. The file still gets a record.
    QCOMPARE(records.at(1).toObject().value("type").toInt(), -1);
    QCOMPARE(records.at(1).toObject().value("size").toString(), QString("0x0"));
    const QJsonObject folder = records.at(2).toObject();
    QCOMPARE(folder.value("type").toInt(), 128);
    QCOMPARE(folder.value("filename").toString(), QString("Holiday"));
    // A folder's size depends on the file system, so it is read and not written as a constant.
    QCOMPARE(folder.value("size").toString(), "0x" + QString::number(QFileInfo(card.path("Holiday")).size(), 16));
}

void TestFyldexListing::jsonListingsCoverNumberedFolders()
{
    MediaCard card;
    card.writeAged("100ABC/DCF_0001.jpg", 30);
    // One second older than its thumbnail, which fixes the order of the two in the list.
    card.writeAged("100ABC/DCF_0002.avi", 21);
    card.writeAged("100ABC/DCF_0002.thumb", 20);
    card.writeAged("101ABC/DCF_0001.wav", 10);
    // The newest file lies in an album and must be missing from every list below.
    card.writeAged("Holiday/DCF_0009.jpg", 5);
    auto names = [](const QJsonArray &records) {
        QStringList result;
        for (const QJsonValue &record : records)
            result << record.toObject().value("filename").toString();
        return result;
    };
    QCOMPARE(names(Fyldex::getJSONDirectoryContents(SD_CARD)),
             QStringList({ "100ABC/DCF_0001.jpg", "100ABC/DCF_0002.avi", "100ABC/DCF_0002.thumb", "101ABC/DCF_0001.wav" }));
    QCOMPARE(names(Fyldex::getJSONDirectoryContents(SD_CARD, { "*.avi", "*.wav" })),
             QStringList({ "100ABC/DCF_0002.avi", "101ABC/DCF_0001.wav" }));
    // With thumbnails asked for, the recording appears through its picture; the video itself is
    // left to the video list.
    QCOMPARE(names(Fyldex::getJSONImageList(SD_CARD, true)), QStringList({ "100ABC/DCF_0001.jpg", "100ABC/DCF_0002.thumb" }));
    QCOMPARE(names(Fyldex::getJSONVideoList(SD_CARD)), QStringList({ "100ABC/DCF_0002.avi" }));
    QCOMPARE(names(Fyldex::getJSONAudioList(SD_CARD)), QStringList({ "101ABC/DCF_0001.wav" }));
}

void TestFyldexListing::unsupportedStorageGivesNoRecords()
{
    MediaCard card;
    const QString photo = card.write("100ABC/DCF_0001.jpg");
    // The photo exists, so the empty result comes from the storage value 3 and not from a missing
    // file.
    QVERIFY(Fyldex::getJsonFileList(static_cast<eStorageType>(3), { QFileInfo(photo) }).isEmpty());
    QVERIFY(Fyldex::getJSONDirectoryContents(static_cast<eStorageType>(3)).isEmpty());
    // Its listings work on the simulated /tmp.
    QCOMPARE(namesOf(Fyldex::getFolders(static_cast<eStorageType>(3), DCIM_FOLDERS), card.sim.path("/tmp")),
             QStringList({ "100ABC" }));
}

QTEST_GUILESS_MAIN(TestFyldexListing)
#include "tst_fyldexlisting.moc"
