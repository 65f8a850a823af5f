#include "FrameMemory.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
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

// Called through these, so that the compiler cannot leave a block out.
void *(*volatile allocate)(size_t) = malloc;
void (*volatile release)(void *) = free;

char *newFrame()
{
    auto *frame = static_cast<char *>(allocate(FRAME_BYTES));
    memset(frame, 0x5a, FRAME_BYTES);
    return frame;
}

// A pipeline's frames: each allocated and written, and freed a few frames
// later, as queues downstream hold them meanwhile.
class Line
{
public:
    static constexpr int IN_FLIGHT = 3;
    ~Line()
    {
        for (char *frame : mFrames)
            release(frame);
    }
    void passFrame()
    {
        mFrames.push_back(newFrame());
        if (mFrames.size() > IN_FLIGHT) {
            release(mFrames.front());
            mFrames.erase(mFrames.begin());
        }
    }

private:
    std::vector<char *> mFrames;
};

}

class TestFrameMemory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FRAME_MEMORY::keepFramesInHeap(); }
    void framesReuseTheirPages();
    void freedFramesGoBackWhenReturned();
};

// Frames come from the heap and mostly reuse its pages: a frame mapped
// afresh faults in every one of its pages (337 for a 720p picture). The
// heap top is still trimmed now and then, at the allocator's own threshold.
void TestFrameMemory::framesReuseTheirPages()
{
    Line line;
    for (int i = 0; i <= Line::IN_FLIGHT; ++i)
        line.passFrame();
    const size_t mappedBefore = mallinfo2().hblkhd;
    const long before = minorFaults();
    constexpr int frames = 60;
    for (int i = 0; i < frames; ++i)
        line.passFrame();
    const long faults = minorFaults() - before;
    QCOMPARE(mallinfo2().hblkhd, mappedBefore);
    const long pagesPerFrame = long(FRAME_BYTES / 4096);
    QVERIFY2(faults < frames * pagesPerFrame / 2,
             qPrintable(QStringLiteral("%1 page faults for %2 frames").arg(faults).arg(frames)));
}

// A pipeline's frames, all freed at its end while the block above them is
// still in use: the heap holds them until they are returned.
void TestFrameMemory::freedFramesGoBackWhenReturned()
{
    // On a thread of its own, as a pipeline's streaming thread: its frames
    // fill a fresh arena, and the block taken after them lies above them.
    long freed = -1;
    long returned = -1;
    QThread *thread = QThread::create([&] {
        std::vector<char *> frames;
        for (int i = 0; i < 40; ++i)
            frames.push_back(newFrame());
        auto *kept = static_cast<char *>(allocate(4096));
        memset(kept, 1, 4096);
        for (char *frame : frames)
            release(frame);
        freed = residentKiB();
        FRAME_MEMORY::returnFreed();
        returned = residentKiB();
        release(kept);
    });
    thread->start();
    QVERIFY(thread->wait(60000));
    delete thread;
    // 40 frames are about 54 MB.
    QVERIFY2(freed - returned > 40 * 1024,
             qPrintable(QStringLiteral("%1 KiB before, %2 KiB after").arg(freed).arg(returned)));
}

QTEST_GUILESS_MAIN(TestFrameMemory)
#include "tst_framememory.moc"
