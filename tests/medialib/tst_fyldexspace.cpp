/*
 * Checks how Fyldex decides that a storage is present and how it turns df output into free, total,
 * used and percent figures. Each test builds its own MediaCard, whose sim supplies the partition
 * table and the df, and then queries Fyldex. The table has to be written before the queries,
 * because a storage missing from it counts as absent and reads as zero. Scripted df answers cover
 * the arithmetic and the failures, and the last test compares against statvfs.
 */
#include "Fyldex.h"
#include "MediaCard.h"

#include <QtTest>

#include <sys/statvfs.h>

using namespace VALD_FILE_HANDLER;

namespace {

const QByteArray kPartitions = "major minor  #blocks  name\n\n 179        0   7634944 mmcblk0\n"
                               " 179        1     65536 mmcblk0p1\n 179       32  31166976 mmcblk1\n";

// Total and free are in 1K blocks. The Used and Use% columns stay at 1 and 25% whatever is passed
// in, so expected figures such as 3000 used blocks of 4000 can only come from total and free.
QByteArray dfAnswer(const QByteArray &total, const QByteArray &free)
{
    return "Filesystem     1K-blocks    Used Available Use% Mounted on\n/dev/mmcblk1p1 " + total + " 1 " + free
            + " 25% /mnt/sdcard\n";
}

}

class TestFyldexSpace : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its rows through the _data suffix, so both names must change
    // together.
    void presenceFromThePartitionTable_data();
    void presenceFromThePartitionTable();
    void figuresFromDf_data();
    void figuresFromDf();
    void dfIsAskedForTheMountPoint();
    void dfRunsUnderTheCLocale();
    void realDfOnTheSimulatedCard();
};

void TestFyldexSpace::presenceFromThePartitionTable_data()
{
    QTest::addColumn<QByteArray>("partitions");
    QTest::addColumn<int>("storage");
    QTest::addColumn<bool>("present");
    QTest::newRow("sd card") << kPartitions << 1 << true;
    QTest::newRow("internal") << kPartitions << 0 << true;
    QTest::newRow("no usb stick") << kPartitions << 2 << false;
    // Only mmcblk0 is listed here, so the SD card, which needs mmcblk1, is absent.
    QTest::newRow("card removed") << QByteArray("major minor  #blocks  name\n 179 0 7634944 mmcblk0\n") << 1 << false;
    QTest::newRow("no table") << QByteArray() << 1 << false;
    QTest::newRow("unsupported") << kPartitions << 7 << false;
}

void TestFyldexSpace::presenceFromThePartitionTable()
{
    QFETCH(QByteArray, partitions);
    QFETCH(int, storage);
    QFETCH(bool, present);
    MediaCard card;
    if (!partitions.isEmpty())
        card.sim.writeFile("/proc/partitions", partitions);
    // df offers valid figures even in the absent rows, so the zeros below must come from the
    // presence check and not from a silent df.
    card.sim.setStandInOutput("df", dfAnswer("4000", "1000"));
    const auto type = static_cast<eStorageType>(storage);
    QCOMPARE(Fyldex::isMounted(type), present);
    if (!present) {
        QCOMPARE(Fyldex::getRemainingBytes(type), 0);
        QCOMPARE(Fyldex::getStorageSize(type), 0);
        QCOMPARE(Fyldex::getRemainingPercent(type), 0);
        QCOMPARE(Fyldex::getUsedBytes(type), 0);
        QVERIFY(card.sim.callsOf("df").isEmpty());
    }
}

void TestFyldexSpace::figuresFromDf_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent");
    QTest::addColumn<qint64>("used");
    QTest::newRow("quarter free") << dfAnswer("4000", "1000") << 0 << 1000 * 1024LL << 4000 * 1024LL << 25 << 3000 * 1024LL;
    // Percentages round to the nearest whole number: 1 of 3 gives 33, and 2 of 3 in the next row
    // gives 67.
    QTest::newRow("one of three") << dfAnswer("3", "1") << 0 << 1024LL << 3072LL << 33 << 2048LL;
    QTest::newRow("two of three") << dfAnswer("3", "2") << 0 << 2048LL << 3072LL << 67 << 1024LL;
    // 2147483648 is one more than a 32-bit int holds. Free then reads as 0, so the whole total
    // counts as used.
    QTest::newRow("beyond 32 bits") << dfAnswer("4000", "2147483648") << 0 << 0LL << 4000 * 1024LL << 0 << 4000 * 1024LL;
    // Free is passed on unchanged at 20 blocks, but percent and used are 0 rather than 200 and
    // negative.
    QTest::newRow("free above total") << dfAnswer("10", "20") << 0 << 20 * 1024LL << 10 * 1024LL << 0 << 0LL;
    // A non-zero exit status voids the answer even though its text is well formed.
    QTest::newRow("df fails") << dfAnswer("4000", "1000") << 1 << 0LL << 0LL << 0 << 0LL;
    QTest::newRow("silent df") << QByteArray() << 0 << 0LL << 0LL << 0 << 0LL;
    QTest::newRow("not a number") << dfAnswer("many", "some") << 0 << 0LL << 0LL << 0 << 0LL;
}

void TestFyldexSpace::figuresFromDf()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(qint64, free);
    QFETCH(qint64, total);
    QFETCH(int, percent);
    QFETCH(qint64, used);
    MediaCard card;
    card.sim.writeFile("/proc/partitions", kPartitions);
    card.sim.setStandInOutput("df", answer);
    card.sim.setStandInExit("df", status);
    QCOMPARE(Fyldex::getRemainingBytes(SD_CARD), free);
    QCOMPARE(Fyldex::getStorageSize(SD_CARD), total);
    QCOMPARE(Fyldex::getRemainingPercent(SD_CARD), percent);
    QCOMPARE(Fyldex::getUsedBytes(SD_CARD), used);
}

void TestFyldexSpace::dfIsAskedForTheMountPoint()
{
    MediaCard card;
    card.sim.writeFile("/proc/partitions", kPartitions);
    card.sim.setStandInOutput("df", dfAnswer("4000", "1000"));
    Fyldex::getRemainingBytes(SD_CARD);
    Fyldex::getStorageSize(INTERNAL_MEMORY);
    // One df run per query, in query order, each with the mount point as its only argument.
    QCOMPARE(card.sim.callsOf("df"), QVector<QStringList>({ { "df", "/mnt/sdcard/" }, { "df", "/mnt/mmc/" } }));
}

// A df that answers only when its output is in the C locale.
void TestFyldexSpace::dfRunsUnderTheCLocale()
{
    MediaCard card;
    card.sim.writeFile("/proc/partitions", kPartitions);
    const QString df = card.sim.binDir() + "/df";
    QFile::remove(df);
    QFile script(df);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n[ \"$LC_ALL\" = C ] || exit 3\n"
                 "echo 'Filesystem 1K-blocks Used Available Use% Mounted on'\necho '/dev/mmcblk1p1 4000 3000 1000 75% /x'\n");
    script.close();
    // A file newly created by QFile is not executable, and the script could not be run as df
    // without this bit.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // With a foreign locale in the test's own environment, the script answers only if LC_ALL is
    // overridden for df.
    qputenv("LC_ALL", "de_DE.UTF-8");
    const qint64 free = Fyldex::getRemainingBytes(SD_CARD);
    // Cleared before the comparison, since a failing QCOMPARE returns at once and would leave the
    // locale set for later tests.
    qunsetenv("LC_ALL");
    QCOMPARE(free, 1000 * 1024LL);
}

// The machine's own df, run on the folder that stands for the card.
void TestFyldexSpace::realDfOnTheSimulatedCard()
{
    MediaCard card;
    card.sim.writeFile("/proc/partitions", kPartitions);
    struct statvfs fs {};
    QCOMPARE(::statvfs(card.sim.path("/mnt/sdcard").toLocal8Bit().constData(), &fs), 0);
    // statvfs counts f_blocks in units of f_frsize, so the product is in bytes.
    const qint64 total = qint64(fs.f_blocks) * qint64(fs.f_frsize);
    if (total / 1024 > std::numeric_limits<int>::max())
        QSKIP("this machine's file system is too large for 32-bit block counts");
    // df reports whole 1K blocks, so the expected total is rounded down: 10240512 bytes become
    // 10240000.
    QCOMPARE(Fyldex::getStorageSize(SD_CARD), total / 1024 * 1024);
    const qint64 free = Fyldex::getRemainingBytes(SD_CARD);
    // Free space can change between two readings, so it is only checked against bounds.
    QVERIFY(free > 0);
    QVERIFY(free <= total);
    QVERIFY(Fyldex::getRemainingPercent(SD_CARD) >= 0 && Fyldex::getRemainingPercent(SD_CARD) <= 100);
}

QTEST_GUILESS_MAIN(TestFyldexSpace)
#include "tst_fyldexspace.moc"
