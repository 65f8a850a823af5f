#ifndef HMI_CMDOPTIONS_H
#define HMI_CMDOPTIONS_H

#include <QString>
#include <QStringList>

class QCommandLineOption;
class QCommandLineParser;
class QCoreApplication;

// The command-line values of pomelux: parsed once at start-up and read by
// the settings-file reader, the mass-storage handling and main.
class CmdOptions
{
public:
    static const QString DEFAULT_CONFIG_PATH;
    static const QString DEFAULT_TYPE;

    static QString mConfigFilePath;
    static QString mType;
    static bool mbUseMSDC;

    static void setCmdOptions(QCoreApplication &app);
    // The same with an argument list (the program name first).
    static void setCmdOptions(const QStringList &arguments);
    static QString parseCmdLineStr(const QCommandLineParser &parser, const QCommandLineOption &option,
                                   QString defaultValue);
    static int parseCmdLineInt(const QCommandLineParser &parser, const QCommandLineOption &option,
                               int defaultValue);

    // The bezel of the Tiske housing hides five lines at the top and bottom.
    static int bezelOffset();

private:
    CmdOptions() = delete;
};

#endif // HMI_CMDOPTIONS_H
