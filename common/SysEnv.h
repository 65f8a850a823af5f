#ifndef SYSENV_H
#define SYSENV_H

#include <QString>

// The one place where the unit's absolute paths, outside programs and peer
// addresses are resolved. With nothing set, everything resolves to what the
// unit itself uses; the simulation and the tests point these seams at their
// own folders so that nothing can touch the machine they run on.
//
//   VALD_SIM_ROOT  folder that stands for "/" of the unit (default "/")
//   VALD_SIM_BIN   folder of stand-in programs; when set, outside programs are
//                  taken from here only and children get it as their PATH
//   VALD_<KEY>     a host, port or other peer setting named by KEY
class SysEnv
{
public:
    // "/mnt/appdata/persistence.db" under the simulation root.
    static QString path(const QString &unitPath);
    // The other way: a path under the simulation root as the unit names it
    // ("/mnt/sdcard/…"), for what leaves the process; others stay as given.
    static QString unitPath(const QString &hostPath);
    static QString root();
    static bool isSimulated();

    // Program name or unit path of an outside program, as it will be started.
    static QString program(const QString &name);
    static QString standInDir();

    // A peer setting: environment VALD_<key>, else the given default.
    static QString setting(const char *key, const QString &defaultValue);
    static int port(const char *key, int defaultValue);
    // A port to listen on: as port(), and 0 leaves the choice to the system.
    static int listenPort(const char *key, int defaultValue);
    // A time in milliseconds: a whole number not below lowest, else the default.
    static int msec(const char *key, int defaultValue, int lowest = 1);
    // A size in bytes: a whole number not below lowest, else the default.
    static qint64 bytes(const char *key, qint64 defaultValue, qint64 lowest = 1);
};

#endif // SYSENV_H
