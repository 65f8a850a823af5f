#include "TestSim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

const char *const kUnitFolders[] = {
    "mnt/app/bin", "mnt/appdata", "mnt/sdcard", "mnt/userdata", "mnt/mmc", "mnt/usb", "etc", "tmp", "dev",
    "sys/class/gpio", "sys/class/pwm", "sys/devices/virtual/thermal/thermal_zone0",
    "sys/devices/virtual/thermal/thermal_zone1", "proc", "sim/exit", "sim/out", "home/root",
};

}

TestSim::TestSim()
    : mOldRoot(qgetenv("VALD_SIM_ROOT"))
    , mOldBin(qgetenv("VALD_SIM_BIN"))
    , mOldLog(qgetenv("VALD_STANDIN_LOG"))
{
    QDir root(mDir.path());
    for (const char *folder : kUnitFolders)
        root.mkpath(QString::fromLatin1(folder));
    // An optional template tree (a calibration file and friends) is laid over it.
    const QString tmpl = QString::fromLocal8Bit(qgetenv("VALD_SIM_TEMPLATE"));
    // The trailing "/." copies what the template contains rather than the folder itself.
    if (!tmpl.isEmpty() && QFileInfo(tmpl).isDir())
        QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-a"), tmpl + QStringLiteral("/."), mDir.path() });
    // The stand-ins are symbolic links to one script; copy them as they are.
    const QString src = QString::fromLocal8Bit(qgetenv("VALD_STANDIN_SRC"));
    // sim/bin is not among the folders made above: cp then creates it as a copy of the source. If
    // it were there already, the source would land one level deeper, inside it.
    QProcess::execute(QStringLiteral("cp"), { QStringLiteral("-a"), src, binDir() });

    qputenv("VALD_SIM_ROOT", mDir.path().toLocal8Bit());
    qputenv("VALD_SIM_BIN", binDir().toLocal8Bit());
    qputenv("VALD_STANDIN_LOG", path(QStringLiteral("/sim/standin.log")).toLocal8Bit());
}

TestSim::~TestSim()
{
    qputenv("VALD_SIM_ROOT", mOldRoot);
    qputenv("VALD_SIM_BIN", mOldBin);
    qputenv("VALD_STANDIN_LOG", mOldLog);
}

QString TestSim::binDir() const
{
    return QDir(mDir.path()).filePath(QStringLiteral("sim/bin"));
}

QString TestSim::path(const QString &unitPath) const
{
    return mDir.path() + unitPath;
}

bool TestSim::writeFile(const QString &unitPath, const QByteArray &content) const
{
    const QString p = path(unitPath);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure too.
    return f.write(content) == content.size();
}

QByteArray TestSim::readFile(const QString &unitPath) const
{
    QFile f(path(unitPath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVector<QStringList> TestSim::calls() const
{
    QVector<QStringList> result;
    const QByteArray log = readFile(QStringLiteral("/sim/standin.log"));
    // A log line holds the program name and its arguments, separated by tabs. The newline at the
    // end of the log leaves an empty last piece, which is skipped, so each call has at least its
    // first element.
    for (const QByteArray &line : log.split('\n')) {
        if (!line.isEmpty())
            result.append(QString::fromLocal8Bit(line).split(QLatin1Char('\t')));
    }
    return result;
}

QVector<QStringList> TestSim::callsOf(const QString &program) const
{
    QVector<QStringList> result;
    for (const QStringList &call : calls()) {
        if (call.first() == program)
            result.append(call);
    }
    return result;
}

void TestSim::clearCalls() const
{
    QFile::remove(path(QStringLiteral("/sim/standin.log")));
}

void TestSim::setStandInExit(const QString &program, int code) const
{
    writeFile(QStringLiteral("/sim/exit/") + program, QByteArray::number(code));
}

void TestSim::setStandInOutput(const QString &program, const QByteArray &text) const
{
    writeFile(QStringLiteral("/sim/out/") + program, text);
}

void TestSim::setStandInHook(const QString &program, const QByteArray &script) const
{
    // The hook folder is not made by the constructor; writeFile() creates it when needed.
    writeFile(QStringLiteral("/sim/hook/") + program, script);
}

void TestSim::addStandInAnswers(const QString &program, const QList<QByteArray> &answers) const
{
    const QString folder = QStringLiteral("/sim/seq/") + program + QLatin1Char('/');
    QDir dir(path(folder));
    dir.mkpath(QStringLiteral("."));
    // The numbering goes on after the files already there: with 1 and 2 present, the next answer
    // becomes 3. It counts files, so it relies on their numbers having no gaps.
    int next = dir.entryList(QDir::Files).size() + 1;
    for (const QByteArray &answer : answers)
        writeFile(folder + QString::number(next++), answer);
}
