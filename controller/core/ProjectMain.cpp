#include "ProjectMain.h"
#include "DBusHandler.h"
#include "DravikMain.h"
#include "OtaUpdateHandler.h"
#include "ValdGPIO.h"

ProjectMain::ProjectMain(DravikMain &main)
    : ProjectMainMorvBase(main)
    , mHighNits(std::make_unique<ValdGPIO>(QString::fromLatin1(GPIO_HIGH_NITS), VALD_GPIO::INPUT,
                                           VALD_GPIO::EDGE_BOTH, false, 0))
    , mOtaUpdateHandler(std::make_unique<OtaUpdateHandler>(main))
{
}

ProjectMain::~ProjectMain() = default;

void ProjectMain::morvInit()
{
    connect(&mMain, SIGNAL(sendFWUpdateStatus(bool)), mMain.dbusHandler(), SLOT(updateFWStatus(bool)));
}
