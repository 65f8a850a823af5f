#include "DocsImage.h"
#include "HmiLinkHelpers.h"
#include "PictureDifference.h"
#include "TestBroker.h"
#include "TestBus.h"
#include "TestSim.h"
#include "TiedProcess.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtDBus>
#include <QtTest>

#include <csignal>

using TestPictures::difference;

// dravik on the still picture and pomelux in a real window on the X display
// of the test, on a private bus: the picture dravik sends shows in pomelux.
class TestLivePicture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stillPictureShowsInTheVideoArea();

private:
    static QRect litArea(const QImage &image);
    TestBus mBus;
};

void TestLivePicture::initTestCase()
{
    QVERIFY(mBus.start());
}

// The bounding box of everything that is not black.
QRect TestLivePicture::litArea(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qMax(qRed(p), qMax(qGreen(p), qBlue(p))) > 24)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

void TestLivePicture::stillPictureShowsInTheVideoArea()
{
    TestSim sim;
    qputenv("VALD_UI_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    qputenv("VALD_RECORDER_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    qputenv("VALD_STREAM_VIDEO_PORT", QByteArray::number(TestBroker::freeUdpPort()));
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QImage still(sim.path(QStringLiteral("/mnt/appdata/t5100img.png")));
    QVERIFY(!still.isNull());

    TiedProcess dravik;
    dravik.setProcessChannelMode(QProcess::MergedChannels);
    dravik.start(QStringLiteral(DRAVIK_BIN), QStringList());
    QVERIFY(dravik.waitForStarted());
    TiedProcess pomelux;
    pomelux.setProcessChannelMode(QProcess::MergedChannels);
    pomelux.start(QStringLiteral(POMELUX_BIN), { QStringLiteral("--no-msdc") });
    QVERIFY(pomelux.waitForStarted());

    // The picture is there once the lit area has the item's size and looks like the still.
    QImage shot;
    QRect area;
    double diff = 255;
    QTRY_VERIFY_WITH_TIMEOUT((shot = screen->grabWindow(0).toImage(), area = litArea(shot),
                              diff = area.width() > 500 ? difference(shot.copy(area), still) : 255, diff < 30),
                             30000);
    QCOMPARE(pomelux.state(), QProcess::Running);
    QCOMPARE(dravik.state(), QProcess::Running);
    // The item's size in main.qml: the scene of the panel less its bezel.
    QCOMPARE(area.width(), 1024);
    QVERIFY2(area.height() >= 590 && area.height() <= 600, qPrintable(QString::number(area.height())));
    shot.save(TestPictures::docsImage(QStringLiteral("pomelux-live-picture.png")));

    HmiTest::stopProcess(pomelux);
    HmiTest::stopProcess(dravik);
    QCOMPARE(pomelux.exitStatus(), QProcess::NormalExit);
    QCOMPARE(pomelux.exitCode(), 0);
    const QString log = QString::fromLocal8Bit(pomelux.readAll());
    QVERIFY2(!log.contains(QStringLiteral("qrc:/")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("Error:")), qPrintable(log));
}

QTEST_MAIN(TestLivePicture)
#include "tst_livepicture.moc"
