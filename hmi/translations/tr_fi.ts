<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fi_FI">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>SD-kortille ei voitu luoda tiedostoa. Yritä uudelleen.</translation>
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
            <numerusform>%n tiedosto valittu</numerusform>
            <numerusform>%n tiedostoa valittu</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n albumi valittu</numerusform>
            <numerusform>%n albumia valittu</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Muokkaa galleriaa</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Siirrä kohteeseen</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Muokkaa albumia</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Galleria</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Albumi</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Vauriokatalogi</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Tätä tiedostoa ei voi avata.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Syvyys</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Keskeytä</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Lisää</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Poista</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Luo</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Hylkää</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Nimeä uudelleen</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Palauta</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Päivitä</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibrointi</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Tasapainotus</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Ei</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Kyllä</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrinen</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>brittiläinen</translation>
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
        <translation>5 minuuttia</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minuuttia</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuuttia</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Pois</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n valokuva</numerusform>
            <numerusform>%n valokuvaa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videota</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Äänenvoimakkuus</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Tallennuspaikka</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Mitat</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Tiedostokoko</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Luotu</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Sisältö</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n videota</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Kameran asetukset</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>SONAK-asetukset</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Kelda-asetukset</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Kelda- ja SONAK-asetukset</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Laitteen asetukset</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Mittauspisteet</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Kelda-sondin taajuus</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Vauriokatalogi</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Yhteyspiste</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Asetukset</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Näytön kirkkaus</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Yksiköt</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Aika</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Päivämäärä</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Kieli</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Automaattinen sammutus</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Laitteen tiedot</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Ei yhdistettyä laitetta</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Itsetasaus</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Zoomaus itsetasauksen aikana</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Aikaleima</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Piilota kuvauspainike</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n merkintä</numerusform>
            <numerusform>%n merkintää</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Tehdasasetukset</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Valon voimakkuus</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoomaus</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Havaintotaajuus</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Lähetystaajuus</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Metrilaskurin mittauspisteet</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Manuaalinen valotus</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Näyttö</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Ohjelmistoversio</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Laitteen sarjanumero</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Kelda-versio</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Lisenssit</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Tyhjennä mittauspisteet</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Mittauspiste %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Uusi merkintä</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Haluatko varmasti poistaa valitun merkinnän?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Haluatko varmasti poistaa valitut tiedostot?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Haluatko varmasti poistaa valitun albumin?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Uusi albumi</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Haluatko varmasti hylätä muutokset?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Kytke akku</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>KELDA-akku on kriittisen heikko, ja laite sammuu 10 sekunnin kuluttua</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Haluatko varmasti palauttaa tehdasasetukset?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Mittaustulos</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Päivitetäänkö ohjelmisto?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Ohjelmistoa päivitetään.
Älä sammuta laitetta.
Laite käynnistyy uudelleen automaattisesti</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Päivitys epäonnistui.
Yritä uudelleen tai ota yhteyttä MORVANTIS-huoltoon</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>TORVA-päivityksiä löytyi!
Akku vähissä!
Lataa akku yli 50 %:iin</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>KELDA-päivityksiä löytyi!
Akku vähissä!
Lataa TORVAn akku yli 50 %:iin</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>KELDA-päivityksiä löytyi!
Akku vähissä!
Lataa KELDAn akku yli 50 %:iin</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>KELDA-päivityksiä löytyi!
Akku vähissä!
Lataa molemmat akut yli 50 %:iin</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Kytke ulkoinen akku</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Akku vähissä!
Lataa KELDA-akku</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Yhdistetään langattomasti KELDAan...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Yhteys kelan Wi-Fi-verkkoon epäonnistui</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Kelan videota ei voitu käsitellä</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Etsitään KELDA-päivityksiä</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>KELDA-päivityksiä löytyi. Tarkistetaan akkujen varaustasot</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>KELDA-päivityksiä löytyi. Haluatko päivittää KELDAn?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA lataa päivityksiä. Älä sammuta KELDAa</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA asentaa päivityksiä. Älä sammuta KELDAa</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>KELDA-päivitykset asennettiin onnistuneesti, ja KELDA käynnistyy nyt uudelleen</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>KELDAn päivitys epäonnistui.
Yritä uudelleen tai ota yhteyttä MORVANTIS-huoltoon</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA on ajan tasalla</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Sonak-kalibrointi</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Haluatko varmasti yhdistää kelaan?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Yhteyspisteen käyttöönotto katkaisee TORVAn yhteyden KELDAan. Oletko varma?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Irrota kameran/kelan liitin, jotta voit käyttää Wi-Fiä</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Virhe yhdistettäessä kelaan. Yritä uudelleen</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Haluatko varmasti yhdistää tähän Bluetooth-laitteeseen?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Haluatko varmasti katkaista yhteyden tähän Bluetooth-laitteeseen?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Yhteys tähän Wi-Fi-laitteeseen voi hidastaa videota</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Haluatko varmasti poistaa kaikki pariliitetyt laitteet?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Haluatko varmasti poistaa kaikki tallennetut mittauspisteet?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Haluatko varmasti nollata metrilaskurin?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Lisävaruste on saavuttanut suurimman käyttölämpötilan.
Kamerapää on poissa käytöstä, kunnes lisävarusteen lämpötila on turvallinen</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>SD-kortti on täynnä.
Poista tai siirrä tiedostoja SD-kortilta, jotta voit tallentaa lisää.</translation>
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
            <numerusform>%n kHz aktiivinen</numerusform>
            <numerusform>%n kHz aktiivinen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz passiivinen</numerusform>
            <numerusform>%n kHz passiivinen</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Sondin virta</translation>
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
        <translation>Pois</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Pois</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Pois</translation>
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
            <numerusform>%n valokuva</numerusform>
            <numerusform>%n valokuvaa</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Aseta asetustiedoston polku</translation>
    </message>
    <message>
        <source>config</source>
        <translation>asetukset</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>poista MSDC USB -näyttö käytöstä</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Aseta laitteen tyyppi</translation>
    </message>
    <message>
        <source>type</source>
        <translation>tyyppi</translation>
    </message>
</context>
</TS>
