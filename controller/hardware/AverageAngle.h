#ifndef AVERAGEANGLE_H
#define AVERAGEANGLE_H

#include <array>
#include <vector>

// Four-sample moving averages of the three axes, turned into roll and pitch
// in whole degrees.
class AverageAngle
{
public:
    static constexpr int WINDOW = 4;

    void addXSample(short sample);
    void addYSample(short sample);
    void addZSample(short sample);

    std::vector<int> getAverageSensors() const;
    // 0..359: the rotation about the camera's axis.
    int getAvgRollAngle() const;
    // -90..90: how far the camera points up (negative) or down.
    int getAvgPitchAngle() const;

private:
    using tWindow = std::array<short, WINDOW>;
    static void add(tWindow &window, short sample);
    static int average(const tWindow &window);

    tWindow mX{};
    tWindow mY{};
    tWindow mZ{};
};

#endif // AVERAGEANGLE_H
