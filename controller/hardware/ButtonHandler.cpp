/*
 * Passes the parent on; the base class does the polling.
 */
#include "ButtonHandler.h"

ButtonHandler::ButtonHandler(QObject *parent)
    : ButtonHandlerBase(parent)
{
}
