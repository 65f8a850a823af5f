<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI">
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Keskeytä</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Lisää</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Poista</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Luo</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Hylkää</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Nimeä uudelleen</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Palauta</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Päivitä</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibrointi</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Tasapainotus</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Ei</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Kyllä</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrinen</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>brittiläinen</translation>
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
        <translation>5 minuuttia</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minuuttia</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuuttia</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Pois</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Syvyys</translation>
    </message>
</context>
</TS>
