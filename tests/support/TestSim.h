#ifndef TESTSIM_H
#define TESTSIM_H

#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

// A temporary root laid out like the unit, with the stand-in programs, for
// one test. While it lives, VALD_SIM_ROOT, VALD_SIM_BIN and VALD_STANDIN_LOG
// point at it, so nothing the code under test does reaches this machine.
class TestSim
{
public:
    TestSim();
    ~TestSim();

    bool isValid() const { return mDir.isValid(); }
    QString root() const { return mDir.path(); }
    QString binDir() const;
    // A unit path ("/mnt/appdata/x") inside the root.
    QString path(const QString &unitPath) const;

    bool writeFile(const QString &unitPath, const QByteArray &content) const;
    QByteArray readFile(const QString &unitPath) const;

    // Every recorded stand-in call, as program name then arguments.
    QVector<QStringList> calls() const;
    QVector<QStringList> callsOf(const QString &program) const;
    void clearCalls() const;
    // Makes a recorded-only stand-in exit with a code or print text.
    void setStandInExit(const QString &program, int code) const;
    void setStandInOutput(const QString &program, const QByteArray &text) const;
    // Runs a shell script in place of a stand-in (after its call is recorded).
    void setStandInHook(const QString &program, const QByteArray &script) const;
    // Answers for the next calls of a stand-in, one each, in turn; lines
    // "@sleep SECONDS", "@exit CODE" and "@hang" pause, set the exit code or
    // never end, "@wait /unit/path" waits until that file exists. Appends to
    // answers not used yet.
    void addStandInAnswers(const QString &program, const QList<QByteArray> &answers) const;

private:
    QTemporaryDir mDir;
    QByteArray mOldRoot, mOldBin, mOldLog;
};

#endif // TESTSIM_H
