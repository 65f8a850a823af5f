/*
 * Watches a button through the GPIO files under /sys and turns a long press into one shutdown
 * request. init() prepares the line and starts a timer; each tick reads the line and either counts
 * up or starts over. After a request the timer stands still until init() is called again.
 */
#include "PowerButtonMonitor.h"

#include "SysEnv.h"

#include <QFile>
#include <QTimer>

namespace {

const char GPIO_EXPORT_PATH[] = "/sys/class/gpio/export";
const char GPIO_DEFAULT_PATH[] = "/sys/class/gpio/gpio";
const int POWER_GPIO = 219;
const char GPIO_DIR_IN[] = "in";
const int POLL_MS = 250;
// Five readings 250 ms apart span 1000 ms, so a press must last between 1 and 1.25 seconds,
// depending on when it falls between two ticks.
const int PRESSED_POLLS = 5;
const int SHUTDOWN_DELAY_MS = 2500;

QString linePath(int line, const char *file)
{
    return QString::fromLatin1(GPIO_DEFAULT_PATH) + QString::number(line) + QLatin1Char('/')
            + QString::fromLatin1(file);
}

}

PowerButtonMonitor::PowerButtonMonitor()
    : QObject(nullptr)
    , mpTimer(new QTimer())
{
}

PowerButtonMonitor::~PowerButtonMonitor()
{
    delete mpTimer;
}

void PowerButtonMonitor::init()
{
    const QString lineDir = SysEnv::path(QString::fromLatin1(GPIO_DEFAULT_PATH) + QString::number(POWER_GPIO));
    // The kernel refuses to export a line twice, and the direction file exists only after the
    // export.
    if (!QFile::exists(lineDir))
        exportGPIO(POWER_GPIO);
    initGPIO(POWER_GPIO, QString::fromLatin1(GPIO_DIR_IN));
    mpTimer->setInterval(POLL_MS);
    // The unique connection keeps a second init() from counting every tick twice.
    connect(mpTimer, &QTimer::timeout, this, &PowerButtonMonitor::onCheckPowerGPIO, Qt::UniqueConnection);
    mpTimer->start();
}

void PowerButtonMonitor::onCheckPowerGPIO()
{
    // One low reading discards the count, so short presses do not add up. A file that cannot be
    // read gives 0 and counts as released.
    if (getGPIOValue(POWER_GPIO) != 1) {
        mCount = 0;
        return;
    }
    if (++mCount == PRESSED_POLLS) {
        mpTimer->stop();
        emit requestShutdown(SHUTDOWN_DELAY_MS, MORV_TYPES::eAPP_SHUTDOWN_POWER_BUTTON);
    }
}

// The result tells whether the export file could be opened.
bool PowerButtonMonitor::exportGPIO(int line)
{
    QFile file(SysEnv::path(QString::fromLatin1(GPIO_EXPORT_PATH)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning("[ERROR] - exporting gpio %d", line);
        return false;
    }
    file.write(QByteArray::number(line));
    return true;
}

bool PowerButtonMonitor::initGPIO(int line, const QString &direction)
{
    return initGPIO(linePath(line, "direction"), direction);
}

// path is a unit path; it is resolved under the simulation root.
bool PowerButtonMonitor::initGPIO(const QString &path, const QString &direction)
{
    QFile file(SysEnv::path(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning("[ERROR] - setting gpio direction of %s to %s", qPrintable(path), qPrintable(direction));
        return false;
    }
    file.write(direction.toLatin1());
    return true;
}

int PowerButtonMonitor::getGPIOValue(int line)
{
    return getGPIOValue(linePath(line, "value"));
}

int PowerButtonMonitor::getGPIOValue(const QString &path)
{
    QFile file(SysEnv::path(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("[ERROR] - opening %s", qPrintable(path));
        return 0;
    }
    return file.readAll().trimmed().toInt();
}
