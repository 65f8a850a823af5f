#ifndef ENGMENUHANDLER_H
#define ENGMENUHANDLER_H

#include <QObject>

// Starts and stops the engineering-mode program, blanking the image-capture
// picture while it runs.
class EngMenuHandler : public QObject
{
    Q_OBJECT
public:
    EngMenuHandler();

    bool isRunning() const { return mbRunning; }

public slots:
    void toggleEngMenu();

signals:
    void blankImgCapturer(bool blank);
    void exitEngMenu();

private:
    bool mbRunning = false;
};

#endif // ENGMENUHANDLER_H
