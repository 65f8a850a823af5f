<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sl_SI">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Na kartici SD ni bilo mogoče ustvariti datoteke. Poskusite znova.</translation>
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
            <numerusform>Izbrana %n datoteka</numerusform>
            <numerusform>Izbrani %n datoteki</numerusform>
            <numerusform>Izbrane %n datoteke</numerusform>
            <numerusform>Izbranih %n datotek</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>Izbran %n album</numerusform>
            <numerusform>Izbrana %n albuma</numerusform>
            <numerusform>Izbrani %n albumi</numerusform>
            <numerusform>Izbranih %n albumov</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Uredi galerijo</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Premakni v</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Uredi album</translation>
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
        <translation>Album</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Katalog poškodb</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Te datoteke ni mogoče odpreti.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Globina</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Prekini</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Izbriši</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Ustvari</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Zavrzi</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Preimenuj</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Ponastavi</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Posodobi</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibracija</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Uravnoteženje</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Da</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrični</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperialni</translation>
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
        <translation>Izklopljeno</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n fotografija</numerusform>
            <numerusform>%n fotografiji</numerusform>
            <numerusform>%n fotografije</numerusform>
            <numerusform>%n fotografij</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n videoposnetek</numerusform>
            <numerusform>%n videoposnetka</numerusform>
            <numerusform>%n videoposnetki</numerusform>
            <numerusform>%n videoposnetkov</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Glasnost</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Mesto shranjevanja</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Mere</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Velikost datoteke</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Ustvarjeno</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Vsebina</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n videoposnetek</numerusform>
            <numerusform>%n videoposnetka</numerusform>
            <numerusform>%n videoposnetki</numerusform>
            <numerusform>%n videoposnetkov</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Nastavitve kamere</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Nastavitve SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Nastavitve Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Nastavitve Kelda in SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Nastavitve naprave</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Merilne točke</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Frekvenca sonde Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Katalog poškodb</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Dostopna točka</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavitve</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Svetlost zaslona</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Enote</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Jezik</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Samodejni izklop</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Podatki o napravi</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Nobena naprava ni povezana</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Samodejno izravnavanje</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Povečava med samodejnim izravnavanjem</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Časovni žig</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Skrij gumb za zajem</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n vnos</numerusform>
            <numerusform>%n vnosa</numerusform>
            <numerusform>%n vnosi</numerusform>
            <numerusform>%n vnosov</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Tovarniške nastavitve</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Jakost svetlobe</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Povečava</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Frekvenca zaznavanja</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Frekvenca oddajanja</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Merilne točke števca metrov</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Ročna osvetlitev</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Zaslon</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Različica programske opreme</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Serijska številka strojne opreme</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Različica Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Počisti merilne točke</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Točka %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Nov vnos</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Ali res želite izbrisati izbrani vnos?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Ali res želite izbrisati izbrane datoteke?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Ali res želite izbrisati izbrani album?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Nov album</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Ali res želite zavreči spremembe?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Priključite baterijo</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Baterija KELDA je kritično prazna; izklop čez 10 s</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Ali res želite ponastaviti na tovarniške nastavitve?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Rezultat meritve</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Posodobim programsko opremo?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Posodabljanje programske opreme.
Ne izklapljajte enote.
Naprava se bo samodejno znova zagnala</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Posodobitev ni uspela.
Poskusite znova ali se obrnite na servis MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Najdene so posodobitve za TORVA!
Baterija je skoraj prazna!
Napolnite baterijo na &gt;50 %</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Najdene so posodobitve za KELDA!
Baterija je skoraj prazna!
Napolnite baterijo TORVA na &gt;50 %</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Najdene so posodobitve za KELDA!
Baterija je skoraj prazna!
Napolnite baterijo KELDA na &gt;50 %</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Najdene so posodobitve za KELDA!
Baterija je skoraj prazna!
Napolnite obe bateriji na &gt;50 %</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Priključite zunanjo baterijo</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Baterija je skoraj prazna!
Napolnite baterijo KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Brezžično povezovanje s KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Povezava z omrežjem Wi-Fi koluta ni uspela</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Videa s koluta ni bilo mogoče obdelati</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Iskanje posodobitev za KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Najdene so posodobitve za KELDA. Preverjanje napolnjenosti baterij</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Najdene so posodobitve za KELDA. Ali želite posodobiti KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA prenaša posodobitve. Ne izklapljajte KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA namešča posodobitve. Ne izklapljajte KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Posodobitve za KELDA so uspešno nameščene; KELDA se bo zdaj znova zagnala</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Posodobitev za KELDA ni uspela.
Poskusite znova ali se obrnite na servis MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA je posodobljena</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Kalibracija Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Ali se res želite povezati s kolutom?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Vklop dostopne točke bo prekinil povezavo med TORVA in KELDA. Ali ste prepričani?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Za uporabo omrežja Wi-Fi odklopite priključek kamere/koluta</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Napaka pri povezovanju s kolutom. Poskusite znova</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Ali se res želite povezati s to napravo Bluetooth?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Ali res želite prekiniti povezavo s to napravo Bluetooth?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Povezava s to napravo Wi-Fi lahko upočasni video</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Ali res želite izbrisati vse seznanjene naprave?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Ali res želite izbrisati vse shranjene merilne točke?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Ali res želite ponastaviti števec metrov na nič?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Dodatek je dosegel najvišjo delovno temperaturo.
Glava kamere bo onemogočena, dokler dodatek ne doseže varne temperature</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>Kartica SD je polna.
Izbrišite ali prenesite datoteke s kartice SD, da boste lahko zajeli več.</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 50Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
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
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Active</source>
        <comment>SONAK frequency slider value of 33KHz active</comment>
        <translation>
            <numerusform>%n kHz aktivno</numerusform>
            <numerusform>%n kHz aktivno</numerusform>
            <numerusform>%n kHz aktivno</numerusform>
            <numerusform>%n kHz aktivno</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz pasivno</numerusform>
            <numerusform>%n kHz pasivno</numerusform>
            <numerusform>%n kHz pasivno</numerusform>
            <numerusform>%n kHz pasivno</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Napajanje sonde</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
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
            <numerusform>%n kHz</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Izklopljeno</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Izklopljeno</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Izklopljeno</translation>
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
            <numerusform>%n fotografija</numerusform>
            <numerusform>%n fotografiji</numerusform>
            <numerusform>%n fotografije</numerusform>
            <numerusform>%n fotografij</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Nastavi pot do konfiguracijske datoteke</translation>
    </message>
    <message>
        <source>config</source>
        <translation>konfiguracija</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>onemogoči zaslon USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Nastavi vrsto naprave</translation>
    </message>
    <message>
        <source>type</source>
        <translation>vrsta</translation>
    </message>
</context>
</TS>
