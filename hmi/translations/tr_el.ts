<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Δεν ήταν δυνατή η δημιουργία αρχείου στην κάρτα SD. Δοκιμάστε ξανά.</translation>
    </message>
</context>
<context>
    <name>DeviceScene</name>
    <message>
        <source>Camera</source>
        <translation>Κάμερα</translation>
    </message>
</context>
<context>
    <name>GalleryScene</name>
    <message numerus="yes">
        <source>%n File(s) Selected</source>
        <comment>gallery files multiselect text</comment>
        <translation>
            <numerusform>%n επιλεγμένο αρχείο</numerusform>
            <numerusform>%n επιλεγμένα αρχεία</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n επιλεγμένο άλμπουμ</numerusform>
            <numerusform>%n επιλεγμένα άλμπουμ</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Επεξεργασία συλλογής</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Μετακίνηση σε</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Επεξεργασία άλμπουμ</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Συλλογή</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Άλμπουμ</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Κατάλογος ζημιών</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Δεν είναι δυνατό το άνοιγμα αυτού του αρχείου.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Βάθος</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Ακύρωση</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Προσθήκη</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Διαγραφή</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Δημιουργία</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Απόρριψη</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Μετονομασία</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Επαναφορά</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Ενημέρωση</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Βαθμονόμηση</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Εξισορρόπηση</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Όχι</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Ναι</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>μετρικό</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>αγγλοσαξονικό</translation>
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
        <translation>5 λεπτά</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 λεπτά</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 λεπτά</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Απενεργ.</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n φωτογραφία</numerusform>
            <numerusform>%n φωτογραφίες</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n βίντεο</numerusform>
            <numerusform>%n βίντεο</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Ένταση ήχου</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Τοποθεσία αποθήκευσης</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Διαστάσεις</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Μέγεθος αρχείου</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Δημιουργήθηκε</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Περιεχόμενο</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n βίντεο</numerusform>
            <numerusform>%n βίντεο</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Ρυθμίσεις κάμερας</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Ρυθμίσεις SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Ρυθμίσεις Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Ρυθμίσεις Kelda και SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Ρυθμίσεις συσκευής</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Σημεία μέτρησης</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Συχνότητα πομπού Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Κατάλογος ζημιών</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Σημείο πρόσβασης</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Φωτεινότητα οθόνης</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Μονάδες</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ώρα</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Ημερομηνία</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Γλώσσα</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Αυτόματη απενεργοποίηση</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Πληροφορίες συσκευής</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Καμία συνδεδεμένη συσκευή</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Αυτόματη οριζοντίωση</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Ζουμ κατά την αυτόματη οριζοντίωση</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Χρονική σήμανση</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Απόκρυψη κουμπιού λήψης</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n καταχώριση</numerusform>
            <numerusform>%n καταχωρίσεις</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Επαναφορά εργοστασιακών ρυθμίσεων</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Ένταση φωτισμού</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Ζουμ</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Συχνότητα ανίχνευσης</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Συχνότητα εκπομπής</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Σημεία μέτρησης μετρητή</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Χειροκίνητη έκθεση</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Οθόνη</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Έκδοση λογισμικού</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Σειριακός αριθμός υλικού</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Έκδοση Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Άδειες χρήσης</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Διαγραφή σημείων μέτρησης</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Σημείο %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Νέα καταχώριση</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Θέλετε σίγουρα να διαγράψετε την επιλεγμένη καταχώριση;</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Θέλετε σίγουρα να διαγράψετε τα επιλεγμένα αρχεία;</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Θέλετε σίγουρα να διαγράψετε το επιλεγμένο άλμπουμ;</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Νέο άλμπουμ</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Θέλετε σίγουρα να απορρίψετε τις αλλαγές;</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Συνδέστε την μπαταρία</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Η μπαταρία του KELDA είναι σε κρίσιμο επίπεδο· απενεργοποίηση σε 10 δευτ.</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Θέλετε σίγουρα να επαναφέρετε τις εργοστασιακές ρυθμίσεις;</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Αποτέλεσμα μέτρησης</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Ενημέρωση λογισμικού;</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Ενημέρωση λογισμικού.
Μην απενεργοποιείτε τη μονάδα.
Η συσκευή θα επανεκκινηθεί αυτόματα</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Η ενημέρωση απέτυχε.
Δοκιμάστε ξανά ή επικοινωνήστε με το σέρβις της MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Βρέθηκαν ενημερώσεις TORVA!
Χαμηλή μπαταρία!
Φορτίστε την μπαταρία πάνω από 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Βρέθηκαν ενημερώσεις KELDA!
Χαμηλή μπαταρία!
Φορτίστε την μπαταρία του TORVA πάνω από 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Βρέθηκαν ενημερώσεις KELDA!
Χαμηλή μπαταρία!
Φορτίστε την μπαταρία του KELDA πάνω από 50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Βρέθηκαν ενημερώσεις KELDA!
Χαμηλή μπαταρία!
Φορτίστε και τις δύο μπαταρίες πάνω από 50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Συνδέστε την εξωτερική μπαταρία</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Χαμηλή μπαταρία!
Φορτίστε την μπαταρία του KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Ασύρματη σύνδεση με το KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Αδυναμία σύνδεσης στο Wi-Fi του καρουλιού</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Αδυναμία επεξεργασίας του βίντεο του καρουλιού</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Έλεγχος για ενημερώσεις KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Βρέθηκαν ενημερώσεις KELDA. Έλεγχος επιπέδων μπαταρίας</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Βρέθηκαν ενημερώσεις KELDA. Θέλετε να ενημερώσετε το KELDA;</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>Το KELDA λαμβάνει ενημερώσεις. Μην απενεργοποιείτε το KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>Το KELDA εγκαθιστά ενημερώσεις. Μην απενεργοποιείτε το KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Οι ενημερώσεις KELDA εγκαταστάθηκαν με επιτυχία· το KELDA θα επανεκκινηθεί τώρα</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Η ενημέρωση του KELDA απέτυχε.
Δοκιμάστε ξανά ή επικοινωνήστε με το σέρβις της MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>Το KELDA είναι ενημερωμένο</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Βαθμονόμηση Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Θέλετε σίγουρα να συνδεθείτε στο καρούλι;</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Η ενεργοποίηση του σημείου πρόσβασης θα αποσυνδέσει το TORVA από το KELDA. Είστε σίγουροι;</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Αφαιρέστε τον σύνδεσμο κάμερας/καρουλιού για να χρησιμοποιήσετε το Wi-Fi</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Σφάλμα σύνδεσης με το καρούλι. Δοκιμάστε ξανά</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Θέλετε σίγουρα να συνδεθείτε σε αυτήν τη συσκευή Bluetooth;</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Θέλετε σίγουρα να αποσυνδεθείτε από αυτήν τη συσκευή Bluetooth;</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Η σύνδεση σε αυτήν τη συσκευή Wi-Fi μπορεί να επιβραδύνει το βίντεο</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Θέλετε σίγουρα να διαγράψετε όλες τις συζευγμένες συσκευές;</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Θέλετε σίγουρα να διαγράψετε όλα τα αποθηκευμένα σημεία μέτρησης;</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Θέλετε σίγουρα να μηδενίσετε τον μετρητή;</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Το εξάρτημα έφτασε στη μέγιστη θερμοκρασία λειτουργίας.
Η κεφαλή της κάμερας θα απενεργοποιηθεί μέχρι το εξάρτημα να επανέλθει σε ασφαλή θερμοκρασία</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>Η κάρτα SD είναι πλήρης.
Διαγράψτε ή μεταφέρετε αρχεία από την κάρτα SD για να καταγράψετε περισσότερα.</translation>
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
            <numerusform>%n kHz ενεργό</numerusform>
            <numerusform>%n kHz ενεργό</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz παθητικό</numerusform>
            <numerusform>%n kHz παθητικό</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Τροφοδοσία πομπού</translation>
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
        <translation>Απενεργ.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Απενεργ.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Απενεργ.</translation>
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
            <numerusform>%n φωτογραφία</numerusform>
            <numerusform>%n φωτογραφίες</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Ορισμός διαδρομής του αρχείου ρυθμίσεων</translation>
    </message>
    <message>
        <source>config</source>
        <translation>ρυθμίσεις</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>απενεργοποίηση της οθόνης USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Ορισμός τύπου συσκευής</translation>
    </message>
    <message>
        <source>type</source>
        <translation>τύπος</translation>
    </message>
</context>
</TS>
