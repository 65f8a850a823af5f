#ifndef RKBUTTONHANDLER_H
#define RKBUTTONHANDLER_H

// The second key handler of the HMI hardware; this unit has no keys for it.
class RKButtonHandler
{
public:
    virtual ~RKButtonHandler();
};

#endif // RKBUTTONHANDLER_H
