<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Показать эту справку и выйти</source>
        <translation>Показати цю довідку й вийти</translation>
    </message>
    <message>
        <source>Показать версию программы и выйти</source>
        <translation>Показати версію програми й вийти</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>Файл базы данных (*.kvd) или файл пультов (*.kvs, *.json), который нужно открыть</source>
        <translation>Файл бази даних (*.kvd) або файл пультів (*.kvs, *.json), який потрібно відкрити</translation>
    </message>
    <message>
        <source>Сообщения для отладки (порты, хранилище фотографий) включает переменная окружения QT_LOGGING_RULES=&quot;portivo.*.debug=true&quot;.</source>
        <translation>Повідомлення для налагодження (порти, сховище фотографій) вмикає змінна середовища QT_LOGGING_RULES=&quot;portivo.*.debug=true&quot;.</translation>
    </message>
    <message>
        <source>Можно открыть только один файл, а названо %1: %2</source>
        <translation>Можна відкрити лише один файл, а вказано %1: %2</translation>
    </message>
</context>
<context>
    <name>Configurations</name>
    <message>
        <source>(Имя: %1)</source>
        <translation>(Ім&apos;я: %1)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>Получен ответ от уже зарегистрированного блока управления%1. Продолжить поиск?</source>
        <translation>Отримано відповідь від уже зареєстрованого блока керування%1. Продовжити пошук?</translation>
    </message>
    <message>
        <source>Источник данных</source>
        <translation>Джерело даних</translation>
    </message>
    <message>
        <source>Текущий источник данных конфигураций - файл, но к компьютеру подключен USB-stick. Загрузить данные конфигураций с USB_stick?</source>
        <translation>Поточне джерело даних конфігурацій - файл, але до комп&apos;ютера підключено USB-stick. Завантажити дані конфігурацій з USB-stick?</translation>
    </message>
    <message>
        <source>Сохранение привязки...</source>
        <translation>Збереження прив&apos;язки...</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество блоков управления. Добавление нового блока управления невозможно без удаления одного из существующих.</source>
        <translation>Досягнуто максимальної кількості блоків керування. Додати новий блок керування неможливо без видалення одного з наявних.</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество наборов данного типа. Добавление нового набора невозможно без удаления одного из существующих.</source>
        <translation>Досягнуто максимальної кількості наборів цього типу. Додати новий набір неможливо без видалення одного з наявних.</translation>
    </message>
    <message>
        <source>Имя %1</source>
        <translation>Ім&apos;я %1</translation>
    </message>
    <message>
        <source>Введите имя нового %1 (от 1 до 15 символов)</source>
        <translation>Введіть ім&apos;я нового %1 (від 1 до 15 символів)</translation>
    </message>
    <message>
        <source>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</source>
        <translation>Ім&apos;я %1 повинно містити від 1 до 15 символів. Довжина введеного імені - %2</translation>
    </message>
    <message>
        <source>%1 с данным именем уже существует.</source>
        <translation>Уже існує %1 з таким ім&apos;ям.</translation>
    </message>
    <message>
        <source>Создание конфигурации...</source>
        <translation>Створення конфігурації...</translation>
    </message>
    <message>
        <source>Принято сообщение от блока управления, который уже зарегистрирован в USB-stick. Повторить попытку инициализации нового блока управления?</source>
        <translation>Отримано повідомлення від блока керування, який уже зареєстровано в USB-stick. Повторити спробу ініціалізації нового блока керування?</translation>
    </message>
    <message>
        <source>Изменение параметров набора...</source>
        <translation>Зміна параметрів набору...</translation>
    </message>
    <message>
        <source>Удаление набора...</source>
        <translation>Видалення набору...</translation>
    </message>
    <message>
        <source>Создать новый набор пультов...</source>
        <translation>Створити новий набір пультів...</translation>
    </message>
    <message>
        <source>Выбор набора пультов</source>
        <translation>Вибір набору пультів</translation>
    </message>
    <message>
        <source>Выберите набор пультов для продолжения операции.</source>
        <translation>Виберіть набір пультів для продовження операції.</translation>
    </message>
    <message>
        <source>Создать новый набор параметров...</source>
        <translation>Створити новий набір параметрів...</translation>
    </message>
    <message>
        <source>Выбор набора параметров</source>
        <translation>Вибір набору параметрів</translation>
    </message>
    <message>
        <source>Выберите набор параметров для продолжения операции.</source>
        <translation>Виберіть набір параметрів для продовження операції.</translation>
    </message>
    <message>
        <source>Поиск нового блока управления...</source>
        <translation>Пошук нового блока керування...</translation>
    </message>
    <message>
        <source>Выбор блока управления</source>
        <translation>Вибір блока керування</translation>
    </message>
    <message>
        <source>Выберите блок управления для продолжения операции.</source>
        <translation>Виберіть блок керування для продовження операції.</translation>
    </message>
    <message>
        <source>Инициализация нового блока управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</source>
        <translation>Ініціалізація нового блока керування... &lt;br&gt;&lt;b&gt;Переведіть блок керування в режим сполучення з USB-stick&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Возобновление связи с блоком управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</source>
        <translation>Відновлення зв&apos;язку з блоком керування... &lt;br&gt;&lt;b&gt;Переведіть блок керування в режим сполучення з USB-stick&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Сохранение базы данных в файл</source>
        <translation>Збереження бази даних у файл</translation>
    </message>
    <message>
        <source>Ошибка загрузки данных с USB-stick. Сохранение в файл отменено</source>
        <translation>Помилка завантаження даних з USB-stick. Збереження у файл скасовано</translation>
    </message>
    <message>
        <source>Загрузка файла базы данных</source>
        <translation>Завантаження файлу бази даних</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Хотите ее сохранить?</source>
        <translation>Базу даних не збережено у файл. Бажаєте зберегти її?</translation>
    </message>
    <message>
        <source>В файле обнаружены дублирующие друг друга конфигурации</source>
        <translation>У файлі виявлено конфігурації, що дублюють одна одну</translation>
    </message>
    <message>
        <source>пультов: %1</source>
        <translation>пультів: %1</translation>
    </message>
    <message>
        <source>значений параметров: %1</source>
        <translation>значень параметрів: %1</translation>
    </message>
    <message>
        <source>других записей: %1</source>
        <translation>інших записів: %1</translation>
    </message>
    <message>
        <source>Не загружено %1.</source>
        <translation>Не завантажено %1.</translation>
    </message>
    <message>
        <source>…и ещё записей: %1.</source>
        <translation>…і ще записів: %1.</translation>
    </message>
    <message>
        <source>Часть данных из файла не загружена:</source>
        <translation>Частину даних з файлу не завантажено:</translation>
    </message>
    <message>
        <source>Загружено с преобразованием значений (записей: %1):</source>
        <translation>Завантажено з перетворенням значень (записів: %1):</translation>
    </message>
    <message>
        <source>Загружено, но USB-stick не сохранит в таком виде (записей: %1):</source>
        <translation>Завантажено, але USB-stick не збереже це в такому вигляді (записів: %1):</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Питання</translation>
    </message>
    <message>
        <source>Ошибка получения сведений об одной из конфигураций. Повторить запрос?</source>
        <translation>Помилка отримання відомостей про одну з конфігурацій. Повторити запит?</translation>
    </message>
    <message>
        <source>Запрос списка конфигураций с USB-stick...</source>
        <translation>Запит списку конфігурацій з USB-stick...</translation>
    </message>
    <message>
        <source>Запрос имен конфигураций с USB-stick...</source>
        <translation>Запит імен конфігурацій з USB-stick...</translation>
    </message>
    <message>
        <source>Запрос привязки блоков управления</source>
        <translation>Запит прив&apos;язки блоків керування</translation>
    </message>
    <message>
        <source>Запрос параметров автономных конфигураций</source>
        <translation>Запит параметрів автономних конфігурацій</translation>
    </message>
    <message>
        <source>Запрос параметров проинициализированных устройств...</source>
        <translation>Запит параметрів ініціалізованих пристроїв...</translation>
    </message>
    <message>
        <source>Запрос параметров таблиц пультов БУ из памяти USB-stick</source>
        <translation>Запит параметрів таблиць пультів БК з пам&apos;яті USB-stick</translation>
    </message>
    <message>
        <source>Копирование данных с USB-stick в блок управления</source>
        <translation>Копіювання даних з USB-stick у блок керування</translation>
    </message>
    <message>
        <source>Копирование данных из блока управления в USB-stick</source>
        <translation>Копіювання даних з блока керування в USB-stick</translation>
    </message>
    <message>
        <source>Очистить память пультов блока управления &apos;%1&apos;? Все пульты будут удалены из блока управления.</source>
        <translation>Очистити пам&apos;ять пультів блока керування &apos;%1&apos;? Усі пульти буде видалено з блока керування.</translation>
    </message>
    <message>
        <source>Очистка памяти пультов блока управления...</source>
        <translation>Очищення пам&apos;яті пультів блока керування...</translation>
    </message>
    <message>
        <source>Запись параметров таблиц пультов БУ в память USB-stick</source>
        <translation>Запис параметрів таблиць пультів БК у пам&apos;ять USB-stick</translation>
    </message>
    <message>
        <source>Запись привязки блока управления...</source>
        <translation>Запис прив&apos;язки блока керування...</translation>
    </message>
    <message>
        <source>Запись параметров автономных конфигураций...</source>
        <translation>Запис параметрів автономних конфігурацій...</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не завершена. Память USB-stick была очищена, и теперь в нем находится только часть конфигураций. Повторите запись конфигураций в USB-stick.</source>
        <translation>Запис конфігурацій у USB-stick не завершено. Пам&apos;ять USB-stick було очищено, і тепер у ньому лише частина конфігурацій. Повторіть запис конфігурацій у USB-stick.</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не выполнена: USB-stick не подтвердил и не отклонил очистку памяти, и часть его памяти может быть уже очищена. Повторите запись конфигураций в USB-stick.</source>
        <translation>Запис конфігурацій у USB-stick не виконано: USB-stick не підтвердив і не відхилив очищення пам&apos;яті, і частину його пам&apos;яті може бути вже очищено. Повторіть запис конфігурацій у USB-stick.</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не выполнена. Содержимое USB-stick не изменилось.</source>
        <translation>Запис конфігурацій у USB-stick не виконано. Вміст USB-stick не змінився.</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Пароль не может быть пустым</source>
        <translation>Пароль не може бути порожнім</translation>
    </message>
    <message>
        <source>Введен слишком длинный пароль</source>
        <translation>Введено задовгий пароль</translation>
    </message>
    <message>
        <source>Ввод текущего пароля</source>
        <translation>Введення поточного пароля</translation>
    </message>
    <message>
        <source>Введите ваш текущий пароль полного доступа к USB-stick</source>
        <translation>Введіть ваш поточний пароль повного доступу до USB-stick</translation>
    </message>
    <message>
        <source>Ввод нового пароля</source>
        <translation>Введення нового пароля</translation>
    </message>
    <message>
        <source>Введите новый пароль полного доступа к USB-stick (6-10 символов)</source>
        <translation>Введіть новий пароль повного доступу до USB-stick (6-10 символів)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>Пароль должен быть длиной от 6 до 10 символов</source>
        <translation>Пароль має містити від 6 до 10 символів</translation>
    </message>
    <message>
        <source>Повтор нового пароля</source>
        <translation>Повторення нового пароля</translation>
    </message>
    <message>
        <source>Повторно введите пароль полного доступа к USB-stick</source>
        <translation>Повторно введіть пароль повного доступу до USB-stick</translation>
    </message>
    <message>
        <source>Пароли не совпадают</source>
        <translation>Паролі не збігаються</translation>
    </message>
    <message>
        <source>Применение нового пароля</source>
        <translation>Застосування нового пароля</translation>
    </message>
    <message>
        <source>Удаление текущего пароля</source>
        <translation>Видалення поточного пароля</translation>
    </message>
    <message>
        <source>Запрос прав доступа...</source>
        <translation>Запит прав доступу...</translation>
    </message>
    <message>
        <source>Ввод пароля</source>
        <translation>Введення пароля</translation>
    </message>
    <message>
        <source>Введите пароль администратора для обеспечения полного доступа к USB-stick</source>
        <translation>Введіть пароль адміністратора для повного доступу до USB-stick</translation>
    </message>
    <message>
        <source>Авторизация</source>
        <translation>Авторизація</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Помилка авторизації</translation>
    </message>
    <message>
        <source>Ошибка при авторизации: неверный пароль либо отмена операции пользователем</source>
        <translation>Помилка авторизації: неправильний пароль або скасування операції користувачем</translation>
    </message>
    <message>
        <source>Сброс авторизации</source>
        <translation>Скидання авторизації</translation>
    </message>
    <message>
        <source>Ошибка сброса авторизации</source>
        <translation>Помилка скидання авторизації</translation>
    </message>
    <message>
        <source>Текущий пароль удален, но новый пароль не установлен. USB-stick сейчас работает без пароля администратора.</source>
        <translation>Поточний пароль видалено, але новий пароль не встановлено. USB-stick зараз працює без пароля адміністратора.</translation>
    </message>
    <message>
        <source>Сброс забытого пароля...&lt;br&gt;Нажмите и удерживайте в течение 4 секунд на блоке управления кнопку для перехода в режим программирования. &lt;br&gt;Далее нажмите и держите в течение 1 секунды кнопку для сброса забытого пароля</source>
        <translation>Скидання забутого пароля...&lt;br&gt;Натисніть і утримуйте протягом 4 секунд кнопку на блоці керування, щоб перейти в режим програмування. &lt;br&gt;Далі натисніть і утримуйте протягом 1 секунди кнопку для скидання забутого пароля</translation>
    </message>
    <message>
        <source>Журнал прочитан полностью</source>
        <translation>Журнал прочитано повністю</translation>
    </message>
    <message>
        <source>Журнал прочитан не полностью</source>
        <translation>Журнал прочитано не повністю</translation>
    </message>
    <message>
        <source>Текущие версии программного обеспечения</source>
        <translation>Поточні версії програмного забезпечення</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Питання</translation>
    </message>
    <message>
        <source>Для отображения в журнале имен владельцев пультов необходимо загрузить сведения о пультах из USB-stick в программу. Это может занять продолжительное время. Выполнить данную операцию перед запросом журнала БУ?</source>
        <translation>Щоб показати в журналі імена власників пультів, необхідно завантажити відомості про пульти з USB-stick у програму. Це може зайняти тривалий час. Виконати цю операцію перед запитом журналу БК?</translation>
    </message>
    <message>
        <source>Чтение размеров журналов блока управления...</source>
        <translation>Читання розмірів журналів блока керування...</translation>
    </message>
    <message>
        <source>Чтение журнала блока управления...</source>
        <translation>Читання журналу блока керування...</translation>
    </message>
    <message>
        <source>: Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;</source>
        <translation>: Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;</translation>
    </message>
    <message>
        <source>, поиск по &apos;%1&apos;</source>
        <translation>, пошук за &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Журнал блока управления</source>
        <translation>Журнал блока керування</translation>
    </message>
    <message>
        <source> &apos;%1&apos;</source>
        <translation> &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Поиск по журналу событий</source>
        <translation>Пошук у журналі подій</translation>
    </message>
    <message>
        <source>Отображать события включения/отключения питания</source>
        <translation>Показувати події увімкнення/вимкнення живлення</translation>
    </message>
    <message>
        <source>Выбор файла txt</source>
        <translation>Вибір файлу TXT</translation>
    </message>
    <message>
        <source>Ошибка создания файла %1</source>
        <translation>Помилка створення файлу %1</translation>
    </message>
    <message>
        <source>Журнал без фильтра</source>
        <translation>Журнал без фільтра</translation>
    </message>
    <message>
        <source>Журнал с фильтром &apos;%1&apos;</source>
        <translation>Журнал з фільтром &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Ошибка записи файла %1</source>
        <translation>Помилка запису файлу %1</translation>
    </message>
    <message>
        <source>Изменение режима работы USB-stick...</source>
        <translation>Зміна режиму роботи USB-stick...</translation>
    </message>
    <message>
        <source>Выбор файла png</source>
        <translation>Вибір файлу PNG</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1</source>
        <translation>Не вдалося зберегти файл %1</translation>
    </message>
    <message>
        <source>неизвестный владелец</source>
        <translation>невідомий власник</translation>
    </message>
    <message>
        <source>нажата в течение</source>
        <translation>натиснута протягом</translation>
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
        <translation>відпущена після</translation>
    </message>
    <message>
        <source>владелец &apos;%1&apos;</source>
        <translation>власник &apos;%1&apos;</translation>
    </message>
    <message>
        <source> Пульт №%1(%2, %3) отправил команду, которую не удалось раскодировать</source>
        <translation> Пульт №%1 (%2, %3) надіслав команду, яку не вдалося розкодувати</translation>
    </message>
    <message>
        <source> Пульт №%1(%2, %3), кнопка %4 была %5 %6 секунд</source>
        <translation> Пульт №%1 (%2, %3): кнопка %4 була %5 %6 с</translation>
    </message>
    <message>
        <source>Данный БУ содержит журналы следующих размеров %1,%2,%3. Метка времени %4</source>
        <translation>Цей БК містить журнали таких розмірів: %1, %2, %3. Мітка часу %4</translation>
    </message>
</context>
<context>
    <name>FileFilters</name>
    <message>
        <source>Файлы базы данных</source>
        <translation>Файли бази даних</translation>
    </message>
    <message>
        <source>Файлы пультов</source>
        <translation>Файли пультів</translation>
    </message>
    <message>
        <source>Изображения</source>
        <translation>Зображення</translation>
    </message>
    <message>
        <source>Файлы прошивки</source>
        <translation>Файли прошивки</translation>
    </message>
    <message>
        <source>Все файлы</source>
        <translation>Усі файли</translation>
    </message>
    <message>
        <source>Текстовые файлы</source>
        <translation>Текстові файли</translation>
    </message>
    <message>
        <source>Изображения PNG</source>
        <translation>Зображення PNG</translation>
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
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Выполнение программы не будет прекращено из-за выполняемой операции в окне диалога. Закройте окно диалога.</source>
        <translation>Роботу програми не буде завершено, бо у діалоговому вікні виконується операція. Закрийте діалогове вікно.</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>Вы действительно хотите выйти из программы?</source>
        <translation>Ви дійсно бажаєте вийти з програми?</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Хотите ее сохранить перед выходом?</source>
        <translation>Базу даних не збережено у файл. Бажаєте зберегти її перед виходом?</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Выход из программы отменен.</source>
        <translation>Базу даних не збережено у файл. Вихід з програми скасовано.</translation>
    </message>
    <message>
        <source>Попытка запуска копии приложения с параметром %1</source>
        <translation>Спроба запуску копії програми з параметром %1</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Українська</translation>
    </message>
    <message>
        <source>Выбран язык %1</source>
        <translation>Вибрано мову %1</translation>
    </message>
    <message>
        <source>Сброс поиска</source>
        <translation>Скинути пошук</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation>Відкрити...</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Зберегти як...</translation>
    </message>
    <message>
        <source>Восстановить резервную копию...</source>
        <translation>Відновити резервну копію...</translation>
    </message>
    <message>
        <source>Система контроля</source>
        <translation>Система контролю</translation>
    </message>
    <message>
        <source>Очистка памяти конфигураций USB-stick</source>
        <translation>Очищення пам&apos;яті конфігурацій USB-stick</translation>
    </message>
    <message>
        <source>Состояние памяти</source>
        <translation>Стан пам&apos;яті</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Версія ПЗ</translation>
    </message>
    <message>
        <source>Сохранить конфигурации в USB-stick</source>
        <translation>Зберегти конфігурації в USB-stick</translation>
    </message>
    <message>
        <source>Загрузить конфигурации из USB-stick</source>
        <translation>Завантажити конфігурації з USB-stick</translation>
    </message>
    <message>
        <source>Администратор</source>
        <translation>Адміністратор</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Користувач</translation>
    </message>
    <message>
        <source>Установить новый пароль</source>
        <translation>Встановити новий пароль</translation>
    </message>
    <message>
        <source>Сбросить текущий пароль</source>
        <translation>Скинути поточний пароль</translation>
    </message>
    <message>
        <source>Сбросить забытый пароль</source>
        <translation>Скинути забутий пароль</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Режим роботи</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>Оновлення</translation>
    </message>
    <message>
        <source>Опции режима работы</source>
        <translation>Опції режиму роботи</translation>
    </message>
    <message>
        <source>Обновить компоненты системы...</source>
        <translation>Оновити компоненти системи...</translation>
    </message>
    <message>
        <source>Обновить прошивку USB-stick из файла...</source>
        <translation>Оновити прошивку USB-stick з файлу...</translation>
    </message>
    <message>
        <source>Параметры программы</source>
        <translation>Параметри програми</translation>
    </message>
    <message>
        <source>Настройки программы...</source>
        <translation>Налаштування програми...</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>Про програму...</translation>
    </message>
    <message>
        <source>Как работать с программой</source>
        <translation>Як працювати з програмою</translation>
    </message>
    <message>
        <source>Язык программы</source>
        <translation>Мова програми</translation>
    </message>
    <message>
        <source>Параметры USB-stick</source>
        <translation>Параметри USB-stick</translation>
    </message>
    <message>
        <source>Режим работы без БУ</source>
        <translation>Режим роботи без БК</translation>
    </message>
    <message>
        <source>Автономное подключение к БУ</source>
        <translation>Автономне підключення до БК</translation>
    </message>
    <message>
        <source>Установить драйвер USB-stick...</source>
        <translation>Встановити драйвер USB-stick...</translation>
    </message>
    <message>
        <source>Пульты</source>
        <translation>Пульти</translation>
    </message>
    <message>
        <source>Пульт</source>
        <translation>Пульт</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Таблиця</translation>
    </message>
    <message>
        <source>Файл пультов</source>
        <translation>Файл пультів</translation>
    </message>
    <message>
        <source>Фильтр пультов по владельцу(ключевые слова, введенные через пробел)</source>
        <translation>Фільтр пультів за власником (ключові слова через пробіл)</translation>
    </message>
    <message>
        <source>Нет действий</source>
        <translation>Немає дій</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Редактировать</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>Активировать</source>
        <translation>Активувати</translation>
    </message>
    <message>
        <source>Заблокировать</source>
        <translation>Заблокувати</translation>
    </message>
    <message>
        <source>Найти в базе</source>
        <translation>Знайти в базі</translation>
    </message>
    <message>
        <source>Загрузить из БУ...</source>
        <translation>Завантажити з БК...</translation>
    </message>
    <message>
        <source>Сохранить в БУ...</source>
        <translation>Зберегти в БК...</translation>
    </message>
    <message>
        <source>Создать...</source>
        <translation>Створити...</translation>
    </message>
    <message>
        <source>Вставьте USB-stick...</source>
        <translation>Вставте USB-stick...</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Владелец</source>
        <translation>Власник</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Параметры блока управления</source>
        <translation>Параметри блока керування</translation>
    </message>
    <message>
        <source>Тип блока управления</source>
        <translation>Тип блока керування</translation>
    </message>
    <message>
        <source>Набор параметров</source>
        <translation>Набір параметрів</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick</source>
        <translation>Зберегти в USB-stick</translation>
    </message>
    <message>
        <source>Сохранить в текущий БУ</source>
        <translation>Зберегти в поточний БК</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick как...</source>
        <translation>Зберегти в USB-stick як...</translation>
    </message>
    <message>
        <source>Восстановить заводской</source>
        <translation>Відновити заводські</translation>
    </message>
    <message>
        <source>Значение параметра</source>
        <translation>Значення параметра</translation>
    </message>
    <message>
        <source>События радиоэфира</source>
        <translation>Події радіоефіру</translation>
    </message>
    <message>
        <source>События</source>
        <translation>Події</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Журнал блока управления</source>
        <translation>Журнал блока керування</translation>
    </message>
    <message>
        <source>Радиоэфир</source>
        <translation>Радіоефір</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Загрузить из БУ</source>
        <translation>Завантажити з БК</translation>
    </message>
    <message>
        <source>Экспортировать...</source>
        <translation>Експортувати...</translation>
    </message>
    <message>
        <source>Найти события...</source>
        <translation>Знайти події...</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Графік</translation>
    </message>
    <message>
        <source>Источник данных RSSI</source>
        <translation>Джерело даних RSSI</translation>
    </message>
    <message>
        <source>Блок управления</source>
        <translation>Блок керування</translation>
    </message>
    <message>
        <source>USB-stick</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>Рекомендации к выбору системы пультов</source>
        <translation>Рекомендації щодо вибору системи пультів</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Зберегти у файл</translation>
    </message>
    <message>
        <source>Анализ последней минуты</source>
        <translation>Аналіз останньої хвилини</translation>
    </message>
    <message>
        <source>Анализ последних 10 минут</source>
        <translation>Аналіз останніх 10 хвилин</translation>
    </message>
    <message>
        <source>Анализ последних 100 минут</source>
        <translation>Аналіз останніх 100 хвилин</translation>
    </message>
    <message>
        <source>Отображать 1 минуту</source>
        <translation>Показувати 1 хвилину</translation>
    </message>
    <message>
        <source>Отображать 10 минут</source>
        <translation>Показувати 10 хвилин</translation>
    </message>
    <message>
        <source>Отображать 100 минут</source>
        <translation>Показувати 100 хвилин</translation>
    </message>
    <message>
        <source>Файл не найден: %1</source>
        <translation>Файл не знайдено: %1</translation>
    </message>
    <message>
        <source>Обновление компонентов...</source>
        <translation>Оновлення компонентів...</translation>
    </message>
    <message>
        <source>Установка драйвера USB-stick</source>
        <translation>Встановлення драйвера USB-stick</translation>
    </message>
    <message>
        <source>Вы хотите установить/переустановить драйвер для USB-stick?(USB-stick должен быть подключен к компьютеру)</source>
        <translation>Бажаєте встановити/перевстановити драйвер для USB-stick? (USB-stick має бути підключений до комп&apos;ютера.)</translation>
    </message>
    <message>
        <source>Сохранение</source>
        <translation>Збереження</translation>
    </message>
    <message>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>Файл %1 уже існує. Замінити його?</translation>
    </message>
    <message>
        <source>Нет прав на порт USB-stick</source>
        <translation>Немає прав на порт USB-stick</translation>
    </message>
    <message>
        <source>Порт USB-stick занят</source>
        <translation>Порт USB-stick зайнятий</translation>
    </message>
    <message>
        <source>Руководство пользователя</source>
        <translation>Посібник користувача</translation>
    </message>
    <message>
        <source>Не удалось открыть руководство пользователя: не найдена программа для просмотра файлов PDF. Установите её или откройте файл руководства сами:
%1</source>
        <translation>Не вдалося відкрити посібник користувача: не знайдено програми для перегляду файлів PDF. Установіть її або відкрийте файл посібника самі:
%1</translation>
    </message>
    <message>
        <source>Доступ к USB-stick</source>
        <translation>Доступ до USB-stick</translation>
    </message>
    <message>
        <source>USB-stick подключен: программа работает с ним.</source>
        <translation>USB-stick під&apos;єднано: програма з ним працює.</translation>
    </message>
</context>
<context>
    <name>OwnerPhotoReader</name>
    <message>
        <source>Не удалось открыть файл %1.</source>
        <translation>Не вдалося відкрити файл %1.</translation>
    </message>
    <message>
        <source>Изображение в файле %1 слишком большое: %2 × %3 пикселей. Фотография владельца может быть не больше %4 мегапикселей.</source>
        <translation>Зображення у файлі %1 завелике: %2 × %3 пікселів. Фотографія власника може бути не більшою за %4 мегапікселів.</translation>
    </message>
    <message>
        <source>%1 не является обычным файлом. Фотографию владельца можно прочитать только из файла изображения.</source>
        <translation>%1 не є звичайним файлом. Фотографію власника можна прочитати лише з файлу зображення.</translation>
    </message>
    <message>
        <source>Файл %1 слишком большой: %2 МБ. Файл фотографии владельца может быть не больше %3 МБ.</source>
        <translation>Файл %1 завеликий: %2 МБ. Файл фотографії власника може бути не більшим за %3 МБ.</translation>
    </message>
    <message>
        <source>Файл %1 содержит изображение в формате %2. Фотографию владельца можно взять только из файла в формате JPEG, PNG или BMP.</source>
        <translation>Файл %1 містить зображення у форматі %2. Фотографію власника можна взяти лише з файлу у форматі JPEG, PNG або BMP.</translation>
    </message>
    <message>
        <source>Изображение в файле %1 (%2 × %3 пикселей) займёт при чтении %4 МБ памяти. Фотография владельца может занимать при чтении не больше %5 МБ.</source>
        <translation>Читання зображення з файлу %1 (%2 × %3 пікселів) займе %4 МБ пам&apos;яті. Читання фотографії власника може займати не більше %5 МБ.</translation>
    </message>
    <message>
        <source>Изображение JPEG в файле %1 записано более чем %2 проходами. Фотоаппараты записывают не больше нескольких десятков; такое изображение не читается.</source>
        <translation>Зображення JPEG у файлі %1 записано більш ніж %2 проходами. Фотоапарати записують не більше кількох десятків; таке зображення не читається.</translation>
    </message>
    <message>
        <source>Чтение изображения из файла %1 заняло больше %2 с и прервано.</source>
        <translation>Читання зображення з файлу %1 тривало довше за %2 с і його перервано.</translation>
    </message>
    <message>
        <source>Файл %1 не удалось прочитать как изображение: он повреждён или не является фотографией в формате JPEG, PNG или BMP.</source>
        <translation>Файл %1 не вдалося прочитати як зображення: він пошкоджений або не є фотографією у форматі JPEG, PNG чи BMP.</translation>
    </message>
</context>
<context>
    <name>ParameterView</name>
    <message>
        <source>Запрос данных...</source>
        <translation>Запит даних...</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Недопустимые параметры устройства</source>
        <translation>Неприпустимі параметри пристрою</translation>
    </message>
    <message>
        <source>Запрос параметров блока управления из USB-stick...</source>
        <translation>Запит параметрів блока керування з USB-stick...</translation>
    </message>
    <message>
        <source>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры блока управления недоступны.</source>
        <translation>Тип блока керування &apos;%1&apos; не вдалося визначити за версією його прошивки. Параметри блока керування недоступні.</translation>
    </message>
    <message>
        <source>Запрос параметров блока управления...</source>
        <translation>Запит параметрів блока керування...</translation>
    </message>
    <message>
        <source>Значение %1 параметра &apos;%2&apos; не может быть записано: допустимы значения от 0 до 255. Параметры не записаны.</source>
        <translation>Значення %1 параметра &apos;%2&apos; не може бути записано: допустимі значення від 0 до 255. Параметри не записано.</translation>
    </message>
    <message>
        <source>Нет известных значений параметров для записи. Параметры не записаны.</source>
        <translation>Немає відомих значень параметрів для запису. Параметри не записано.</translation>
    </message>
    <message>
        <source>Запись конфигурации параметров блока управления в USB-stick...</source>
        <translation>Запис конфігурації параметрів блока керування в USB-stick...</translation>
    </message>
    <message>
        <source>Не удалось получить версию блока управления &apos;%1&apos;. Параметры не записаны.</source>
        <translation>Не вдалося отримати версію блока керування &apos;%1&apos;. Параметри не записано.</translation>
    </message>
    <message>
        <source>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры не записаны.</source>
        <translation>Тип блока керування &apos;%1&apos; не вдалося визначити за версією його прошивки. Параметри не записано.</translation>
    </message>
    <message>
        <source>Набор сохраняемых параметров не предназначен для данного блока управления.</source>
        <translation>Набір параметрів, що зберігається, не призначений для цього блока керування.</translation>
    </message>
    <message>
        <source>Запись параметров блока управления...</source>
        <translation>Запис параметрів блока керування...</translation>
    </message>
    <message>
        <source>Таблица параметров из файла</source>
        <translation>Таблиця параметрів з файлу</translation>
    </message>
    <message>
        <source>Таблица параметров из USB-stick &apos;%1&apos;</source>
        <translation>Таблиця параметрів з USB-stick &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Таблица параметров из резервной копии программы</source>
        <translation>Таблиця параметрів з резервної копії програми</translation>
    </message>
    <message>
        <source>Таблица параметров из блока управления &apos;%1&apos;</source>
        <translation>Таблиця параметрів з блока керування &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Питання</translation>
    </message>
    <message>
        <source>Восстановить заводские параметры блока управления &apos;%1&apos;? Текущие параметры блока управления будут заменены заводскими.</source>
        <translation>Відновити заводські параметри блока керування &apos;%1&apos;? Поточні параметри блока керування буде замінено заводськими.</translation>
    </message>
    <message>
        <source>Восстановление заводских настроек...</source>
        <translation>Відновлення заводських налаштувань...</translation>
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
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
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
        <translation>Версія програми</translation>
    </message>
    <message>
        <source>Назначение программы</source>
        <translation>Призначення програми</translation>
    </message>
    <message>
        <source>Организация доступа пультов %1 к блокам управления серии %2 посредством USB-stick</source>
        <translation>Організація доступу пультів %1 до блоків керування серії %2 за допомогою USB-stick</translation>
    </message>
    <message>
        <source>Лицензия</source>
        <translation>Ліцензія</translation>
    </message>
    <message>
        <source>Программа распространяется на условиях лицензии BSD из трёх пунктов: разрешается повторное распространение и использование как в виде исходного кода, так и в двоичной форме, с изменениями или без, при сохранении уведомления об авторском праве, этого списка условий и отказа от гарантий; имена авторов не могут использоваться для продвижения производных продуктов без их письменного разрешения. Программа предоставляется «как есть», без каких-либо гарантий.</source>
        <translation>Програма розповсюджується на умовах ліцензії BSD із трьох пунктів: дозволяється повторне розповсюдження та використання як у вигляді вихідного коду, так і в двійковій формі, зі змінами чи без, за умови збереження повідомлення про авторське право, цього списку умов і відмови від гарантій; імена авторів не можуть використовуватися для просування похідних продуктів без їхнього письмового дозволу. Програма надається «як є», без будь-яких гарантій.</translation>
    </message>
    <message>
        <source>Используемые внешние компоненты</source>
        <translation>Використані зовнішні компоненти</translation>
    </message>
    <message>
        <source>&lt;br&gt;1. Средства разработки и библиотеки Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;2. Библиотека QtSingleApplication для Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;3. Библиотека Qwt6 для Qt5 (лицензия Qwt License 1.0(LGPL 2.1 с исключениями)), &lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;qwt.sourceforge.io&lt;/a&gt;&lt;br&gt;4. Анимированные иконки (лицензия Free for personal and commercial use), &lt;a href=&quot;https://loading.io&quot;&gt;loading.io&lt;/a&gt;</source>
        <translation>&lt;br&gt;1. Засоби розробки та бібліотеки Qt5 (ліцензія LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;2. Бібліотека QtSingleApplication для Qt5 (ліцензія LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;3. Бібліотека Qwt6 для Qt5 (ліцензія Qwt License 1.0 (LGPL 2.1 з винятками)), &lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;qwt.sourceforge.io&lt;/a&gt;&lt;br&gt;4. Анімовані іконки (ліцензія Free for personal and commercial use), &lt;a href=&quot;https://loading.io&quot;&gt;loading.io&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Разработчики:</source>
        <translation>Розробники:</translation>
    </message>
    <message>
        <source>Программа Portivo - группа разработки программного обеспечения</source>
        <translation>Програма Portivo - група розробки програмного забезпечення</translation>
    </message>
    <message>
        <source>USB-stick - группа разработки электроники</source>
        <translation>USB-stick - група розробки електроніки</translation>
    </message>
    <message>
        <source>Радиомодуль - группа разработки радиоустройств</source>
        <translation>Радіомодуль - група розробки радіопристроїв</translation>
    </message>
</context>
<context>
    <name>QAddEditRCDialog</name>
    <message>
        <source>Фото владельца</source>
        <translation>Фото власника</translation>
    </message>
    <message>
        <source>Новый пульт</source>
        <translation>Новий пульт</translation>
    </message>
    <message>
        <source>Мастер добавления новых пультов</source>
        <translation>Майстер додавання нових пультів</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Этап</source>
        <translation>Етап</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Прослушивание</source>
        <translation>Прослуховування</translation>
    </message>
    <message>
        <source>Повторный поиск</source>
        <translation>Повторний пошук</translation>
    </message>
    <message>
        <source>Выбор режима работы</source>
        <translation>Вибір режиму роботи</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Выбор фиксированной команды</source>
        <translation>Вибір фіксованої команди</translation>
    </message>
    <message>
        <source>Назначение владельца</source>
        <translation>Призначення власника</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Застосувати</translation>
    </message>
    <message>
        <source>Редактирование пульта</source>
        <translation>Редагування пульта</translation>
    </message>
    <message>
        <source>Редактирование свойств пульта</source>
        <translation>Редагування властивостей пульта</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Режим роботи</translation>
    </message>
    <message>
        <source>Фиксированная команда</source>
        <translation>Фіксована команда</translation>
    </message>
    <message>
        <source>Имя владельца</source>
        <translation>Ім&apos;я власника</translation>
    </message>
    <message>
        <source>Обычный режим</source>
        <translation>Звичайний режим</translation>
    </message>
    <message>
        <source>Пешеходный режим</source>
        <translation>Пішохідний режим</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Вверх&apos;</source>
        <translation>Фіксована команда при натисканні &apos;Вгору&apos;</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Вниз&apos;</source>
        <translation>Фіксована команда при натисканні &apos;Вниз&apos;</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Стоп&apos;</source>
        <translation>Фіксована команда при натисканні &apos;Стоп&apos;</translation>
    </message>
    <message>
        <source>Пошаговое управление</source>
        <translation>Покрокове керування</translation>
    </message>
    <message>
        <source>Команда &apos;Вверх&apos;</source>
        <translation>Команда &apos;Вгору&apos;</translation>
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
        <translation>Адреса %1, група %2 (%3)</translation>
    </message>
    <message>
        <source>Прослушан</source>
        <translation>Прослухано</translation>
    </message>
    <message>
        <source>Не прослушан</source>
        <translation>Не прослухано</translation>
    </message>
    <message>
        <source>Выбран</source>
        <translation>Вибрано</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>Не вибрано</translation>
    </message>
    <message>
        <source>Завершен</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>Не пройден</source>
        <translation>Не пройдено</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Информация о владельце пульта не должна быть длиннее 59 символов. Текущая длина </source>
        <translation>Інформація про власника пульта не повинна бути довшою за 59 символів. Поточна довжина </translation>
    </message>
    <message>
        <source>Изменить фотографию</source>
        <translation>Змінити фотографію</translation>
    </message>
    <message>
        <source>Удалить фотографию</source>
        <translation>Видалити фотографію</translation>
    </message>
    <message>
        <source>Установить фотографию</source>
        <translation>Встановити фотографію</translation>
    </message>
    <message>
        <source>Фотография владельца</source>
        <translation>Фотографія власника</translation>
    </message>
    <message>
        <source>Выберите одну из возможных операций над фотографией владельца пульта</source>
        <translation>Виберіть одну з можливих операцій над фотографією власника пульта</translation>
    </message>
    <message>
        <source>Открытие фотографии</source>
        <translation>Відкриття фотографії</translation>
    </message>
    <message>
        <source>Установка режима работы</source>
        <translation>Встановлення режиму роботи</translation>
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
        <translation>&lt;br&gt;- Для додавання пультів %1%2%3 натисніть і утримуйте протягом 4 секунд кнопку на пульті.</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для добавления пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</source>
        <translation>&lt;br&gt;- Для додавання пультів %1, натиснувши й утримуючи одну кнопку, коротко натисніть іншу.</translation>
    </message>
    <message>
        <source>. Для добавления пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</source>
        <translation>. Для додавання пультів %1 3920-1 натисніть і утримуйте кнопку на пульті понад 6 секунд</translation>
    </message>
    <message>
        <source>Поиск нового пульта...%1%2</source>
        <translation>Пошук нового пульта...%1%2</translation>
    </message>
    <message>
        <source>Данный пульт уже зарегистрирован на пользователя &apos;%1&apos;.&lt;br&gt;Поиск пульта будет автоматически продолжен через несколько секунд.</source>
        <translation>Цей пульт уже зареєстровано на користувача &apos;%1&apos;.&lt;br&gt;Пошук пульта буде автоматично продовжено через кілька секунд.</translation>
    </message>
    <message>
        <source>Чтение фотографии...</source>
        <translation>Читання фотографії...</translation>
    </message>
</context>
<context>
    <name>QChoiceDialog</name>
    <message>
        <source>Выбор</source>
        <translation>Вибрати</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>QConfigTreeWidget</name>
    <message>
        <source>Наборы пультов</source>
        <translation>Набори пультів</translation>
    </message>
    <message>
        <source>набор пультов</source>
        <translation>набір пультів</translation>
    </message>
    <message>
        <source>Наборы параметров</source>
        <translation>Набори параметрів</translation>
    </message>
    <message>
        <source>набор параметров</source>
        <translation>набір параметрів</translation>
    </message>
    <message>
        <source>Блоки управления</source>
        <translation>Блоки керування</translation>
    </message>
    <message>
        <source>блок управления</source>
        <translation>блок керування</translation>
    </message>
    <message>
        <source>Добавить %1</source>
        <translation>Додати %1</translation>
    </message>
    <message>
        <source>
Адрес %1</source>
        <translation>
Адреса %1</translation>
    </message>
    <message>
        <source>
Привязан к пультам &apos;%1&apos;</source>
        <translation>
Прив&apos;язаний до пультів &apos;%1&apos;</translation>
    </message>
    <message>
        <source>
Привязаны к БУ &apos;%1&apos;</source>
        <translation>
Прив&apos;язані до БК &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Пульты</source>
        <translation>Пульти</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Неизвестны результаты последней синхронизации набора пультов с блоком управления</source>
        <translation>Невідомі результати останньої синхронізації набору пультів з блоком керування</translation>
    </message>
    <message>
        <source>Набор пультов обновлен в блоке управления</source>
        <translation>Набір пультів оновлено в блоці керування</translation>
    </message>
    <message>
        <source>Необходимо обновление набора пультов в блоке управления</source>
        <translation>Необхідно оновити набір пультів у блоці керування</translation>
    </message>
    <message>
        <source>Содержимое файла</source>
        <translation>Вміст файлу</translation>
    </message>
    <message>
        <source>Содержимое USB-stick</source>
        <translation>Вміст USB-stick</translation>
    </message>
    <message>
        <source>Содержимое блока управления</source>
        <translation>Вміст блока керування</translation>
    </message>
    <message>
        <source>Автономный режим работы USB-stick</source>
        <translation>Автономний режим роботи USB-stick</translation>
    </message>
    <message>
        <source>Режим работы USB-stick с БУ</source>
        <translation>Режим роботи USB-stick з БК</translation>
    </message>
    <message>
        <source>набор автономной работы</source>
        <translation>набір автономної роботи</translation>
    </message>
    <message>
        <source>набора пультов</source>
        <translation>набору пультів</translation>
    </message>
    <message>
        <source>набора параметров</source>
        <translation>набору параметрів</translation>
    </message>
    <message>
        <source>блока управления</source>
        <translation>блока керування</translation>
    </message>
    <message>
        <source>набора автономной работы</source>
        <translation>набору автономної роботи</translation>
    </message>
    <message>
        <source>Переименовать %1</source>
        <translation>Перейменувати %1</translation>
    </message>
    <message>
        <source>Удалить %1</source>
        <translation>Видалити %1</translation>
    </message>
    <message>
        <source>Сохранить в блок управления...</source>
        <translation>Зберегти в блок керування...</translation>
    </message>
    <message>
        <source>Очистить память пультов</source>
        <translation>Очистити пам&apos;ять пультів</translation>
    </message>
    <message>
        <source>Восстановить заводские параметры</source>
        <translation>Відновити заводські параметри</translation>
    </message>
    <message>
        <source>Сохранить пульты в USB-stick...</source>
        <translation>Зберегти пульти в USB-stick...</translation>
    </message>
    <message>
        <source>Сохранить параметры в USB-stick...</source>
        <translation>Зберегти параметри в USB-stick...</translation>
    </message>
    <message>
        <source>Заново установить связь с БУ</source>
        <translation>Заново встановити зв&apos;язок з БК</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick...</source>
        <translation>Зберегти в USB-stick...</translation>
    </message>
    <message>
        <source>Имя %1</source>
        <translation>Ім&apos;я %1</translation>
    </message>
    <message>
        <source>Введите имя %1 (от 1 до 15 символов)</source>
        <translation>Введіть ім&apos;я %1 (від 1 до 15 символів)</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</source>
        <translation>Ім&apos;я %1 повинно містити від 1 до 15 символів. Довжина введеного імені - %2</translation>
    </message>
    <message>
        <source>%1 с данным именем уже существует</source>
        <translation>Уже існує %1 з таким ім&apos;ям</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить %1?</source>
        <translation>Ви дійсно бажаєте видалити %1?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Ні</translation>
    </message>
</context>
<context>
    <name>QDatabase_Manager</name>
    <message>
        <source>. Невозможно выполнить sql транзакцию</source>
        <translation>. Неможливо виконати транзакцію SQL</translation>
    </message>
</context>
<context>
    <name>QDbManipulator</name>
    <message>
        <source>Ошибка открытия файла </source>
        <translation>Помилка відкриття файлу </translation>
    </message>
    <message>
        <source>Файл слишком большой для файла базы данных или файла пультов: </source>
        <translation>Файл завеликий для файлу бази даних або файлу пультів: </translation>
    </message>
    <message>
        <source>Ошибка записи файла </source>
        <translation>Помилка запису файлу </translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации пультов в файле.</source>
        <translation>Помилковий номер конфігурації пультів у файлі.</translation>
    </message>
    <message>
        <source>Количество конфигураций пультов в файле выше допустимого.</source>
        <translation>Кількість конфігурацій пультів у файлі перевищує допустиму.</translation>
    </message>
    <message>
        <source>Конфигурация пультов &apos;%1&apos; (%2)</source>
        <translation>Конфігурація пультів &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>: пропущено пультов сверх %1: %2</source>
        <translation>: пропущено пультів понад %1: %2</translation>
    </message>
    <message>
        <source>: пропущено повторяющихся пультов (тот же адрес и тип): %1</source>
        <translation>: пропущено пультів, що повторюються (та сама адреса й тип): %1</translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации параметров в файле.</source>
        <translation>Помилковий номер конфігурації параметрів у файлі.</translation>
    </message>
    <message>
        <source>Количество конфигураций параметров в файле выше допустимого.</source>
        <translation>Кількість конфігурацій параметрів у файлі перевищує допустиму.</translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации блока управления в файле.</source>
        <translation>Помилковий номер конфігурації блока керування у файлі.</translation>
    </message>
    <message>
        <source>Количество блоков управления в файле выше допустимого.</source>
        <translation>Кількість блоків керування у файлі перевищує допустиму.</translation>
    </message>
    <message>
        <source>Неверный формат файла </source>
        <translation>Неправильний формат файлу </translation>
    </message>
    <message>
        <source>Файл скрипта не содержит данных о пультах</source>
        <translation>Файл скрипта не містить даних про пульти</translation>
    </message>
    <message>
        <source>Ошибка чтения файла </source>
        <translation>Помилка читання файлу </translation>
    </message>
    <message>
        <source>объект не закрыт</source>
        <translation>об&apos;єкт не закрито</translation>
    </message>
    <message>
        <source>после имени нет двоеточия</source>
        <translation>після імені немає двокрапки</translation>
    </message>
    <message>
        <source>массив не закрыт</source>
        <translation>масив не закрито</translation>
    </message>
    <message>
        <source>между значениями нет запятой</source>
        <translation>між значеннями немає коми</translation>
    </message>
    <message>
        <source>недопустимое значение</source>
        <translation>неприпустиме значення</translation>
    </message>
    <message>
        <source>файл обрывается на числе</source>
        <translation>файл обривається на числі</translation>
    </message>
    <message>
        <source>недопустимое число</source>
        <translation>неприпустиме число</translation>
    </message>
    <message>
        <source>недопустимая escape-последовательность в тексте</source>
        <translation>неприпустима escape-послідовність у тексті</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>текст не в кодуванні UTF-8</translation>
    </message>
    <message>
        <source>текст не закрыт кавычкой</source>
        <translation>текст не закрито лапкою</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>занадто глибока вкладеність</translation>
    </message>
    <message>
        <source>лишние данные после конца документа</source>
        <translation>зайві дані після кінця документа</translation>
    </message>
    <message>
        <source>ошибка разбора</source>
        <translation>помилка розбору</translation>
    </message>
    <message>
        <source>Файл пуст: </source>
        <translation>Файл порожній: </translation>
    </message>
    <message>
        <source>Ошибка в файле %1 (строка %2, символ %3): %4</source>
        <translation>Помилка у файлі %1 (рядок %2, символ %3): %4</translation>
    </message>
    <message>
        <source>Конфигурация параметров &apos;%1&apos; (%2)</source>
        <translation>Конфігурація параметрів &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>, параметр %1 не загружен: %2</source>
        <translation>, параметр %1 не завантажено: %2</translation>
    </message>
    <message>
        <source>владелец пульта %1 длиннее %2 байт, USB-stick сохранит только его начало</source>
        <translation>власник пульта %1 довший за %2 байт, USB-stick збереже лише його початок</translation>
    </message>
    <message>
        <source>ещё пультов с владельцем длиннее %1 байт: %2</source>
        <translation>ще пультів з власником довшим за %1 байт: %2</translation>
    </message>
    <message>
        <source>: не загружено ещё параметров: %1</source>
        <translation>: не завантажено ще параметрів: %1</translation>
    </message>
    <message>
        <source>Конфигурация пультов %1</source>
        <translation>Конфігурація пультів %1</translation>
    </message>
    <message>
        <source>Конфигурация параметров %1</source>
        <translation>Конфігурація параметрів %1</translation>
    </message>
    <message>
        <source>Блок управления %1</source>
        <translation>Блок керування %1</translation>
    </message>
    <message>
        <source>: имя пустое</source>
        <translation>: назва порожня</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; длиннее %2 символов</source>
        <translation>: назва &apos;%1&apos; довша за %2 символів</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; длиннее %2 байт, USB-stick сохранит только его начало</source>
        <translation>: назва &apos;%1&apos; довша за %2 байт, USB-stick збереже лише її початок</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; уже носит конфигурация %2 того же вида</source>
        <translation>: назву &apos;%1&apos; вже має конфігурація %2 того ж виду</translation>
    </message>
    <message>
        <source>Группа конфигураций неизвестного типа &apos;%1&apos; не загружена, конфигураций в ней: %2</source>
        <translation>Групу конфігурацій невідомого типу &apos;%1&apos; не завантажено, конфігурацій у ній: %2</translation>
    </message>
    <message>
        <source>Группа конфигураций &apos;%1&apos; встречается в файле %2 раз: загружена только последняя, не загружено конфигураций из прежних: %3</source>
        <translation>Група конфігурацій &apos;%1&apos; трапляється у файлі %2 разів: завантажено лише останню, не завантажено конфігурацій з попередніх: %3</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2</source>
        <translation>Додаткові дані пультів не завантажено: %1 байт, а USB-stick вміщує не більше %2</translation>
    </message>
    <message>
        <source>Не загружено ещё групп конфигураций неизвестного типа: %1</source>
        <translation>Не завантажено ще груп конфігурацій невідомого типу: %1</translation>
    </message>
    <message>
        <source>Файл %1 содержит больше пультов, чем вмещает USB-stick (не более %2). Файл не загружен.</source>
        <translation>Файл %1 містить більше пультів, ніж вміщує USB-stick (не більше %2). Файл не завантажено.</translation>
    </message>
    <message>
        <source>Блок управления &apos;%1&apos; (%2)</source>
        <translation>Блок керування &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>, пульт %1: %2 %3 → %4 (всего преобразовано: %5)</source>
        <translation>, пульт %1: %2 %3 → %4 (усього перетворено: %5)</translation>
    </message>
    <message>
        <source>Пульт %1: %2 %3 → %4 (всего преобразовано: %5)</source>
        <translation>Пульт %1: %2 %3 → %4 (усього перетворено: %5)</translation>
    </message>
    <message>
        <source>: %1 %2 → %3 (всего преобразовано: %4)</source>
        <translation>: %1 %2 → %3 (усього перетворено: %4)</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов, байт %1: %2 → %3 (всего преобразовано: %4)</source>
        <translation>Додаткові дані пультів, байт %1: %2 → %3 (усього перетворено: %4)</translation>
    </message>
    <message>
        <source>, пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</source>
        <translation>, пульт %1: запис %2 не є об&apos;єктом, пульт узято з попередніми значеннями (усього таких записів: %3)</translation>
    </message>
    <message>
        <source>Пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</source>
        <translation>Пульт %1: запис %2 не є об&apos;єктом, пульт узято з попередніми значеннями (усього таких записів: %3)</translation>
    </message>
    <message>
        <source>, параметр %1: %2 → %3 (всего преобразовано: %4)</source>
        <translation>, параметр %1: %2 → %3 (усього перетворено: %4)</translation>
    </message>
</context>
<context>
    <name>QDesktopLauncher</name>
    <message>
        <source>Файл программы установки %1 не найден</source>
        <translation>Файл програми встановлення %1 не знайдено</translation>
    </message>
    <message>
        <source>Не удалось запустить программу установки %1 (код %2)</source>
        <translation>Не вдалося запустити програму встановлення %1 (код %2)</translation>
    </message>
    <message>
        <source>Программа установки запускается только в Windows</source>
        <translation>Програма встановлення запускається лише у Windows</translation>
    </message>
</context>
<context>
    <name>QDeviceParamsConfiguration</name>
    <message>
        <source>Отключено</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>Включено</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>Импульсный режим работы</source>
        <translation>Імпульсний режим роботи</translation>
    </message>
    <message>
        <source>Режим предварительного включения проблесковой лампы</source>
        <translation>Режим попереднього увімкнення сигнальної лампи</translation>
    </message>
    <message>
        <source>Фототест перед работой</source>
        <translation>Фототест перед роботою</translation>
    </message>
    <message>
        <source>Фототест выключен</source>
        <translation>Фототест вимкнено</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на закрытие и на открытие</source>
        <translation>Фототест увімкнено для фотоелементів на закриття та на відкриття</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на закрытие</source>
        <translation>Фототест увімкнено для фотоелементів на закриття</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на открытие</source>
        <translation>Фототест увімкнено для фотоелементів на відкриття</translation>
    </message>
    <message>
        <source>Увеличение времени старта на максимальном усилии</source>
        <translation>Збільшення часу старту на максимальному зусиллі</translation>
    </message>
    <message>
        <source>Выбор работы входа</source>
        <translation>Вибір роботи входу</translation>
    </message>
    <message>
        <source>Оптокрай</source>
        <translation>Оптична крайка безпеки</translation>
    </message>
    <message>
        <source>Резистивный край</source>
        <translation>Резистивна крайка безпеки</translation>
    </message>
    <message>
        <source>Режим коллективного использования</source>
        <translation>Режим колективного використання</translation>
    </message>
    <message>
        <source>Закрытие после подачи питания</source>
        <translation>Закриття після подачі живлення</translation>
    </message>
    <message>
        <source>Разрешение режима пешеходной калитки</source>
        <translation>Дозвіл режиму пішохідної хвіртки</translation>
    </message>
    <message>
        <source>Рабочее усилие (диммирование)</source>
        <translation>Робоче зусилля (дімування)</translation>
    </message>
    <message>
        <source>Диапазон 1 - 30:	</source>
        <translation>Діапазон 1 - 30:	</translation>
    </message>
    <message>
        <source>Время движения на рабочем усилии</source>
        <translation>Час руху на робочому зусиллі</translation>
    </message>
    <message>
        <source>Диапазон 2 - 99 сек.:	</source>
        <translation>Діапазон 2 - 99 с:	</translation>
    </message>
    <message>
        <source>сек.</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Время замедления</source>
        <translation>Час уповільнення</translation>
    </message>
    <message>
        <source>Диапазон 0 - 10 сек.:	</source>
        <translation>Діапазон 0 - 10 с:	</translation>
    </message>
    <message>
        <source>Время торможения (включения реверса)</source>
        <translation>Час гальмування (увімкнення реверсу)</translation>
    </message>
    <message>
        <source>Диапазон 0 - 0.4 сек.:	</source>
        <translation>Діапазон 0 - 0.4 с:	</translation>
    </message>
    <message>
        <source>Время паузы перед автозакрытием</source>
        <translation>Час паузи перед автозакриттям</translation>
    </message>
    <message>
        <source>Диапазон 0 - 99 сек.:	</source>
        <translation>Діапазон 0 - 99 с:	</translation>
    </message>
    <message>
        <source>Режим “закрыть через 5 сек. после фото”</source>
        <translation>Режим “закрити через 5 с після фото”</translation>
    </message>
    <message>
        <source>Время открытия пешеходной калитки</source>
        <translation>Час відкриття пішохідної хвіртки</translation>
    </message>
    <message>
        <source>Диапазон 3 - 11 сек.:	</source>
        <translation>Діапазон 3 - 11 с:	</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Режим роботи</translation>
    </message>
    <message>
        <source>Короткой команды</source>
        <translation>Короткої команди</translation>
    </message>
    <message>
        <source>Роллетный</source>
        <translation>Ролетний</translation>
    </message>
    <message>
        <source>Жалюзийный</source>
        <translation>Жалюзійний</translation>
    </message>
    <message>
        <source>Непрерывной команды</source>
        <translation>Безперервної команди</translation>
    </message>
    <message>
        <source>Длительность команды для режима &apos;Короткой команды&apos;</source>
        <translation>Тривалість команди для режиму &apos;Короткої команди&apos;</translation>
    </message>
    <message>
        <source>Диапазон 0.5 - 3 сек.:	</source>
        <translation>Діапазон 0.5 - 3 с:	</translation>
    </message>
    <message>
        <source>Длительность команды для режима &apos;Роллетный&apos; и &apos;Жалюзийный&apos;</source>
        <translation>Тривалість команди для режимів &apos;Ролетний&apos; і &apos;Жалюзійний&apos;</translation>
    </message>
    <message>
        <source>Диапазон 1 - 180 сек.:	</source>
        <translation>Діапазон 1 - 180 с:	</translation>
    </message>
    <message>
        <source>Дальность управления Tessel 4730 с пультов</source>
        <translation>Дальність керування Tessel 4730 з пультів</translation>
    </message>
    <message>
        <source>Диапазон 1 - 100 %.:	</source>
        <translation>Діапазон 1 - 100 %:	</translation>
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
        <translation>Вимкнення живлення блока керування</translation>
    </message>
    <message>
        <source>Включение питания блока управления</source>
        <translation>Увімкнення живлення блока керування</translation>
    </message>
    <message>
        <source>Окончание</source>
        <translation>Закінчення</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Початок</translation>
    </message>
    <message>
        <source>; Владелец: %1</source>
        <translation>; Власник: %1</translation>
    </message>
    <message>
        <source>Запись пульта №</source>
        <translation>Запис пульта №</translation>
    </message>
    <message>
        <source>Удаление пульта №</source>
        <translation>Видалення пульта №</translation>
    </message>
    <message>
        <source>Редактирование пульта №</source>
        <translation>Редагування пульта №</translation>
    </message>
    <message>
        <source>Блокировка пульта №</source>
        <translation>Блокування пульта №</translation>
    </message>
    <message>
        <source>Разблокировка пульта №</source>
        <translation>Розблокування пульта №</translation>
    </message>
    <message>
        <source>Очистка памяти пультов.</source>
        <translation>Очищення пам&apos;яті пультів.</translation>
    </message>
    <message>
        <source>Неизвестная операция с пультом №</source>
        <translation>Невідома операція з пультом №</translation>
    </message>
    <message>
        <source>(USB-stick №%1)</source>
        <translation>(USB-stick №%1)</translation>
    </message>
    <message>
        <source>Выполнение команды с клавиши блока управления</source>
        <translation>Виконання команди з клавіші блока керування</translation>
    </message>
    <message>
        <source>Выполнение команды пульта %1(%2%3)</source>
        <translation>Виконання команди пульта %1 (%2%3)</translation>
    </message>
    <message>
        <source>%1 дн. </source>
        <translation>%1 дн. </translation>
    </message>
    <message>
        <source>%1 ч. </source>
        <translation>%1 год. </translation>
    </message>
    <message>
        <source>%1 мин. </source>
        <translation>%1 хв. </translation>
    </message>
    <message>
        <source>%1 сек.</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Поломка предохранителя на 24В</source>
        <translation>Несправність запобіжника 24 В</translation>
    </message>
    <message>
        <source>Поломка предохранителя на 12В</source>
        <translation>Несправність запобіжника 12 В</translation>
    </message>
    <message>
        <source>Ошибка низкого напряжения питания:%1</source>
        <translation>Помилка низької напруги живлення:%1</translation>
    </message>
    <message>
        <source>Ошибка высокого напряжения питания:%1</source>
        <translation>Помилка високої напруги живлення:%1</translation>
    </message>
    <message>
        <source>Ошибка состояния концевиков блока управления:%1</source>
        <translation>Помилка стану кінцевих вимикачів блока керування:%1</translation>
    </message>
    <message>
        <source>Ошибка резистивного края</source>
        <translation>Помилка резистивної крайки безпеки</translation>
    </message>
    <message>
        <source>Обновление прошивки с версии %1.(USB-stick №%2)</source>
        <translation>Оновлення прошивки з версії %1. (USB-stick №%2)</translation>
    </message>
    <message>
        <source>Журнал %1 очищен с USB-stick %2</source>
        <translation>Журнал %1 очищено з USB-stick %2</translation>
    </message>
    <message>
        <source>Сжатие журнала</source>
        <translation>Стиснення журналу</translation>
    </message>
    <message>
        <source>Изменение настроек блока управления с USB-stick %1</source>
        <translation>Зміна налаштувань блока керування з USB-stick %1</translation>
    </message>
    <message>
        <source>Синхронизация времени с ПК: метка времени %1</source>
        <translation>Синхронізація часу з ПК: мітка часу %1</translation>
    </message>
    <message>
        <source>Сервисный доступ к блоку управления</source>
        <translation>Сервісний доступ до блока керування</translation>
    </message>
    <message>
        <source>Обнаружение ошибок целостности памяти</source>
        <translation>Виявлення помилок цілісності пам&apos;яті</translation>
    </message>
    <message>
        <source>USB-stick %1 удален из блока управления</source>
        <translation>USB-stick %1 видалено з блока керування</translation>
    </message>
    <message>
        <source>USB-stick %1 добавлен в блок управления</source>
        <translation>USB-stick %1 додано до блока керування</translation>
    </message>
    <message>
        <source>Переполнение внутреннего счетчика времени</source>
        <translation>Переповнення внутрішнього лічильника часу</translation>
    </message>
    <message>
        <source>Переполнение счетчика времени</source>
        <translation>Переповнення лічильника часу</translation>
    </message>
    <message>
        <source>Неизвестное событие %1</source>
        <translation>Невідома подія %1</translation>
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
        <translation>Порожньо</translation>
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
        <translation>ДІНС</translation>
    </message>
    <message>
        <source>4730pro</source>
        <translation>4730pro</translation>
    </message>
    <message>
        <source>Неизвестный</source>
        <translation>Невідомий</translation>
    </message>
    <message>
        <source>%1, %2.%3.%4.%5,
Размер %6 байт</source>
        <translation>%1, %2.%3.%4.%5,
Розмір %6 байт</translation>
    </message>
</context>
<context>
    <name>QFilterDialog</name>
    <message>
        <source>Применить</source>
        <translation>Застосувати</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>QFlashUpdater</name>
    <message>
        <source>Файл повреждён или не является файлом прошивки.</source>
        <translation>Файл пошкоджено або це не файл прошивки.</translation>
    </message>
    <message>
        <source>Файл не удалось открыть для чтения.</source>
        <translation>Не вдалося відкрити файл для читання.</translation>
    </message>
    <message>
        <source>Файл больше допустимого для файла прошивки (%1 МБайт).</source>
        <translation>Файл більший за допустимий для файлу прошивки (%1 МБайт).</translation>
    </message>
    <message>
        <source>Номер ячейки блока управления вне пределов от 0 до 15.</source>
        <translation>Номер комірки блока керування поза межами від 0 до 15.</translation>
    </message>
</context>
<context>
    <name>QInterface_Manager</name>
    <message>
        <source>Открыт порт </source>
        <translation>Відкрито порт </translation>
    </message>
    <message>
        <source>Ошибка открытия порта </source>
        <translation>Помилка відкриття порту </translation>
    </message>
</context>
<context>
    <name>QMemoryStatusDialog</name>
    <message>
        <source>Состояние памяти</source>
        <translation>Стан пам&apos;яті</translation>
    </message>
    <message>
        <source>Память устройств</source>
        <translation>Пам&apos;ять пристроїв</translation>
    </message>
    <message>
        <source>USB-stick, пульты</source>
        <translation>USB-stick, пульти</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Пристрій</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Занято:</source>
        <translation>Зайнято:</translation>
    </message>
    <message>
        <source>Свободно:</source>
        <translation>Вільно:</translation>
    </message>
    <message>
        <source>Емкость:</source>
        <translation>Ємність:</translation>
    </message>
</context>
<context>
    <name>QModem</name>
    <message>
        <source>Принят неверный ответ от USB-stick</source>
        <translation>Отримано неправильну відповідь від USB-stick</translation>
    </message>
    <message>
        <source>Произошло повреждение интерфейса USB. Связь с USB-stick нестабильная.</source>
        <translation>Сталося пошкодження інтерфейсу USB. Зв&apos;язок з USB-stick нестабільний.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей внутренней ошибке при обновлении программного обеспечения.</source>
        <translation>USB-stick повідомив про внутрішню помилку під час оновлення програмного забезпечення.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей внутренней ошибке при обработке системной команды.</source>
        <translation>USB-stick повідомив про внутрішню помилку під час обробки системної команди.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении пульта с внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час читання пульта з внутрішньої пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи пульта во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час запису пульта у внутрішню пам&apos;ять. Основні причини: немає вільного місця у внутрішній пам&apos;яті або пошкоджено структуру внутрішньої пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при удалении из внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час видалення з внутрішньої пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при изменении заблокированности пульта во внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час зміни блокування пульта у внутрішній пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при форматировании внутренней памяти. Возможно, память USB-stick повреждена.</source>
        <translation>USB-stick повідомив про помилку під час форматування внутрішньої пам&apos;яті. Можливо, пам&apos;ять USB-stick пошкоджено.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час запису блока керування у внутрішню пам&apos;ять. Основні причини: немає вільного місця у внутрішній пам&apos;яті або пошкоджено структуру внутрішньої пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи пульта из блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти. Операция копирования остановлена.</source>
        <translation>USB-stick повідомив про помилку під час запису пульта з блока керування у внутрішню пам&apos;ять. Основні причини: немає вільного місця у внутрішній пам&apos;яті або пошкоджено структуру внутрішньої пам&apos;яті. Операцію копіювання зупинено.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи параметров во внутреннюю память.</source>
        <translation>USB-stick повідомив про помилку під час запису параметрів у внутрішню пам&apos;ять.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при форматировании памяти пультов.</source>
        <translation>USB-stick повідомив про помилку під час форматування пам&apos;яті пультів.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении данных конфигураций из внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час читання даних конфігурацій з внутрішньої пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при сохранении данных конфигураций во внутреннюю память.</source>
        <translation>USB-stick повідомив про помилку під час збереження даних конфігурацій у внутрішню пам&apos;ять.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при удалении конфигурации из внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час видалення конфігурації з внутрішньої пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при создании новой конфигурации во внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час створення нової конфігурації у внутрішній пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении дополнительной информации о пультах из внутренней памяти.</source>
        <translation>USB-stick повідомив про помилку під час читання додаткової інформації про пульти з внутрішньої пам&apos;яті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи дополнительной информации о пультах во внутреннюю память.</source>
        <translation>USB-stick повідомив про помилку під час запису додаткової інформації про пульти у внутрішню пам&apos;ять.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о внутренней ошибке при обработке команды/запроса.</source>
        <translation>USB-stick повідомив про внутрішню помилку під час обробки команди/запиту.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о некорректных данных в команде/запросе.</source>
        <translation>USB-stick повідомив про некоректні дані в команді/запиті.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что не поддерживает текущий тип команды для обновления программного обеспечения.</source>
        <translation>USB-stick повідомив, що не підтримує поточний тип команди для оновлення програмного забезпечення.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что не поддерживает текущую системную команду.</source>
        <translation>USB-stick повідомив, що не підтримує поточну системну команду.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что удаляемый пульт не обнаружен во внутренней памяти.</source>
        <translation>USB-stick повідомив, що пульт, який видаляється, не знайдено у внутрішній пам&apos;яті.</translation>
    </message>
    <message>
        <source>Блок управления содержит дубликат одного и того же пульта. Операция копирования остановлена.</source>
        <translation>Блок керування містить дублікат одного й того самого пульта. Операцію копіювання зупинено.</translation>
    </message>
    <message>
        <source>USB-stick не содержит конфигурацию, которую вы хотите сделать текущей.</source>
        <translation>USB-stick не містить конфігурації, яку ви хочете зробити поточною.</translation>
    </message>
    <message>
        <source>USB-stick не поддерживает данный вид операций.</source>
        <translation>USB-stick не підтримує цей вид операцій.</translation>
    </message>
    <message>
        <source>Блок управления не ответил на запросы/команды USB-stick.</source>
        <translation>Блок керування не відповів на запити/команди USB-stick.</translation>
    </message>
    <message>
        <source>Неверный пароль для режима Администратор.</source>
        <translation>Неправильний пароль для режиму Адміністратор.</translation>
    </message>
    <message>
        <source>У вас отсутствуют привилегии для выполнения этой команды.</source>
        <translation>У вас немає привілеїв для виконання цієї команди.</translation>
    </message>
    <message>
        <source>Блок управления содержит поврежденную информацию о пульте, которую невозможно извлечь.</source>
        <translation>Блок керування містить пошкоджену інформацію про пульт, яку неможливо видобути.</translation>
    </message>
    <message>
        <source>Блок управления не содержит в памяти данный пульт.</source>
        <translation>Блок керування не містить у пам&apos;яті цього пульта.</translation>
    </message>
    <message>
        <source>Блок управления содержит поврежденную информацию о пультах, которую невозможно извлечь.</source>
        <translation>Блок керування містить пошкоджену інформацію про пульти, яку неможливо видобути.</translation>
    </message>
    <message>
        <source>Блок управления не смог вычислить хэш памяти пультов. Возможно повреждена внутренняя память блока управления.</source>
        <translation>Блок керування не зміг обчислити хеш пам&apos;яті пультів. Можливо, пошкоджено внутрішню пам&apos;ять блока керування.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при чтении параметра.</source>
        <translation>Блок керування повідомив про внутрішню помилку під час читання параметра.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при записи параметра.</source>
        <translation>Блок керування повідомив про внутрішню помилку під час запису параметра.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при сбросе параметров.</source>
        <translation>Блок керування повідомив про внутрішню помилку під час скидання параметрів.</translation>
    </message>
    <message>
        <source>Блок управления не смог обработать запрос журналов.</source>
        <translation>Блок керування не зміг обробити запит журналів.</translation>
    </message>
    <message>
        <source>Блок управления не смог успешно выполнить команду.</source>
        <translation>Блок керування не зміг успішно виконати команду.</translation>
    </message>
</context>
<context>
    <name>QProgramPropertiesDialog</name>
    <message>
        <source>Настройки</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Застосувати</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Интерфейс программы</source>
        <translation>Інтерфейс програми</translation>
    </message>
    <message>
        <source>Упрощенный интерфейс пользователя</source>
        <translation>Спрощений інтерфейс користувача</translation>
    </message>
    <message>
        <source>Расширенный интерфейс пользователя</source>
        <translation>Розширений інтерфейс користувача</translation>
    </message>
</context>
<context>
    <name>QPropertyWidget</name>
    <message>
        <source>Неизвестно</source>
        <translation>Невідомо</translation>
    </message>
</context>
<context>
    <name>QRCScriptDialog</name>
    <message>
        <source>Содержимое файла пультов</source>
        <translation>Вміст файлу пультів</translation>
    </message>
    <message>
        <source>Данный файл пультов можно применить в одной из конфигураций пультов USB-stick. Чтобы пульты также записались в блок управления, необходимо отключить &apos;Режим работы без БУ&apos;.</source>
        <translation>Цей файл пультів можна застосувати в одній з конфігурацій пультів USB-stick. Щоб пульти також записалися в блок керування, необхідно вимкнути &apos;Режим роботи без БК&apos;.</translation>
    </message>
    <message>
        <source>Режим работы без БУ</source>
        <translation>Режим роботи без БК</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Застосувати</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>) Адрес: %1, Тип: %2, Владелец: %3, Активность: %4, Группа: %5 %6</source>
        <translation>) Адреса: %1, Тип: %2, Власник: %3, Активність: %4, Група: %5 %6</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Ні</translation>
    </message>
</context>
<context>
    <name>QRSSIPlotter</name>
    <message>
        <source>Отличная</source>
        <translation>Відмінна</translation>
    </message>
    <message>
        <source>Хорошая</source>
        <translation>Добра</translation>
    </message>
    <message>
        <source>Нормальная</source>
        <translation>Нормальна</translation>
    </message>
    <message>
        <source>Плохая</source>
        <translation>Погана</translation>
    </message>
    <message>
        <source>Очень плохая</source>
        <translation>Дуже погана</translation>
    </message>
    <message>
        <source>Загруженность эфира</source>
        <translation>Завантаженість ефіру</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>RSSI USB-stick</source>
        <translation>RSSI USB-stick</translation>
    </message>
    <message>
        <source>Подождите... &lt;br&gt;Недостаточно данных для обработки</source>
        <translation>Зачекайте... &lt;br&gt;Недостатньо даних для обробки</translation>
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
        <translation>Ефективність пультів</translation>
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
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Активен</source>
        <translation>Активний</translation>
    </message>
    <message>
        <source>Заблокирован</source>
        <translation>Заблокований</translation>
    </message>
</context>
<context>
    <name>QSignatureVerifier</name>
    <message>
        <source>Файл %1 не найден</source>
        <translation>Файл %1 не знайдено</translation>
    </message>
    <message>
        <source>Файл не имеет действительной цифровой подписи</source>
        <translation>Файл не має дійсного цифрового підпису</translation>
    </message>
    <message>
        <source>Программа не имеет действительной цифровой подписи</source>
        <translation>Програма не має дійсного цифрового підпису</translation>
    </message>
    <message>
        <source>Файл подписан другим издателем</source>
        <translation>Файл підписано іншим видавцем</translation>
    </message>
    <message>
        <source>Проверка цифровой подписи доступна только в Windows</source>
        <translation>Перевірка цифрового підпису доступна лише у Windows</translation>
    </message>
</context>
<context>
    <name>QSingleInstance</name>
    <message>
        <source>Внимание</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>Не удалось создать папку для служебных файлов программы, доступную только вам. Другие запущенные копии программы не будут замечены: эта копия работает как единственная.</source>
        <translation>Не вдалося створити папку для службових файлів програми, доступну лише вам. Інші запущені копії програми не буде помічено: ця копія працює як єдина.</translation>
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
        <translation>Додано:</translation>
    </message>
    <message>
        <source>Изменено:</source>
        <translation>Змінено:</translation>
    </message>
    <message>
        <source>Исправлено:</source>
        <translation>Виправлено:</translation>
    </message>
    <message>
        <source>Удалено:</source>
        <translation>Видалено:</translation>
    </message>
    <message>
        <source>Прочее:</source>
        <translation>Інше:</translation>
    </message>
</context>
<context>
    <name>QUpdateDialog</name>
    <message>
        <source>%1 Байт</source>
        <translation>%1 байт</translation>
    </message>
    <message>
        <source>%1 КБайт</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 МБайт</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>Обновление компонентов системы</source>
        <translation>Оновлення компонентів системи</translation>
    </message>
    <message>
        <source>Информация по версиям программного обеспечения</source>
        <translation>Інформація про версії програмного забезпечення</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Текущая версия</source>
        <translation>Поточна версія</translation>
    </message>
    <message>
        <source>Последняя версия</source>
        <translation>Остання версія</translation>
    </message>
    <message>
        <source>Размер обновления</source>
        <translation>Розмір оновлення</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Застосувати</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Неизвестно</source>
        <translation>Невідомо</translation>
    </message>
    <message>
        <source>Программа </source>
        <translation>Програма </translation>
    </message>
    <message>
        <source>USB-stick</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>БУ &apos;%1&apos;</source>
        <translation>БК &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Обновление не нужно</source>
        <translation>Оновлення не потрібне</translation>
    </message>
    <message>
        <source>Рекомендуемое обновление</source>
        <translation>Рекомендоване оновлення</translation>
    </message>
    <message>
        <source>Важное обновление</source>
        <translation>Важливе оновлення</translation>
    </message>
    <message>
        <source>Критическое обновление</source>
        <translation>Критичне оновлення</translation>
    </message>
    <message>
        <source>Проверить версию</source>
        <translation>Перевірити версію</translation>
    </message>
    <message>
        <source>Список изменений</source>
        <translation>Список змін</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Не выбрано ни одного из компонентов системы для обновления</source>
        <translation>Не вибрано жодного з компонентів системи для оновлення</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером обновлений.</source>
        <translation>Не вдалося зв&apos;язатися із сервером оновлень.</translation>
    </message>
    <message>
        <source>Сведения об обновлениях не получены.</source>
        <translation>Відомості про оновлення не отримано.</translation>
    </message>
    <message>
        <source>Сведения об обновлениях получены не для всех компонентов.</source>
        <translation>Відомості про оновлення отримано не для всіх компонентів.</translation>
    </message>
</context>
<context>
    <name>QUpdateManager</name>
    <message>
        <source>Доступны обновления</source>
        <translation>Доступні оновлення</translation>
    </message>
    <message>
        <source>Доступны новые версии программного обеспечения компонентов системы. Для обновления выберите пункт меню &apos;Параметры программы&apos; -&gt; &apos;Обновление&apos; -&gt; &apos;Обновить компоненты системы...&apos;</source>
        <translation>Доступні нові версії програмного забезпечення компонентів системи. Для оновлення виберіть пункт меню &apos;Параметри програми&apos; -&gt; &apos;Оновлення&apos; -&gt; &apos;Оновити компоненти системи...&apos;</translation>
    </message>
    <message>
        <source>Сервер не сообщил размер обновления.</source>
        <translation>Сервер не повідомив розмір оновлення.</translation>
    </message>
    <message>
        <source>Размер обновления (%1 МБайт) больше допустимого (%2 МБайт).</source>
        <translation>Розмір оновлення (%1 МБайт) більший за допустимий (%2 МБайт).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.</source>
        <translation>Не вдалося записати файл %1.</translation>
    </message>
    <message>
        <source>Сервер обновлений ответил ошибкой %1.</source>
        <translation>Сервер оновлень відповів помилкою %1.</translation>
    </message>
    <message>
        <source>Сервер передаёт обновление другого размера, чем сообщил.</source>
        <translation>Сервер передає оновлення іншого розміру, ніж повідомив.</translation>
    </message>
    <message>
        <source>Сервер передал больше данных, чем сообщил.</source>
        <translation>Сервер передав більше даних, ніж повідомив.</translation>
    </message>
    <message>
        <source>Загрузка остановилась: сервер почти не передаёт данные.</source>
        <translation>Завантаження зупинилося: сервер майже не передає даних.</translation>
    </message>
    <message>
        <source>Соединение с сервером обновлений прервалось до конца загрузки.</source>
        <translation>З&apos;єднання із сервером оновлень перервалося до кінця завантаження.</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером обновлений.</source>
        <translation>Не вдалося зв&apos;язатися із сервером оновлень.</translation>
    </message>
    <message>
        <source>Получено меньше данных, чем сообщил сервер.</source>
        <translation>Отримано менше даних, ніж повідомив сервер.</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений больше допустимого (%1 МБайт).</source>
        <translation>Відповідь сервера оновлень більша за допустиму (%1 МБайт).</translation>
    </message>
    <message>
        <source>Сервер не сообщил адрес загрузки обновления.</source>
        <translation>Сервер не повідомив адресу завантаження оновлення.</translation>
    </message>
    <message>
        <source>Сервер сообщил версию обновления, которая не может быть частью имени файла.</source>
        <translation>Сервер повідомив версію оновлення, яка не може бути частиною імені файлу.</translation>
    </message>
    <message>
        <source>Адрес загрузки обновления отклонён: принимаются только адреса http и https.</source>
        <translation>Адресу завантаження оновлення відхилено: приймаються лише адреси http і https.</translation>
    </message>
    <message>
        <source>Сервер сообщил недопустимый размер обновления.</source>
        <translation>Сервер повідомив неприпустимий розмір оновлення.</translation>
    </message>
    <message>
        <source>Размер прошивки (%1 МБайт) больше допустимого для файла прошивки (%2 МБайт).</source>
        <translation>Розмір прошивки (%1 МБайт) більший за допустимий для файлу прошивки (%2 МБайт).</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений сжат, а сжатие не запрашивалось.</source>
        <translation>Відповідь сервера оновлень стиснута, хоча стиснення не запитувалося.</translation>
    </message>
    <message>
        <source>Сервер передаёт обновление сжатым, а сжатие не запрашивалось.</source>
        <translation>Сервер передає оновлення стиснутим, хоча стиснення не запитувалося.</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений не удалось прочитать.</source>
        <translation>Не вдалося прочитати відповідь сервера оновлень.</translation>
    </message>
    <message>
        <source>Размер обновления (%1 Байт) больше допустимого (%2 Байт).</source>
        <translation>Розмір оновлення (%1 байт) більший за допустимий (%2 байт).</translation>
    </message>
    <message>
        <source>Размер прошивки (%1 Байт) больше допустимого для файла прошивки (%2 Байт).</source>
        <translation>Розмір прошивки (%1 байт) більший за допустимий для файлу прошивки (%2 байт).</translation>
    </message>
    <message>
        <source>Сервер обновлений не ответил за %1 с.</source>
        <translation>Сервер оновлень не відповів за %1 с.</translation>
    </message>
    <message>
        <source>Сервер обновлений не принимает соединения.</source>
        <translation>Сервер оновлень не приймає з&apos;єднань.</translation>
    </message>
    <message>
        <source>Сервер обновлений не найден. Проверьте подключение к интернету.</source>
        <translation>Сервер оновлень не знайдено. Перевірте підключення до інтернету.</translation>
    </message>
    <message>
        <source>Сервер обновлений закрыл соединение, не ответив.</source>
        <translation>Сервер оновлень закрив з&apos;єднання, не відповівши.</translation>
    </message>
    <message>
        <source>Не удалось установить защищённое соединение с сервером обновлений.</source>
        <translation>Не вдалося встановити захищене з&apos;єднання із сервером оновлень.</translation>
    </message>
</context>
<context>
    <name>QWaitDialog</name>
    <message>
        <source>Пожалуйста, подождите</source>
        <translation>Будь ласка, зачекайте</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Выполнение операции USB-stick: %p%</source>
        <translation>Виконання операції USB-stick: %p%</translation>
    </message>
</context>
<context>
    <name>RemoteControls</name>
    <message>
        <source>Добавить пульт</source>
        <translation>Додати пульт</translation>
    </message>
    <message>
        <source>Редактировать пульт</source>
        <translation>Редагувати пульт</translation>
    </message>
    <message>
        <source>Удалить пульт</source>
        <translation>Видалити пульт</translation>
    </message>
    <message>
        <source>Активировать пульт</source>
        <translation>Активувати пульт</translation>
    </message>
    <message>
        <source>Заблокировать пульт</source>
        <translation>Заблокувати пульт</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Невозможно установить подключение к базе данных фотографий</source>
        <translation>Неможливо під&apos;єднатися до бази даних фотографій</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество пультов в данной конфигурации</source>
        <translation>Досягнуто максимальної кількості пультів у цій конфігурації</translation>
    </message>
    <message>
        <source>Изменение режима работы устройства</source>
        <translation>Зміна режиму роботи пристрою</translation>
    </message>
    <message>
        <source>Изменение режима работы USB-stick</source>
        <translation>Зміна режиму роботи USB-stick</translation>
    </message>
    <message>
        <source>Ошибка при записи данных в базу данных</source>
        <translation>Помилка під час запису даних до бази даних</translation>
    </message>
    <message>
        <source>Запись устройств в USB-stick и блок управления</source>
        <translation>Запис пристроїв у USB-stick і блок керування</translation>
    </message>
    <message>
        <source>Изменение сведений о владельце пульта</source>
        <translation>Зміна відомостей про власника пульта</translation>
    </message>
    <message>
        <source>Загрузка файла с пультами</source>
        <translation>Завантаження файлу з пультами</translation>
    </message>
    <message>
        <source>Для загрузки файла пультов текущим источником данных должен быть USB-stick.</source>
        <translation>Для завантаження файлу пультів поточним джерелом даних має бути USB-stick.</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Помилка авторизації</translation>
    </message>
    <message>
        <source>У вас отсутствуют привилегии для выполнения этой команды.</source>
        <translation>У вас немає привілеїв для виконання цієї команди.</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов из файла (%1 байт) вместе с уже загруженными (%2 байт) больше, чем может содержать USB-stick (%3 байт). Файл пультов не применен.</source>
        <translation>Додаткові дані пультів із файлу (%1 байт) разом із уже завантаженими (%2 байт) більші, ніж може містити USB-stick (%3 байт). Файл пультів не застосовано.</translation>
    </message>
    <message>
        <source>Сохранение файла с пультами</source>
        <translation>Збереження файлу з пультами</translation>
    </message>
    <message>
        <source>Загрузка дополнительной информации</source>
        <translation>Завантаження додаткової інформації</translation>
    </message>
    <message>
        <source>Ошибка чтения данных для создания файла-скрипта</source>
        <translation>Помилка читання даних для створення файлу-скрипта</translation>
    </message>
    <message>
        <source>Установка режима работы</source>
        <translation>Встановлення режиму роботи</translation>
    </message>
    <message>
        <source>Поиск пульта</source>
        <translation>Пошук пульта</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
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
        <translation>&lt;br&gt;- Для визначення пультів %1%2%3 натисніть і утримуйте протягом 4 секунд кнопку на пульті.</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для определения пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</source>
        <translation>&lt;br&gt;- Для визначення пультів %1, натиснувши й утримуючи одну кнопку, коротко натисніть іншу.</translation>
    </message>
    <message>
        <source>. Для определения пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</source>
        <translation>. Для визначення пультів %1 3920-1 натисніть і утримуйте кнопку на пульті понад 6 секунд</translation>
    </message>
    <message>
        <source>Определение пульта...%1%2</source>
        <translation>Визначення пульта...%1%2</translation>
    </message>
    <message>
        <source>Найден пульт, владелец &apos;%1&apos;.</source>
        <translation>Знайдено пульт, власник &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Найден &lt;b&gt;незарегистрированный пульт&lt;/b&gt; №</source>
        <translation>Знайдено &lt;b&gt;незареєстрований пульт&lt;/b&gt; №</translation>
    </message>
    <message>
        <source>Чтение списка пультов с USB-stick...</source>
        <translation>Читання списку пультів з USB-stick...</translation>
    </message>
    <message>
        <source>Конец чтения в</source>
        <translation>Читання завершено о </translation>
    </message>
    <message>
        <source>Прочитано </source>
        <translation>Прочитано: </translation>
    </message>
    <message>
        <source>Ошибка чтения списка пультов с USB-stick</source>
        <translation>Помилка читання списку пультів з USB-stick</translation>
    </message>
    <message>
        <source>Чтение списка пультов из блока управления...</source>
        <translation>Читання списку пультів з блока керування...</translation>
    </message>
    <message>
        <source>Ошибка чтения списка пультов из блока управления</source>
        <translation>Помилка читання списку пультів з блока керування</translation>
    </message>
    <message>
        <source>Список пультов прочитан не полностью: получено %1 из %2. Повторить чтение?</source>
        <translation>Список пультів прочитано не повністю: отримано %1 з %2. Повторити читання?</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>USB-stick передает больше пультов, чем может содержать набор (%1). Чтение списка пультов остановлено.</source>
        <translation>USB-stick передає більше пультів, ніж може містити набір (%1). Читання списку пультів зупинено.</translation>
    </message>
    <message>
        <source>Запрос дополнительных данных с USB-stick...</source>
        <translation>Запит додаткових даних з USB-stick...</translation>
    </message>
    <message>
        <source>USB-stick передает больше дополнительных данных пультов, чем может содержать (%1 байт). Чтение дополнительных данных остановлено.</source>
        <translation>USB-stick передає більше додаткових даних пультів, ніж може містити (%1 байт). Читання додаткових даних зупинено.</translation>
    </message>
    <message>
        <source>Запись дополнительных данных в USB-stick...</source>
        <translation>Запис додаткових даних у USB-stick...</translation>
    </message>
    <message>
        <source>Активен</source>
        <translation>Активний</translation>
    </message>
    <message>
        <source>Заблокирован</source>
        <translation>Заблокований</translation>
    </message>
    <message>
        <source>Таблица пультов из файла</source>
        <translation>Таблиця пультів з файлу</translation>
    </message>
    <message>
        <source>Таблица пультов из USB-stick: конфигурация &apos;%1&apos;</source>
        <translation>Таблиця пультів з USB-stick: конфігурація &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Таблица пультов из резервной копии программы</source>
        <translation>Таблиця пультів з резервної копії програми</translation>
    </message>
    <message>
        <source>Таблица пультов из блока управления &apos;%1&apos;</source>
        <translation>Таблиця пультів з блока керування &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Активировать пульты</source>
        <translation>Активувати пульти</translation>
    </message>
    <message>
        <source>Заблокировать пульты</source>
        <translation>Заблокувати пульти</translation>
    </message>
    <message>
        <source>Набор пультов не привязан ни к одному из блоков управления. Операция привязки запрещена. Необходимо выполнить привязку в режиме &apos;Администратор&apos;</source>
        <translation>Набір пультів не прив&apos;язано до жодного з блоків керування. Операцію прив&apos;язки заборонено. Необхідно виконати прив&apos;язку в режимі &apos;Адміністратор&apos;</translation>
    </message>
    <message>
        <source>Автономный режим работы</source>
        <translation>Автономний режим роботи</translation>
    </message>
    <message>
        <source>Поиск нового блока управления...</source>
        <translation>Пошук нового блока керування...</translation>
    </message>
    <message>
        <source>Для данной операции необходимо выбрать блок управления либо автономный режим работы USB-stick.</source>
        <translation>Для цієї операції необхідно вибрати блок керування або автономний режим роботи USB-stick.</translation>
    </message>
    <message>
        <source>Для данной операции необходимо выбрать блок управления.</source>
        <translation>Для цієї операції необхідно вибрати блок керування.</translation>
    </message>
    <message>
        <source>Выбор блока управления</source>
        <translation>Вибір блока керування</translation>
    </message>
    <message>
        <source>Не обнаружена конфигурация блока управления с номером %1</source>
        <translation>Не знайдено конфігурації блока керування з номером %1</translation>
    </message>
    <message>
        <source>Не обнаружена конфигурация пультов с номером %1</source>
        <translation>Не знайдено конфігурації пультів з номером %1</translation>
    </message>
    <message>
        <source>Проверка таблицы пультов блока управления...</source>
        <translation>Перевірка таблиці пультів блока керування...</translation>
    </message>
    <message>
        <source>Скопировать конфигурацию пультов с USB-stick в БУ</source>
        <translation>Скопіювати конфігурацію пультів з USB-stick у БК</translation>
    </message>
    <message>
        <source>Скопировать конфигурацию пультов с БУ в USB-stick</source>
        <translation>Скопіювати конфігурацію пультів з БК у USB-stick</translation>
    </message>
    <message>
        <source>Выбор синхронизации</source>
        <translation>Вибір синхронізації</translation>
    </message>
    <message>
        <source>Конфигурация USB-stick содержит набор пультов, отличный от исполнительного устройства. Необходима синхронизация данных между USB-stick и блоком управления.</source>
        <translation>Конфігурація USB-stick містить набір пультів, відмінний від виконавчого пристрою. Необхідна синхронізація даних між USB-stick і блоком керування.</translation>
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
        <translation>Група: </translation>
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
        <translation>Присутність в інших наборах пультів:</translation>
    </message>
    <message>
        <source>Группа %1</source>
        <translation>Група %1</translation>
    </message>
    <message>
        <source>Запись пультов на USB-stick...</source>
        <translation>Запис пультів на USB-stick...</translation>
    </message>
    <message>
        <source>Пульт будет удален из системы. Продолжить?</source>
        <translation>Пульт буде видалено з системи. Продовжити?</translation>
    </message>
    <message>
        <source>Набор пультов будет удален из системы. Продолжить?</source>
        <translation>Набір пультів буде видалено з системи. Продовжити?</translation>
    </message>
    <message>
        <source>Удаление пультов</source>
        <translation>Видалення пультів</translation>
    </message>
    <message>
        <source>Удаление пультов из системы</source>
        <translation>Видалення пультів із системи</translation>
    </message>
    <message>
        <source>Активация пультов</source>
        <translation>Активація пультів</translation>
    </message>
    <message>
        <source>Блокирование пультов</source>
        <translation>Блокування пультів</translation>
    </message>
    <message>
        <source>Набор пультов будет активирован. Продолжить?</source>
        <translation>Набір пультів буде активовано. Продовжити?</translation>
    </message>
    <message>
        <source>Набор пультов будет заблокирован. Продолжить?</source>
        <translation>Набір пультів буде заблоковано. Продовжити?</translation>
    </message>
</context>
<context>
    <name>SaveTarget</name>
    <message>
        <source>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи всем; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</source>
        <translation>Файл %1 не збережено: під цим ім&apos;ям лежить символічне посилання, яке створив інший користувач у теці, відкритій для запису всім; запис через нього замінив би інший файл. Виберіть інше ім&apos;я або іншу теку.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи всем; запись через неё попала бы в другое место. Выберите другую папку.</source>
        <translation>Файл %1 не збережено: шлях до нього проходить через символічне посилання %2, яке створив інший користувач у теці, відкритій для запису всім; запис через нього потрапив би в інше місце. Виберіть іншу теку.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</source>
        <translation>Файл %1 не збережено: під цим ім&apos;ям лежить символічне посилання, яке створив інший користувач у теці, відкритій для запису не тільки вам; запис через нього замінив би інший файл. Виберіть інше ім&apos;я або іншу теку.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё попала бы в другое место. Выберите другую папку.</source>
        <translation>Файл %1 не збережено: шлях до нього проходить через символічне посилання %2, яке створив інший користувач у теці, відкритій для запису не тільки вам; запис через нього потрапив би в інше місце. Виберіть іншу теку.</translation>
    </message>
</context>
<context>
    <name>SerialPortAccess</name>
    <message>
        <source>Выполните в терминале: sudo adduser %1 %2 — затем выйдите из системы и войдите снова.</source>
        <translation>Виконайте в терміналі: sudo adduser %1 %2 — потім вийдіть із системи й увійдіть знову.</translation>
    </message>
    <message>
        <source>Вы уже входите в группу %1, но этот сеанс начат раньше: выйдите из системы и войдите снова.</source>
        <translation>Ви вже входите до групи %1, але цей сеанс почався раніше: вийдіть із системи й увійдіть знову.</translation>
    </message>
    <message>
        <source>Порт %1 занят другой программой (%2, PID %3): закройте её, и USB-stick будет найден.</source>
        <translation>Порт %1 зайнятий іншою програмою (%2, PID %3): закрийте її, і USB-stick буде знайдено.</translation>
    </message>
    <message>
        <source>без имени</source>
        <translation>без назви</translation>
    </message>
    <message>
        <source>Порт %1 занят другой программой: закройте её, и USB-stick будет найден.</source>
        <translation>Порт %1 зайнятий іншою програмою: закрийте її, і USB-stick буде знайдено.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1: его могут открывать только члены группы %2.</source>
        <translation>Немає прав на порт %1: його можуть відкривати лише члени групи %2.</translation>
    </message>
    <message>
        <source>Вы в неё не входите.</source>
        <translation>Ви до неї не входите.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1: его права (%2, владелец %3, группа %4) не дают вам его открыть. Обратитесь к администратору компьютера.</source>
        <translation>Немає прав на порт %1: його права (%2, власник %3, група %4) не дають вам його відкрити. Зверніться до адміністратора комп&apos;ютера.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1. Обратитесь к администратору компьютера.</source>
        <translation>Немає прав на порт %1. Зверніться до адміністратора комп&apos;ютера.</translation>
    </message>
    <message>
        <source>В Linux драйвер USB-stick входит в систему, устанавливать его не нужно: нужны только права на его порт.</source>
        <translation>У Linux драйвер USB-stick входить до системи, установлювати його не потрібно: потрібні лише права на його порт.</translation>
    </message>
    <message>
        <source>Сейчас USB-stick не подключен: в системе нет портов %1 и %2. Подключите его.</source>
        <translation>Зараз USB-stick не під&apos;єднано: у системі немає портів %1 і %2. Під&apos;єднайте його.</translation>
    </message>
    <message>
        <source>Программа запущена от имени администратора (root): ей доступен любой порт.</source>
        <translation>Програму запущено від імені адміністратора (root): їй доступний будь-який порт.</translation>
    </message>
    <message>
        <source>Порты последовательной связи доступны группе %1, и вы в неё входите.</source>
        <translation>Послідовні порти доступні групі %1, і ви до неї входите.</translation>
    </message>
    <message>
        <source>Порты последовательной связи доступны только группе %1, в которую вы не входите.</source>
        <translation>Послідовні порти доступні лише групі %1, до якої ви не входите.</translation>
    </message>
    <message>
        <source>Порт %1 вам доступен.</source>
        <translation>Порт %1 вам доступний.</translation>
    </message>
</context>
<context>
    <name>StickSession</name>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>USB-stick не ответил на команду/запрос программы. Проверьте подключение USB-stick к компьютеру. При необходимости переподключите USB-stick.</source>
        <translation>USB-stick не відповів на команду/запит програми. Перевірте підключення USB-stick до комп&apos;ютера. За потреби перепідключіть USB-stick.</translation>
    </message>
    <message>
        <source>Ошибка применения новой прошивки на USB-stick</source>
        <translation>Помилка застосування нової прошивки на USB-stick</translation>
    </message>
    <message>
        <source>Очистка памяти USB-stick...</source>
        <translation>Очищення пам&apos;яті USB-stick...</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>Будет произведена полная очистка памяти USB-stick, после которой будет невозможно восстановить текущую информацию. Продолжить?</source>
        <translation>Пам&apos;ять USB-stick буде повністю очищено, після чого поточну інформацію неможливо буде відновити. Продовжити?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Так</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Ні</translation>
    </message>
    <message>
        <source>Запрос настроек USB-stick...</source>
        <translation>Запит налаштувань USB-stick...</translation>
    </message>
    <message>
        <source>Запрос версии USB-stick...</source>
        <translation>Запит версії USB-stick...</translation>
    </message>
    <message>
        <source>Чтение данных с USB-stick...</source>
        <translation>Читання даних з USB-stick...</translation>
    </message>
    <message>
        <source>Чтение данных из блока управления...</source>
        <translation>Читання даних з блока керування...</translation>
    </message>
    <message>
        <source>Связь с USB-stick отсутствует</source>
        <translation>Немає зв&apos;язку з USB-stick</translation>
    </message>
    <message>
        <source>Не выбран БУ</source>
        <translation>Не вибрано БК</translation>
    </message>
    <message>
        <source>Запрос версии блока управления...</source>
        <translation>Запит версії блока керування...</translation>
    </message>
    <message>
        <source>&lt;br&gt;Версия блока управления %1</source>
        <translation>&lt;br&gt;Версія блока керування %1</translation>
    </message>
    <message>
        <source>Версия USB-stick %1 </source>
        <translation>Версія USB-stick %1 </translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Версія</translation>
    </message>
    <message>
        <source>Установка параметров USB-stickа...</source>
        <translation>Встановлення параметрів USB-stick...</translation>
    </message>
    <message>
        <source>Запрос сведений о прошивках блоков управления из USB-stick...</source>
        <translation>Запит відомостей про прошивки блоків керування з USB-stick...</translation>
    </message>
    <message>
        <source>Установка текущей конфигурации...</source>
        <translation>Встановлення поточної конфігурації...</translation>
    </message>
    <message>
        <source>Включен режим работы без блока управления. Выключить?</source>
        <translation>Увімкнено режим роботи без блока керування. Вимкнути?</translation>
    </message>
    <message>
        <source>Блок управления не ответил на запрос/команду USB-stick. Повторить попытку отправить команду?</source>
        <translation>Блок керування не відповів на запит/команду USB-stick. Повторити спробу надіслати команду?</translation>
    </message>
    <message>
        <source>%1 Повторить попытку?</source>
        <translation>%1 Повторити спробу?</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Помилка авторизації</translation>
    </message>
</context>
<context>
    <name>Updates</name>
    <message>
        <source>Дождитесь окончания выполнения текущей операции с USB-stick</source>
        <translation>Дочекайтеся завершення поточної операції з USB-stick</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Адрес сервера обновлений не задан. Проверка обновлений не выполнена.</source>
        <translation>Адресу сервера оновлень не задано. Перевірку оновлень не виконано.</translation>
    </message>
    <message>
        <source>Запрос сведений об обновлениях компонентов системы</source>
        <translation>Запит відомостей про оновлення компонентів системи</translation>
    </message>
    <message>
        <source>Не удалось получить сведения об обновлениях компонентов системы. Проверьте ваше подключение к интернету.</source>
        <translation>Не вдалося отримати відомості про оновлення компонентів системи. Перевірте ваше підключення до інтернету.</translation>
    </message>
    <message>
        <source>Запрос сведений об обновлениях дополнительных компонентов системы</source>
        <translation>Запит відомостей про оновлення додаткових компонентів системи</translation>
    </message>
    <message>
        <source>блока управления с адресом %1</source>
        <translation>блока керування з адресою %1</translation>
    </message>
    <message>
        <source>Загрузка из интернета обновления для %1.</source>
        <translation>Завантаження з інтернету оновлення для %1.</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>Оновлення</translation>
    </message>
    <message>
        <source>Загрузка обновления для %1 отменена.</source>
        <translation>Завантаження оновлення для %1 скасовано.</translation>
    </message>
    <message>
        <source>Не удалось загрузить из интернета обновление для %1.</source>
        <translation>Не вдалося завантажити з інтернету оновлення для %1.</translation>
    </message>
    <message>
        <source>Не удалось проверить подлинность загруженного обновления программы. Обновление не установлено.</source>
        <translation>Не вдалося перевірити справжність завантаженого оновлення програми. Оновлення не встановлено.</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Увага</translation>
    </message>
    <message>
        <source>Ошибка загрузки прошивки из файла</source>
        <translation>Помилка завантаження прошивки з файлу</translation>
    </message>
    <message>
        <source>Выбор файла прошивки</source>
        <translation>Вибір файлу прошивки</translation>
    </message>
    <message>
        <source>Загружен файл </source>
        <translation>Завантажено файл </translation>
    </message>
    <message>
        <source>Версия прошивки </source>
        <translation>Версія прошивки </translation>
    </message>
    <message>
        <source>Включен режим работы без блока управления. Выключить?</source>
        <translation>Увімкнено режим роботи без блока керування. Вимкнути?</translation>
    </message>
    <message>
        <source>Данный файл прошивки не предназначен для обновления подключенного USB-stick</source>
        <translation>Цей файл прошивки не призначений для оновлення підключеного USB-stick</translation>
    </message>
    <message>
        <source>На USB-stick установлена более новая версия прошивки, чем в текущем файле. Загрузить на USB-stick старую версию ПО?</source>
        <translation>На USB-stick встановлено новішу версію прошивки, ніж у поточному файлі. Завантажити на USB-stick стару версію ПЗ?</translation>
    </message>
    <message>
        <source>На USB-stick установлена текущая версия прошивки. Загрузить заново на USB-stick текущую версию ПО?</source>
        <translation>На USB-stick встановлено поточну версію прошивки. Завантажити на USB-stick поточну версію ПЗ заново?</translation>
    </message>
    <message>
        <source>Данный файл прошивки не предназначен для обновления блока управления</source>
        <translation>Цей файл прошивки не призначений для оновлення блока керування</translation>
    </message>
    <message>
        <source>На блоке управления установлена более новая версия прошивки, чем в текущем файле. Загрузить в блок управления старую версию ПО?</source>
        <translation>На блоці керування встановлено новішу версію прошивки, ніж у поточному файлі. Завантажити в блок керування стару версію ПЗ?</translation>
    </message>
    <message>
        <source>На блоке управления установлена текущая версия прошивки. Загрузить заново в блок управления текущую версию ПО?</source>
        <translation>На блоці керування встановлено поточну версію прошивки. Завантажити в блок керування поточну версію ПЗ заново?</translation>
    </message>
    <message>
        <source>Ошибка файла прошивки</source>
        <translation>Помилка файлу прошивки</translation>
    </message>
    <message>
        <source>Загрузка прошивки</source>
        <translation>Завантаження прошивки</translation>
    </message>
    <message>
        <source> в блок управления &apos;%1&apos;</source>
        <translation> в блок керування &apos;%1&apos;</translation>
    </message>
    <message>
        <source> на USB-stick</source>
        <translation> на USB-stick</translation>
    </message>
    <message>
        <source>При обновлении прошивки возникла ошибка</source>
        <translation>Під час оновлення прошивки сталася помилка</translation>
    </message>
    <message>
        <source> в блоке управления</source>
        <translation> в блоці керування</translation>
    </message>
    <message>
        <source>Ожидание применения прошивки</source>
        <translation>Очікування застосування прошивки</translation>
    </message>
    <message>
        <source>Ошибка применения прошивки в блоке управления</source>
        <translation>Помилка застосування прошивки в блоці керування</translation>
    </message>
    <message>
        <source>Прошивка устройства завершена</source>
        <translation>Прошивку пристрою завершено</translation>
    </message>
</context>
<context>
    <name>rs232_port</name>
    <message>
        <source>RS232 %1 was opened</source>
        <translation>Відкрито порт RS232 %1</translation>
    </message>
    <message>
        <source>RS232 %1 was closed №</source>
        <translation>Закрито порт RS232 %1</translation>
    </message>
</context>
</TS>
