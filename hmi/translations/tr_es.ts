<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Calibración</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Equilibrado</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Sí</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>métrico</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperial</translation>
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
        <translation>5 minutos</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minutos</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minutos</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Profundidad</translation>
    </message>
</context>
</TS>
