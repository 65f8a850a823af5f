#ifndef VALDCORE_H
#define VALDCORE_H

#include <QString>

// Stand-in for the unit's core library: the formatted log output.
namespace ValdCore {

// Installs a Qt message handler that writes every later log line to standard
// error as "<time> <level> <name>: <message>". VALD_LOG_LEVEL (debug, info,
// warning, critical) drops the levels below it.
void setFormattedDebugOutput(const QString &name);

}

#endif // VALDCORE_H
