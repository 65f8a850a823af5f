/*
 * Gives the otherwise empty handler class its virtual destructor.
 */
#include "RKButtonHandler.h"

RKButtonHandler::~RKButtonHandler() = default;
