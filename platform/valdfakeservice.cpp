// Serves the outside D-Bus services of the unit on the (simulated) system
// bus from their interface descriptions, one per argument, and prints every
// call it receives. With --signals <folder>, a file dropped there named
// "<service>.<signal>" sends that signal with the words of the file as its
// arguments, then goes (scripts/sim-board uses it for the locator).
#include "FakeDBusService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTextStream>

namespace {

void sendDroppedSignals(const QString &folder, const QList<FakeDBusService *> &fakes, QTextStream &out)
{
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Time | QDir::Reversed);
    for (const QString &file : files) {
        if (file.startsWith(QLatin1Char('.')))
            continue;
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        const QString service = file.left(dot);
        const QString signal = file.mid(dot + 1);
        QFile f(folder + QLatin1Char('/') + file);
        const QStringList words = f.open(QIODevice::ReadOnly)
                ? QString::fromUtf8(f.readAll()).split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                : QStringList();
        f.remove();
        bool sent = false;
        for (FakeDBusService *fake : fakes)
            sent = sent || (fake->service() == service && fake->emitSignalFromText(signal, words));
        out << (sent ? "sent " : "could not send ") << file << " " << words.join(QLatin1Char(' ')) << Qt::endl;
    }
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    QString signalFolder;
    if (files.size() >= 2 && files.first() == QLatin1String("--signals")) {
        signalFolder = files.at(1);
        files = files.mid(2);
    }
    if (files.isEmpty()) {
        QTextStream(stderr) << "usage: valdfakeservice [--signals <folder>] <interface.xml>...\n";
        return 2;
    }
    QTextStream out(stdout);
    QList<FakeDBusService *> fakes;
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
        fakes.append(fake);
    }
    QFileSystemWatcher watcher;
    if (!signalFolder.isEmpty()) {
        QDir().mkpath(signalFolder);
        watcher.addPath(signalFolder);
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged,
                         [&](const QString &folder) { sendDroppedSignals(folder, fakes, out); });
        sendDroppedSignals(signalFolder, fakes, out);
    }
    return app.exec();
}
