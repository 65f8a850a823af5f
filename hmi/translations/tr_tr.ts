<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>SD kartta dosya oluşturulamadı. Lütfen tekrar deneyin.</translation>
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
            <numerusform>%n dosya seçildi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n albüm seçildi</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Galeriyi düzenle</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Taşı</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Albümü düzenle</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Galeri</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Albüm</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Hasar kataloğu</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Bu dosya açılamıyor.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Derinlik</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Oluştur</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Vazgeç</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Yeniden adlandır</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Sıfırla</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Güncelle</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Kalibrasyon</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Dengeleme</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Hayır</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Evet</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>metrik</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>emperyal</translation>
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
        <translation>5 dakika</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 dakika</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 dakika</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Kapalı</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n fotoğraf</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n video</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Ses düzeyi</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Depolama konumu</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Boyutlar</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Dosya boyutu</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Oluşturulma</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>İçerik</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n video</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Kamera ayarları</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>SONAK ayarları</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Kelda ayarları</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Kelda ve SONAK ayarları</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Cihaz ayarları</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Ölçüm noktaları</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Kelda sonda frekansı</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Hasar kataloğu</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Erişim noktası</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ayarlar</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Ekran parlaklığı</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Birimler</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Saat</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Tarih</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Dil</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Otomatik kapanma</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Cihaz bilgileri</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Bağlı cihaz yok</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Otomatik seviyeleme</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Otomatik seviyelemede yakınlaştırma</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Zaman damgası</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Çekim düğmesini gizle</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n kayıt</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Fabrika ayarları</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Işık yoğunluğu</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Yakınlaştırma</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Algılama frekansı</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Yayın frekansı</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Metre sayacı ölçüm noktaları</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Manuel pozlama</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Ekran</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Yazılım sürümü</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Donanım seri numarası</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Kelda sürümü</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Lisanslar</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Ölçüm noktalarını temizle</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Nokta %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Yeni kayıt</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Seçili kaydı silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Seçili dosyaları silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Seçili albümü silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Yeni albüm</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Değişiklikleri gerçekten atmak istiyor musunuz?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Lütfen bataryayı takın</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>KELDA bataryası kritik düzeyde düşük; 10 sn içinde kapanacak</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Fabrika ayarlarına dönmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Ölçüm sonucu</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Yazılım güncellensin mi?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Yazılım güncelleniyor.
Lütfen cihazı kapatmayın.
Cihaz otomatik olarak yeniden başlayacak</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Güncelleme başarısız oldu.
Lütfen tekrar deneyin veya MORVANTIS servisiyle iletişime geçin</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>TORVA güncellemeleri bulundu!
Batarya zayıf!
Lütfen bataryayı yüzde 50&apos;nin üzerine şarj edin</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>KELDA güncellemeleri bulundu!
Batarya zayıf!
Lütfen TORVA bataryasını yüzde 50&apos;nin üzerine şarj edin</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>KELDA güncellemeleri bulundu!
Batarya zayıf!
Lütfen KELDA bataryasını yüzde 50&apos;nin üzerine şarj edin</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>KELDA güncellemeleri bulundu!
Batarya zayıf!
Lütfen her iki bataryayı yüzde 50&apos;nin üzerine şarj edin</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Harici bataryayı takın</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Batarya zayıf!
Lütfen KELDA bataryasını şarj edin</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>KELDA&apos;ya kablosuz bağlanılıyor...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Makaranın Wi-Fi ağına bağlanılamadı</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Makara videosu işlenemedi</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>KELDA güncellemeleri denetleniyor</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>KELDA güncellemeleri bulundu. Batarya düzeyleri denetleniyor</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>KELDA güncellemeleri bulundu. KELDA güncellensin mi?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA güncellemeleri indiriyor. Lütfen KELDA&apos;yı kapatmayın</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA güncellemeleri yüklüyor. Lütfen KELDA&apos;yı kapatmayın</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>KELDA güncellemeleri başarıyla yüklendi; KELDA şimdi yeniden başlatılacak</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>KELDA güncellemesi başarısız oldu.
Lütfen tekrar deneyin veya MORVANTIS servisiyle iletişime geçin</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA güncel</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Sonak kalibrasyonu</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Makaraya bağlanmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Erişim noktasını açmak TORVA&apos;nın KELDA ile bağlantısını kesecek. Emin misiniz?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Wi-Fi&apos;yi kullanmak için kamera/makara konektörünü çıkarın</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Makaraya bağlanırken hata oluştu. Lütfen tekrar deneyin</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Bu Bluetooth cihazına bağlanmak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Bu Bluetooth cihazıyla bağlantıyı kesmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Bu Wi-Fi cihazına bağlanmak videoyu yavaşlatabilir</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Eşleştirilmiş tüm cihazları silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Kaydedilmiş tüm ölçüm noktalarını silmek istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Metre sayacını sıfırlamak istediğinizden emin misiniz?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Aksesuar en yüksek çalışma sıcaklığına ulaştı.
Aksesuar güvenli sıcaklığa inene kadar kamera kafası devre dışı kalacak</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>SD kart dolu.
Daha fazla kayıt için SD karttaki medyayı silin veya aktarın.</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 50Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 60Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 640Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Active</source>
        <comment>SONAK frequency slider value of 33KHz active</comment>
        <translation>
            <numerusform>%n kHz aktif</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz pasif</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Sonda gücü</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>
            <numerusform>%n Hz</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>
            <numerusform>%n kHz</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Kapalı</translation>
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
            <numerusform>%n fotoğraf</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Yapılandırma dosyasının yolunu ayarla</translation>
    </message>
    <message>
        <source>config</source>
        <translation>yapılandırma</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>MSDC USB açılış ekranını devre dışı bırak</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Cihaz türünü ayarla</translation>
    </message>
    <message>
        <source>type</source>
        <translation>tür</translation>
    </message>
</context>
</TS>
