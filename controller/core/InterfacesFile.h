#ifndef INTERFACESFILE_H
#define INTERFACESFILE_H

#include <QString>

// /etc/network/interfaces, replaced as a whole by one of the variants built
// into the program. The new text is written beside the old file and renamed
// over it, so the system's network start-up never finds the file missing or
// half written.
class InterfacesFile
{
public:
    static constexpr const char PATH[] = "/etc/network/interfaces";

    // Installs a resource (":/file_assets/…"); false when it could not be
    // read or written, and the old file then stays as it was.
    static bool install(const QString &resource);
};

#endif // INTERFACESFILE_H
