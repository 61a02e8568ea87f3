<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Показать эту справку и выйти</source>
        <translation>Pokaż tę pomoc i zakończ</translation>
    </message>
    <message>
        <source>Показать версию программы и выйти</source>
        <translation>Pokaż wersję programu i zakończ</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>plik</translation>
    </message>
    <message>
        <source>Файл базы данных (*.kvd) или файл пультов (*.kvs, *.json), который нужно открыть</source>
        <translation>Plik bazy danych (*.kvd) lub plik pilotów (*.kvs, *.json) do otwarcia</translation>
    </message>
    <message>
        <source>Сообщения для отладки (порты, хранилище фотографий) включает переменная окружения QT_LOGGING_RULES=&quot;portivo.*.debug=true&quot;.</source>
        <translation>Komunikaty diagnostyczne (porty, magazyn zdjęć) włącza zmienna środowiskowa QT_LOGGING_RULES=&quot;portivo.*.debug=true&quot;.</translation>
    </message>
    <message>
        <source>Можно открыть только один файл, а названо %1: %2</source>
        <translation>Można otworzyć tylko jeden plik, a podano %1: %2</translation>
    </message>
</context>
<context>
    <name>Configurations</name>
    <message>
        <source>(Имя: %1)</source>
        <translation>(Nazwa: %1)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>Получен ответ от уже зарегистрированного блока управления%1. Продолжить поиск?</source>
        <translation>Odpowiedziała centrala, która jest już zarejestrowana%1. Kontynuować wyszukiwanie?</translation>
    </message>
    <message>
        <source>Источник данных</source>
        <translation>Źródło danych</translation>
    </message>
    <message>
        <source>Текущий источник данных конфигураций - файл, но к компьютеру подключен USB-stick. Загрузить данные конфигураций с USB_stick?</source>
        <translation>Bieżącym źródłem konfiguracji jest plik, ale do komputera podłączono USB-stick. Wczytać konfiguracje z USB-stick?</translation>
    </message>
    <message>
        <source>Сохранение привязки...</source>
        <translation>Zapisywanie powiązania...</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество блоков управления. Добавление нового блока управления невозможно без удаления одного из существующих.</source>
        <translation>Osiągnięto maksymalną liczbę central. Nie można dodać nowej centrali bez usunięcia jednej z istniejących.</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество наборов данного типа. Добавление нового набора невозможно без удаления одного из существующих.</source>
        <translation>Osiągnięto maksymalną liczbę zestawów tego typu. Nie można dodać nowego zestawu bez usunięcia jednego z istniejących.</translation>
    </message>
    <message>
        <source>Имя %1</source>
        <translation>Nazwa %1</translation>
    </message>
    <message>
        <source>Введите имя нового %1 (от 1 до 15 символов)</source>
        <translation>Wprowadź nazwę %1 (od 1 do 15 znaków)</translation>
    </message>
    <message>
        <source>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</source>
        <translation>Nazwa %1 musi mieć od 1 do 15 znaków. Długość wprowadzonej nazwy: %2</translation>
    </message>
    <message>
        <source>%1 с данным именем уже существует.</source>
        <translation>Istnieje już %1 o tej nazwie.</translation>
    </message>
    <message>
        <source>Создание конфигурации...</source>
        <translation>Tworzenie konfiguracji...</translation>
    </message>
    <message>
        <source>Принято сообщение от блока управления, который уже зарегистрирован в USB-stick. Повторить попытку инициализации нового блока управления?</source>
        <translation>Odebrano komunikat od centrali, która jest już zarejestrowana w USB-stick. Ponowić próbę inicjalizacji nowej centrali?</translation>
    </message>
    <message>
        <source>Изменение параметров набора...</source>
        <translation>Zmiana parametrów zestawu...</translation>
    </message>
    <message>
        <source>Удаление набора...</source>
        <translation>Usuwanie zestawu...</translation>
    </message>
    <message>
        <source>Создать новый набор пультов...</source>
        <translation>Utwórz nowy zestaw pilotów...</translation>
    </message>
    <message>
        <source>Выбор набора пультов</source>
        <translation>Wybór zestawu pilotów</translation>
    </message>
    <message>
        <source>Выберите набор пультов для продолжения операции.</source>
        <translation>Wybierz zestaw pilotów, aby kontynuować operację.</translation>
    </message>
    <message>
        <source>Создать новый набор параметров...</source>
        <translation>Utwórz nowy zestaw parametrów...</translation>
    </message>
    <message>
        <source>Выбор набора параметров</source>
        <translation>Wybór zestawu parametrów</translation>
    </message>
    <message>
        <source>Выберите набор параметров для продолжения операции.</source>
        <translation>Wybierz zestaw parametrów, aby kontynuować operację.</translation>
    </message>
    <message>
        <source>Поиск нового блока управления...</source>
        <translation>Wyszukiwanie nowej centrali...</translation>
    </message>
    <message>
        <source>Выбор блока управления</source>
        <translation>Wybór centrali</translation>
    </message>
    <message>
        <source>Выберите блок управления для продолжения операции.</source>
        <translation>Wybierz centralę, aby kontynuować operację.</translation>
    </message>
    <message>
        <source>Инициализация нового блока управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</source>
        <translation>Inicjalizacja nowej centrali... &lt;br&gt;&lt;b&gt;Przełącz centralę w tryb parowania z USB-stick&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Возобновление связи с блоком управления... &lt;br&gt;&lt;b&gt;Введите блок управления в режим сопряжения с USB_stick&lt;/b&gt;</source>
        <translation>Przywracanie połączenia z centralą... &lt;br&gt;&lt;b&gt;Przełącz centralę w tryb parowania z USB-stick&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Сохранение базы данных в файл</source>
        <translation>Zapisywanie bazy danych do pliku</translation>
    </message>
    <message>
        <source>Ошибка загрузки данных с USB-stick. Сохранение в файл отменено</source>
        <translation>Błąd wczytywania danych z USB-stick. Zapis do pliku anulowano</translation>
    </message>
    <message>
        <source>Загрузка файла базы данных</source>
        <translation>Wczytywanie pliku bazy danych</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Хотите ее сохранить?</source>
        <translation>Baza danych nie została zapisana do pliku. Zapisać ją?</translation>
    </message>
    <message>
        <source>В файле обнаружены дублирующие друг друга конфигурации</source>
        <translation>Plik zawiera zduplikowane konfiguracje</translation>
    </message>
    <message>
        <source>пультов: %1</source>
        <translation>pilotów: %1</translation>
    </message>
    <message>
        <source>значений параметров: %1</source>
        <translation>wartości parametrów: %1</translation>
    </message>
    <message>
        <source>других записей: %1</source>
        <translation>innych wpisów: %1</translation>
    </message>
    <message>
        <source>Не загружено %1.</source>
        <translation>Nie wczytano %1.</translation>
    </message>
    <message>
        <source>…и ещё записей: %1.</source>
        <translation>…i jeszcze wpisów: %1.</translation>
    </message>
    <message>
        <source>Часть данных из файла не загружена:</source>
        <translation>Część danych z pliku nie została wczytana:</translation>
    </message>
    <message>
        <source>Загружено с преобразованием значений (записей: %1):</source>
        <translation>Wczytano z przekształceniem wartości (wpisów: %1):</translation>
    </message>
    <message>
        <source>Загружено, но USB-stick не сохранит в таком виде (записей: %1):</source>
        <translation>Wczytano, ale USB-stick nie zachowa tego w tej postaci (wpisów: %1):</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Pytanie</translation>
    </message>
    <message>
        <source>Ошибка получения сведений об одной из конфигураций. Повторить запрос?</source>
        <translation>Nie udało się pobrać informacji o jednej z konfiguracji. Ponowić zapytanie?</translation>
    </message>
    <message>
        <source>Запрос списка конфигураций с USB-stick...</source>
        <translation>Odczyt listy konfiguracji z USB-stick...</translation>
    </message>
    <message>
        <source>Запрос имен конфигураций с USB-stick...</source>
        <translation>Odczyt nazw konfiguracji z USB-stick...</translation>
    </message>
    <message>
        <source>Запрос привязки блоков управления</source>
        <translation>Odczyt powiązań central</translation>
    </message>
    <message>
        <source>Запрос параметров автономных конфигураций</source>
        <translation>Odczyt parametrów konfiguracji autonomicznych</translation>
    </message>
    <message>
        <source>Запрос параметров проинициализированных устройств...</source>
        <translation>Odczyt parametrów zainicjowanych urządzeń...</translation>
    </message>
    <message>
        <source>Запрос параметров таблиц пультов БУ из памяти USB-stick</source>
        <translation>Odczyt parametrów tabel pilotów central z pamięci USB-stick</translation>
    </message>
    <message>
        <source>Копирование данных с USB-stick в блок управления</source>
        <translation>Kopiowanie danych z USB-stick do centrali</translation>
    </message>
    <message>
        <source>Копирование данных из блока управления в USB-stick</source>
        <translation>Kopiowanie danych z centrali do USB-stick</translation>
    </message>
    <message>
        <source>Очистить память пультов блока управления &apos;%1&apos;? Все пульты будут удалены из блока управления.</source>
        <translation>Wyczyścić pamięć pilotów centrali &apos;%1&apos;? Wszystkie piloty zostaną usunięte z centrali.</translation>
    </message>
    <message>
        <source>Очистка памяти пультов блока управления...</source>
        <translation>Czyszczenie pamięci pilotów centrali...</translation>
    </message>
    <message>
        <source>Запись параметров таблиц пультов БУ в память USB-stick</source>
        <translation>Zapis parametrów tabel pilotów central do pamięci USB-stick</translation>
    </message>
    <message>
        <source>Запись привязки блока управления...</source>
        <translation>Zapis powiązania centrali...</translation>
    </message>
    <message>
        <source>Запись параметров автономных конфигураций...</source>
        <translation>Zapis parametrów konfiguracji autonomicznych...</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не завершена. Память USB-stick была очищена, и теперь в нем находится только часть конфигураций. Повторите запись конфигураций в USB-stick.</source>
        <translation>Zapis konfiguracji do USB-stick nie został zakończony. Pamięć USB-stick została wyczyszczona i zawiera teraz tylko część konfiguracji. Zapisz konfiguracje do USB-stick ponownie.</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не выполнена: USB-stick не подтвердил и не отклонил очистку памяти, и часть его памяти может быть уже очищена. Повторите запись конфигураций в USB-stick.</source>
        <translation>Zapis konfiguracji do USB-stick nie został wykonany: USB-stick ani nie potwierdził, ani nie odrzucił czyszczenia pamięci, a część jego pamięci może być już wyczyszczona. Zapisz konfiguracje do USB-stick ponownie.</translation>
    </message>
    <message>
        <source>Запись конфигураций в USB-stick не выполнена. Содержимое USB-stick не изменилось.</source>
        <translation>Zapis konfiguracji do USB-stick nie został wykonany. Zawartość USB-stick nie zmieniła się.</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Пароль не может быть пустым</source>
        <translation>Hasło nie może być puste</translation>
    </message>
    <message>
        <source>Введен слишком длинный пароль</source>
        <translation>Wprowadzone hasło jest za długie</translation>
    </message>
    <message>
        <source>Ввод текущего пароля</source>
        <translation>Bieżące hasło</translation>
    </message>
    <message>
        <source>Введите ваш текущий пароль полного доступа к USB-stick</source>
        <translation>Wprowadź bieżące hasło pełnego dostępu do USB-stick</translation>
    </message>
    <message>
        <source>Ввод нового пароля</source>
        <translation>Nowe hasło</translation>
    </message>
    <message>
        <source>Введите новый пароль полного доступа к USB-stick (6-10 символов)</source>
        <translation>Wprowadź nowe hasło pełnego dostępu do USB-stick (6-10 znaków)</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>Пароль должен быть длиной от 6 до 10 символов</source>
        <translation>Hasło musi mieć od 6 do 10 znaków</translation>
    </message>
    <message>
        <source>Повтор нового пароля</source>
        <translation>Powtórz nowe hasło</translation>
    </message>
    <message>
        <source>Повторно введите пароль полного доступа к USB-stick</source>
        <translation>Wprowadź ponownie hasło pełnego dostępu do USB-stick</translation>
    </message>
    <message>
        <source>Пароли не совпадают</source>
        <translation>Hasła nie są zgodne</translation>
    </message>
    <message>
        <source>Применение нового пароля</source>
        <translation>Ustawianie nowego hasła</translation>
    </message>
    <message>
        <source>Удаление текущего пароля</source>
        <translation>Usuwanie bieżącego hasła</translation>
    </message>
    <message>
        <source>Запрос прав доступа...</source>
        <translation>Sprawdzanie uprawnień dostępu...</translation>
    </message>
    <message>
        <source>Ввод пароля</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Введите пароль администратора для обеспечения полного доступа к USB-stick</source>
        <translation>Wprowadź hasło administratora, aby uzyskać pełny dostęp do USB-stick</translation>
    </message>
    <message>
        <source>Авторизация</source>
        <translation>Autoryzacja</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Błąd autoryzacji</translation>
    </message>
    <message>
        <source>Ошибка при авторизации: неверный пароль либо отмена операции пользователем</source>
        <translation>Błąd autoryzacji: nieprawidłowe hasło lub operacja anulowana przez użytkownika</translation>
    </message>
    <message>
        <source>Сброс авторизации</source>
        <translation>Kończenie autoryzacji</translation>
    </message>
    <message>
        <source>Ошибка сброса авторизации</source>
        <translation>Błąd kończenia autoryzacji</translation>
    </message>
    <message>
        <source>Текущий пароль удален, но новый пароль не установлен. USB-stick сейчас работает без пароля администратора.</source>
        <translation>Bieżące hasło zostało usunięte, ale nowe hasło nie zostało ustawione. USB-stick działa teraz bez hasła administratora.</translation>
    </message>
    <message>
        <source>Сброс забытого пароля...&lt;br&gt;Нажмите и удерживайте в течение 4 секунд на блоке управления кнопку для перехода в режим программирования. &lt;br&gt;Далее нажмите и держите в течение 1 секунды кнопку для сброса забытого пароля</source>
        <translation>Resetowanie zapomnianego hasła...&lt;br&gt;Naciśnij i przytrzymaj przez 4 sekundy przycisk na centrali, aby przejść do trybu programowania. &lt;br&gt;Następnie naciśnij i przytrzymaj przycisk przez 1 sekundę, aby zresetować zapomniane hasło</translation>
    </message>
    <message>
        <source>Журнал прочитан полностью</source>
        <translation>Dziennik odczytany w całości</translation>
    </message>
    <message>
        <source>Журнал прочитан не полностью</source>
        <translation>Dziennik odczytany częściowo</translation>
    </message>
    <message>
        <source>Текущие версии программного обеспечения</source>
        <translation>Bieżące wersje oprogramowania</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Pytanie</translation>
    </message>
    <message>
        <source>Для отображения в журнале имен владельцев пультов необходимо загрузить сведения о пультах из USB-stick в программу. Это может занять продолжительное время. Выполнить данную операцию перед запросом журнала БУ?</source>
        <translation>Aby w dzienniku wyświetlić nazwy właścicieli pilotów, należy najpierw wczytać do programu informacje o pilotach z USB-stick. Może to potrwać dłuższą chwilę. Wczytać je przed pobraniem dziennika centrali?</translation>
    </message>
    <message>
        <source>Чтение размеров журналов блока управления...</source>
        <translation>Odczyt rozmiarów dzienników centrali...</translation>
    </message>
    <message>
        <source>Чтение журнала блока управления...</source>
        <translation>Odczyt dziennika centrali...</translation>
    </message>
    <message>
        <source>: Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;</source>
        <translation>: Portivo v.%1; USB-stick v.%2; Tessel 4730 v.%3;</translation>
    </message>
    <message>
        <source>, поиск по &apos;%1&apos;</source>
        <translation>, wyszukiwanie &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Журнал блока управления</source>
        <translation>Dziennik centrali</translation>
    </message>
    <message>
        <source> &apos;%1&apos;</source>
        <translation> &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Поиск по журналу событий</source>
        <translation>Wyszukiwanie w dzienniku zdarzeń</translation>
    </message>
    <message>
        <source>Отображать события включения/отключения питания</source>
        <translation>Pokazuj zdarzenia włączenia/wyłączenia zasilania</translation>
    </message>
    <message>
        <source>Выбор файла txt</source>
        <translation>Wybierz plik TXT</translation>
    </message>
    <message>
        <source>Ошибка создания файла %1</source>
        <translation>Błąd tworzenia pliku %1</translation>
    </message>
    <message>
        <source>Журнал без фильтра</source>
        <translation>Dziennik bez filtra</translation>
    </message>
    <message>
        <source>Журнал с фильтром &apos;%1&apos;</source>
        <translation>Dziennik z filtrem &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Ошибка записи файла %1</source>
        <translation>Błąd zapisu pliku %1</translation>
    </message>
    <message>
        <source>Изменение режима работы USB-stick...</source>
        <translation>Zmiana trybu pracy USB-stick...</translation>
    </message>
    <message>
        <source>Выбор файла png</source>
        <translation>Wybierz plik PNG</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл %1</source>
        <translation>Nie udało się zapisać pliku %1</translation>
    </message>
    <message>
        <source>неизвестный владелец</source>
        <translation>nieznany właściciel</translation>
    </message>
    <message>
        <source>нажата в течение</source>
        <translation>wciśnięty przez</translation>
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
        <translation>zwolniony po</translation>
    </message>
    <message>
        <source>владелец &apos;%1&apos;</source>
        <translation>właściciel &apos;%1&apos;</translation>
    </message>
    <message>
        <source> Пульт №%1(%2, %3) отправил команду, которую не удалось раскодировать</source>
        <translation> Pilot nr %1 (%2, %3) wysłał polecenie, którego nie udało się zdekodować</translation>
    </message>
    <message>
        <source> Пульт №%1(%2, %3), кнопка %4 была %5 %6 секунд</source>
        <translation> Pilot nr %1 (%2, %3): przycisk %4 był %5 %6 s</translation>
    </message>
    <message>
        <source>Данный БУ содержит журналы следующих размеров %1,%2,%3. Метка времени %4</source>
        <translation>Ta centrala zawiera dzienniki o rozmiarach: %1, %2, %3. Znacznik czasu %4</translation>
    </message>
</context>
<context>
    <name>FileFilters</name>
    <message>
        <source>Файлы базы данных</source>
        <translation>Pliki bazy danych</translation>
    </message>
    <message>
        <source>Файлы пультов</source>
        <translation>Pliki pilotów</translation>
    </message>
    <message>
        <source>Изображения</source>
        <translation>Obrazy</translation>
    </message>
    <message>
        <source>Файлы прошивки</source>
        <translation>Pliki firmware</translation>
    </message>
    <message>
        <source>Все файлы</source>
        <translation>Wszystkie pliki</translation>
    </message>
    <message>
        <source>Текстовые файлы</source>
        <translation>Pliki tekstowe</translation>
    </message>
    <message>
        <source>Изображения PNG</source>
        <translation>Obrazy PNG</translation>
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
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Выполнение программы не будет прекращено из-за выполняемой операции в окне диалога. Закройте окно диалога.</source>
        <translation>Program nie zostanie zamknięty, ponieważ w oknie dialogowym trwa operacja. Zamknij okno dialogowe.</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Вы действительно хотите выйти из программы?</source>
        <translation>Czy na pewno chcesz zakończyć program?</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Хотите ее сохранить перед выходом?</source>
        <translation>Baza danych nie została zapisana do pliku. Zapisać ją przed zakończeniem?</translation>
    </message>
    <message>
        <source>База данных не сохранена в файл. Выход из программы отменен.</source>
        <translation>Baza danych nie została zapisana do pliku. Zakończenie programu anulowano.</translation>
    </message>
    <message>
        <source>Попытка запуска копии приложения с параметром %1</source>
        <translation>Próba uruchomienia kolejnej kopii programu z parametrem %1</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Polski</translation>
    </message>
    <message>
        <source>Выбран язык %1</source>
        <translation>Wybrano język %1</translation>
    </message>
    <message>
        <source>Сброс поиска</source>
        <translation>Wyczyść wyszukiwanie</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation>Otwórz...</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Zapisz jako...</translation>
    </message>
    <message>
        <source>Восстановить резервную копию...</source>
        <translation>Przywróć kopię zapasową...</translation>
    </message>
    <message>
        <source>Система контроля</source>
        <translation>System kontroli</translation>
    </message>
    <message>
        <source>Очистка памяти конфигураций USB-stick</source>
        <translation>Wyczyść pamięć konfiguracji USB-stick</translation>
    </message>
    <message>
        <source>Состояние памяти</source>
        <translation>Stan pamięci</translation>
    </message>
    <message>
        <source>Версия ПО</source>
        <translation>Wersja oprogramowania</translation>
    </message>
    <message>
        <source>Сохранить конфигурации в USB-stick</source>
        <translation>Zapisz konfiguracje w USB-stick</translation>
    </message>
    <message>
        <source>Загрузить конфигурации из USB-stick</source>
        <translation>Wczytaj konfiguracje z USB-stick</translation>
    </message>
    <message>
        <source>Администратор</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Установить новый пароль</source>
        <translation>Ustaw nowe hasło</translation>
    </message>
    <message>
        <source>Сбросить текущий пароль</source>
        <translation>Usuń bieżące hasło</translation>
    </message>
    <message>
        <source>Сбросить забытый пароль</source>
        <translation>Resetuj zapomniane hasło</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Tryb pracy</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>Aktualizacja</translation>
    </message>
    <message>
        <source>Опции режима работы</source>
        <translation>Opcje trybu pracy</translation>
    </message>
    <message>
        <source>Обновить компоненты системы...</source>
        <translation>Aktualizuj składniki systemu...</translation>
    </message>
    <message>
        <source>Обновить прошивку USB-stick из файла...</source>
        <translation>Aktualizuj firmware USB-stick z pliku...</translation>
    </message>
    <message>
        <source>Параметры программы</source>
        <translation>Opcje programu</translation>
    </message>
    <message>
        <source>Настройки программы...</source>
        <translation>Ustawienia programu...</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>O programie...</translation>
    </message>
    <message>
        <source>Как работать с программой</source>
        <translation>Jak korzystać z programu</translation>
    </message>
    <message>
        <source>Язык программы</source>
        <translation>Język programu</translation>
    </message>
    <message>
        <source>Параметры USB-stick</source>
        <translation>Parametry USB-stick</translation>
    </message>
    <message>
        <source>Режим работы без БУ</source>
        <translation>Praca bez centrali</translation>
    </message>
    <message>
        <source>Автономное подключение к БУ</source>
        <translation>Połączenie autonomiczne z centralą</translation>
    </message>
    <message>
        <source>Установить драйвер USB-stick...</source>
        <translation>Zainstaluj sterownik USB-stick...</translation>
    </message>
    <message>
        <source>Пульты</source>
        <translation>Piloty</translation>
    </message>
    <message>
        <source>Пульт</source>
        <translation>Pilot</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Tabela</translation>
    </message>
    <message>
        <source>Файл пультов</source>
        <translation>Plik pilotów</translation>
    </message>
    <message>
        <source>Фильтр пультов по владельцу(ключевые слова, введенные через пробел)</source>
        <translation>Filtr pilotów według właściciela (słowa kluczowe oddzielone spacjami)</translation>
    </message>
    <message>
        <source>Нет действий</source>
        <translation>Brak działań</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Редактировать</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Активировать</source>
        <translation>Aktywuj</translation>
    </message>
    <message>
        <source>Заблокировать</source>
        <translation>Zablokuj</translation>
    </message>
    <message>
        <source>Найти в базе</source>
        <translation>Znajdź w bazie</translation>
    </message>
    <message>
        <source>Загрузить из БУ...</source>
        <translation>Wczytaj z centrali...</translation>
    </message>
    <message>
        <source>Сохранить в БУ...</source>
        <translation>Zapisz w centrali...</translation>
    </message>
    <message>
        <source>Создать...</source>
        <translation>Utwórz...</translation>
    </message>
    <message>
        <source>Вставьте USB-stick...</source>
        <translation>Podłącz USB-stick...</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Владелец</source>
        <translation>Właściciel</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Параметры блока управления</source>
        <translation>Parametry centrali</translation>
    </message>
    <message>
        <source>Тип блока управления</source>
        <translation>Typ centrali</translation>
    </message>
    <message>
        <source>Набор параметров</source>
        <translation>Zestaw parametrów</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick</source>
        <translation>Zapisz w USB-stick</translation>
    </message>
    <message>
        <source>Сохранить в текущий БУ</source>
        <translation>Zapisz w bieżącej centrali</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick как...</source>
        <translation>Zapisz w USB-stick jako...</translation>
    </message>
    <message>
        <source>Восстановить заводской</source>
        <translation>Przywróć ustawienia fabryczne</translation>
    </message>
    <message>
        <source>Значение параметра</source>
        <translation>Wartość parametru</translation>
    </message>
    <message>
        <source>События радиоэфира</source>
        <translation>Zdarzenia radiowe</translation>
    </message>
    <message>
        <source>События</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Журнал блока управления</source>
        <translation>Dziennik centrali</translation>
    </message>
    <message>
        <source>Радиоэфир</source>
        <translation>Eter radiowy</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Dziennik</translation>
    </message>
    <message>
        <source>Загрузить из БУ</source>
        <translation>Wczytaj z centrali</translation>
    </message>
    <message>
        <source>Экспортировать...</source>
        <translation>Eksportuj...</translation>
    </message>
    <message>
        <source>Найти события...</source>
        <translation>Znajdź zdarzenia...</translation>
    </message>
    <message>
        <source>График</source>
        <translation>Wykres</translation>
    </message>
    <message>
        <source>Источник данных RSSI</source>
        <translation>Źródło danych RSSI</translation>
    </message>
    <message>
        <source>Блок управления</source>
        <translation>Centrala</translation>
    </message>
    <message>
        <source>USB-stick</source>
        <translation>USB-stick</translation>
    </message>
    <message>
        <source>Рекомендации к выбору системы пультов</source>
        <translation>Zalecenia dotyczące wyboru systemu pilotów</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Zapisz do pliku</translation>
    </message>
    <message>
        <source>Анализ последней минуты</source>
        <translation>Analiza ostatniej minuty</translation>
    </message>
    <message>
        <source>Анализ последних 10 минут</source>
        <translation>Analiza ostatnich 10 minut</translation>
    </message>
    <message>
        <source>Анализ последних 100 минут</source>
        <translation>Analiza ostatnich 100 minut</translation>
    </message>
    <message>
        <source>Отображать 1 минуту</source>
        <translation>Pokaż 1 minutę</translation>
    </message>
    <message>
        <source>Отображать 10 минут</source>
        <translation>Pokaż 10 minut</translation>
    </message>
    <message>
        <source>Отображать 100 минут</source>
        <translation>Pokaż 100 minut</translation>
    </message>
    <message>
        <source>Файл не найден: %1</source>
        <translation>Nie znaleziono pliku: %1</translation>
    </message>
    <message>
        <source>Обновление компонентов...</source>
        <translation>Aktualizacja składników...</translation>
    </message>
    <message>
        <source>Установка драйвера USB-stick</source>
        <translation>Instalacja sterownika USB-stick</translation>
    </message>
    <message>
        <source>Вы хотите установить/переустановить драйвер для USB-stick?(USB-stick должен быть подключен к компьютеру)</source>
        <translation>Czy chcesz zainstalować/ponownie zainstalować sterownik USB-stick? (USB-stick musi być podłączony do komputera.)</translation>
    </message>
    <message>
        <source>Сохранение</source>
        <translation>Zapisywanie</translation>
    </message>
    <message>
        <source>Файл %1 уже существует. Заменить его?</source>
        <translation>Plik %1 już istnieje. Zastąpić go?</translation>
    </message>
    <message>
        <source>Нет прав на порт USB-stick</source>
        <translation>Brak uprawnień do portu USB-stick</translation>
    </message>
    <message>
        <source>Порт USB-stick занят</source>
        <translation>Port USB-stick jest zajęty</translation>
    </message>
    <message>
        <source>Руководство пользователя</source>
        <translation>Instrukcja obsługi</translation>
    </message>
    <message>
        <source>Не удалось открыть руководство пользователя: не найдена программа для просмотра файлов PDF. Установите её или откройте файл руководства сами:
%1</source>
        <translation>Nie udało się otworzyć instrukcji obsługi: nie znaleziono programu do przeglądania plików PDF. Zainstaluj go lub otwórz plik instrukcji samodzielnie:
%1</translation>
    </message>
    <message>
        <source>Доступ к USB-stick</source>
        <translation>Dostęp do USB-stick</translation>
    </message>
    <message>
        <source>USB-stick подключен: программа работает с ним.</source>
        <translation>USB-stick jest podłączony: program z nim pracuje.</translation>
    </message>
</context>
<context>
    <name>OwnerPhotoReader</name>
    <message>
        <source>Не удалось открыть файл %1.</source>
        <translation>Nie udało się otworzyć pliku %1.</translation>
    </message>
    <message>
        <source>Изображение в файле %1 слишком большое: %2 × %3 пикселей. Фотография владельца может быть не больше %4 мегапикселей.</source>
        <translation>Obraz w pliku %1 jest za duży: %2 × %3 pikseli. Zdjęcie właściciela może mieć najwyżej %4 megapikseli.</translation>
    </message>
    <message>
        <source>%1 не является обычным файлом. Фотографию владельца можно прочитать только из файла изображения.</source>
        <translation>%1 nie jest zwykłym plikiem. Zdjęcie właściciela można odczytać tylko z pliku obrazu.</translation>
    </message>
    <message>
        <source>Файл %1 слишком большой: %2 МБ. Файл фотографии владельца может быть не больше %3 МБ.</source>
        <translation>Plik %1 jest za duży: %2 MB. Plik zdjęcia właściciela może mieć najwyżej %3 MB.</translation>
    </message>
    <message>
        <source>Файл %1 содержит изображение в формате %2. Фотографию владельца можно взять только из файла в формате JPEG, PNG или BMP.</source>
        <translation>Plik %1 zawiera obraz w formacie %2. Zdjęcie właściciela można wziąć tylko z pliku w formacie JPEG, PNG lub BMP.</translation>
    </message>
    <message>
        <source>Изображение в файле %1 (%2 × %3 пикселей) займёт при чтении %4 МБ памяти. Фотография владельца может занимать при чтении не больше %5 МБ.</source>
        <translation>Odczyt obrazu z pliku %1 (%2 × %3 pikseli) zająłby %4 MB pamięci. Odczyt zdjęcia właściciela może zająć najwyżej %5 MB.</translation>
    </message>
    <message>
        <source>Изображение JPEG в файле %1 записано более чем %2 проходами. Фотоаппараты записывают не больше нескольких десятков; такое изображение не читается.</source>
        <translation>Obraz JPEG w pliku %1 zapisano w więcej niż %2 przebiegach. Aparaty zapisują najwyżej kilkadziesiąt; taki obraz nie jest odczytywany.</translation>
    </message>
    <message>
        <source>Чтение изображения из файла %1 заняло больше %2 с и прервано.</source>
        <translation>Odczyt obrazu z pliku %1 trwał dłużej niż %2 s i został przerwany.</translation>
    </message>
    <message>
        <source>Файл %1 не удалось прочитать как изображение: он повреждён или не является фотографией в формате JPEG, PNG или BMP.</source>
        <translation>Nie udało się odczytać pliku %1 jako obrazu: jest uszkodzony lub nie jest zdjęciem w formacie JPEG, PNG lub BMP.</translation>
    </message>
</context>
<context>
    <name>ParameterView</name>
    <message>
        <source>Запрос данных...</source>
        <translation>Pobieranie danych...</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Недопустимые параметры устройства</source>
        <translation>Nieprawidłowe parametry urządzenia</translation>
    </message>
    <message>
        <source>Запрос параметров блока управления из USB-stick...</source>
        <translation>Odczyt parametrów centrali z USB-stick...</translation>
    </message>
    <message>
        <source>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры блока управления недоступны.</source>
        <translation>Nie udało się określić typu centrali &apos;%1&apos; na podstawie wersji jej firmware. Parametry centrali są niedostępne.</translation>
    </message>
    <message>
        <source>Запрос параметров блока управления...</source>
        <translation>Odczyt parametrów centrali...</translation>
    </message>
    <message>
        <source>Значение %1 параметра &apos;%2&apos; не может быть записано: допустимы значения от 0 до 255. Параметры не записаны.</source>
        <translation>Wartości %1 parametru &apos;%2&apos; nie można zapisać: dozwolone są wartości od 0 do 255. Parametry nie zostały zapisane.</translation>
    </message>
    <message>
        <source>Нет известных значений параметров для записи. Параметры не записаны.</source>
        <translation>Brak znanych wartości parametrów do zapisu. Parametry nie zostały zapisane.</translation>
    </message>
    <message>
        <source>Запись конфигурации параметров блока управления в USB-stick...</source>
        <translation>Zapis konfiguracji parametrów centrali do USB-stick...</translation>
    </message>
    <message>
        <source>Не удалось получить версию блока управления &apos;%1&apos;. Параметры не записаны.</source>
        <translation>Nie udało się odczytać wersji centrali &apos;%1&apos;. Parametry nie zostały zapisane.</translation>
    </message>
    <message>
        <source>Тип блока управления &apos;%1&apos; не удалось определить по версии его прошивки. Параметры не записаны.</source>
        <translation>Nie udało się określić typu centrali &apos;%1&apos; na podstawie wersji jej firmware. Parametry nie zostały zapisane.</translation>
    </message>
    <message>
        <source>Набор сохраняемых параметров не предназначен для данного блока управления.</source>
        <translation>Zapisywany zestaw parametrów nie jest przeznaczony dla tej centrali.</translation>
    </message>
    <message>
        <source>Запись параметров блока управления...</source>
        <translation>Zapis parametrów centrali...</translation>
    </message>
    <message>
        <source>Таблица параметров из файла</source>
        <translation>Tabela parametrów z pliku</translation>
    </message>
    <message>
        <source>Таблица параметров из USB-stick &apos;%1&apos;</source>
        <translation>Tabela parametrów z USB-stick &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Таблица параметров из резервной копии программы</source>
        <translation>Tabela parametrów z kopii zapasowej programu</translation>
    </message>
    <message>
        <source>Таблица параметров из блока управления &apos;%1&apos;</source>
        <translation>Tabela parametrów z centrali &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Pytanie</translation>
    </message>
    <message>
        <source>Восстановить заводские параметры блока управления &apos;%1&apos;? Текущие параметры блока управления будут заменены заводскими.</source>
        <translation>Przywrócić parametry fabryczne centrali &apos;%1&apos;? Bieżące parametry centrali zostaną zastąpione fabrycznymi.</translation>
    </message>
    <message>
        <source>Восстановление заводских настроек...</source>
        <translation>Przywracanie ustawień fabrycznych...</translation>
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
        <translation>O programie</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Zamknij</translation>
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
        <translation>Wersja programu</translation>
    </message>
    <message>
        <source>Назначение программы</source>
        <translation>Przeznaczenie programu</translation>
    </message>
    <message>
        <source>Организация доступа пультов %1 к блокам управления серии %2 посредством USB-stick</source>
        <translation>Zarządzanie dostępem pilotów %1 do central serii %2 za pomocą USB-stick</translation>
    </message>
    <message>
        <source>Лицензия</source>
        <translation>Licencja</translation>
    </message>
    <message>
        <source>Программа распространяется на условиях лицензии BSD из трёх пунктов: разрешается повторное распространение и использование как в виде исходного кода, так и в двоичной форме, с изменениями или без, при сохранении уведомления об авторском праве, этого списка условий и отказа от гарантий; имена авторов не могут использоваться для продвижения производных продуктов без их письменного разрешения. Программа предоставляется «как есть», без каких-либо гарантий.</source>
        <translation>Program jest rozpowszechniany na warunkach trzyklauzulowej licencji BSD: dozwolone jest ponowne rozpowszechnianie i używanie w postaci kodu źródłowego i binarnej, ze zmianami lub bez, pod warunkiem zachowania informacji o prawach autorskich, tej listy warunków i wyłączenia odpowiedzialności; nazwisk autorów nie wolno używać do promowania produktów pochodnych bez ich pisemnej zgody. Program jest dostarczany „w stanie, w jakim jest”, bez jakichkolwiek gwarancji.</translation>
    </message>
    <message>
        <source>Используемые внешние компоненты</source>
        <translation>Wykorzystane komponenty zewnętrzne</translation>
    </message>
    <message>
        <source>&lt;br&gt;1. Средства разработки и библиотеки Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;2. Библиотека QtSingleApplication для Qt5 (лицензия LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;3. Библиотека Qwt6 для Qt5 (лицензия Qwt License 1.0(LGPL 2.1 с исключениями)), &lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;qwt.sourceforge.io&lt;/a&gt;&lt;br&gt;4. Анимированные иконки (лицензия Free for personal and commercial use), &lt;a href=&quot;https://loading.io&quot;&gt;loading.io&lt;/a&gt;</source>
        <translation>&lt;br&gt;1. Narzędzia programistyczne i biblioteki Qt5 (licencja LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;2. Biblioteka QtSingleApplication dla Qt5 (licencja LGPL 2.1), &lt;a href=&quot;https://www.qt.io&quot;&gt;www.qt.io&lt;/a&gt;&lt;br&gt;3. Biblioteka Qwt6 dla Qt5 (licencja Qwt License 1.0 (LGPL 2.1 z wyjątkami)), &lt;a href=&quot;https://qwt.sourceforge.io&quot;&gt;qwt.sourceforge.io&lt;/a&gt;&lt;br&gt;4. Animowane ikony (licencja Free for personal and commercial use), &lt;a href=&quot;https://loading.io&quot;&gt;loading.io&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Разработчики:</source>
        <translation>Twórcy:</translation>
    </message>
    <message>
        <source>Программа Portivo - группа разработки программного обеспечения</source>
        <translation>Program Portivo - zespół programistów</translation>
    </message>
    <message>
        <source>USB-stick - группа разработки электроники</source>
        <translation>USB-stick - zespół konstruktorów elektroniki</translation>
    </message>
    <message>
        <source>Радиомодуль - группа разработки радиоустройств</source>
        <translation>Moduł radiowy - zespół konstruktorów urządzeń radiowych</translation>
    </message>
</context>
<context>
    <name>QAddEditRCDialog</name>
    <message>
        <source>Фото владельца</source>
        <translation>Zdjęcie właściciela</translation>
    </message>
    <message>
        <source>Новый пульт</source>
        <translation>Nowy pilot</translation>
    </message>
    <message>
        <source>Мастер добавления новых пультов</source>
        <translation>Kreator dodawania nowych pilotów</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Этап</source>
        <translation>Etap</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Прослушивание</source>
        <translation>Nasłuch</translation>
    </message>
    <message>
        <source>Повторный поиск</source>
        <translation>Szukaj ponownie</translation>
    </message>
    <message>
        <source>Выбор режима работы</source>
        <translation>Wybór trybu pracy</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Выбор фиксированной команды</source>
        <translation>Wybór stałego polecenia</translation>
    </message>
    <message>
        <source>Назначение владельца</source>
        <translation>Przypisanie właściciela</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Редактирование пульта</source>
        <translation>Edycja pilota</translation>
    </message>
    <message>
        <source>Редактирование свойств пульта</source>
        <translation>Edycja właściwości pilota</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Tryb pracy</translation>
    </message>
    <message>
        <source>Фиксированная команда</source>
        <translation>Stałe polecenie</translation>
    </message>
    <message>
        <source>Имя владельца</source>
        <translation>Nazwa właściciela</translation>
    </message>
    <message>
        <source>Обычный режим</source>
        <translation>Tryb normalny</translation>
    </message>
    <message>
        <source>Пешеходный режим</source>
        <translation>Tryb furtki</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Вверх&apos;</source>
        <translation>Stałe polecenie po naciśnięciu &apos;Góra&apos;</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Вниз&apos;</source>
        <translation>Stałe polecenie po naciśnięciu &apos;Dół&apos;</translation>
    </message>
    <message>
        <source>Фиксированная команда при нажатии &apos;Стоп&apos;</source>
        <translation>Stałe polecenie po naciśnięciu &apos;Stop&apos;</translation>
    </message>
    <message>
        <source>Пошаговое управление</source>
        <translation>Krok po kroku</translation>
    </message>
    <message>
        <source>Команда &apos;Вверх&apos;</source>
        <translation>Polecenie &apos;Góra&apos;</translation>
    </message>
    <message>
        <source>Команда &apos;Вниз&apos;</source>
        <translation>Polecenie &apos;Dół&apos;</translation>
    </message>
    <message>
        <source>Команда &apos;Стоп&apos;</source>
        <translation>Polecenie &apos;Stop&apos;</translation>
    </message>
    <message>
        <source>Адрес %1, группа %2 (%3)</source>
        <translation>Adres %1, grupa %2 (%3)</translation>
    </message>
    <message>
        <source>Прослушан</source>
        <translation>Odebrany</translation>
    </message>
    <message>
        <source>Не прослушан</source>
        <translation>Nieodebrany</translation>
    </message>
    <message>
        <source>Выбран</source>
        <translation>Wybrany</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>Niewybrany</translation>
    </message>
    <message>
        <source>Завершен</source>
        <translation>Zakończony</translation>
    </message>
    <message>
        <source>Не пройден</source>
        <translation>Niezakończony</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Информация о владельце пульта не должна быть длиннее 59 символов. Текущая длина </source>
        <translation>Informacje o właścicielu pilota nie mogą być dłuższe niż 59 znaków. Obecna długość: </translation>
    </message>
    <message>
        <source>Изменить фотографию</source>
        <translation>Zmień zdjęcie</translation>
    </message>
    <message>
        <source>Удалить фотографию</source>
        <translation>Usuń zdjęcie</translation>
    </message>
    <message>
        <source>Установить фотографию</source>
        <translation>Ustaw zdjęcie</translation>
    </message>
    <message>
        <source>Фотография владельца</source>
        <translation>Zdjęcie właściciela</translation>
    </message>
    <message>
        <source>Выберите одну из возможных операций над фотографией владельца пульта</source>
        <translation>Wybierz operację na zdjęciu właściciela pilota</translation>
    </message>
    <message>
        <source>Открытие фотографии</source>
        <translation>Otwórz zdjęcie</translation>
    </message>
    <message>
        <source>Установка режима работы</source>
        <translation>Ustawianie trybu pracy</translation>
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
        <translation>&lt;br&gt;- Aby dodać piloty %1%2%3, naciśnij i przytrzymaj przycisk na pilocie przez 4 sekundy.</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для добавления пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</source>
        <translation>&lt;br&gt;- Aby dodać piloty %1, naciśnij i przytrzymaj jeden przycisk, a następnie krótko naciśnij drugi.</translation>
    </message>
    <message>
        <source>. Для добавления пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</source>
        <translation>. Aby dodać piloty %1 3920-1, naciśnij i przytrzymaj przycisk na pilocie dłużej niż 6 sekund</translation>
    </message>
    <message>
        <source>Поиск нового пульта...%1%2</source>
        <translation>Wyszukiwanie nowego pilota...%1%2</translation>
    </message>
    <message>
        <source>Данный пульт уже зарегистрирован на пользователя &apos;%1&apos;.&lt;br&gt;Поиск пульта будет автоматически продолжен через несколько секунд.</source>
        <translation>Ten pilot jest już zarejestrowany na użytkownika &apos;%1&apos;.&lt;br&gt;Wyszukiwanie będzie automatycznie kontynuowane za kilka sekund.</translation>
    </message>
    <message>
        <source>Чтение фотографии...</source>
        <translation>Odczyt zdjęcia...</translation>
    </message>
</context>
<context>
    <name>QChoiceDialog</name>
    <message>
        <source>Выбор</source>
        <translation>Wybierz</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>QConfigTreeWidget</name>
    <message>
        <source>Наборы пультов</source>
        <translation>Zestawy pilotów</translation>
    </message>
    <message>
        <source>набор пультов</source>
        <translation>zestaw pilotów</translation>
    </message>
    <message>
        <source>Наборы параметров</source>
        <translation>Zestawy parametrów</translation>
    </message>
    <message>
        <source>набор параметров</source>
        <translation>zestaw parametrów</translation>
    </message>
    <message>
        <source>Блоки управления</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>блок управления</source>
        <translation>centrala</translation>
    </message>
    <message>
        <source>Добавить %1</source>
        <translation>Dodaj: %1</translation>
    </message>
    <message>
        <source>
Адрес %1</source>
        <translation>
Adres %1</translation>
    </message>
    <message>
        <source>
Привязан к пультам &apos;%1&apos;</source>
        <translation>
Powiązana z pilotami &apos;%1&apos;</translation>
    </message>
    <message>
        <source>
Привязаны к БУ &apos;%1&apos;</source>
        <translation>
Powiązane z centralą &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Пульты</source>
        <translation>Piloty</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parametry</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Dziennik</translation>
    </message>
    <message>
        <source>Неизвестны результаты последней синхронизации набора пультов с блоком управления</source>
        <translation>Wynik ostatniej synchronizacji zestawu pilotów z centralą jest nieznany</translation>
    </message>
    <message>
        <source>Набор пультов обновлен в блоке управления</source>
        <translation>Zestaw pilotów w centrali jest aktualny</translation>
    </message>
    <message>
        <source>Необходимо обновление набора пультов в блоке управления</source>
        <translation>Zestaw pilotów w centrali wymaga aktualizacji</translation>
    </message>
    <message>
        <source>Содержимое файла</source>
        <translation>Zawartość pliku</translation>
    </message>
    <message>
        <source>Содержимое USB-stick</source>
        <translation>Zawartość USB-stick</translation>
    </message>
    <message>
        <source>Содержимое блока управления</source>
        <translation>Zawartość centrali</translation>
    </message>
    <message>
        <source>Автономный режим работы USB-stick</source>
        <translation>Tryb autonomiczny USB-stick</translation>
    </message>
    <message>
        <source>Режим работы USB-stick с БУ</source>
        <translation>Tryb pracy USB-stick z centralą</translation>
    </message>
    <message>
        <source>набор автономной работы</source>
        <translation>zestaw pracy autonomicznej</translation>
    </message>
    <message>
        <source>набора пультов</source>
        <translation>zestawu pilotów</translation>
    </message>
    <message>
        <source>набора параметров</source>
        <translation>zestawu parametrów</translation>
    </message>
    <message>
        <source>блока управления</source>
        <translation>centrali</translation>
    </message>
    <message>
        <source>набора автономной работы</source>
        <translation>zestawu pracy autonomicznej</translation>
    </message>
    <message>
        <source>Переименовать %1</source>
        <translation>Zmień nazwę: %1</translation>
    </message>
    <message>
        <source>Удалить %1</source>
        <translation>Usuń: %1</translation>
    </message>
    <message>
        <source>Сохранить в блок управления...</source>
        <translation>Zapisz w centrali...</translation>
    </message>
    <message>
        <source>Очистить память пультов</source>
        <translation>Wyczyść pamięć pilotów</translation>
    </message>
    <message>
        <source>Восстановить заводские параметры</source>
        <translation>Przywróć parametry fabryczne</translation>
    </message>
    <message>
        <source>Сохранить пульты в USB-stick...</source>
        <translation>Zapisz piloty w USB-stick...</translation>
    </message>
    <message>
        <source>Сохранить параметры в USB-stick...</source>
        <translation>Zapisz parametry w USB-stick...</translation>
    </message>
    <message>
        <source>Заново установить связь с БУ</source>
        <translation>Ponownie nawiąż połączenie z centralą</translation>
    </message>
    <message>
        <source>Сохранить в USB-stick...</source>
        <translation>Zapisz w USB-stick...</translation>
    </message>
    <message>
        <source>Имя %1</source>
        <translation>Nazwa %1</translation>
    </message>
    <message>
        <source>Введите имя %1 (от 1 до 15 символов)</source>
        <translation>Wprowadź nazwę %1 (od 1 do 15 znaków)</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Имя %1 должно содержать от 1 до 15 символов. Длина введенного имени - %2</source>
        <translation>Nazwa %1 musi mieć od 1 do 15 znaków. Długość wprowadzonej nazwy: %2</translation>
    </message>
    <message>
        <source>%1 с данным именем уже существует</source>
        <translation>Istnieje już %1 o tej nazwie</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить %1?</source>
        <translation>Czy na pewno chcesz usunąć: %1?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>QDatabase_Manager</name>
    <message>
        <source>. Невозможно выполнить sql транзакцию</source>
        <translation>. Nie można wykonać transakcji SQL</translation>
    </message>
</context>
<context>
    <name>QDbManipulator</name>
    <message>
        <source>Ошибка открытия файла </source>
        <translation>Błąd otwarcia pliku </translation>
    </message>
    <message>
        <source>Файл слишком большой для файла базы данных или файла пультов: </source>
        <translation>Plik jest za duży jak na plik bazy danych lub plik pilotów: </translation>
    </message>
    <message>
        <source>Ошибка записи файла </source>
        <translation>Błąd zapisu pliku </translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации пультов в файле.</source>
        <translation>Błędny numer konfiguracji pilotów w pliku.</translation>
    </message>
    <message>
        <source>Количество конфигураций пультов в файле выше допустимого.</source>
        <translation>Plik zawiera więcej konfiguracji pilotów, niż jest to dozwolone.</translation>
    </message>
    <message>
        <source>Конфигурация пультов &apos;%1&apos; (%2)</source>
        <translation>Konfiguracja pilotów &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>: пропущено пультов сверх %1: %2</source>
        <translation>: pominięto pilotów ponad %1: %2</translation>
    </message>
    <message>
        <source>: пропущено повторяющихся пультов (тот же адрес и тип): %1</source>
        <translation>: pominięto powtarzające się piloty (ten sam adres i typ): %1</translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации параметров в файле.</source>
        <translation>Błędny numer konfiguracji parametrów w pliku.</translation>
    </message>
    <message>
        <source>Количество конфигураций параметров в файле выше допустимого.</source>
        <translation>Plik zawiera więcej konfiguracji parametrów, niż jest to dozwolone.</translation>
    </message>
    <message>
        <source>Ошибочный номер конфигурации блока управления в файле.</source>
        <translation>Błędny numer konfiguracji centrali w pliku.</translation>
    </message>
    <message>
        <source>Количество блоков управления в файле выше допустимого.</source>
        <translation>Plik zawiera więcej central, niż jest to dozwolone.</translation>
    </message>
    <message>
        <source>Неверный формат файла </source>
        <translation>Nieprawidłowy format pliku </translation>
    </message>
    <message>
        <source>Файл скрипта не содержит данных о пультах</source>
        <translation>Plik pilotów nie zawiera danych o pilotach</translation>
    </message>
    <message>
        <source>Ошибка чтения файла </source>
        <translation>Błąd odczytu pliku </translation>
    </message>
    <message>
        <source>объект не закрыт</source>
        <translation>obiekt nie jest zamknięty</translation>
    </message>
    <message>
        <source>после имени нет двоеточия</source>
        <translation>brak dwukropka po nazwie</translation>
    </message>
    <message>
        <source>массив не закрыт</source>
        <translation>tablica nie jest zamknięta</translation>
    </message>
    <message>
        <source>между значениями нет запятой</source>
        <translation>brak przecinka między wartościami</translation>
    </message>
    <message>
        <source>недопустимое значение</source>
        <translation>niedozwolona wartość</translation>
    </message>
    <message>
        <source>файл обрывается на числе</source>
        <translation>plik urywa się na liczbie</translation>
    </message>
    <message>
        <source>недопустимое число</source>
        <translation>niedozwolona liczba</translation>
    </message>
    <message>
        <source>недопустимая escape-последовательность в тексте</source>
        <translation>niedozwolona sekwencja ucieczki w tekście</translation>
    </message>
    <message>
        <source>текст не в кодировке UTF-8</source>
        <translation>tekst nie jest w kodowaniu UTF-8</translation>
    </message>
    <message>
        <source>текст не закрыт кавычкой</source>
        <translation>tekst nie jest zamknięty cudzysłowem</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>zbyt głębokie zagnieżdżenie</translation>
    </message>
    <message>
        <source>лишние данные после конца документа</source>
        <translation>nadmiarowe dane po końcu dokumentu</translation>
    </message>
    <message>
        <source>ошибка разбора</source>
        <translation>błąd analizy</translation>
    </message>
    <message>
        <source>Файл пуст: </source>
        <translation>Plik jest pusty: </translation>
    </message>
    <message>
        <source>Ошибка в файле %1 (строка %2, символ %3): %4</source>
        <translation>Błąd w pliku %1 (wiersz %2, znak %3): %4</translation>
    </message>
    <message>
        <source>Конфигурация параметров &apos;%1&apos; (%2)</source>
        <translation>Konfiguracja parametrów &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>, параметр %1 не загружен: %2</source>
        <translation>, parametr %1 nie został wczytany: %2</translation>
    </message>
    <message>
        <source>владелец пульта %1 длиннее %2 байт, USB-stick сохранит только его начало</source>
        <translation>właściciel pilota %1 jest dłuższy niż %2 bajtów, USB-stick zapisze tylko jego początek</translation>
    </message>
    <message>
        <source>ещё пультов с владельцем длиннее %1 байт: %2</source>
        <translation>kolejnych pilotów z właścicielem dłuższym niż %1 bajtów: %2</translation>
    </message>
    <message>
        <source>: не загружено ещё параметров: %1</source>
        <translation>: nie wczytano kolejnych parametrów: %1</translation>
    </message>
    <message>
        <source>Конфигурация пультов %1</source>
        <translation>Konfiguracja pilotów %1</translation>
    </message>
    <message>
        <source>Конфигурация параметров %1</source>
        <translation>Konfiguracja parametrów %1</translation>
    </message>
    <message>
        <source>Блок управления %1</source>
        <translation>Sterownik %1</translation>
    </message>
    <message>
        <source>: имя пустое</source>
        <translation>: nazwa jest pusta</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; длиннее %2 символов</source>
        <translation>: nazwa &apos;%1&apos; jest dłuższa niż %2 znaków</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; длиннее %2 байт, USB-stick сохранит только его начало</source>
        <translation>: nazwa &apos;%1&apos; jest dłuższa niż %2 bajtów, USB-stick zapisze tylko jej początek</translation>
    </message>
    <message>
        <source>: имя &apos;%1&apos; уже носит конфигурация %2 того же вида</source>
        <translation>: nazwę &apos;%1&apos; nosi już konfiguracja %2 tego samego rodzaju</translation>
    </message>
    <message>
        <source>Группа конфигураций неизвестного типа &apos;%1&apos; не загружена, конфигураций в ней: %2</source>
        <translation>Grupa konfiguracji nieznanego typu &apos;%1&apos; nie została wczytana, konfiguracji w niej: %2</translation>
    </message>
    <message>
        <source>Группа конфигураций &apos;%1&apos; встречается в файле %2 раз: загружена только последняя, не загружено конфигураций из прежних: %3</source>
        <translation>Grupa konfiguracji &apos;%1&apos; występuje w pliku %2 razy: wczytano tylko ostatnią, nie wczytano konfiguracji z poprzednich: %3</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2</source>
        <translation>Dodatkowe dane pilotów nie zostały wczytane: %1 bajtów, a USB-stick mieści najwyżej %2</translation>
    </message>
    <message>
        <source>Не загружено ещё групп конфигураций неизвестного типа: %1</source>
        <translation>Nie wczytano kolejnych grup konfiguracji nieznanego typu: %1</translation>
    </message>
    <message>
        <source>Файл %1 содержит больше пультов, чем вмещает USB-stick (не более %2). Файл не загружен.</source>
        <translation>Plik %1 zawiera więcej pilotów, niż mieści USB-stick (najwyżej %2). Plik nie został wczytany.</translation>
    </message>
    <message>
        <source>Блок управления &apos;%1&apos; (%2)</source>
        <translation>Sterownik &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>, пульт %1: %2 %3 → %4 (всего преобразовано: %5)</source>
        <translation>, pilot %1: %2 %3 → %4 (przekształcono łącznie: %5)</translation>
    </message>
    <message>
        <source>Пульт %1: %2 %3 → %4 (всего преобразовано: %5)</source>
        <translation>Pilot %1: %2 %3 → %4 (przekształcono łącznie: %5)</translation>
    </message>
    <message>
        <source>: %1 %2 → %3 (всего преобразовано: %4)</source>
        <translation>: %1 %2 → %3 (przekształcono łącznie: %4)</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов, байт %1: %2 → %3 (всего преобразовано: %4)</source>
        <translation>Dodatkowe dane pilotów, bajt %1: %2 → %3 (przekształcono łącznie: %4)</translation>
    </message>
    <message>
        <source>, пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</source>
        <translation>, pilot %1: wpis %2 nie jest obiektem, pilot przyjęto z poprzednimi wartościami (łącznie takich wpisów: %3)</translation>
    </message>
    <message>
        <source>Пульт %1: запись %2 не является объектом, пульт взят с прежними значениями (всего таких записей: %3)</source>
        <translation>Pilot %1: wpis %2 nie jest obiektem, pilot przyjęto z poprzednimi wartościami (łącznie takich wpisów: %3)</translation>
    </message>
    <message>
        <source>, параметр %1: %2 → %3 (всего преобразовано: %4)</source>
        <translation>, parametr %1: %2 → %3 (przekształcono łącznie: %4)</translation>
    </message>
</context>
<context>
    <name>QDesktopLauncher</name>
    <message>
        <source>Файл программы установки %1 не найден</source>
        <translation>Nie znaleziono pliku instalatora %1</translation>
    </message>
    <message>
        <source>Не удалось запустить программу установки %1 (код %2)</source>
        <translation>Nie udało się uruchomić instalatora %1 (kod %2)</translation>
    </message>
    <message>
        <source>Программа установки запускается только в Windows</source>
        <translation>Instalator działa tylko w systemie Windows</translation>
    </message>
</context>
<context>
    <name>QDeviceParamsConfiguration</name>
    <message>
        <source>Отключено</source>
        <translation>Wyłączone</translation>
    </message>
    <message>
        <source>Включено</source>
        <translation>Włączone</translation>
    </message>
    <message>
        <source>Импульсный режим работы</source>
        <translation>Tryb pracy impulsowej</translation>
    </message>
    <message>
        <source>Режим предварительного включения проблесковой лампы</source>
        <translation>Tryb wstępnego włączenia lampy ostrzegawczej</translation>
    </message>
    <message>
        <source>Фототест перед работой</source>
        <translation>Test fotokomórek przed ruchem</translation>
    </message>
    <message>
        <source>Фототест выключен</source>
        <translation>Test fotokomórek wyłączony</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на закрытие и на открытие</source>
        <translation>Test włączony dla fotokomórek zamykania i otwierania</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на закрытие</source>
        <translation>Test włączony dla fotokomórek zamykania</translation>
    </message>
    <message>
        <source>Фототест включен для фотоэлементов на открытие</source>
        <translation>Test włączony dla fotokomórek otwierania</translation>
    </message>
    <message>
        <source>Увеличение времени старта на максимальном усилии</source>
        <translation>Wydłużony start z maksymalną siłą</translation>
    </message>
    <message>
        <source>Выбор работы входа</source>
        <translation>Wybór typu wejścia listwy</translation>
    </message>
    <message>
        <source>Оптокрай</source>
        <translation>Listwa optyczna</translation>
    </message>
    <message>
        <source>Резистивный край</source>
        <translation>Listwa rezystancyjna</translation>
    </message>
    <message>
        <source>Режим коллективного использования</source>
        <translation>Tryb wielorodzinny</translation>
    </message>
    <message>
        <source>Закрытие после подачи питания</source>
        <translation>Zamknięcie po włączeniu zasilania</translation>
    </message>
    <message>
        <source>Разрешение режима пешеходной калитки</source>
        <translation>Zezwolenie na tryb furtki</translation>
    </message>
    <message>
        <source>Рабочее усилие (диммирование)</source>
        <translation>Siła robocza (regulacja mocy)</translation>
    </message>
    <message>
        <source>Диапазон 1 - 30:	</source>
        <translation>Zakres 1 - 30:	</translation>
    </message>
    <message>
        <source>Время движения на рабочем усилии</source>
        <translation>Czas ruchu z siłą roboczą</translation>
    </message>
    <message>
        <source>Диапазон 2 - 99 сек.:	</source>
        <translation>Zakres 2 - 99 s:	</translation>
    </message>
    <message>
        <source>сек.</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Время замедления</source>
        <translation>Czas zwalniania</translation>
    </message>
    <message>
        <source>Диапазон 0 - 10 сек.:	</source>
        <translation>Zakres 0 - 10 s:	</translation>
    </message>
    <message>
        <source>Время торможения (включения реверса)</source>
        <translation>Czas hamowania (włączenia rewersu)</translation>
    </message>
    <message>
        <source>Диапазон 0 - 0.4 сек.:	</source>
        <translation>Zakres 0 - 0.4 s:	</translation>
    </message>
    <message>
        <source>Время паузы перед автозакрытием</source>
        <translation>Czas przerwy przed automatycznym zamknięciem</translation>
    </message>
    <message>
        <source>Диапазон 0 - 99 сек.:	</source>
        <translation>Zakres 0 - 99 s:	</translation>
    </message>
    <message>
        <source>Режим “закрыть через 5 сек. после фото”</source>
        <translation>Tryb „zamknij 5 s po fotokomórce”</translation>
    </message>
    <message>
        <source>Время открытия пешеходной калитки</source>
        <translation>Czas otwarcia furtki</translation>
    </message>
    <message>
        <source>Диапазон 3 - 11 сек.:	</source>
        <translation>Zakres 3 - 11 s:	</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Tryb pracy</translation>
    </message>
    <message>
        <source>Короткой команды</source>
        <translation>Krótkie polecenie</translation>
    </message>
    <message>
        <source>Роллетный</source>
        <translation>Roletowy</translation>
    </message>
    <message>
        <source>Жалюзийный</source>
        <translation>Żaluzjowy</translation>
    </message>
    <message>
        <source>Непрерывной команды</source>
        <translation>Polecenie ciągłe</translation>
    </message>
    <message>
        <source>Длительность команды для режима &apos;Короткой команды&apos;</source>
        <translation>Czas trwania polecenia w trybie &apos;Krótkie polecenie&apos;</translation>
    </message>
    <message>
        <source>Диапазон 0.5 - 3 сек.:	</source>
        <translation>Zakres 0.5 - 3 s:	</translation>
    </message>
    <message>
        <source>Длительность команды для режима &apos;Роллетный&apos; и &apos;Жалюзийный&apos;</source>
        <translation>Czas trwania polecenia w trybach &apos;Roletowy&apos; i &apos;Żaluzjowy&apos;</translation>
    </message>
    <message>
        <source>Диапазон 1 - 180 сек.:	</source>
        <translation>Zakres 1 - 180 s:	</translation>
    </message>
    <message>
        <source>Дальность управления Tessel 4730 с пультов</source>
        <translation>Zasięg sterowania Tessel 4730 z pilotów</translation>
    </message>
    <message>
        <source>Диапазон 1 - 100 %.:	</source>
        <translation>Zakres 1 - 100 %:	</translation>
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
        <translation>Wyłączenie zasilania centrali</translation>
    </message>
    <message>
        <source>Включение питания блока управления</source>
        <translation>Włączenie zasilania centrali</translation>
    </message>
    <message>
        <source>Окончание</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Początek</translation>
    </message>
    <message>
        <source>; Владелец: %1</source>
        <translation>; Właściciel: %1</translation>
    </message>
    <message>
        <source>Запись пульта №</source>
        <translation>Zapis pilota nr </translation>
    </message>
    <message>
        <source>Удаление пульта №</source>
        <translation>Usunięcie pilota nr </translation>
    </message>
    <message>
        <source>Редактирование пульта №</source>
        <translation>Edycja pilota nr </translation>
    </message>
    <message>
        <source>Блокировка пульта №</source>
        <translation>Blokada pilota nr </translation>
    </message>
    <message>
        <source>Разблокировка пульта №</source>
        <translation>Odblokowanie pilota nr </translation>
    </message>
    <message>
        <source>Очистка памяти пультов.</source>
        <translation>Wyczyszczenie pamięci pilotów.</translation>
    </message>
    <message>
        <source>Неизвестная операция с пультом №</source>
        <translation>Nieznana operacja z pilotem nr </translation>
    </message>
    <message>
        <source>(USB-stick №%1)</source>
        <translation>(USB-stick nr %1)</translation>
    </message>
    <message>
        <source>Выполнение команды с клавиши блока управления</source>
        <translation>Polecenie z przycisku centrali</translation>
    </message>
    <message>
        <source>Выполнение команды пульта %1(%2%3)</source>
        <translation>Polecenie z pilota %1 (%2%3)</translation>
    </message>
    <message>
        <source>%1 дн. </source>
        <translation>%1 dn. </translation>
    </message>
    <message>
        <source>%1 ч. </source>
        <translation>%1 godz. </translation>
    </message>
    <message>
        <source>%1 мин. </source>
        <translation>%1 min. </translation>
    </message>
    <message>
        <source>%1 сек.</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Поломка предохранителя на 24В</source>
        <translation>Przepalony bezpiecznik 24 V</translation>
    </message>
    <message>
        <source>Поломка предохранителя на 12В</source>
        <translation>Przepalony bezpiecznik 12 V</translation>
    </message>
    <message>
        <source>Ошибка низкого напряжения питания:%1</source>
        <translation>Za niskie napięcie zasilania:%1</translation>
    </message>
    <message>
        <source>Ошибка высокого напряжения питания:%1</source>
        <translation>Za wysokie napięcie zasilania:%1</translation>
    </message>
    <message>
        <source>Ошибка состояния концевиков блока управления:%1</source>
        <translation>Błąd stanu wyłączników krańcowych centrali:%1</translation>
    </message>
    <message>
        <source>Ошибка резистивного края</source>
        <translation>Błąd listwy rezystancyjnej</translation>
    </message>
    <message>
        <source>Обновление прошивки с версии %1.(USB-stick №%2)</source>
        <translation>Aktualizacja firmware z wersji %1. (USB-stick nr %2)</translation>
    </message>
    <message>
        <source>Журнал %1 очищен с USB-stick %2</source>
        <translation>Dziennik %1 wyczyszczony z USB-stick %2</translation>
    </message>
    <message>
        <source>Сжатие журнала</source>
        <translation>Kompresja dziennika</translation>
    </message>
    <message>
        <source>Изменение настроек блока управления с USB-stick %1</source>
        <translation>Zmiana ustawień centrali z USB-stick %1</translation>
    </message>
    <message>
        <source>Синхронизация времени с ПК: метка времени %1</source>
        <translation>Synchronizacja czasu z komputerem: znacznik czasu %1</translation>
    </message>
    <message>
        <source>Сервисный доступ к блоку управления</source>
        <translation>Dostęp serwisowy do centrali</translation>
    </message>
    <message>
        <source>Обнаружение ошибок целостности памяти</source>
        <translation>Wykryto błędy integralności pamięci</translation>
    </message>
    <message>
        <source>USB-stick %1 удален из блока управления</source>
        <translation>USB-stick %1 usunięty z centrali</translation>
    </message>
    <message>
        <source>USB-stick %1 добавлен в блок управления</source>
        <translation>USB-stick %1 dodany do centrali</translation>
    </message>
    <message>
        <source>Переполнение внутреннего счетчика времени</source>
        <translation>Przepełnienie wewnętrznego licznika czasu</translation>
    </message>
    <message>
        <source>Переполнение счетчика времени</source>
        <translation>Przepełnienie licznika czasu</translation>
    </message>
    <message>
        <source>Неизвестное событие %1</source>
        <translation>Nieznane zdarzenie %1</translation>
    </message>
    <message>
        <source>Через %1 : %2</source>
        <translation>%1 później : %2</translation>
    </message>
    <message>
        <source>За %1 : %2</source>
        <translation>%1 wcześniej : %2</translation>
    </message>
</context>
<context>
    <name>QExeFlashConfiguration</name>
    <message>
        <source>Пусто</source>
        <translation>Puste</translation>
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
        <translation>Nieznany</translation>
    </message>
    <message>
        <source>%1, %2.%3.%4.%5,
Размер %6 байт</source>
        <translation>%1, %2.%3.%4.%5,
Rozmiar %6 bajtów</translation>
    </message>
</context>
<context>
    <name>QFilterDialog</name>
    <message>
        <source>Применить</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>QFlashUpdater</name>
    <message>
        <source>Файл повреждён или не является файлом прошивки.</source>
        <translation>Plik jest uszkodzony lub nie jest plikiem firmware.</translation>
    </message>
    <message>
        <source>Файл не удалось открыть для чтения.</source>
        <translation>Nie udało się otworzyć pliku do odczytu.</translation>
    </message>
    <message>
        <source>Файл больше допустимого для файла прошивки (%1 МБайт).</source>
        <translation>Plik jest większy, niż dopuszczalny dla pliku firmware (%1 MB).</translation>
    </message>
    <message>
        <source>Номер ячейки блока управления вне пределов от 0 до 15.</source>
        <translation>Numer gniazda sterownika jest poza zakresem od 0 do 15.</translation>
    </message>
</context>
<context>
    <name>QInterface_Manager</name>
    <message>
        <source>Открыт порт </source>
        <translation>Otwarto port </translation>
    </message>
    <message>
        <source>Ошибка открытия порта </source>
        <translation>Błąd otwarcia portu </translation>
    </message>
</context>
<context>
    <name>QMemoryStatusDialog</name>
    <message>
        <source>Состояние памяти</source>
        <translation>Stan pamięci</translation>
    </message>
    <message>
        <source>Память устройств</source>
        <translation>Pamięć urządzeń</translation>
    </message>
    <message>
        <source>USB-stick, пульты</source>
        <translation>USB-stick, piloty</translation>
    </message>
    <message>
        <source>Устройство</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Занято:</source>
        <translation>Zajęte:</translation>
    </message>
    <message>
        <source>Свободно:</source>
        <translation>Wolne:</translation>
    </message>
    <message>
        <source>Емкость:</source>
        <translation>Pojemność:</translation>
    </message>
</context>
<context>
    <name>QModem</name>
    <message>
        <source>Принят неверный ответ от USB-stick</source>
        <translation>Odebrano nieprawidłową odpowiedź z USB-stick</translation>
    </message>
    <message>
        <source>Произошло повреждение интерфейса USB. Связь с USB-stick нестабильная.</source>
        <translation>Wystąpiła awaria interfejsu USB. Połączenie z USB-stick jest niestabilne.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей внутренней ошибке при обновлении программного обеспечения.</source>
        <translation>USB-stick zgłosił błąd wewnętrzny podczas aktualizacji oprogramowania.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей внутренней ошибке при обработке системной команды.</source>
        <translation>USB-stick zgłosił błąd wewnętrzny podczas przetwarzania polecenia systemowego.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении пульта с внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas odczytu pilota z pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи пульта во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas zapisu pilota do pamięci wewnętrznej. Najczęstsze przyczyny: brak wolnego miejsca w pamięci wewnętrznej lub uszkodzona struktura pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при удалении из внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas usuwania z pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при изменении заблокированности пульта во внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas zmiany blokady pilota w pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при форматировании внутренней памяти. Возможно, память USB-stick повреждена.</source>
        <translation>USB-stick zgłosił błąd podczas formatowania pamięci wewnętrznej. Pamięć USB-stick może być uszkodzona.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas zapisu centrali do pamięci wewnętrznej. Najczęstsze przyczyny: brak wolnego miejsca w pamięci wewnętrznej lub uszkodzona struktura pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи пульта из блока управления во внутреннюю память. Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти. Операция копирования остановлена.</source>
        <translation>USB-stick zgłosił błąd podczas zapisu pilota z centrali do pamięci wewnętrznej. Najczęstsze przyczyny: brak wolnego miejsca w pamięci wewnętrznej lub uszkodzona struktura pamięci wewnętrznej. Kopiowanie zostało przerwane.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи параметров во внутреннюю память.</source>
        <translation>USB-stick zgłosił błąd podczas zapisu parametrów do pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при форматировании памяти пультов.</source>
        <translation>USB-stick zgłosił błąd podczas formatowania pamięci pilotów.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении данных конфигураций из внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas odczytu danych konfiguracji z pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при сохранении данных конфигураций во внутреннюю память.</source>
        <translation>USB-stick zgłosił błąd podczas zapisywania danych konfiguracji w pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при удалении конфигурации из внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas usuwania konfiguracji z pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при создании новой конфигурации во внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas tworzenia nowej konfiguracji w pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при чтении дополнительной информации о пультах из внутренней памяти.</source>
        <translation>USB-stick zgłosił błąd podczas odczytu dodatkowych informacji o pilotach z pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о возникшей ошибке при записи дополнительной информации о пультах во внутреннюю память.</source>
        <translation>USB-stick zgłosił błąd podczas zapisu dodatkowych informacji o pilotach do pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о внутренней ошибке при обработке команды/запроса.</source>
        <translation>USB-stick zgłosił błąd wewnętrzny podczas przetwarzania polecenia/zapytania.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о некорректных данных в команде/запросе.</source>
        <translation>USB-stick zgłosił nieprawidłowe dane w poleceniu/zapytaniu.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что не поддерживает текущий тип команды для обновления программного обеспечения.</source>
        <translation>USB-stick zgłosił, że nie obsługuje tego typu polecenia aktualizacji oprogramowania.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что не поддерживает текущую системную команду.</source>
        <translation>USB-stick zgłosił, że nie obsługuje tego polecenia systemowego.</translation>
    </message>
    <message>
        <source>USB-stick сообщил о том, что удаляемый пульт не обнаружен во внутренней памяти.</source>
        <translation>USB-stick zgłosił, że usuwanego pilota nie ma w pamięci wewnętrznej.</translation>
    </message>
    <message>
        <source>Блок управления содержит дубликат одного и того же пульта. Операция копирования остановлена.</source>
        <translation>Centrala zawiera duplikat tego samego pilota. Kopiowanie zostało przerwane.</translation>
    </message>
    <message>
        <source>USB-stick не содержит конфигурацию, которую вы хотите сделать текущей.</source>
        <translation>USB-stick nie zawiera konfiguracji, którą chcesz ustawić jako bieżącą.</translation>
    </message>
    <message>
        <source>USB-stick не поддерживает данный вид операций.</source>
        <translation>USB-stick nie obsługuje tego rodzaju operacji.</translation>
    </message>
    <message>
        <source>Блок управления не ответил на запросы/команды USB-stick.</source>
        <translation>Centrala nie odpowiedziała na zapytania/polecenia USB-stick.</translation>
    </message>
    <message>
        <source>Неверный пароль для режима Администратор.</source>
        <translation>Nieprawidłowe hasło dla trybu Administrator.</translation>
    </message>
    <message>
        <source>У вас отсутствуют привилегии для выполнения этой команды.</source>
        <translation>Nie masz uprawnień do wykonania tego polecenia.</translation>
    </message>
    <message>
        <source>Блок управления содержит поврежденную информацию о пульте, которую невозможно извлечь.</source>
        <translation>Centrala zawiera uszkodzone informacje o pilocie, których nie można odczytać.</translation>
    </message>
    <message>
        <source>Блок управления не содержит в памяти данный пульт.</source>
        <translation>Tego pilota nie ma w pamięci centrali.</translation>
    </message>
    <message>
        <source>Блок управления содержит поврежденную информацию о пультах, которую невозможно извлечь.</source>
        <translation>Centrala zawiera uszkodzone informacje o pilotach, których nie można odczytać.</translation>
    </message>
    <message>
        <source>Блок управления не смог вычислить хэш памяти пультов. Возможно повреждена внутренняя память блока управления.</source>
        <translation>Centrala nie mogła obliczyć skrótu pamięci pilotów. Pamięć wewnętrzna centrali może być uszkodzona.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при чтении параметра.</source>
        <translation>Centrala zgłosiła błąd wewnętrzny podczas odczytu parametru.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при записи параметра.</source>
        <translation>Centrala zgłosiła błąd wewnętrzny podczas zapisu parametru.</translation>
    </message>
    <message>
        <source>Блок управления сообщил о внутренней ошибке при сбросе параметров.</source>
        <translation>Centrala zgłosiła błąd wewnętrzny podczas resetowania parametrów.</translation>
    </message>
    <message>
        <source>Блок управления не смог обработать запрос журналов.</source>
        <translation>Centrala nie mogła przetworzyć zapytania o dzienniki.</translation>
    </message>
    <message>
        <source>Блок управления не смог успешно выполнить команду.</source>
        <translation>Centrala nie mogła wykonać polecenia.</translation>
    </message>
</context>
<context>
    <name>QProgramPropertiesDialog</name>
    <message>
        <source>Настройки</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Интерфейс программы</source>
        <translation>Interfejs programu</translation>
    </message>
    <message>
        <source>Упрощенный интерфейс пользователя</source>
        <translation>Uproszczony interfejs użytkownika</translation>
    </message>
    <message>
        <source>Расширенный интерфейс пользователя</source>
        <translation>Rozszerzony interfejs użytkownika</translation>
    </message>
</context>
<context>
    <name>QPropertyWidget</name>
    <message>
        <source>Неизвестно</source>
        <translation>Nieznany</translation>
    </message>
</context>
<context>
    <name>QRCScriptDialog</name>
    <message>
        <source>Содержимое файла пультов</source>
        <translation>Zawartość pliku pilotów</translation>
    </message>
    <message>
        <source>Данный файл пультов можно применить в одной из конфигураций пультов USB-stick. Чтобы пульты также записались в блок управления, необходимо отключить &apos;Режим работы без БУ&apos;.</source>
        <translation>Ten plik pilotów można zastosować w jednej z konfiguracji pilotów USB-stick. Aby piloty zostały zapisane również w centrali, należy wyłączyć &apos;Praca bez centrali&apos;.</translation>
    </message>
    <message>
        <source>Режим работы без БУ</source>
        <translation>Praca bez centrali</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>) Адрес: %1, Тип: %2, Владелец: %3, Активность: %4, Группа: %5 %6</source>
        <translation>) Adres: %1, Typ: %2, Właściciel: %3, Aktywny: %4, Grupa: %5 %6</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>QRSSIPlotter</name>
    <message>
        <source>Отличная</source>
        <translation>Doskonała</translation>
    </message>
    <message>
        <source>Хорошая</source>
        <translation>Dobra</translation>
    </message>
    <message>
        <source>Нормальная</source>
        <translation>Przeciętna</translation>
    </message>
    <message>
        <source>Плохая</source>
        <translation>Słaba</translation>
    </message>
    <message>
        <source>Очень плохая</source>
        <translation>Bardzo słaba</translation>
    </message>
    <message>
        <source>Загруженность эфира</source>
        <translation>Obciążenie eteru</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>RSSI USB-stick</source>
        <translation>RSSI USB-stick</translation>
    </message>
    <message>
        <source>Подождите... &lt;br&gt;Недостаточно данных для обработки</source>
        <translation>Proszę czekać... &lt;br&gt;Za mało danych do analizy</translation>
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
        <translation>Skuteczność pilotów</translation>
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
        <translation>Nieznany</translation>
    </message>
    <message>
        <source>Активен</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Заблокирован</source>
        <translation>Zablokowany</translation>
    </message>
</context>
<context>
    <name>QSignatureVerifier</name>
    <message>
        <source>Файл %1 не найден</source>
        <translation>Nie znaleziono pliku %1</translation>
    </message>
    <message>
        <source>Файл не имеет действительной цифровой подписи</source>
        <translation>Plik nie ma ważnego podpisu cyfrowego</translation>
    </message>
    <message>
        <source>Программа не имеет действительной цифровой подписи</source>
        <translation>Program nie ma ważnego podpisu cyfrowego</translation>
    </message>
    <message>
        <source>Файл подписан другим издателем</source>
        <translation>Plik jest podpisany przez innego wydawcę</translation>
    </message>
    <message>
        <source>Проверка цифровой подписи доступна только в Windows</source>
        <translation>Weryfikacja podpisu cyfrowego jest dostępna tylko w systemie Windows</translation>
    </message>
</context>
<context>
    <name>QSingleInstance</name>
    <message>
        <source>Внимание</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>Не удалось создать папку для служебных файлов программы, доступную только вам. Другие запущенные копии программы не будут замечены: эта копия работает как единственная.</source>
        <translation>Nie udało się utworzyć folderu na pliki robocze programu, dostępnego tylko dla Ciebie. Inne uruchomione kopie programu nie zostaną zauważone: ta kopia działa jako jedyna.</translation>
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
        <translation>Dodano:</translation>
    </message>
    <message>
        <source>Изменено:</source>
        <translation>Zmieniono:</translation>
    </message>
    <message>
        <source>Исправлено:</source>
        <translation>Poprawiono:</translation>
    </message>
    <message>
        <source>Удалено:</source>
        <translation>Usunięto:</translation>
    </message>
    <message>
        <source>Прочее:</source>
        <translation>Inne:</translation>
    </message>
</context>
<context>
    <name>QUpdateDialog</name>
    <message>
        <source>%1 Байт</source>
        <translation>%1 B</translation>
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
        <translation>Aktualizacja składników systemu</translation>
    </message>
    <message>
        <source>Информация по версиям программного обеспечения</source>
        <translation>Informacje o wersjach oprogramowania</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Текущая версия</source>
        <translation>Bieżąca wersja</translation>
    </message>
    <message>
        <source>Последняя версия</source>
        <translation>Najnowsza wersja</translation>
    </message>
    <message>
        <source>Размер обновления</source>
        <translation>Rozmiar aktualizacji</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Неизвестно</source>
        <translation>Nieznane</translation>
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
        <translation>Centrala &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Обновление не нужно</source>
        <translation>Aktualizacja niepotrzebna</translation>
    </message>
    <message>
        <source>Рекомендуемое обновление</source>
        <translation>Zalecana aktualizacja</translation>
    </message>
    <message>
        <source>Важное обновление</source>
        <translation>Ważna aktualizacja</translation>
    </message>
    <message>
        <source>Критическое обновление</source>
        <translation>Krytyczna aktualizacja</translation>
    </message>
    <message>
        <source>Проверить версию</source>
        <translation>Sprawdź wersję</translation>
    </message>
    <message>
        <source>Список изменений</source>
        <translation>Lista zmian</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Не выбрано ни одного из компонентов системы для обновления</source>
        <translation>Nie wybrano żadnego składnika systemu do aktualizacji</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером обновлений.</source>
        <translation>Nie udało się połączyć z serwerem aktualizacji.</translation>
    </message>
    <message>
        <source>Сведения об обновлениях не получены.</source>
        <translation>Nie otrzymano informacji o aktualizacjach.</translation>
    </message>
    <message>
        <source>Сведения об обновлениях получены не для всех компонентов.</source>
        <translation>Informacje o aktualizacjach nie zostały otrzymane dla wszystkich składników.</translation>
    </message>
</context>
<context>
    <name>QUpdateManager</name>
    <message>
        <source>Доступны обновления</source>
        <translation>Dostępne aktualizacje</translation>
    </message>
    <message>
        <source>Доступны новые версии программного обеспечения компонентов системы. Для обновления выберите пункт меню &apos;Параметры программы&apos; -&gt; &apos;Обновление&apos; -&gt; &apos;Обновить компоненты системы...&apos;</source>
        <translation>Dostępne są nowe wersje oprogramowania składników systemu. Aby je zaktualizować, wybierz z menu &apos;Opcje programu&apos; -&gt; &apos;Aktualizacja&apos; -&gt; &apos;Aktualizuj składniki systemu...&apos;</translation>
    </message>
    <message>
        <source>Сервер не сообщил размер обновления.</source>
        <translation>Serwer nie podał rozmiaru aktualizacji.</translation>
    </message>
    <message>
        <source>Размер обновления (%1 МБайт) больше допустимого (%2 МБайт).</source>
        <translation>Rozmiar aktualizacji (%1 MB) przekracza dopuszczalny (%2 MB).</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1.</source>
        <translation>Nie udało się zapisać pliku %1.</translation>
    </message>
    <message>
        <source>Сервер обновлений ответил ошибкой %1.</source>
        <translation>Serwer aktualizacji odpowiedział błędem %1.</translation>
    </message>
    <message>
        <source>Сервер передаёт обновление другого размера, чем сообщил.</source>
        <translation>Serwer przesyła aktualizację o innym rozmiarze, niż podał.</translation>
    </message>
    <message>
        <source>Сервер передал больше данных, чем сообщил.</source>
        <translation>Serwer przesłał więcej danych, niż podał.</translation>
    </message>
    <message>
        <source>Загрузка остановилась: сервер почти не передаёт данные.</source>
        <translation>Pobieranie utknęło: serwer prawie nie przesyła danych.</translation>
    </message>
    <message>
        <source>Соединение с сервером обновлений прервалось до конца загрузки.</source>
        <translation>Połączenie z serwerem aktualizacji zostało przerwane przed końcem pobierania.</translation>
    </message>
    <message>
        <source>Не удалось связаться с сервером обновлений.</source>
        <translation>Nie udało się połączyć z serwerem aktualizacji.</translation>
    </message>
    <message>
        <source>Получено меньше данных, чем сообщил сервер.</source>
        <translation>Odebrano mniej danych, niż podał serwer.</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений больше допустимого (%1 МБайт).</source>
        <translation>Odpowiedź serwera aktualizacji przekracza dopuszczalny rozmiar (%1 MB).</translation>
    </message>
    <message>
        <source>Сервер не сообщил адрес загрузки обновления.</source>
        <translation>Serwer nie podał adresu pobierania aktualizacji.</translation>
    </message>
    <message>
        <source>Сервер сообщил версию обновления, которая не может быть частью имени файла.</source>
        <translation>Serwer podał wersję aktualizacji, która nie może być częścią nazwy pliku.</translation>
    </message>
    <message>
        <source>Адрес загрузки обновления отклонён: принимаются только адреса http и https.</source>
        <translation>Adres pobierania aktualizacji odrzucono: akceptowane są tylko adresy http i https.</translation>
    </message>
    <message>
        <source>Сервер сообщил недопустимый размер обновления.</source>
        <translation>Serwer podał niemożliwy rozmiar aktualizacji.</translation>
    </message>
    <message>
        <source>Размер прошивки (%1 МБайт) больше допустимого для файла прошивки (%2 МБайт).</source>
        <translation>Rozmiar firmware (%1 MB) przekracza dopuszczalny dla pliku firmware (%2 MB).</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений сжат, а сжатие не запрашивалось.</source>
        <translation>Odpowiedź serwera aktualizacji jest skompresowana, choć nie proszono o kompresję.</translation>
    </message>
    <message>
        <source>Сервер передаёт обновление сжатым, а сжатие не запрашивалось.</source>
        <translation>Serwer przesyła aktualizację w postaci skompresowanej, choć nie proszono o kompresję.</translation>
    </message>
    <message>
        <source>Ответ сервера обновлений не удалось прочитать.</source>
        <translation>Nie udało się odczytać odpowiedzi serwera aktualizacji.</translation>
    </message>
    <message>
        <source>Размер обновления (%1 Байт) больше допустимого (%2 Байт).</source>
        <translation>Rozmiar aktualizacji (%1 B) przekracza dopuszczalny (%2 B).</translation>
    </message>
    <message>
        <source>Размер прошивки (%1 Байт) больше допустимого для файла прошивки (%2 Байт).</source>
        <translation>Rozmiar firmware (%1 B) przekracza dopuszczalny dla pliku firmware (%2 B).</translation>
    </message>
    <message>
        <source>Сервер обновлений не ответил за %1 с.</source>
        <translation>Serwer aktualizacji nie odpowiedział w ciągu %1 s.</translation>
    </message>
    <message>
        <source>Сервер обновлений не принимает соединения.</source>
        <translation>Serwer aktualizacji nie przyjmuje połączeń.</translation>
    </message>
    <message>
        <source>Сервер обновлений не найден. Проверьте подключение к интернету.</source>
        <translation>Nie znaleziono serwera aktualizacji. Sprawdź połączenie z internetem.</translation>
    </message>
    <message>
        <source>Сервер обновлений закрыл соединение, не ответив.</source>
        <translation>Serwer aktualizacji zamknął połączenie bez odpowiedzi.</translation>
    </message>
    <message>
        <source>Не удалось установить защищённое соединение с сервером обновлений.</source>
        <translation>Nie udało się nawiązać bezpiecznego połączenia z serwerem aktualizacji.</translation>
    </message>
</context>
<context>
    <name>QWaitDialog</name>
    <message>
        <source>Пожалуйста, подождите</source>
        <translation>Proszę czekać</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Выполнение операции USB-stick: %p%</source>
        <translation>Wykonywanie operacji USB-stick: %p%</translation>
    </message>
</context>
<context>
    <name>RemoteControls</name>
    <message>
        <source>Добавить пульт</source>
        <translation>Dodaj pilota</translation>
    </message>
    <message>
        <source>Редактировать пульт</source>
        <translation>Edytuj pilota</translation>
    </message>
    <message>
        <source>Удалить пульт</source>
        <translation>Usuń pilota</translation>
    </message>
    <message>
        <source>Активировать пульт</source>
        <translation>Aktywuj pilota</translation>
    </message>
    <message>
        <source>Заблокировать пульт</source>
        <translation>Zablokuj pilota</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Невозможно установить подключение к базе данных фотографий</source>
        <translation>Nie można połączyć się z bazą danych zdjęć</translation>
    </message>
    <message>
        <source>Достигнуто максимальное количество пультов в данной конфигурации</source>
        <translation>Osiągnięto maksymalną liczbę pilotów w tej konfiguracji</translation>
    </message>
    <message>
        <source>Изменение режима работы устройства</source>
        <translation>Zmiana trybu pracy urządzenia</translation>
    </message>
    <message>
        <source>Изменение режима работы USB-stick</source>
        <translation>Zmiana trybu pracy USB-stick</translation>
    </message>
    <message>
        <source>Ошибка при записи данных в базу данных</source>
        <translation>Błąd zapisu danych do bazy danych</translation>
    </message>
    <message>
        <source>Запись устройств в USB-stick и блок управления</source>
        <translation>Zapis urządzeń do USB-stick i centrali</translation>
    </message>
    <message>
        <source>Изменение сведений о владельце пульта</source>
        <translation>Zmiana danych właściciela pilota</translation>
    </message>
    <message>
        <source>Загрузка файла с пультами</source>
        <translation>Wczytywanie pliku pilotów</translation>
    </message>
    <message>
        <source>Для загрузки файла пультов текущим источником данных должен быть USB-stick.</source>
        <translation>Aby wczytać plik pilotów, bieżącym źródłem danych musi być USB-stick.</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Błąd autoryzacji</translation>
    </message>
    <message>
        <source>У вас отсутствуют привилегии для выполнения этой команды.</source>
        <translation>Nie masz uprawnień do wykonania tego polecenia.</translation>
    </message>
    <message>
        <source>Дополнительные данные пультов из файла (%1 байт) вместе с уже загруженными (%2 байт) больше, чем может содержать USB-stick (%3 байт). Файл пультов не применен.</source>
        <translation>Dodatkowe dane pilotów z pliku (%1 bajtów) razem z już wczytanymi (%2 bajtów) to więcej, niż może zawierać USB-stick (%3 bajtów). Plik pilotów nie został zastosowany.</translation>
    </message>
    <message>
        <source>Сохранение файла с пультами</source>
        <translation>Zapisywanie pliku pilotów</translation>
    </message>
    <message>
        <source>Загрузка дополнительной информации</source>
        <translation>Wczytywanie dodatkowych informacji</translation>
    </message>
    <message>
        <source>Ошибка чтения данных для создания файла-скрипта</source>
        <translation>Błąd odczytu danych do utworzenia pliku pilotów</translation>
    </message>
    <message>
        <source>Установка режима работы</source>
        <translation>Ustawianie trybu pracy</translation>
    </message>
    <message>
        <source>Поиск пульта</source>
        <translation>Wyszukiwanie pilota</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Zamknij</translation>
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
        <translation>&lt;br&gt;- Aby rozpoznać piloty %1%2%3, naciśnij i przytrzymaj przycisk na pilocie przez 4 sekundy.</translation>
    </message>
    <message>
        <source>&lt;br&gt;- Для определения пультов %1, нажав и удерживая одну кнопку, коротко нажмите другую.</source>
        <translation>&lt;br&gt;- Aby rozpoznać piloty %1, naciśnij i przytrzymaj jeden przycisk, a następnie krótko naciśnij drugi.</translation>
    </message>
    <message>
        <source>. Для определения пультов %1 3920-1, нажать и удержать кнопку на пульте более 6 секунд</source>
        <translation>. Aby rozpoznać piloty %1 3920-1, naciśnij i przytrzymaj przycisk na pilocie dłużej niż 6 sekund</translation>
    </message>
    <message>
        <source>Определение пульта...%1%2</source>
        <translation>Rozpoznawanie pilota...%1%2</translation>
    </message>
    <message>
        <source>Найден пульт, владелец &apos;%1&apos;.</source>
        <translation>Znaleziono pilota, właściciel &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Найден &lt;b&gt;незарегистрированный пульт&lt;/b&gt; №</source>
        <translation>Znaleziono &lt;b&gt;niezarejestrowanego pilota&lt;/b&gt; nr </translation>
    </message>
    <message>
        <source>Чтение списка пультов с USB-stick...</source>
        <translation>Odczyt listy pilotów z USB-stick...</translation>
    </message>
    <message>
        <source>Конец чтения в</source>
        <translation>Zakończono odczyt o </translation>
    </message>
    <message>
        <source>Прочитано </source>
        <translation>Odczytano: </translation>
    </message>
    <message>
        <source>Ошибка чтения списка пультов с USB-stick</source>
        <translation>Błąd odczytu listy pilotów z USB-stick</translation>
    </message>
    <message>
        <source>Чтение списка пультов из блока управления...</source>
        <translation>Odczyt listy pilotów z centrali...</translation>
    </message>
    <message>
        <source>Ошибка чтения списка пультов из блока управления</source>
        <translation>Błąd odczytu listy pilotów z centrali</translation>
    </message>
    <message>
        <source>Список пультов прочитан не полностью: получено %1 из %2. Повторить чтение?</source>
        <translation>Lista pilotów nie została odczytana w całości: odebrano %1 z %2. Odczytać ponownie?</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>USB-stick передает больше пультов, чем может содержать набор (%1). Чтение списка пультов остановлено.</source>
        <translation>USB-stick przesyła więcej pilotów, niż może zawierać zestaw (%1). Odczyt listy pilotów został przerwany.</translation>
    </message>
    <message>
        <source>Запрос дополнительных данных с USB-stick...</source>
        <translation>Odczyt dodatkowych danych z USB-stick...</translation>
    </message>
    <message>
        <source>USB-stick передает больше дополнительных данных пультов, чем может содержать (%1 байт). Чтение дополнительных данных остановлено.</source>
        <translation>USB-stick przesyła więcej dodatkowych danych pilotów, niż może zawierać (%1 bajtów). Odczyt dodatkowych danych został przerwany.</translation>
    </message>
    <message>
        <source>Запись дополнительных данных в USB-stick...</source>
        <translation>Zapis dodatkowych danych do USB-stick...</translation>
    </message>
    <message>
        <source>Активен</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Заблокирован</source>
        <translation>Zablokowany</translation>
    </message>
    <message>
        <source>Таблица пультов из файла</source>
        <translation>Tabela pilotów z pliku</translation>
    </message>
    <message>
        <source>Таблица пультов из USB-stick: конфигурация &apos;%1&apos;</source>
        <translation>Tabela pilotów z USB-stick: konfiguracja &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Таблица пультов из резервной копии программы</source>
        <translation>Tabela pilotów z kopii zapasowej programu</translation>
    </message>
    <message>
        <source>Таблица пультов из блока управления &apos;%1&apos;</source>
        <translation>Tabela pilotów z centrali &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Активировать пульты</source>
        <translation>Aktywuj piloty</translation>
    </message>
    <message>
        <source>Заблокировать пульты</source>
        <translation>Zablokuj piloty</translation>
    </message>
    <message>
        <source>Набор пультов не привязан ни к одному из блоков управления. Операция привязки запрещена. Необходимо выполнить привязку в режиме &apos;Администратор&apos;</source>
        <translation>Zestaw pilotów nie jest powiązany z żadną centralą. Powiązanie jest niedozwolone. Należy je wykonać w trybie &apos;Administrator&apos;</translation>
    </message>
    <message>
        <source>Автономный режим работы</source>
        <translation>Tryb autonomiczny</translation>
    </message>
    <message>
        <source>Поиск нового блока управления...</source>
        <translation>Wyszukiwanie nowej centrali...</translation>
    </message>
    <message>
        <source>Для данной операции необходимо выбрать блок управления либо автономный режим работы USB-stick.</source>
        <translation>Ta operacja wymaga wybrania centrali lub trybu autonomicznego USB-stick.</translation>
    </message>
    <message>
        <source>Для данной операции необходимо выбрать блок управления.</source>
        <translation>Ta operacja wymaga wybrania centrali.</translation>
    </message>
    <message>
        <source>Выбор блока управления</source>
        <translation>Wybór centrali</translation>
    </message>
    <message>
        <source>Не обнаружена конфигурация блока управления с номером %1</source>
        <translation>Nie znaleziono konfiguracji centrali o numerze %1</translation>
    </message>
    <message>
        <source>Не обнаружена конфигурация пультов с номером %1</source>
        <translation>Nie znaleziono konfiguracji pilotów o numerze %1</translation>
    </message>
    <message>
        <source>Проверка таблицы пультов блока управления...</source>
        <translation>Sprawdzanie tabeli pilotów centrali...</translation>
    </message>
    <message>
        <source>Скопировать конфигурацию пультов с USB-stick в БУ</source>
        <translation>Skopiuj konfigurację pilotów z USB-stick do centrali</translation>
    </message>
    <message>
        <source>Скопировать конфигурацию пультов с БУ в USB-stick</source>
        <translation>Skopiuj konfigurację pilotów z centrali do USB-stick</translation>
    </message>
    <message>
        <source>Выбор синхронизации</source>
        <translation>Wybór synchronizacji</translation>
    </message>
    <message>
        <source>Конфигурация USB-stick содержит набор пультов, отличный от исполнительного устройства. Необходима синхронизация данных между USB-stick и блоком управления.</source>
        <translation>Konfiguracja USB-stick zawiera inny zestaw pilotów niż centrala. Wymagana jest synchronizacja danych między USB-stick a centralą.</translation>
    </message>
    <message>
        <source>Пульт </source>
        <translation>Pilot </translation>
    </message>
    <message>
        <source>№</source>
        <translation>nr </translation>
    </message>
    <message>
        <source>Группа: </source>
        <translation>Grupa: </translation>
    </message>
    <message>
        <source>Тип: </source>
        <translation>Typ: </translation>
    </message>
    <message>
        <source>Статус: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>Присутствие в других наборах пультов:</source>
        <translation>Występuje także w zestawach pilotów:</translation>
    </message>
    <message>
        <source>Группа %1</source>
        <translation>Grupa %1</translation>
    </message>
    <message>
        <source>Запись пультов на USB-stick...</source>
        <translation>Zapis pilotów do USB-stick...</translation>
    </message>
    <message>
        <source>Пульт будет удален из системы. Продолжить?</source>
        <translation>Pilot zostanie usunięty z systemu. Kontynuować?</translation>
    </message>
    <message>
        <source>Набор пультов будет удален из системы. Продолжить?</source>
        <translation>Zestaw pilotów zostanie usunięty z systemu. Kontynuować?</translation>
    </message>
    <message>
        <source>Удаление пультов</source>
        <translation>Usuwanie pilotów</translation>
    </message>
    <message>
        <source>Удаление пультов из системы</source>
        <translation>Usuwanie pilotów z systemu</translation>
    </message>
    <message>
        <source>Активация пультов</source>
        <translation>Aktywacja pilotów</translation>
    </message>
    <message>
        <source>Блокирование пультов</source>
        <translation>Blokowanie pilotów</translation>
    </message>
    <message>
        <source>Набор пультов будет активирован. Продолжить?</source>
        <translation>Zestaw pilotów zostanie aktywowany. Kontynuować?</translation>
    </message>
    <message>
        <source>Набор пультов будет заблокирован. Продолжить?</source>
        <translation>Zestaw pilotów zostanie zablokowany. Kontynuować?</translation>
    </message>
</context>
<context>
    <name>SaveTarget</name>
    <message>
        <source>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи всем; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</source>
        <translation>Plik %1 nie został zapisany: pod tą nazwą znajduje się dowiązanie symboliczne, które utworzył inny użytkownik w folderze dostępnym do zapisu dla wszystkich; zapis przez nie zastąpiłby inny plik. Wybierz inną nazwę lub inny folder.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи всем; запись через неё попала бы в другое место. Выберите другую папку.</source>
        <translation>Plik %1 nie został zapisany: ścieżka do niego prowadzi przez dowiązanie symboliczne %2, które utworzył inny użytkownik w folderze dostępnym do zapisu dla wszystkich; zapis przez nie trafiłby w inne miejsce. Wybierz inny folder.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: под этим именем лежит символическая ссылка, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё заменила бы другой файл. Выберите другое имя или другую папку.</source>
        <translation>Plik %1 nie został zapisany: pod tą nazwą znajduje się dowiązanie symboliczne, które utworzył inny użytkownik w folderze dostępnym do zapisu nie tylko dla Ciebie; zapis przez nie zastąpiłby inny plik. Wybierz inną nazwę lub inny folder.</translation>
    </message>
    <message>
        <source>Файл %1 не сохранён: путь к нему проходит через символическую ссылку %2, которую создал другой пользователь в папке, открытой для записи не только вам; запись через неё попала бы в другое место. Выберите другую папку.</source>
        <translation>Plik %1 nie został zapisany: ścieżka do niego prowadzi przez dowiązanie symboliczne %2, które utworzył inny użytkownik w folderze dostępnym do zapisu nie tylko dla Ciebie; zapis przez nie trafiłby w inne miejsce. Wybierz inny folder.</translation>
    </message>
</context>
<context>
    <name>SerialPortAccess</name>
    <message>
        <source>Выполните в терминале: sudo adduser %1 %2 — затем выйдите из системы и войдите снова.</source>
        <translation>Wykonaj w terminalu: sudo adduser %1 %2 — a następnie wyloguj się i zaloguj ponownie.</translation>
    </message>
    <message>
        <source>Вы уже входите в группу %1, но этот сеанс начат раньше: выйдите из системы и войдите снова.</source>
        <translation>Należysz już do grupy %1, ale ta sesja rozpoczęła się wcześniej: wyloguj się i zaloguj ponownie.</translation>
    </message>
    <message>
        <source>Порт %1 занят другой программой (%2, PID %3): закройте её, и USB-stick будет найден.</source>
        <translation>Port %1 jest zajęty przez inny program (%2, PID %3): zamknij go, a USB-stick zostanie znaleziony.</translation>
    </message>
    <message>
        <source>без имени</source>
        <translation>bez nazwy</translation>
    </message>
    <message>
        <source>Порт %1 занят другой программой: закройте её, и USB-stick будет найден.</source>
        <translation>Port %1 jest zajęty przez inny program: zamknij go, a USB-stick zostanie znaleziony.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1: его могут открывать только члены группы %2.</source>
        <translation>Brak uprawnień do portu %1: mogą go otwierać tylko członkowie grupy %2.</translation>
    </message>
    <message>
        <source>Вы в неё не входите.</source>
        <translation>Nie należysz do niej.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1: его права (%2, владелец %3, группа %4) не дают вам его открыть. Обратитесь к администратору компьютера.</source>
        <translation>Brak uprawnień do portu %1: jego uprawnienia (%2, właściciel %3, grupa %4) nie pozwalają go otworzyć. Zwróć się do administratora komputera.</translation>
    </message>
    <message>
        <source>Нет прав на порт %1. Обратитесь к администратору компьютера.</source>
        <translation>Brak uprawnień do portu %1. Zwróć się do administratora komputera.</translation>
    </message>
    <message>
        <source>В Linux драйвер USB-stick входит в систему, устанавливать его не нужно: нужны только права на его порт.</source>
        <translation>W systemie Linux sterownik USB-stick jest częścią systemu i nie trzeba go instalować: potrzebne są tylko uprawnienia do jego portu.</translation>
    </message>
    <message>
        <source>Сейчас USB-stick не подключен: в системе нет портов %1 и %2. Подключите его.</source>
        <translation>USB-stick nie jest teraz podłączony: w systemie nie ma portów %1 i %2. Podłącz go.</translation>
    </message>
    <message>
        <source>Программа запущена от имени администратора (root): ей доступен любой порт.</source>
        <translation>Program działa jako administrator (root): ma dostęp do każdego portu.</translation>
    </message>
    <message>
        <source>Порты последовательной связи доступны группе %1, и вы в неё входите.</source>
        <translation>Porty szeregowe są dostępne dla grupy %1, a ty do niej należysz.</translation>
    </message>
    <message>
        <source>Порты последовательной связи доступны только группе %1, в которую вы не входите.</source>
        <translation>Porty szeregowe są dostępne tylko dla grupy %1, do której nie należysz.</translation>
    </message>
    <message>
        <source>Порт %1 вам доступен.</source>
        <translation>Masz dostęp do portu %1.</translation>
    </message>
</context>
<context>
    <name>StickSession</name>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>USB-stick не ответил на команду/запрос программы. Проверьте подключение USB-stick к компьютеру. При необходимости переподключите USB-stick.</source>
        <translation>USB-stick nie odpowiedział na polecenie/zapytanie programu. Sprawdź podłączenie USB-stick do komputera. W razie potrzeby podłącz USB-stick ponownie.</translation>
    </message>
    <message>
        <source>Ошибка применения новой прошивки на USB-stick</source>
        <translation>Błąd wgrywania nowego firmware do USB-stick</translation>
    </message>
    <message>
        <source>Очистка памяти USB-stick...</source>
        <translation>Czyszczenie pamięci USB-stick...</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>Будет произведена полная очистка памяти USB-stick, после которой будет невозможно восстановить текущую информацию. Продолжить?</source>
        <translation>Pamięć USB-stick zostanie całkowicie wyczyszczona; zapisanych w niej danych nie będzie można później odzyskać. Kontynuować?</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Запрос настроек USB-stick...</source>
        <translation>Odczyt ustawień USB-stick...</translation>
    </message>
    <message>
        <source>Запрос версии USB-stick...</source>
        <translation>Odczyt wersji USB-stick...</translation>
    </message>
    <message>
        <source>Чтение данных с USB-stick...</source>
        <translation>Odczyt danych z USB-stick...</translation>
    </message>
    <message>
        <source>Чтение данных из блока управления...</source>
        <translation>Odczyt danych z centrali...</translation>
    </message>
    <message>
        <source>Связь с USB-stick отсутствует</source>
        <translation>Brak połączenia z USB-stick</translation>
    </message>
    <message>
        <source>Не выбран БУ</source>
        <translation>Nie wybrano centrali</translation>
    </message>
    <message>
        <source>Запрос версии блока управления...</source>
        <translation>Odczyt wersji centrali...</translation>
    </message>
    <message>
        <source>&lt;br&gt;Версия блока управления %1</source>
        <translation>&lt;br&gt;Wersja centrali %1</translation>
    </message>
    <message>
        <source>Версия USB-stick %1 </source>
        <translation>Wersja USB-stick %1 </translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Wersja</translation>
    </message>
    <message>
        <source>Установка параметров USB-stickа...</source>
        <translation>Ustawianie parametrów USB-stick...</translation>
    </message>
    <message>
        <source>Запрос сведений о прошивках блоков управления из USB-stick...</source>
        <translation>Odczyt informacji o firmware central z USB-stick...</translation>
    </message>
    <message>
        <source>Установка текущей конфигурации...</source>
        <translation>Ustawianie bieżącej konfiguracji...</translation>
    </message>
    <message>
        <source>Включен режим работы без блока управления. Выключить?</source>
        <translation>Włączony jest tryb pracy bez centrali. Wyłączyć go?</translation>
    </message>
    <message>
        <source>Блок управления не ответил на запрос/команду USB-stick. Повторить попытку отправить команду?</source>
        <translation>Centrala nie odpowiedziała na zapytanie/polecenie USB-stick. Spróbować ponownie wysłać polecenie?</translation>
    </message>
    <message>
        <source>%1 Повторить попытку?</source>
        <translation>%1 Spróbować ponownie?</translation>
    </message>
    <message>
        <source>Ошибка авторизации</source>
        <translation>Błąd autoryzacji</translation>
    </message>
</context>
<context>
    <name>Updates</name>
    <message>
        <source>Дождитесь окончания выполнения текущей операции с USB-stick</source>
        <translation>Zaczekaj na zakończenie bieżącej operacji z USB-stick</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Адрес сервера обновлений не задан. Проверка обновлений не выполнена.</source>
        <translation>Nie ustawiono adresu serwera aktualizacji. Nie sprawdzono aktualizacji.</translation>
    </message>
    <message>
        <source>Запрос сведений об обновлениях компонентов системы</source>
        <translation>Sprawdzanie aktualizacji składników systemu</translation>
    </message>
    <message>
        <source>Не удалось получить сведения об обновлениях компонентов системы. Проверьте ваше подключение к интернету.</source>
        <translation>Nie udało się pobrać informacji o aktualizacjach składników systemu. Sprawdź połączenie z internetem.</translation>
    </message>
    <message>
        <source>Запрос сведений об обновлениях дополнительных компонентов системы</source>
        <translation>Sprawdzanie aktualizacji dodatkowych składników systemu</translation>
    </message>
    <message>
        <source>блока управления с адресом %1</source>
        <translation>centrali o adresie %1</translation>
    </message>
    <message>
        <source>Загрузка из интернета обновления для %1.</source>
        <translation>Pobieranie z internetu aktualizacji dla %1.</translation>
    </message>
    <message>
        <source>Обновление</source>
        <translation>Aktualizacja</translation>
    </message>
    <message>
        <source>Загрузка обновления для %1 отменена.</source>
        <translation>Pobieranie aktualizacji dla %1 zostało anulowane.</translation>
    </message>
    <message>
        <source>Не удалось загрузить из интернета обновление для %1.</source>
        <translation>Nie udało się pobrać z internetu aktualizacji dla %1.</translation>
    </message>
    <message>
        <source>Не удалось проверить подлинность загруженного обновления программы. Обновление не установлено.</source>
        <translation>Nie udało się potwierdzić autentyczności pobranej aktualizacji programu. Aktualizacja nie została zainstalowana.</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>Ошибка загрузки прошивки из файла</source>
        <translation>Błąd wczytywania firmware z pliku</translation>
    </message>
    <message>
        <source>Выбор файла прошивки</source>
        <translation>Wybierz plik firmware</translation>
    </message>
    <message>
        <source>Загружен файл </source>
        <translation>Wczytano plik </translation>
    </message>
    <message>
        <source>Версия прошивки </source>
        <translation>Wersja firmware </translation>
    </message>
    <message>
        <source>Включен режим работы без блока управления. Выключить?</source>
        <translation>Włączony jest tryb pracy bez centrali. Wyłączyć go?</translation>
    </message>
    <message>
        <source>Данный файл прошивки не предназначен для обновления подключенного USB-stick</source>
        <translation>Ten plik firmware nie jest przeznaczony dla podłączonego USB-stick</translation>
    </message>
    <message>
        <source>На USB-stick установлена более новая версия прошивки, чем в текущем файле. Загрузить на USB-stick старую версию ПО?</source>
        <translation>USB-stick ma nowszą wersję firmware niż ten plik. Wgrać do USB-stick starszą wersję?</translation>
    </message>
    <message>
        <source>На USB-stick установлена текущая версия прошивки. Загрузить заново на USB-stick текущую версию ПО?</source>
        <translation>USB-stick ma już tę wersję firmware. Wgrać ją do USB-stick ponownie?</translation>
    </message>
    <message>
        <source>Данный файл прошивки не предназначен для обновления блока управления</source>
        <translation>Ten plik firmware nie jest przeznaczony dla tej centrali</translation>
    </message>
    <message>
        <source>На блоке управления установлена более новая версия прошивки, чем в текущем файле. Загрузить в блок управления старую версию ПО?</source>
        <translation>Centrala ma nowszą wersję firmware niż ten plik. Wgrać do centrali starszą wersję?</translation>
    </message>
    <message>
        <source>На блоке управления установлена текущая версия прошивки. Загрузить заново в блок управления текущую версию ПО?</source>
        <translation>Centrala ma już tę wersję firmware. Wgrać ją do centrali ponownie?</translation>
    </message>
    <message>
        <source>Ошибка файла прошивки</source>
        <translation>Błąd pliku firmware</translation>
    </message>
    <message>
        <source>Загрузка прошивки</source>
        <translation>Aktualizacja firmware</translation>
    </message>
    <message>
        <source> в блок управления &apos;%1&apos;</source>
        <translation> w centrali &apos;%1&apos;</translation>
    </message>
    <message>
        <source> на USB-stick</source>
        <translation> w USB-stick</translation>
    </message>
    <message>
        <source>При обновлении прошивки возникла ошибка</source>
        <translation>Podczas aktualizacji firmware wystąpił błąd</translation>
    </message>
    <message>
        <source> в блоке управления</source>
        <translation> w centrali</translation>
    </message>
    <message>
        <source>Ожидание применения прошивки</source>
        <translation>Oczekiwanie na zastosowanie firmware</translation>
    </message>
    <message>
        <source>Ошибка применения прошивки в блоке управления</source>
        <translation>Błąd zastosowania firmware w centrali</translation>
    </message>
    <message>
        <source>Прошивка устройства завершена</source>
        <translation>Aktualizacja firmware urządzenia zakończona</translation>
    </message>
</context>
<context>
    <name>rs232_port</name>
    <message>
        <source>RS232 %1 was opened</source>
        <translation>Otwarto port RS232 %1</translation>
    </message>
    <message>
        <source>RS232 %1 was closed №</source>
        <translation>Zamknięto port RS232 %1</translation>
    </message>
</context>
</TS>
