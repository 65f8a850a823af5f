<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="lt_LT">
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Nutraukti</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Pridėti</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Ištrinti</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Sukurti</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Atmesti</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Pervadinti</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Atkurti</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>Gerai</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Atnaujinti</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibravimas</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Balansavimas</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Taip</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrinė</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperinė</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>ft</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 minutės</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minučių</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minučių</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Išjungta</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Gylis</translation>
    </message>
</context>
</TS>
