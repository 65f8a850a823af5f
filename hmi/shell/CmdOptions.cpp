/*
 * Turns the command line into three static values that other code reads directly. Until
 * setCmdOptions has run they hold the initial values below, so it has to be called before anything
 * depends on them. The parser's process() handles help and errors itself: it prints a message and
 * ends the program.
 */
#include "CmdOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

const QString CmdOptions::DEFAULT_CONFIG_PATH = QStringLiteral("/mnt/app/bin/morvSettings.json");
const QString CmdOptions::DEFAULT_TYPE = QStringLiteral("TISKE");

// Statics in one file are initialised from top to bottom, so the defaults have to stay above the
// values copied from them.
QString CmdOptions::mConfigFilePath = CmdOptions::DEFAULT_CONFIG_PATH;
QString CmdOptions::mType = CmdOptions::DEFAULT_TYPE;
bool CmdOptions::mbUseMSDC = false;

void CmdOptions::setCmdOptions(QCoreApplication &app)
{
    setCmdOptions(app.arguments());
}

void CmdOptions::setCmdOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    // Short names respect case: -t sets the config path and -T the device type.
    const QCommandLineOption config({ QStringLiteral("t"), QStringLiteral("config") },
                                    QCoreApplication::translate("main", "Set the path to the config file"),
                                    QCoreApplication::translate("main", "config"));
    const QCommandLineOption noMsdc(QStringLiteral("no-msdc"),
                                    QCoreApplication::translate("main", "disable the msdc usb splash screen"));
    const QCommandLineOption type({ QStringLiteral("T"), QStringLiteral("type") },
                                  QCoreApplication::translate("main", "Set the type of the device"),
                                  QCoreApplication::translate("main", "type"));
    parser.addOption(config);
    parser.addOption(noMsdc);
    parser.addOption(type);
    parser.process(arguments);

    mConfigFilePath = parseCmdLineStr(parser, config, DEFAULT_CONFIG_PATH);
    mType = parseCmdLineStr(parser, type, DEFAULT_TYPE);
    mbUseMSDC = !parser.isSet(noMsdc);
}

QString CmdOptions::parseCmdLineStr(const QCommandLineParser &parser, const QCommandLineOption &option,
                                    QString defaultValue)
{
    // An option given with an empty value returns that empty text, not the default.
    return parser.isSet(option) ? parser.value(option) : defaultValue;
}

int CmdOptions::parseCmdLineInt(const QCommandLineParser &parser, const QCommandLineOption &option,
                                int defaultValue)
{
    if (!parser.isSet(option))
        return defaultValue;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok, 10);
    // Text such as "12x" fails to convert and gives the default.
    return ok ? value : defaultValue;
}

int CmdOptions::bezelOffset()
{
    // The comparison respects case: "TISKE" gives 5, "tiske" gives 0.
    return mType == QLatin1String("TISKE") ? 5 : 0;
}
