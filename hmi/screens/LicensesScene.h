#ifndef LICENSESSCENE_H
#define LICENSESSCENE_H

#include "SceneBase.h"

class LicPageHandler;
class QFile;

// The licence texts of the software on the unit, 33 lines a page, read
// straight from the page's recorded position in the built-in text.
class LicensesScene : public SceneBase
{
    Q_OBJECT
public:
    static constexpr int LINES_PER_PAGE = 33;

    LicensesScene(QString objectName, QObject *parent);
    ~LicensesScene() override;

    void processPageUp();
    void processPageDn();
    void setText(QString text);
    QString getTextBlock(qint64 offset);
    LicPageHandler *pageHandler() const { return mpPageHandler; }

public slots:
    void onButtonClick(int btnID) override;

protected:
    void setChildQmlObject(QObject *obj) override;
    void setChildVisibility(bool) override {}

private:
    QFile *mpFile;
    LicPageHandler *mpPageHandler;
};

#endif // LICENSESSCENE_H
