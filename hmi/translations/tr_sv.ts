<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Det gick inte att skapa någon fil på SD-kortet. Försök igen.</translation>
    </message>
</context>
<context>
    <name>DeviceScene</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
</context>
<context>
    <name>GalleryScene</name>
    <message numerus="yes">
        <source>%n File(s) Selected</source>
        <comment>gallery files multiselect text</comment>
        <translation>
            <numerusform>%n fil vald</numerusform>
            <numerusform>%n filer valda</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n album valt</numerusform>
            <numerusform>%n album valda</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Redigera galleri</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Flytta till</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Redigera album</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Galleri</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Skadekatalog</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Den här filen kan inte öppnas.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Djup</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Lägg till</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Radera</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Skapa</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Förkasta</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Byt namn</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Återställ</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Uppdatera</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibrering</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Balansering</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Nej</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Ja</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metriskt</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>brittiskt</translation>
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
        <translation>5 minuter</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minuter</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuter</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Av</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n foto</numerusform>
            <numerusform>%n foton</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videor</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volym</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Lagringsplats</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensioner</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Filstorlek</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Skapad</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Innehåll</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videor</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Kamerainställningar</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>SONAK-inställningar</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Kelda-inställningar</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Kelda- och SONAK-inställningar</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Enhetsinställningar</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Mätpunkter</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Kelda-sondfrekvens</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Skadekatalog</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Surfzon</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Skärmens ljusstyrka</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Enheter</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tid</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Språk</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Automatisk avstängning</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Enhetsinformation</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Ingen enhet ansluten</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Självnivellering</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Zoom vid självnivellering</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Tidsstämpel</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Dölj inspelningsknappen</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n post</numerusform>
            <numerusform>%n poster</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Fabriksåterställning</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Ljusintensitet</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Detektionsfrekvens</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Sändfrekvens</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Meterräknarens mätpunkter</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Manuell exponering</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Skärm</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Programversion</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Maskinvarans serienummer</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Kelda-version</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licenser</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Rensa mätpunkter</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Mätpunkt %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Ny post</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Vill du verkligen radera den valda posten?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Vill du verkligen radera de valda filerna?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Vill du verkligen radera det valda albumet?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Nytt album</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Vill du verkligen förkasta ändringarna?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Anslut batteriet</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>KELDA-batteriet är kritiskt lågt och stängs av om 10 s</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Vill du verkligen återställa till fabriksinställningarna?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Mätresultat</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Uppdatera programvaran?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Programvaran uppdateras.
Stäng inte av enheten.
Enheten startar om automatiskt</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Uppdateringen misslyckades.
Försök igen eller kontakta MORVANTIS service</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>TORVA-uppdateringar hittades!
Lågt batteri!
Ladda batteriet till &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>KELDA-uppdateringar hittades!
Lågt batteri!
Ladda TORVA-batteriet till &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>KELDA-uppdateringar hittades!
Lågt batteri!
Ladda KELDA-batteriet till &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>KELDA-uppdateringar hittades!
Lågt batteri!
Ladda båda batterierna till &gt;50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Anslut externt batteri</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Lågt batteri!
Ladda KELDA-batteriet</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Ansluter trådlöst till KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Kunde inte ansluta till trummans wifi</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Kunde inte bearbeta trummans video</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Söker efter KELDA-uppdateringar</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>KELDA-uppdateringar hittades. Kontrollerar batterinivåerna</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>KELDA-uppdateringar hittades. Vill du uppdatera KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA hämtar uppdateringar. Stäng inte av KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA installerar uppdateringar. Stäng inte av KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>KELDA-uppdateringarna har installerats och KELDA startar nu om</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Uppdateringen av KELDA misslyckades.
Försök igen eller kontakta MORVANTIS service</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA är uppdaterad</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Sonak-kalibrering</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Vill du verkligen ansluta till trumman?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Om surfzonen aktiveras kopplas TORVA från KELDA. Är du säker?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Ta bort kamera-/trumkontakten för att använda wifi</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Fel vid anslutning till trumman. Försök igen</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Vill du verkligen ansluta till den här Bluetooth-enheten?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Vill du verkligen koppla från den här Bluetooth-enheten?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Anslutning till den här wifi-enheten kan ge långsammare video</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Vill du verkligen radera alla parkopplade enheter?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Vill du verkligen radera alla sparade mätpunkter?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Vill du verkligen nollställa meterräknaren?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Tillbehöret har nått högsta drifttemperatur.
Kamerahuvudet inaktiveras tills tillbehöret har en säker temperatur</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>SD-kortet är fullt.
Radera eller flytta media från SD-kortet för att kunna spela in mer.</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 50Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 60Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 640Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Active</source>
        <comment>SONAK frequency slider value of 33KHz active</comment>
        <translation>
            <numerusform>%n kHz aktiv</numerusform>
            <numerusform>%n kHz aktiv</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz passiv</numerusform>
            <numerusform>%n kHz passiv</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Sondström</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>
            <numerusform>%n kHz</numerusform>
            <numerusform>%n kHz</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Av</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Av</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Av</translation>
    </message>
    <message>
        <source>%1m</source>
        <comment>metric units in the status bar</comment>
        <translation>%1m</translation>
    </message>
    <message>
        <source>%1ft</source>
        <comment>imperial units in the status bar</comment>
        <translation>%1ft</translation>
    </message>
    <message>
        <source>%1EN</source>
        <comment>encode units in the status bar</comment>
        <translation>%1EN</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album details</comment>
        <translation>
            <numerusform>%n foto</numerusform>
            <numerusform>%n foton</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Ange sökvägen till konfigurationsfilen</translation>
    </message>
    <message>
        <source>config</source>
        <translation>konfiguration</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>inaktivera MSDC USB-skärmen</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Ange enhetstypen</translation>
    </message>
    <message>
        <source>type</source>
        <translation>typ</translation>
    </message>
</context>
</TS>
