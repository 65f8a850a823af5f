#ifndef GPIOCTRL_H
#define GPIOCTRL_H

namespace GPIO_CTRL {

// One GPIO line as the calibration file describes it: in the file a JSON
// array of these five integers, in this order.
struct tGPIO
{
    int number;    // kernel GPIO number: /sys/class/gpio/gpio<number>
    int direction; // 0 output, 1 input
    int edge;      // inputs only: 0 both, 1 falling, 2 rising, 3 none
    int activeLow; // inputs only: 0 or 1
    int value;     // outputs only: initial level
};

}

#endif // GPIOCTRL_H
