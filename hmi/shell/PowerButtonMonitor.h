#ifndef POWERBUTTONMONITOR_H
#define POWERBUTTONMONITOR_H

#include "MorvTypes.h"

#include <QObject>

class QTimer;

// Polls the power button's GPIO line every 250 ms; held for five polls in a
// row it asks once for a shutdown by button press.
class PowerButtonMonitor : public QObject
{
    Q_OBJECT
public:
    PowerButtonMonitor();
    ~PowerButtonMonitor() override;

    void init();

    static bool exportGPIO(int line);
    static bool initGPIO(int line, const QString &direction);
    static bool initGPIO(const QString &path, const QString &direction);
    static int getGPIOValue(int line);
    static int getGPIOValue(const QString &path);

signals:
    void requestShutdown(int ms, MORV_TYPES::eAPP_STATUS reason);

private slots:
    void onCheckPowerGPIO();

private:
    QTimer *mpTimer;
    int mCount = 0;
};

#endif // POWERBUTTONMONITOR_H
