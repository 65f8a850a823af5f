#include "BoundedTar.h"
#include "SysEnv.h"
#include "ValdProcess.h"

#include <QDebug>
#include <QProcessEnvironment>

BoundedTar::BoundedTar(const UpdateSignature::tLimits &limits)
    : mLimits(limits)
{
}

void BoundedTar::takeLines(int maxLine, const QString &tooLong, tLineCheck check)
{
    mMaxLine = maxLine;
    mOverCap = tooLong;
    mCheck = std::move(check);
}

void BoundedTar::keepOutput(int maxBytes, const QString &tooLarge)
{
    mMaxOutput = maxBytes;
    mOverCap = tooLarge;
}

void BoundedTar::fail(const QString &error)
{
    if (mbFailed)
        return;
    mbFailed = true;
    mError = error;
}

// The output is judged while tar writes it: QProcess hands over what one read
// of the pipe gave, so nothing piles up between two looks at it.
void BoundedTar::takeOutput(const QByteArray &data)
{
    if (mbFailed)
        return;
    mOutput += data;
    if (mCheck) {
        takeCompleteLines();
        return;
    }
    if (mOutput.size() > mMaxOutput)
        fail(mOverCap);
}

void BoundedTar::takeErrors(const QByteArray &data)
{
    mErrorBytes += data.size();
    if (mErrors.size() < ERROR_KEPT)
        mErrors += data.left(ERROR_KEPT - mErrors.size());
    if (mErrorBytes > ERROR_CAP && !mbTolerateErrors)
        fail(QStringLiteral("tar reports more errors than a sound archive gives"));
}

// The complete lines at the front of the output; what is left is the start
// of the next line. Each byte is scanned once, and a line that grows beyond
// its cap is refused before tar has written all of it.
bool BoundedTar::takeCompleteLines()
{
    int start = 0;
    int end;
    QString error;
    while ((end = mOutput.indexOf('\n', start)) >= 0) {
        if (end - start > mMaxLine) {
            fail(mOverCap);
            return false;
        }
        if (!mCheck(mOutput.mid(start, end - start), error)) {
            fail(error);
            return false;
        }
        start = end + 1;
    }
    mOutput.remove(0, start);
    if (mOutput.size() > mMaxLine) {
        fail(mOverCap);
        return false;
    }
    return true;
}

// Line by line, the output must end with a complete line.
bool BoundedTar::finishOutput()
{
    if (!mCheck || mbFailed)
        return !mbFailed;
    if (!takeCompleteLines())
        return false;
    return mOutput.isEmpty();
}

bool BoundedTar::run(const QString &package, const QStringList &arguments)
{
    mPackage = package;
    if (mLimits.deadline.hasExpired()) {
        logEnd(true);
        return false;
    }
    ValdProcess tar;
    // gzip, bzip2 and xz are tar's children: ending tar must end them all.
    tar.mOwnProcessGroup = true;
    // A member name tar holds whole (a long-name record can claim any size)
    // fails its allocation at once rather than filling memory.
    tar.mMemoryLimit = SysEnv::bytes("UPDATE_TAR_MEMORY_BYTES", Q_INT64_C(134217728));
    // Names listed in one quoting, whatever the machine's language.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    tar.setProcessEnvironment(env);
    QObject::connect(&tar, &QProcess::readyReadStandardOutput, [this, &tar] { takeOutput(tar.readAllStandardOutput()); });
    QObject::connect(&tar, &QProcess::readyReadStandardError, [this, &tar] { takeErrors(tar.readAllStandardError()); });
    tar.start(QStringLiteral("tar"), QStringList { QStringLiteral("-f"), package, QStringLiteral("--warning=no-unknown-keyword") }
                                             + arguments);
    if (!tar.waitForStarted(30000)) {
        qWarning() << "tar cannot be started on" << package;
        return false;
    }
    tar.closeWriteChannel();
    bool timedOut = false;
    while (tar.state() != QProcess::NotRunning) {
        timedOut = mLimits.deadline.hasExpired() || (mLimits.stop && *mLimits.stop);
        if (mbFailed || timedOut) {
            tar.killAll();
            break;
        }
        tar.waitForFinished(100);
    }
    takeOutput(tar.readAllStandardOutput());
    takeErrors(tar.readAllStandardError());
    const bool ok = finishOutput() && !timedOut && tar.exitStatus() == QProcess::NormalExit && tar.exitCode() == 0;
    if (!ok)
        logEnd(timedOut);
    return ok;
}

void BoundedTar::logEnd(bool timedOut) const
{
    if (timedOut)
        qWarning() << "tar stopped at the update's time limit on" << mPackage;
    else if (mbFailed)
        qWarning() << "tar ended on" << mPackage << ":" << mError;
    else
        qWarning() << "tar failed on" << mPackage << mErrors << (mErrorBytes > mErrors.size() ? "and more" : "");
}
