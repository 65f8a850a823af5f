#ifndef LOCKHOLDER_H
#define LOCKHOLDER_H

#include "TiedProcess.h"

#include <QString>

// Another program holding the flock of a folder (the numbering's lock on a
// storage root) until it is killed or its time is up.
class LockHolder : public TiedProcess
{
public:
    // True once the lock is held.
    bool hold(const QString &folder, double seconds = 600)
    {
        start(QStringLiteral("sh"), { QStringLiteral("-c"),
                                      QStringLiteral("exec 9<\"$1\"; flock -x 9; echo held; exec sleep \"$2\""),
                                      QStringLiteral("sh"), folder, QString::number(seconds) });
        return waitForStarted(30000) && waitForReadyRead(60000) && readAllStandardOutput() == QByteArray("held\n");
    }

    bool release()
    {
        kill();
        return waitForFinished(60000);
    }
};

#endif // LOCKHOLDER_H
