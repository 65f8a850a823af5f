#include "Fyldex.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

// Takes photo names on the simulated unit's SD card as a capture does, in a
// process of its own, and writes each file: for tests of two programs
// numbering one folder at once. Prints each name on a line:
//   fyldex_number COUNT
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool ok = false;
    const int count = app.arguments().value(1).toInt(&ok);
    if (!ok)
        return 2;
    Fyldex::init(QStringLiteral("ABC"), QString(), QString(), QStringLiteral("/mnt/sdcard/DCIM/"),
                 QStringLiteral("mmcblk1"), QString(), QString());
    for (int i = 0; i < count; ++i) {
        const QString name = Fyldex::getNextFileName(VALD_FILE_HANDLER::SD_CARD, VALD_FILE_HANDLER::PHOTO);
        QFile file(name);
        if (name.isEmpty() || !file.open(QIODevice::NewOnly))
            return 1;
        file.write("x");
        std::printf("%s\n", qPrintable(name));
    }
    return 0;
}
