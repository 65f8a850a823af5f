// The media viewer's document in a real window, beside the bare Qt Quick
// elements loading the same files in the same run:
//   - a photo shown by the viewer (its scene handed the tile and shown, as
//     the gallery's tap does) until it is drawn, against a bare Image of
//     the same size decoding it at that size, as the viewer does;
//   - a recording given to the viewer and played until its first frame is
//     drawn, against a bare Video playing the same recording; each round and
//     side opens a copy it has not had before.
// Goal: each within 1.5x of the bare element (medians after untimed warm-up
// rounds; the best rounds beside);
// --goal-scale F makes it 1.5F (0.5 forces a miss, exit 1).
// Run it on a display (xvfb-run -a vald_viewer_bench):
//   vald_viewer_bench [--rounds R] [--card DCIM] [--goal-scale F]
// Without --card it lays out the fixture card with scripts/make-sdcard (its
// recording is played; the photos are the unit's size, made here).

#include "BenchFigure.h"
#include "FrameWaiter.h"
#include "MediaThumbnail.h"
#include "MediaViewerScene.h"
#include "MorvTranslator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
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
                            "  Image { objectName: \"photo\"; anchors.centerIn: parent; width: parent.width;\n"
                            "    height: parent.height; asynchronous: true; sourceSize: Qt.size(width, height) }\n"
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

// Shows one photo until it is drawn, from a hidden screen (as from the
// gallery): the viewer as the gallery's tap does (the scene is handed the
// tile and shown), the bare Image by its source.
qint64 showPhoto(View &view, MediaViewerScene *scene, const QString &path, bool *ok)
{
    QObject *image = view.child("photo");
    if (scene)
        scene->setVisibility(false);
    else
        view.root()->setVisible(false);
    view.waitDrawn([] { return true; });
    MediaThumbnail tile(static_cast<QObject *>(nullptr));
    tile.setData(0, MEDIA_THUMB::IMAGE, path, QString());
    auto ready = [image] { return image->property("status").toInt() == 1; }; // Image.Ready
    return view.timeDrawn([&] {
        if (scene) {
            scene->setExtraData(&tile);
            scene->setVisibility(true);
        } else {
            image->setProperty("source", fileUrl(path));
            view.root()->setVisible(true);
        }
    }, ready, ok);
}

// Photo: each round and side a copy that side has not shown before (a
// photo shown once is kept in Qt Quick's pixmap cache, and a user opens
// photos from the gallery's thumbnails, not from that cache); the two sides
// in turns, the one to go first alternating, so that a machine busy for a
// while weighs on both alike.
void photoRounds(View &viewer, MediaViewerScene &scene, View &bare, const QStringList &viewerFiles,
                 const QStringList &bareFiles, tBenchFigure &viewerFigure, tBenchFigure &bareFigure, bool *ok)
{
    for (int i = 0; i < viewerFiles.size(); ++i) {
        if (i % 2 == 0) {
            viewerFigure.add(showPhoto(viewer, &scene, viewerFiles.at(i), ok));
            bareFigure.add(showPhoto(bare, nullptr, bareFiles.at(i), ok));
        } else {
            bareFigure.add(showPhoto(bare, nullptr, bareFiles.at(i), ok));
            viewerFigure.add(showPhoto(viewer, &scene, viewerFiles.at(i), ok));
        }
    }
}

// A photo as the unit takes it: a 1920 x 1080 JPEG of a busy picture (a
// plain one would decode faster than any photo).
bool makePhoto(const QString &path)
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = static_cast<int>((noise >> 16) & 0x3f);
            line[x] = qRgb((x / 8 + grain) & 0xff, (y / 4 + grain) & 0xff, ((x + y) / 16 + grain) & 0xff);
        }
    }
    return picture.save(path, "JPEG", 90);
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

// One copy of a medium per round and side, all made before any round.
QStringList copiesOf(const QString &medium, const QString &folder, const QString &side, int rounds)
{
    QStringList copies;
    for (int i = 0; i < rounds; ++i) {
        const QString copy = QStringLiteral("%1/%2-%3.%4").arg(folder, side).arg(i).arg(QFileInfo(medium).suffix());
        if (!QFile::copy(medium, copy))
            return QStringList();
        copies << copy;
    }
    return copies;
}


}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    int rounds = 9;
    double goalScale = 1.0;
    QString dcim;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--card"))
            dcim = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--goal-scale"))
            goalScale = args.at(i + 1).toDouble();
    }
    QTemporaryDir scratch;
    if (dcim.isEmpty()) {
        dcim = scratch.filePath(QStringLiteral("DCIM"));
        if (!makeCard(dcim)) {
            std::fprintf(stderr, "could not make the card\n");
            return 2;
        }
    }
    const QString recording = dcim + QStringLiteral("/100MORV/DCF_0003.avi");
    if (!QFileInfo::exists(recording)) {
        std::fprintf(stderr, "the card has no %s\n", qPrintable(recording));
        return 2;
    }
    QTemporaryDir copies;
    const QString photo = copies.filePath(QStringLiteral("DCF_0001.jpg"));
    const QStringList viewerPhotos = makePhoto(photo) ? copiesOf(photo, copies.path(), QStringLiteral("viewer"), rounds)
                                                      : QStringList();
    const QStringList barePhotos = copiesOf(photo, copies.path(), QStringLiteral("bare"), rounds);
    if (viewerPhotos.isEmpty() || barePhotos.isEmpty()) {
        std::fprintf(stderr, "could not make the photos in %s\n", qPrintable(copies.path()));
        return 2;
    }
    View viewer;
    View bare;
    if (!viewer.load(QUrl(QStringLiteral("qrc:/qml/MediaViewerScene.qml"))) || !bare.load(QUrl(), BARE_QML)) {
        std::fprintf(stderr, "a document did not load\n");
        return 2;
    }
    // The bare Image in the viewer's box, so that it decodes the photo at the
    // same size as the viewer does (its sourceSize is its own size).
    QObject *viewerImage = viewer.child("photo");
    QObject *bareImage = bare.child("photo");
    bareImage->setProperty("width", viewerImage->property("width"));
    bareImage->setProperty("height", viewerImage->property("height"));
    const QSize decoded = viewerImage->property("sourceSize").toSize();
    if (decoded != bareImage->property("sourceSize").toSize() || decoded.isEmpty()) {
        std::fprintf(stderr, "the bare Image does not decode at the viewer's size\n");
        return 2;
    }
    // The program's scene on the document, as the shell binds it.
    viewer.root()->setObjectName(QStringLiteral("mediaViewerScene"));
    MediaViewerScene scene(QStringLiteral("mediaViewerScene"), viewer.root()->parent(), nullptr);
    bool ok = true;
    tBenchFigure viewerPhoto;
    tBenchFigure barePhoto;
    // One untimed round a side first: what a process pays once (the image
    // reader, the scene's first showing) is no round's.
    {
        tBenchFigure viewerWarm;
        tBenchFigure bareWarm;
        const QStringList viewerFirst = copiesOf(photo, copies.path(), QStringLiteral("viewer-warm"), 2);
        const QStringList bareFirst = copiesOf(photo, copies.path(), QStringLiteral("bare-warm"), 2);
        photoRounds(viewer, scene, bare, viewerFirst, bareFirst, viewerWarm, bareWarm, &ok);
    }
    photoRounds(viewer, scene, bare, viewerPhotos, barePhotos, viewerPhoto, barePhoto, &ok);
    scene.setVisibility(false);
    viewer.root()->setVisible(true);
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

    std::printf("%d rounds, photo 1920 x 1080 JPEG (%lld bytes) decoded at %d x %d on both sides, recording %s\n",
                rounds, static_cast<long long>(QFileInfo(photo).size()), decoded.width(), decoded.height(),
                qPrintable(QFileInfo(recording).fileName()));
    printBenchLine("viewer: photo drawn", viewerPhoto);
    printBenchLine("bare Image: photo drawn", barePhoto);
    printBenchRounds("photo, viewer / bare Image by round", viewerPhoto, barePhoto);
    printBenchLine("viewer: first video frame drawn", viewerVideo);
    printBenchLine("bare Video: first video frame drawn", bareVideo);
    bool met = printBenchGoal("photo, viewer / bare Image", viewerPhoto, barePhoto, 1.5 * goalScale);
    met = printBenchGoal("first frame, viewer / bare Video", viewerVideo, bareVideo, 1.5 * goalScale) && met;
    if (!ok)
        std::printf("some medium was not drawn within %d ms\n", WAIT_MS);
    return ok && met ? 0 : 1;
}
