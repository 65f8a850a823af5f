#ifndef GALLERYCARD_H
#define GALLERYCARD_H

#include "Fyldex.h"
#include "MainQml.h"
#include "MorvTranslator.h"
#include "TestSim.h"
#include "VideoItem.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>

// The fixture SD card of scripts/make-sdcard in a simulated unit: made once
// per test program, copied (times kept) into the unit's /mnt/sdcard/DCIM for
// every case that asks. The library is pointed at it with the unit's suffix.
class GalleryCard
{
public:
    static constexpr const char *SUFFIX = "MORV";

    static void initLibrary()
    {
        Fyldex::init(QString::fromLatin1(SUFFIX), QString(), QString(), QStringLiteral("/mnt/sdcard/DCIM/"),
                     QStringLiteral("mmcblk0p1"), QString(), QString());
    }

    // Runs the fixture script into a folder; with many > 0 the benchmark's card.
    static bool make(const QString &dcim, int many = 0)
    {
        QStringList args { dcim, QString::fromLatin1(SUFFIX) };
        if (many > 0)
            args << QStringLiteral("--many") << QString::number(many);
        QProcess script;
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(QStringLiteral(VALD_SOURCE_DIR "/scripts/make-sdcard"), args);
        return script.waitForFinished(300000) && script.exitStatus() == QProcess::NormalExit
                && script.exitCode() == 0;
    }

    // Replaces the card of the unit by a fresh copy of the fixture.
    static bool install(const TestSim &sim)
    {
        static QTemporaryDir master;
        static bool made = make(master.path() + QStringLiteral("/DCIM"));
        if (!made)
            return false;
        const QString dcim = dcimOf(sim);
        const QString fresh = dcim + QStringLiteral(".new");
        QDir(fresh).removeRecursively();
        QDir().mkpath(QFileInfo(dcim).path());
        if (QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-a"), master.path() + QStringLiteral("/DCIM"),
                                                      fresh }) != 0)
            return false;
        // The screen may be reading the card meanwhile: the new card takes the
        // old one's place in one step, so no picture is ever half there or
        // missing (a tile that failed once keeps its broken picture).
        const QByteArray from = QFile::encodeName(fresh), to = QFile::encodeName(dcim);
        if (!QFileInfo::exists(dcim))
            return ::rename(from.constData(), to.constData()) == 0;
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
            return QDir(fresh).removeRecursively();
        // A file system that cannot exchange: the old card goes, then the new
        // one is put in its place (a short gap).
        return QDir(dcim).removeRecursively() && ::rename(from.constData(), to.constData()) == 0;
    }

    static QString dcimOf(const TestSim &sim) { return sim.path(QStringLiteral("/mnt/sdcard/DCIM")); }

    // pomelux's real main window (no live picture) in the engine; null when it did not load.
    static QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine) { return HmiTest::loadMainQml(engine); }
};

#endif // GALLERYCARD_H
