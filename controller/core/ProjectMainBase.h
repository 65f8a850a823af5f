/*
 * Defines the interface through which events reach a product's code. Each event is a virtual slot
 * with a default body, so a derived class overrides just those it needs, while init() has to be
 * supplied. The two temperature slots are the ones that do work here: they store what they are
 * given and then emit currentTemp.
 */
#ifndef PROJECTMAINBASE_H
#define PROJECTMAINBASE_H

#include "ClockHandler.h"
#include "DkTypes.h"

#include <QObject>

class DravikMain;

// The hooks DravikMain hands every event that a product treats in its own
// way. The base keeps the camera temperature status; every other hook does
// nothing here.
class ProjectMainBase : public QObject
{
    Q_OBJECT
public:
    explicit ProjectMainBase(DravikMain &main);

    virtual void init() = 0;

    int currentTemperature() const { return mCurrentTemp; }
    DK_TYPES::eTEMP_STATUS currentTempStatus() const { return mCurrentTempStatus; }

public slots:
    virtual void updateLEDLevel(int level) { Q_UNUSED(level) }
    virtual void updateZoomLevel(double level) { Q_UNUSED(level) }
    virtual void updateBattLevel(int adc, int percent) { Q_UNUSED(adc) Q_UNUSED(percent) }
    virtual void updateUIUStatus(bool enabled) { Q_UNUSED(enabled) }
    virtual void updateRollAngle(int angle) { Q_UNUSED(angle) }
    virtual void updatePitchAngle(int angle) { Q_UNUSED(angle) }
    virtual void updateCurrentTemp(int temp, DK_TYPES::eTEMP_STATUS status);
    virtual void updateCurrentTempStatus(DK_TYPES::eTEMP_STATUS status);
    virtual void updateAppStatus(DK_TYPES::eAppStatus status) { Q_UNUSED(status) }
    virtual void updateDateTime(CLOCK::tDateTime dateTime) { Q_UNUSED(dateTime) }
    virtual void updateGstAction(int request, QString arg) { Q_UNUSED(request) Q_UNUSED(arg) }
    virtual void updateDataLoggingEnabled(bool enabled) { Q_UNUSED(enabled) }
    virtual void updateExposureValue(int value) { Q_UNUSED(value) }
    virtual void updateExposureStatus(bool isEnabled) { Q_UNUSED(isEnabled) }

signals:
    void currentTemp(int temp, DK_TYPES::eTEMP_STATUS status);

protected:
    // Stores without emitting, so an override can record a value first and send a single
    // currentTemp afterwards.
    void storeTemperature(int temp) { mCurrentTemp = temp; }
    void storeTempStatus(DK_TYPES::eTEMP_STATUS status) { mCurrentTempStatus = status; }

    DravikMain &mMain;

private:
    // Stays -1 until a first temperature is stored; a status-only update before that emits -1 as
    // the temperature.
    int mCurrentTemp = -1;
    DK_TYPES::eTEMP_STATUS mCurrentTempStatus = DK_TYPES::TEMP_NORMAL;
};

#endif // PROJECTMAINBASE_H
