#ifndef GPIO_H
#define GPIO_H

#include "GPIOCtrl.h"

#include <QVector>

// Sets GPIO lines up through sysfs ("/sys/class/gpio"), one small file per
// attribute. Results: 0 success, -1 the file did not open, -2 a direction or
// edge outside its set; configureIO ORs the results of its steps.
class gpio
{
public:
    static int exportIO(int number);
    static int setDirectionIO(int number, int direction);
    static int setEdgeIO(int number, int edge);
    static int setActivelowIO(int number, int activeLow);
    static int setOutputState(int number, int value);

    static int configureIO(GPIO_CTRL::tGPIO record);
    static int configureIO(QVector<GPIO_CTRL::tGPIO> *records);

    // "/sys/class/gpio/gpio<number>/<attribute>" under the simulation root.
    static QString attributePath(int number, const char *attribute);

private:
    gpio() = delete;
};

#endif // GPIO_H
