#ifndef PROJECTMAIN_H
#define PROJECTMAIN_H

#include "ProjectMainMorvBase.h"

#include <memory>

class ValdGPIO;

// The project object of this product: the line's hooks and the high-nits
// line held for the object's lifetime.
class ProjectMain : public ProjectMainMorvBase
{
    Q_OBJECT
public:
    static constexpr const char GPIO_HIGH_NITS[] = "GPIO7_B3";

    explicit ProjectMain(DravikMain &main);
    ~ProjectMain() override;

    void morvInit() override;

private:
    std::unique_ptr<ValdGPIO> mHighNits;
};

#endif // PROJECTMAIN_H
