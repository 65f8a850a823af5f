#ifndef VALDGPIO_H
#define VALDGPIO_H

#include <QString>

namespace VALD_GPIO {
enum eGPIO_DIRECTION { OUTPUT = 0, INPUT = 1 };
enum eGPIO_EDGE { EDGE_BOTH = 0, EDGE_FALLING = 1, EDGE_RISING = 2, EDGE_NONE = 3 };
}

// Stand-in for the hardware library's GPIO line, named by its pin
// ("GPIO7_B3" is bank 7, group B, line 3: number 7*32 + 1*8 + 3). The line is
// driven through sysfs under the simulation root.
class ValdGPIO
{
public:
    ValdGPIO(const QString &name, VALD_GPIO::eGPIO_DIRECTION direction, VALD_GPIO::eGPIO_EDGE edge,
             bool activeLow, int value);

    // The line's level, 0 or 1 (0 when it cannot be read).
    int read();
    // 0 on success, a negative code otherwise.
    int write(int level);

    int number() const { return mNumber; }
    static int numberOf(const QString &name);
    static QString linePath(int number);

private:
    bool setup(VALD_GPIO::eGPIO_DIRECTION direction, VALD_GPIO::eGPIO_EDGE edge, bool activeLow, int value);

    QString mName;
    int mNumber;
};

#endif // VALDGPIO_H
