<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Impossibile creare un file sulla scheda SD. Riprovare.</translation>
    </message>
</context>
<context>
    <name>DeviceScene</name>
    <message>
        <source>Camera</source>
        <translation>Telecamera</translation>
    </message>
</context>
<context>
    <name>GalleryScene</name>
    <message numerus="yes">
        <source>%n File(s) Selected</source>
        <comment>gallery files multiselect text</comment>
        <translation>
            <numerusform>%n file selezionato</numerusform>
            <numerusform>%n file selezionati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n album selezionato</numerusform>
            <numerusform>%n album selezionati</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Modifica galleria</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Sposta in</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Modifica album</translation>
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
        <translation>Album</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Catalogo danni</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Impossibile aprire questo file.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Profondità</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Calibrazione</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Bilanciamento</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Sì</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrico</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>imperiale</translation>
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
        <translation>15 minuti</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minuti</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n foto</numerusform>
            <numerusform>%n foto</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n video</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensioni</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Dimensione file</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creato</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenuto</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n video</numerusform>
            <numerusform>%n video</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Impostazioni telecamera</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Impostazioni SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Impostazioni Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Impostazioni Kelda e SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Impostazioni dispositivo</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Punti di misura</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Frequenza sonda Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Catalogo danni</translation>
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
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Luminosità schermo</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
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
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Spegnimento automatico</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Informazioni dispositivo</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Nessun dispositivo connesso</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Autolivellamento</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Zoom durante l&apos;autolivellamento</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Marca temporale</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Nascondi pulsante di scatto</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n voce</numerusform>
            <numerusform>%n voci</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Ripristino impostazioni di fabbrica</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Intensità luce</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Frequenza di rilevamento</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Frequenza di emissione</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Punti di misura del contametri</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Esposizione manuale</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Schermo</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Versione software</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Numero di serie hardware</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Versione Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licenze</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Cancella punti di misura</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Punto %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Nuova voce</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Eliminare davvero la voce selezionata?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Eliminare davvero i file selezionati?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Eliminare davvero l&apos;album selezionato?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Nuovo album</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Scartare davvero le modifiche?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Collegare la batteria</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>La batteria KELDA è quasi scarica; spegnimento tra 10 s</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Ripristinare davvero le impostazioni di fabbrica?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Risultato della misura</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Aggiornare il software?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Aggiornamento del software.
Non spegnere l&apos;unità.
Il dispositivo si riavvierà automaticamente</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Aggiornamento non riuscito.
Riprovare o contattare l&apos;assistenza MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Aggiornamenti TORVA disponibili!
Batteria scarica!
Caricare la batteria oltre il 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Aggiornamenti KELDA disponibili!
Batteria scarica!
Caricare la batteria TORVA oltre il 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Aggiornamenti KELDA disponibili!
Batteria scarica!
Caricare la batteria KELDA oltre il 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Aggiornamenti KELDA disponibili!
Batteria scarica!
Caricare entrambe le batterie oltre il 50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Collegare la batteria esterna</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Batteria scarica!
Caricare la batteria KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Connessione wireless alla KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Impossibile connettersi al Wi-Fi dell&apos;avvolgitore</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Impossibile elaborare il video dell&apos;avvolgitore</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Ricerca aggiornamenti KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Aggiornamenti KELDA disponibili. Verifica del livello delle batterie</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Aggiornamenti KELDA disponibili. Aggiornare la KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>La KELDA sta scaricando gli aggiornamenti. Non spegnere la KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>La KELDA sta installando gli aggiornamenti. Non spegnere la KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Gli aggiornamenti KELDA sono stati installati; la KELDA verrà riavviata</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Aggiornamento KELDA non riuscito.
Riprovare o contattare l&apos;assistenza MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>La KELDA è aggiornata</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Calibrazione Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Connettersi davvero all&apos;avvolgitore?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Attivando l&apos;hotspot la TORVA verrà disconnessa dalla KELDA. Continuare?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Scollegare il connettore telecamera/avvolgitore per usare il Wi-Fi</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Errore di connessione all&apos;avvolgitore. Riprovare</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Connettersi davvero a questo dispositivo Bluetooth?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Disconnettersi davvero da questo dispositivo Bluetooth?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>La connessione a questo dispositivo Wi-Fi può rallentare il video</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Eliminare davvero tutti i dispositivi associati?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Eliminare davvero tutti i punti di misura salvati?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Azzerare davvero il contametri?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>L&apos;accessorio ha raggiunto la temperatura massima di esercizio.
La testa della telecamera resterà disattivata finché l&apos;accessorio non tornerà a una temperatura sicura</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>La scheda SD è piena.
Eliminare o trasferire file dalla scheda SD per acquisirne altri.</translation>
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
            <numerusform>%n kHz attivo</numerusform>
            <numerusform>%n kHz attivo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz passivo</numerusform>
            <numerusform>%n kHz passivo</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Alimentazione sonda</translation>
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
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Disattivato</translation>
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
            <numerusform>%n foto</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Imposta il percorso del file di configurazione</translation>
    </message>
    <message>
        <source>config</source>
        <translation>config</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>disattiva la schermata USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Imposta il tipo di dispositivo</translation>
    </message>
    <message>
        <source>type</source>
        <translation>tipo</translation>
    </message>
</context>
</TS>
