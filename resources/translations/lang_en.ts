<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Показать эту справку и выйти</source>
        <translation>Show this help and exit</translation>
    </message>
    <message>
        <source>Показать версию программы и выйти</source>
        <translation>Show the program&apos;s version and exit</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Файл базы данных (*.kvd) или файл пультов (*.kvs, *.json), который нужно открыть</source>
        <translation>A database file (*.kvd) or remote-control file (*.kvs, *.json) to open</translation>
    </message>
    <message>
        <source>Сообщения для отладки (порты, хранилище фотографий) включает переменная окружения QT_LOGGING_RULES=&quot;portivo.*.debug=true&quot;.</source>
        <translation>Debugging messages (ports, photo store) are switched on by the environment variable QT_LOGGING_RULES=&quot;portivo.*.debug=true&quot;.</translation>
    </message>
    <message>
        <source>Можно открыть только один файл, а названо %1: %2</source>
        <translation>Only one file can be opened, but %1 were given: %2</translation>
    </message>
</context>
<context>
    <name>Configurations</name>
    <message>
        <source>(Имя: %1)</source>
        <translation>(Name: %1)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Получен ответ от уже зарегистрированного блока управления%1. Продолжить поиск?</source>
        <translation>A reply came from a control unit that is already registered%1. Continue searching?</translation>
    </message>
    <message>
        <source>Источник данных</source>
        <translation>Data source</translation>
    </message>
    <message>
        <source>Текущий источник данных конфигураций - файл, но к компьютеру подключен USB-stick. Загрузить данные конфигураций с USB_stick?</source>
        <translation>The configurations currently come from a file, but a USB-stick is connected to the computer. Load the configurations from the USB-stick?</translation>
    </message>
    <message>
        <source>Сохранение привязки...</source>
        <translation>Saving the link...</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество блоков управления. Добавление нового блока управления невозможно без удаления одного из существующих.</source>
        <translation>The maximum number of control units has been reached. A new control unit cannot be added without deleting one of the existing ones.</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество наборов данного типа. Добавление нового набора невозможно без удаления одного из существующих.</source>
        <translation>The maximum number of sets of this type has been reached. A new set cannot be added without deleting one of the existing ones.</translation>
    </message>
    <message>
        <source>Имя %1</source>
        <translation>%1 name</translation>
    </message>
    <message>
        <source>Введите имя нового %1 (от 1 до 15 символов)</source>
        <translation>Enter the name of the new %1 (1 to 15 characters)</translation>
    </message>
    <message>
        <source>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</source>
        <translation>The %1 name must be 1 to 15 characters long. The name entered is %2 characters long</translation>
    </message>
    <message>
        <source>%1 с данным именем уже существует.</source>
        <translation>A %1 with this name already exists.</translation>
    </message>
    <message>
        <source>Создание конфигурации...</source>
        <translation>Creating the configuration...</translation>
    </message>
    <message>
        <source>Принято сообщение от блока управления, который уже зарегистрирован в USB-stick. Повторить попытку инициализации нового блока управления?</source>
        <translation>A message came from a control unit that is already registered in the USB-stick. Try initialising the new control unit again?</translation>
    </message>
    <message>
        <source>Изменение параметров набора...</source>
        <translation>Changing the set parameters...</translation>
    </message>
    <message>
        <source>Удаление набора...</source>
        <translation>Deleting the set...</translation>
    </message>
    <message>
        <source>Создать новый набор пультов...</source>
        <translation>Create a new remote-control set...</translation>
    </message>
    <message>
        <source>Выбор набора пультов</source>
        <translation>Choose a remote-control set</translation>
    </message>
    <message>
        <source>Выберите набор пультов для продолжения операции.</source>
        <translation>Choose a remote-control set to continue.</translation>
    </message>
    <message>
        <source>Создать новый набор параметров...</source>
        <translation>Create a new parameter set...</translation>
    </message>
    <message>
        <source>Выбор набора параметров</source>
        <translation>Choose a parameter set</translation>
    </message>
    <message>
        <source>Выберите набор параметров для продолжения операции.</source>
        <translation>Choose a parameter set to continue.</translation>
    </message>
    <message>
        <source>Поиск нового блока управления...</source>
        <translation>Searching for a new control unit...</translation>
    </message>
    <message>
        <source>Выбор блока управления</source>
        <translation>Choose a control unit</translation>
    </message>
    <message>
        <source>Выберите блок управления для продолжения операции.</source>
        <translation>Choose a control unit to continue.</translation>
    </message>
    <message>
        <source>Инициализация нового блока управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</source>
        <translation>Initialising the new control unit... &lt;br&gt;&lt;b&gt;Put the control unit into pairing mode with the USB-stick&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Возобновление связи с блоком управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</source>
        <translation>Restoring the link with the control unit... &lt;br&gt;&lt;b&gt;Put the control unit into pairing mode with the USB-stick&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Сохранение базы данных в файл</source>
        <translation>Saving the database to a file</translation>
    </message>
    <message>
        <source>Ошибка загрузки данных с USB-stick. Сохранение в файл отменено</source>
        <translation>Failed to load the data from the USB-stick. Saving to the file cancelled</translation>
    </message>
    <message>
        <source>Загрузка файла базы данных</source>
        <translation>Opening a database file</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Хотите ее сохранить?</source>
        <translation>The database has not been saved to a file. Save it?</translation>
    </message>
    <message>
        <source>В файле обнаружены дублирующие друг друга конфигурации</source>
        <translation>The file holds duplicate configurations</translation>
    </message>
    <message>
        <source>пультов: %1</source>
        <translation>remote controls: %1</translation>
    </message>
    <message>
        <source>значений параметров: %1</source>
        <translation>parameter values: %1</translation>
    </message>
    <message>
        <source>других записей: %1</source>
        <translation>other entries: %1</translation>
    </message>
    <message>
        <source>Не загружено %1.</source>
        <translation>Not loaded — %1.</translation>
    </message>
    <message>
        <source>…и ещё записей: %1.</source>
        <translation>…and %1 more entries.</translation>
    </message>
    <message>
        <source>Часть данных из файла не загружена:</source>
        <translation>Some of the file&apos;s data was not loaded:</translation>
    </message>
    <message>
        <source>Загружено с преобразованием значений (записей: %1):</source>
        <translation>Loaded with values converted (entries: %1):</translation>
    </message>
    <message>
        <source>Загружено, но USB-stick не сохранит в таком виде (записей: %1):</source>
        <translation>Loaded, but the USB-stick will not keep these as they are (entries: %1):</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Ошибка получения сведений об одной из конфигураций. Повторить запрос?</source>
        <translation>Failed to get the details of one of the configurations. Request them again?</translation>
    </message>
    <message>
        <source>Запрос списка конфигураций с USB-stick...</source>
        <translation>Reading the list of configurations from the USB-stick...</translation>
    </message>
    <message>
        <source>Запрос имен конфигураций с USB-stick...</source>
        <translation>Reading the configuration names from the USB-stick...</translation>
    </message>
    <message>
        <source>Запрос привязки блоков управления</source>
        <translation>Reading the control unit links</translation>
    </message>
    <message>
        <source>Запрос параметров автономных конфигураций</source>
        <translation>Reading the stand-alone configuration parameters</translation>
    </message>
    <message>
        <source>Запрос параметров проинициализированных устройств...</source>
        <translation>Reading the parameters of the initialised devices...</translation>
    </message>
    <message>
        <source>Запрос параметров таблиц пультов БУ из памяти USB-stick</source>
        <translation>Reading the CU remote-control table parameters from the USB-stick memory</translation>
    </message>
    <message>
        <source>Копирование данных с USB-stick в блок управления</source>
        <translation>Copying data from the USB-stick to the control unit</translation>
    </message>
    <message>
        <source>Копирование данных из блока управления в USB-stick</source>
        <translation>Copying data from the control unit to the USB-stick</translation>
    </message>
    <message>
        <source>Очистить память пультов блока управления &apos;%1&apos;? Все пульты будут удалены из блока управления.</source>
        <translation>Clear the remote-control memory of control unit &apos;%1&apos;? All remote controls will be deleted from the control unit.</translation>
    </message>
    <message>
        <source>Очистка памяти пультов блока управления...</source>
        <translation>Clearing the control unit remote-control memory...</translation>
    </message>
    <message>
        <source>Запись параметров таблиц пультов БУ в память USB-stick</source>
        <translation>Writing the CU remote-control table parameters to the USB-stick memory</translation>
    </message>
    <message>
        <source>Запись привязки блока управления...</source>
        <translation>Writing the control unit link...</translation>
    </message>
    <message>
        <source>Запись параметров автономных конфигураций...</source>
        <translation>Writing the stand-alone configuration parameters...</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не завершена. Память USB-stick была очищена, и теперь в нем находится только часть конфигураций. Повторите запись конфигураций в USB-stick.</source>
        <translation>Writing the configurations to the USB-stick did not finish. The USB-stick memory was cleared and now holds only some of the configurations. Write the configurations to the USB-stick again.</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не выполнена: USB-stick не подтвердил и не отклонил очистку памяти, и часть его памяти может быть уже очищена. Повторите запись конфигураций в USB-stick.</source>
        <translation>Writing the configurations to the USB-stick was not done: the USB-stick neither confirmed nor refused clearing its memory, and part of its memory may already be cleared. Write the configurations to the USB-stick again.</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не выполнена. Содержимое USB-stick не изменилось.</source>
        <translation>Writing the configurations to the USB-stick was not done. The contents of the USB-stick have not changed.</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Пароль не может быть пустым</source>
        <translation>The password cannot be empty</translation>
    </message>
    <message>
        <source>Введен слишком длинный пароль</source>
        <translation>The password entered is too long</translation>
    </message>
    <message>
        <source>Ввод текущего пароля</source>
        <translation>Current password</translation>
    </message>
    <message>
        <source>Введите ваш текущий пароль полного доступа к USB-stick</source>
        <translation>Enter your current full-access password for the USB-stick</translation>
    </message>
    <message>
        <source>Ввод нового пароля</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>Введите новый пароль полного доступа к USB-stick (6-10 символов)</source>
        <translation>Enter a new full-access password for the USB-stick (6-10 characters)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Пароль должен быть длиной от 6 до 10 символов</source>
        <translation>The password must be 6 to 10 characters long</translation>
    </message>
    <message>
        <source>Повтор нового пароля</source>
        <translation>Repeat the new password</translation>
    </message>
    <message>
        <source>Повторно введите пароль полного доступа к USB-stick</source>
        <translation>Enter the full-access password for the USB-stick again</translation>
    </message>
    <message>
        <source>Пароли не совпадают</source>
        <translation>The passwords do not match</translation>
    </message>
    <message>
        <source>Применение нового пароля</source>
        <translation>Applying the new password</translation>
    </message>
    <message>
        <source>Удаление текущего пароля</source>
        <translation>Removing the current password</translation>
    </message>
    <message>
        <source>Запрос прав доступа...</source>
        <translation>Requesting access rights...</translation>
    </message>
    <message>
        <source>Ввод пароля</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Введите пароль администратора для обеспечения полного доступа к USB-stick</source>
        <translation>Enter the administrator password for full access to the USB-stick</translation>
    </message>
    <message>
        <source>Авторизация</source>
        <translation>Authorisation</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Authorisation error</translation>
    </message>
    <message>
        <source>Ошибка при авторизации: неверный пароль либо отмена операции пользователем</source>
        <translation>Authorisation failed: wrong password, or the user cancelled the operation</translation>
    </message>
    <message>
        <source>Сброс авторизации</source>
        <translation>Ending authorisation</translation>
    </message>
    <message>
        <source>Ошибка сброса авторизации</source>
        <translation>Failed to end the authorisation</translation>
    </message>
    <message>
        <source>Текущий пароль удален, но новый пароль не установлен. USB-stick сейчас работает без пароля администратора.</source>
        <translation>The current password has been removed, but the new one was not set. The USB-stick now works without an administrator password.</translation>
    </message>
    <message>
        <source>Сброс забытого пароля...&lt;br&gt;Нажмите и удерживайте в течение 4 секунд на блоке управления кнопку для перехода в режим программирования. &lt;br&gt;Далее нажмите и держите в течение 1 секунды кнопку для сброса забытого пароля</source>
        <translation>Resetting a forgotten password...&lt;br&gt;On the control unit, press and hold the button for 4 seconds to enter programming mode. &lt;br&gt;Then press and hold the button for 1 second to reset the forgotten password</translation>
    </message>
    <message>
        <source>Журнал прочитан полностью</source>
        <translation>Log read completely</translation>
    </message>
    <message>
        <source>Журнал прочитан не полностью</source>
        <translation>Log not read completely</translation>
    </message>
    <message>
        <source>Текущие версии программного обеспечения</source>
        <translation>Current software versions</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Для отображения в журнале имен владельцев пультов необходимо загрузить сведения о пультах из USB-stick в программу. Это может занять продолжительное время. Выполнить данную операцию перед запросом журнала БУ?</source>
        <translation>To show the remote-control owners&apos; names in the log, the remote-control details must first be loaded from the USB-stick into the program. This may take a long time. Load them before requesting the CU log?</translation>
    </message>
    <message>
        <source>Чтение размеров журналов блока управления...</source>
        <translation>Reading the control unit log sizes...</translation>
    </message>
    <message>
        <source>Чтение журнала блока управления...</source>
        <translation>Reading the control unit log...</translation>
    </message>
    <message>
        <source>: Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;</source>
        <translation>: Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;</translation>
    </message>
    <message>
        <source>, поиск по &apos;%1&apos;</source>
        <translation>, search for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Журнал блока управления</source>
        <translation>Control unit log</translation>
    </message>
    <message>
        <source> &apos;%1&apos;</source>
        <translation> &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Поиск по журналу событий</source>
        <translation>Search the event log</translation>
    </message>
    <message>
        <source>Отображать события включения/отключения питания</source>
        <translation>Show power on/off events</translation>
    </message>
    <message>
        <source>Выбор файла txt</source>
        <translation>Choose a TXT file</translation>
    </message>
    <message>
        <source>Ошибка создания файла %1</source>
        <translation>Could not create the file %1</translation>
    </message>
    <message>
        <source>Журнал без фильтра</source>
        <translation>Log without filter</translation>
    </message>
    <message>
        <source>Журнал с фильтром &apos;%1&apos;</source>
        <translation>Log filtered by &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Ошибка записи файла %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>Изменение режима работы USB-stick...</source>
        <translation>Changing the USB-stick operating mode...</translation>
    </message>
    <message>
        <source>Выбор файла png</source>
        <translation>Choose a PNG file</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1</source>
        <translation>Could not save the file %1</translation>
    </message>
    <message>
        <source>неизвестный владелец</source>
        <translation>unknown owner</translation>
    </message>
    <message>
        <source>нажата в течение</source>
        <translation>held for</translation>
    </message>
    <message>
        <source>Tessel</source>
        <translation>Tessel</translation>
    </message>
    <message>
        <source>Lumen 2</source>
        <translation>Lumen 2</translation>
    </message>
    <message>
        <source>отжата после</source>
        <translation>released after</translation>
    </message>
    <message>
        <source>владелец &apos;%1&apos;</source>
        <translation>owner &apos;%1&apos;</translation>
    </message>
    <message>
        <source> Пульт №%1(%2, %3) отправил команду, которую не удалось раскодировать</source>
        <translation> Remote control #%1 (%2, %3) sent a command that could not be decoded</translation>
    </message>
    <message>
        <source> Пульт №%1(%2, %3), кнопка %4 была %5 %6 секунд</source>
        <translation> Remote control #%1 (%2, %3): button %4 was %5 %6 s</translation>
    </message>
    <message>
        <source>Данный БУ содержит журналы следующих размеров %1,%2,%3. Метка времени %4</source>
        <translation>This CU holds logs of these sizes: %1, %2, %3. Timestamp %4</translation>
    </message>
</context>
<context>
    <name>FileFilters</name>
    <message>
        <source>Файлы базы данных</source>
        <translation>Database files</translation>
    </message>
    <message>
        <source>Файлы пультов</source>
        <translation>Remote-control files</translation>
    </message>
    <message>
        <source>Изображения</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Файлы прошивки</source>
        <translation>Firmware files</translation>
    </message>
    <message>
        <source>Все файлы</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Текстовые файлы</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>Изображения PNG</source>
        <translation>PNG images</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>Tab 1</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>GroupBox</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation>PushButton</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Tab 2</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>RadioButton</source>
        <translation>RadioButton</translation>
    </message>
    <message>
        <source>Db</source>
        <translation>Db</translation>
    </message>
    <message>
        <source>softParams</source>
        <translation>softParams</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>modemParams</source>
        <translation>modemParams</translation>
    </message>
    <message>
        <source>Extend</source>
        <translation>Extend</translation>
    </message>
    <message>
        <source>WorkMode</source>
        <translation>WorkMode</translation>
    </message>
    <message>
        <source>LoadFromDb</source>
        <translation>LoadFromDb</translation>
    </message>
    <message>
        <source>SaveToDb</source>
        <translation>SaveToDb</translation>
    </message>
    <message>
        <source>SaveToModem</source>
        <translation>SaveToModem</translation>
    </message>
    <message>
        <source>SaveToDevice</source>
        <translation>SaveToDevice</translation>
    </message>
    <message>
        <source>GetFromDevice</source>
        <translation>GetFromDevice</translation>
    </message>
    <message>
        <source>SetNewModem</source>
        <translation>SetNewModem</translation>
    </message>
    <message>
        <source>MemoryStatus</source>
        <translation>MemoryStatus</translation>
    </message>
    <message>
        <source>ClearMemory</source>
        <translation>ClearMemory</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>SaveToCurrent</source>
        <translation>SaveToCurrent</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>AppParams</source>
        <translation>AppParams</translation>
    </message>
    <message>
        <source>GetFromModem</source>
        <translation>GetFromModem</translation>
    </message>
    <message>
        <source>UserMode</source>
        <translation>UserMode</translation>
    </message>
    <message>
        <source>AdminMode</source>
        <translation>AdminMode</translation>
    </message>
    <message>
        <source>UpdateModem</source>
        <translation>UpdateModem</translation>
    </message>
    <message>
        <source>ChangePass</source>
        <translation>ChangePass</translation>
    </message>
    <message>
        <source>SetPassword</source>
        <translation>SetPassword</translation>
    </message>
    <message>
        <source>ClearPassword</source>
        <translation>ClearPassword</translation>
    </message>
    <message>
        <source>ForgetPassword</source>
        <translation>ForgetPassword</translation>
    </message>
    <message>
        <source>RussianLanguage</source>
        <translation>RussianLanguage</translation>
    </message>
    <message>
        <source>EnglishLanguage</source>
        <translation>EnglishLanguage</translation>
    </message>
    <message>
        <source>PolishLanguage</source>
        <translation>PolishLanguage</translation>
    </message>
    <message>
        <source>LoadReserved</source>
        <translation>LoadReserved</translation>
    </message>
    <message>
        <source>RemoteMode</source>
        <translation>RemoteMode</translation>
    </message>
    <message>
        <source>RemoteConnect</source>
        <translation>RemoteConnect</translation>
    </message>
    <message>
        <source>VersionStatus</source>
        <translation>VersionStatus</translation>
    </message>
    <message>
        <source>RemoteUpdateFlash</source>
        <translation>RemoteUpdateFlash</translation>
    </message>
    <message>
        <source>RemoteUploadParams</source>
        <translation>RemoteUploadParams</translation>
    </message>
    <message>
        <source>UpdateSoft</source>
        <translation>UpdateSoft</translation>
    </message>
    <message>
        <source>UpdateModem2</source>
        <translation>UpdateModem2</translation>
    </message>
    <message>
        <source>LoadScript</source>
        <translation>LoadScript</translation>
    </message>
    <message>
        <source>SetupModemDriver</source>
        <translation>SetupModemDriver</translation>
    </message>
    <message>
        <source>AppSettings</source>
        <translation>AppSettings</translation>
    </message>
    <message>
        <source>UpdateDevice</source>
        <translation>UpdateDevice</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Выполнение программы не будет прекращено из-за выполняемой операции в окне диалога. Закройте окно диалога.</source>
        <translation>The program will not quit while an operation is running in a dialog window. Close the dialog window.</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Вы действительно хотите выйти из программы?</source>
        <translation>Do you really want to quit the program?</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Хотите ее сохранить перед выходом?</source>
        <translation>The database has not been saved to a file. Save it before quitting?</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Выход из программы отменен.</source>
        <translation>The database has not been saved to a file. Quitting cancelled.</translation>
    </message>
    <message>
        <source>Попытка запуска копии приложения с параметром %1</source>
        <translation>Another copy of the program was started with the argument %1</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Выбран язык %1</source>
        <translation>Language %1 selected</translation>
    </message>
    <message>
        <source>Сброс поиска</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Восстановить резервную копию...</source>
        <translation>Restore backup...</translation>
    </message>
    <message>
        <source>Система контроля</source>
        <translation>Access system</translation>
    </message>
    <message>
        <source>Очистка памяти конфигураций USB-stick</source>
        <translation>Clear the USB-stick configuration memory</translation>
    </message>
    <message>
        <source>Состояние памяти</source>
        <translation>Memory status</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Сохранить конфигурации в USB-stick</source>
        <translation>Save configurations to the USB-stick</translation>
    </message>
    <message>
        <source>Загрузить конфигурации из USB-stick</source>
        <translation>Load configurations from the USB-stick</translation>
    </message>
    <message>
        <source>Администратор</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Установить новый пароль</source>
        <translation>Set a new password</translation>
    </message>
    <message>
        <source>Сбросить текущий пароль</source>
        <translation>Remove the current password</translation>
    </message>
    <message>
        <source>Сбросить забытый пароль</source>
        <translation>Reset a forgotten password</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Опции режима работы</source>
        <translation>Operating mode options</translation>
    </message>
    <message>
        <source>Обновить компоненты системы...</source>
        <translation>Update system components...</translation>
    </message>
    <message>
        <source>Обновить прошивку USB-stick из файла...</source>
        <translation>Update the USB-stick firmware from a file...</translation>
    </message>
    <message>
        <source>Параметры программы</source>
        <translation>Program options</translation>
    </message>
    <message>
        <source>Настройки программы...</source>
        <translation>Program settings...</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Как работать с программой</source>
        <translation>How to use the program</translation>
    </message>
    <message>
        <source>Язык программы</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Параметры USB-stick</source>
        <translation>USB-stick options</translation>
    </message>
    <message>
        <source>Режим работы без БУ</source>
        <translation>Work without a CU</translation>
    </message>
    <message>
        <source>Автономное подключение к БУ</source>
        <translation>Stand-alone connection to a CU</translation>
    </message>
    <message>
        <source>Установить драйвер USB-stick...</source>
        <translation>Install the USB-stick driver...</translation>
    </message>
    <message>
        <source>Пульты</source>
        <translation>Remote controls</translation>
    </message>
    <message>
        <source>Пульт</source>
        <translation>Remote control</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Файл пультов</source>
        <translation>Remote-control file</translation>
    </message>
    <message>
        <source>Фильтр пультов по владельцу(ключевые слова, введенные через пробел)</source>
        <translation>Filter remote controls by owner (keywords separated by spaces)</translation>
    </message>
    <message>
        <source>Нет действий</source>
        <translation>No actions</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Редактировать</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Активировать</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>Заблокировать</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Найти в базе</source>
        <translation>Find in database</translation>
    </message>
    <message>
        <source>Загрузить из БУ...</source>
        <translation>Load from CU...</translation>
    </message>
    <message>
        <source>Сохранить в БУ...</source>
        <translation>Save to CU...</translation>
    </message>
    <message>
        <source>Создать...</source>
        <translation>Create...</translation>
    </message>
    <message>
        <source>Вставьте USB-stick...</source>
        <translation>Insert the USB-stick...</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Владелец</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Параметры блока управления</source>
        <translation>Control unit parameters</translation>
    </message>
    <message>
        <source>Тип блока управления</source>
        <translation>Control unit type</translation>
    </message>
    <message>
        <source>Набор параметров</source>
        <translation>Parameter set</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick</source>
        <translation>Save to the USB-stick</translation>
    </message>
    <message>
        <source>Сохранить в текущий БУ</source>
        <translation>Save to the current CU</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick как...</source>
        <translation>Save to the USB-stick as...</translation>
    </message>
    <message>
        <source>Восстановить заводской</source>
        <translation>Restore factory defaults</translation>
    </message>
    <message>
        <source>Значение параметра</source>
        <translation>Parameter value</translation>
    </message>
    <message>
        <source>События радиоэфира</source>
        <translation>Radio events</translation>
    </message>
    <message>
        <source>События</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Журнал блока управления</source>
        <translation>Control unit log</translation>
    </message>
    <message>
        <source>Радиоэфир</source>
        <translation>Radio environment</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Загрузить из БУ</source>
        <translation>Load from CU</translation>
    </message>
    <message>
        <source>Экспортировать...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Найти события...</source>
        <translation>Find events...</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Источник данных RSSI</source>
        <translation>RSSI data source</translation>
    </message>
    <message>
        <source>Блок управления</source>
        <translation>Control unit</translation>
    </message>
    <message>
        <source>USB-stick</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>Рекомендации к выбору системы пультов</source>
        <translation>Which remote-control system to choose</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>Анализ последней минуты</source>
        <translation>Analyse the last minute</translation>
    </message>
    <message>
        <source>Анализ последних 10 минут</source>
        <translation>Analyse the last 10 minutes</translation>
    </message>
    <message>
        <source>Анализ последних 100 минут</source>
        <translation>Analyse the last 100 minutes</translation>
    </message>
    <message>
        <source>Отображать 1 минуту</source>
        <translation>Show 1 minute</translation>
    </message>
    <message>
        <source>Отображать 10 минут</source>
        <translation>Show 10 minutes</translation>
    </message>
    <message>
        <source>Отображать 100 минут</source>
        <translation>Show 100 minutes</translation>
    </message>
    <message>
        <source>Файл не найден: %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <source>Обновление компонентов...</source>
        <translation>Updating components...</translation>
    </message>
    <message>
        <source>Установка драйвера USB-stick</source>
        <translation>USB-stick driver installation</translation>
    </message>
    <message>
        <source>Вы хотите установить/переустановить драйвер для USB-stick?(USB-stick должен быть подключен к компьютеру)</source>
        <translation>Do you want to install/reinstall the USB-stick driver? (The USB-stick must be connected to the computer.)</translation>
    </message>
    <message>
        <source>Сохранение</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>The file %1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>Нет прав на порт USB-stick</source>
        <translation>No permission for the USB-stick port</translation>
    </message>
    <message>
        <source>Порт USB-stick занят</source>
        <translation>The USB-stick port is in use</translation>
    </message>
    <message>
        <source>Руководство пользователя</source>
        <translation>User manual</translation>
    </message>
    <message>
        <source>Не удалось открыть руководство пользователя: не найдена программа для просмотра файлов PDF. Установите её или откройте файл руководства сами:
%1</source>
        <translation>The user manual could not be opened: no program for viewing PDF files was found. Install one, or open the manual file yourself:
%1</translation>
    </message>
    <message>
        <source>Доступ к USB-stick</source>
        <translation>Access to the USB-stick</translation>
    </message>
    <message>
        <source>USB-stick подключен: программа работает с ним.</source>
        <translation>The USB-stick is connected: the program works with it.</translation>
    </message>
</context>
<context>
    <name>OwnerPhotoReader</name>
    <message>
        <source>Не удалось открыть файл %1.</source>
        <translation>Could not open the file %1.</translation>
    </message>
    <message>
        <source>Изображение в файле %1 слишком большое: %2 × %3 пикселей. Фотография владельца может быть не больше %4 мегапикселей.</source>
        <translation>The picture in the file %1 is too large: %2 × %3 pixels. An owner photo may be at most %4 megapixels.</translation>
    </message>
    <message>
        <source>%1 не является обычным файлом. Фотографию владельца можно прочитать только из файла изображения.</source>
        <translation>%1 is not a regular file. An owner photo can only be read from a picture file.</translation>
    </message>
    <message>
        <source>Файл %1 слишком большой: %2 МБ. Файл фотографии владельца может быть не больше %3 МБ.</source>
        <translation>The file %1 is too large: %2 MB. An owner photo file may be at most %3 MB.</translation>
    </message>
    <message>
        <source>Файл %1 содержит изображение в формате %2. Фотографию владельца можно взять только из файла в формате JPEG, PNG или BMP.</source>
        <translation>The file %1 holds a picture in the %2 format. An owner photo can only be taken from a JPEG, PNG or BMP file.</translation>
    </message>
    <message>
        <source>Изображение в файле %1 (%2 × %3 пикселей) займёт при чтении %4 МБ памяти. Фотография владельца может занимать при чтении не больше %5 МБ.</source>
        <translation>Reading the picture in the file %1 (%2 × %3 pixels) would take %4 MB of memory. Reading an owner photo may take at most %5 MB.</translation>
    </message>
    <message>
        <source>Изображение JPEG в файле %1 записано более чем %2 проходами. Фотоаппараты записывают не больше нескольких десятков; такое изображение не читается.</source>
        <translation>The JPEG picture in the file %1 is written in more than %2 scans. Cameras write no more than a few dozen; such a picture is not read.</translation>
    </message>
    <message>
        <source>Чтение изображения из файла %1 заняло больше %2 с и прервано.</source>
        <translation>Reading the picture from the file %1 took longer than %2 s and was stopped.</translation>
    </message>
    <message>
        <source>Файл %1 не удалось прочитать как изображение: он повреждён или не является фотографией в формате JPEG, PNG или BMP.</source>
        <translation>The file %1 could not be read as a picture: it is damaged or is not a JPEG, PNG or BMP photo.</translation>
    </message>
</context>
<context>
    <name>ParameterView</name>
    <message>
        <source>Запрос данных...</source>
        <translation>Requesting data...</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Недопустимые параметры устройства</source>
        <translation>Invalid device parameters</translation>
    </message>
    <message>
        <source>Запрос параметров блока управления из USB-stick...</source>
        <translation>Reading the control unit parameters from the USB-stick...</translation>
    </message>
    <message>
        <source>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры блока управления недоступны.</source>
        <translation>The type of control unit &apos;%1&apos; could not be told from its firmware version. The control unit parameters are not available.</translation>
    </message>
    <message>
        <source>Запрос параметров блока управления...</source>
        <translation>Reading the control unit parameters...</translation>
    </message>
    <message>
        <source>Значение %1 параметра &apos;%2&apos; не может быть записано: допустимы значения от 0 до 255. Параметры не записаны.</source>
        <translation>The value %1 of parameter &apos;%2&apos; cannot be written: values from 0 to 255 are allowed. The parameters were not written.</translation>
    </message>
    <message>
        <source>Нет известных значений параметров для записи. Параметры не записаны.</source>
        <translation>There are no known parameter values to write. The parameters were not written.</translation>
    </message>
    <message>
        <source>Запись конфигурации параметров блока управления в USB-stick...</source>
        <translation>Writing the control unit parameter configuration to the USB-stick...</translation>
    </message>
    <message>
        <source>Не удалось получить версию блока управления &apos;%1&apos;. Параметры не записаны.</source>
        <translation>Could not get the version of control unit &apos;%1&apos;. The parameters were not written.</translation>
    </message>
    <message>
        <source>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры не записаны.</source>
        <translation>The type of control unit &apos;%1&apos; could not be told from its firmware version. The parameters were not written.</translation>
    </message>
    <message>
        <source>Набор сохраняемых параметров не предназначен для данного блока управления.</source>
        <translation>The parameter set being saved is not meant for this control unit.</translation>
    </message>
    <message>
        <source>Запись параметров блока управления...</source>
        <translation>Writing the control unit parameters...</translation>
    </message>
    <message>
        <source>Таблица параметров из файла</source>
        <translation>Parameter table from a file</translation>
    </message>
    <message>
        <source>Таблица параметров из USB-stick &apos;%1&apos;</source>
        <translation>Parameter table from the USB-stick &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Таблица параметров из резервной копии программы</source>
        <translation>Parameter table from the program&apos;s backup</translation>
    </message>
    <message>
        <source>Таблица параметров из блока управления &apos;%1&apos;</source>
        <translation>Parameter table from control unit &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Восстановить заводские параметры блока управления &apos;%1&apos;? Текущие параметры блока управления будут заменены заводскими.</source>
        <translation>Restore the factory parameters of control unit &apos;%1&apos;? Its current parameters will be replaced by the factory ones.</translation>
    </message>
    <message>
        <source>Восстановление заводских настроек...</source>
        <translation>Restoring the factory settings...</translation>
    </message>
    <message>
        <source>4730pro</source>
        <translation>4730pro</translation>
    </message>
</context>
<context>
    <name>QAboutDialog</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tessel</source>
        <translation>Tessel</translation>
    </message>
    <message>
        <source>Lumen 2</source>
        <translation>Lumen 2</translation>
    </message>
    <message>
        <source>4730pro</source>
        <translation>4730pro</translation>
    </message>
    <message>
        <source>Версия программы</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>Назначение программы</source>
        <translation>Purpose</translation>
    </message>
    <message>
        <source>Организация доступа пультов %1 к блокам управления серии %2 посредством USB-stick</source>
        <translation>Managing the access of %1 remote controls to %2 series control units through the USB-stick</translation>
    </message>
    <message>
        <source>Лицензия</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Программа распространяется на условиях лицензии BSD из трёх пунктов: разрешается повторное распространение и использование как в виде исходного кода, так и в двоичной форме, с изменениями или без, при сохранении уведомления об авторском праве, этого списка условий и отказа от гарантий; имена авторов не могут использоваться для продвижения производных продуктов без их письменного разрешения. Программа предоставляется «как есть», без каких-либо гарантий.</source>
        <translation>The program is distributed under the three-clause BSD licence: redistribution and use in source and binary forms, with or without modification, are permitted provided that the copyright notice, this list of conditions and the disclaimer are retained; the names of the authors may not be used to promote derived products without their written permission. The program is provided &quot;as is&quot;, without any warranty.</translation>
    </message>
    <message>
        <source>Используемые внешние компоненты</source>
        <translation>Third-party components</translation>
    </message>
    <message>
        <source>&lt;br&gt;1. Средства разработки и библиотеки Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;2. Библиотека QtSingleApplication для Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;3. Библиотека Qwt6 для Qt5 (лицензия Qwt License 1.0(LGPL 2.1 с исключениями)), &lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;qwt.sourceforge.io&lt;/a&gt;&lt;br&gt;4. Анимированные иконки (лицензия Free for personal and commercial use), &lt;a href=&quot;https://loading.io&quot;&gt;loading.io&lt;/a&gt;</source>
        <translation>&lt;br&gt;1. Qt5 development tools and libraries (LGPL 2.1 licence), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;2. QtSingleApplication library for Qt5 (LGPL 2.1 licence), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;3. Qwt6 library for Qt5 (Qwt License 1.0 (LGPL 2.1 with exceptions)), &lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;qwt.sourceforge.io&lt;/a&gt;&lt;br&gt;4. Animated icons (Free for personal and commercial use licence), &lt;a href=&quot;https://loading.io&quot;&gt;loading.io&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Разработчики:</source>
        <translation>Developers:</translation>
    </message>
    <message>
        <source>Программа Portivo - группа разработки программного обеспечения</source>
        <translation>Portivo program - software development team</translation>
    </message>
    <message>
        <source>USB-stick - группа разработки электроники</source>
        <translation>USB-stick - electronics development team</translation>
    </message>
    <message>
        <source>Радиомодуль - группа разработки радиоустройств</source>
        <translation>Radio module - radio devices development team</translation>
    </message>
</context>
<context>
    <name>QAddEditRCDialog</name>
    <message>
        <source>Фото владельца</source>
        <translation>Owner&apos;s photo</translation>
    </message>
    <message>
        <source>Новый пульт</source>
        <translation>New remote control</translation>
    </message>
    <message>
        <source>Мастер добавления новых пультов</source>
        <translation>New remote-control wizard</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Этап</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Прослушивание</source>
        <translation>Listening</translation>
    </message>
    <message>
        <source>Повторный поиск</source>
        <translation>Search again</translation>
    </message>
    <message>
        <source>Выбор режима работы</source>
        <translation>Choose the operating mode</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Выбор фиксированной команды</source>
        <translation>Choose a fixed command</translation>
    </message>
    <message>
        <source>Назначение владельца</source>
        <translation>Assign the owner</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Редактирование пульта</source>
        <translation>Editing the remote control</translation>
    </message>
    <message>
        <source>Редактирование свойств пульта</source>
        <translation>Remote-control properties</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>Фиксированная команда</source>
        <translation>Fixed command</translation>
    </message>
    <message>
        <source>Имя владельца</source>
        <translation>Owner name</translation>
    </message>
    <message>
        <source>Обычный режим</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>Пешеходный режим</source>
        <translation>Pedestrian mode</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Вверх&apos;</source>
        <translation>Fixed command on &apos;Up&apos;</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Вниз&apos;</source>
        <translation>Fixed command on &apos;Down&apos;</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Стоп&apos;</source>
        <translation>Fixed command on &apos;Stop&apos;</translation>
    </message>
    <message>
        <source>Пошаговое управление</source>
        <translation>Step-by-step</translation>
    </message>
    <message>
        <source>Команда &apos;Вверх&apos;</source>
        <translation>&apos;Up&apos; command</translation>
    </message>
    <message>
        <source>Команда &apos;Вниз&apos;</source>
        <translation>&apos;Down&apos; command</translation>
    </message>
    <message>
        <source>Команда &apos;Стоп&apos;</source>
        <translation>&apos;Stop&apos; command</translation>
    </message>
    <message>
        <source>Адрес %1, группа %2 (%3)</source>
        <translation>Address %1, group %2 (%3)</translation>
    </message>
    <message>
        <source>Прослушан</source>
        <translation>Heard</translation>
    </message>
    <message>
        <source>Не прослушан</source>
        <translation>Not heard</translation>
    </message>
    <message>
        <source>Выбран</source>
        <translation>Chosen</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>Not chosen</translation>
    </message>
    <message>
        <source>Завершен</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Не пройден</source>
        <translation>Not done</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Информация о владельце пульта не должна быть длиннее 59 символов. Текущая длина </source>
        <translation>The remote-control owner information must not be longer than 59 characters. Current length: </translation>
    </message>
    <message>
        <source>Изменить фотографию</source>
        <translation>Change the photo</translation>
    </message>
    <message>
        <source>Удалить фотографию</source>
        <translation>Delete the photo</translation>
    </message>
    <message>
        <source>Установить фотографию</source>
        <translation>Set a photo</translation>
    </message>
    <message>
        <source>Фотография владельца</source>
        <translation>Owner&apos;s photo</translation>
    </message>
    <message>
        <source>Выберите одну из возможных операций над фотографией владельца пульта</source>
        <translation>Choose what to do with the remote-control owner&apos;s photo</translation>
    </message>
    <message>
        <source>Открытие фотографии</source>
        <translation>Open a photo</translation>
    </message>
    <message>
        <source>Установка режима работы</source>
        <translation>Setting the operating mode</translation>
    </message>
    <message>
        <source>Tessel</source>
        <translation>Tessel</translation>
    </message>
    <message>
        <source>Lumen 2</source>
        <translation>Lumen 2</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для добавления пультов %1%2%3 нажмите и удерживайте в течение 4 секунд на пульте кнопку.</source>
        <translation>&lt;br&gt;- To add %1%2%3 remote controls, press and hold a button on the remote control for 4 seconds.</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для добавления пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</source>
        <translation>&lt;br&gt;- To add %1 remote controls, press and hold one button and briefly press another.</translation>
    </message>
    <message>
        <source>. Для добавления пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</source>
        <translation>. To add %1 3920-1 remote controls, press and hold a button on the remote control for more than 6 seconds</translation>
    </message>
    <message>
        <source>Поиск нового пульта...%1%2</source>
        <translation>Searching for a new remote control...%1%2</translation>
    </message>
    <message>
        <source>Данный пульт уже зарегистрирован на пользователя &apos;%1&apos;.&lt;br&gt;Поиск пульта будет автоматически продолжен через несколько секунд.</source>
        <translation>This remote control is already registered to user &apos;%1&apos;.&lt;br&gt;The search will go on automatically in a few seconds.</translation>
    </message>
    <message>
        <source>Чтение фотографии...</source>
        <translation>Reading the photo...</translation>
    </message>
</context>
<context>
    <name>QChoiceDialog</name>
    <message>
        <source>Выбор</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QConfigTreeWidget</name>
    <message>
        <source>Наборы пультов</source>
        <translation>Remote-control sets</translation>
    </message>
    <message>
        <source>набор пультов</source>
        <translation>remote-control set</translation>
    </message>
    <message>
        <source>Наборы параметров</source>
        <translation>Parameter sets</translation>
    </message>
    <message>
        <source>набор параметров</source>
        <translation>parameter set</translation>
    </message>
    <message>
        <source>Блоки управления</source>
        <translation>Control units</translation>
    </message>
    <message>
        <source>блок управления</source>
        <translation>control unit</translation>
    </message>
    <message>
        <source>Добавить %1</source>
        <translation>Add %1</translation>
    </message>
    <message>
        <source>
Адрес %1</source>
        <translation>
Address %1</translation>
    </message>
    <message>
        <source>
Привязан к пультам &apos;%1&apos;</source>
        <translation>
Linked to remote controls &apos;%1&apos;</translation>
    </message>
    <message>
        <source>
Привязаны к БУ &apos;%1&apos;</source>
        <translation>
Linked to CU &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Пульты</source>
        <translation>Remote controls</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Неизвестны результаты последней синхронизации набора пультов с блоком управления</source>
        <translation>The result of the last synchronisation of the remote-control set with the control unit is unknown</translation>
    </message>
    <message>
        <source>Набор пультов обновлен в блоке управления</source>
        <translation>The remote-control set is up to date in the control unit</translation>
    </message>
    <message>
        <source>Необходимо обновление набора пультов в блоке управления</source>
        <translation>The remote-control set needs updating in the control unit</translation>
    </message>
    <message>
        <source>Содержимое файла</source>
        <translation>File contents</translation>
    </message>
    <message>
        <source>Содержимое USB-stick</source>
        <translation>USB-stick contents</translation>
    </message>
    <message>
        <source>Содержимое блока управления</source>
        <translation>Control unit contents</translation>
    </message>
    <message>
        <source>Автономный режим работы USB-stick</source>
        <translation>USB-stick stand-alone mode</translation>
    </message>
    <message>
        <source>Режим работы USB-stick с БУ</source>
        <translation>USB-stick working with a CU</translation>
    </message>
    <message>
        <source>набор автономной работы</source>
        <translation>stand-alone set</translation>
    </message>
    <message>
        <source>набора пультов</source>
        <translation>remote-control set</translation>
    </message>
    <message>
        <source>набора параметров</source>
        <translation>parameter set</translation>
    </message>
    <message>
        <source>блока управления</source>
        <translation>control unit</translation>
    </message>
    <message>
        <source>набора автономной работы</source>
        <translation>stand-alone set</translation>
    </message>
    <message>
        <source>Переименовать %1</source>
        <translation>Rename %1</translation>
    </message>
    <message>
        <source>Удалить %1</source>
        <translation>Delete %1</translation>
    </message>
    <message>
        <source>Сохранить в блок управления...</source>
        <translation>Save to the control unit...</translation>
    </message>
    <message>
        <source>Очистить память пультов</source>
        <translation>Clear the remote-control memory</translation>
    </message>
    <message>
        <source>Восстановить заводские параметры</source>
        <translation>Restore factory parameters</translation>
    </message>
    <message>
        <source>Сохранить пульты в USB-stick...</source>
        <translation>Save remote controls to the USB-stick...</translation>
    </message>
    <message>
        <source>Сохранить параметры в USB-stick...</source>
        <translation>Save parameters to the USB-stick...</translation>
    </message>
    <message>
        <source>Заново установить связь с БУ</source>
        <translation>Re-establish the link with the CU</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick...</source>
        <translation>Save to the USB-stick...</translation>
    </message>
    <message>
        <source>Имя %1</source>
        <translation>%1 name</translation>
    </message>
    <message>
        <source>Введите имя %1 (от 1 до 15 символов)</source>
        <translation>Enter the %1 name (1 to 15 characters)</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</source>
        <translation>The %1 name must be 1 to 15 characters long. The name entered is %2 characters long</translation>
    </message>
    <message>
        <source>%1 с данным именем уже существует</source>
        <translation>A %1 with this name already exists</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить %1?</source>
        <translation>Do you really want to delete %1?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>QDatabase_Manager</name>
    <message>
        <source>. Невозможно выполнить sql транзакцию</source>
        <translation>. Cannot run the SQL transaction</translation>
    </message>
</context>
<context>
    <name>QDbManipulator</name>
    <message>
        <source>Ошибка открытия файла </source>
        <translation>Could not open the file </translation>
    </message>
    <message>
        <source>Файл слишком большой для файла базы данных или файла пультов: </source>
        <translation>The file is too large for a database or remote-control file: </translation>
    </message>
    <message>
        <source>Ошибка записи файла </source>
        <translation>Could not write the file </translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации пультов в файле.</source>
        <translation>Wrong remote-control configuration number in the file.</translation>
    </message>
    <message>
        <source>Количество конфигураций пультов в файле выше допустимого.</source>
        <translation>The file holds more remote-control configurations than allowed.</translation>
    </message>
    <message>
        <source>Конфигурация пультов &apos;%1&apos; (%2)</source>
        <translation>Remote-control configuration &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>: пропущено пультов сверх %1: %2</source>
        <translation>: remote controls beyond %1 skipped: %2</translation>
    </message>
    <message>
        <source>: пропущено повторяющихся пультов (тот же адрес и тип): %1</source>
        <translation>: duplicate remote controls (same address and type) skipped: %1</translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации параметров в файле.</source>
        <translation>Wrong parameter configuration number in the file.</translation>
    </message>
    <message>
        <source>Количество конфигураций параметров в файле выше допустимого.</source>
        <translation>The file holds more parameter configurations than allowed.</translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации блока управления в файле.</source>
        <translation>Wrong control unit configuration number in the file.</translation>
    </message>
    <message>
        <source>Количество блоков управления в файле выше допустимого.</source>
        <translation>The file holds more control units than allowed.</translation>
    </message>
    <message>
        <source>Неверный формат файла </source>
        <translation>Wrong file format: </translation>
    </message>
    <message>
        <source>Файл скрипта не содержит данных о пультах</source>
        <translation>The remote-control file holds no remote-control data</translation>
    </message>
    <message>
        <source>Ошибка чтения файла </source>
        <translation>Could not read the file </translation>
    </message>
    <message>
        <source>объект не закрыт</source>
        <translation>object not closed</translation>
    </message>
    <message>
        <source>после имени нет двоеточия</source>
        <translation>no colon after a name</translation>
    </message>
    <message>
        <source>массив не закрыт</source>
        <translation>array not closed</translation>
    </message>
    <message>
        <source>между значениями нет запятой</source>
        <translation>no comma between values</translation>
    </message>
    <message>
        <source>недопустимое значение</source>
        <translation>invalid value</translation>
    </message>
    <message>
        <source>файл обрывается на числе</source>
        <translation>the file ends in a number</translation>
    </message>
    <message>
        <source>недопустимое число</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>недопустимая escape-последовательность в тексте</source>
        <translation>invalid escape sequence in a text</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>text not in UTF-8</translation>
    </message>
    <message>
        <source>текст не закрыт кавычкой</source>
        <translation>text not closed by a quotation mark</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>nesting too deep</translation>
    </message>
    <message>
        <source>лишние данные после конца документа</source>
        <translation>extra data after the end of the document</translation>
    </message>
    <message>
        <source>ошибка разбора</source>
        <translation>parse error</translation>
    </message>
    <message>
        <source>Файл пуст: </source>
        <translation>The file is empty: </translation>
    </message>
    <message>
        <source>Ошибка в файле %1 (строка %2, символ %3): %4</source>
        <translation>Error in file %1 (line %2, character %3): %4</translation>
    </message>
    <message>
        <source>Конфигурация параметров &apos;%1&apos; (%2)</source>
        <translation>Parameter configuration &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>, параметр %1 не загружен: %2</source>
        <translation>, parameter %1 not loaded: %2</translation>
    </message>
    <message>
        <source>владелец пульта %1 длиннее %2 байт, USB-stick сохранит только его начало</source>
        <translation>the owner of remote control %1 is longer than %2 bytes, the USB-stick will keep only its beginning</translation>
    </message>
    <message>
        <source>ещё пультов с владельцем длиннее %1 байт: %2</source>
        <translation>further remote controls with an owner longer than %1 bytes: %2</translation>
    </message>
    <message>
        <source>: не загружено ещё параметров: %1</source>
        <translation>: further parameters not loaded: %1</translation>
    </message>
    <message>
        <source>Конфигурация пультов %1</source>
        <translation>Remote-control configuration %1</translation>
    </message>
    <message>
        <source>Конфигурация параметров %1</source>
        <translation>Parameter configuration %1</translation>
    </message>
    <message>
        <source>Блок управления %1</source>
        <translation>Control unit %1</translation>
    </message>
    <message>
        <source>: имя пустое</source>
        <translation>: the name is empty</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; длиннее %2 символов</source>
        <translation>: the name &apos;%1&apos; is longer than %2 characters</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; длиннее %2 байт, USB-stick сохранит только его начало</source>
        <translation>: the name &apos;%1&apos; is longer than %2 bytes, the USB-stick will keep only its beginning</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; уже носит конфигурация %2 того же вида</source>
        <translation>: the name &apos;%1&apos; is already used by configuration %2 of the same kind</translation>
    </message>
    <message>
        <source>Группа конфигураций неизвестного типа &apos;%1&apos; не загружена, конфигураций в ней: %2</source>
        <translation>Configuration group of unknown type &apos;%1&apos; not loaded, configurations in it: %2</translation>
    </message>
    <message>
        <source>Группа конфигураций &apos;%1&apos; встречается в файле %2 раз: загружена только последняя, не загружено конфигураций из прежних: %3</source>
        <translation>Configuration group &apos;%1&apos; occurs %2 times in the file: only the last one was loaded, configurations of the earlier ones not loaded: %3</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2</source>
        <translation>Additional remote-control data not loaded: %1 bytes, but the USB-stick holds at most %2</translation>
    </message>
    <message>
        <source>Не загружено ещё групп конфигураций неизвестного типа: %1</source>
        <translation>Further configuration groups of unknown types not loaded: %1</translation>
    </message>
    <message>
        <source>Файл %1 содержит больше пультов, чем вмещает USB-stick (не более %2). Файл не загружен.</source>
        <translation>The file %1 holds more remote controls than the USB-stick can hold (at most %2). The file was not loaded.</translation>
    </message>
    <message>
        <source>Блок управления &apos;%1&apos; (%2)</source>
        <translation>Control unit &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>, пульт %1: %2 %3 → %4 (всего преобразовано: %5)</source>
        <translation>, remote control %1: %2 %3 → %4 (converted in all: %5)</translation>
    </message>
    <message>
        <source>Пульт %1: %2 %3 → %4 (всего преобразовано: %5)</source>
        <translation>Remote control %1: %2 %3 → %4 (converted in all: %5)</translation>
    </message>
    <message>
        <source>: %1 %2 → %3 (всего преобразовано: %4)</source>
        <translation>: %1 %2 → %3 (converted in all: %4)</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов, байт %1: %2 → %3 (всего преобразовано: %4)</source>
        <translation>Additional remote-control data, byte %1: %2 → %3 (converted in all: %4)</translation>
    </message>
    <message>
        <source>, пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</source>
        <translation>, remote control %1: entry %2 is not an object, the remote control keeps the previous values (such entries in all: %3)</translation>
    </message>
    <message>
        <source>Пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</source>
        <translation>Remote control %1: entry %2 is not an object, the remote control keeps the previous values (such entries in all: %3)</translation>
    </message>
    <message>
        <source>, параметр %1: %2 → %3 (всего преобразовано: %4)</source>
        <translation>, parameter %1: %2 → %3 (converted in all: %4)</translation>
    </message>
</context>
<context>
    <name>QDesktopLauncher</name>
    <message>
        <source>Файл программы установки %1 не найден</source>
        <translation>The installer file %1 was not found</translation>
    </message>
    <message>
        <source>Не удалось запустить программу установки %1 (код %2)</source>
        <translation>Could not start the installer %1 (code %2)</translation>
    </message>
    <message>
        <source>Программа установки запускается только в Windows</source>
        <translation>The installer runs only on Windows</translation>
    </message>
</context>
<context>
    <name>QDeviceParamsConfiguration</name>
    <message>
        <source>Отключено</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Включено</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Импульсный режим работы</source>
        <translation>Pulse operation mode</translation>
    </message>
    <message>
        <source>Режим предварительного включения проблесковой лампы</source>
        <translation>Pre-flashing of the warning lamp</translation>
    </message>
    <message>
        <source>Фототест перед работой</source>
        <translation>Photocell test before moving</translation>
    </message>
    <message>
        <source>Фототест выключен</source>
        <translation>Photocell test off</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на закрытие и на открытие</source>
        <translation>Photocell test on for the closing and opening photocells</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на закрытие</source>
        <translation>Photocell test on for the closing photocells</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на открытие</source>
        <translation>Photocell test on for the opening photocells</translation>
    </message>
    <message>
        <source>Увеличение времени старта на максимальном усилии</source>
        <translation>Longer start at maximum force</translation>
    </message>
    <message>
        <source>Выбор работы входа</source>
        <translation>Safety edge input type</translation>
    </message>
    <message>
        <source>Оптокрай</source>
        <translation>Optical safety edge</translation>
    </message>
    <message>
        <source>Резистивный край</source>
        <translation>Resistive safety edge</translation>
    </message>
    <message>
        <source>Режим коллективного использования</source>
        <translation>Multi-user mode</translation>
    </message>
    <message>
        <source>Закрытие после подачи питания</source>
        <translation>Close after power-up</translation>
    </message>
    <message>
        <source>Разрешение режима пешеходной калитки</source>
        <translation>Pedestrian opening allowed</translation>
    </message>
    <message>
        <source>Рабочее усилие (диммирование)</source>
        <translation>Operating force (dimming)</translation>
    </message>
    <message>
        <source>Диапазон 1 - 30:	</source>
        <translation>Range 1 - 30:	</translation>
    </message>
    <message>
        <source>Время движения на рабочем усилии</source>
        <translation>Travel time at operating force</translation>
    </message>
    <message>
        <source>Диапазон 2 - 99 сек.:	</source>
        <translation>Range 2 - 99 s:	</translation>
    </message>
    <message>
        <source>сек.</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Время замедления</source>
        <translation>Slow-down time</translation>
    </message>
    <message>
        <source>Диапазон 0 - 10 сек.:	</source>
        <translation>Range 0 - 10 s:	</translation>
    </message>
    <message>
        <source>Время торможения (включения реверса)</source>
        <translation>Braking time (reverse on)</translation>
    </message>
    <message>
        <source>Диапазон 0 - 0.4 сек.:	</source>
        <translation>Range 0 - 0.4 s:	</translation>
    </message>
    <message>
        <source>Время паузы перед автозакрытием</source>
        <translation>Pause before automatic closing</translation>
    </message>
    <message>
        <source>Диапазон 0 - 99 сек.:	</source>
        <translation>Range 0 - 99 s:	</translation>
    </message>
    <message>
        <source>Режим “закрыть через 5 сек. после фото”</source>
        <translation>&quot;Close 5 s after the photocell&quot; mode</translation>
    </message>
    <message>
        <source>Время открытия пешеходной калитки</source>
        <translation>Pedestrian opening time</translation>
    </message>
    <message>
        <source>Диапазон 3 - 11 сек.:	</source>
        <translation>Range 3 - 11 s:	</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>Короткой команды</source>
        <translation>Short command</translation>
    </message>
    <message>
        <source>Роллетный</source>
        <translation>Roller shutter</translation>
    </message>
    <message>
        <source>Жалюзийный</source>
        <translation>Blinds</translation>
    </message>
    <message>
        <source>Непрерывной команды</source>
        <translation>Continuous command</translation>
    </message>
    <message>
        <source>Длительность команды для режима &apos;Короткой команды&apos;</source>
        <translation>Command length in &apos;Short command&apos; mode</translation>
    </message>
    <message>
        <source>Диапазон 0.5 - 3 сек.:	</source>
        <translation>Range 0.5 - 3 s:	</translation>
    </message>
    <message>
        <source>Длительность команды для режима &apos;Роллетный&apos; и &apos;Жалюзийный&apos;</source>
        <translation>Command length in &apos;Roller shutter&apos; and &apos;Blinds&apos; modes</translation>
    </message>
    <message>
        <source>Диапазон 1 - 180 сек.:	</source>
        <translation>Range 1 - 180 s:	</translation>
    </message>
    <message>
        <source>Дальность управления Tessel 4730 с пультов</source>
        <translation>Tessel 4730 remote-control range</translation>
    </message>
    <message>
        <source>Диапазон 1 - 100 %.:	</source>
        <translation>Range 1 - 100 %:	</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>QExeDevLog</name>
    <message>
        <source>Отключение питания блока управления</source>
        <translation>Control unit power off</translation>
    </message>
    <message>
        <source>Включение питания блока управления</source>
        <translation>Control unit power on</translation>
    </message>
    <message>
        <source>Окончание</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>; Владелец: %1</source>
        <translation>; Owner: %1</translation>
    </message>
    <message>
        <source>Запись пульта №</source>
        <translation>Write of remote control #</translation>
    </message>
    <message>
        <source>Удаление пульта №</source>
        <translation>Deletion of remote control #</translation>
    </message>
    <message>
        <source>Редактирование пульта №</source>
        <translation>Edit of remote control #</translation>
    </message>
    <message>
        <source>Блокировка пульта №</source>
        <translation>Blocking of remote control #</translation>
    </message>
    <message>
        <source>Разблокировка пульта №</source>
        <translation>Unblocking of remote control #</translation>
    </message>
    <message>
        <source>Очистка памяти пультов.</source>
        <translation>Remote-control memory cleared.</translation>
    </message>
    <message>
        <source>Неизвестная операция с пультом №</source>
        <translation>Unknown operation with remote control #</translation>
    </message>
    <message>
        <source>(USB-stick №%1)</source>
        <translation>(USB-stick #%1)</translation>
    </message>
    <message>
        <source>Выполнение команды с клавиши блока управления</source>
        <translation>Command from the control unit&apos;s button</translation>
    </message>
    <message>
        <source>Выполнение команды пульта %1(%2%3)</source>
        <translation>Command from remote control %1 (%2%3)</translation>
    </message>
    <message>
        <source>%1 дн. </source>
        <translation>%1 d </translation>
    </message>
    <message>
        <source>%1 ч. </source>
        <translation>%1 h </translation>
    </message>
    <message>
        <source>%1 мин. </source>
        <translation>%1 min </translation>
    </message>
    <message>
        <source>%1 сек.</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Поломка предохранителя на 24В</source>
        <translation>24 V fuse blown</translation>
    </message>
    <message>
        <source>Поломка предохранителя на 12В</source>
        <translation>12 V fuse blown</translation>
    </message>
    <message>
        <source>Ошибка низкого напряжения питания:%1</source>
        <translation>Supply voltage too low:%1</translation>
    </message>
    <message>
        <source>Ошибка высокого напряжения питания:%1</source>
        <translation>Supply voltage too high:%1</translation>
    </message>
    <message>
        <source>Ошибка состояния концевиков блока управления:%1</source>
        <translation>Control unit limit switch fault:%1</translation>
    </message>
    <message>
        <source>Ошибка резистивного края</source>
        <translation>Resistive safety edge fault</translation>
    </message>
    <message>
        <source>Обновление прошивки с версии %1.(USB-stick №%2)</source>
        <translation>Firmware updated from version %1. (USB-stick #%2)</translation>
    </message>
    <message>
        <source>Журнал %1 очищен с USB-stick %2</source>
        <translation>Log %1 cleared from USB-stick %2</translation>
    </message>
    <message>
        <source>Сжатие журнала</source>
        <translation>Log compacted</translation>
    </message>
    <message>
        <source>Изменение настроек блока управления с USB-stick %1</source>
        <translation>Control unit settings changed from USB-stick %1</translation>
    </message>
    <message>
        <source>Синхронизация времени с ПК: метка времени %1</source>
        <translation>Time synchronised with the PC: timestamp %1</translation>
    </message>
    <message>
        <source>Сервисный доступ к блоку управления</source>
        <translation>Service access to the control unit</translation>
    </message>
    <message>
        <source>Обнаружение ошибок целостности памяти</source>
        <translation>Memory integrity errors detected</translation>
    </message>
    <message>
        <source>USB-stick %1 удален из блока управления</source>
        <translation>USB-stick %1 removed from the control unit</translation>
    </message>
    <message>
        <source>USB-stick %1 добавлен в блок управления</source>
        <translation>USB-stick %1 added to the control unit</translation>
    </message>
    <message>
        <source>Переполнение внутреннего счетчика времени</source>
        <translation>Internal time counter overflow</translation>
    </message>
    <message>
        <source>Переполнение счетчика времени</source>
        <translation>Time counter overflow</translation>
    </message>
    <message>
        <source>Неизвестное событие %1</source>
        <translation>Unknown event %1</translation>
    </message>
    <message>
        <source>Через %1 : %2</source>
        <translation>%1 later : %2</translation>
    </message>
    <message>
        <source>За %1 : %2</source>
        <translation>%1 earlier : %2</translation>
    </message>
</context>
<context>
    <name>QExeFlashConfiguration</name>
    <message>
        <source>Пусто</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>ТЕРН</source>
        <translation>TERN</translation>
    </message>
    <message>
        <source>КОЛА-1</source>
        <translation>KOLA-1</translation>
    </message>
    <message>
        <source>КОЛА-3</source>
        <translation>KOLA-3</translation>
    </message>
    <message>
        <source>ДИНС</source>
        <translation>DINS</translation>
    </message>
    <message>
        <source>4730pro</source>
        <translation>4730pro</translation>
    </message>
    <message>
        <source>Неизвестный</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>%1, %2.%3.%4.%5,
Размер %6 байт</source>
        <translation>%1, %2.%3.%4.%5,
Size %6 bytes</translation>
    </message>
</context>
<context>
    <name>QFilterDialog</name>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QFlashUpdater</name>
    <message>
        <source>Файл повреждён или не является файлом прошивки.</source>
        <translation>The file is damaged or is not a firmware file.</translation>
    </message>
    <message>
        <source>Файл не удалось открыть для чтения.</source>
        <translation>The file could not be opened for reading.</translation>
    </message>
    <message>
        <source>Файл больше допустимого для файла прошивки (%1 МБайт).</source>
        <translation>The file is larger than a firmware file may be (%1 MB).</translation>
    </message>
    <message>
        <source>Номер ячейки блока управления вне пределов от 0 до 15.</source>
        <translation>The control unit slot number is outside the range 0 to 15.</translation>
    </message>
</context>
<context>
    <name>QInterface_Manager</name>
    <message>
        <source>Открыт порт </source>
        <translation>Port opened: </translation>
    </message>
    <message>
        <source>Ошибка открытия порта </source>
        <translation>Could not open port </translation>
    </message>
</context>
<context>
    <name>QMemoryStatusDialog</name>
    <message>
        <source>Состояние памяти</source>
        <translation>Memory status</translation>
    </message>
    <message>
        <source>Память устройств</source>
        <translation>Device memory</translation>
    </message>
    <message>
        <source>USB-stick, пульты</source>
        <translation>USB-stick, remote controls</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Занято:</source>
        <translation>Used:</translation>
    </message>
    <message>
        <source>Свободно:</source>
        <translation>Free:</translation>
    </message>
    <message>
        <source>Емкость:</source>
        <translation>Capacity:</translation>
    </message>
</context>
<context>
    <name>QModem</name>
    <message>
        <source>Принят неверный ответ от USB-stick</source>
        <translation>An invalid reply was received from the USB-stick</translation>
    </message>
    <message>
        <source>Произошло повреждение интерфейса USB. Связь с USB-stick нестабильная.</source>
        <translation>The USB interface failed. The connection to the USB-stick is unstable.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей внутренней ошибке при обновлении программного обеспечения.</source>
        <translation>The USB-stick reported an internal error while updating its software.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей внутренней ошибке при обработке системной команды.</source>
        <translation>The USB-stick reported an internal error while processing a system command.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении пульта с внутренней памяти.</source>
        <translation>The USB-stick reported an error while reading a remote control from its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи пульта во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</source>
        <translation>The USB-stick reported an error while writing a remote control to its internal memory. The usual causes: no free space in the internal memory, or a damaged internal memory structure.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при удалении из внутренней памяти.</source>
        <translation>The USB-stick reported an error while deleting from its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при изменении заблокированности пульта во внутренней памяти.</source>
        <translation>The USB-stick reported an error while changing whether a remote control is blocked in its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при форматировании внутренней памяти. Возможно, память USB-stick повреждена.</source>
        <translation>The USB-stick reported an error while formatting its internal memory. The USB-stick memory may be damaged.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</source>
        <translation>The USB-stick reported an error while writing a control unit to its internal memory. The usual causes: no free space in the internal memory, or a damaged internal memory structure.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи пульта из блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти. Операция копирования остановлена.</source>
        <translation>The USB-stick reported an error while writing a remote control from the control unit to its internal memory. The usual causes: no free space in the internal memory, or a damaged internal memory structure. Copying stopped.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи параметров во внутреннюю память.</source>
        <translation>The USB-stick reported an error while writing parameters to its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при форматировании памяти пультов.</source>
        <translation>The USB-stick reported an error while formatting the remote-control memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении данных конфигураций из внутренней памяти.</source>
        <translation>The USB-stick reported an error while reading configuration data from its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при сохранении данных конфигураций во внутреннюю память.</source>
        <translation>The USB-stick reported an error while saving configuration data to its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при удалении конфигурации из внутренней памяти.</source>
        <translation>The USB-stick reported an error while deleting a configuration from its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при создании новой конфигурации во внутренней памяти.</source>
        <translation>The USB-stick reported an error while creating a new configuration in its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении дополнительной информации о пультах из внутренней памяти.</source>
        <translation>The USB-stick reported an error while reading additional remote-control information from its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи дополнительной информации о пультах во внутреннюю память.</source>
        <translation>The USB-stick reported an error while writing additional remote-control information to its internal memory.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о внутренней ошибке при обработке команды/запроса.</source>
        <translation>The USB-stick reported an internal error while processing a command/request.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о некорректных данных в команде/запросе.</source>
        <translation>The USB-stick reported invalid data in a command/request.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что не поддерживает текущий тип команды для обновления программного обеспечения.</source>
        <translation>The USB-stick reported that it does not support this type of software-update command.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что не поддерживает текущую системную команду.</source>
        <translation>The USB-stick reported that it does not support this system command.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что удаляемый пульт не обнаружен во внутренней памяти.</source>
        <translation>The USB-stick reported that the remote control to delete is not in its internal memory.</translation>
    </message>
    <message>
        <source>Блок управления содержит дубликат одного и того же пульта. Операция копирования остановлена.</source>
        <translation>The control unit holds a duplicate of the same remote control. Copying stopped.</translation>
    </message>
    <message>
        <source>USB-stick не содержит конфигурацию, которую вы хотите сделать текущей.</source>
        <translation>The USB-stick does not hold the configuration you want to make current.</translation>
    </message>
    <message>
        <source>USB-stick не поддерживает данный вид операций.</source>
        <translation>The USB-stick does not support this kind of operation.</translation>
    </message>
    <message>
        <source>Блок управления не ответил на запросы/команды USB-stick.</source>
        <translation>The control unit did not answer the USB-stick&apos;s requests/commands.</translation>
    </message>
    <message>
        <source>Неверный пароль для режима Администратор.</source>
        <translation>Wrong password for Administrator mode.</translation>
    </message>
    <message>
        <source>У вас отсутствуют привилегии для выполнения этой команды.</source>
        <translation>You do not have the rights to run this command.</translation>
    </message>
    <message>
        <source>Блок управления содержит поврежденную информацию о пульте, которую невозможно извлечь.</source>
        <translation>The control unit holds damaged remote-control information that cannot be read out.</translation>
    </message>
    <message>
        <source>Блок управления не содержит в памяти данный пульт.</source>
        <translation>This remote control is not in the control unit&apos;s memory.</translation>
    </message>
    <message>
        <source>Блок управления содержит поврежденную информацию о пультах, которую невозможно извлечь.</source>
        <translation>The control unit holds damaged remote-control information that cannot be read out.</translation>
    </message>
    <message>
        <source>Блок управления не смог вычислить хэш памяти пультов. Возможно повреждена внутренняя память блока управления.</source>
        <translation>The control unit could not compute the hash of its remote-control memory. Its internal memory may be damaged.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при чтении параметра.</source>
        <translation>The control unit reported an internal error while reading a parameter.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при записи параметра.</source>
        <translation>The control unit reported an internal error while writing a parameter.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при сбросе параметров.</source>
        <translation>The control unit reported an internal error while resetting its parameters.</translation>
    </message>
    <message>
        <source>Блок управления не смог обработать запрос журналов.</source>
        <translation>The control unit could not process the log request.</translation>
    </message>
    <message>
        <source>Блок управления не смог успешно выполнить команду.</source>
        <translation>The control unit could not carry out the command.</translation>
    </message>
</context>
<context>
    <name>QProgramPropertiesDialog</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Интерфейс программы</source>
        <translation>User interface</translation>
    </message>
    <message>
        <source>Упрощенный интерфейс пользователя</source>
        <translation>Simplified user interface</translation>
    </message>
    <message>
        <source>Расширенный интерфейс пользователя</source>
        <translation>Extended user interface</translation>
    </message>
</context>
<context>
    <name>QPropertyWidget</name>
    <message>
        <source>Неизвестно</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>QRCScriptDialog</name>
    <message>
        <source>Содержимое файла пультов</source>
        <translation>Remote-control file contents</translation>
    </message>
    <message>
        <source>Данный файл пультов можно применить в одной из конфигураций пультов USB-stick. Чтобы пульты также записались в блок управления, необходимо отключить &apos;Режим работы без БУ&apos;.</source>
        <translation>This remote-control file can be applied to one of the USB-stick&apos;s remote-control configurations. To write the remote controls into the control unit as well, turn off &apos;Work without a CU&apos;.</translation>
    </message>
    <message>
        <source>Режим работы без БУ</source>
        <translation>Work without a CU</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>) Адрес: %1, Тип: %2, Владелец: %3, Активность: %4, Группа: %5 %6</source>
        <translation>) Address: %1, Type: %2, Owner: %3, Active: %4, Group: %5 %6</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>QRSSIPlotter</name>
    <message>
        <source>Отличная</source>
        <translation>Excellent</translation>
    </message>
    <message>
        <source>Хорошая</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>Нормальная</source>
        <translation>Fair</translation>
    </message>
    <message>
        <source>Плохая</source>
        <translation>Poor</translation>
    </message>
    <message>
        <source>Очень плохая</source>
        <translation>Very poor</translation>
    </message>
    <message>
        <source>Загруженность эфира</source>
        <translation>Radio channel load</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>RSSI USB-stick</source>
        <translation>USB-stick RSSI</translation>
    </message>
    <message>
        <source>Подождите... &lt;br&gt;Недостаточно данных для обработки</source>
        <translation>Please wait... &lt;br&gt;Not enough data to analyse yet</translation>
    </message>
    <message>
        <source>Lumen 2</source>
        <translation>Lumen 2</translation>
    </message>
    <message>
        <source>Tessel</source>
        <translation>Tessel</translation>
    </message>
    <message>
        <source>Эффективность пультов</source>
        <translation>Remote control performance</translation>
    </message>
</context>
<context>
    <name>QRemoteControl</name>
    <message>
        <source>Tessel</source>
        <translation>Tessel</translation>
    </message>
    <message>
        <source>Lumen 2</source>
        <translation>Lumen 2</translation>
    </message>
    <message>
        <source>Неизвестно</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Активен</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Заблокирован</source>
        <translation>Blocked</translation>
    </message>
</context>
<context>
    <name>QSignatureVerifier</name>
    <message>
        <source>Файл %1 не найден</source>
        <translation>File %1 not found</translation>
    </message>
    <message>
        <source>Файл не имеет действительной цифровой подписи</source>
        <translation>The file has no valid digital signature</translation>
    </message>
    <message>
        <source>Программа не имеет действительной цифровой подписи</source>
        <translation>The program has no valid digital signature</translation>
    </message>
    <message>
        <source>Файл подписан другим издателем</source>
        <translation>The file is signed by a different publisher</translation>
    </message>
    <message>
        <source>Проверка цифровой подписи доступна только в Windows</source>
        <translation>Digital signature checks are available only on Windows</translation>
    </message>
</context>
<context>
    <name>QSingleInstance</name>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Не удалось создать папку для служебных файлов программы, доступную только вам. Другие запущенные копии программы не будут замечены: эта копия работает как единственная.</source>
        <translation>Could not create a folder for the program&apos;s working files that only you can access. Other running copies of the program will not be noticed: this copy runs as the only one.</translation>
    </message>
</context>
<context>
    <name>QUpdateChangesDialog</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Добавлено:</source>
        <translation>Added:</translation>
    </message>
    <message>
        <source>Изменено:</source>
        <translation>Changed:</translation>
    </message>
    <message>
        <source>Исправлено:</source>
        <translation>Fixed:</translation>
    </message>
    <message>
        <source>Удалено:</source>
        <translation>Removed:</translation>
    </message>
    <message>
        <source>Прочее:</source>
        <translation>Other:</translation>
    </message>
</context>
<context>
    <name>QUpdateDialog</name>
    <message>
        <source>%1 Байт</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>%1 КБайт</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 МБайт</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Обновление компонентов системы</source>
        <translation>System component update</translation>
    </message>
    <message>
        <source>Информация по версиям программного обеспечения</source>
        <translation>Software version information</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Текущая версия</source>
        <translation>Current version</translation>
    </message>
    <message>
        <source>Последняя версия</source>
        <translation>Latest version</translation>
    </message>
    <message>
        <source>Размер обновления</source>
        <translation>Update size</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Неизвестно</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Программа </source>
        <translation>Program </translation>
    </message>
    <message>
        <source>USB-stick</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>БУ &apos;%1&apos;</source>
        <translation>CU &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Обновление не нужно</source>
        <translation>No update needed</translation>
    </message>
    <message>
        <source>Рекомендуемое обновление</source>
        <translation>Recommended update</translation>
    </message>
    <message>
        <source>Важное обновление</source>
        <translation>Important update</translation>
    </message>
    <message>
        <source>Критическое обновление</source>
        <translation>Critical update</translation>
    </message>
    <message>
        <source>Проверить версию</source>
        <translation>Check version</translation>
    </message>
    <message>
        <source>Список изменений</source>
        <translation>List of changes</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не выбрано ни одного из компонентов системы для обновления</source>
        <translation>No system component has been chosen for updating</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером обновлений.</source>
        <translation>Could not reach the update server.</translation>
    </message>
    <message>
        <source>Сведения об обновлениях не получены.</source>
        <translation>No update information was received.</translation>
    </message>
    <message>
        <source>Сведения об обновлениях получены не для всех компонентов.</source>
        <translation>Update information was not received for every component.</translation>
    </message>
</context>
<context>
    <name>QUpdateManager</name>
    <message>
        <source>Доступны обновления</source>
        <translation>Updates available</translation>
    </message>
    <message>
        <source>Доступны новые версии программного обеспечения компонентов системы. Для обновления выберите пункт меню &apos;Параметры программы&apos; -&gt; &apos;Обновление&apos; -&gt; &apos;Обновить компоненты системы...&apos;</source>
        <translation>New software versions of the system components are available. To update, choose &apos;Program options&apos; -&gt; &apos;Update&apos; -&gt; &apos;Update system components...&apos; in the menu</translation>
    </message>
    <message>
        <source>Сервер не сообщил размер обновления.</source>
        <translation>The server did not state the size of the update.</translation>
    </message>
    <message>
        <source>Размер обновления (%1 МБайт) больше допустимого (%2 МБайт).</source>
        <translation>The size of the update (%1 MB) is larger than allowed (%2 MB).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.</source>
        <translation>Could not write the file %1.</translation>
    </message>
    <message>
        <source>Сервер обновлений ответил ошибкой %1.</source>
        <translation>The update server answered with error %1.</translation>
    </message>
    <message>
        <source>Сервер передаёт обновление другого размера, чем сообщил.</source>
        <translation>The server is sending an update of a different size than it stated.</translation>
    </message>
    <message>
        <source>Сервер передал больше данных, чем сообщил.</source>
        <translation>The server sent more data than it stated.</translation>
    </message>
    <message>
        <source>Загрузка остановилась: сервер почти не передаёт данные.</source>
        <translation>The download stalled: the server is hardly sending any data.</translation>
    </message>
    <message>
        <source>Соединение с сервером обновлений прервалось до конца загрузки.</source>
        <translation>The connection to the update server broke off before the download was complete.</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером обновлений.</source>
        <translation>Could not reach the update server.</translation>
    </message>
    <message>
        <source>Получено меньше данных, чем сообщил сервер.</source>
        <translation>Less data was received than the server stated.</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений больше допустимого (%1 МБайт).</source>
        <translation>The update server&apos;s answer is larger than allowed (%1 MB).</translation>
    </message>
    <message>
        <source>Сервер не сообщил адрес загрузки обновления.</source>
        <translation>The server did not state where to download the update.</translation>
    </message>
    <message>
        <source>Сервер сообщил версию обновления, которая не может быть частью имени файла.</source>
        <translation>The server stated an update version that cannot be part of a file name.</translation>
    </message>
    <message>
        <source>Адрес загрузки обновления отклонён: принимаются только адреса http и https.</source>
        <translation>The update&apos;s download address was refused: only http and https addresses are accepted.</translation>
    </message>
    <message>
        <source>Сервер сообщил недопустимый размер обновления.</source>
        <translation>The server stated an impossible size for the update.</translation>
    </message>
    <message>
        <source>Размер прошивки (%1 МБайт) больше допустимого для файла прошивки (%2 МБайт).</source>
        <translation>The size of the firmware (%1 MB) is larger than a firmware file may be (%2 MB).</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений сжат, а сжатие не запрашивалось.</source>
        <translation>The update server&apos;s answer is compressed, although no compression was asked for.</translation>
    </message>
    <message>
        <source>Сервер передаёт обновление сжатым, а сжатие не запрашивалось.</source>
        <translation>The server sends the update compressed, although no compression was asked for.</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений не удалось прочитать.</source>
        <translation>The update server&apos;s answer could not be read.</translation>
    </message>
    <message>
        <source>Размер обновления (%1 Байт) больше допустимого (%2 Байт).</source>
        <translation>The size of the update (%1 bytes) is larger than allowed (%2 bytes).</translation>
    </message>
    <message>
        <source>Размер прошивки (%1 Байт) больше допустимого для файла прошивки (%2 Байт).</source>
        <translation>The size of the firmware (%1 bytes) is larger than a firmware file may be (%2 bytes).</translation>
    </message>
    <message>
        <source>Сервер обновлений не ответил за %1 с.</source>
        <translation>The update server did not answer within %1 s.</translation>
    </message>
    <message>
        <source>Сервер обновлений не принимает соединения.</source>
        <translation>The update server refuses connections.</translation>
    </message>
    <message>
        <source>Сервер обновлений не найден. Проверьте подключение к интернету.</source>
        <translation>The update server was not found. Check your internet connection.</translation>
    </message>
    <message>
        <source>Сервер обновлений закрыл соединение, не ответив.</source>
        <translation>The update server closed the connection without answering.</translation>
    </message>
    <message>
        <source>Не удалось установить защищённое соединение с сервером обновлений.</source>
        <translation>A secure connection to the update server could not be set up.</translation>
    </message>
</context>
<context>
    <name>QWaitDialog</name>
    <message>
        <source>Пожалуйста, подождите</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Выполнение операции USB-stick: %p%</source>
        <translation>USB-stick operation: %p%</translation>
    </message>
</context>
<context>
    <name>RemoteControls</name>
    <message>
        <source>Добавить пульт</source>
        <translation>Add remote control</translation>
    </message>
    <message>
        <source>Редактировать пульт</source>
        <translation>Edit remote control</translation>
    </message>
    <message>
        <source>Удалить пульт</source>
        <translation>Delete remote control</translation>
    </message>
    <message>
        <source>Активировать пульт</source>
        <translation>Activate remote control</translation>
    </message>
    <message>
        <source>Заблокировать пульт</source>
        <translation>Block remote control</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Невозможно установить подключение к базе данных фотографий</source>
        <translation>Cannot connect to the photo database</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество пультов в данной конфигурации</source>
        <translation>This configuration already holds the maximum number of remote controls</translation>
    </message>
    <message>
        <source>Изменение режима работы устройства</source>
        <translation>Changing the device operating mode</translation>
    </message>
    <message>
        <source>Изменение режима работы USB-stick</source>
        <translation>Changing the USB-stick operating mode</translation>
    </message>
    <message>
        <source>Ошибка при записи данных в базу данных</source>
        <translation>Failed to write the data to the database</translation>
    </message>
    <message>
        <source>Запись устройств в USB-stick и блок управления</source>
        <translation>Writing devices to the USB-stick and the control unit</translation>
    </message>
    <message>
        <source>Изменение сведений о владельце пульта</source>
        <translation>Changing the remote-control owner details</translation>
    </message>
    <message>
        <source>Загрузка файла с пультами</source>
        <translation>Opening a remote-control file</translation>
    </message>
    <message>
        <source>Для загрузки файла пультов текущим источником данных должен быть USB-stick.</source>
        <translation>To open a remote-control file, the current data source must be the USB-stick.</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Authorisation error</translation>
    </message>
    <message>
        <source>У вас отсутствуют привилегии для выполнения этой команды.</source>
        <translation>You do not have the rights to run this command.</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов из файла (%1 байт) вместе с уже загруженными (%2 байт) больше, чем может содержать USB-stick (%3 байт). Файл пультов не применен.</source>
        <translation>The additional remote-control data of the file (%1 bytes) together with the data already loaded (%2 bytes) is more than the USB-stick can hold (%3 bytes). The remote-control file was not applied.</translation>
    </message>
    <message>
        <source>Сохранение файла с пультами</source>
        <translation>Saving a remote-control file</translation>
    </message>
    <message>
        <source>Загрузка дополнительной информации</source>
        <translation>Loading additional information</translation>
    </message>
    <message>
        <source>Ошибка чтения данных для создания файла-скрипта</source>
        <translation>Failed to read the data for the remote-control file</translation>
    </message>
    <message>
        <source>Установка режима работы</source>
        <translation>Setting the operating mode</translation>
    </message>
    <message>
        <source>Поиск пульта</source>
        <translation>Finding a remote control</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Tessel</source>
        <translation>Tessel</translation>
    </message>
    <message>
        <source>Lumen 2</source>
        <translation>Lumen 2</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для определения пультов %1%2%3 нажмите и удерживайте в течение 4 секунд на пульте кнопку.</source>
        <translation>&lt;br&gt;- To identify %1%2%3 remote controls, press and hold a button on the remote control for 4 seconds.</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для определения пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</source>
        <translation>&lt;br&gt;- To identify %1 remote controls, press and hold one button and briefly press another.</translation>
    </message>
    <message>
        <source>. Для определения пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</source>
        <translation>. To identify %1 3920-1 remote controls, press and hold a button on the remote control for more than 6 seconds</translation>
    </message>
    <message>
        <source>Определение пульта...%1%2</source>
        <translation>Identifying the remote control...%1%2</translation>
    </message>
    <message>
        <source>Найден пульт, владелец &apos;%1&apos;.</source>
        <translation>Remote control found, owner &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Найден &lt;b&gt;незарегистрированный пульт&lt;/b&gt; №</source>
        <translation>Found an &lt;b&gt;unregistered remote control&lt;/b&gt; #</translation>
    </message>
    <message>
        <source>Чтение списка пультов с USB-stick...</source>
        <translation>Reading the remote-control list from the USB-stick...</translation>
    </message>
    <message>
        <source>Конец чтения в</source>
        <translation>Reading finished at </translation>
    </message>
    <message>
        <source>Прочитано </source>
        <translation>Read: </translation>
    </message>
    <message>
        <source>Ошибка чтения списка пультов с USB-stick</source>
        <translation>Failed to read the remote-control list from the USB-stick</translation>
    </message>
    <message>
        <source>Чтение списка пультов из блока управления...</source>
        <translation>Reading the remote-control list from the control unit...</translation>
    </message>
    <message>
        <source>Ошибка чтения списка пультов из блока управления</source>
        <translation>Failed to read the remote-control list from the control unit</translation>
    </message>
    <message>
        <source>Список пультов прочитан не полностью: получено %1 из %2. Повторить чтение?</source>
        <translation>The remote-control list was not read completely: %1 of %2 received. Read it again?</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>USB-stick передает больше пультов, чем может содержать набор (%1). Чтение списка пультов остановлено.</source>
        <translation>The USB-stick is sending more remote controls than a set can hold (%1). Reading the remote-control list stopped.</translation>
    </message>
    <message>
        <source>Запрос дополнительных данных с USB-stick...</source>
        <translation>Reading additional data from the USB-stick...</translation>
    </message>
    <message>
        <source>USB-stick передает больше дополнительных данных пультов, чем может содержать (%1 байт). Чтение дополнительных данных остановлено.</source>
        <translation>The USB-stick is sending more additional remote-control data than it can hold (%1 bytes). Reading the additional data stopped.</translation>
    </message>
    <message>
        <source>Запись дополнительных данных в USB-stick...</source>
        <translation>Writing additional data to the USB-stick...</translation>
    </message>
    <message>
        <source>Активен</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Заблокирован</source>
        <translation>Blocked</translation>
    </message>
    <message>
        <source>Таблица пультов из файла</source>
        <translation>Remote-control table from a file</translation>
    </message>
    <message>
        <source>Таблица пультов из USB-stick: конфигурация &apos;%1&apos;</source>
        <translation>Remote-control table from the USB-stick: configuration &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Таблица пультов из резервной копии программы</source>
        <translation>Remote-control table from the program&apos;s backup</translation>
    </message>
    <message>
        <source>Таблица пультов из блока управления &apos;%1&apos;</source>
        <translation>Remote-control table from control unit &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Активировать пульты</source>
        <translation>Activate remote controls</translation>
    </message>
    <message>
        <source>Заблокировать пульты</source>
        <translation>Block remote controls</translation>
    </message>
    <message>
        <source>Набор пультов не привязан ни к одному из блоков управления. Операция привязки запрещена. Необходимо выполнить привязку в режиме &apos;Администратор&apos;</source>
        <translation>The remote-control set is not linked to any control unit. Linking is not allowed here. Link it in &apos;Administrator&apos; mode</translation>
    </message>
    <message>
        <source>Автономный режим работы</source>
        <translation>Stand-alone mode</translation>
    </message>
    <message>
        <source>Поиск нового блока управления...</source>
        <translation>Searching for a new control unit...</translation>
    </message>
    <message>
        <source>Для данной операции необходимо выбрать блок управления либо автономный режим работы USB-stick.</source>
        <translation>This operation needs a control unit, or the USB-stick stand-alone mode, to be chosen.</translation>
    </message>
    <message>
        <source>Для данной операции необходимо выбрать блок управления.</source>
        <translation>This operation needs a control unit to be chosen.</translation>
    </message>
    <message>
        <source>Выбор блока управления</source>
        <translation>Choose a control unit</translation>
    </message>
    <message>
        <source>Не обнаружена конфигурация блока управления с номером %1</source>
        <translation>No control unit configuration with number %1 was found</translation>
    </message>
    <message>
        <source>Не обнаружена конфигурация пультов с номером %1</source>
        <translation>No remote-control configuration with number %1 was found</translation>
    </message>
    <message>
        <source>Проверка таблицы пультов блока управления...</source>
        <translation>Checking the control unit remote-control table...</translation>
    </message>
    <message>
        <source>Скопировать конфигурацию пультов с USB-stick в БУ</source>
        <translation>Copy the remote-control configuration from the USB-stick to the CU</translation>
    </message>
    <message>
        <source>Скопировать конфигурацию пультов с БУ в USB-stick</source>
        <translation>Copy the remote-control configuration from the CU to the USB-stick</translation>
    </message>
    <message>
        <source>Выбор синхронизации</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Конфигурация USB-stick содержит набор пультов, отличный от исполнительного устройства. Необходима синхронизация данных между USB-stick и блоком управления.</source>
        <translation>The USB-stick configuration holds a remote-control set that differs from the one in the control unit. The USB-stick and the control unit need to be synchronised.</translation>
    </message>
    <message>
        <source>Пульт </source>
        <translation>Remote control </translation>
    </message>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Группа: </source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>Тип: </source>
        <translation>Type: </translation>
    </message>
    <message>
        <source>Статус: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>Присутствие в других наборах пультов:</source>
        <translation>Also in these remote-control sets:</translation>
    </message>
    <message>
        <source>Группа %1</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>Запись пультов на USB-stick...</source>
        <translation>Writing remote controls to the USB-stick...</translation>
    </message>
    <message>
        <source>Пульт будет удален из системы. Продолжить?</source>
        <translation>The remote control will be deleted from the system. Continue?</translation>
    </message>
    <message>
        <source>Набор пультов будет удален из системы. Продолжить?</source>
        <translation>The remote-control set will be deleted from the system. Continue?</translation>
    </message>
    <message>
        <source>Удаление пультов</source>
        <translation>Deleting remote controls</translation>
    </message>
    <message>
        <source>Удаление пультов из системы</source>
        <translation>Deleting remote controls from the system</translation>
    </message>
    <message>
        <source>Активация пультов</source>
        <translation>Activating remote controls</translation>
    </message>
    <message>
        <source>Блокирование пультов</source>
        <translation>Blocking remote controls</translation>
    </message>
    <message>
        <source>Набор пультов будет активирован. Продолжить?</source>
        <translation>The remote-control set will be activated. Continue?</translation>
    </message>
    <message>
        <source>Набор пультов будет заблокирован. Продолжить?</source>
        <translation>The remote-control set will be blocked. Continue?</translation>
    </message>
</context>
<context>
    <name>SaveTarget</name>
    <message>
        <source>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи всем; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</source>
        <translation>The file %1 was not saved: under this name there is a symbolic link that another user created in a folder everyone can write to; writing through it would replace another file. Choose another name or another folder.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи всем; запись через неё попала бы в другое место. Выберите другую папку.</source>
        <translation>The file %1 was not saved: its path goes through the symbolic link %2, which another user created in a folder everyone can write to; writing through it would land somewhere else. Choose another folder.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</source>
        <translation>The file %1 was not saved: under this name there is a symbolic link that another user created in a folder not only you can write to; writing through it would replace another file. Choose another name or another folder.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё попала бы в другое место. Выберите другую папку.</source>
        <translation>The file %1 was not saved: its path goes through the symbolic link %2, which another user created in a folder not only you can write to; writing through it would land somewhere else. Choose another folder.</translation>
    </message>
</context>
<context>
    <name>SerialPortAccess</name>
    <message>
        <source>Выполните в терминале: sudo adduser %1 %2 — затем выйдите из системы и войдите снова.</source>
        <translation>Run in a terminal: sudo adduser %1 %2 — then log out and log in again.</translation>
    </message>
    <message>
        <source>Вы уже входите в группу %1, но этот сеанс начат раньше: выйдите из системы и войдите снова.</source>
        <translation>You are already in the group %1, but this session began before that: log out and log in again.</translation>
    </message>
    <message>
        <source>Порт %1 занят другой программой (%2, PID %3): закройте её, и USB-stick будет найден.</source>
        <translation>The port %1 is held by another program (%2, PID %3): close it, and the USB-stick will be found.</translation>
    </message>
    <message>
        <source>без имени</source>
        <translation>no name</translation>
    </message>
    <message>
        <source>Порт %1 занят другой программой: закройте её, и USB-stick будет найден.</source>
        <translation>The port %1 is held by another program: close it, and the USB-stick will be found.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1: его могут открывать только члены группы %2.</source>
        <translation>No permission for the port %1: only members of the group %2 may open it.</translation>
    </message>
    <message>
        <source>Вы в неё не входите.</source>
        <translation>You are not in it.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1: его права (%2, владелец %3, группа %4) не дают вам его открыть. Обратитесь к администратору компьютера.</source>
        <translation>No permission for the port %1: its rights (%2, owner %3, group %4) do not let you open it. Ask the computer&apos;s administrator.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1. Обратитесь к администратору компьютера.</source>
        <translation>No permission for the port %1. Ask the computer&apos;s administrator.</translation>
    </message>
    <message>
        <source>В Linux драйвер USB-stick входит в систему, устанавливать его не нужно: нужны только права на его порт.</source>
        <translation>On Linux the USB-stick driver is part of the system and needs no installing: only the right to open its port is needed.</translation>
    </message>
    <message>
        <source>Сейчас USB-stick не подключен: в системе нет портов %1 и %2. Подключите его.</source>
        <translation>The USB-stick is not connected now: the system has no ports %1 and %2. Connect it.</translation>
    </message>
    <message>
        <source>Программа запущена от имени администратора (root): ей доступен любой порт.</source>
        <translation>The program runs as the administrator (root): it may open any port.</translation>
    </message>
    <message>
        <source>Порты последовательной связи доступны группе %1, и вы в неё входите.</source>
        <translation>The serial ports are open to the group %1, and you are in it.</translation>
    </message>
    <message>
        <source>Порты последовательной связи доступны только группе %1, в которую вы не входите.</source>
        <translation>The serial ports are open only to the group %1, which you are not in.</translation>
    </message>
    <message>
        <source>Порт %1 вам доступен.</source>
        <translation>You may open the port %1.</translation>
    </message>
</context>
<context>
    <name>StickSession</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>USB-stick не ответил на команду/запрос программы. Проверьте подключение USB-stick к компьютеру. При необходимости переподключите USB-stick.</source>
        <translation>The USB-stick did not answer the program&apos;s command/request. Check that the USB-stick is connected to the computer. Reconnect the USB-stick if needed.</translation>
    </message>
    <message>
        <source>Ошибка применения новой прошивки на USB-stick</source>
        <translation>Failed to apply the new firmware on the USB-stick</translation>
    </message>
    <message>
        <source>Очистка памяти USB-stick...</source>
        <translation>Clearing the USB-stick memory...</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Будет произведена полная очистка памяти USB-stick, после которой будет невозможно восстановить текущую информацию. Продолжить?</source>
        <translation>The USB-stick memory will be cleared completely; the information it now holds cannot be recovered afterwards. Continue?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Запрос настроек USB-stick...</source>
        <translation>Reading the USB-stick settings...</translation>
    </message>
    <message>
        <source>Запрос версии USB-stick...</source>
        <translation>Reading the USB-stick version...</translation>
    </message>
    <message>
        <source>Чтение данных с USB-stick...</source>
        <translation>Reading data from the USB-stick...</translation>
    </message>
    <message>
        <source>Чтение данных из блока управления...</source>
        <translation>Reading data from the control unit...</translation>
    </message>
    <message>
        <source>Связь с USB-stick отсутствует</source>
        <translation>No connection to the USB-stick</translation>
    </message>
    <message>
        <source>Не выбран БУ</source>
        <translation>No CU selected</translation>
    </message>
    <message>
        <source>Запрос версии блока управления...</source>
        <translation>Reading the control unit version...</translation>
    </message>
    <message>
        <source>&lt;br&gt;Версия блока управления %1</source>
        <translation>&lt;br&gt;Control unit version %1</translation>
    </message>
    <message>
        <source>Версия USB-stick %1 </source>
        <translation>USB-stick version %1 </translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Установка параметров USB-stickа...</source>
        <translation>Setting the USB-stick parameters...</translation>
    </message>
    <message>
        <source>Запрос сведений о прошивках блоков управления из USB-stick...</source>
        <translation>Reading the control units&apos; firmware details from the USB-stick...</translation>
    </message>
    <message>
        <source>Установка текущей конфигурации...</source>
        <translation>Setting the current configuration...</translation>
    </message>
    <message>
        <source>Включен режим работы без блока управления. Выключить?</source>
        <translation>Working without a control unit is on. Turn it off?</translation>
    </message>
    <message>
        <source>Блок управления не ответил на запрос/команду USB-stick. Повторить попытку отправить команду?</source>
        <translation>The control unit did not answer the USB-stick&apos;s request/command. Try sending the command again?</translation>
    </message>
    <message>
        <source>%1 Повторить попытку?</source>
        <translation>%1 Try again?</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Authorisation error</translation>
    </message>
</context>
<context>
    <name>Updates</name>
    <message>
        <source>Дождитесь окончания выполнения текущей операции с USB-stick</source>
        <translation>Wait until the current USB-stick operation has finished</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Адрес сервера обновлений не задан. Проверка обновлений не выполнена.</source>
        <translation>No update server address is set. Updates were not checked.</translation>
    </message>
    <message>
        <source>Запрос сведений об обновлениях компонентов системы</source>
        <translation>Checking for system component updates</translation>
    </message>
    <message>
        <source>Не удалось получить сведения об обновлениях компонентов системы. Проверьте ваше подключение к интернету.</source>
        <translation>Could not get the system component update information. Check your internet connection.</translation>
    </message>
    <message>
        <source>Запрос сведений об обновлениях дополнительных компонентов системы</source>
        <translation>Checking for updates of additional system components</translation>
    </message>
    <message>
        <source>блока управления с адресом %1</source>
        <translation>the control unit at address %1</translation>
    </message>
    <message>
        <source>Загрузка из интернета обновления для %1.</source>
        <translation>Downloading the update for %1.</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Загрузка обновления для %1 отменена.</source>
        <translation>The download of the update for %1 was cancelled.</translation>
    </message>
    <message>
        <source>Не удалось загрузить из интернета обновление для %1.</source>
        <translation>Could not download the update for %1.</translation>
    </message>
    <message>
        <source>Не удалось проверить подлинность загруженного обновления программы. Обновление не установлено.</source>
        <translation>The downloaded program update could not be verified as authentic. The update was not installed.</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Ошибка загрузки прошивки из файла</source>
        <translation>Failed to load the firmware from the file</translation>
    </message>
    <message>
        <source>Выбор файла прошивки</source>
        <translation>Choose a firmware file</translation>
    </message>
    <message>
        <source>Загружен файл </source>
        <translation>File loaded: </translation>
    </message>
    <message>
        <source>Версия прошивки </source>
        <translation>Firmware version </translation>
    </message>
    <message>
        <source>Включен режим работы без блока управления. Выключить?</source>
        <translation>Working without a control unit is on. Turn it off?</translation>
    </message>
    <message>
        <source>Данный файл прошивки не предназначен для обновления подключенного USB-stick</source>
        <translation>This firmware file is not meant for the connected USB-stick</translation>
    </message>
    <message>
        <source>На USB-stick установлена более новая версия прошивки, чем в текущем файле. Загрузить на USB-stick старую версию ПО?</source>
        <translation>The USB-stick has a newer firmware version than this file. Load the older version onto the USB-stick?</translation>
    </message>
    <message>
        <source>На USB-stick установлена текущая версия прошивки. Загрузить заново на USB-stick текущую версию ПО?</source>
        <translation>The USB-stick already has this firmware version. Load the same version onto the USB-stick again?</translation>
    </message>
    <message>
        <source>Данный файл прошивки не предназначен для обновления блока управления</source>
        <translation>This firmware file is not meant for this control unit</translation>
    </message>
    <message>
        <source>На блоке управления установлена более новая версия прошивки, чем в текущем файле. Загрузить в блок управления старую версию ПО?</source>
        <translation>The control unit has a newer firmware version than this file. Load the older version into the control unit?</translation>
    </message>
    <message>
        <source>На блоке управления установлена текущая версия прошивки. Загрузить заново в блок управления текущую версию ПО?</source>
        <translation>The control unit already has this firmware version. Load the same version into the control unit again?</translation>
    </message>
    <message>
        <source>Ошибка файла прошивки</source>
        <translation>Firmware file error</translation>
    </message>
    <message>
        <source>Загрузка прошивки</source>
        <translation>Loading firmware</translation>
    </message>
    <message>
        <source> в блок управления &apos;%1&apos;</source>
        <translation> into control unit &apos;%1&apos;</translation>
    </message>
    <message>
        <source> на USB-stick</source>
        <translation> to the USB-stick</translation>
    </message>
    <message>
        <source>При обновлении прошивки возникла ошибка</source>
        <translation>An error occurred while updating the firmware</translation>
    </message>
    <message>
        <source> в блоке управления</source>
        <translation> in the control unit</translation>
    </message>
    <message>
        <source>Ожидание применения прошивки</source>
        <translation>Waiting for the firmware to be applied</translation>
    </message>
    <message>
        <source>Ошибка применения прошивки в блоке управления</source>
        <translation>Failed to apply the firmware in the control unit</translation>
    </message>
    <message>
        <source>Прошивка устройства завершена</source>
        <translation>Device firmware update finished</translation>
    </message>
</context>
<context>
    <name>rs232_port</name>
    <message>
        <source>RS232 %1 was opened</source>
        <translation>RS232 %1 was opened</translation>
    </message>
    <message>
        <source>RS232 %1 was closed №</source>
        <translation>RS232 %1 was closed</translation>
    </message>
</context>
</TS>
