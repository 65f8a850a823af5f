#ifndef BUTTONHANDLER_H
#define BUTTONHANDLER_H

#include "ButtonHandlerBase.h"

// The key poller the unit creates.
class ButtonHandler : public ButtonHandlerBase
{
    Q_OBJECT
public:
    explicit ButtonHandler(QObject *parent = nullptr);
};

#endif // BUTTONHANDLER_H
