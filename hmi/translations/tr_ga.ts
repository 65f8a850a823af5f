<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ga_IE">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Níorbh fhéidir comhad a chruthú ar an gcárta SD. Bain triail eile as.</translation>
    </message>
</context>
<context>
    <name>DeviceScene</name>
    <message>
        <source>Camera</source>
        <translation>Ceamara</translation>
    </message>
</context>
<context>
    <name>GalleryScene</name>
    <message numerus="yes">
        <source>%n File(s) Selected</source>
        <comment>gallery files multiselect text</comment>
        <translation>
            <numerusform>Comhaid roghnaithe: %n</numerusform>
            <numerusform>Comhaid roghnaithe: %n</numerusform>
            <numerusform>Comhaid roghnaithe: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>Albaim roghnaithe: %n</numerusform>
            <numerusform>Albaim roghnaithe: %n</numerusform>
            <numerusform>Albaim roghnaithe: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Cuir an gailearaí in eagar</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Bog go</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Cuir an t-albam in eagar</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Gailearaí</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Albam</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Catalóg damáiste</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Ní féidir an comhad seo a oscailt.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Doimhneacht</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Tobscoir</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Cuir leis</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Scrios</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Cruthaigh</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Caith i leataobh</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Athainmnigh</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Athshocraigh</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Nuashonraigh</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Calabrú</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Cothromú</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Níl</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Tá</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>méadrach</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>impiriúil</translation>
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
        <translation>5 nóiméad</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 nóiméad</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 nóiméad</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>As</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>Grianghraif: %n</numerusform>
            <numerusform>Grianghraif: %n</numerusform>
            <numerusform>Grianghraif: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>Físeáin: %n</numerusform>
            <numerusform>Físeáin: %n</numerusform>
            <numerusform>Físeáin: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Airde</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Suíomh stórála</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Toisí</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Méid an chomhaid</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Cruthaithe</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Ábhar</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>Físeáin: %n</numerusform>
            <numerusform>Físeáin: %n</numerusform>
            <numerusform>Físeáin: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Socruithe an cheamara</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Socruithe SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Socruithe Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Socruithe Kelda agus SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Socruithe an ghléis</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Pointí tomhais</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Minicíocht tóireadóra Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Catalóg damáiste</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Ball te</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Socruithe</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Gile an scáileáin</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Aonaid</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Am</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dáta</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Teanga</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Múchadh uathoibríoch</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Faisnéis faoin ngléas</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Níl aon ghléas ceangailte</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Féinleibhéalú</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Zúmáil le linn féinleibhéalaithe</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Stampa ama</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Folaigh an cnaipe gabhála</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n iontráil</numerusform>
            <numerusform>%n iontráil</numerusform>
            <numerusform>%n iontráil</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Athshocrú monarchan</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Déine an tsolais</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zúmáil</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Minicíocht bhraite</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Minicíocht astaíochta</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Pointí tomhais an áiritheora</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Nochtadh láimhe</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Scáileán</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Leagan bogearraí</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Sraithuimhir chrua-earraí</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Leagan Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Ceadúnais</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Glan na pointí tomhais</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Pointe %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Iontráil nua</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>An bhfuil tú cinnte gur mian leat an iontráil roghnaithe a scriosadh?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>An bhfuil tú cinnte gur mian leat na comhaid roghnaithe a scriosadh?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>An bhfuil tú cinnte gur mian leat an t-albam roghnaithe a scriosadh?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Albam nua</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>An bhfuil tú cinnte gur mian leat na hathruithe a chaitheamh i leataobh?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Ceangail an ceallra, le do thoil</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Tá ceallra KELDA an-íseal agus múchfar é i gceann 10 soic.</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>An bhfuil tú cinnte gur mian leat na réamhshocruithe monarchan a athbhunú?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Toradh an tomhais</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Nuashonraigh na bogearraí?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Bogearraí á nuashonrú.
Ná múch an t-aonad.
Atosóidh an gléas go huathoibríoch</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Theip ar na nuashonruithe.
Bain triail eile as nó déan teagmháil le seirbhís MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Fuarthas nuashonruithe TORVA!
Ceallra íseal!
Luchtaigh an ceallra go &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Fuarthas nuashonruithe KELDA!
Ceallra íseal!
Luchtaigh ceallra TORVA go &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Fuarthas nuashonruithe KELDA!
Ceallra íseal!
Luchtaigh ceallra KELDA go &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Fuarthas nuashonruithe KELDA!
Ceallra íseal!
Luchtaigh an dá cheallra go &gt;50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Ceangail an ceallra seachtrach</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Ceallra íseal!
Luchtaigh ceallra KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Ag ceangal gan sreang le KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Níorbh fhéidir ceangal le Wi-Fi an ríl</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Níorbh fhéidir físeán an ríl a phróiseáil</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Ag seiceáil le haghaidh nuashonruithe KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Fuarthas nuashonruithe KELDA. Leibhéil na gceallraí á seiceáil</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Fuarthas nuashonruithe KELDA. An mian leat KELDA a nuashonrú?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>Tá nuashonruithe á n-íoslódáil ag KELDA. Ná múch KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>Tá nuashonruithe á suiteáil ag KELDA. Ná múch KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Suiteáladh nuashonruithe KELDA go rathúil agus atosófar anois é</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Theip ar nuashonruithe KELDA.
Bain triail eile as nó déan teagmháil le seirbhís MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>Tá KELDA cothrom le dáta</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Calabrú Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>An bhfuil tú cinnte gur mian leat ceangal leis an ríl?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Dícheanglófar TORVA ó KELDA má chumasaítear an ball te. An bhfuil tú cinnte?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Bain nascóir an cheamara/an ríl chun Wi-Fi a úsáid</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Earráid ag ceangal leis an ríl. Bain triail eile as</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>An bhfuil tú cinnte gur mian leat ceangal leis an ngléas Bluetooth seo?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>An bhfuil tú cinnte gur mian leat dícheangal ón ngléas Bluetooth seo?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>D&apos;fhéadfadh ceangal leis an ngléas Wi-Fi seo an físeán a mhoilliú</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>An bhfuil tú cinnte gur mian leat gach gléas péireáilte a scriosadh?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>An bhfuil tú cinnte gur mian leat gach pointe tomhais sábháilte a scriosadh?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>An bhfuil tú cinnte gur mian leat an t-áiritheoir a chur ar nialas?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Shroich an gabhálas an teocht oibríochta is airde.
Díchumasófar ceann an cheamara go dtí go mbeidh an gabhálas ag teocht shábháilte</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>Tá an cárta SD lán.
Scrios nó aistrigh meáin ón gcárta SD chun tuilleadh a ghabháil.</translation>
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
            <numerusform>%n kHz gníomhach</numerusform>
            <numerusform>%n kHz gníomhach</numerusform>
            <numerusform>%n kHz gníomhach</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz éighníomhach</numerusform>
            <numerusform>%n kHz éighníomhach</numerusform>
            <numerusform>%n kHz éighníomhach</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Cumhacht an tóireadóra</translation>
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
        <translation>As</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>As</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>As</translation>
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
            <numerusform>Grianghraif: %n</numerusform>
            <numerusform>Grianghraif: %n</numerusform>
            <numerusform>Grianghraif: %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Socraigh conair an chomhaid cumraíochta</translation>
    </message>
    <message>
        <source>config</source>
        <translation>cumraíocht</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>díchumasaigh scáileán USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Socraigh cineál an ghléis</translation>
    </message>
    <message>
        <source>type</source>
        <translation>cineál</translation>
    </message>
</context>
</TS>
