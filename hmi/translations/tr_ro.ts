<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro_RO">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Nu s-a putut crea niciun fișier pe cardul SD. Încercați din nou.</translation>
    </message>
</context>
<context>
    <name>DeviceScene</name>
    <message>
        <source>Camera</source>
        <translation>Cameră</translation>
    </message>
</context>
<context>
    <name>GalleryScene</name>
    <message numerus="yes">
        <source>%n File(s) Selected</source>
        <comment>gallery files multiselect text</comment>
        <translation>
            <numerusform>%n fișier selectat</numerusform>
            <numerusform>%n fișiere selectate</numerusform>
            <numerusform>%n de fișiere selectate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n album selectat</numerusform>
            <numerusform>%n albume selectate</numerusform>
            <numerusform>%n de albume selectate</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Editare galerie</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Mută în</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Editare album</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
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
        <translation>Catalog de defecte</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Acest fișier nu poate fi deschis.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Adâncime</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Anulare</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Adăugare</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Ștergere</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Creare</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Renunțare</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Redenumire</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Resetare</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Actualizare</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Calibrare</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Echilibrare</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Nu</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Da</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metric</translation>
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
        <translation>5 minute</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minute</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 de minute</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Oprit</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n fotografie</numerusform>
            <numerusform>%n fotografii</numerusform>
            <numerusform>%n de fotografii</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n videoclip</numerusform>
            <numerusform>%n videoclipuri</numerusform>
            <numerusform>%n de videoclipuri</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volum</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Locație de stocare</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensiuni</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Dimensiunea fișierului</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creat</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Conținut</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n videoclip</numerusform>
            <numerusform>%n videoclipuri</numerusform>
            <numerusform>%n de videoclipuri</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Setări cameră</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Setări SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Setări Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Setări Kelda și SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Setări dispozitiv</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Puncte de măsurare</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Frecvența sondei Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Catalog de defecte</translation>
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
        <translation>Setări</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Luminozitatea ecranului</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unități</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Limbă</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Oprire automată</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Informații despre dispozitiv</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Niciun dispozitiv conectat</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Autonivelare</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Zoom în timpul autonivelării</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Marcaj de timp</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Ascunde butonul de captură</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n intrare</numerusform>
            <numerusform>%n intrări</numerusform>
            <numerusform>%n de intrări</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Setări din fabrică</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Intensitatea luminii</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Frecvența de detecție</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Frecvența de emisie</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Puncte de măsurare ale contorului</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Expunere manuală</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Ecran</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Versiune software</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Număr de serie hardware</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Versiune Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licențe</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Șterge punctele de măsurare</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Punctul %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Intrare nouă</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Sigur doriți să ștergeți intrarea selectată?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Sigur doriți să ștergeți fișierele selectate?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Sigur doriți să ștergeți albumul selectat?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Album nou</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Sigur doriți să renunțați la modificări?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Conectați acumulatorul</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Acumulatorul KELDA este aproape descărcat; oprire în 10 s</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Sigur doriți să reveniți la setările din fabrică?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Rezultatul măsurării</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Actualizați software-ul?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Se actualizează software-ul.
Nu opriți unitatea.
Dispozitivul repornește automat</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Actualizarea a eșuat.
Încercați din nou sau contactați service-ul MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Au fost găsite actualizări TORVA!
Acumulator descărcat!
Încărcați acumulatorul la &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Au fost găsite actualizări KELDA!
Acumulator descărcat!
Încărcați acumulatorul TORVA la &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Au fost găsite actualizări KELDA!
Acumulator descărcat!
Încărcați acumulatorul KELDA la &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Au fost găsite actualizări KELDA!
Acumulator descărcat!
Încărcați ambii acumulatori la &gt;50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Conectați acumulatorul extern</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Acumulator descărcat!
Încărcați acumulatorul KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Conectare wireless la KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Nu s-a putut conecta la Wi-Fi-ul tamburului</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Nu s-a putut procesa videoclipul tamburului</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Se caută actualizări KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Au fost găsite actualizări KELDA. Se verifică nivelul acumulatorilor</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Au fost găsite actualizări KELDA. Doriți să actualizați KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA descarcă actualizări. Nu opriți KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA instalează actualizări. Nu opriți KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Actualizările KELDA au fost instalate cu succes; KELDA va reporni acum</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Actualizarea KELDA a eșuat.
Încercați din nou sau contactați service-ul MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA este actualizată</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Calibrare Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Sigur doriți să vă conectați la tambur?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Activarea hotspotului va deconecta TORVA de la KELDA. Sigur doriți?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Deconectați conectorul camerei/tamburului pentru a folosi Wi-Fi</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Eroare la conectarea la tambur. Încercați din nou</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Sigur doriți să vă conectați la acest dispozitiv Bluetooth?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Sigur doriți să vă deconectați de la acest dispozitiv Bluetooth?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Conectarea la acest dispozitiv Wi-Fi poate încetini imaginea video</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Sigur doriți să ștergeți toate dispozitivele asociate?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Sigur doriți să ștergeți toate punctele de măsurare salvate?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Sigur doriți să resetați contorul la zero?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Accesoriul a atins temperatura maximă de funcționare.
Capul camerei va fi dezactivat până când accesoriul ajunge la o temperatură sigură</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>Cardul SD este plin.
Ștergeți sau transferați fișiere de pe cardul SD pentru a captura altele.</translation>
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
            <numerusform>%n kHz activ</numerusform>
            <numerusform>%n kHz activ</numerusform>
            <numerusform>%n kHz activ</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz pasiv</numerusform>
            <numerusform>%n kHz pasiv</numerusform>
            <numerusform>%n kHz pasiv</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Alimentare sondă</translation>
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
        <translation>Oprit</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Oprit</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Oprit</translation>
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
            <numerusform>%n fotografie</numerusform>
            <numerusform>%n fotografii</numerusform>
            <numerusform>%n de fotografii</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Setează calea către fișierul de configurare</translation>
    </message>
    <message>
        <source>config</source>
        <translation>configurare</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>dezactivează ecranul USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Setează tipul dispozitivului</translation>
    </message>
    <message>
        <source>type</source>
        <translation>tip</translation>
    </message>
</context>
</TS>
