<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Nem sikerült fájlt létrehozni az SD-kártyán. Próbálja újra.</translation>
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
            <numerusform>%n fájl kijelölve</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n album kijelölve</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Galéria szerkesztése</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Áthelyezés ide</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Album szerkesztése</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Galéria</translation>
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
        <translation>Hibakatalógus</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Ez a fájl nem nyitható meg.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Mélység</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Megszakítás</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Hozzáadás</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Törlés</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Létrehozás</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Elvetés</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Átnevezés</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Visszaállítás</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Frissítés</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibrálás</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Kiegyenlítés</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Nem</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Igen</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrikus</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>angolszász</translation>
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
        <translation>5 perc</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 perc</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 perc</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Ki</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n fénykép</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n videó</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Hangerő</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Tárolási hely</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Méretek</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Fájlméret</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Létrehozva</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Tartalom</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n videó</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Kamerabeállítások</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>SONAK beállítások</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Kelda beállítások</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Kelda és SONAK beállítások</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Eszközbeállítások</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Mérési pontok</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Kelda szonda frekvenciája</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Hibakatalógus</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Hotspot</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Beállítások</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Képernyő fényereje</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Mértékegységek</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Idő</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dátum</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Nyelv</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Automatikus kikapcsolás</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Eszközinformációk</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Nincs csatlakoztatott eszköz</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Önszintezés</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Nagyítás önszintezés közben</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Időbélyeg</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Rögzítés gomb elrejtése</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n bejegyzés</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Gyári visszaállítás</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Fényerősség</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Nagyítás</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Érzékelési frekvencia</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Adási frekvencia</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Méterszámláló mérési pontjai</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Kézi expozíció</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Képernyő</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Szoftververzió</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Hardver sorozatszáma</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Kelda verzió</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licencek</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Mérési pontok törlése</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>%1. mérési pont</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Új bejegyzés</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Biztosan törli a kijelölt bejegyzést?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Biztosan törli a kijelölt fájlokat?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Biztosan törli a kijelölt albumot?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Új album</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Biztosan elveti a módosításokat?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Csatlakoztassa az akkumulátort</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>A KELDA akkumulátora kritikusan lemerült, 10 mp múlva kikapcsol</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Biztosan visszaállítja a gyári beállításokat?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Mérési eredmény</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Frissíti a szoftvert?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Szoftverfrissítés folyamatban.
Ne kapcsolja ki a készüléket.
A készülék automatikusan újraindul</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>A frissítés sikertelen.
Próbálja újra, vagy forduljon a MORVANTIS szervizhez</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>TORVA frissítések érhetők el!
Alacsony töltöttség!
Töltse az akkumulátort 50% fölé</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>KELDA frissítések érhetők el!
Alacsony töltöttség!
Töltse a TORVA akkumulátorát 50% fölé</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>KELDA frissítések érhetők el!
Alacsony töltöttség!
Töltse a KELDA akkumulátorát 50% fölé</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>KELDA frissítések érhetők el!
Alacsony töltöttség!
Töltse mindkét akkumulátort 50% fölé</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Csatlakoztassa a külső akkumulátort</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Alacsony töltöttség!
Töltse fel a KELDA akkumulátorát</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Vezeték nélküli csatlakozás a KELDA-hoz...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Nem sikerült csatlakozni a dob Wi-Fi-hálózatához</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Nem sikerült feldolgozni a dob videóját</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>KELDA frissítések keresése</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>KELDA frissítések érhetők el. Akkumulátorszintek ellenőrzése</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>KELDA frissítések érhetők el. Frissíti a KELDA-t?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>A KELDA letölti a frissítéseket. Ne kapcsolja ki a KELDA-t</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>A KELDA telepíti a frissítéseket. Ne kapcsolja ki a KELDA-t</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>A KELDA frissítései sikeresen települtek, a KELDA most újraindul</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>A KELDA frissítése sikertelen.
Próbálja újra, vagy forduljon a MORVANTIS szervizhez</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>A KELDA naprakész</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Sonak kalibrálás</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Biztosan csatlakozik a dobhoz?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>A hotspot bekapcsolása bontja a TORVA és a KELDA kapcsolatát. Biztos benne?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>A Wi-Fi használatához húzza ki a kamera/dob csatlakozóját</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Hiba a dobhoz való csatlakozáskor. Próbálja újra</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Biztosan csatlakozik ehhez a Bluetooth-eszközhöz?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Biztosan bontja a kapcsolatot ezzel a Bluetooth-eszközzel?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Az ehhez a Wi-Fi-eszközhöz való csatlakozás lassíthatja a videót</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Biztosan törli az összes párosított eszközt?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Biztosan törli az összes mentett mérési pontot?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Biztosan nullázza a méterszámlálót?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>A tartozék elérte a maximális üzemi hőmérsékletet.
A kamerafej letiltva marad, amíg a tartozék hőmérséklete biztonságos nem lesz</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>Az SD-kártya megtelt.
Töröljön vagy másoljon át fájlokat az SD-kártyáról, hogy továbbiakat rögzíthessen.</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 50Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 60Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 640Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Active</source>
        <comment>SONAK frequency slider value of 33KHz active</comment>
        <translation>
            <numerusform>%n kHz aktív</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz passzív</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Szonda tápellátása</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>
            <numerusform>%n kHz</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Ki</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Ki</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Ki</translation>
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
            <numerusform>%n fénykép</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>A konfigurációs fájl elérési útjának megadása</translation>
    </message>
    <message>
        <source>config</source>
        <translation>konfiguráció</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>az MSDC USB-képernyő kikapcsolása</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Az eszköz típusának megadása</translation>
    </message>
    <message>
        <source>type</source>
        <translation>típus</translation>
    </message>
</context>
</TS>
