<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Na karte SD sa nepodarilo vytvoriť súbor. Skúste to znova.</translation>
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
            <numerusform>Vybraný %n súbor</numerusform>
            <numerusform>Vybrané %n súbory</numerusform>
            <numerusform>Vybraných %n súborov</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>Vybraný %n album</numerusform>
            <numerusform>Vybrané %n albumy</numerusform>
            <numerusform>Vybraných %n albumov</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Upraviť galériu</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Presunúť do</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Upraviť album</translation>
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
        <translation>Katalóg poškodení</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Tento súbor nie je možné otvoriť.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Hĺbka</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Prerušiť</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Pridať</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Odstrániť</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Vytvoriť</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Zahodiť</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Premenovať</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Obnoviť</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Aktualizovať</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibrácia</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Vyváženie</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Áno</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrické</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperiálne</translation>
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
        <translation>5 minút</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minút</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minút</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Vyp.</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n fotografia</numerusform>
            <numerusform>%n fotografie</numerusform>
            <numerusform>%n fotografií</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videá</numerusform>
            <numerusform>%n videí</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Hlasitosť</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Umiestnenie</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Rozmery</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Veľkosť súboru</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Vytvorené</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Obsah</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videá</numerusform>
            <numerusform>%n videí</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Nastavenia kamery</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Nastavenia SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Nastavenia Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Nastavenia Kelda a SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Nastavenia zariadenia</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Meracie body</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Frekvencia sondy Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Katalóg poškodení</translation>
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
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Jas obrazovky</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Jednotky</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dátum</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Automatické vypnutie</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Informácie o zariadení</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Žiadne pripojené zariadenie</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Samonivelácia</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Zoom počas samonivelácie</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Časová pečiatka</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Skryť tlačidlo snímania</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n položka</numerusform>
            <numerusform>%n položky</numerusform>
            <numerusform>%n položiek</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Výrobné nastavenia</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Intenzita svetla</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Frekvencia detekcie</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Vysielacia frekvencia</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Meracie body počítadla metrov</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Manuálna expozícia</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Obrazovka</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Verzia softvéru</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Sériové číslo hardvéru</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Verzia Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licencie</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Vymazať meracie body</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Bod %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Nová položka</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Naozaj chcete odstrániť vybranú položku?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Naozaj chcete odstrániť vybrané súbory?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Naozaj chcete odstrániť vybraný album?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Nový album</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Naozaj chcete zahodiť zmeny?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Pripojte batériu</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Batéria KELDA je kriticky vybitá; vypnutie o 10 s</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Naozaj chcete obnoviť výrobné nastavenia?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Výsledok merania</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Aktualizovať softvér?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Prebieha aktualizácia softvéru.
Nevypínajte prístroj.
Zariadenie sa automaticky reštartuje</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Aktualizácia zlyhala.
Skúste to znova alebo kontaktujte servis MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Našli sa aktualizácie TORVA!
Slabá batéria!
Nabite batériu na &gt;50 %</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Našli sa aktualizácie KELDA!
Slabá batéria!
Nabite batériu TORVA na &gt;50 %</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Našli sa aktualizácie KELDA!
Slabá batéria!
Nabite batériu KELDA na &gt;50 %</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Našli sa aktualizácie KELDA!
Slabá batéria!
Nabite obe batérie na &gt;50 %</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Pripojte externú batériu</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Slabá batéria!
Nabite batériu KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Bezdrôtové pripájanie ku KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Nepodarilo sa pripojiť k Wi-Fi navijaka</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Nepodarilo sa spracovať video z navijaka</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Hľadajú sa aktualizácie KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Našli sa aktualizácie KELDA. Kontroluje sa stav batérií</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Našli sa aktualizácie KELDA. Chcete KELDA aktualizovať?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA sťahuje aktualizácie. Nevypínajte KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA inštaluje aktualizácie. Nevypínajte KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Aktualizácie KELDA boli úspešne nainštalované; KELDA sa teraz reštartuje</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Aktualizácia KELDA zlyhala.
Skúste to znova alebo kontaktujte servis MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA je aktuálna</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Kalibrácia Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Naozaj sa chcete pripojiť k navijaku?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Zapnutím hotspotu sa TORVA odpojí od KELDA. Naozaj pokračovať?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Ak chcete použiť Wi-Fi, odpojte konektor kamery/navijaka</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Chyba pri pripájaní k navijaku. Skúste to znova</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Naozaj sa chcete pripojiť k tomuto zariadeniu Bluetooth?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Naozaj sa chcete odpojiť od tohto zariadenia Bluetooth?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Pripojenie k tomuto zariadeniu Wi-Fi môže spomaliť video</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Naozaj chcete odstrániť všetky spárované zariadenia?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Naozaj chcete odstrániť všetky uložené meracie body?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Naozaj chcete vynulovať počítadlo metrov?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Príslušenstvo dosiahlo maximálnu prevádzkovú teplotu.
Kamerová hlava bude vypnutá, kým príslušenstvo nedosiahne bezpečnú teplotu</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>Karta SD je plná.
Ak chcete zaznamenať ďalšie médiá, odstráňte alebo preneste súbory z karty SD.</translation>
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
            <numerusform>%n kHz aktívny</numerusform>
            <numerusform>%n kHz aktívny</numerusform>
            <numerusform>%n kHz aktívny</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz pasívny</numerusform>
            <numerusform>%n kHz pasívny</numerusform>
            <numerusform>%n kHz pasívny</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Napájanie sondy</translation>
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
        <translation>Vyp.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Vyp.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Vyp.</translation>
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
            <numerusform>%n fotografia</numerusform>
            <numerusform>%n fotografie</numerusform>
            <numerusform>%n fotografií</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Nastaviť cestu ku konfiguračnému súboru</translation>
    </message>
    <message>
        <source>config</source>
        <translation>konfigurácia</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>vypnúť obrazovku USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Nastaviť typ zariadenia</translation>
    </message>
    <message>
        <source>type</source>
        <translation>typ</translation>
    </message>
</context>
</TS>
