/*
 * Turns the relay's command line into two static integers, starting from the defaults set here.
 */
#include "CmdOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

int CmdOptions::mQSize = 1000;
int CmdOptions::mPort = 39777;

namespace {

// An absent option, or text that toInt refuses in base 10 such as 0x10, leaves value as it was.
void readInt(const QCommandLineParser &parser, const QCommandLineOption &option, int &value)
{
    if (!parser.isSet(option))
        return;
    bool ok = false;
    const int v = parser.value(option).toInt(&ok, 10);
    if (ok)
        value = v;
}

}

void CmdOptions::setCmdOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption queue({ QStringLiteral("q"), QStringLiteral("queue") },
                                   QCoreApplication::translate("main", "Set The Queue size (in lines)"),
                                   QStringLiteral("lines"), QString::number(mQSize));
    const QCommandLineOption port({ QStringLiteral("p"), QStringLiteral("port") },
                                  QCoreApplication::translate("main", "Set The TCP port to use"),
                                  QStringLiteral("port"), QString::number(mPort));
    parser.addOption(queue);
    parser.addOption(port);
    // Both options must be added before this, or passing them would end the program as unknown;
    // readInt relies on the parsed result.
    parser.process(arguments);
    readInt(parser, queue, mQSize);
    readInt(parser, port, mPort);
}
