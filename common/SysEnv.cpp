#include "SysEnv.h"

#include <limits>

#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QSet>
#include <QFileInfo>

namespace {

QString envValue(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

}

QString SysEnv::root()
{
    const QString r = envValue("VALD_SIM_ROOT");
    return r.isEmpty() ? QStringLiteral("/") : r;
}

bool SysEnv::isSimulated()
{
    return root() != QLatin1String("/") || !standInDir().isEmpty();
}

QString SysEnv::path(const QString &unitPath)
{
    const QString r = root();
    if (r == QLatin1String("/") || !unitPath.startsWith(QLatin1Char('/')))
        return unitPath;
    QString base = r;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + unitPath;
}

QString SysEnv::unitPath(const QString &hostPath)
{
    QString base = root();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty() || !hostPath.startsWith(base + QLatin1Char('/')))
        return hostPath;
    return hostPath.mid(base.size());
}

QString SysEnv::standInDir()
{
    return envValue("VALD_SIM_BIN");
}

QString SysEnv::program(const QString &name)
{
    const QString dir = standInDir();
    if (dir.isEmpty())
        return name.startsWith(QLatin1Char('/')) ? path(name) : name;
    // Only stand-ins run in a simulation: a program without one fails to
    // start rather than reaching the real machine.
    return QDir(dir).filePath(QFileInfo(name).fileName());
}

QString SysEnv::setting(const char *key, const QString &defaultValue)
{
    const QString v = envValue(QByteArray("VALD_").append(key).constData());
    return v.isEmpty() ? defaultValue : v;
}

namespace {

// A set value that cannot be used is told once per setting: the readers run
// again at every use.
void warnUnusable(const char *key, const QString &value)
{
    static QMutex lock;
    static QSet<QByteArray> told;
    QMutexLocker locker(&lock);
    if (told.contains(key))
        return;
    told.insert(key);
    qWarning().noquote() << QStringLiteral("VALD_%1=\"%2\" is not usable, the default is used")
                                    .arg(QLatin1String(key), value);
}

}

qint64 SysEnv::number(const char *key, qint64 defaultValue, qint64 lowest, qint64 highest)
{
    const QString text = SysEnv::setting(key, QString());
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (ok && v >= lowest && v <= highest)
        return v;
    warnUnusable(key, text);
    return defaultValue;
}

namespace {

int intSetting(const char *key, int defaultValue, int lowest, int highest)
{
    return static_cast<int>(SysEnv::number(key, defaultValue, lowest, highest));
}

}

int SysEnv::port(const char *key, int defaultValue)
{
    return intSetting(key, defaultValue, 1, 65535);
}

int SysEnv::listenPort(const char *key, int defaultValue)
{
    return intSetting(key, defaultValue, 0, 65535);
}

int SysEnv::msec(const char *key, int defaultValue, int lowest)
{
    return intSetting(key, defaultValue, lowest, std::numeric_limits<int>::max());
}

qint64 SysEnv::bytes(const char *key, qint64 defaultValue, qint64 highest)
{
    return number(key, defaultValue, 1, highest);
}
