/*
 * Gives the behaviourless thread class its destructor.
 */
#include "Sleeper.h"

Sleeper::~Sleeper() = default;
