/*
 * Keeps the last four samples of each axis and derives roll and pitch from their averages. Samples
 * go in one axis at a time, and the getters recompute from the windows on each call. Slots not yet
 * filled count as zero.
 */
#include "AverageAngle.h"

#include <cmath>

namespace {
constexpr double DEGREES_PER_RADIAN = 57.29578;
}

void AverageAngle::add(tWindow &window, short sample)
{
    for (int i = 0; i < WINDOW - 1; ++i)
        window[i] = window[i + 1];
    window[WINDOW - 1] = sample;
}

int AverageAngle::average(const tWindow &window)
{
    int sum = 0;
    for (short s : window)
        sum += s;
    return sum / WINDOW;
}

void AverageAngle::addXSample(short sample)
{
    add(mX, sample);
}

void AverageAngle::addYSample(short sample)
{
    add(mY, sample);
}

void AverageAngle::addZSample(short sample)
{
    add(mZ, sample);
}

std::vector<int> AverageAngle::getAverageSensors() const
{
    return { average(mX), average(mY), average(mZ) };
}

int AverageAngle::getAvgRollAngle() const
{
    const int r = static_cast<int>(std::atan2(double(average(mY)), double(average(mZ))) * DEGREES_PER_RADIAN);
    // Truncated atan2 results run from -180 to 180; this moves them into 0..359, so -90 becomes
    // 270 and 45 stays 45.
    return (r + 360) % 360;
}

int AverageAngle::getAvgPitchAngle() const
{
    const long long x = average(mX);
    const long long y = average(mY);
    const long long z = average(mZ);
    // Wide enough for three full-scale 16-bit axes.
    const long long m = x * x + y * y + z * z;
    // A zero vector has no direction and would divide by zero below.
    if (m == 0)
        return 0;
    const double p = -std::asin(double(x) / std::sqrt(double(m))) * DEGREES_PER_RADIAN;
    return static_cast<int>(std::floor(p + 0.5));
}
