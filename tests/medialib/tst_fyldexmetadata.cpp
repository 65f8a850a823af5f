/*
 * Checks the record Fyldex::getMetadata fills for folders, media files and paths that do not
 * exist, and the comment Metadata::setComment writes into a photo. Two real samples are made once,
 * before the tests, and are the only state tests share. A test that touches files builds its own
 * MediaCard and copies or writes what it needs there. Expected values cover both what is read from
 * the file and what follows from its suffix alone. Comments are read back with the exiv2 program,
 * so the library does not vouch for its own output.
 */
#include "Fyldex.h"
#include "MediaCard.h"

#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

using namespace VALD_FILE_HANDLER;

class TestFyldexMetadata : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultRecord();
    void folderRecord();
    void fileRecord_data();
    void fileRecord();
    void probesOnlyAVideoOnce();
    void missingFile();
    void commentOnAMissingPhoto();
    void commentReadsBackWithExiv2_data();
    void commentReadsBackWithExiv2();
    void commentOnSomethingElse();

private:
    // Lives as long as the test object, so the samples outlast the MediaCard of any single test
    // and are removed with the directory at the end.
    QTemporaryDir mMedia;
    QString mClip;      // 2 s of 320x240 motion JPEG at 30 frames/s in Matroska
    QString mSound;     // 3 s of 44.1 kHz mono 16-bit WAV
};

void TestFyldexMetadata::initTestCase()
{
    // Both paths are set before the launches because the pipeline strings contain them. A failed
    // check in initTestCase makes Qt Test skip the remaining tests, so none runs without its
    // samples.
    mClip = mMedia.filePath("clip.mkv");
    mSound = mMedia.filePath("sound.wav");
    QVERIFY(MediaCard::launch("videotestsrc num-buffers=60 ! video/x-raw,format=I420,width=320,height=240,framerate=30/1"
                              " ! jpegenc ! matroskamux ! filesink location=" + mClip));
    // 130 buffers of 1024 samples are 133120 samples, which at 44100 per second last about 3.02 s.
    QVERIFY(MediaCard::launch("audiotestsrc num-buffers=130 samplesperbuffer=1024"
                              " ! audio/x-raw,format=S16LE,rate=44100,channels=1 ! wavenc ! filesink location=" + mSound));
}

void TestFyldexMetadata::defaultRecord()
{
    const Metadata record;
    QCOMPARE(int(record.type), -1);
    // An unset type still has a nonzero category: -1 has all bits set, and -1 & 0xF0 is 240.
    QCOMPARE(record.getMediaCategory(), 240);
    QVERIFY(record.fileName.isEmpty());
    QCOMPARE(record.size, 0);
    QVERIFY(record.created.isNull());
    QVERIFY(record.lastModified.isNull());
    for (int value : { record.width, record.height, record.length, record.bitrate, record.framerate, record.imageCount,
                       record.thumbCount, record.videoCount, record.audioCount })
        QCOMPARE(value, 0);
}

void TestFyldexMetadata::folderRecord()
{
    MediaCard card;
    qint64 total = 0;
    // The size sums all ten files, j.txt included, though that one enters no count. The images are
    // three jpg and one png, the two thumb files are counted apart from them, and avi and mkv both
    // count as video.
    for (const char *name : { "a.jpg", "b.jpg", "c.jpg", "d.png", "e.thumb", "f.thumb", "g.avi", "h.mkv", "i.wav", "j.txt" })
        total += QFileInfo(card.write(QString("Trip/") + name, QByteArray(name) + "-content")).size();
    // A file in a subfolder adds to neither size nor counts, so the folder is not walked
    // recursively.
    card.write("Trip/sub/k.jpg", "not counted");
    // Suffixes match by case: this file adds its 14 bytes to the size, yet imageCount stays 4.
    card.write("Trip/upper.JPG", "counts nowhere");
    total += QFileInfo(card.path("Trip/upper.JPG")).size();

    Metadata record;
    Fyldex::getMetadata(QFileInfo(card.path("Trip")), record);
    QCOMPARE(int(record.type), 128);
    QCOMPARE(record.fileName, QString("Trip"));
    QCOMPARE(record.size, total);
    QCOMPARE(record.imageCount, 4);
    QCOMPARE(record.thumbCount, 2);
    QCOMPARE(record.videoCount, 2);
    QCOMPARE(record.audioCount, 1);
    QCOMPARE(record.width, 0);
    QCOMPARE(record.length, 0);
    QVERIFY(record.lastModified.isValid());

    const Metadata copy(record);
    // Constructed first and assigned afterwards, so that the assignment operator runs;
    // initialising from record would use the copy constructor again.
    Metadata assigned;
    assigned = record;
    for (const Metadata &other : { copy, assigned }) {
        QCOMPARE(other.size, total);
        QCOMPARE(other.imageCount, 4);
        QCOMPARE(other.thumbCount, 2);
        QCOMPARE(other.videoCount, 2);
        QCOMPARE(other.audioCount, 1);
        QCOMPARE(other.created, record.created);
    }
}

void TestFyldexMetadata::fileRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");   // jpeg, clip, sound or literal bytes
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("framerate");
    QTest::newRow("photo") << "DCF_0001.jpg" << "jpeg" << 16 << 640 << 480 << 0 << 0;
    QTest::newRow("thumbnail") << "DCF_0002.thumb" << "jpeg" << 20 << 640 << 480 << 0 << 0;
    QTest::newRow("upper-case JPG") << "DCF_0003.JPG" << "jpeg" << -1 << 0 << 0 << 0 << 0;
    // A picture whose size cannot be read gives -1 by -1, whereas an unreadable video further down
    // gives 0 by 0.
    QTest::newRow("broken picture") << "DCF_0004.jpg" << "not a picture" << 16 << -1 << -1 << 0 << 0;
    // Play-time figures are fixed: 60 s, 6000 and 30 frames/s whatever the file holds.
    QTest::newRow("recording") << "DCF_0005.avi" << "clip" << 32 << 320 << 240 << 60 << 30;
    QTest::newRow("matroska") << "clip.mkv" << "clip" << 34 << 320 << 240 << 60 << 30;
    QTest::newRow("audio") << "note.wav" << "sound" << 64 << 0 << 0 << 60 << 0;
    // "garbage" is none of the keywords, so fileRecord writes it as the file's literal bytes.
    QTest::newRow("unreadable recording") << "DCF_0006.avi" << "garbage" << 32 << 0 << 0 << 60 << 30;
}

void TestFyldexMetadata::fileRecord()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, length);
    QFETCH(int, framerate);
    MediaCard card;
    QString path = card.path("100ABC/" + name);
    if (content == "jpeg") {
        card.writeJpeg("100ABC/" + name, 640, 480);
    } else if (content == "clip" || content == "sound") {
        // QFile::copy does not create missing folders, so the target folder has to exist first.
        QDir().mkpath(card.path("100ABC"));
        QVERIFY(QFile::copy(content == "clip" ? mClip : mSound, path));
    } else {
        card.write("100ABC/" + name, content.toUtf8());
    }

    Metadata record;
    Fyldex::getMetadata(QFileInfo(path), record);
    QCOMPARE(int(record.type), type);
    QCOMPARE(record.fileName, name);
    QCOMPARE(record.size, QFileInfo(path).size());
    QCOMPARE(record.lastModified, QFileInfo(path).lastModified());
    QCOMPARE(record.width, width);
    QCOMPARE(record.height, height);
    QCOMPARE(record.length, length);
    QCOMPARE(record.framerate, framerate);
    // Bitrate goes with play time: rows with length 60 expect 6000, pictures and unknown types
    // expect 0.
    QCOMPARE(record.bitrate, length > 0 ? 6000 : 0);
}

// Only a video's picture size is probed, once per record; a probe that hangs
// ends at its limit.
void TestFyldexMetadata::probesOnlyAVideoOnce()
{
    MediaCard card;
    const QString photo = card.writeJpeg("100ABC/DCF_0001.jpg", 640, 480);
    const QString thumb = card.writeJpeg("100ABC/DCF_0001.thumb", 640, 480);
    const QString sound = card.path("100ABC/note.wav");
    QVERIFY(QFile::copy(mSound, sound));
    const QString video = card.path("100ABC/DCF_0002.avi");
    QVERIFY(QFile::copy(mClip, video));
    // Forgets calls made during the setup, so the counts below come from getMetadata alone.
    card.sim.clearCalls();
    for (const QString &path : { photo, thumb, sound }) {
        Metadata record;
        Fyldex::getMetadata(QFileInfo(path), record);
    }
    QCOMPARE(card.sim.callsOf("ffprobe").size(), 0);
    Metadata record;
    Fyldex::getMetadata(QFileInfo(video), record);
    QCOMPARE(card.sim.callsOf("ffprobe").size(), 1);
    QCOMPARE(record.width, 320);

    // ffprobe waits for a writer of a pipe for ever.
    const QString stuck = card.path("100ABC/DCF_0003.avi");
    QCOMPARE(::mkfifo(QFile::encodeName(stuck).constData(), 0600), 0);
    // Lowers the probe's limit to 500 ms for this one call. It is unset before the checks because
    // a failing check returns from the function and would leave it set for later tests.
    qputenv("VALD_MEDIA_PROBE_MS", "500");
    QElapsedTimer clock;
    clock.start();
    Metadata hung;
    Fyldex::getMetadata(QFileInfo(stuck), hung);
    qunsetenv("VALD_MEDIA_PROBE_MS");
    // The wide margin over 500 ms allows for a slow machine while still catching an endless wait.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(hung.width, 0);
    QCOMPARE(hung.length, 60);
}

void TestFyldexMetadata::missingFile()
{
    MediaCard card;
    Metadata photo;
    // The type comes from the suffix even without a file; size and date stay empty, and the width
    // is -1 as for a broken picture.
    Fyldex::getMetadata(QFileInfo(card.path("100ABC/DCF_0009.jpg")), photo);
    QCOMPARE(int(photo.type), 16);
    QCOMPARE(photo.fileName, QString("DCF_0009.jpg"));
    QCOMPARE(photo.size, 0);
    QVERIFY(photo.lastModified.isNull());
    QCOMPARE(photo.width, -1);
}

void TestFyldexMetadata::commentOnAMissingPhoto()
{
    MediaCard card;
    const QString path = card.path("100ABC/DCF_0001.jpg");
    // Must exist before setComment runs, or the message would go out uncaptured.
    StderrCapture err;
    QCOMPARE(Metadata().setComment(QFileInfo(path), "Displacement: 1.00 m"), 1);
    QCOMPARE(err.text(), "Error: File does not exist: " + path + "\n");
    QVERIFY(!QFileInfo::exists(path));
}

void TestFyldexMetadata::commentReadsBackWithExiv2_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << "Displacement: 12.34 m";
    QTest::newRow("laps") << "Displacement: 12.34 m\nLap 2: 3.10 m\nLap 1: 9.24 m";
    // Each two-byte UTF-8 sequence becomes one character outside ASCII, which a plain ASCII
    // comment could not hold.
    QTest::newRow("beyond ASCII") << QString::fromUtf8("Displacement: 4.20 m \xc3\x98 150 \xc2\xb0");
}

void TestFyldexMetadata::commentReadsBackWithExiv2()
{
    QFETCH(QString, text);
    MediaCard card;
    const QString photo = card.writeJpeg("100ABC/DCF_0001.jpg", 320, 240);
    QCOMPARE(Metadata().setComment(QFileInfo(photo), text), 0);

    QProcess exiv2;
    // -K limits the output to this one tag and -Pt prints just its translated value. The charset
    // prefix is expected for every row, pure ASCII text included.
    exiv2.start("exiv2", { "-K", "Exif.Photo.UserComment", "-Pt", photo });
    QVERIFY(exiv2.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(exiv2.readAllStandardOutput()), "charset=Unicode " + text + "\n");

    // The picture itself is untouched.
    QCOMPARE(QImage(photo).size(), QSize(320, 240));
}

void TestFyldexMetadata::commentOnSomethingElse()
{
    MediaCard card;
    const QString notes = card.write("100ABC/DCF_0001.jpg", "plain text, no picture");
    // The name says jpg but the content is no picture: setComment returns 1 and leaves the bytes
    // as they were.
    QCOMPARE(Metadata().setComment(QFileInfo(notes), "Displacement: 1.00 m"), 1);
    QCOMPARE(card.sim.readFile("/mnt/sdcard/DCIM/100ABC/DCF_0001.jpg"), QByteArray("plain text, no picture"));
}

QTEST_MAIN(TestFyldexMetadata)
#include "tst_fyldexmetadata.moc"
