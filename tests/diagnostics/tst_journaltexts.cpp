#include "common/testregistry.h"
#include "model/qexedevlog.h"

#include <QLocale>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

namespace {

using Entry = QExeDevLog::EXDEV_LOG_ENTRY_T;

// An entry of this type with data bytes 5 to 11 given as hex.
Entry entry(quint32 counter, int type, const char *data = "")
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((counter >> shift) & 0xFF));
    bytes.append(char(type));
    bytes.append(QByteArray::fromHex(data));
    return Entry::fromBytes(bytes);
}

Entry entry(int type, const char *data = "")
{
    return entry(1000, type, data);
}

QList<QRemoteControl> owners()
{
    return {QRemoteControl(77, 1, QStringLiteral("Склад"), true, 0, 2, 0),
            QRemoteControl(88, 1, QString(), true, 0, 3, 0),
            // The same RC again: the first one in the list names it.
            QRemoteControl(77, 2, QStringLiteral("Второй"), true, 0, 2, 0)};
}

QString shortDate(const QDateTime &localTime)
{
    return QLocale::system().toString(localTime, QLocale::ShortFormat);
}

// Moscow time, no daylight saving: UTC + 3 all year.
const QByteArray fixedZone("MSK-3");

QExeDevLog journal(std::initializer_list<Entry> entries, const QDateTime &readTime = QDateTime(),
                   int counterAtRead = 0)
{
    QExeDevLog log;
    log.setReadTime(readTime, counterAtRead);
    for (const Entry &e : entries)
        log.append(e);
    return log;
}

} // namespace

Q_DECLARE_METATYPE(QExeDevLog::EXDEV_LOG_ENTRY_T)
Q_DECLARE_METATYPE(QList<QExeDevLog>)

class TestJournalTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", fixedZone);
        tzset();
        QCOMPARE(QDateTime(QDate(2024, 1, 2), QTime(6, 0), Qt::LocalTime).offsetFromUtc(), 3 * 3600);
    }

    void eventText_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("text");

        QTest::newRow("0 fuse 24 V") << entry(0) << QStringLiteral("Поломка предохранителя на 24В");
        QTest::newRow("1 fuse 12 V") << entry(1) << QStringLiteral("Поломка предохранителя на 12В");
        QTest::newRow("2 low voltage begins") << entry(2, "00 00 00")
                                              << QStringLiteral("Ошибка низкого напряжения питания:Начало");
        QTest::newRow("2 low voltage ends") << entry(2, "00 00 01")
                                            << QStringLiteral("Ошибка низкого напряжения питания:Окончание");
        QTest::newRow("3 high voltage, bit 1 only") << entry(3, "00 00 02")
                                                    << QStringLiteral("Ошибка высокого напряжения питания:Начало");
        QTest::newRow("4 limit switches end")
            << entry(4, "00 00 FF") << QStringLiteral("Ошибка состояния концевиков блока управления:Окончание");
        QTest::newRow("5 resistive edge ends") << entry(5, "00 00 01")
                                               << QStringLiteral("Ошибка резистивного края:Окончание");
        QTest::newRow("5 resistive edge begins") << entry(5, "01 01 00")
                                                 << QStringLiteral("Ошибка резистивного края:Начало");
        QTest::newRow("6 power off") << entry(6, "01") << QStringLiteral("Отключение питания блока управления");
        QTest::newRow("6 power on") << entry(6, "00") << QStringLiteral("Включение питания блока управления");
        QTest::newRow("6 power on, bit 1 only") << entry(6, "02")
                                                << QStringLiteral("Включение питания блока управления");
        QTest::newRow("7 firmware update")
            << entry(7, "0C 00 00 00 03") << QStringLiteral("Обновление прошивки с версии 3.(USB-stick №12)");
        QTest::newRow("7 stick number with bit 31")
            << entry(7, "01 00 00 80 FF")
            << QStringLiteral("Обновление прошивки с версии 255.(USB-stick №2147483649)");
        QTest::newRow("8 write, owner known")
            << entry(8, "4D 00 00 00 05 00 02")
            << QStringLiteral("Запись пульта №77(Tessel; Владелец: Склад)(USB-stick №5)");
        QTest::newRow("9 like 8: delete") << entry(9, "4D 00 00 00 05 04 02")
                                          << QStringLiteral("Удаление пульта №77(Tessel; Владелец: Склад)(USB-stick №5)");
        QTest::newRow("8 edit, other system") << entry(8, "4D 00 00 00 05 08 13")
                                              << QStringLiteral("Редактирование пульта №77(Lumen 2)(USB-stick №5)");
        QTest::newRow("8 block, empty owner") << entry(8, "58 00 00 00 05 0C 03")
                                              << QStringLiteral("Блокировка пульта №88(Lumen 2)(USB-stick №5)");
        QTest::newRow("8 unblock, unknown system, stick 1023")
            << entry(8, "4D 00 00 00 FF 13 07")
            << QStringLiteral("Разблокировка пульта №77(Неизвестно)(USB-stick №1023)");
        QTest::newRow("8 clear memory") << entry(8, "4D 00 00 00 FF 17 02")
                                        << QStringLiteral("Очистка памяти пультов.(USB-stick №1023)");
        QTest::newRow("8 code 6") << entry(8, "FF FF FF FF 01 18 02")
                                  << QStringLiteral("Неизвестная операция с пультом №4294967295(Tessel)(USB-stick №1)");
        QTest::newRow("9 code 7") << entry(9, "01 00 00 00 00 1D 02")
                                  << QStringLiteral("Неизвестная операция с пультом №1(Tessel)(USB-stick №256)");
        QTest::newRow("10 journal cleared") << entry(10, "09 00 00 00 06")
                                            << QStringLiteral("Журнал 2 очищен с USB-stick 9");
        QTest::newRow("11 compression") << entry(11) << QStringLiteral("Сжатие журнала");
        QTest::newRow("12 unit's own key") << entry(12, "00 02 FF FF FF FF")
                                           << QStringLiteral("Выполнение команды с клавиши блока управления");
        QTest::newRow("12 RC not listed") << entry(12, "00 02 D2 04 00 00")
                                          << QStringLiteral("Выполнение команды пульта 1234(Tessel)");
        QTest::newRow("12 RC listed, high nibble ignored")
            << entry(12, "00 32 4D 00 00 00") << QStringLiteral("Выполнение команды пульта 77(Tessel; Владелец: Склад)");
        QTest::newRow("13 settings changed")
            << entry(13, "00 28 6B EE") << QStringLiteral("Изменение настроек блока управления с USB-stick 4000000000");
        QTest::newRow("14 time sync") << entry(14, "40 E2 01 00")
                                      << QStringLiteral("Синхронизация времени с ПК: метка времени 123456");
        QTest::newRow("15 service access") << entry(15) << QStringLiteral("Сервисный доступ к блоку управления");
        QTest::newRow("16 memory integrity") << entry(16) << QStringLiteral("Обнаружение ошибок целостности памяти");
        QTest::newRow("17 stick removed") << entry(17, "07 00 00 00")
                                          << QStringLiteral("USB-stick 7 удален из блока управления");
        QTest::newRow("18 stick added") << entry(18, "07 01 00 00")
                                        << QStringLiteral("USB-stick 263 добавлен в блок управления");
        QTest::newRow("19 internal counter overflow")
            << entry(19) << QStringLiteral("Переполнение внутреннего счетчика времени");
        QTest::newRow("20 counter overflow") << entry(20) << QStringLiteral("Переполнение счетчика времени");
        QTest::newRow("21 unknown") << entry(21) << QStringLiteral("Неизвестное событие 21");
        QTest::newRow("255 unknown") << entry(255) << QStringLiteral("Неизвестное событие 255");
    }

    void eventText()
    {
        QFETCH(Entry, entry);
        QFETCH(QString, text);
        QCOMPARE(QExeDevLog::eventText(entry, owners()), text);
    }

    void ownerNamesNeedTheList()
    {
        QCOMPARE(QExeDevLog::eventText(entry(8, "4D 00 00 00 05 00 02"), {}),
                 QStringLiteral("Запись пульта №77(Tessel)(USB-stick №5)"));
    }

    void absoluteLine_data()
    {
        QTest::addColumn<quint32>("counter");
        QTest::addColumn<int>("counterAtRead");
        QTest::addColumn<QDateTime>("readTime");
        QTest::addColumn<QDateTime>("expected");

        const QDateTime read(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
        QTest::newRow("at the read") << 5000u << 5000 << read << read;
        QTest::newRow("10 s before the read") << 4990u << 5000 << read << read.addSecs(-10);
        QTest::newRow("a day and an hour before") << 100u << 100 + 90000 << read << read.addSecs(-90000);
        QTest::newRow("after the read (clock set back)") << 7000u << 5000 << read << read.addSecs(2000);
        // The unit's counter wrapped between the entry and the read.
        QTest::newRow("counter wrapped before the read") << 0xFFFFFF00u << 0x00000010 << read
                                                         << read.addSecs(-0x110);
        QTest::newRow("counter at read with bit 31") << 0xFFFFFF00u << int(0xFFFFFFFFu) << read
                                                     << read.addSecs(-0xFF);
        // The sum leaves 32 bits: the date wraps as the unit's time does.
        QTest::newRow("sum wraps past 2106") << 0xF0000000u << 0 << read
                                             << QDateTime::fromSecsSinceEpoch(
                                                    qint64((quint64(read.toSecsSinceEpoch()) + 0xF0000000u)
                                                           % (quint64(1) << 32)),
                                                    Qt::UTC);
        // Before 1970 the milliseconds are negative; they are cut towards 0.
        QTest::newRow("read time before 1970")
            << 0u << 0 << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC)
            << QDateTime::fromSecsSinceEpoch(qint64(0xFFFFFFFFu), Qt::UTC);
    }

    void absoluteLine()
    {
        QFETCH(quint32, counter);
        QFETCH(int, counterAtRead);
        QFETCH(QDateTime, readTime);
        QFETCH(QDateTime, expected);

        const QString line = QExeDevLog::absoluteLine(entry(counter, 11), readTime, counterAtRead, {});
        QCOMPARE(line, shortDate(expected.toLocalTime()) + QStringLiteral(" : Сжатие журнала"));
    }

    // Seconds are not part of the short format: the 10 s case must still
    // land on the minute before.
    void absoluteLineIsLocalTime()
    {
        const QDateTime read(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
        const QString line = QExeDevLog::absoluteLine(entry(4990, 15), read.toLocalTime(), 5000, {});
        QCOMPARE(line, shortDate(QDateTime(QDate(2024, 1, 2), QTime(6, 3, 55), Qt::LocalTime))
                           + QStringLiteral(" : Сервисный доступ к блоку управления"));
        QVERIFY(line != QExeDevLog::absoluteLine(entry(5000, 15), read, 5000, {}));
    }

    void relativeLine_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<quint32>("reference");
        QTest::addColumn<QString>("line");

        QTest::newRow("d = 0") << entry(500, 11) << 500u << QStringLiteral("За 0 сек. : Сжатие журнала");
        QTest::newRow("59 s after") << entry(559, 11) << 500u << QStringLiteral("Через 59 сек. : Сжатие журнала");
        QTest::newRow("61 s before") << entry(439, 11) << 500u
                                     << QStringLiteral("За 1 мин. 1 сек. : Сжатие журнала");
        QTest::newRow("an hour") << entry(3600, 11) << 0u << QStringLiteral("Через 1 ч. 0 мин. 0 сек. : Сжатие журнала");
        QTest::newRow("a day brings every unit") << entry(86400, 11) << 0u
                                                 << QStringLiteral("Через 1 дн. 0 ч. 0 мин. 0 сек. : Сжатие журнала");
        QTest::newRow("1 of each") << entry(86400 + 3600 + 60 + 1, 11) << 0u
                                   << QStringLiteral("Через 1 дн. 1 ч. 1 мин. 1 сек. : Сжатие журнала");
        QTest::newRow("unsigned difference") << entry(0x10, 11) << 0xFFFFFFF0u
                                             << QStringLiteral("За 49710 дн. 6 ч. 27 мин. 44 сек. : Сжатие журнала");
        QTest::newRow("power off as its own reference")
            << entry(700, 6, "01") << 700u << QStringLiteral("За 0 сек. : Отключение питания блока управления");
        QTest::newRow("power on stands alone") << entry(900, 6, "00") << 100u
                                               << QStringLiteral("Включение питания блока управления");
    }

    void relativeLine()
    {
        QFETCH(Entry, entry);
        QFETCH(quint32, reference);
        QFETCH(QString, line);
        QCOMPARE(QExeDevLog::relativeLine(entry, reference, {}), line);
    }

    // Lines given as "A <event>" are absolute (dated from the read);
    // the others are compared as they stand.
    void merge_data()
    {
        QTest::addColumn<QList<QExeDevLog>>("journals");
        QTest::addColumn<QStringList>("lines");

        const QDateTime read(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
        const QString pack = QStringLiteral("Сжатие журнала");
        const QString key = QStringLiteral("Выполнение команды с клавиши блока управления");
        const QString off = QStringLiteral("Отключение питания блока управления");
        const QString on = QStringLiteral("Включение питания блока управления");
        const auto abs = [](const QString &text) { return QStringLiteral("A ") + text; };

        QTest::newRow("no power event: all dated, newest first")
            << QList<QExeDevLog>{journal({entry(50, 11), entry(20, 11)}, read, 60),
                                 journal({entry(40, 12, "00 00 FF FF FF FF"), entry(30, 11)}, read, 60),
                                 journal({}, read, 60)}
            << QStringList{abs(pack) + QStringLiteral("@50"), abs(key) + QStringLiteral("@40"),
                           abs(pack) + QStringLiteral("@30"), abs(pack) + QStringLiteral("@20")};
        QTest::newRow("equal counters: the earlier journal first")
            << QList<QExeDevLog>{journal({entry(50, 11)}, read, 60),
                                 journal({entry(50, 12, "00 00 FF FF FF FF")}, read, 60)}
            << QStringList{abs(pack) + QStringLiteral("@50"), abs(key) + QStringLiteral("@50")};
        QTest::newRow("empty journal 0")
            << QList<QExeDevLog>{journal({}, read, 60), journal({entry(30, 11)}, read, 60),
                                 journal({entry(45, 11), entry(10, 11)}, read, 60)}
            << QStringList{abs(pack) + QStringLiteral("@45"), abs(pack) + QStringLiteral("@30"),
                           abs(pack) + QStringLiteral("@10")};
        QTest::newRow("counters compared unsigned")
            << QList<QExeDevLog>{journal({entry(5, 11)}, read, 60), journal({entry(0x80000000u, 11)}, read, 60)}
            << QStringList{abs(pack) + QStringLiteral("@2147483648"), abs(pack) + QStringLiteral("@5")};
        QTest::newRow("power periods")
            << QList<QExeDevLog>{journal({entry(1000, 12, "00 00 FF FF FF FF"), entry(850, 11), entry(400, 11),
                                          entry(200, 11)},
                                         read, 1100),
                                 journal({entry(900, 6, "01"), entry(800, 6, "00"), entry(700, 6, "01"),
                                          entry(300, 6, "00"), entry(100, 6, "01")},
                                         read, 1100),
                                 journal({}, read, 1100)}
            << QStringList{abs(key) + QStringLiteral("@1000"),
                           abs(off) + QStringLiteral("@900"),
                           QStringLiteral("Через 50 сек. : ") + pack,
                           on,
                           QStringLiteral("Через 6 мин. 40 сек. : ") + off,
                           QStringLiteral("Через 1 мин. 40 сек. : ") + pack,
                           on,
                           QStringLiteral("За 1 мин. 40 сек. : ") + pack,
                           QStringLiteral("За 0 сек. : ") + off};
        QTest::newRow("newest entry a power-on")
            << QList<QExeDevLog>{journal({entry(600, 6, "00"), entry(500, 11), entry(450, 6, "01")}, read, 700)}
            << QStringList{abs(on) + QStringLiteral("@600"), QStringLiteral("За 1 мин. 40 сек. : ") + pack,
                           QStringLiteral("За 0 сек. : ") + off};
        QTest::newRow("no journals") << QList<QExeDevLog>{} << QStringList{};
        QTest::newRow("three empty journals")
            << QList<QExeDevLog>{journal({}, read), journal({}, read), journal({}, read)} << QStringList{};
    }

    void merge()
    {
        QFETCH(QList<QExeDevLog>, journals);
        QFETCH(QStringList, lines);

        QStringList expected;
        for (const QString &line : lines) {
            if (!line.startsWith(QLatin1String("A "))) {
                expected.append(line);
                continue;
            }
            const int at = line.lastIndexOf(QLatin1Char('@'));
            const qint64 counter = line.mid(at + 1).toLongLong();
            const QExeDevLog &first = journals.first();
            const QDateTime when = first.readTime().addSecs(counter - first.counterAtRead());
            expected.append(shortDate(when.toLocalTime()) + QStringLiteral(" : ") + line.mid(2, at - 2));
        }
        QCOMPARE(QExeDevLog::mergeJournals(journals, {}), expected);
    }

    void mergeUsesOwners()
    {
        const QDateTime read(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
        const QStringList lines =
            QExeDevLog::mergeJournals({journal({entry(10, 12, "00 02 4D 00 00 00")}, read, 10)}, owners());
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(QStringLiteral(" : Выполнение команды пульта 77(Tessel; Владелец: Склад)")),
                 qPrintable(lines.first()));
    }

    // Many power-offs with no power-on after them: each looks for one.
    void mergeOfALongJournal()
    {
        QExeDevLog log = journal({}, QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC), 200000);
        for (int i = 0; i < 100000; ++i)
            log.append(entry(quint32(200000 - i), i % 2 ? 6 : 11, "01"));
        const QStringList lines = QExeDevLog::mergeJournals({log}, {});
        QCOMPARE(lines.size(), 100000);
        QCOMPARE(lines.last(), QStringLiteral("За 0 сек. : Отключение питания блока управления"));
        QCOMPARE(lines.at(2), QStringLiteral("За 1 сек. : Сжатие журнала"));
    }
};

PORTIVO_TEST(TestJournalTexts)
#include "tst_journaltexts.moc"
