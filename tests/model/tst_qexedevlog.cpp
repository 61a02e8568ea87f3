#include "common/testregistry.h"
#include "model/qexedevlog.h"

#include <QtTest>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

using Entry = QExeDevLog::EXDEV_LOG_ENTRY_T;
} // namespace

class TestQExeDevLog : public QObject
{
    Q_OBJECT

private slots:
    void entryLayout_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("counter");
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("u32at5");
        QTest::addColumn<quint32>("u32at7");
        QTest::addColumn<int>("byte11");

        QTest::newRow("little-endian fields")
            << hex("78 56 34 12 0C 01 02 03 04 05 06 07") << 0x12345678u << 12 << 0x04030201u
            << 0x06050403u << 0x07;
        QTest::newRow("counter with bit 31 set")
            << hex("FF FF FF FF 06 01 00 00 00 00 00 FF") << 0xFFFFFFFFu << 6 << 0x00000001u << 0u
            << 0xFF;
        QTest::newRow("rc number FF FF FF FF at 7-10")
            << hex("0A 00 00 00 0C 00 02 FF FF FF FF 00") << 10u << 12 << 0xFFFF0200u << 0xFFFFFFFFu
            << 0x00;
    }

    void entryLayout()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, counter);
        QFETCH(int, type);
        QFETCH(quint32, u32at5);
        QFETCH(quint32, u32at7);
        QFETCH(int, byte11);

        const Entry entry = Entry::fromBytes(bytes);
        QCOMPARE(entry.counter(), counter);
        QCOMPARE(int(entry.eventType()), type);
        QCOMPARE(entry.u32(5), u32at5);
        QCOMPARE(entry.u32(7), u32at7);
        QCOMPARE(int(entry.byte(11)), byte11);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(entry.bytes.data()), Entry::Size), bytes);
    }

    // Entries come in blocks of several per answer; nothing outside the
    // data is ever read.
    void entriesFromABlock()
    {
        const QByteArray block = hex("01 00 00 00 06 01 00 00 00 00 00 00"
                                     "02 00 00 00 0B 00 00 00 00 00 00 00"
                                     "03 00 00");
        QCOMPARE(Entry::fromBytes(block, 12).counter(), 2u);
        QCOMPARE(int(Entry::fromBytes(block, 12).eventType()), 11);
        const Entry partial = Entry::fromBytes(block, 24);
        QCOMPARE(partial.counter(), 3u);
        QCOMPARE(partial.byte(4), quint8(0));
        QVERIFY(Entry::fromBytes(block, -12) == Entry());
        QVERIFY(Entry::fromBytes(block, 1000) == Entry());
        QCOMPARE(partial.byte(-1), quint8(0));
        QCOMPARE(partial.byte(12), quint8(0));
        QCOMPARE(partial.u32(10), 0u);
        QCOMPARE(partial.u32(-3), 0u);
    }

    void journalKeepsEntriesReadTimeAndCounter()
    {
        QExeDevLog log;
        QCOMPARE(log.count(), 0);
        QVERIFY(log.readTime().isNull());
        QCOMPARE(log.counterAtRead(), 0);

        const QDateTime readAt(QDate(2024, 1, 2), QTime(3, 4, 5));
        log.setReadTime(readAt, 5000);
        log.append(Entry::fromBytes(hex("10 00 00 00 06 00 00 00 00 00 00 00")));
        log.append(Entry::fromBytes(hex("05 00 00 00 0E 00 00 00 00 00 00 00")));
        QCOMPARE(log.count(), 2);
        QCOMPARE(log.entries().first().counter(), 0x10u);
        QCOMPARE(log.entries().last().counter(), 5u);

        QExeDevLog copy(log);
        QExeDevLog assigned;
        assigned = log;
        QVERIFY(copy == log);
        QVERIFY(assigned == log);
        QCOMPARE(assigned.readTime(), readAt);
        QCOMPARE(assigned.counterAtRead(), 5000);

        copy.append(Entry());
        assigned.clear();
        QCOMPARE(log.count(), 2);
        QCOMPARE(copy.count(), 3);
        QCOMPARE(assigned.count(), 0);
        QCOMPARE(assigned.readTime(), readAt);
        QCOMPARE(assigned.counterAtRead(), 5000);
        QVERIFY(assigned != log);
    }
};

PORTIVO_TEST(TestQExeDevLog)
#include "tst_qexedevlog.moc"
