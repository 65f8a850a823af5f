/*
 * Works out the byte offset to read each page from and learns the offsets as pages are shown. A
 * caller first asks for the next or previous seek, which moves the current page number, then reads
 * from there and reports the length to setPage. That order matters, because setPage files the
 * range under whatever page is current.
 */
#include "LicPageHandler.h"

#include <QDebug>

LicPageHandler::LicPageHandler() = default;

qint64 LicPageHandler::getNextPageSeek()
{
    if (mPages.isEmpty()) {
        ++mCurrentPg;
        return 0;
    }
    qint64 offset = 0;
    // A page seen before starts where it was recorded; a new one starts where the current page
    // ended. With page 0 at 0 to 1200, page 1 starts at 1200.
    if (mPages.contains(mCurrentPg + 1))
        offset = mPages.value(mCurrentPg + 1).start;
    else if (mPages.contains(mCurrentPg))
        offset = mPages.value(mCurrentPg).end;
    ++mCurrentPg;
    return offset;
}

qint64 LicPageHandler::getPrevPageSeek()
{
    if (mPages.isEmpty()) {
        mCurrentPg = 0;
        return 0;
    }
    if (mPages.contains(mCurrentPg - 1)) {
        --mCurrentPg;
        return mPages.value(mCurrentPg).start;
    }
    qWarning("cannot find prev pg");
    return 0;
}

// A page's offsets are fixed the first time it is shown; an empty page (past
// the end) is not recorded.
void LicPageHandler::setPage(qint64 start, qint64 length)
{
    const qint64 end = start + length;
    if (end <= start)
        return;
    // Paging back reads a recorded page again and ends up here, so its first offsets stay.
    if (mPages.contains(mCurrentPg)) {
        qWarning().noquote() << "page " << mCurrentPg << "already exists. dont update";
        return;
    }
    mPages.insert(mCurrentPg, { start, end });
}

void LicPageHandler::printPages() const
{
    qCritical().noquote() << "mCurrentPg = " << mCurrentPg;
    for (auto it = mPages.constBegin(); it != mPages.constEnd(); ++it) {
        qCritical().noquote() << QStringLiteral("page %1) offset: %2, %3 %4")
                                         .arg(it.key())
                                         .arg(it.value().start)
                                         .arg(it.value().end)
                                         .arg(it.key() == mCurrentPg ? QStringLiteral(" <-------------- ")
                                                                     : QString());
    }
}
