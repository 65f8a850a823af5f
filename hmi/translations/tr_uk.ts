<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>CaptureRefusedNotice</name>
    <message>
        <source>No file could be created on the SD card. Please try again.</source>
        <translation>Не вдалося створити файл на SD-картці. Спробуйте ще раз.</translation>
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
            <numerusform>Вибрано %n файл</numerusform>
            <numerusform>Вибрано %n файли</numerusform>
            <numerusform>Вибрано %n файлів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Album(s) Selected</source>
        <comment>gallery albums multiselect text</comment>
        <translation>
            <numerusform>Вибрано %n альбом</numerusform>
            <numerusform>Вибрано %n альбоми</numerusform>
            <numerusform>Вибрано %n альбомів</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit Gallery</source>
        <comment>title viewed when the gallery is in edit mode</comment>
        <translation>Редагувати галерею</translation>
    </message>
    <message>
        <source>Move to</source>
        <translation>Перемістити до</translation>
    </message>
    <message>
        <source>Edit Album</source>
        <translation>Редагувати альбом</translation>
    </message>
</context>
<context>
    <name>GalleryToolbar</name>
    <message>
        <source>Gallery</source>
        <translation>Галерея</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Альбом</translation>
    </message>
</context>
<context>
    <name>MediaViewerScene</name>
    <message>
        <source>Damage Catalog</source>
        <translation>Каталог пошкоджень</translation>
    </message>
    <message>
        <source>This file cannot be opened.</source>
        <translation>Цей файл неможливо відкрити.</translation>
    </message>
</context>
<context>
    <name>MorvPopup</name>
    <message>
        <source>Depth</source>
        <translation>Глибина</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Abort</source>
        <comment>Abort popup button</comment>
        <translation>Перервати</translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Add popup button</comment>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete popup button</comment>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Create</source>
        <comment>Create popup button</comment>
        <translation>Створити</translation>
    </message>
    <message>
        <source>Discard</source>
        <comment>Discard popup button</comment>
        <translation>Відхилити</translation>
    </message>
    <message>
        <source>Rename</source>
        <comment>Rename popup button</comment>
        <translation>Перейменувати</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>Reset popup button</comment>
        <translation>Скинути</translation>
    </message>
    <message>
        <source>OK</source>
        <comment>OK popup button</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>Update popup button</comment>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>Calibration</source>
        <comment>Calibrate Sonak Popup Button</comment>
        <translation>Калібрування</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>Balance Sonak Popup Button</comment>
        <translation>Балансування</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No Popup Button</comment>
        <translation>Ні</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>No Popup Button</comment>
        <translation>Так</translation>
    </message>
    <message>
        <source>metric</source>
        <translation>метрична</translation>
    </message>
    <message>
        <source>imperial</source>
        <translation>імперська</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>фут</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 хвилин</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 хвилин</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 хвилин</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Вимк.</translation>
    </message>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <comment># of photos on the album info</comment>
        <translation>
            <numerusform>%n фото</numerusform>
            <numerusform>%n фото</numerusform>
            <numerusform>%n фото</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album info</comment>
        <translation>
            <numerusform>%n відео</numerusform>
            <numerusform>%n відео</numerusform>
            <numerusform>%n відео</numerusform>
        </translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Гучність</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>Місце зберігання</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Розміри</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>Розмір файлу</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Створено</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Вміст</translation>
    </message>
    <message numerus="yes">
        <source>%n video(s)</source>
        <comment># of videos on the album details</comment>
        <translation>
            <numerusform>%n відео</numerusform>
            <numerusform>%n відео</numerusform>
            <numerusform>%n відео</numerusform>
        </translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>Налаштування камери</translation>
    </message>
    <message>
        <source>SONAK Settings</source>
        <translation>Налаштування SONAK</translation>
    </message>
    <message>
        <source>Kelda Settings</source>
        <translation>Налаштування Kelda</translation>
    </message>
    <message>
        <source>Kelda &amp; SONAK Settings</source>
        <translation>Налаштування Kelda і SONAK</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Налаштування пристрою</translation>
    </message>
    <message>
        <source>Lap Information</source>
        <translation>Точки вимірювання</translation>
    </message>
    <message>
        <source>Kelda Sonde Frequency</source>
        <translation>Частота зонда Kelda</translation>
    </message>
    <message>
        <source>Damage Catalog</source>
        <translation>Каталог пошкоджень</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>Точка доступу</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Screen Brightness</source>
        <translation>Яскравість екрана</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Одиниці</translation>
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
        <translation>Мова</translation>
    </message>
    <message>
        <source>Auto-Off</source>
        <translation>Автовимкнення</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Інформація про пристрій</translation>
    </message>
    <message>
        <source>No Device Connected</source>
        <translation>Немає підключеного пристрою</translation>
    </message>
    <message>
        <source>Self-leveling</source>
        <translation>Самовирівнювання</translation>
    </message>
    <message>
        <source>Zoom while self-leveling</source>
        <translation>Масштабування під час самовирівнювання</translation>
    </message>
    <message>
        <source>Time Stamp</source>
        <translation>Позначка часу</translation>
    </message>
    <message>
        <source>Hide capture button</source>
        <translation>Приховати кнопку зйомки</translation>
    </message>
    <message numerus="yes">
        <source>%n Entries</source>
        <comment>number of damage catalog entries</comment>
        <translation>
            <numerusform>%n запис</numerusform>
            <numerusform>%n записи</numerusform>
            <numerusform>%n записів</numerusform>
        </translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Заводські налаштування</translation>
    </message>
    <message>
        <source>Light Intensity</source>
        <translation>Інтенсивність світла</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Detection Frequency</source>
        <translation>Частота виявлення</translation>
    </message>
    <message>
        <source>Emission Frequency</source>
        <translation>Частота випромінювання</translation>
    </message>
    <message>
        <source>Meter Counter Laps</source>
        <translation>Точки вимірювання лічильника</translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Ручна експозиція</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Екран</translation>
    </message>
    <message>
        <source>Software Version</source>
        <translation>Версія програми</translation>
    </message>
    <message>
        <source>Hardware Serial</source>
        <translation>Серійний номер обладнання</translation>
    </message>
    <message>
        <source>Kelda Version</source>
        <translation>Версія Kelda</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Ліцензії</translation>
    </message>
    <message>
        <source>Clear Laps</source>
        <translation>Очистити точки вимірювання</translation>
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
        <translation>Новий запис</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected entry?</source>
        <comment>delete media popup</comment>
        <translation>Ви дійсно бажаєте видалити вибраний запис?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected files?</source>
        <comment>delete media popup</comment>
        <translation>Ви дійсно бажаєте видалити вибрані файли?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected album?</source>
        <comment>delete album popup</comment>
        <translation>Ви дійсно бажаєте видалити вибраний альбом?</translation>
    </message>
    <message>
        <source>New Album</source>
        <comment>Enter new album popup</comment>
        <translation>Новий альбом</translation>
    </message>
    <message>
        <source>Do you really want to discard the changes?</source>
        <comment>popup to discard image editor changes</comment>
        <translation>Ви дійсно бажаєте відхилити зміни?</translation>
    </message>
    <message>
        <source>Please plugin the battery</source>
        <comment>metabo removal popup</comment>
        <translation>Підключіть акумулятор</translation>
    </message>
    <message>
        <source>KELDA battery is critically low and will now shutdown in 10 sec</source>
        <comment>Kelda Shutdown popup</comment>
        <translation>Акумулятор KELDA критично розряджений; вимкнення через 10 с</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to factory defaults?</source>
        <comment>factory reset popup</comment>
        <translation>Ви дійсно бажаєте відновити заводські налаштування?</translation>
    </message>
    <message>
        <source>Measurement result</source>
        <comment>sonak measurement popup</comment>
        <translation>Результат вимірювання</translation>
    </message>
    <message>
        <source>Update Software?</source>
        <comment>software update popup</comment>
        <translation>Оновити програму?</translation>
    </message>
    <message>
        <source>Updating Software.
Please do not turn off the unit.
Device reboots automatically</source>
        <comment>software updating and dont turn off unit popup</comment>
        <translation>Оновлення програми.
Не вимикайте пристрій.
Пристрій перезапуститься автоматично</translation>
    </message>
    <message>
        <source>Updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>torva software update failed</comment>
        <translation>Не вдалося оновити.
Спробуйте ще раз або зверніться до сервісу MORVANTIS</translation>
    </message>
    <message>
        <source>TORVA updates found!
Battery low!
Please charge battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Знайдено оновлення TORVA!
Низький заряд акумулятора!
Зарядіть акумулятор до &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge TORVA battery to &gt;50%</source>
        <comment>Morv FW batt check fail</comment>
        <translation>Знайдено оновлення KELDA!
Низький заряд акумулятора!
Зарядіть акумулятор TORVA до &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge KELDA battery to &gt;50%</source>
        <comment>Reel FW batt check fail</comment>
        <translation>Знайдено оновлення KELDA!
Низький заряд акумулятора!
Зарядіть акумулятор KELDA до &gt;50%</translation>
    </message>
    <message>
        <source>KELDA updates found!
Battery low!
Please charge both batteries to &gt;50%</source>
        <comment>Morv&amp;Reel FW batt check fail</comment>
        <translation>Знайдено оновлення KELDA!
Низький заряд акумулятора!
Зарядіть обидва акумулятори до &gt;50%</translation>
    </message>
    <message>
        <source>Plug In External Battery</source>
        <comment>metabo unplugged popup</comment>
        <translation>Підключіть зовнішній акумулятор</translation>
    </message>
    <message>
        <source>Battery low!
 Please charge KELDA battery</source>
        <comment>Kelda Batt unplugged popup</comment>
        <translation>Низький заряд акумулятора!
Зарядіть акумулятор KELDA</translation>
    </message>
    <message>
        <source>Wirelessly connecting to the KELDA...</source>
        <comment>reel connecting popup</comment>
        <translation>Бездротове підключення до KELDA...</translation>
    </message>
    <message>
        <source>Could not connect to Reel Wifi</source>
        <comment>reel wifi error popup</comment>
        <translation>Не вдалося підключитися до Wi-Fi котушки</translation>
    </message>
    <message>
        <source>Could not process Reel video</source>
        <comment>reel video error popup</comment>
        <translation>Не вдалося обробити відео з котушки</translation>
    </message>
    <message>
        <source>Checking for KELDA updates</source>
        <comment>reel check for update popup</comment>
        <translation>Пошук оновлень KELDA</translation>
    </message>
    <message>
        <source>KELDA updates found. Checking for acceptable battery levels</source>
        <comment>FW upgrade Batt check popup</comment>
        <translation>Знайдено оновлення KELDA. Перевірка рівня заряду акумуляторів</translation>
    </message>
    <message>
        <source>KELDA updates found. Do you want to update the KELDA</source>
        <comment>reel prompt to intiate upgrade</comment>
        <translation>Знайдено оновлення KELDA. Оновити KELDA?</translation>
    </message>
    <message>
        <source>KELDA is downloading updates. Please do not turn off the KELDA</source>
        <comment>reel downloading popup</comment>
        <translation>KELDA завантажує оновлення. Не вимикайте KELDA</translation>
    </message>
    <message>
        <source>KELDA is installing updates. Please do not turn off the KELDA</source>
        <comment>reel installing popup</comment>
        <translation>KELDA встановлює оновлення. Не вимикайте KELDA</translation>
    </message>
    <message>
        <source>KELDA updates were successfully installed and will now reboot</source>
        <comment>reel update success popup</comment>
        <translation>Оновлення KELDA успішно встановлено; KELDA зараз перезапуститься</translation>
    </message>
    <message>
        <source>KELDA updates failed.
Please try again or contact MORVANTIS service</source>
        <comment>reel update fail popup</comment>
        <translation>Не вдалося оновити KELDA.
Спробуйте ще раз або зверніться до сервісу MORVANTIS</translation>
    </message>
    <message>
        <source>KELDA is up to date</source>
        <comment>reel up to date popup</comment>
        <translation>KELDA оновлено до останньої версії</translation>
    </message>
    <message>
        <source>Sonak Calibration</source>
        <comment>Sonak Calibration Popup</comment>
        <translation>Калібрування Sonak</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to the reel?</source>
        <comment>connect to reel popup</comment>
        <translation>Ви дійсно бажаєте підключитися до котушки?</translation>
    </message>
    <message>
        <source>Enabling Hotspot will disconnect the TORVA from the KELDA. Are you sure?</source>
        <comment>discconnect to reel popup</comment>
        <translation>Увімкнення точки доступу від&apos;єднає TORVA від KELDA. Продовжити?</translation>
    </message>
    <message>
        <source>Please Remove Imager/Reel Connector to use Wifi</source>
        <comment>conneted DIN9</comment>
        <translation>Щоб користуватися Wi-Fi, від&apos;єднайте роз&apos;єм камери/котушки</translation>
    </message>
    <message>
        <source>Error connecting to Reel. Please try again</source>
        <comment>error reel connection</comment>
        <translation>Помилка підключення до котушки. Спробуйте ще раз</translation>
    </message>
    <message>
        <source>Are you sure you want to connect to this bluetooth device?</source>
        <comment>connect to bluetooth device</comment>
        <translation>Ви дійсно бажаєте підключитися до цього пристрою Bluetooth?</translation>
    </message>
    <message>
        <source>Are you sure you want to disconnect from this bluetooth device?</source>
        <comment>disconnect from bluetooth device</comment>
        <translation>Ви дійсно бажаєте відключитися від цього пристрою Bluetooth?</translation>
    </message>
    <message>
        <source>Connecting to this Wifi Device can Result in Slower Video Performance</source>
        <comment>wifi will cause slower video performance</comment>
        <translation>Підключення до цього пристрою Wi-Fi може сповільнити відео</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the paired devices</source>
        <comment>Delete all paired Devices</comment>
        <translation>Ви дійсно бажаєте видалити всі пов&apos;язані пристрої?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all saved laps</source>
        <comment>Delete all saved laps</comment>
        <translation>Ви дійсно бажаєте видалити всі збережені точки вимірювання?</translation>
    </message>
    <message>
        <source>Are you sure you want to zero the meter counter</source>
        <comment>Set the displayed meter count to zero</comment>
        <translation>Ви дійсно бажаєте обнулити лічильник?</translation>
    </message>
    <message>
        <source>Maximum operating temperature was reached on the accessory.
Camera head will be disabled until the accessory is at a safe temperature</source>
        <comment>max temp reached popup</comment>
        <translation>Аксесуар досяг максимальної робочої температури.
Камерну головку буде вимкнено, доки температура аксесуара не стане безпечною</translation>
    </message>
    <message>
        <source>SD card is full.
Delete or transfer media from the SD card to capture more media.</source>
        <comment>max memory usage reached popup</comment>
        <translation>SD-карта заповнена.
Видаліть або перенесіть файли з SD-карти, щоб знімати далі.</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 50Hz</comment>
        <translation>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 60Hz</comment>
        <translation>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>SONAK frequency slider value of 640Hz</comment>
        <translation>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Active</source>
        <comment>SONAK frequency slider value of 33KHz active</comment>
        <translation>
            <numerusform>%n кГц активний</numerusform>
            <numerusform>%n кГц активний</numerusform>
            <numerusform>%n кГц активний</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz Passive</source>
        <comment>SONAK frequency slider value of 33KHz passive</comment>
        <translation>
            <numerusform>%n кГц пасивний</numerusform>
            <numerusform>%n кГц пасивний</numerusform>
            <numerusform>%n кГц пасивний</numerusform>
        </translation>
    </message>
    <message>
        <source>Sonde Power</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Живлення зонда</translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 512Hz</comment>
        <translation>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Hz</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
            <numerusform>%n Гц</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n kHz</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>
            <numerusform>%n кГц</numerusform>
            <numerusform>%n кГц</numerusform>
            <numerusform>%n кГц</numerusform>
        </translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Slider to enable or disable selected sonde frequency</comment>
        <translation>Вимк.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 640Hz</comment>
        <translation>Вимк.</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Reel frequency slider value of 33kHz</comment>
        <translation>Вимк.</translation>
    </message>
    <message>
        <source>%1m</source>
        <comment>metric units in the status bar</comment>
        <translation>%1м</translation>
    </message>
    <message>
        <source>%1ft</source>
        <comment>imperial units in the status bar</comment>
        <translation>%1фут</translation>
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
            <numerusform>%n фото</numerusform>
            <numerusform>%n фото</numerusform>
            <numerusform>%n фото</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Set the path to the config file</source>
        <translation>Вказати шлях до файлу конфігурації</translation>
    </message>
    <message>
        <source>config</source>
        <translation>конфігурація</translation>
    </message>
    <message>
        <source>disable the msdc usb splash screen</source>
        <translation>вимкнути заставку USB MSDC</translation>
    </message>
    <message>
        <source>Set the type of the device</source>
        <translation>Вказати тип пристрою</translation>
    </message>
    <message>
        <source>type</source>
        <translation>тип</translation>
    </message>
</context>
</TS>
