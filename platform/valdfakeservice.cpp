// Serves the outside D-Bus services of the unit on the (simulated) system
// bus from their interface descriptions, one per argument, and prints every
// call it receives.
#include "FakeDBusService.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        QTextStream(stderr) << "usage: valdfakeservice <interface.xml>...\n";
        return 2;
    }
    QTextStream out(stdout);
    for (const QString &file : files) {
        auto *fake = new FakeDBusService(file, &app);
        if (!fake->start()) {
            QTextStream(stderr) << "cannot serve " << file << " on the system bus\n";
            return 1;
        }
        QObject::connect(fake, &FakeDBusService::called, [&out, fake](const QString &member, const QVariantList &args) {
            out << fake->service() << "." << member;
            for (const QVariant &a : args)
                out << " " << a.toString();
            out << Qt::endl;
        });
        out << "serving " << fake->service() << Qt::endl;
    }
    return app.exec();
}
