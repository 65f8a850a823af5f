#ifndef LICPAGEHANDLER_H
#define LICPAGEHANDLER_H

#include <QMap>
#include <QtGlobal>

// Remembers where each page of the licence text starts and ends, so that
// paging back shows exactly the text shown before.
class LicPageHandler
{
public:
    struct tPage {
        qint64 start = 0;
        qint64 end = 0;
    };

    LicPageHandler();

    qint64 getNextPageSeek();
    qint64 getPrevPageSeek();
    void setPage(qint64 start, qint64 length);
    void printPages() const;

    int currentPage() const { return mCurrentPg; }
    const QMap<int, tPage> &pages() const { return mPages; }

private:
    QMap<int, tPage> mPages;
    int mCurrentPg = -1;
};

#endif // LICPAGEHANDLER_H
