<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="lt_LT">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>SD kortelėje nepavyko sukurti failo. Bandykite dar kartą.</translation>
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
            <numerusform>Pasirinktas %n failas</numerusform>
            <numerusform>Pasirinkti %n failai</numerusform>
            <numerusform>Pasirinkta %n failų</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>Pasirinktas %n albumas</numerusform>
            <numerusform>Pasirinkti %n albumai</numerusform>
            <numerusform>Pasirinkta %n albumų</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Redaguoti galeriją</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Perkelti į</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Redaguoti albumą</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Galerija</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Albumas</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Pažeidimų katalogas</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Šio failo atidaryti negalima.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Gylis</translation>
    </message>
</context>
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
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n nuotrauka</numerusform>
            <numerusform>%n nuotraukos</numerusform>
            <numerusform>%n nuotraukų</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n vaizdo įrašas</numerusform>
            <numerusform>%n vaizdo įrašai</numerusform>
            <numerusform>%n vaizdo įrašų</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Garsumas</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Saugojimo vieta</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Matmenys</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Failo dydis</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Sukurta</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Turinys</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n vaizdo įrašas</numerusform>
            <numerusform>%n vaizdo įrašai</numerusform>
            <numerusform>%n vaizdo įrašų</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Kameros nustatymai</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>SONAK nustatymai</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Kelda nustatymai</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Kelda ir SONAK nustatymai</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Įrenginio nustatymai</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Matavimo taškai</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Kelda zondo dažnis</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Pažeidimų katalogas</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Prieigos taškas</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nustatymai</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Ekrano ryškumas</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Vienetai</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Laikas</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Kalba</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Automatinis išjungimas</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Įrenginio informacija</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Neprijungtas joks įrenginys</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Savaiminis išlyginimas</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Priartinimas išlyginant</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Laiko žyma</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Slėpti fotografavimo mygtuką</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n įrašas</numerusform>
            <numerusform>%n įrašai</numerusform>
            <numerusform>%n įrašų</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Gamykliniai nustatymai</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Šviesos intensyvumas</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Priartinimas</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Aptikimo dažnis</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Siuntimo dažnis</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Metrų skaitiklio matavimo taškai</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Rankinė ekspozicija</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Ekranas</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Programinės įrangos versija</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Aparatinės įrangos serijos numeris</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Kelda versija</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licencijos</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Išvalyti matavimo taškus</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Taškas %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Naujas įrašas</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Ar tikrai norite ištrinti pasirinktą įrašą?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Ar tikrai norite ištrinti pasirinktus failus?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Ar tikrai norite ištrinti pasirinktą albumą?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Naujas albumas</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Ar tikrai norite atmesti pakeitimus?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Prijunkite akumuliatorių</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>KELDA akumuliatorius beveik išsikrovęs; išsijungs po 10 s</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Ar tikrai norite atkurti gamyklinius nustatymus?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Matavimo rezultatas</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Atnaujinti programinę įrangą?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Atnaujinama programinė įranga.
Neišjunkite prietaiso.
Įrenginys bus paleistas iš naujo automatiškai</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Atnaujinti nepavyko.
Bandykite dar kartą arba kreipkitės į MORVANTIS servisą</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Rasta TORVA naujinių!
Akumuliatorius senka!
Įkraukite akumuliatorių iki &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Rasta KELDA naujinių!
Akumuliatorius senka!
Įkraukite TORVA akumuliatorių iki &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Rasta KELDA naujinių!
Akumuliatorius senka!
Įkraukite KELDA akumuliatorių iki &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Rasta KELDA naujinių!
Akumuliatorius senka!
Įkraukite abu akumuliatorius iki &gt;50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Prijunkite išorinį akumuliatorių</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Akumuliatorius senka!
Įkraukite KELDA akumuliatorių</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Belaidžiu ryšiu jungiamasi prie KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Nepavyko prisijungti prie ritės Wi-Fi</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Nepavyko apdoroti ritės vaizdo</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Ieškoma KELDA naujinių</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Rasta KELDA naujinių. Tikrinamas akumuliatorių įkrovos lygis</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Rasta KELDA naujinių. Ar norite atnaujinti KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA atsisiunčia naujinius. Neišjunkite KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA diegia naujinius. Neišjunkite KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>KELDA naujiniai sėkmingai įdiegti; KELDA bus paleista iš naujo</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>KELDA atnaujinti nepavyko.
Bandykite dar kartą arba kreipkitės į MORVANTIS servisą</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA naujausios versijos</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Sonak kalibravimas</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Ar tikrai norite prisijungti prie ritės?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Įjungus prieigos tašką, TORVA bus atjungtas nuo KELDA. Ar tikrai?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Norėdami naudoti Wi-Fi, atjunkite kameros / ritės jungtį</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Klaida jungiantis prie ritės. Bandykite dar kartą</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Ar tikrai norite prisijungti prie šio „Bluetooth“ įrenginio?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Ar tikrai norite atsijungti nuo šio „Bluetooth“ įrenginio?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Prisijungus prie šio Wi-Fi įrenginio vaizdas gali sulėtėti</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Ar tikrai norite ištrinti visus susietus įrenginius?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Ar tikrai norite ištrinti visus išsaugotus matavimo taškus?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Ar tikrai norite nustatyti metrų skaitiklį į nulį?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Priedas pasiekė didžiausią darbinę temperatūrą.
Kameros galvutė bus išjungta, kol priedo temperatūra taps saugi</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>SD kortelė pilna.
Ištrinkite arba perkelkite failus iš SD kortelės, kad galėtumėte įrašyti daugiau.</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 50Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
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
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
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
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Active</source>
        <comment>SONAK frequency slider value of 33KHz active</comment>
        <translation>
            <numerusform>%n kHz aktyvus</numerusform>
            <numerusform>%n kHz aktyvus</numerusform>
            <numerusform>%n kHz aktyvus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz pasyvus</numerusform>
            <numerusform>%n kHz pasyvus</numerusform>
            <numerusform>%n kHz pasyvus</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Zondo maitinimas</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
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
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>
            <numerusform>%n kHz</numerusform>
            <numerusform>%n kHz</numerusform>
            <numerusform>%n kHz</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Išjungta</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Išjungta</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Išjungta</translation>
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
            <numerusform>%n nuotrauka</numerusform>
            <numerusform>%n nuotraukos</numerusform>
            <numerusform>%n nuotraukų</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Nustatyti konfigūracijos failo kelią</translation>
    </message>
    <message>
        <source>config</source>
        <translation>konfigūracija</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>išjungti MSDC USB ekraną</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Nustatyti įrenginio tipą</translation>
    </message>
    <message>
        <source>type</source>
        <translation>tipas</translation>
    </message>
</context>
</TS>
