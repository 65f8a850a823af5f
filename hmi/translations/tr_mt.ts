<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="mt_MT">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Ma setax jinħoloq fajl fuq il-karta SD. Erġa&apos; pprova.</translation>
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
            <numerusform>%n fajl magħżul</numerusform>
            <numerusform>%n fajls magħżula</numerusform>
            <numerusform>%n-il fajl magħżul</numerusform>
            <numerusform>%n fajl magħżul</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n album magħżul</numerusform>
            <numerusform>%n albums magħżula</numerusform>
            <numerusform>%n-il album magħżul</numerusform>
            <numerusform>%n album magħżul</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Editja l-gallerija</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Ċaqlaq għal</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Editja l-album</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Gallerija</translation>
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
        <translation>Katalgu tal-ħsarat</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Dan il-fajl ma jistax jinfetaħ.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Fond</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Waqqaf</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Żid</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Ħassar</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Oħloq</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Warrab</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Ibdel l-isem</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Irrisettja</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Aġġorna</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibrazzjoni</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Bilanċ</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Le</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Iva</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metriku</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperjali</translation>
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
        <translation>5 minuti</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15-il minuta</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuta</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Mitfi</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n ritratt</numerusform>
            <numerusform>%n ritratti</numerusform>
            <numerusform>%n-il ritratt</numerusform>
            <numerusform>%n ritratt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n vidjo</numerusform>
            <numerusform>%n vidjows</numerusform>
            <numerusform>%n-il vidjo</numerusform>
            <numerusform>%n vidjo</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volum</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Post tal-ħażna</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensjonijiet</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Daqs tal-fajl</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Maħluq</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Kontenut</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n vidjo</numerusform>
            <numerusform>%n vidjows</numerusform>
            <numerusform>%n-il vidjo</numerusform>
            <numerusform>%n vidjo</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Issettjar tal-kamera</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Issettjar tas-SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Issettjar tal-Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Issettjar tal-Kelda u s-SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Issettjar tal-apparat</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Punti tal-kejl</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Frekwenza tas-sonda Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Katalgu tal-ħsarat</translation>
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
        <translation>Issettjar</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Luminożità tal-iskrin</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unitajiet</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ħin</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingwa</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Tifi awtomatiku</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Informazzjoni dwar l-apparat</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Ebda apparat ikkonnettjat</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Awto-livellar</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Żum waqt l-awto-livellar</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Timbru tal-ħin</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Aħbi l-buttuna tar-ritratt</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n daħla</numerusform>
            <numerusform>%n daħliet</numerusform>
            <numerusform>%n-il daħla</numerusform>
            <numerusform>%n daħla</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Reset tal-fabbrika</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Intensità tad-dawl</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Żum</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Frekwenza tal-individwazzjoni</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Frekwenza tal-emissjoni</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Punti tal-kejl tal-kontametri</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Esponiment manwali</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Skrin</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Verżjoni tas-software</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Numru serjali tal-hardware</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Verżjoni tal-Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Liċenzji</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Ħassar il-punti tal-kejl</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Punt %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Daħla ġdida</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Żgur li trid tħassar id-daħla magħżula?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Żgur li trid tħassar il-fajls magħżula?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Żgur li trid tħassar l-album magħżul?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Album ġdid</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Żgur li trid twarrab il-bidliet?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Jekk jogħġbok qabbad il-batterija</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Il-batterija tal-KELDA hija baxxa ħafna u se tintefa f&apos;10 sekondi</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Żgur li trid terġa&apos; lura għas-settings tal-fabbrika?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Riżultat tal-kejl</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Taġġorna s-software?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Is-software qed jiġi aġġornat.
Jekk jogħġbok la titfix l-unità.
L-apparat jerġa&apos; jixgħel waħdu</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>L-aġġornamenti ma rnexxewx.
Jekk jogħġbok erġa&apos; pprova jew ikkuntattja lis-servizz ta&apos; MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Instabu aġġornamenti tat-TORVA!
Batterija baxxa!
Jekk jogħġbok iċċarġja l-batterija għal &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Instabu aġġornamenti tal-KELDA!
Batterija baxxa!
Jekk jogħġbok iċċarġja l-batterija tat-TORVA għal &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Instabu aġġornamenti tal-KELDA!
Batterija baxxa!
Jekk jogħġbok iċċarġja l-batterija tal-KELDA għal &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Instabu aġġornamenti tal-KELDA!
Batterija baxxa!
Jekk jogħġbok iċċarġja ż-żewġ batteriji għal &gt;50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Qabbad il-batterija esterna</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Batterija baxxa!
Jekk jogħġbok iċċarġja l-batterija tal-KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Qed jikkonnettja mingħajr fili mal-KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Ma setax jikkonnettja mal-Wi-Fi tar-rukkell</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Ma setax jipproċessa l-vidjo tar-rukkell</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Qed jiċċekkja għal aġġornamenti tal-KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Instabu aġġornamenti tal-KELDA. Qed jiċċekkja l-livelli tal-batteriji</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Instabu aġġornamenti tal-KELDA. Trid taġġorna l-KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>Il-KELDA qed tniżżel l-aġġornamenti. Jekk jogħġbok la titfix il-KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>Il-KELDA qed tinstalla l-aġġornamenti. Jekk jogħġbok la titfix il-KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>L-aġġornamenti tal-KELDA ġew installati b&apos;suċċess u issa se terġa&apos; tixgħel</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>L-aġġornamenti tal-KELDA ma rnexxewx.
Jekk jogħġbok erġa&apos; pprova jew ikkuntattja lis-servizz ta&apos; MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>Il-KELDA hija aġġornata</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Kalibrazzjoni tas-Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Żgur li trid tikkonnettja mar-rukkell?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Jekk tixgħel il-hotspot, it-TORVA se tiġi skonnettjata mill-KELDA. Żgur?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Jekk jogħġbok neħħi l-konnettur tal-kamera/rukkell biex tuża l-Wi-Fi</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Żball fil-konnessjoni mar-rukkell. Jekk jogħġbok erġa&apos; pprova</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Żgur li trid tikkonnettja ma&apos; dan l-apparat Bluetooth?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Żgur li trid tiskonnettja minn dan l-apparat Bluetooth?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Il-konnessjoni ma&apos; dan l-apparat Wi-Fi tista&apos; tnaqqas il-prestazzjoni tal-vidjo</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Żgur li trid tħassar l-apparati pparjati kollha?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Żgur li trid tħassar il-punti tal-kejl salvati kollha?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Żgur li trid tpoġġi l-kontametri fuq żero?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>L-aċċessorju laħaq l-ogħla temperatura operattiva.
Ras il-kamera se tkun mitfija sakemm l-aċċessorju jasal għal temperatura sikura</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>Il-karta SD hija mimlija.
Ħassar jew ittrasferixxi l-midja mill-karta SD biex tieħu aktar.</translation>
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
            <numerusform>%n kHz attiv</numerusform>
            <numerusform>%n kHz attiv</numerusform>
            <numerusform>%n kHz attiv</numerusform>
            <numerusform>%n kHz attiv</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz passiv</numerusform>
            <numerusform>%n kHz passiv</numerusform>
            <numerusform>%n kHz passiv</numerusform>
            <numerusform>%n kHz passiv</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Qawwa tas-sonda</translation>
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
        <translation>Mitfi</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Mitfi</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Mitfi</translation>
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
            <numerusform>%n ritratt</numerusform>
            <numerusform>%n ritratti</numerusform>
            <numerusform>%n-il ritratt</numerusform>
            <numerusform>%n ritratt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Issettja l-mogħdija għall-fajl tal-konfigurazzjoni</translation>
    </message>
    <message>
        <source>config</source>
        <translation>konfigurazzjoni</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>itfi l-iskrin USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Issettja t-tip tal-apparat</translation>
    </message>
    <message>
        <source>type</source>
        <translation>tip</translation>
    </message>
</context>
</TS>
