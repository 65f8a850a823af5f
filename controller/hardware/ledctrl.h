#ifndef LEDCTRL_H
#define LEDCTRL_H

#include <QObject>
#include <QString>
#include <QVector>

// The camera's flashlight LED, dimmed by channel 0 of a sysfs PWM chip.
// Levels run from 0 (off) to the calibrated number of steps; a step table
// turns each level into a duty percentage of the PWM period. Every level
// request is answered with updateLedLevel, also a refused one.
class ledctrl : public QObject
{
    Q_OBJECT
public:
    static constexpr int MIN_LIT_PERCENT = 20;
    static constexpr int TOP_PERCENT = 95;

    explicit ledctrl(QObject *parent = nullptr);

    void setPolarity(const QString &polarity) { mPolarity = polarity; }
    void setMaxLEDCurrent(int percent) { mMaxLEDCurrent = percent; }
    int numLevels() const { return mNumLevels; }
    int currentLevel() const { return mCurrentLevel; }
    // A level this LED has: 0 (off) up to the calibrated number of steps.
    bool isLevel(int level) const { return level >= 0 && level < mNumLevels; }

    void setMaxLedSteps(int maxStep);
    void clearStepVector();
    void setLEDStep(int percent, unsigned index);
    void setLEDCurrentSteps(int maxPercent, int minPercent);
    int getLEDPWM(unsigned index) const;

    int configurePWM(int chip, int periodNs, int dutyNs);
    int exportPWM(int chip);
    int enablePWM(int chip, int on);
    int setDutyCycle(int chip, int dutyNs);
    int setPeriod(int chip, int periodNs);
    int exportPolarity(int chip, const QString &polarity);
    int setIntensity(int chip, int percent);

    int setLevel(int level);
    int incrementLED();
    int decrementLED();

    static QString chipPath(int chip, const QString &file);

signals:
    void updateLedLevel(int level);

private:
    QVector<int> mSteps;
    unsigned char mNumLevels = 0;
    int mMaxLEDCurrent = 0;
    int mCurrentLevel = 0;
    int mPeriodNs = 0;
    int mChip = 0;
    QString mPolarity = QStringLiteral("normal");
};

#endif // LEDCTRL_H
