<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Calibrazione</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Bilanciamento</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Sì</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrico</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperiale</translation>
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
        <translation>5 minuti</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minuti</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuti</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Profondità</translation>
    </message>
</context>
</TS>
