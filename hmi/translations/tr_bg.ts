<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Не можа да бъде създаден файл на SD картата. Опитайте отново.</translation>
    </message>
</context>
<context>
    <name>DeviceScene</name>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
</context>
<context>
    <name>GalleryScene</name>
    <message numerus="yes">
        <source>%n File(s) Selected</source>
        <comment>gallery files multiselect text</comment>
        <translation>
            <numerusform>%n избран файл</numerusform>
            <numerusform>%n избрани файла</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>%n избран албум</numerusform>
            <numerusform>%n избрани албума</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Редактиране на галерията</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Премести в</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Редактиране на албума</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Галерия</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Албум</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Каталог на повредите</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Този файл не може да бъде отворен.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Дълбочина</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Прекрати</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Добави</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Изтрий</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Създай</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Отхвърли</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Преименувай</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Нулирай</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Актуализирай</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Калибриране</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Балансиране</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Не</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Да</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>метрична</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>имперска</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>фт</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 минути</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 минути</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 минути</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Изкл.</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n снимка</numerusform>
            <numerusform>%n снимки</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n видео</numerusform>
            <numerusform>%n видеа</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Сила на звука</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Местоположение</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Размери</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Размер на файла</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Създаден</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Съдържание</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n видео</numerusform>
            <numerusform>%n видеа</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Настройки на камерата</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Настройки на SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Настройки на Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Настройки на Kelda и SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Настройки на устройството</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Точки на измерване</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Честота на сондата Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Каталог на повредите</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Точка за достъп</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Яркост на екрана</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Мерни единици</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Език</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Автоматично изключване</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Информация за устройството</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Няма свързано устройство</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Самонивелиране</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Мащабиране при самонивелиране</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Времеви печат</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Скрий бутона за заснемане</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n запис</numerusform>
            <numerusform>%n записа</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Фабрични настройки</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Интензитет на светлината</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Мащабиране</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Честота на откриване</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Честота на излъчване</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Точки на измерване на брояча</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Ръчна експозиция</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Екран</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Версия на софтуера</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Сериен номер на хардуера</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Версия на Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Лицензи</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Изчисти точките на измерване</translation>
    </message>
    <message>
        <source>Lap %1</source>
        <translation>Точка %1</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>New Entry</source>
        <comment>Enter new damage catalog item popup</comment>
        <translation>Нов запис</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Наистина ли искате да изтриете избрания запис?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Наистина ли искате да изтриете избраните файлове?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Наистина ли искате да изтриете избрания албум?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Нов албум</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Наистина ли искате да отхвърлите промените?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Моля, поставете батерията</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Батерията на KELDA е критично изтощена; изключване след 10 сек.</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Наистина ли искате да възстановите фабричните настройки?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Резултат от измерването</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Актуализиране на софтуера?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Софтуерът се актуализира.
Моля, не изключвайте уреда.
Устройството ще се рестартира автоматично</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Актуализацията е неуспешна.
Опитайте отново или се свържете със сервиза на MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Открити са актуализации за TORVA!
Ниска батерия!
Моля, заредете батерията до &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Открити са актуализации за KELDA!
Ниска батерия!
Моля, заредете батерията на TORVA до &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Открити са актуализации за KELDA!
Ниска батерия!
Моля, заредете батерията на KELDA до &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Открити са актуализации за KELDA!
Ниска батерия!
Моля, заредете двете батерии до &gt;50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Свържете външната батерия</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Ниска батерия!
Моля, заредете батерията на KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Безжично свързване с KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Неуспешно свързване с Wi-Fi на макарата</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Неуспешна обработка на видеото от макарата</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Проверка за актуализации на KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Открити са актуализации за KELDA. Проверка на нивата на батериите</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Открити са актуализации за KELDA. Искате ли да актуализирате KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA изтегля актуализации. Моля, не изключвайте KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA инсталира актуализации. Моля, не изключвайте KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Актуализациите на KELDA са инсталирани успешно; KELDA ще се рестартира</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Актуализацията на KELDA е неуспешна.
Опитайте отново или се свържете със сервиза на MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA е актуализирана</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Калибриране на Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Наистина ли искате да се свържете с макарата?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Включването на точката за достъп ще прекъсне връзката на TORVA с KELDA. Сигурни ли сте?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Извадете конектора на камерата/макарата, за да използвате Wi-Fi</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Грешка при свързване с макарата. Опитайте отново</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Наистина ли искате да се свържете с това Bluetooth устройство?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Наистина ли искате да прекъснете връзката с това Bluetooth устройство?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Свързването с това Wi-Fi устройство може да забави видеото</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Наистина ли искате да изтриете всички сдвоени устройства?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Наистина ли искате да изтриете всички запазени точки на измерване?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Наистина ли искате да нулирате брояча?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Аксесоарът достигна максималната работна температура.
Камерата ще бъде изключена, докато аксесоарът не достигне безопасна температура</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>SD картата е пълна.
Изтрийте или прехвърлете файлове от SD картата, за да записвате още.</translation>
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
            <numerusform>%n kHz активен</numerusform>
            <numerusform>%n kHz активен</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n kHz пасивен</numerusform>
            <numerusform>%n kHz пасивен</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Захранване на сондата</translation>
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
        <translation>Изкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Изкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Изкл.</translation>
    </message>
    <message>
        <source>%1m</source>
        <comment>metric units in the status bar</comment>
        <translation>%1м</translation>
    </message>
    <message>
        <source>%1ft</source>
        <comment>imperial units in the status bar</comment>
        <translation>%1фт</translation>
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
            <numerusform>%n снимка</numerusform>
            <numerusform>%n снимки</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Задаване на пътя до конфигурационния файл</translation>
    </message>
    <message>
        <source>config</source>
        <translation>конфигурация</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>изключване на екрана USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Задаване на типа на устройството</translation>
    </message>
    <message>
        <source>type</source>
        <translation>тип</translation>
    </message>
</context>
</TS>
