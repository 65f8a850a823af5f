#ifndef CMDOPTIONS_H
#define CMDOPTIONS_H

#include <QStringList>

// The relay's command line. Both options are accepted and kept; nothing in
// the relay uses them.
class CmdOptions
{
public:
    // Parses the arguments (program name first). Help and unknown options end
    // the program, as the command-line parser does.
    static void setCmdOptions(const QStringList &arguments);

    static int mQSize;
    static int mPort;
};

#endif // CMDOPTIONS_H
