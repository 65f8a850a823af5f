#ifndef CMDOPTIONS_H
#define CMDOPTIONS_H

#include <QByteArray>

// The command-line values of dravik: written once at start-up, before the
// main object exists, and read directly by the handlers afterwards.
class CmdOptions
{
public:
    static constexpr const char *DEFAULT_SETTINGS_FILE = "/mnt/app/bin/valdSettings.json";

    static bool mUpIsUpEnabled;
    static int mImagerType;
    static bool mIgnoreAtmel;
    static bool mLogFuelGaugeData;
    static QByteArray mUUID;
    static int mModelNum;
    static int mSerialNum;
    static QByteArray mCfgFile;
    static bool mColorBarEnabled;

    static void setOpts(int argc, char **argv);

    static void setConfigFile(const char *path);
    static void setUUID(const char *uuid);
    static void setSerialNum(int serial);
    static void setModelNum(int model);
    static void setUpIsUpEnabled(bool enabled);
    static void setImagerType(char letter);
    static void enableFuelGuageLog();
    static void disableAtmelCommunication();
    static void setColorBarEnabled();

    // Back to the values of a fresh start (for tests).
    static void reset();

private:
    CmdOptions() = delete;
};

#endif // CMDOPTIONS_H
