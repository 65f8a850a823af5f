#ifndef BOUNDEDTAR_H
#define BOUNDEDTAR_H

#include "UpdateSignature.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// One run of tar over an update's payload with every output bounded. What tar
// writes is taken as it arrives: line by line to a check that judges each
// line at once, or kept whole up to a cap. A line or an output beyond its
// cap, a failed check, the deadline or a stop request ends tar with its whole
// process group. Of the error output only the start is kept for the log;
// beyond ERROR_CAP bytes it ends tar too, unless the package is trusted
// already. Warnings about unknown extended-header keywords are not written
// at all: one small header can hold millions of them.
class BoundedTar
{
public:
    using tLineCheck = std::function<bool(const QByteArray &line, QString &error)>;

    // Error output taken before tar is ended, and what of it is kept.
    static const int ERROR_CAP = 65536;
    static const int ERROR_KEPT = 4096;

    explicit BoundedTar(const UpdateSignature::tLimits &limits);

    // Each complete line of the output goes to check as soon as tar wrote it;
    // a line longer than maxLine fails with tooLong.
    void takeLines(int maxLine, const QString &tooLong, tLineCheck check);
    // The output kept whole; more than maxBytes of it fails with tooLarge.
    void keepOutput(int maxBytes, const QString &tooLarge);
    // Error output beyond the cap is dropped instead of ending tar.
    void tolerateErrors() { mbTolerateErrors = true; }

    // False when tar failed, ran out of time, was stopped or ended at a cap.
    bool run(const QString &package, const QStringList &arguments);

    const QByteArray &output() const { return mOutput; }
    // Why run() ended tar early; empty when tar itself failed.
    const QString &error() const { return mError; }

private:
    void fail(const QString &error);
    void takeOutput(const QByteArray &data);
    void takeErrors(const QByteArray &data);
    bool takeCompleteLines();
    bool finishOutput();
    void logEnd(bool timedOut) const;

    const UpdateSignature::tLimits mLimits;
    tLineCheck mCheck;
    int mMaxLine = 0;
    int mMaxOutput = 0;
    QString mOverCap;
    bool mbTolerateErrors = false;

    QByteArray mOutput;
    QByteArray mErrors;
    qint64 mErrorBytes = 0;
    QString mError;
    bool mbFailed = false;
    QString mPackage;
};

#endif // BOUNDEDTAR_H
