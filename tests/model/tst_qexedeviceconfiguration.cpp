#include "common/testregistry.h"
#include "model/qexedeviceconfiguration.h"

#include <QtEndian>
#include <QtTest>

#include <climits>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QExeDevLog::EXDEV_LOG_ENTRY_T entry(quint32 counter, quint8 type)
{
    QByteArray bytes(12, '\0');
    qToLittleEndian<quint32>(counter, bytes.data());
    bytes[4] = char(type);
    return QExeDevLog::EXDEV_LOG_ENTRY_T::fromBytes(bytes);
}
} // namespace

class TestQExeDeviceConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void newRecord()
    {
        const QExeDeviceConfiguration unit(4, "Gate");
        QCOMPARE(unit.type(), QConfiguration::CONFIG_TYPE_EXEDEV);
        QCOMPARE(unit.number, quint8(4));
        QCOMPARE(unit.name, QString("Gate"));
        QCOMPARE(unit.syncState, int(CONFIG_SYNC_NONE));
        QCOMPARE(unit.id, 0u);
        QCOMPARE(unit.rcLink, quint8(255));
        QCOMPARE(unit.version(), hex("00 00 00 00"));
        QCOMPARE(unit.rcFree, quint16(0));
        QCOMPARE(unit.rcCapacity, quint16(0));
        QVERIFY(unit.rcTableHash.isEmpty());
        for (uint i = 0; i < 3; ++i) {
            QCOMPARE(unit.journalSize(i), 0);
            QCOMPARE(unit.journal(i)->count(), 0);
            QVERIFY(unit.journal(i)->readTime().isNull());
        }
        QCOMPARE(unit.remoteControls.number, quint8(255));
        QVERIFY(unit.remoteControls.name.isEmpty());
        QVERIFY(unit.remoteControls.remoteControls().isEmpty());
        QCOMPARE(unit.remoteControls.hash(), hex("FF FF FF FF FF FF FF FF"));
        QCOMPARE(unit.params.number, quint8(255));
        QCOMPARE(unit.params.deviceType, 255);
    }

    void setVersion_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("taken");

        QTest::newRow("4 bytes") << hex("01 02 03 FF") << true;
        QTest::newRow("3 bytes") << hex("01 02 03") << false;
        QTest::newRow("5 bytes") << hex("01 02 03 04 05") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void setVersion()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, taken);

        QExeDeviceConfiguration unit(0, "Gate");
        QCOMPARE(unit.setVersion(version), taken);
        QCOMPARE(unit.version(), taken ? version : hex("00 00 00 00"));
    }

    void journalIndexes_data()
    {
        QTest::addColumn<uint>("index");
        QTest::addColumn<bool>("valid");

        QTest::newRow("0") << 0u << true;
        QTest::newRow("2") << 2u << true;
        QTest::newRow("3") << 3u << false;
        QTest::newRow("largest") << uint(UINT_MAX) << false;
    }

    void journalIndexes()
    {
        QFETCH(uint, index);
        QFETCH(bool, valid);

        QExeDeviceConfiguration unit(0, "Gate");
        unit.setJournalSize(index, 17);
        QCOMPARE(unit.journalSize(index), valid ? 17 : -1);
        QCOMPARE(unit.journal(index) != nullptr, valid);
        const QExeDeviceConfiguration &constUnit = unit;
        QCOMPARE(constUnit.journal(index) != nullptr, valid);
        for (uint other = 0; other < 3; ++other) {
            if (other != index)
                QCOMPARE(unit.journalSize(other), 0);
        }
    }

    void copyIsASnapshot()
    {
        QExeDeviceConfiguration source(2, "Gate");
        source.syncState = CONFIG_SYNC_PENDING;
        source.id = 0xDEADBEEF;
        QVERIFY(source.setVersion(hex("10 20 30 65")));
        source.rcFree = 10;
        source.rcCapacity = 1000;
        source.memoryWord3 = 3;
        source.memoryWord4 = 4;
        source.rcTableHash = hex("01 02 03 04 05 06 07 08");
        source.rcLink = 7;
        source.remoteControls.setRemoteControls({QRemoteControl(5, 1, "A", true, 0, 2)});
        source.params.deviceType = 4;
        source.params.setValue(15, hex("01"));
        const QDateTime readAt(QDate(2024, 5, 6), QTime(7, 8, 9));
        for (uint i = 0; i < 3; ++i) {
            source.setJournalSize(i, int(i) + 1);
            source.journal(i)->setReadTime(readAt, 1000 + int(i));
            for (uint k = 0; k <= i; ++k)
                source.journal(i)->append(entry(900 - k, quint8(i)));
        }
        const QByteArray sourceHash = source.remoteControls.hash();

        QExeDeviceConfiguration copy(source);
        QExeDeviceConfiguration assigned;
        assigned = source;
        for (const QExeDeviceConfiguration *taken : {&copy, &assigned}) {
            QCOMPARE(taken->type(), QConfiguration::CONFIG_TYPE_EXEDEV);
            QCOMPARE(taken->name, QString("Gate"));
            QCOMPARE(taken->number, quint8(2));
            QCOMPARE(taken->syncState, int(CONFIG_SYNC_PENDING));
            QCOMPARE(taken->id, 0xDEADBEEFu);
            QCOMPARE(taken->version(), hex("10 20 30 65"));
            QCOMPARE(taken->rcFree, quint16(10));
            QCOMPARE(taken->rcCapacity, quint16(1000));
            QCOMPARE(taken->memoryWord3, quint16(3));
            QCOMPARE(taken->memoryWord4, quint16(4));
            QCOMPARE(taken->rcTableHash, source.rcTableHash);
            QCOMPARE(taken->rcLink, quint8(7));
            QCOMPARE(taken->remoteControls.remoteControls(), source.remoteControls.remoteControls());
            QCOMPARE(taken->remoteControls.hash(), sourceHash);
            QCOMPARE(taken->params.deviceType, 4);
            QCOMPARE(taken->params.values(), source.params.values());
            for (uint i = 0; i < 3; ++i) {
                QCOMPARE(taken->journalSize(i), int(i) + 1);
                QVERIFY(*taken->journal(i) == *source.journal(i));
                QCOMPARE(taken->journal(i)->count(), int(i) + 1);
            }
        }

        copy.remoteControls.clear();
        copy.params.setValue(15, hex("02"));
        copy.journal(1)->clear();
        copy.journal(2)->setReadTime(QDateTime(), 0);
        QCOMPARE(source.remoteControls.remoteControls().size(), 1);
        QCOMPARE(source.remoteControls.hash(), sourceHash);
        QCOMPARE(source.params.value(15), hex("01"));
        QCOMPARE(source.journal(1)->count(), 2);
        QCOMPARE(source.journal(2)->readTime(), readAt);
        QCOMPARE(source.journal(2)->counterAtRead(), 1002);
    }
};

PORTIVO_TEST(TestQExeDeviceConfiguration)
#include "tst_qexedeviceconfiguration.moc"
