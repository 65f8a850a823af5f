#include "FrameMemory.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

// A 1280x720 I420 picture, the size of the recording line's frames.
constexpr size_t FRAME_BYTES = 1280 * 720 * 3 / 2;

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// One frame's life in a pipeline: allocated, written, freed.
void passFrame()
{
    auto *frame = static_cast<char *>(malloc(FRAME_BYTES));
    memset(frame, 0x5a, FRAME_BYTES);
    free(frame);
}

}

class TestFrameMemory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FRAME_MEMORY::keepFramesInHeap(); }
    void framesReuseTheirPages();
    void freedFramesGoBackWhenReturned();
};

// Frame after frame the same pages: a frame that faulted its pages in afresh
// each time would cost several hundred page faults per frame.
void TestFrameMemory::framesReuseTheirPages()
{
    passFrame();
    const long before = minorFaults();
    constexpr int frames = 30;
    for (int i = 0; i < frames; ++i)
        passFrame();
    const long pagesPerFrame = long(FRAME_BYTES / 4096);
    QVERIFY2(minorFaults() - before < pagesPerFrame,
             qPrintable(QStringLiteral("%1 page faults for %2 frames").arg(minorFaults() - before).arg(frames)));
}

// A pipeline's frames, all freed at its end while the block above them is
// still in use: the heap holds them until they are returned.
void TestFrameMemory::freedFramesGoBackWhenReturned()
{
    std::vector<char *> frames;
    for (int i = 0; i < 40; ++i) {
        frames.push_back(static_cast<char *>(malloc(FRAME_BYTES)));
        memset(frames.back(), 0x5a, FRAME_BYTES);
    }
    auto *kept = static_cast<char *>(malloc(4096));
    memset(kept, 1, 4096);
    for (char *frame : frames)
        free(frame);
    const long freed = residentKiB();
    FRAME_MEMORY::returnFreed();
    const long returned = residentKiB();
    free(kept);
    // 40 frames are about 54 MB.
    QVERIFY2(freed - returned > 40 * 1024,
             qPrintable(QStringLiteral("%1 KiB before, %2 KiB after").arg(freed).arg(returned)));
}

QTEST_GUILESS_MAIN(TestFrameMemory)
#include "tst_framememory.moc"
