#ifndef STAGEWARMER_H
#define STAGEWARMER_H

#include <gst/gst.h>

#include <QStringList>

#include <thread>
#include <vector>

// A stage of a line parsed ahead (its GL elements), started before the line
// and given one picture to draw, on a thread of its own. A GL element makes
// its shaders, textures and framebuffers at its first picture: on a software
// renderer that took a recording's start from a tenth of a second to half a
// second and more. Warm, the stage is held out of the line's state changes
// until the line itself has been set playing, so that the line's start
// leaves it as it is; the rest of the line stays in the NULL state.
class StageWarmer
{
public:
    StageWarmer() = default;
    ~StageWarmer();
    StageWarmer(const StageWarmer &) = delete;
    StageWarmer &operator=(const StageWarmer &) = delete;

    // Starts the elements of LINE named in STAGE (upstream first, linked in
    // that order) and pushes one picture of CAPS into the first; what the
    // last gives out is dropped. A stage held before is stopped first.
    void start(GstElement *line, const QStringList &stage, GstCaps *caps);
    // Waits for the picture to be through; true when the stage is warm.
    bool wait();
    // The line was set to its state: the stage follows the line from now on.
    void handOver();
    // The line goes unused: the stage is stopped, to go with the line.
    void stop();
    // Whether a stage is started ahead (warm or being warmed).
    bool holds() const { return !mStage.empty(); }

private:
    void warm(GstCaps *caps);
    void release(bool stopStage);

    std::thread mThread;
    // References to the stage's elements, held while they are out of the line's state changes.
    std::vector<GstElement *> mStage;
    bool mbWarm = false;
};

#endif // STAGEWARMER_H
