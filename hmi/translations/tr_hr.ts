<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hr_HR">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Na SD kartici nije moguće stvoriti datoteku. Pokušajte ponovno.</translation>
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
            <numerusform>Odabrana %n datoteka</numerusform>
            <numerusform>Odabrane %n datoteke</numerusform>
            <numerusform>Odabrano %n datoteka</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>Odabran %n album</numerusform>
            <numerusform>Odabrana %n albuma</numerusform>
            <numerusform>Odabrano %n albuma</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Uredi galeriju</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Premjesti u</translation>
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
        <translation>Katalog oštećenja</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Ova se datoteka ne može otvoriti.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Dubina</translation>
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
        <translation>Stvori</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Odbaci</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Preimenuj</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Vrati zadano</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Ažuriraj</translation>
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
        <translation>metrički</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperijalni</translation>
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
        <translation>5 minuta</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minuta</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuta</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Isključeno</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n fotografija</numerusform>
            <numerusform>%n fotografije</numerusform>
            <numerusform>%n fotografija</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videa</numerusform>
            <numerusform>%n videa</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Glasnoća</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Lokacija pohrane</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimenzije</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Veličina datoteke</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Stvoreno</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Sadržaj</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videa</numerusform>
            <numerusform>%n videa</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Postavke kamere</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Postavke SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Postavke Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Postavke Kelda i SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Postavke uređaja</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Mjerne točke</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Frekvencija sonde Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Katalog oštećenja</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Pristupna točka</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Svjetlina zaslona</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Jedinice</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Vrijeme</translation>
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
        <translation>Automatsko isključivanje</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Informacije o uređaju</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Nema povezanog uređaja</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Samoniveliranje</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Zumiranje tijekom samoniveliranja</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Vremenska oznaka</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Sakrij gumb za snimanje</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n unos</numerusform>
            <numerusform>%n unosa</numerusform>
            <numerusform>%n unosa</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Tvorničke postavke</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Jačina svjetla</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zum</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Frekvencija detekcije</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Frekvencija odašiljanja</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Mjerne točke brojača metara</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Ručna ekspozicija</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Zaslon</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Verzija softvera</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Serijski broj hardvera</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Verzija Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Obriši mjerne točke</translation>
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
        <translation>Novi unos</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Jeste li sigurni da želite izbrisati odabrani unos?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Jeste li sigurni da želite izbrisati odabrane datoteke?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Jeste li sigurni da želite izbrisati odabrani album?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Novi album</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Želite li zaista odbaciti promjene?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Priključite bateriju</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Baterija KELDA je kritično prazna; isključivanje za 10 s</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Jeste li sigurni da želite vratiti tvorničke postavke?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Rezultat mjerenja</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Ažurirati softver?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Ažuriranje softvera.
Nemojte isključivati uređaj.
Uređaj će se automatski ponovno pokrenuti</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Ažuriranje nije uspjelo.
Pokušajte ponovno ili se obratite servisu MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Pronađena su ažuriranja za TORVA!
Baterija je slaba!
Napunite bateriju na &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Pronađena su ažuriranja za KELDA!
Baterija je slaba!
Napunite bateriju uređaja TORVA na &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Pronađena su ažuriranja za KELDA!
Baterija je slaba!
Napunite bateriju uređaja KELDA na &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Pronađena su ažuriranja za KELDA!
Baterija je slaba!
Napunite obje baterije na &gt;50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Priključite vanjsku bateriju</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Baterija je slaba!
Napunite bateriju KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Bežično povezivanje s KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Nije moguće spojiti se na Wi-Fi bubnja</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Nije moguće obraditi video s bubnja</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Provjera ažuriranja za KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Pronađena su ažuriranja za KELDA. Provjera razine baterija</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Pronađena su ažuriranja za KELDA. Želite li ažurirati KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA preuzima ažuriranja. Nemojte isključivati KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA instalira ažuriranja. Nemojte isključivati KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Ažuriranja za KELDA uspješno su instalirana; KELDA će se sada ponovno pokrenuti</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Ažuriranje za KELDA nije uspjelo.
Pokušajte ponovno ili se obratite servisu MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA je ažurna</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Kalibracija Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Jeste li sigurni da se želite spojiti na bubanj?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Uključivanje pristupne točke prekinut će vezu između uređaja TORVA i KELDA. Jeste li sigurni?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Za korištenje Wi-Fi mreže odspojite priključak kamere/bubnja</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Pogreška pri spajanju na bubanj. Pokušajte ponovno</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Jeste li sigurni da se želite povezati s ovim Bluetooth uređajem?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Jeste li sigurni da želite prekinuti vezu s ovim Bluetooth uređajem?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Povezivanje s ovim Wi-Fi uređajem može usporiti video</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Jeste li sigurni da želite izbrisati sve uparene uređaje?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Jeste li sigurni da želite izbrisati sve spremljene mjerne točke?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Jeste li sigurni da želite poništiti brojač metara?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Dodatak je dosegao najvišu radnu temperaturu.
Glava kamere bit će isključena dok dodatak ne dosegne sigurnu temperaturu</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>SD kartica je puna.
Izbrišite ili prenesite medije sa SD kartice kako biste snimili još.</translation>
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
        <translation>Isključeno</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Isključeno</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Isključeno</translation>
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
            <numerusform>%n fotografije</numerusform>
            <numerusform>%n fotografija</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Postavi putanju do konfiguracijske datoteke</translation>
    </message>
    <message>
        <source>config</source>
        <translation>konfiguracija</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>isključi zaslon USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Postavi vrstu uređaja</translation>
    </message>
    <message>
        <source>type</source>
        <translation>vrsta</translation>
    </message>
</context>
</TS>
