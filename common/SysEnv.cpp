/*
 * Resolves paths, program names and numeric settings from environment variables. Each call reads
 * the environment afresh and caches nothing, so a changed variable shows at the next call. Numbers
 * go through setting() and a range check that falls back to the caller's default.
 */
#include "SysEnv.h"

#include <limits>

#include <QDir>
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
    // The unit path brings its own leading slash: /tmp/sim/ with /mnt/a gives /tmp/sim/mnt/a.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + unitPath;
}

QString SysEnv::unitPath(const QString &hostPath)
{
    QString base = root();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // An empty base means the root is / and there is nothing to strip. The added slash keeps
    // siblings out: under /tmp/sim, /tmp/sim2/a stays as given while /tmp/sim/a becomes /a.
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
    // The temporary array lives until the full expression ends, so the pointer holds during the
    // lookup.
    const QString v = envValue(QByteArray("VALD_").append(key).constData());
    return v.isEmpty() ? defaultValue : v;
}

namespace {

int intSetting(const char *key, int defaultValue, int lowest, int highest)
{
    bool ok = false;
    const int v = SysEnv::setting(key, QString()).toInt(&ok);
    // An unset key gives empty text, which fails to parse and so takes the default, as 70000 does
    // for port().
    return ok && v >= lowest && v <= highest ? v : defaultValue;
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

qint64 SysEnv::bytes(const char *key, qint64 defaultValue, qint64 lowest)
{
    bool ok = false;
    const qint64 v = setting(key, QString()).toLongLong(&ok);
    return ok && v >= lowest ? v : defaultValue;
}
