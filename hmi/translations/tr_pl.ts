<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Przerwij</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Utwórz</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Zmień nazwę</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Resetuj</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Aktualizuj</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibracja</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Równoważenie</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Tak</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metryczny</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperialny</translation>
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
        <translation>5 minut</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minut</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minut</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Wył.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Głębokość</translation>
    </message>
</context>
</TS>
