<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="et_EE">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>SD-kaardile ei saanud faili luua. Proovige uuesti.</translation>
    </message>
</context>
<context>
    <name>DeviceScene</name>
    <message>
        <source>Camera</source>
        <translation>Kaamera</translation>
    </message>
</context>
<context>
    <name>GalleryScene</name>
    <message numerus="yes">
        <source>%n File(s) Selected</source>
        <comment>gallery files multiselect text</comment>
        <translation>
            <numerusform>%n fail valitud</numerusform>
            <numerusform>%n faili valitud</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n album valitud</numerusform>
            <numerusform>%n albumit valitud</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Muuda galeriid</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Teisalda</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Muuda albumit</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Galerii</translation>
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
        <translation>Kahjustuste kataloog</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Seda faili ei saa avada.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Sügavus</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Katkesta</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Lisa</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Kustuta</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Loo</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Loobu</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Nimeta ümber</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Lähtesta</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Uuenda</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibreerimine</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Tasakaalustamine</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Ei</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Jah</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>meetermõõdustik</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>inglise mõõdustik</translation>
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
        <translation>5 minutit</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minutit</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minutit</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Väljas</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n foto</numerusform>
            <numerusform>%n fotot</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videot</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Helitugevus</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Salvestuskoht</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Mõõtmed</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Faili suurus</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Loodud</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Sisu</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videot</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Kaamera seaded</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>SONAK-i seaded</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Kelda seaded</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Kelda ja SONAK-i seaded</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Seadme seaded</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Mõõtepunktid</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Kelda sondi sagedus</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Kahjustuste kataloog</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Kuumkoht</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Seaded</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Ekraani heledus</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Ühikud</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Kellaaeg</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Kuupäev</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Keel</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Automaatne väljalülitus</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Seadme teave</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Ühendatud seade puudub</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Isenivelleerimine</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Suum isenivelleerimisel</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Ajatempel</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Peida jäädvustusnupp</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n kirje</numerusform>
            <numerusform>%n kirjet</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Tehaseseaded</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Valgustugevus</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Suum</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Tuvastussagedus</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Saatesagedus</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Meetriloenduri mõõtepunktid</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Käsitsi säritus</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Ekraan</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Tarkvara versioon</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Riistvara seerianumber</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Kelda versioon</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Litsentsid</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Kustuta mõõtepunktid</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Mõõtepunkt %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Uus kirje</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Kas soovite kindlasti valitud kirje kustutada?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Kas soovite kindlasti valitud failid kustutada?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Kas soovite kindlasti valitud albumi kustutada?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Uus album</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Kas soovite tõesti muudatustest loobuda?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Ühendage aku</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>KELDA aku on kriitiliselt tühi; väljalülitus 10 s pärast</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Kas soovite kindlasti tehaseseaded taastada?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Mõõtetulemus</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Kas uuendada tarkvara?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Tarkvara uuendatakse.
Ärge lülitage seadet välja.
Seade taaskäivitub automaatselt</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Uuendamine ebaõnnestus.
Proovige uuesti või võtke ühendust MORVANTIS-e hooldusega</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Leiti TORVA uuendused!
Aku tühjeneb!
Laadige aku üle 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Leiti KELDA uuendused!
Aku tühjeneb!
Laadige TORVA aku üle 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Leiti KELDA uuendused!
Aku tühjeneb!
Laadige KELDA aku üle 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Leiti KELDA uuendused!
Aku tühjeneb!
Laadige mõlemad akud üle 50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Ühendage väline aku</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Aku tühjeneb!
Laadige KELDA aku</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Traadita ühenduse loomine KELDA-ga...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Kaablitrumli WiFi-ga ei saanud ühendust</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Kaablitrumli videot ei saanud töödelda</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>KELDA uuenduste otsimine</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Leiti KELDA uuendused. Akude laetaseme kontrollimine</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Leiti KELDA uuendused. Kas soovite KELDA uuendada?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA laadib uuendusi alla. Ärge lülitage KELDA-t välja</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA paigaldab uuendusi. Ärge lülitage KELDA-t välja</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>KELDA uuendused on edukalt paigaldatud; KELDA taaskäivitub nüüd</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>KELDA uuendamine ebaõnnestus.
Proovige uuesti või võtke ühendust MORVANTIS-e hooldusega</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA on ajakohane</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Sonaki kalibreerimine</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Kas soovite kindlasti kaablitrumliga ühenduse luua?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Kuumkoha sisselülitamine katkestab TORVA ühenduse KELDA-ga. Kas olete kindel?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>WiFi kasutamiseks eemaldage kaamera/kaablitrumli pistik</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Viga kaablitrumliga ühendamisel. Proovige uuesti</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Kas soovite kindlasti selle Bluetooth-seadmega ühenduse luua?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Kas soovite kindlasti selle Bluetooth-seadmega ühenduse katkestada?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Ühendus selle WiFi-seadmega võib videot aeglustada</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Kas soovite kindlasti kõik seotud seadmed kustutada?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Kas soovite kindlasti kõik salvestatud mõõtepunktid kustutada?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Kas soovite kindlasti meetriloenduri nullida?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Tarvik saavutas maksimaalse töötemperatuuri.
Kaamerapea lülitatakse välja, kuni tarviku temperatuur on ohutu</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>SD-kaart on täis.
Kustutage või teisaldage SD-kaardilt faile, et rohkem salvestada.</translation>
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
            <numerusform>%n kHz aktiivne</numerusform>
            <numerusform>%n kHz aktiivne</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz passiivne</numerusform>
            <numerusform>%n kHz passiivne</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Sondi toide</translation>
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
        <translation>Väljas</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Väljas</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Väljas</translation>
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
            <numerusform>%n fotot</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Määra seadistusfaili asukoht</translation>
    </message>
    <message>
        <source>config</source>
        <translation>seadistus</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>keela MSDC USB-kuva</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Määra seadme tüüp</translation>
    </message>
    <message>
        <source>type</source>
        <translation>tüüp</translation>
    </message>
</context>
</TS>
