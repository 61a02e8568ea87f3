<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Показать эту справку и выйти</source>
        <translation>Показать эту справку и выйти</translation>
    </message>
    <message>
        <source>Показать версию программы и выйти</source>
        <translation>Показать версию программы и выйти</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>Файл базы данных (*.kvd) или файл пультов (*.kvs, *.json), который нужно открыть</source>
        <translation>Файл базы данных (*.kvd) или файл пультов (*.kvs, *.json), который нужно открыть</translation>
    </message>
    <message>
        <source>Сообщения для отладки (порты, хранилище фотографий) включает переменная окружения QT_LOGGING_RULES=&quot;portivo.*.debug=true&quot;.</source>
        <translation>Сообщения для отладки (порты, хранилище фотографий) включает переменная окружения QT_LOGGING_RULES=&quot;portivo.*.debug=true&quot;.</translation>
    </message>
    <message>
        <source>Можно открыть только один файл, а названо %1: %2</source>
        <translation>Можно открыть только один файл, а названо %1: %2</translation>
    </message>
</context>
<context>
    <name>Configurations</name>
    <message>
        <source>(Имя: %1)</source>
        <translation>(Имя: %1)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Получен ответ от уже зарегистрированного блока управления%1. Продолжить поиск?</source>
        <translation>Получен ответ от уже зарегистрированного блока управления%1. Продолжить поиск?</translation>
    </message>
    <message>
        <source>Источник данных</source>
        <translation>Источник данных</translation>
    </message>
    <message>
        <source>Текущий источник данных конфигураций - файл, но к компьютеру подключен USB-stick. Загрузить данные конфигураций с USB_stick?</source>
        <translation>Текущий источник данных конфигураций - файл, но к компьютеру подключен USB-stick. Загрузить данные конфигураций с USB_stick?</translation>
    </message>
    <message>
        <source>Сохранение привязки...</source>
        <translation>Сохранение привязки...</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество блоков управления. Добавление нового блока управления невозможно без удаления одного из существующих.</source>
        <translation>Достигнуто максимальное количество блоков управления. Добавление нового блока управления невозможно без удаления одного из существующих.</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество наборов данного типа. Добавление нового набора невозможно без удаления одного из существующих.</source>
        <translation>Достигнуто максимальное количество наборов данного типа. Добавление нового набора невозможно без удаления одного из существующих.</translation>
    </message>
    <message>
        <source>Имя %1</source>
        <translation>Имя %1</translation>
    </message>
    <message>
        <source>Введите имя нового %1 (от 1 до 15 символов)</source>
        <translation>Введите имя нового %1 (от 1 до 15 символов)</translation>
    </message>
    <message>
        <source>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</source>
        <translation>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</translation>
    </message>
    <message>
        <source>%1 с данным именем уже существует.</source>
        <translation>%1 с данным именем уже существует.</translation>
    </message>
    <message>
        <source>Создание конфигурации...</source>
        <translation>Создание конфигурации...</translation>
    </message>
    <message>
        <source>Принято сообщение от блока управления, который уже зарегистрирован в USB-stick. Повторить попытку инициализации нового блока управления?</source>
        <translation>Принято сообщение от блока управления, который уже зарегистрирован в USB-stick. Повторить попытку инициализации нового блока управления?</translation>
    </message>
    <message>
        <source>Изменение параметров набора...</source>
        <translation>Изменение параметров набора...</translation>
    </message>
    <message>
        <source>Удаление набора...</source>
        <translation>Удаление набора...</translation>
    </message>
    <message>
        <source>Создать новый набор пультов...</source>
        <translation>Создать новый набор пультов...</translation>
    </message>
    <message>
        <source>Выбор набора пультов</source>
        <translation>Выбор набора пультов</translation>
    </message>
    <message>
        <source>Выберите набор пультов для продолжения операции.</source>
        <translation>Выберите набор пультов для продолжения операции.</translation>
    </message>
    <message>
        <source>Создать новый набор параметров...</source>
        <translation>Создать новый набор параметров...</translation>
    </message>
    <message>
        <source>Выбор набора параметров</source>
        <translation>Выбор набора параметров</translation>
    </message>
    <message>
        <source>Выберите набор параметров для продолжения операции.</source>
        <translation>Выберите набор параметров для продолжения операции.</translation>
    </message>
    <message>
        <source>Поиск нового блока управления...</source>
        <translation>Поиск нового блока управления...</translation>
    </message>
    <message>
        <source>Выбор блока управления</source>
        <translation>Выбор блока управления</translation>
    </message>
    <message>
        <source>Выберите блок управления для продолжения операции.</source>
        <translation>Выберите блок управления для продолжения операции.</translation>
    </message>
    <message>
        <source>Инициализация нового блока управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</source>
        <translation>Инициализация нового блока управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Возобновление связи с блоком управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</source>
        <translation>Возобновление связи с блоком управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Сохранение базы данных в файл</source>
        <translation>Сохранение базы данных в файл</translation>
    </message>
    <message>
        <source>Ошибка загрузки данных с USB-stick. Сохранение в файл отменено</source>
        <translation>Ошибка загрузки данных с USB-stick. Сохранение в файл отменено</translation>
    </message>
    <message>
        <source>Загрузка файла базы данных</source>
        <translation>Загрузка файла базы данных</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Хотите ее сохранить?</source>
        <translation>База данных не сохранена в файл. Хотите ее сохранить?</translation>
    </message>
    <message>
        <source>В файле обнаружены дублирующие друг друга конфигурации</source>
        <translation>В файле обнаружены дублирующие друг друга конфигурации</translation>
    </message>
    <message>
        <source>пультов: %1</source>
        <translation>пультов: %1</translation>
    </message>
    <message>
        <source>значений параметров: %1</source>
        <translation>значений параметров: %1</translation>
    </message>
    <message>
        <source>других записей: %1</source>
        <translation>других записей: %1</translation>
    </message>
    <message>
        <source>Не загружено %1.</source>
        <translation>Не загружено %1.</translation>
    </message>
    <message>
        <source>…и ещё записей: %1.</source>
        <translation>…и ещё записей: %1.</translation>
    </message>
    <message>
        <source>Часть данных из файла не загружена:</source>
        <translation>Часть данных из файла не загружена:</translation>
    </message>
    <message>
        <source>Загружено с преобразованием значений (записей: %1):</source>
        <translation>Загружено с преобразованием значений (записей: %1):</translation>
    </message>
    <message>
        <source>Загружено, но USB-stick не сохранит в таком виде (записей: %1):</source>
        <translation>Загружено, но USB-stick не сохранит в таком виде (записей: %1):</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Ошибка получения сведений об одной из конфигураций. Повторить запрос?</source>
        <translation>Ошибка получения сведений об одной из конфигураций. Повторить запрос?</translation>
    </message>
    <message>
        <source>Запрос списка конфигураций с USB-stick...</source>
        <translation>Запрос списка конфигураций с USB-stick...</translation>
    </message>
    <message>
        <source>Запрос имен конфигураций с USB-stick...</source>
        <translation>Запрос имен конфигураций с USB-stick...</translation>
    </message>
    <message>
        <source>Запрос привязки блоков управления</source>
        <translation>Запрос привязки блоков управления</translation>
    </message>
    <message>
        <source>Запрос параметров автономных конфигураций</source>
        <translation>Запрос параметров автономных конфигураций</translation>
    </message>
    <message>
        <source>Запрос параметров проинициализированных устройств...</source>
        <translation>Запрос параметров проинициализированных устройств...</translation>
    </message>
    <message>
        <source>Запрос параметров таблиц пультов БУ из памяти USB-stick</source>
        <translation>Запрос параметров таблиц пультов БУ из памяти USB-stick</translation>
    </message>
    <message>
        <source>Копирование данных с USB-stick в блок управления</source>
        <translation>Копирование данных с USB-stick в блок управления</translation>
    </message>
    <message>
        <source>Копирование данных из блока управления в USB-stick</source>
        <translation>Копирование данных из блока управления в USB-stick</translation>
    </message>
    <message>
        <source>Очистить память пультов блока управления &apos;%1&apos;? Все пульты будут удалены из блока управления.</source>
        <translation>Очистить память пультов блока управления &apos;%1&apos;? Все пульты будут удалены из блока управления.</translation>
    </message>
    <message>
        <source>Очистка памяти пультов блока управления...</source>
        <translation>Очистка памяти пультов блока управления...</translation>
    </message>
    <message>
        <source>Запись параметров таблиц пультов БУ в память USB-stick</source>
        <translation>Запись параметров таблиц пультов БУ в память USB-stick</translation>
    </message>
    <message>
        <source>Запись привязки блока управления...</source>
        <translation>Запись привязки блока управления...</translation>
    </message>
    <message>
        <source>Запись параметров автономных конфигураций...</source>
        <translation>Запись параметров автономных конфигураций...</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не завершена. Память USB-stick была очищена, и теперь в нем находится только часть конфигураций. Повторите запись конфигураций в USB-stick.</source>
        <translation>Запись конфигураций в USB-stick не завершена. Память USB-stick была очищена, и теперь в нем находится только часть конфигураций. Повторите запись конфигураций в USB-stick.</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не выполнена: USB-stick не подтвердил и не отклонил очистку памяти, и часть его памяти может быть уже очищена. Повторите запись конфигураций в USB-stick.</source>
        <translation>Запись конфигураций в USB-stick не выполнена: USB-stick не подтвердил и не отклонил очистку памяти, и часть его памяти может быть уже очищена. Повторите запись конфигураций в USB-stick.</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не выполнена. Содержимое USB-stick не изменилось.</source>
        <translation>Запись конфигураций в USB-stick не выполнена. Содержимое USB-stick не изменилось.</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Пароль не может быть пустым</source>
        <translation>Пароль не может быть пустым</translation>
    </message>
    <message>
        <source>Введен слишком длинный пароль</source>
        <translation>Введен слишком длинный пароль</translation>
    </message>
    <message>
        <source>Ввод текущего пароля</source>
        <translation>Ввод текущего пароля</translation>
    </message>
    <message>
        <source>Введите ваш текущий пароль полного доступа к USB-stick</source>
        <translation>Введите ваш текущий пароль полного доступа к USB-stick</translation>
    </message>
    <message>
        <source>Ввод нового пароля</source>
        <translation>Ввод нового пароля</translation>
    </message>
    <message>
        <source>Введите новый пароль полного доступа к USB-stick (6-10 символов)</source>
        <translation>Введите новый пароль полного доступа к USB-stick (6-10 символов)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Пароль должен быть длиной от 6 до 10 символов</source>
        <translation>Пароль должен быть длиной от 6 до 10 символов</translation>
    </message>
    <message>
        <source>Повтор нового пароля</source>
        <translation>Повтор нового пароля</translation>
    </message>
    <message>
        <source>Повторно введите пароль полного доступа к USB-stick</source>
        <translation>Повторно введите пароль полного доступа к USB-stick</translation>
    </message>
    <message>
        <source>Пароли не совпадают</source>
        <translation>Пароли не совпадают</translation>
    </message>
    <message>
        <source>Применение нового пароля</source>
        <translation>Применение нового пароля</translation>
    </message>
    <message>
        <source>Удаление текущего пароля</source>
        <translation>Удаление текущего пароля</translation>
    </message>
    <message>
        <source>Запрос прав доступа...</source>
        <translation>Запрос прав доступа...</translation>
    </message>
    <message>
        <source>Ввод пароля</source>
        <translation>Ввод пароля</translation>
    </message>
    <message>
        <source>Введите пароль администратора для обеспечения полного доступа к USB-stick</source>
        <translation>Введите пароль администратора для обеспечения полного доступа к USB-stick</translation>
    </message>
    <message>
        <source>Авторизация</source>
        <translation>Авторизация</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Ошибка авторизации</translation>
    </message>
    <message>
        <source>Ошибка при авторизации: неверный пароль либо отмена операции пользователем</source>
        <translation>Ошибка при авторизации: неверный пароль либо отмена операции пользователем</translation>
    </message>
    <message>
        <source>Сброс авторизации</source>
        <translation>Сброс авторизации</translation>
    </message>
    <message>
        <source>Ошибка сброса авторизации</source>
        <translation>Ошибка сброса авторизации</translation>
    </message>
    <message>
        <source>Текущий пароль удален, но новый пароль не установлен. USB-stick сейчас работает без пароля администратора.</source>
        <translation>Текущий пароль удален, но новый пароль не установлен. USB-stick сейчас работает без пароля администратора.</translation>
    </message>
    <message>
        <source>Сброс забытого пароля...&lt;br&gt;Нажмите и удерживайте в течение 4 секунд на блоке управления кнопку для перехода в режим программирования. &lt;br&gt;Далее нажмите и держите в течение 1 секунды кнопку для сброса забытого пароля</source>
        <translation>Сброс забытого пароля...&lt;br&gt;Нажмите и удерживайте в течение 4 секунд на блоке управления кнопку для перехода в режим программирования. &lt;br&gt;Далее нажмите и держите в течение 1 секунды кнопку для сброса забытого пароля</translation>
    </message>
    <message>
        <source>Журнал прочитан полностью</source>
        <translation>Журнал прочитан полностью</translation>
    </message>
    <message>
        <source>Журнал прочитан не полностью</source>
        <translation>Журнал прочитан не полностью</translation>
    </message>
    <message>
        <source>Текущие версии программного обеспечения</source>
        <translation>Текущие версии программного обеспечения</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Для отображения в журнале имен владельцев пультов необходимо загрузить сведения о пультах из USB-stick в программу. Это может занять продолжительное время. Выполнить данную операцию перед запросом журнала БУ?</source>
        <translation>Для отображения в журнале имен владельцев пультов необходимо загрузить сведения о пультах из USB-stick в программу. Это может занять продолжительное время. Выполнить данную операцию перед запросом журнала БУ?</translation>
    </message>
    <message>
        <source>Чтение размеров журналов блока управления...</source>
        <translation>Чтение размеров журналов блока управления...</translation>
    </message>
    <message>
        <source>Чтение журнала блока управления...</source>
        <translation>Чтение журнала блока управления...</translation>
    </message>
    <message>
        <source>: Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;</source>
        <translation>: Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;</translation>
    </message>
    <message>
        <source>, поиск по &apos;%1&apos;</source>
        <translation>, поиск по &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Журнал блока управления</source>
        <translation>Журнал блока управления</translation>
    </message>
    <message>
        <source> &apos;%1&apos;</source>
        <translation> &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Поиск по журналу событий</source>
        <translation>Поиск по журналу событий</translation>
    </message>
    <message>
        <source>Отображать события включения/отключения питания</source>
        <translation>Отображать события включения/отключения питания</translation>
    </message>
    <message>
        <source>Выбор файла txt</source>
        <translation>Выбор файла txt</translation>
    </message>
    <message>
        <source>Ошибка создания файла %1</source>
        <translation>Ошибка создания файла %1</translation>
    </message>
    <message>
        <source>Журнал без фильтра</source>
        <translation>Журнал без фильтра</translation>
    </message>
    <message>
        <source>Журнал с фильтром &apos;%1&apos;</source>
        <translation>Журнал с фильтром &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Ошибка записи файла %1</source>
        <translation>Ошибка записи файла %1</translation>
    </message>
    <message>
        <source>Изменение режима работы USB-stick...</source>
        <translation>Изменение режима работы USB-stick...</translation>
    </message>
    <message>
        <source>Выбор файла png</source>
        <translation>Выбор файла png</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1</source>
        <translation>Не удалось сохранить файл %1</translation>
    </message>
    <message>
        <source>неизвестный владелец</source>
        <translation>неизвестный владелец</translation>
    </message>
    <message>
        <source>нажата в течение</source>
        <translation>нажата в течение</translation>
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
        <translation>отжата после</translation>
    </message>
    <message>
        <source>владелец &apos;%1&apos;</source>
        <translation>владелец &apos;%1&apos;</translation>
    </message>
    <message>
        <source> Пульт №%1(%2, %3) отправил команду, которую не удалось раскодировать</source>
        <translation> Пульт №%1(%2, %3) отправил команду, которую не удалось раскодировать</translation>
    </message>
    <message>
        <source> Пульт №%1(%2, %3), кнопка %4 была %5 %6 секунд</source>
        <translation> Пульт №%1(%2, %3), кнопка %4 была %5 %6 секунд</translation>
    </message>
    <message>
        <source>Данный БУ содержит журналы следующих размеров %1,%2,%3. Метка времени %4</source>
        <translation>Данный БУ содержит журналы следующих размеров %1,%2,%3. Метка времени %4</translation>
    </message>
</context>
<context>
    <name>FileFilters</name>
    <message>
        <source>Файлы базы данных</source>
        <translation>Файлы базы данных</translation>
    </message>
    <message>
        <source>Файлы пультов</source>
        <translation>Файлы пультов</translation>
    </message>
    <message>
        <source>Изображения</source>
        <translation>Изображения</translation>
    </message>
    <message>
        <source>Файлы прошивки</source>
        <translation>Файлы прошивки</translation>
    </message>
    <message>
        <source>Все файлы</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Текстовые файлы</source>
        <translation>Текстовые файлы</translation>
    </message>
    <message>
        <source>Изображения PNG</source>
        <translation>Изображения PNG</translation>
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
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Выполнение программы не будет прекращено из-за выполняемой операции в окне диалога. Закройте окно диалога.</source>
        <translation>Выполнение программы не будет прекращено из-за выполняемой операции в окне диалога. Закройте окно диалога.</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Вы действительно хотите выйти из программы?</source>
        <translation>Вы действительно хотите выйти из программы?</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Хотите ее сохранить перед выходом?</source>
        <translation>База данных не сохранена в файл. Хотите ее сохранить перед выходом?</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Выход из программы отменен.</source>
        <translation>База данных не сохранена в файл. Выход из программы отменен.</translation>
    </message>
    <message>
        <source>Попытка запуска копии приложения с параметром %1</source>
        <translation>Попытка запуска копии приложения с параметром %1</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Выбран язык %1</source>
        <translation>Выбран язык %1</translation>
    </message>
    <message>
        <source>Сброс поиска</source>
        <translation>Сброс поиска</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation>Загрузить...</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Восстановить резервную копию...</source>
        <translation>Восстановить резервную копию...</translation>
    </message>
    <message>
        <source>Система контроля</source>
        <translation>Система контроля</translation>
    </message>
    <message>
        <source>Очистка памяти конфигураций USB-stick</source>
        <translation>Очистка памяти конфигураций USB-stick</translation>
    </message>
    <message>
        <source>Состояние памяти</source>
        <translation>Состояние памяти</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <source>Сохранить конфигурации в USB-stick</source>
        <translation>Сохранить конфигурации в USB-stick</translation>
    </message>
    <message>
        <source>Загрузить конфигурации из USB-stick</source>
        <translation>Загрузить конфигурации из USB-stick</translation>
    </message>
    <message>
        <source>Администратор</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Установить новый пароль</source>
        <translation>Установить новый пароль</translation>
    </message>
    <message>
        <source>Сбросить текущий пароль</source>
        <translation>Сбросить текущий пароль</translation>
    </message>
    <message>
        <source>Сбросить забытый пароль</source>
        <translation>Сбросить забытый пароль</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Опции режима работы</source>
        <translation>Опции режима работы</translation>
    </message>
    <message>
        <source>Обновить компоненты системы...</source>
        <translation>Обновить компоненты системы...</translation>
    </message>
    <message>
        <source>Обновить прошивку USB-stick из файла...</source>
        <translation>Обновить прошивку USB-stick из файла...</translation>
    </message>
    <message>
        <source>Параметры программы</source>
        <translation>Параметры программы</translation>
    </message>
    <message>
        <source>Настройки программы...</source>
        <translation>Настройки программы...</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Помощь</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>Как работать с программой</source>
        <translation>Как работать с программой</translation>
    </message>
    <message>
        <source>Язык программы</source>
        <translation>Язык программы</translation>
    </message>
    <message>
        <source>Параметры USB-stick</source>
        <translation>Параметры USB-stick</translation>
    </message>
    <message>
        <source>Режим работы без БУ</source>
        <translation>Режим работы без БУ</translation>
    </message>
    <message>
        <source>Автономное подключение к БУ</source>
        <translation>Автономное подключение к БУ</translation>
    </message>
    <message>
        <source>Установить драйвер USB-stick...</source>
        <translation>Установить драйвер USB-stick...</translation>
    </message>
    <message>
        <source>Пульты</source>
        <translation>Пульты</translation>
    </message>
    <message>
        <source>Пульт</source>
        <translation>Пульт</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <source>Файл пультов</source>
        <translation>Файл пультов</translation>
    </message>
    <message>
        <source>Фильтр пультов по владельцу(ключевые слова, введенные через пробел)</source>
        <translation>Фильтр пультов по владельцу(ключевые слова, введенные через пробел)</translation>
    </message>
    <message>
        <source>Нет действий</source>
        <translation>Нет действий</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Редактировать</source>
        <translation>Редактировать</translation>
    </message>
    <message>
        <source>Активировать</source>
        <translation>Активировать</translation>
    </message>
    <message>
        <source>Заблокировать</source>
        <translation>Заблокировать</translation>
    </message>
    <message>
        <source>Найти в базе</source>
        <translation>Найти в базе</translation>
    </message>
    <message>
        <source>Загрузить из БУ...</source>
        <translation>Загрузить из БУ...</translation>
    </message>
    <message>
        <source>Сохранить в БУ...</source>
        <translation>Сохранить в БУ...</translation>
    </message>
    <message>
        <source>Создать...</source>
        <translation>Создать...</translation>
    </message>
    <message>
        <source>Вставьте USB-stick...</source>
        <translation>Вставьте USB-stick...</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Владелец</source>
        <translation>Владелец</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Параметры блока управления</source>
        <translation>Параметры блока управления</translation>
    </message>
    <message>
        <source>Тип блока управления</source>
        <translation>Тип блока управления</translation>
    </message>
    <message>
        <source>Набор параметров</source>
        <translation>Набор параметров</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick</source>
        <translation>Сохранить в USB-stick</translation>
    </message>
    <message>
        <source>Сохранить в текущий БУ</source>
        <translation>Сохранить в текущий БУ</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick как...</source>
        <translation>Сохранить в USB-stick как...</translation>
    </message>
    <message>
        <source>Восстановить заводской</source>
        <translation>Восстановить заводской</translation>
    </message>
    <message>
        <source>Значение параметра</source>
        <translation>Значение параметра</translation>
    </message>
    <message>
        <source>События радиоэфира</source>
        <translation>События радиоэфира</translation>
    </message>
    <message>
        <source>События</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Журнал блока управления</source>
        <translation>Журнал блока управления</translation>
    </message>
    <message>
        <source>Радиоэфир</source>
        <translation>Радиоэфир</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Загрузить из БУ</source>
        <translation>Загрузить из БУ</translation>
    </message>
    <message>
        <source>Экспортировать...</source>
        <translation>Экспортировать...</translation>
    </message>
    <message>
        <source>Найти события...</source>
        <translation>Найти события...</translation>
    </message>
    <message>
        <source>График</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Источник данных RSSI</source>
        <translation>Источник данных RSSI</translation>
    </message>
    <message>
        <source>Блок управления</source>
        <translation>Блок управления</translation>
    </message>
    <message>
        <source>USB-stick</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>Рекомендации к выбору системы пультов</source>
        <translation>Рекомендации к выбору системы пультов</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Сохранить в файл</translation>
    </message>
    <message>
        <source>Анализ последней минуты</source>
        <translation>Анализ последней минуты</translation>
    </message>
    <message>
        <source>Анализ последних 10 минут</source>
        <translation>Анализ последних 10 минут</translation>
    </message>
    <message>
        <source>Анализ последних 100 минут</source>
        <translation>Анализ последних 100 минут</translation>
    </message>
    <message>
        <source>Отображать 1 минуту</source>
        <translation>Отображать 1 минуту</translation>
    </message>
    <message>
        <source>Отображать 10 минут</source>
        <translation>Отображать 10 минут</translation>
    </message>
    <message>
        <source>Отображать 100 минут</source>
        <translation>Отображать 100 минут</translation>
    </message>
    <message>
        <source>Файл не найден: %1</source>
        <translation>Файл не найден: %1</translation>
    </message>
    <message>
        <source>Обновление компонентов...</source>
        <translation>Обновление компонентов...</translation>
    </message>
    <message>
        <source>Установка драйвера USB-stick</source>
        <translation>Установка драйвера USB-stick</translation>
    </message>
    <message>
        <source>Вы хотите установить/переустановить драйвер для USB-stick?(USB-stick должен быть подключен к компьютеру)</source>
        <translation>Вы хотите установить/переустановить драйвер для USB-stick?(USB-stick должен быть подключен к компьютеру)</translation>
    </message>
    <message>
        <source>Сохранение</source>
        <translation>Сохранение</translation>
    </message>
    <message>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>Файл %1 уже существует. Заменить его?</translation>
    </message>
    <message>
        <source>Нет прав на порт USB-stick</source>
        <translation>Нет прав на порт USB-stick</translation>
    </message>
    <message>
        <source>Порт USB-stick занят</source>
        <translation>Порт USB-stick занят</translation>
    </message>
    <message>
        <source>Руководство пользователя</source>
        <translation>Руководство пользователя</translation>
    </message>
    <message>
        <source>Не удалось открыть руководство пользователя: не найдена программа для просмотра файлов PDF. Установите её или откройте файл руководства сами:
%1</source>
        <translation>Не удалось открыть руководство пользователя: не найдена программа для просмотра файлов PDF. Установите её или откройте файл руководства сами:
%1</translation>
    </message>
    <message>
        <source>Доступ к USB-stick</source>
        <translation>Доступ к USB-stick</translation>
    </message>
    <message>
        <source>USB-stick подключен: программа работает с ним.</source>
        <translation>USB-stick подключен: программа работает с ним.</translation>
    </message>
</context>
<context>
    <name>OwnerPhotoReader</name>
    <message>
        <source>Не удалось открыть файл %1.</source>
        <translation>Не удалось открыть файл %1.</translation>
    </message>
    <message>
        <source>Изображение в файле %1 слишком большое: %2 × %3 пикселей. Фотография владельца может быть не больше %4 мегапикселей.</source>
        <translation>Изображение в файле %1 слишком большое: %2 × %3 пикселей. Фотография владельца может быть не больше %4 мегапикселей.</translation>
    </message>
    <message>
        <source>%1 не является обычным файлом. Фотографию владельца можно прочитать только из файла изображения.</source>
        <translation>%1 не является обычным файлом. Фотографию владельца можно прочитать только из файла изображения.</translation>
    </message>
    <message>
        <source>Файл %1 слишком большой: %2 МБ. Файл фотографии владельца может быть не больше %3 МБ.</source>
        <translation>Файл %1 слишком большой: %2 МБ. Файл фотографии владельца может быть не больше %3 МБ.</translation>
    </message>
    <message>
        <source>Файл %1 содержит изображение в формате %2. Фотографию владельца можно взять только из файла в формате JPEG, PNG или BMP.</source>
        <translation>Файл %1 содержит изображение в формате %2. Фотографию владельца можно взять только из файла в формате JPEG, PNG или BMP.</translation>
    </message>
    <message>
        <source>Изображение в файле %1 (%2 × %3 пикселей) займёт при чтении %4 МБ памяти. Фотография владельца может занимать при чтении не больше %5 МБ.</source>
        <translation>Изображение в файле %1 (%2 × %3 пикселей) займёт при чтении %4 МБ памяти. Фотография владельца может занимать при чтении не больше %5 МБ.</translation>
    </message>
    <message>
        <source>Изображение JPEG в файле %1 записано более чем %2 проходами. Фотоаппараты записывают не больше нескольких десятков; такое изображение не читается.</source>
        <translation>Изображение JPEG в файле %1 записано более чем %2 проходами. Фотоаппараты записывают не больше нескольких десятков; такое изображение не читается.</translation>
    </message>
    <message>
        <source>Чтение изображения из файла %1 заняло больше %2 с и прервано.</source>
        <translation>Чтение изображения из файла %1 заняло больше %2 с и прервано.</translation>
    </message>
    <message>
        <source>Файл %1 не удалось прочитать как изображение: он повреждён или не является фотографией в формате JPEG, PNG или BMP.</source>
        <translation>Файл %1 не удалось прочитать как изображение: он повреждён или не является фотографией в формате JPEG, PNG или BMP.</translation>
    </message>
</context>
<context>
    <name>ParameterView</name>
    <message>
        <source>Запрос данных...</source>
        <translation>Запрос данных...</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Недопустимые параметры устройства</source>
        <translation>Недопустимые параметры устройства</translation>
    </message>
    <message>
        <source>Запрос параметров блока управления из USB-stick...</source>
        <translation>Запрос параметров блока управления из USB-stick...</translation>
    </message>
    <message>
        <source>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры блока управления недоступны.</source>
        <translation>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры блока управления недоступны.</translation>
    </message>
    <message>
        <source>Запрос параметров блока управления...</source>
        <translation>Запрос параметров блока управления...</translation>
    </message>
    <message>
        <source>Значение %1 параметра &apos;%2&apos; не может быть записано: допустимы значения от 0 до 255. Параметры не записаны.</source>
        <translation>Значение %1 параметра &apos;%2&apos; не может быть записано: допустимы значения от 0 до 255. Параметры не записаны.</translation>
    </message>
    <message>
        <source>Нет известных значений параметров для записи. Параметры не записаны.</source>
        <translation>Нет известных значений параметров для записи. Параметры не записаны.</translation>
    </message>
    <message>
        <source>Запись конфигурации параметров блока управления в USB-stick...</source>
        <translation>Запись конфигурации параметров блока управления в USB-stick...</translation>
    </message>
    <message>
        <source>Не удалось получить версию блока управления &apos;%1&apos;. Параметры не записаны.</source>
        <translation>Не удалось получить версию блока управления &apos;%1&apos;. Параметры не записаны.</translation>
    </message>
    <message>
        <source>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры не записаны.</source>
        <translation>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры не записаны.</translation>
    </message>
    <message>
        <source>Набор сохраняемых параметров не предназначен для данного блока управления.</source>
        <translation>Набор сохраняемых параметров не предназначен для данного блока управления.</translation>
    </message>
    <message>
        <source>Запись параметров блока управления...</source>
        <translation>Запись параметров блока управления...</translation>
    </message>
    <message>
        <source>Таблица параметров из файла</source>
        <translation>Таблица параметров из файла</translation>
    </message>
    <message>
        <source>Таблица параметров из USB-stick &apos;%1&apos;</source>
        <translation>Таблица параметров из USB-stick &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Таблица параметров из резервной копии программы</source>
        <translation>Таблица параметров из резервной копии программы</translation>
    </message>
    <message>
        <source>Таблица параметров из блока управления &apos;%1&apos;</source>
        <translation>Таблица параметров из блока управления &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Восстановить заводские параметры блока управления &apos;%1&apos;? Текущие параметры блока управления будут заменены заводскими.</source>
        <translation>Восстановить заводские параметры блока управления &apos;%1&apos;? Текущие параметры блока управления будут заменены заводскими.</translation>
    </message>
    <message>
        <source>Восстановление заводских настроек...</source>
        <translation>Восстановление заводских настроек...</translation>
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
        <translation>О программе</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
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
        <translation>Версия программы</translation>
    </message>
    <message>
        <source>Назначение программы</source>
        <translation>Назначение программы</translation>
    </message>
    <message>
        <source>Организация доступа пультов %1 к блокам управления серии %2 посредством USB-stick</source>
        <translation>Организация доступа пультов %1 к блокам управления серии %2 посредством USB-stick</translation>
    </message>
    <message>
        <source>Лицензия</source>
        <translation>Лицензия</translation>
    </message>
    <message>
        <source>Программа распространяется на условиях лицензии BSD из трёх пунктов: разрешается повторное распространение и использование как в виде исходного кода, так и в двоичной форме, с изменениями или без, при сохранении уведомления об авторском праве, этого списка условий и отказа от гарантий; имена авторов не могут использоваться для продвижения производных продуктов без их письменного разрешения. Программа предоставляется «как есть», без каких-либо гарантий.</source>
        <translation>Программа распространяется на условиях лицензии BSD из трёх пунктов: разрешается повторное распространение и использование как в виде исходного кода, так и в двоичной форме, с изменениями или без, при сохранении уведомления об авторском праве, этого списка условий и отказа от гарантий; имена авторов не могут использоваться для продвижения производных продуктов без их письменного разрешения. Программа предоставляется «как есть», без каких-либо гарантий.</translation>
    </message>
    <message>
        <source>Используемые внешние компоненты</source>
        <translation>Используемые внешние компоненты</translation>
    </message>
    <message>
        <source>&lt;br&gt;1. Средства разработки и библиотеки Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;2. Библиотека QtSingleApplication для Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;3. Библиотека Qwt6 для Qt5 (лицензия Qwt License 1.0(LGPL 2.1 с исключениями)), &lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;qwt.sourceforge.io&lt;/a&gt;&lt;br&gt;4. Анимированные иконки (лицензия Free for personal and commercial use), &lt;a href=&quot;https://loading.io&quot;&gt;loading.io&lt;/a&gt;</source>
        <translation>&lt;br&gt;1. Средства разработки и библиотеки Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;2. Библиотека QtSingleApplication для Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;3. Библиотека Qwt6 для Qt5 (лицензия Qwt License 1.0(LGPL 2.1 с исключениями)), &lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;qwt.sourceforge.io&lt;/a&gt;&lt;br&gt;4. Анимированные иконки (лицензия Free for personal and commercial use), &lt;a href=&quot;https://loading.io&quot;&gt;loading.io&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Разработчики:</source>
        <translation>Разработчики:</translation>
    </message>
    <message>
        <source>Программа Portivo - группа разработки программного обеспечения</source>
        <translation>Программа Portivo - группа разработки программного обеспечения</translation>
    </message>
    <message>
        <source>USB-stick - группа разработки электроники</source>
        <translation>USB-stick - группа разработки электроники</translation>
    </message>
    <message>
        <source>Радиомодуль - группа разработки радиоустройств</source>
        <translation>Радиомодуль - группа разработки радиоустройств</translation>
    </message>
</context>
<context>
    <name>QAddEditRCDialog</name>
    <message>
        <source>Фото владельца</source>
        <translation>Фото владельца</translation>
    </message>
    <message>
        <source>Новый пульт</source>
        <translation>Новый пульт</translation>
    </message>
    <message>
        <source>Мастер добавления новых пультов</source>
        <translation>Мастер добавления новых пультов</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Этап</source>
        <translation>Этап</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Прослушивание</source>
        <translation>Прослушивание</translation>
    </message>
    <message>
        <source>Повторный поиск</source>
        <translation>Повторный поиск</translation>
    </message>
    <message>
        <source>Выбор режима работы</source>
        <translation>Выбор режима работы</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Выбор фиксированной команды</source>
        <translation>Выбор фиксированной команды</translation>
    </message>
    <message>
        <source>Назначение владельца</source>
        <translation>Назначение владельца</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Редактирование пульта</source>
        <translation>Редактирование пульта</translation>
    </message>
    <message>
        <source>Редактирование свойств пульта</source>
        <translation>Редактирование свойств пульта</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Фиксированная команда</source>
        <translation>Фиксированная команда</translation>
    </message>
    <message>
        <source>Имя владельца</source>
        <translation>Имя владельца</translation>
    </message>
    <message>
        <source>Обычный режим</source>
        <translation>Обычный режим</translation>
    </message>
    <message>
        <source>Пешеходный режим</source>
        <translation>Пешеходный режим</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Вверх&apos;</source>
        <translation>Фиксированная команда при нажатии &apos;Вверх&apos;</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Вниз&apos;</source>
        <translation>Фиксированная команда при нажатии &apos;Вниз&apos;</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Стоп&apos;</source>
        <translation>Фиксированная команда при нажатии &apos;Стоп&apos;</translation>
    </message>
    <message>
        <source>Пошаговое управление</source>
        <translation>Пошаговое управление</translation>
    </message>
    <message>
        <source>Команда &apos;Вверх&apos;</source>
        <translation>Команда &apos;Вверх&apos;</translation>
    </message>
    <message>
        <source>Команда &apos;Вниз&apos;</source>
        <translation>Команда &apos;Вниз&apos;</translation>
    </message>
    <message>
        <source>Команда &apos;Стоп&apos;</source>
        <translation>Команда &apos;Стоп&apos;</translation>
    </message>
    <message>
        <source>Адрес %1, группа %2 (%3)</source>
        <translation>Адрес %1, группа %2 (%3)</translation>
    </message>
    <message>
        <source>Прослушан</source>
        <translation>Прослушан</translation>
    </message>
    <message>
        <source>Не прослушан</source>
        <translation>Не прослушан</translation>
    </message>
    <message>
        <source>Выбран</source>
        <translation>Выбран</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>Не выбран</translation>
    </message>
    <message>
        <source>Завершен</source>
        <translation>Завершен</translation>
    </message>
    <message>
        <source>Не пройден</source>
        <translation>Не пройден</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Информация о владельце пульта не должна быть длиннее 59 символов. Текущая длина </source>
        <translation>Информация о владельце пульта не должна быть длиннее 59 символов. Текущая длина </translation>
    </message>
    <message>
        <source>Изменить фотографию</source>
        <translation>Изменить фотографию</translation>
    </message>
    <message>
        <source>Удалить фотографию</source>
        <translation>Удалить фотографию</translation>
    </message>
    <message>
        <source>Установить фотографию</source>
        <translation>Установить фотографию</translation>
    </message>
    <message>
        <source>Фотография владельца</source>
        <translation>Фотография владельца</translation>
    </message>
    <message>
        <source>Выберите одну из возможных операций над фотографией владельца пульта</source>
        <translation>Выберите одну из возможных операций над фотографией владельца пульта</translation>
    </message>
    <message>
        <source>Открытие фотографии</source>
        <translation>Открытие фотографии</translation>
    </message>
    <message>
        <source>Установка режима работы</source>
        <translation>Установка режима работы</translation>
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
        <translation>&lt;br&gt;- Для добавления пультов %1%2%3 нажмите и удерживайте в течение 4 секунд на пульте кнопку.</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для добавления пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</source>
        <translation>&lt;br&gt;- Для добавления пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</translation>
    </message>
    <message>
        <source>. Для добавления пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</source>
        <translation>. Для добавления пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</translation>
    </message>
    <message>
        <source>Поиск нового пульта...%1%2</source>
        <translation>Поиск нового пульта...%1%2</translation>
    </message>
    <message>
        <source>Данный пульт уже зарегистрирован на пользователя &apos;%1&apos;.&lt;br&gt;Поиск пульта будет автоматически продолжен через несколько секунд.</source>
        <translation>Данный пульт уже зарегистрирован на пользователя &apos;%1&apos;.&lt;br&gt;Поиск пульта будет автоматически продолжен через несколько секунд.</translation>
    </message>
    <message>
        <source>Чтение фотографии...</source>
        <translation>Чтение фотографии...</translation>
    </message>
</context>
<context>
    <name>QChoiceDialog</name>
    <message>
        <source>Выбор</source>
        <translation>Выбор</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>QConfigTreeWidget</name>
    <message>
        <source>Наборы пультов</source>
        <translation>Наборы пультов</translation>
    </message>
    <message>
        <source>набор пультов</source>
        <translation>набор пультов</translation>
    </message>
    <message>
        <source>Наборы параметров</source>
        <translation>Наборы параметров</translation>
    </message>
    <message>
        <source>набор параметров</source>
        <translation>набор параметров</translation>
    </message>
    <message>
        <source>Блоки управления</source>
        <translation>Блоки управления</translation>
    </message>
    <message>
        <source>блок управления</source>
        <translation>блок управления</translation>
    </message>
    <message>
        <source>Добавить %1</source>
        <translation>Добавить %1</translation>
    </message>
    <message>
        <source>
Адрес %1</source>
        <translation>
Адрес %1</translation>
    </message>
    <message>
        <source>
Привязан к пультам &apos;%1&apos;</source>
        <translation>
Привязан к пультам &apos;%1&apos;</translation>
    </message>
    <message>
        <source>
Привязаны к БУ &apos;%1&apos;</source>
        <translation>
Привязаны к БУ &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Пульты</source>
        <translation>Пульты</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Неизвестны результаты последней синхронизации набора пультов с блоком управления</source>
        <translation>Неизвестны результаты последней синхронизации набора пультов с блоком управления</translation>
    </message>
    <message>
        <source>Набор пультов обновлен в блоке управления</source>
        <translation>Набор пультов обновлен в блоке управления</translation>
    </message>
    <message>
        <source>Необходимо обновление набора пультов в блоке управления</source>
        <translation>Необходимо обновление набора пультов в блоке управления</translation>
    </message>
    <message>
        <source>Содержимое файла</source>
        <translation>Содержимое файла</translation>
    </message>
    <message>
        <source>Содержимое USB-stick</source>
        <translation>Содержимое USB-stick</translation>
    </message>
    <message>
        <source>Содержимое блока управления</source>
        <translation>Содержимое блока управления</translation>
    </message>
    <message>
        <source>Автономный режим работы USB-stick</source>
        <translation>Автономный режим работы USB-stick</translation>
    </message>
    <message>
        <source>Режим работы USB-stick с БУ</source>
        <translation>Режим работы USB-stick с БУ</translation>
    </message>
    <message>
        <source>набор автономной работы</source>
        <translation>набор автономной работы</translation>
    </message>
    <message>
        <source>набора пультов</source>
        <translation>набора пультов</translation>
    </message>
    <message>
        <source>набора параметров</source>
        <translation>набора параметров</translation>
    </message>
    <message>
        <source>блока управления</source>
        <translation>блока управления</translation>
    </message>
    <message>
        <source>набора автономной работы</source>
        <translation>набора автономной работы</translation>
    </message>
    <message>
        <source>Переименовать %1</source>
        <translation>Переименовать %1</translation>
    </message>
    <message>
        <source>Удалить %1</source>
        <translation>Удалить %1</translation>
    </message>
    <message>
        <source>Сохранить в блок управления...</source>
        <translation>Сохранить в блок управления...</translation>
    </message>
    <message>
        <source>Очистить память пультов</source>
        <translation>Очистить память пультов</translation>
    </message>
    <message>
        <source>Восстановить заводские параметры</source>
        <translation>Восстановить заводские параметры</translation>
    </message>
    <message>
        <source>Сохранить пульты в USB-stick...</source>
        <translation>Сохранить пульты в USB-stick...</translation>
    </message>
    <message>
        <source>Сохранить параметры в USB-stick...</source>
        <translation>Сохранить параметры в USB-stick...</translation>
    </message>
    <message>
        <source>Заново установить связь с БУ</source>
        <translation>Заново установить связь с БУ</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick...</source>
        <translation>Сохранить в USB-stick...</translation>
    </message>
    <message>
        <source>Имя %1</source>
        <translation>Имя %1</translation>
    </message>
    <message>
        <source>Введите имя %1 (от 1 до 15 символов)</source>
        <translation>Введите имя %1 (от 1 до 15 символов)</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</source>
        <translation>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</translation>
    </message>
    <message>
        <source>%1 с данным именем уже существует</source>
        <translation>%1 с данным именем уже существует</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить %1?</source>
        <translation>Вы действительно хотите удалить %1?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>QDatabase_Manager</name>
    <message>
        <source>. Невозможно выполнить sql транзакцию</source>
        <translation>. Невозможно выполнить sql транзакцию</translation>
    </message>
</context>
<context>
    <name>QDbManipulator</name>
    <message>
        <source>Ошибка открытия файла </source>
        <translation>Ошибка открытия файла </translation>
    </message>
    <message>
        <source>Файл слишком большой для файла базы данных или файла пультов: </source>
        <translation>Файл слишком большой для файла базы данных или файла пультов: </translation>
    </message>
    <message>
        <source>Ошибка записи файла </source>
        <translation>Ошибка записи файла </translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации пультов в файле.</source>
        <translation>Ошибочный номер конфигурации пультов в файле.</translation>
    </message>
    <message>
        <source>Количество конфигураций пультов в файле выше допустимого.</source>
        <translation>Количество конфигураций пультов в файле выше допустимого.</translation>
    </message>
    <message>
        <source>Конфигурация пультов &apos;%1&apos; (%2)</source>
        <translation>Конфигурация пультов &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>: пропущено пультов сверх %1: %2</source>
        <translation>: пропущено пультов сверх %1: %2</translation>
    </message>
    <message>
        <source>: пропущено повторяющихся пультов (тот же адрес и тип): %1</source>
        <translation>: пропущено повторяющихся пультов (тот же адрес и тип): %1</translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации параметров в файле.</source>
        <translation>Ошибочный номер конфигурации параметров в файле.</translation>
    </message>
    <message>
        <source>Количество конфигураций параметров в файле выше допустимого.</source>
        <translation>Количество конфигураций параметров в файле выше допустимого.</translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации блока управления в файле.</source>
        <translation>Ошибочный номер конфигурации блока управления в файле.</translation>
    </message>
    <message>
        <source>Количество блоков управления в файле выше допустимого.</source>
        <translation>Количество блоков управления в файле выше допустимого.</translation>
    </message>
    <message>
        <source>Неверный формат файла </source>
        <translation>Неверный формат файла </translation>
    </message>
    <message>
        <source>Файл скрипта не содержит данных о пультах</source>
        <translation>Файл скрипта не содержит данных о пультах</translation>
    </message>
    <message>
        <source>Ошибка чтения файла </source>
        <translation>Ошибка чтения файла </translation>
    </message>
    <message>
        <source>объект не закрыт</source>
        <translation>объект не закрыт</translation>
    </message>
    <message>
        <source>после имени нет двоеточия</source>
        <translation>после имени нет двоеточия</translation>
    </message>
    <message>
        <source>массив не закрыт</source>
        <translation>массив не закрыт</translation>
    </message>
    <message>
        <source>между значениями нет запятой</source>
        <translation>между значениями нет запятой</translation>
    </message>
    <message>
        <source>недопустимое значение</source>
        <translation>недопустимое значение</translation>
    </message>
    <message>
        <source>файл обрывается на числе</source>
        <translation>файл обрывается на числе</translation>
    </message>
    <message>
        <source>недопустимое число</source>
        <translation>недопустимое число</translation>
    </message>
    <message>
        <source>недопустимая escape-последовательность в тексте</source>
        <translation>недопустимая escape-последовательность в тексте</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>текст не в кодировке UTF-8</translation>
    </message>
    <message>
        <source>текст не закрыт кавычкой</source>
        <translation>текст не закрыт кавычкой</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>слишком глубокая вложенность</translation>
    </message>
    <message>
        <source>лишние данные после конца документа</source>
        <translation>лишние данные после конца документа</translation>
    </message>
    <message>
        <source>ошибка разбора</source>
        <translation>ошибка разбора</translation>
    </message>
    <message>
        <source>Файл пуст: </source>
        <translation>Файл пуст: </translation>
    </message>
    <message>
        <source>Ошибка в файле %1 (строка %2, символ %3): %4</source>
        <translation>Ошибка в файле %1 (строка %2, символ %3): %4</translation>
    </message>
    <message>
        <source>Конфигурация параметров &apos;%1&apos; (%2)</source>
        <translation>Конфигурация параметров &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>, параметр %1 не загружен: %2</source>
        <translation>, параметр %1 не загружен: %2</translation>
    </message>
    <message>
        <source>владелец пульта %1 длиннее %2 байт, USB-stick сохранит только его начало</source>
        <translation>владелец пульта %1 длиннее %2 байт, USB-stick сохранит только его начало</translation>
    </message>
    <message>
        <source>ещё пультов с владельцем длиннее %1 байт: %2</source>
        <translation>ещё пультов с владельцем длиннее %1 байт: %2</translation>
    </message>
    <message>
        <source>: не загружено ещё параметров: %1</source>
        <translation>: не загружено ещё параметров: %1</translation>
    </message>
    <message>
        <source>Конфигурация пультов %1</source>
        <translation>Конфигурация пультов %1</translation>
    </message>
    <message>
        <source>Конфигурация параметров %1</source>
        <translation>Конфигурация параметров %1</translation>
    </message>
    <message>
        <source>Блок управления %1</source>
        <translation>Блок управления %1</translation>
    </message>
    <message>
        <source>: имя пустое</source>
        <translation>: имя пустое</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; длиннее %2 символов</source>
        <translation>: имя &apos;%1&apos; длиннее %2 символов</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; длиннее %2 байт, USB-stick сохранит только его начало</source>
        <translation>: имя &apos;%1&apos; длиннее %2 байт, USB-stick сохранит только его начало</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; уже носит конфигурация %2 того же вида</source>
        <translation>: имя &apos;%1&apos; уже носит конфигурация %2 того же вида</translation>
    </message>
    <message>
        <source>Группа конфигураций неизвестного типа &apos;%1&apos; не загружена, конфигураций в ней: %2</source>
        <translation>Группа конфигураций неизвестного типа &apos;%1&apos; не загружена, конфигураций в ней: %2</translation>
    </message>
    <message>
        <source>Группа конфигураций &apos;%1&apos; встречается в файле %2 раз: загружена только последняя, не загружено конфигураций из прежних: %3</source>
        <translation>Группа конфигураций &apos;%1&apos; встречается в файле %2 раз: загружена только последняя, не загружено конфигураций из прежних: %3</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2</source>
        <translation>Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2</translation>
    </message>
    <message>
        <source>Не загружено ещё групп конфигураций неизвестного типа: %1</source>
        <translation>Не загружено ещё групп конфигураций неизвестного типа: %1</translation>
    </message>
    <message>
        <source>Файл %1 содержит больше пультов, чем вмещает USB-stick (не более %2). Файл не загружен.</source>
        <translation>Файл %1 содержит больше пультов, чем вмещает USB-stick (не более %2). Файл не загружен.</translation>
    </message>
    <message>
        <source>Блок управления &apos;%1&apos; (%2)</source>
        <translation>Блок управления &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>, пульт %1: %2 %3 → %4 (всего преобразовано: %5)</source>
        <translation>, пульт %1: %2 %3 → %4 (всего преобразовано: %5)</translation>
    </message>
    <message>
        <source>Пульт %1: %2 %3 → %4 (всего преобразовано: %5)</source>
        <translation>Пульт %1: %2 %3 → %4 (всего преобразовано: %5)</translation>
    </message>
    <message>
        <source>: %1 %2 → %3 (всего преобразовано: %4)</source>
        <translation>: %1 %2 → %3 (всего преобразовано: %4)</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов, байт %1: %2 → %3 (всего преобразовано: %4)</source>
        <translation>Дополнительные данные пультов, байт %1: %2 → %3 (всего преобразовано: %4)</translation>
    </message>
    <message>
        <source>, пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</source>
        <translation>, пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</translation>
    </message>
    <message>
        <source>Пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</source>
        <translation>Пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</translation>
    </message>
    <message>
        <source>, параметр %1: %2 → %3 (всего преобразовано: %4)</source>
        <translation>, параметр %1: %2 → %3 (всего преобразовано: %4)</translation>
    </message>
</context>
<context>
    <name>QDesktopLauncher</name>
    <message>
        <source>Файл программы установки %1 не найден</source>
        <translation>Файл программы установки %1 не найден</translation>
    </message>
    <message>
        <source>Не удалось запустить программу установки %1 (код %2)</source>
        <translation>Не удалось запустить программу установки %1 (код %2)</translation>
    </message>
    <message>
        <source>Программа установки запускается только в Windows</source>
        <translation>Программа установки запускается только в Windows</translation>
    </message>
</context>
<context>
    <name>QDeviceParamsConfiguration</name>
    <message>
        <source>Отключено</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Включено</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Импульсный режим работы</source>
        <translation>Импульсный режим работы</translation>
    </message>
    <message>
        <source>Режим предварительного включения проблесковой лампы</source>
        <translation>Режим предварительного включения проблесковой лампы</translation>
    </message>
    <message>
        <source>Фототест перед работой</source>
        <translation>Фототест перед работой</translation>
    </message>
    <message>
        <source>Фототест выключен</source>
        <translation>Фототест выключен</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на закрытие и на открытие</source>
        <translation>Фототест включен для фотоэлементов на закрытие и на открытие</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на закрытие</source>
        <translation>Фототест включен для фотоэлементов на закрытие</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на открытие</source>
        <translation>Фототест включен для фотоэлементов на открытие</translation>
    </message>
    <message>
        <source>Увеличение времени старта на максимальном усилии</source>
        <translation>Увеличение времени старта на максимальном усилии</translation>
    </message>
    <message>
        <source>Выбор работы входа</source>
        <translation>Выбор работы входа</translation>
    </message>
    <message>
        <source>Оптокрай</source>
        <translation>Оптокрай</translation>
    </message>
    <message>
        <source>Резистивный край</source>
        <translation>Резистивный край</translation>
    </message>
    <message>
        <source>Режим коллективного использования</source>
        <translation>Режим коллективного использования</translation>
    </message>
    <message>
        <source>Закрытие после подачи питания</source>
        <translation>Закрытие после подачи питания</translation>
    </message>
    <message>
        <source>Разрешение режима пешеходной калитки</source>
        <translation>Разрешение режима пешеходной калитки</translation>
    </message>
    <message>
        <source>Рабочее усилие (диммирование)</source>
        <translation>Рабочее усилие (диммирование)</translation>
    </message>
    <message>
        <source>Диапазон 1 - 30:	</source>
        <translation>Диапазон 1 - 30:	</translation>
    </message>
    <message>
        <source>Время движения на рабочем усилии</source>
        <translation>Время движения на рабочем усилии</translation>
    </message>
    <message>
        <source>Диапазон 2 - 99 сек.:	</source>
        <translation>Диапазон 2 - 99 сек.:	</translation>
    </message>
    <message>
        <source>сек.</source>
        <translation>сек.</translation>
    </message>
    <message>
        <source>Время замедления</source>
        <translation>Время замедления</translation>
    </message>
    <message>
        <source>Диапазон 0 - 10 сек.:	</source>
        <translation>Диапазон 0 - 10 сек.:	</translation>
    </message>
    <message>
        <source>Время торможения (включения реверса)</source>
        <translation>Время торможения (включения реверса)</translation>
    </message>
    <message>
        <source>Диапазон 0 - 0.4 сек.:	</source>
        <translation>Диапазон 0 - 0.4 сек.:	</translation>
    </message>
    <message>
        <source>Время паузы перед автозакрытием</source>
        <translation>Время паузы перед автозакрытием</translation>
    </message>
    <message>
        <source>Диапазон 0 - 99 сек.:	</source>
        <translation>Диапазон 0 - 99 сек.:	</translation>
    </message>
    <message>
        <source>Режим “закрыть через 5 сек. после фото”</source>
        <translation>Режим “закрыть через 5 сек. после фото”</translation>
    </message>
    <message>
        <source>Время открытия пешеходной калитки</source>
        <translation>Время открытия пешеходной калитки</translation>
    </message>
    <message>
        <source>Диапазон 3 - 11 сек.:	</source>
        <translation>Диапазон 3 - 11 сек.:	</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Короткой команды</source>
        <translation>Короткой команды</translation>
    </message>
    <message>
        <source>Роллетный</source>
        <translation>Роллетный</translation>
    </message>
    <message>
        <source>Жалюзийный</source>
        <translation>Жалюзийный</translation>
    </message>
    <message>
        <source>Непрерывной команды</source>
        <translation>Непрерывной команды</translation>
    </message>
    <message>
        <source>Длительность команды для режима &apos;Короткой команды&apos;</source>
        <translation>Длительность команды для режима &apos;Короткой команды&apos;</translation>
    </message>
    <message>
        <source>Диапазон 0.5 - 3 сек.:	</source>
        <translation>Диапазон 0.5 - 3 сек.:	</translation>
    </message>
    <message>
        <source>Длительность команды для режима &apos;Роллетный&apos; и &apos;Жалюзийный&apos;</source>
        <translation>Длительность команды для режима &apos;Роллетный&apos; и &apos;Жалюзийный&apos;</translation>
    </message>
    <message>
        <source>Диапазон 1 - 180 сек.:	</source>
        <translation>Диапазон 1 - 180 сек.:	</translation>
    </message>
    <message>
        <source>Дальность управления Tessel 4730 с пультов</source>
        <translation>Дальность управления Tessel 4730 с пультов</translation>
    </message>
    <message>
        <source>Диапазон 1 - 100 %.:	</source>
        <translation>Диапазон 1 - 100 %.:	</translation>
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
        <translation>Отключение питания блока управления</translation>
    </message>
    <message>
        <source>Включение питания блока управления</source>
        <translation>Включение питания блока управления</translation>
    </message>
    <message>
        <source>Окончание</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>; Владелец: %1</source>
        <translation>; Владелец: %1</translation>
    </message>
    <message>
        <source>Запись пульта №</source>
        <translation>Запись пульта №</translation>
    </message>
    <message>
        <source>Удаление пульта №</source>
        <translation>Удаление пульта №</translation>
    </message>
    <message>
        <source>Редактирование пульта №</source>
        <translation>Редактирование пульта №</translation>
    </message>
    <message>
        <source>Блокировка пульта №</source>
        <translation>Блокировка пульта №</translation>
    </message>
    <message>
        <source>Разблокировка пульта №</source>
        <translation>Разблокировка пульта №</translation>
    </message>
    <message>
        <source>Очистка памяти пультов.</source>
        <translation>Очистка памяти пультов.</translation>
    </message>
    <message>
        <source>Неизвестная операция с пультом №</source>
        <translation>Неизвестная операция с пультом №</translation>
    </message>
    <message>
        <source>(USB-stick №%1)</source>
        <translation>(USB-stick №%1)</translation>
    </message>
    <message>
        <source>Выполнение команды с клавиши блока управления</source>
        <translation>Выполнение команды с клавиши блока управления</translation>
    </message>
    <message>
        <source>Выполнение команды пульта %1(%2%3)</source>
        <translation>Выполнение команды пульта %1(%2%3)</translation>
    </message>
    <message>
        <source>%1 дн. </source>
        <translation>%1 дн. </translation>
    </message>
    <message>
        <source>%1 ч. </source>
        <translation>%1 ч. </translation>
    </message>
    <message>
        <source>%1 мин. </source>
        <translation>%1 мин. </translation>
    </message>
    <message>
        <source>%1 сек.</source>
        <translation>%1 сек.</translation>
    </message>
    <message>
        <source>Поломка предохранителя на 24В</source>
        <translation>Поломка предохранителя на 24В</translation>
    </message>
    <message>
        <source>Поломка предохранителя на 12В</source>
        <translation>Поломка предохранителя на 12В</translation>
    </message>
    <message>
        <source>Ошибка низкого напряжения питания:%1</source>
        <translation>Ошибка низкого напряжения питания:%1</translation>
    </message>
    <message>
        <source>Ошибка высокого напряжения питания:%1</source>
        <translation>Ошибка высокого напряжения питания:%1</translation>
    </message>
    <message>
        <source>Ошибка состояния концевиков блока управления:%1</source>
        <translation>Ошибка состояния концевиков блока управления:%1</translation>
    </message>
    <message>
        <source>Ошибка резистивного края</source>
        <translation>Ошибка резистивного края</translation>
    </message>
    <message>
        <source>Обновление прошивки с версии %1.(USB-stick №%2)</source>
        <translation>Обновление прошивки с версии %1.(USB-stick №%2)</translation>
    </message>
    <message>
        <source>Журнал %1 очищен с USB-stick %2</source>
        <translation>Журнал %1 очищен с USB-stick %2</translation>
    </message>
    <message>
        <source>Сжатие журнала</source>
        <translation>Сжатие журнала</translation>
    </message>
    <message>
        <source>Изменение настроек блока управления с USB-stick %1</source>
        <translation>Изменение настроек блока управления с USB-stick %1</translation>
    </message>
    <message>
        <source>Синхронизация времени с ПК: метка времени %1</source>
        <translation>Синхронизация времени с ПК: метка времени %1</translation>
    </message>
    <message>
        <source>Сервисный доступ к блоку управления</source>
        <translation>Сервисный доступ к блоку управления</translation>
    </message>
    <message>
        <source>Обнаружение ошибок целостности памяти</source>
        <translation>Обнаружение ошибок целостности памяти</translation>
    </message>
    <message>
        <source>USB-stick %1 удален из блока управления</source>
        <translation>USB-stick %1 удален из блока управления</translation>
    </message>
    <message>
        <source>USB-stick %1 добавлен в блок управления</source>
        <translation>USB-stick %1 добавлен в блок управления</translation>
    </message>
    <message>
        <source>Переполнение внутреннего счетчика времени</source>
        <translation>Переполнение внутреннего счетчика времени</translation>
    </message>
    <message>
        <source>Переполнение счетчика времени</source>
        <translation>Переполнение счетчика времени</translation>
    </message>
    <message>
        <source>Неизвестное событие %1</source>
        <translation>Неизвестное событие %1</translation>
    </message>
    <message>
        <source>Через %1 : %2</source>
        <translation>Через %1 : %2</translation>
    </message>
    <message>
        <source>За %1 : %2</source>
        <translation>За %1 : %2</translation>
    </message>
</context>
<context>
    <name>QExeFlashConfiguration</name>
    <message>
        <source>Пусто</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>ТЕРН</source>
        <translation>ТЕРН</translation>
    </message>
    <message>
        <source>КОЛА-1</source>
        <translation>КОЛА-1</translation>
    </message>
    <message>
        <source>КОЛА-3</source>
        <translation>КОЛА-3</translation>
    </message>
    <message>
        <source>ДИНС</source>
        <translation>ДИНС</translation>
    </message>
    <message>
        <source>4730pro</source>
        <translation>4730pro</translation>
    </message>
    <message>
        <source>Неизвестный</source>
        <translation>Неизвестный</translation>
    </message>
    <message>
        <source>%1, %2.%3.%4.%5,
Размер %6 байт</source>
        <translation>%1, %2.%3.%4.%5,
Размер %6 байт</translation>
    </message>
</context>
<context>
    <name>QFilterDialog</name>
    <message>
        <source>Применить</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>QFlashUpdater</name>
    <message>
        <source>Файл повреждён или не является файлом прошивки.</source>
        <translation>Файл повреждён или не является файлом прошивки.</translation>
    </message>
    <message>
        <source>Файл не удалось открыть для чтения.</source>
        <translation>Файл не удалось открыть для чтения.</translation>
    </message>
    <message>
        <source>Файл больше допустимого для файла прошивки (%1 МБайт).</source>
        <translation>Файл больше допустимого для файла прошивки (%1 МБайт).</translation>
    </message>
    <message>
        <source>Номер ячейки блока управления вне пределов от 0 до 15.</source>
        <translation>Номер ячейки блока управления вне пределов от 0 до 15.</translation>
    </message>
</context>
<context>
    <name>QInterface_Manager</name>
    <message>
        <source>Открыт порт </source>
        <translation>Открыт порт </translation>
    </message>
    <message>
        <source>Ошибка открытия порта </source>
        <translation>Ошибка открытия порта </translation>
    </message>
</context>
<context>
    <name>QMemoryStatusDialog</name>
    <message>
        <source>Состояние памяти</source>
        <translation>Состояние памяти</translation>
    </message>
    <message>
        <source>Память устройств</source>
        <translation>Память устройств</translation>
    </message>
    <message>
        <source>USB-stick, пульты</source>
        <translation>USB-stick, пульты</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Занято:</source>
        <translation>Занято:</translation>
    </message>
    <message>
        <source>Свободно:</source>
        <translation>Свободно:</translation>
    </message>
    <message>
        <source>Емкость:</source>
        <translation>Емкость:</translation>
    </message>
</context>
<context>
    <name>QModem</name>
    <message>
        <source>Принят неверный ответ от USB-stick</source>
        <translation>Принят неверный ответ от USB-stick</translation>
    </message>
    <message>
        <source>Произошло повреждение интерфейса USB. Связь с USB-stick нестабильная.</source>
        <translation>Произошло повреждение интерфейса USB. Связь с USB-stick нестабильная.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей внутренней ошибке при обновлении программного обеспечения.</source>
        <translation>USB-stick сообщил о возникшей внутренней ошибке при обновлении программного обеспечения.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей внутренней ошибке при обработке системной команды.</source>
        <translation>USB-stick сообщил о возникшей внутренней ошибке при обработке системной команды.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении пульта с внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при чтении пульта с внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи пульта во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при записи пульта во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при удалении из внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при удалении из внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при изменении заблокированности пульта во внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при изменении заблокированности пульта во внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при форматировании внутренней памяти. Возможно, память USB-stick повреждена.</source>
        <translation>USB-stick сообщил о возникшей ошибке при форматировании внутренней памяти. Возможно, память USB-stick повреждена.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при записи блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи пульта из блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти. Операция копирования остановлена.</source>
        <translation>USB-stick сообщил о возникшей ошибке при записи пульта из блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти. Операция копирования остановлена.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи параметров во внутреннюю память.</source>
        <translation>USB-stick сообщил о возникшей ошибке при записи параметров во внутреннюю память.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при форматировании памяти пультов.</source>
        <translation>USB-stick сообщил о возникшей ошибке при форматировании памяти пультов.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении данных конфигураций из внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при чтении данных конфигураций из внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при сохранении данных конфигураций во внутреннюю память.</source>
        <translation>USB-stick сообщил о возникшей ошибке при сохранении данных конфигураций во внутреннюю память.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при удалении конфигурации из внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при удалении конфигурации из внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при создании новой конфигурации во внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при создании новой конфигурации во внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении дополнительной информации о пультах из внутренней памяти.</source>
        <translation>USB-stick сообщил о возникшей ошибке при чтении дополнительной информации о пультах из внутренней памяти.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи дополнительной информации о пультах во внутреннюю память.</source>
        <translation>USB-stick сообщил о возникшей ошибке при записи дополнительной информации о пультах во внутреннюю память.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о внутренней ошибке при обработке команды/запроса.</source>
        <translation>USB-stick сообщил о внутренней ошибке при обработке команды/запроса.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о некорректных данных в команде/запросе.</source>
        <translation>USB-stick сообщил о некорректных данных в команде/запросе.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что не поддерживает текущий тип команды для обновления программного обеспечения.</source>
        <translation>USB-stick сообщил о том, что не поддерживает текущий тип команды для обновления программного обеспечения.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что не поддерживает текущую системную команду.</source>
        <translation>USB-stick сообщил о том, что не поддерживает текущую системную команду.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что удаляемый пульт не обнаружен во внутренней памяти.</source>
        <translation>USB-stick сообщил о том, что удаляемый пульт не обнаружен во внутренней памяти.</translation>
    </message>
    <message>
        <source>Блок управления содержит дубликат одного и того же пульта. Операция копирования остановлена.</source>
        <translation>Блок управления содержит дубликат одного и того же пульта. Операция копирования остановлена.</translation>
    </message>
    <message>
        <source>USB-stick не содержит конфигурацию, которую вы хотите сделать текущей.</source>
        <translation>USB-stick не содержит конфигурацию, которую вы хотите сделать текущей.</translation>
    </message>
    <message>
        <source>USB-stick не поддерживает данный вид операций.</source>
        <translation>USB-stick не поддерживает данный вид операций.</translation>
    </message>
    <message>
        <source>Блок управления не ответил на запросы/команды USB-stick.</source>
        <translation>Блок управления не ответил на запросы/команды USB-stick.</translation>
    </message>
    <message>
        <source>Неверный пароль для режима Администратор.</source>
        <translation>Неверный пароль для режима Администратор.</translation>
    </message>
    <message>
        <source>У вас отсутствуют привилегии для выполнения этой команды.</source>
        <translation>У вас отсутствуют привилегии для выполнения этой команды.</translation>
    </message>
    <message>
        <source>Блок управления содержит поврежденную информацию о пульте, которую невозможно извлечь.</source>
        <translation>Блок управления содержит поврежденную информацию о пульте, которую невозможно извлечь.</translation>
    </message>
    <message>
        <source>Блок управления не содержит в памяти данный пульт.</source>
        <translation>Блок управления не содержит в памяти данный пульт.</translation>
    </message>
    <message>
        <source>Блок управления содержит поврежденную информацию о пультах, которую невозможно извлечь.</source>
        <translation>Блок управления содержит поврежденную информацию о пультах, которую невозможно извлечь.</translation>
    </message>
    <message>
        <source>Блок управления не смог вычислить хэш памяти пультов. Возможно повреждена внутренняя память блока управления.</source>
        <translation>Блок управления не смог вычислить хэш памяти пультов. Возможно повреждена внутренняя память блока управления.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при чтении параметра.</source>
        <translation>Блок управления сообщил о внутренней ошибке при чтении параметра.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при записи параметра.</source>
        <translation>Блок управления сообщил о внутренней ошибке при записи параметра.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при сбросе параметров.</source>
        <translation>Блок управления сообщил о внутренней ошибке при сбросе параметров.</translation>
    </message>
    <message>
        <source>Блок управления не смог обработать запрос журналов.</source>
        <translation>Блок управления не смог обработать запрос журналов.</translation>
    </message>
    <message>
        <source>Блок управления не смог успешно выполнить команду.</source>
        <translation>Блок управления не смог успешно выполнить команду.</translation>
    </message>
</context>
<context>
    <name>QProgramPropertiesDialog</name>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Интерфейс программы</source>
        <translation>Интерфейс программы</translation>
    </message>
    <message>
        <source>Упрощенный интерфейс пользователя</source>
        <translation>Упрощенный интерфейс пользователя</translation>
    </message>
    <message>
        <source>Расширенный интерфейс пользователя</source>
        <translation>Расширенный интерфейс пользователя</translation>
    </message>
</context>
<context>
    <name>QPropertyWidget</name>
    <message>
        <source>Неизвестно</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>QRCScriptDialog</name>
    <message>
        <source>Содержимое файла пультов</source>
        <translation>Содержимое файла пультов</translation>
    </message>
    <message>
        <source>Данный файл пультов можно применить в одной из конфигураций пультов USB-stick. Чтобы пульты также записались в блок управления, необходимо отключить &apos;Режим работы без БУ&apos;.</source>
        <translation>Данный файл пультов можно применить в одной из конфигураций пультов USB-stick. Чтобы пульты также записались в блок управления, необходимо отключить &apos;Режим работы без БУ&apos;.</translation>
    </message>
    <message>
        <source>Режим работы без БУ</source>
        <translation>Режим работы без БУ</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>) Адрес: %1, Тип: %2, Владелец: %3, Активность: %4, Группа: %5 %6</source>
        <translation>) Адрес: %1, Тип: %2, Владелец: %3, Активность: %4, Группа: %5 %6</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>QRSSIPlotter</name>
    <message>
        <source>Отличная</source>
        <translation>Отличная</translation>
    </message>
    <message>
        <source>Хорошая</source>
        <translation>Хорошая</translation>
    </message>
    <message>
        <source>Нормальная</source>
        <translation>Нормальная</translation>
    </message>
    <message>
        <source>Плохая</source>
        <translation>Плохая</translation>
    </message>
    <message>
        <source>Очень плохая</source>
        <translation>Очень плохая</translation>
    </message>
    <message>
        <source>Загруженность эфира</source>
        <translation>Загруженность эфира</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>RSSI USB-stick</source>
        <translation>RSSI USB-stick</translation>
    </message>
    <message>
        <source>Подождите... &lt;br&gt;Недостаточно данных для обработки</source>
        <translation>Подождите... &lt;br&gt;Недостаточно данных для обработки</translation>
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
        <translation>Эффективность пультов</translation>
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
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Активен</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Заблокирован</source>
        <translation>Заблокирован</translation>
    </message>
</context>
<context>
    <name>QSignatureVerifier</name>
    <message>
        <source>Файл %1 не найден</source>
        <translation>Файл %1 не найден</translation>
    </message>
    <message>
        <source>Файл не имеет действительной цифровой подписи</source>
        <translation>Файл не имеет действительной цифровой подписи</translation>
    </message>
    <message>
        <source>Программа не имеет действительной цифровой подписи</source>
        <translation>Программа не имеет действительной цифровой подписи</translation>
    </message>
    <message>
        <source>Файл подписан другим издателем</source>
        <translation>Файл подписан другим издателем</translation>
    </message>
    <message>
        <source>Проверка цифровой подписи доступна только в Windows</source>
        <translation>Проверка цифровой подписи доступна только в Windows</translation>
    </message>
</context>
<context>
    <name>QSingleInstance</name>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось создать папку для служебных файлов программы, доступную только вам. Другие запущенные копии программы не будут замечены: эта копия работает как единственная.</source>
        <translation>Не удалось создать папку для служебных файлов программы, доступную только вам. Другие запущенные копии программы не будут замечены: эта копия работает как единственная.</translation>
    </message>
</context>
<context>
    <name>QUpdateChangesDialog</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Добавлено:</source>
        <translation>Добавлено:</translation>
    </message>
    <message>
        <source>Изменено:</source>
        <translation>Изменено:</translation>
    </message>
    <message>
        <source>Исправлено:</source>
        <translation>Исправлено:</translation>
    </message>
    <message>
        <source>Удалено:</source>
        <translation>Удалено:</translation>
    </message>
    <message>
        <source>Прочее:</source>
        <translation>Прочее:</translation>
    </message>
</context>
<context>
    <name>QUpdateDialog</name>
    <message>
        <source>%1 Байт</source>
        <translation>%1 Байт</translation>
    </message>
    <message>
        <source>%1 КБайт</source>
        <translation>%1 КБайт</translation>
    </message>
    <message>
        <source>%1 МБайт</source>
        <translation>%1 МБайт</translation>
    </message>
    <message>
        <source>Обновление компонентов системы</source>
        <translation>Обновление компонентов системы</translation>
    </message>
    <message>
        <source>Информация по версиям программного обеспечения</source>
        <translation>Информация по версиям программного обеспечения</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Текущая версия</source>
        <translation>Текущая версия</translation>
    </message>
    <message>
        <source>Последняя версия</source>
        <translation>Последняя версия</translation>
    </message>
    <message>
        <source>Размер обновления</source>
        <translation>Размер обновления</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Неизвестно</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Программа </source>
        <translation>Программа </translation>
    </message>
    <message>
        <source>USB-stick</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>БУ &apos;%1&apos;</source>
        <translation>БУ &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Обновление не нужно</source>
        <translation>Обновление не нужно</translation>
    </message>
    <message>
        <source>Рекомендуемое обновление</source>
        <translation>Рекомендуемое обновление</translation>
    </message>
    <message>
        <source>Важное обновление</source>
        <translation>Важное обновление</translation>
    </message>
    <message>
        <source>Критическое обновление</source>
        <translation>Критическое обновление</translation>
    </message>
    <message>
        <source>Проверить версию</source>
        <translation>Проверить версию</translation>
    </message>
    <message>
        <source>Список изменений</source>
        <translation>Список изменений</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Не выбрано ни одного из компонентов системы для обновления</source>
        <translation>Не выбрано ни одного из компонентов системы для обновления</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером обновлений.</source>
        <translation>Не удалось связаться с сервером обновлений.</translation>
    </message>
    <message>
        <source>Сведения об обновлениях не получены.</source>
        <translation>Сведения об обновлениях не получены.</translation>
    </message>
    <message>
        <source>Сведения об обновлениях получены не для всех компонентов.</source>
        <translation>Сведения об обновлениях получены не для всех компонентов.</translation>
    </message>
</context>
<context>
    <name>QUpdateManager</name>
    <message>
        <source>Доступны обновления</source>
        <translation>Доступны обновления</translation>
    </message>
    <message>
        <source>Доступны новые версии программного обеспечения компонентов системы. Для обновления выберите пункт меню &apos;Параметры программы&apos; -&gt; &apos;Обновление&apos; -&gt; &apos;Обновить компоненты системы...&apos;</source>
        <translation>Доступны новые версии программного обеспечения компонентов системы. Для обновления выберите пункт меню &apos;Параметры программы&apos; -&gt; &apos;Обновление&apos; -&gt; &apos;Обновить компоненты системы...&apos;</translation>
    </message>
    <message>
        <source>Сервер не сообщил размер обновления.</source>
        <translation>Сервер не сообщил размер обновления.</translation>
    </message>
    <message>
        <source>Размер обновления (%1 МБайт) больше допустимого (%2 МБайт).</source>
        <translation>Размер обновления (%1 МБайт) больше допустимого (%2 МБайт).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.</source>
        <translation>Не удалось записать файл %1.</translation>
    </message>
    <message>
        <source>Сервер обновлений ответил ошибкой %1.</source>
        <translation>Сервер обновлений ответил ошибкой %1.</translation>
    </message>
    <message>
        <source>Сервер передаёт обновление другого размера, чем сообщил.</source>
        <translation>Сервер передаёт обновление другого размера, чем сообщил.</translation>
    </message>
    <message>
        <source>Сервер передал больше данных, чем сообщил.</source>
        <translation>Сервер передал больше данных, чем сообщил.</translation>
    </message>
    <message>
        <source>Загрузка остановилась: сервер почти не передаёт данные.</source>
        <translation>Загрузка остановилась: сервер почти не передаёт данные.</translation>
    </message>
    <message>
        <source>Соединение с сервером обновлений прервалось до конца загрузки.</source>
        <translation>Соединение с сервером обновлений прервалось до конца загрузки.</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером обновлений.</source>
        <translation>Не удалось связаться с сервером обновлений.</translation>
    </message>
    <message>
        <source>Получено меньше данных, чем сообщил сервер.</source>
        <translation>Получено меньше данных, чем сообщил сервер.</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений больше допустимого (%1 МБайт).</source>
        <translation>Ответ сервера обновлений больше допустимого (%1 МБайт).</translation>
    </message>
    <message>
        <source>Сервер не сообщил адрес загрузки обновления.</source>
        <translation>Сервер не сообщил адрес загрузки обновления.</translation>
    </message>
    <message>
        <source>Сервер сообщил версию обновления, которая не может быть частью имени файла.</source>
        <translation>Сервер сообщил версию обновления, которая не может быть частью имени файла.</translation>
    </message>
    <message>
        <source>Адрес загрузки обновления отклонён: принимаются только адреса http и https.</source>
        <translation>Адрес загрузки обновления отклонён: принимаются только адреса http и https.</translation>
    </message>
    <message>
        <source>Сервер сообщил недопустимый размер обновления.</source>
        <translation>Сервер сообщил недопустимый размер обновления.</translation>
    </message>
    <message>
        <source>Размер прошивки (%1 МБайт) больше допустимого для файла прошивки (%2 МБайт).</source>
        <translation>Размер прошивки (%1 МБайт) больше допустимого для файла прошивки (%2 МБайт).</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений сжат, а сжатие не запрашивалось.</source>
        <translation>Ответ сервера обновлений сжат, а сжатие не запрашивалось.</translation>
    </message>
    <message>
        <source>Сервер передаёт обновление сжатым, а сжатие не запрашивалось.</source>
        <translation>Сервер передаёт обновление сжатым, а сжатие не запрашивалось.</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений не удалось прочитать.</source>
        <translation>Ответ сервера обновлений не удалось прочитать.</translation>
    </message>
    <message>
        <source>Размер обновления (%1 Байт) больше допустимого (%2 Байт).</source>
        <translation>Размер обновления (%1 Байт) больше допустимого (%2 Байт).</translation>
    </message>
    <message>
        <source>Размер прошивки (%1 Байт) больше допустимого для файла прошивки (%2 Байт).</source>
        <translation>Размер прошивки (%1 Байт) больше допустимого для файла прошивки (%2 Байт).</translation>
    </message>
    <message>
        <source>Сервер обновлений не ответил за %1 с.</source>
        <translation>Сервер обновлений не ответил за %1 с.</translation>
    </message>
    <message>
        <source>Сервер обновлений не принимает соединения.</source>
        <translation>Сервер обновлений не принимает соединения.</translation>
    </message>
    <message>
        <source>Сервер обновлений не найден. Проверьте подключение к интернету.</source>
        <translation>Сервер обновлений не найден. Проверьте подключение к интернету.</translation>
    </message>
    <message>
        <source>Сервер обновлений закрыл соединение, не ответив.</source>
        <translation>Сервер обновлений закрыл соединение, не ответив.</translation>
    </message>
    <message>
        <source>Не удалось установить защищённое соединение с сервером обновлений.</source>
        <translation>Не удалось установить защищённое соединение с сервером обновлений.</translation>
    </message>
</context>
<context>
    <name>QWaitDialog</name>
    <message>
        <source>Пожалуйста, подождите</source>
        <translation>Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Выполнение операции USB-stick: %p%</source>
        <translation>Выполнение операции USB-stick: %p%</translation>
    </message>
</context>
<context>
    <name>RemoteControls</name>
    <message>
        <source>Добавить пульт</source>
        <translation>Добавить пульт</translation>
    </message>
    <message>
        <source>Редактировать пульт</source>
        <translation>Редактировать пульт</translation>
    </message>
    <message>
        <source>Удалить пульт</source>
        <translation>Удалить пульт</translation>
    </message>
    <message>
        <source>Активировать пульт</source>
        <translation>Активировать пульт</translation>
    </message>
    <message>
        <source>Заблокировать пульт</source>
        <translation>Заблокировать пульт</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Невозможно установить подключение к базе данных фотографий</source>
        <translation>Невозможно установить подключение к базе данных фотографий</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество пультов в данной конфигурации</source>
        <translation>Достигнуто максимальное количество пультов в данной конфигурации</translation>
    </message>
    <message>
        <source>Изменение режима работы устройства</source>
        <translation>Изменение режима работы устройства</translation>
    </message>
    <message>
        <source>Изменение режима работы USB-stick</source>
        <translation>Изменение режима работы USB-stick</translation>
    </message>
    <message>
        <source>Ошибка при записи данных в базу данных</source>
        <translation>Ошибка при записи данных в базу данных</translation>
    </message>
    <message>
        <source>Запись устройств в USB-stick и блок управления</source>
        <translation>Запись устройств в USB-stick и блок управления</translation>
    </message>
    <message>
        <source>Изменение сведений о владельце пульта</source>
        <translation>Изменение сведений о владельце пульта</translation>
    </message>
    <message>
        <source>Загрузка файла с пультами</source>
        <translation>Загрузка файла с пультами</translation>
    </message>
    <message>
        <source>Для загрузки файла пультов текущим источником данных должен быть USB-stick.</source>
        <translation>Для загрузки файла пультов текущим источником данных должен быть USB-stick.</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Ошибка авторизации</translation>
    </message>
    <message>
        <source>У вас отсутствуют привилегии для выполнения этой команды.</source>
        <translation>У вас отсутствуют привилегии для выполнения этой команды.</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов из файла (%1 байт) вместе с уже загруженными (%2 байт) больше, чем может содержать USB-stick (%3 байт). Файл пультов не применен.</source>
        <translation>Дополнительные данные пультов из файла (%1 байт) вместе с уже загруженными (%2 байт) больше, чем может содержать USB-stick (%3 байт). Файл пультов не применен.</translation>
    </message>
    <message>
        <source>Сохранение файла с пультами</source>
        <translation>Сохранение файла с пультами</translation>
    </message>
    <message>
        <source>Загрузка дополнительной информации</source>
        <translation>Загрузка дополнительной информации</translation>
    </message>
    <message>
        <source>Ошибка чтения данных для создания файла-скрипта</source>
        <translation>Ошибка чтения данных для создания файла-скрипта</translation>
    </message>
    <message>
        <source>Установка режима работы</source>
        <translation>Установка режима работы</translation>
    </message>
    <message>
        <source>Поиск пульта</source>
        <translation>Поиск пульта</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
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
        <translation>&lt;br&gt;- Для определения пультов %1%2%3 нажмите и удерживайте в течение 4 секунд на пульте кнопку.</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для определения пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</source>
        <translation>&lt;br&gt;- Для определения пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</translation>
    </message>
    <message>
        <source>. Для определения пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</source>
        <translation>. Для определения пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</translation>
    </message>
    <message>
        <source>Определение пульта...%1%2</source>
        <translation>Определение пульта...%1%2</translation>
    </message>
    <message>
        <source>Найден пульт, владелец &apos;%1&apos;.</source>
        <translation>Найден пульт, владелец &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Найден &lt;b&gt;незарегистрированный пульт&lt;/b&gt; №</source>
        <translation>Найден &lt;b&gt;незарегистрированный пульт&lt;/b&gt; №</translation>
    </message>
    <message>
        <source>Чтение списка пультов с USB-stick...</source>
        <translation>Чтение списка пультов с USB-stick...</translation>
    </message>
    <message>
        <source>Конец чтения в</source>
        <translation>Конец чтения в</translation>
    </message>
    <message>
        <source>Прочитано </source>
        <translation>Прочитано </translation>
    </message>
    <message>
        <source>Ошибка чтения списка пультов с USB-stick</source>
        <translation>Ошибка чтения списка пультов с USB-stick</translation>
    </message>
    <message>
        <source>Чтение списка пультов из блока управления...</source>
        <translation>Чтение списка пультов из блока управления...</translation>
    </message>
    <message>
        <source>Ошибка чтения списка пультов из блока управления</source>
        <translation>Ошибка чтения списка пультов из блока управления</translation>
    </message>
    <message>
        <source>Список пультов прочитан не полностью: получено %1 из %2. Повторить чтение?</source>
        <translation>Список пультов прочитан не полностью: получено %1 из %2. Повторить чтение?</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>USB-stick передает больше пультов, чем может содержать набор (%1). Чтение списка пультов остановлено.</source>
        <translation>USB-stick передает больше пультов, чем может содержать набор (%1). Чтение списка пультов остановлено.</translation>
    </message>
    <message>
        <source>Запрос дополнительных данных с USB-stick...</source>
        <translation>Запрос дополнительных данных с USB-stick...</translation>
    </message>
    <message>
        <source>USB-stick передает больше дополнительных данных пультов, чем может содержать (%1 байт). Чтение дополнительных данных остановлено.</source>
        <translation>USB-stick передает больше дополнительных данных пультов, чем может содержать (%1 байт). Чтение дополнительных данных остановлено.</translation>
    </message>
    <message>
        <source>Запись дополнительных данных в USB-stick...</source>
        <translation>Запись дополнительных данных в USB-stick...</translation>
    </message>
    <message>
        <source>Активен</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Заблокирован</source>
        <translation>Заблокирован</translation>
    </message>
    <message>
        <source>Таблица пультов из файла</source>
        <translation>Таблица пультов из файла</translation>
    </message>
    <message>
        <source>Таблица пультов из USB-stick: конфигурация &apos;%1&apos;</source>
        <translation>Таблица пультов из USB-stick: конфигурация &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Таблица пультов из резервной копии программы</source>
        <translation>Таблица пультов из резервной копии программы</translation>
    </message>
    <message>
        <source>Таблица пультов из блока управления &apos;%1&apos;</source>
        <translation>Таблица пультов из блока управления &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Активировать пульты</source>
        <translation>Активировать пульты</translation>
    </message>
    <message>
        <source>Заблокировать пульты</source>
        <translation>Заблокировать пульты</translation>
    </message>
    <message>
        <source>Набор пультов не привязан ни к одному из блоков управления. Операция привязки запрещена. Необходимо выполнить привязку в режиме &apos;Администратор&apos;</source>
        <translation>Набор пультов не привязан ни к одному из блоков управления. Операция привязки запрещена. Необходимо выполнить привязку в режиме &apos;Администратор&apos;</translation>
    </message>
    <message>
        <source>Автономный режим работы</source>
        <translation>Автономный режим работы</translation>
    </message>
    <message>
        <source>Поиск нового блока управления...</source>
        <translation>Поиск нового блока управления...</translation>
    </message>
    <message>
        <source>Для данной операции необходимо выбрать блок управления либо автономный режим работы USB-stick.</source>
        <translation>Для данной операции необходимо выбрать блок управления либо автономный режим работы USB-stick.</translation>
    </message>
    <message>
        <source>Для данной операции необходимо выбрать блок управления.</source>
        <translation>Для данной операции необходимо выбрать блок управления.</translation>
    </message>
    <message>
        <source>Выбор блока управления</source>
        <translation>Выбор блока управления</translation>
    </message>
    <message>
        <source>Не обнаружена конфигурация блока управления с номером %1</source>
        <translation>Не обнаружена конфигурация блока управления с номером %1</translation>
    </message>
    <message>
        <source>Не обнаружена конфигурация пультов с номером %1</source>
        <translation>Не обнаружена конфигурация пультов с номером %1</translation>
    </message>
    <message>
        <source>Проверка таблицы пультов блока управления...</source>
        <translation>Проверка таблицы пультов блока управления...</translation>
    </message>
    <message>
        <source>Скопировать конфигурацию пультов с USB-stick в БУ</source>
        <translation>Скопировать конфигурацию пультов с USB-stick в БУ</translation>
    </message>
    <message>
        <source>Скопировать конфигурацию пультов с БУ в USB-stick</source>
        <translation>Скопировать конфигурацию пультов с БУ в USB-stick</translation>
    </message>
    <message>
        <source>Выбор синхронизации</source>
        <translation>Выбор синхронизации</translation>
    </message>
    <message>
        <source>Конфигурация USB-stick содержит набор пультов, отличный от исполнительного устройства. Необходима синхронизация данных между USB-stick и блоком управления.</source>
        <translation>Конфигурация USB-stick содержит набор пультов, отличный от исполнительного устройства. Необходима синхронизация данных между USB-stick и блоком управления.</translation>
    </message>
    <message>
        <source>Пульт </source>
        <translation>Пульт </translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Группа: </source>
        <translation>Группа: </translation>
    </message>
    <message>
        <source>Тип: </source>
        <translation>Тип: </translation>
    </message>
    <message>
        <source>Статус: </source>
        <translation>Статус: </translation>
    </message>
    <message>
        <source>Присутствие в других наборах пультов:</source>
        <translation>Присутствие в других наборах пультов:</translation>
    </message>
    <message>
        <source>Группа %1</source>
        <translation>Группа %1</translation>
    </message>
    <message>
        <source>Запись пультов на USB-stick...</source>
        <translation>Запись пультов на USB-stick...</translation>
    </message>
    <message>
        <source>Пульт будет удален из системы. Продолжить?</source>
        <translation>Пульт будет удален из системы. Продолжить?</translation>
    </message>
    <message>
        <source>Набор пультов будет удален из системы. Продолжить?</source>
        <translation>Набор пультов будет удален из системы. Продолжить?</translation>
    </message>
    <message>
        <source>Удаление пультов</source>
        <translation>Удаление пультов</translation>
    </message>
    <message>
        <source>Удаление пультов из системы</source>
        <translation>Удаление пультов из системы</translation>
    </message>
    <message>
        <source>Активация пультов</source>
        <translation>Активация пультов</translation>
    </message>
    <message>
        <source>Блокирование пультов</source>
        <translation>Блокирование пультов</translation>
    </message>
    <message>
        <source>Набор пультов будет активирован. Продолжить?</source>
        <translation>Набор пультов будет активирован. Продолжить?</translation>
    </message>
    <message>
        <source>Набор пультов будет заблокирован. Продолжить?</source>
        <translation>Набор пультов будет заблокирован. Продолжить?</translation>
    </message>
</context>
<context>
    <name>SaveTarget</name>
    <message>
        <source>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи всем; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</source>
        <translation>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи всем; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи всем; запись через неё попала бы в другое место. Выберите другую папку.</source>
        <translation>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи всем; запись через неё попала бы в другое место. Выберите другую папку.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</source>
        <translation>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё попала бы в другое место. Выберите другую папку.</source>
        <translation>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё попала бы в другое место. Выберите другую папку.</translation>
    </message>
</context>
<context>
    <name>SerialPortAccess</name>
    <message>
        <source>Выполните в терминале: sudo adduser %1 %2 — затем выйдите из системы и войдите снова.</source>
        <translation>Выполните в терминале: sudo adduser %1 %2 — затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>Вы уже входите в группу %1, но этот сеанс начат раньше: выйдите из системы и войдите снова.</source>
        <translation>Вы уже входите в группу %1, но этот сеанс начат раньше: выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>Порт %1 занят другой программой (%2, PID %3): закройте её, и USB-stick будет найден.</source>
        <translation>Порт %1 занят другой программой (%2, PID %3): закройте её, и USB-stick будет найден.</translation>
    </message>
    <message>
        <source>без имени</source>
        <translation>без имени</translation>
    </message>
    <message>
        <source>Порт %1 занят другой программой: закройте её, и USB-stick будет найден.</source>
        <translation>Порт %1 занят другой программой: закройте её, и USB-stick будет найден.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1: его могут открывать только члены группы %2.</source>
        <translation>Нет прав на порт %1: его могут открывать только члены группы %2.</translation>
    </message>
    <message>
        <source>Вы в неё не входите.</source>
        <translation>Вы в неё не входите.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1: его права (%2, владелец %3, группа %4) не дают вам его открыть. Обратитесь к администратору компьютера.</source>
        <translation>Нет прав на порт %1: его права (%2, владелец %3, группа %4) не дают вам его открыть. Обратитесь к администратору компьютера.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1. Обратитесь к администратору компьютера.</source>
        <translation>Нет прав на порт %1. Обратитесь к администратору компьютера.</translation>
    </message>
    <message>
        <source>В Linux драйвер USB-stick входит в систему, устанавливать его не нужно: нужны только права на его порт.</source>
        <translation>В Linux драйвер USB-stick входит в систему, устанавливать его не нужно: нужны только права на его порт.</translation>
    </message>
    <message>
        <source>Сейчас USB-stick не подключен: в системе нет портов %1 и %2. Подключите его.</source>
        <translation>Сейчас USB-stick не подключен: в системе нет портов %1 и %2. Подключите его.</translation>
    </message>
    <message>
        <source>Программа запущена от имени администратора (root): ей доступен любой порт.</source>
        <translation>Программа запущена от имени администратора (root): ей доступен любой порт.</translation>
    </message>
    <message>
        <source>Порты последовательной связи доступны группе %1, и вы в неё входите.</source>
        <translation>Порты последовательной связи доступны группе %1, и вы в неё входите.</translation>
    </message>
    <message>
        <source>Порты последовательной связи доступны только группе %1, в которую вы не входите.</source>
        <translation>Порты последовательной связи доступны только группе %1, в которую вы не входите.</translation>
    </message>
    <message>
        <source>Порт %1 вам доступен.</source>
        <translation>Порт %1 вам доступен.</translation>
    </message>
</context>
<context>
    <name>StickSession</name>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>USB-stick не ответил на команду/запрос программы. Проверьте подключение USB-stick к компьютеру. При необходимости переподключите USB-stick.</source>
        <translation>USB-stick не ответил на команду/запрос программы. Проверьте подключение USB-stick к компьютеру. При необходимости переподключите USB-stick.</translation>
    </message>
    <message>
        <source>Ошибка применения новой прошивки на USB-stick</source>
        <translation>Ошибка применения новой прошивки на USB-stick</translation>
    </message>
    <message>
        <source>Очистка памяти USB-stick...</source>
        <translation>Очистка памяти USB-stick...</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Будет произведена полная очистка памяти USB-stick, после которой будет невозможно восстановить текущую информацию. Продолжить?</source>
        <translation>Будет произведена полная очистка памяти USB-stick, после которой будет невозможно восстановить текущую информацию. Продолжить?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Запрос настроек USB-stick...</source>
        <translation>Запрос настроек USB-stick...</translation>
    </message>
    <message>
        <source>Запрос версии USB-stick...</source>
        <translation>Запрос версии USB-stick...</translation>
    </message>
    <message>
        <source>Чтение данных с USB-stick...</source>
        <translation>Чтение данных с USB-stick...</translation>
    </message>
    <message>
        <source>Чтение данных из блока управления...</source>
        <translation>Чтение данных из блока управления...</translation>
    </message>
    <message>
        <source>Связь с USB-stick отсутствует</source>
        <translation>Связь с USB-stick отсутствует</translation>
    </message>
    <message>
        <source>Не выбран БУ</source>
        <translation>Не выбран БУ</translation>
    </message>
    <message>
        <source>Запрос версии блока управления...</source>
        <translation>Запрос версии блока управления...</translation>
    </message>
    <message>
        <source>&lt;br&gt;Версия блока управления %1</source>
        <translation>&lt;br&gt;Версия блока управления %1</translation>
    </message>
    <message>
        <source>Версия USB-stick %1 </source>
        <translation>Версия USB-stick %1 </translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Установка параметров USB-stickа...</source>
        <translation>Установка параметров USB-stickа...</translation>
    </message>
    <message>
        <source>Запрос сведений о прошивках блоков управления из USB-stick...</source>
        <translation>Запрос сведений о прошивках блоков управления из USB-stick...</translation>
    </message>
    <message>
        <source>Установка текущей конфигурации...</source>
        <translation>Установка текущей конфигурации...</translation>
    </message>
    <message>
        <source>Включен режим работы без блока управления. Выключить?</source>
        <translation>Включен режим работы без блока управления. Выключить?</translation>
    </message>
    <message>
        <source>Блок управления не ответил на запрос/команду USB-stick. Повторить попытку отправить команду?</source>
        <translation>Блок управления не ответил на запрос/команду USB-stick. Повторить попытку отправить команду?</translation>
    </message>
    <message>
        <source>%1 Повторить попытку?</source>
        <translation>%1 Повторить попытку?</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Ошибка авторизации</translation>
    </message>
</context>
<context>
    <name>Updates</name>
    <message>
        <source>Дождитесь окончания выполнения текущей операции с USB-stick</source>
        <translation>Дождитесь окончания выполнения текущей операции с USB-stick</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Адрес сервера обновлений не задан. Проверка обновлений не выполнена.</source>
        <translation>Адрес сервера обновлений не задан. Проверка обновлений не выполнена.</translation>
    </message>
    <message>
        <source>Запрос сведений об обновлениях компонентов системы</source>
        <translation>Запрос сведений об обновлениях компонентов системы</translation>
    </message>
    <message>
        <source>Не удалось получить сведения об обновлениях компонентов системы. Проверьте ваше подключение к интернету.</source>
        <translation>Не удалось получить сведения об обновлениях компонентов системы. Проверьте ваше подключение к интернету.</translation>
    </message>
    <message>
        <source>Запрос сведений об обновлениях дополнительных компонентов системы</source>
        <translation>Запрос сведений об обновлениях дополнительных компонентов системы</translation>
    </message>
    <message>
        <source>блока управления с адресом %1</source>
        <translation>блока управления с адресом %1</translation>
    </message>
    <message>
        <source>Загрузка из интернета обновления для %1.</source>
        <translation>Загрузка из интернета обновления для %1.</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Загрузка обновления для %1 отменена.</source>
        <translation>Загрузка обновления для %1 отменена.</translation>
    </message>
    <message>
        <source>Не удалось загрузить из интернета обновление для %1.</source>
        <translation>Не удалось загрузить из интернета обновление для %1.</translation>
    </message>
    <message>
        <source>Не удалось проверить подлинность загруженного обновления программы. Обновление не установлено.</source>
        <translation>Не удалось проверить подлинность загруженного обновления программы. Обновление не установлено.</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Ошибка загрузки прошивки из файла</source>
        <translation>Ошибка загрузки прошивки из файла</translation>
    </message>
    <message>
        <source>Выбор файла прошивки</source>
        <translation>Выбор файла прошивки</translation>
    </message>
    <message>
        <source>Загружен файл </source>
        <translation>Загружен файл </translation>
    </message>
    <message>
        <source>Версия прошивки </source>
        <translation>Версия прошивки </translation>
    </message>
    <message>
        <source>Включен режим работы без блока управления. Выключить?</source>
        <translation>Включен режим работы без блока управления. Выключить?</translation>
    </message>
    <message>
        <source>Данный файл прошивки не предназначен для обновления подключенного USB-stick</source>
        <translation>Данный файл прошивки не предназначен для обновления подключенного USB-stick</translation>
    </message>
    <message>
        <source>На USB-stick установлена более новая версия прошивки, чем в текущем файле. Загрузить на USB-stick старую версию ПО?</source>
        <translation>На USB-stick установлена более новая версия прошивки, чем в текущем файле. Загрузить на USB-stick старую версию ПО?</translation>
    </message>
    <message>
        <source>На USB-stick установлена текущая версия прошивки. Загрузить заново на USB-stick текущую версию ПО?</source>
        <translation>На USB-stick установлена текущая версия прошивки. Загрузить заново на USB-stick текущую версию ПО?</translation>
    </message>
    <message>
        <source>Данный файл прошивки не предназначен для обновления блока управления</source>
        <translation>Данный файл прошивки не предназначен для обновления блока управления</translation>
    </message>
    <message>
        <source>На блоке управления установлена более новая версия прошивки, чем в текущем файле. Загрузить в блок управления старую версию ПО?</source>
        <translation>На блоке управления установлена более новая версия прошивки, чем в текущем файле. Загрузить в блок управления старую версию ПО?</translation>
    </message>
    <message>
        <source>На блоке управления установлена текущая версия прошивки. Загрузить заново в блок управления текущую версию ПО?</source>
        <translation>На блоке управления установлена текущая версия прошивки. Загрузить заново в блок управления текущую версию ПО?</translation>
    </message>
    <message>
        <source>Ошибка файла прошивки</source>
        <translation>Ошибка файла прошивки</translation>
    </message>
    <message>
        <source>Загрузка прошивки</source>
        <translation>Загрузка прошивки</translation>
    </message>
    <message>
        <source> в блок управления &apos;%1&apos;</source>
        <translation> в блок управления &apos;%1&apos;</translation>
    </message>
    <message>
        <source> на USB-stick</source>
        <translation> на USB-stick</translation>
    </message>
    <message>
        <source>При обновлении прошивки возникла ошибка</source>
        <translation>При обновлении прошивки возникла ошибка</translation>
    </message>
    <message>
        <source> в блоке управления</source>
        <translation> в блоке управления</translation>
    </message>
    <message>
        <source>Ожидание применения прошивки</source>
        <translation>Ожидание применения прошивки</translation>
    </message>
    <message>
        <source>Ошибка применения прошивки в блоке управления</source>
        <translation>Ошибка применения прошивки в блоке управления</translation>
    </message>
    <message>
        <source>Прошивка устройства завершена</source>
        <translation>Прошивка устройства завершена</translation>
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
        <translation>RS232 %1 was closed №</translation>
    </message>
</context>
</TS>
