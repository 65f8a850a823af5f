#include "Fyldex.h"

#include <QCoreApplication>
#include <QStringList>

// Moves files into an album of the simulated unit's SD card as the gallery
// does, in a process of its own, for tests that end a move part-way:
//   fyldex_move ALBUM FILE...
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    Fyldex::init(QStringLiteral("ABC"), QString(), QString(), QStringLiteral("/mnt/sdcard/DCIM/"),
                 QStringLiteral("mmcblk1"), QString(), QString());
    Fyldex::moveToFolder(args.mid(1), VALD_FILE_HANDLER::SD_CARD, args.first());
    return 0;
}
