#include "LicensesScene.h"

#include "LicPageHandler.h"

#include <QDebug>
#include <QFile>

namespace {

const char LICENSE_FILE[] = "://licenses/valdLic.txt";

enum eBUTTON_ID {
    eBTN_EXIT = 0,
    eBTN_PAGE_UP = 1,
    eBTN_PAGE_DN = 2
};

// What the settings menu is handed to open its information page.
const int MENU_INFO_PAGE = 3;

}

LicensesScene::LicensesScene(QString objectName, QObject *parent)
    : SceneBase(objectName)
    , mpFile(new QFile(QLatin1String(LICENSE_FILE)))
    , mpPageHandler(new LicPageHandler())
{
    findQmlObject(parent);
}

LicensesScene::~LicensesScene()
{
    if (mpFile->isOpen())
        mpFile->close();
    delete mpFile;
    delete mpPageHandler;
}

void LicensesScene::setChildQmlObject(QObject *)
{
    QmlObjectBase::setProperty("exitBtnId", int(eBTN_EXIT));
    QmlObjectBase::setProperty("pageUpBtnId", int(eBTN_PAGE_UP));
    QmlObjectBase::setProperty("pageDnBtnId", int(eBTN_PAGE_DN));
    processPageDn();
}

void LicensesScene::onButtonClick(int btnID)
{
    switch (btnID) {
    case eBTN_EXIT:
        // The settings menu takes the value over and frees it.
        emit showScene(MORV_TYPES::eSCENE_MENU, new int(MENU_INFO_PAGE));
        break;
    case eBTN_PAGE_UP: processPageUp(); break;
    case eBTN_PAGE_DN: processPageDn(); break;
    default: break;
    }
}

void LicensesScene::processPageUp()
{
    setText(getTextBlock(mpPageHandler->getPrevPageSeek()));
}

void LicensesScene::processPageDn()
{
    setText(getTextBlock(mpPageHandler->getNextPageSeek()));
}

void LicensesScene::setText(QString text)
{
    QmlObjectBase::setProperty("licText", text);
}

// Reads up to one page of lines from the offset. The page's end is the byte
// position after its last line, so the text may hold any UTF-8.
QString LicensesScene::getTextBlock(qint64 offset)
{
    QString text;
    if (!mpFile->open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("could not open the lic file %s", qPrintable(mpFile->errorString()));
    mpFile->seek(offset);
    for (int i = 0; i < LINES_PER_PAGE; ++i) {
        if (mpFile->atEnd()) {
            qCritical("!!!!!!!!! reached the end !!!!!!");
            break;
        }
        QByteArray line = mpFile->readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        text += QString::fromUtf8(line) + QLatin1Char('\n');
    }
    const qint64 end = mpFile->pos();
    mpFile->close();
    mpPageHandler->setPage(offset, end - offset);
    return text;
}
