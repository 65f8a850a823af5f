/*
 * Holds the high-nits GPIO input, watched on both edges, for the object's lifetime and adds no
 * start-up work.
 */
#include "ProjectMain.h"
#include "ValdGPIO.h"

ProjectMain::ProjectMain(DravikMain &main)
    : ProjectMainMorvBase(main)
    , mHighNits(std::make_unique<ValdGPIO>(QString::fromLatin1(GPIO_HIGH_NITS), VALD_GPIO::INPUT,
                                           VALD_GPIO::EDGE_BOTH, false, 0))
{
}

ProjectMain::~ProjectMain() = default;

void ProjectMain::morvInit()
{
}
