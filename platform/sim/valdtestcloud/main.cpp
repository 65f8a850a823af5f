// valdtestcloud: the local test cloud of the simulation (TestCloud and
// TestCloudService of the tests): registration and file store over HTTPS on
// loopback, a TLS broker requiring client certificates, and the cloud's MQTT
// side. It writes where it listens as shell assignments (--env), its test
// authority's certificate (--ca-out), every uploaded file into --store, and
// offers the newest <version>.tar dropped into --offers as firmware to each
// unit until it has taken it (FirmwareOffers).

#include "FirmwareOffers.h"
#include "TestCloud.h"
#include "TestCloudService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <glib-unix.h>

#include <csignal>
#include <memory>

namespace {

// Runs as a GLib source from the main loop and not inside the signal handler, which is why quit()
// may be called here. This relies on Qt's event loop running on GLib's default main context.
gboolean quitOnSignal(gpointer)
{
    QCoreApplication::quit();
    return G_SOURCE_CONTINUE;
}

// True only when opening, writing every byte and commit have all succeeded. The content goes to a
// temporary file that takes the name at commit, so a reader finds the old file or the whole new
// one, not a half-written one.
bool writeFile(const QString &path, const QByteArray &content)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.commit();
}

// Uploaded files land as <store>/<customer>/<file name>; false when the
// upload is not kept there, and the unit is then answered with an error.
bool keepUpload(const QString &store, const QByteArray &path, const QByteArray &body)
{
    const QString clean = QString::fromUtf8(path);
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Exactly three parts are accepted: /media/acme/log.txt ends up as acme/log.txt under the
    // store, while a path with a deeper folder is refused. Empty parts were dropped by the split,
    // so doubled slashes do not count. A part of ".." would lead out of the customer's folder.
    if (parts.size() != 3 || parts.first() != QLatin1String("media") || parts.contains(QLatin1String(".."))
        || parts.contains(QLatin1String("."))) {
        qWarning().noquote() << "upload not stored: not a media path:" << clean;
        return false;
    }
    const QString folder = QDir(store).filePath(parts.at(1));
    // mkpath also succeeds when the folder exists already. A second upload of the same name
    // replaces the first.
    if (!QDir().mkpath(folder) || !writeFile(QDir(folder).filePath(parts.at(2)), body)) {
        qWarning().noquote() << "upload not stored: could not write" << clean;
        return false;
    }
    qInfo().noquote() << "stored upload" << clean;
    return true;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local test cloud"));
    parser.addHelpOption();
    const QCommandLineOption env(QStringLiteral("env"), QStringLiteral("Where it listens, as shell assignments."),
                                 QStringLiteral("file"));
    const QCommandLineOption caOut(QStringLiteral("ca-out"), QStringLiteral("Its authority's certificate."),
                                   QStringLiteral("file"));
    const QCommandLineOption store(QStringLiteral("store"), QStringLiteral("Folder of the uploaded files."),
                                   QStringLiteral("folder"));
    const QCommandLineOption offersFolder(QStringLiteral("offers"), QStringLiteral("Folder of firmware to offer."),
                                          QStringLiteral("folder"));
    const QCommandLineOption endpoint(QStringLiteral("data-endpoint"), QStringLiteral("Broker host handed out."),
                                      QStringLiteral("host"), QStringLiteral("localhost"));
    const QCommandLineOption pki(QStringLiteral("pki"), QStringLiteral("Folder that keeps its authority and keys."),
                                 QStringLiteral("folder"));
    const QCommandLineOption httpsPort(QStringLiteral("https-port"), QStringLiteral("Port of its HTTPS server."),
                                       QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption brokerPort(QStringLiteral("broker-port"), QStringLiteral("Port of its TLS broker."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOptions({ env, caOut, store, offersFolder, endpoint, pki, httpsPort, brokerPort });
    // Ends the program itself on --help or an unknown option, before any server has been started.
    parser.process(app);

    TestCloud cloud;
    cloud.setDataEndpoint(parser.value(endpoint));
    if (parser.isSet(pki))
        cloud.pki().keepIn(parser.value(pki));
    // toInt gives 0 for text that is no number, the same value as the default.
    cloud.setPorts(parser.value(httpsPort).toInt(), parser.value(brokerPort).toInt());
    if (!cloud.start() || !cloud.startBroker()) {
        qCritical("the test cloud did not start");
        return 1;
    }
    // Created only after the broker is up, since its start() has to reach that broker.
    TestCloudService service(cloud);
    if (!service.start()) {
        qCritical("the cloud service did not reach its broker");
        return 1;
    }
    if (parser.isSet(caOut) && !writeFile(parser.value(caOut), cloud.pki().pem(QStringLiteral("ca.crt"))))
        return 1;
    if (parser.isSet(store)) {
        const QString folder = parser.value(store);
        QDir().mkpath(folder);
        // The folder is captured by value: the callback is kept in cloud and outlives this block's
        // local string.
        cloud.setStore([folder](const QByteArray &path, const QByteArray &body) {
            return keepUpload(folder, path, body);
        });
    }
    // Declared after service and cloud, so it is destroyed before them; it holds a reference to
    // service and must not outlive it. The timer, declared next, goes first of all.
    std::unique_ptr<FirmwareOffers> offers;
    QTimer offerPoll;
    if (parser.isSet(offersFolder)) {
        offers.reset(new FirmwareOffers(service, cloud, parser.value(offersFolder)));
        QObject::connect(&offerPoll, &QTimer::timeout, offers.get(), [&offers] { offers->poll(); });
        // The first look at the folder comes a second after the event loop starts. While the
        // newest file keeps its name, a poll costs no more than a folder listing.
        offerPoll.start(1000);
    }
    // The ports are read back from the running cloud, not from the options. With 4430 and 8883,
    // for instance, the file says VALD_CLOUD_AUTH_PORT=4430 and VALD_CLOUD_MQTT_PORT=8883, one
    // assignment a line. It is written only after both servers and the service have started.
    const QByteArray assignments = "VALD_CLOUD_AUTH_HOST=127.0.0.1\nVALD_CLOUD_AUTH_PORT="
            + QByteArray::number(cloud.httpsPort()) + "\nVALD_CLOUD_MQTT_PORT="
            + QByteArray::number(cloud.tlsBrokerPort()) + "\n";
    if (parser.isSet(env) && !writeFile(parser.value(env), assignments))
        return 1;
    qInfo().noquote() << "test cloud: HTTPS on 127.0.0.1:" + QString::number(cloud.httpsPort())
                    + ", broker (TLS) on 127.0.0.1:" + QString::number(cloud.tlsBrokerPort());
    // From here on a signal ends exec(), and main returns normally with its objects destroyed in
    // order; before this point the signals keep their default action.
    g_unix_signal_add(SIGTERM, quitOnSignal, nullptr);
    g_unix_signal_add(SIGINT, quitOnSignal, nullptr);
    return app.exec();
}
