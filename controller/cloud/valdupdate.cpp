// valdupdate: makes and checks system-update packages on a build machine.
//   valdupdate create <folder> <package name> [<private key PEM>]
//   valdupdate decode <package> <empty output folder>   (key: VALD_UPDATE_PUBLIC_KEY)
#include "ValdUpdateCreator.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("create"))
        return ValdUpdateCreator::createUpdate(args.at(2), args.at(3), args.value(4)) ? 0 : 1;
    if (args.size() == 4 && args.at(1) == QLatin1String("decode"))
        return ValdUpdateCreator::decodeUpdate(args.at(2), args.at(3)) ? 0 : 1;
    std::fprintf(stderr, "usage: valdupdate create <folder> <package name> [<private key>]\n"
                         "       valdupdate decode <package> <empty output folder>\n");
    return 2;
}
