// The media viewer's document in a real window, beside the bare Qt Quick
// elements loading the same files in the same run:
//   - a photo given to the viewer until it is drawn, against a bare Image;
//   - a recording given to the viewer and played until its first frame is
//     drawn, against a bare Video playing the same recording; each round and
//     side opens a copy it has not had before.
// Goal: each within 1.5x of the bare element (medians; the best rounds beside).
// Run it on a display (xvfb-run -a vald_viewer_bench):
//   vald_viewer_bench [--rounds R] [--card DCIM]
// Without --card it lays out the fixture card with scripts/make-sdcard.

#include "BenchFigure.h"
#include "FrameWaiter.h"
#include "MorvTranslator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int WAIT_MS = 30000;

// A view whose frames are counted, so a wait can end on the frame that shows
// a change.
class View
{
public:
    bool load(const QUrl &source, const QByteArray &inlineQml = QByteArray())
    {
        mView.rootContext()->setContextProperty(QStringLiteral("rootItem"), MorvTranslator::getInstance());
        if (inlineQml.isEmpty()) {
            mView.setSource(source);
        } else {
            mDir.reset(new QTemporaryDir);
            const QString file = mDir->filePath(QStringLiteral("Bare.qml"));
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly) || out.write(inlineQml) != inlineQml.size())
                return false;
            out.close();
            mView.setSource(QUrl::fromLocalFile(file));
        }
        if (mView.status() != QQuickView::Ready) {
            for (const QQmlError &error : mView.errors())
                std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
            return false;
        }
        mTick.start(20);
        mView.resize(1024, 600);
        mView.show();
        return waitDrawn([] { return true; });
    }

    QQuickItem *root() const { return mView.rootObject(); }
    QObject *child(const char *name) const { return root()->findChild<QObject *>(QLatin1String(name)); }

    // Until ready() holds and a frame begun after that was shown.
    bool waitDrawn(const std::function<bool()> &ready) { return mFrameWaiter.waitDrawn(ready); }

    qint64 timeDrawn(const std::function<void()> &work, const std::function<bool()> &ready, bool *ok)
    {
        QElapsedTimer timer;
        timer.start();
        work();
        *ok = waitDrawn(ready) && *ok;
        return timer.nsecsElapsed() / 1000;
    }

private:
    QQuickView mView;
    QScopedPointer<QTemporaryDir> mDir;
    QTimer mTick;
    FrameWaiter mFrameWaiter { mView, WAIT_MS };
};

const QByteArray BARE_QML = "import QtQuick 2.9\nimport QtMultimedia 5.9\n"
                            "Rectangle { width: 1024; height: 600; color: \"black\"\n"
                            "  Image { objectName: \"photo\"; anchors.fill: parent; asynchronous: true }\n"
                            "  Video { objectName: \"video\"; anchors.fill: parent; notifyInterval: 50 } }\n";

bool makeCard(const QString &dcim)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(VALD_SOURCE_DIR "/scripts/make-sdcard"), { dcim, QStringLiteral("MORV") });
    return script.waitForFinished(300000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// Photo: the other photo first, so each round loads one anew.
tBenchFigure photoRounds(View &view, const QString &photo, const QString &other, int rounds, bool viewer, bool *ok)
{
    tBenchFigure figure;
    QObject *image = view.child("photo");
    auto show = [&](const QString &path) {
        if (viewer) {
            view.root()->setProperty("mediaMode", 0);
            view.root()->setProperty("imgPath", QString::fromLatin1(QUrl::toPercentEncoding(path)));
        } else {
            image->setProperty("source", fileUrl(path));
        }
    };
    auto ready = [image] { return image->property("status").toInt() == 1; }; // Image.Ready
    for (int i = 0; i < rounds; ++i) {
        show(other);
        view.waitDrawn(ready);
        figure.add(view.timeDrawn([&] { show(photo); }, ready, ok));
    }
    return figure;
}

// Recording: stopped and emptied first, then a copy of the recording that
// side has not had before, so each round opens a file anew on both sides (the
// viewer's player keeps a file that it is given again).
tBenchFigure videoRounds(View &view, const QStringList &recordings, bool viewer, bool *ok)
{
    tBenchFigure figure;
    QObject *video = view.child(viewer ? "videoPlayback" : "video");
    auto ready = [video] { return video->property("position").toLongLong() > 0; };
    for (const QString &recording : recordings) {
        QMetaObject::invokeMethod(video, "stop");
        if (viewer)
            view.root()->setProperty("vidPath", QString());
        else
            video->setProperty("source", QString());
        view.waitDrawn([] { return true; });
        figure.add(view.timeDrawn([&] {
            if (viewer) {
                view.root()->setProperty("vidPath", recording);
                view.root()->setProperty("mediaMode", 1);
                QMetaObject::invokeMethod(view.root(), "playVideo");
            } else {
                video->setProperty("source", fileUrl(recording));
                QMetaObject::invokeMethod(video, "play");
            }
        }, ready, ok));
    }
    QMetaObject::invokeMethod(video, "stop");
    return figure;
}

// One copy of the recording per round and side, all made before any round.
QStringList copiesOf(const QString &recording, const QString &folder, const QString &side, int rounds)
{
    QStringList copies;
    for (int i = 0; i < rounds; ++i) {
        const QString copy = QStringLiteral("%1/%2-%3.avi").arg(folder, side).arg(i);
        if (!QFile::copy(recording, copy))
            return QStringList();
        copies << copy;
    }
    return copies;
}


}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    int rounds = 7;
    QString dcim;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--card"))
            dcim = args.at(i + 1);
    }
    QTemporaryDir scratch;
    if (dcim.isEmpty()) {
        dcim = scratch.filePath(QStringLiteral("DCIM"));
        if (!makeCard(dcim)) {
            std::fprintf(stderr, "could not make the card\n");
            return 2;
        }
    }
    const QString photo = dcim + QStringLiteral("/100MORV/DCF_0001.jpg");
    const QString other = dcim + QStringLiteral("/100MORV/DCF_0002.jpg");
    const QString recording = dcim + QStringLiteral("/100MORV/DCF_0003.avi");
    for (const QString &file : { photo, other, recording }) {
        if (!QFileInfo::exists(file)) {
            std::fprintf(stderr, "the card has no %s\n", qPrintable(file));
            return 2;
        }
    }
    View viewer;
    View bare;
    if (!viewer.load(QUrl(QStringLiteral("qrc:/qml/MediaViewerScene.qml"))) || !bare.load(QUrl(), BARE_QML)) {
        std::fprintf(stderr, "a document did not load\n");
        return 2;
    }
    bool ok = true;
    const tBenchFigure viewerPhoto = photoRounds(viewer, photo, other, rounds, true, &ok);
    const tBenchFigure barePhoto = photoRounds(bare, photo, other, rounds, false, &ok);
    QTemporaryDir copies;
    const QStringList viewerFiles = copiesOf(recording, copies.path(), QStringLiteral("viewer"), rounds);
    const QStringList bareFiles = copiesOf(recording, copies.path(), QStringLiteral("bare"), rounds);
    if (viewerFiles.isEmpty() || bareFiles.isEmpty()) {
        std::fprintf(stderr, "could not copy %s\n", qPrintable(recording));
        return 2;
    }
    // The process's first player loads GStreamer's plugins: paid here, by a
    // window of its own, so that neither side's first round carries it.
    {
        View warm;
        const QStringList warmFiles = copiesOf(recording, copies.path(), QStringLiteral("warm"), 1);
        if (warmFiles.isEmpty() || !warm.load(QUrl(), BARE_QML)) {
            std::fprintf(stderr, "the warm-up did not load\n");
            return 2;
        }
        videoRounds(warm, warmFiles, false, &ok);
    }
    const tBenchFigure viewerVideo = videoRounds(viewer, viewerFiles, true, &ok);
    const tBenchFigure bareVideo = videoRounds(bare, bareFiles, false, &ok);

    std::printf("%d rounds, photo %s, recording %s\n", rounds, qPrintable(QFileInfo(photo).fileName()),
                qPrintable(QFileInfo(recording).fileName()));
    printBenchLine("viewer: photo drawn", viewerPhoto);
    printBenchLine("bare Image: photo drawn", barePhoto);
    printBenchLine("viewer: first video frame drawn", viewerVideo);
    printBenchLine("bare Video: first video frame drawn", bareVideo);
    bool met = printBenchGoal("photo, viewer / bare Image", viewerPhoto, barePhoto, 1.5);
    met = printBenchGoal("first frame, viewer / bare Video", viewerVideo, bareVideo, 1.5) && met;
    if (!ok)
        std::printf("some medium was not drawn within %d ms\n", WAIT_MS);
    return ok && met ? 0 : 1;
}
