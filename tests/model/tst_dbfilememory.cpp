// Reading a small database or remote-control file takes memory in
// proportion to the file, not to the size limit for files: loaded under an
// address-space limit far below that size. A large database file is read
// as it streams by: it loads in less memory than its own text, which
// reading it whole (text and parsed document at once) could never do. A
// remote-control file of long owners costs no more than twice its size, the
// most its owners take as Qt's texts. And additional RC data beyond what a
// stick holds is counted, never kept.

#include "common/processmemory.h"
#include "common/testregistry.h"
#include "model/qconfiguration.h"
#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Runs call with the address space limited to what is in use plus room.
bool underLimit(qint64 room, const std::function<void()> &call)
{
    rlimit old{};
    if (getrlimit(RLIMIT_AS, &old) != 0)
        return false;
    const qint64 used = addressSpaceInUse();
    if (used <= 0)
        return false;
    rlimit tight = old;
    tight.rlim_cur = rlim_t(used + room);
    if (setrlimit(RLIMIT_AS, &tight) != 0)
        return false;
    call();
    setrlimit(RLIMIT_AS, &old);
    return true;
}

} // namespace

class TestDbFileMemory : public QObject
{
    Q_OBJECT

private slots:
    void smallFileReadsInLittleMemory_data();
    void smallFileReadsInLittleMemory();
    void largeFileReadsInLessMemoryThanItsText();
    void longOwnersReadInTwiceTheFile_data();
    void longOwnersReadInTwiceTheFile();
    void additionalDataBeyondAStickIsNotKept_data();
    void additionalDataBeyondAStickIsNotKept();
};

void TestDbFileMemory::smallFileReadsInLittleMemory_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("script");
    QTest::newRow("database") << QByteArray(R"({"program_id":1,"version":64,"configs":[]})") << false;
    QTest::newRow("remote-control file") << QByteArray(R"({"program_id":2,"version":64,"configs":[{"config_type":"rc_configs",)"
                                                       R"("config_list":[{"name":"x","number":0,"devices":[{"id":1,"system":2}]}]}]})") << true;
}

void TestDbFileMemory::smallFileReadsInLittleMemory()
{
    if (runsSanitized)
        QSKIP("a sanitizer reserves address space of its own");
    QFETCH(QByteArray, content);
    QFETCH(bool, script);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.kvd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    bool loaded = false;
    QString error;
    // Far below the size limit for files, well above what the file needs.
    QVERIFY(QDbManipulator::MaxFileSize > 4 * 32 * 1024 * 1024);
    QVERIFY(underLimit(32 * 1024 * 1024, [&] {
        if (script) {
            QList<QRemoteControl> rcs;
            QByteArray data;
            loaded = QDbManipulator::loadScript(path, rcs, data, error);
        } else {
            QList<QConfiguration *> lists[3];
            QByteArray extra;
            const QList<QDbManipulator::DB_TARGET_T> targets{
                {0, &lists[0], nullptr}, {1, &lists[1], nullptr}, {2, &lists[2], nullptr}, {4, nullptr, &extra}};
            loaded = QDbManipulator::loadDatabase(path, targets, error);
        }
    }));
    QVERIFY2(loaded, qPrintable(error));
}

void TestDbFileMemory::largeFileReadsInLessMemoryThanItsText()
{
    if (runsSanitized)
        QSKIP("a sanitizer reserves address space of its own");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.kvd"));
    constexpr int Sets = 20;
    {
        QList<QConfiguration *> sets;
        for (int s = 0; s < Sets; ++s) {
            auto *set = new QRemoteControlsConfiguration(quint8(s), QStringLiteral("Набор %1").arg(s));
            QList<QRemoteControl> rcs;
            for (int i = 0; i < QDbManipulator::MaxRemoteControlsPerSet; ++i)
                rcs << QRemoteControl(quint32(s * 100000 + i), quint16(i % 16), QStringLiteral("Владелец %1").arg(i),
                                      true, i % 3, 2);
            set->setRemoteControls(rcs);
            sets << set;
        }
        QString error;
        QVERIFY2(QDbManipulator::saveDatabase(path, {{0, &sets, nullptr}}, error), qPrintable(error));
        qDeleteAll(sets);
    }
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size > 6 * 1024 * 1024);

    QList<QConfiguration *> read;
    bool loaded = false;
    QString error;
    QVERIFY(underLimit(size, [&] { loaded = QDbManipulator::loadDatabase(path, {{0, &read, nullptr}}, error); }));
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(read.size(), Sets);
    QCOMPARE(static_cast<const QRemoteControlsConfiguration *>(read.last())->remoteControls().size(),
             QDbManipulator::MaxRemoteControlsPerSet);
    qDeleteAll(read);
}

void TestDbFileMemory::longOwnersReadInTwiceTheFile_data()
{
    QTest::addColumn<QString>("letter");
    // A letter of one byte is two in a text of Qt's; one of two bytes is
    // two again.
    QTest::newRow("ASCII") << QStringLiteral("x");
    QTest::newRow("Cyrillic") << QStringLiteral("Ж");
}

void TestDbFileMemory::longOwnersReadInTwiceTheFile()
{
    if (runsSanitized)
        QSKIP("a sanitizer's own memory makes the figures meaningless");
    QFETCH(QString, letter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("owners.kvs"));
    constexpr int Rcs = 8000;
    const QString owner = letter.repeated(3000 / letter.toUtf8().size());
    {
        QList<QRemoteControl> rcs;
        for (int i = 0; i < Rcs; ++i)
            rcs << QRemoteControl(uint(i), 0, owner + QString::number(i), true, 0, 2);
        QString error;
        QVERIFY2(QDbManipulator::saveScript(path, rcs, QByteArray(), error), qPrintable(error));
    }
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size > 24 * 1000 * 1000);
    QVERIFY(resetPeakResident());
    const qint64 before = residentBytes();
    QList<QRemoteControl> rcs;
    QByteArray data;
    QString error;
    QVERIFY2(QDbManipulator::loadScript(path, rcs, data, error), qPrintable(error));
    QCOMPARE(rcs.size(), Rcs);
    QCOMPARE(rcs.last().ownerName(), owner + QString::number(Rcs - 1));
    // Twice the file, and the one piece of it the reader holds at a time.
    const qint64 peak = peakResidentBytes() - before;
    QVERIFY2(peak <= 2 * size + 2 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes for %2").arg(peak).arg(size)));
}

void TestDbFileMemory::additionalDataBeyondAStickIsNotKept_data()
{
    QTest::addColumn<bool>("script");
    QTest::newRow("database") << false;
    QTest::newRow("remote-control file") << true;
}

void TestDbFileMemory::additionalDataBeyondAStickIsNotKept()
{
    // 16 million bytes to count: a second here, half a minute there.
    if (runsSanitized)
        QSKIP("too slow under a sanitizer");
    QFETCH(bool, script);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.kvd"));
    const qint64 count = QDbManipulator::MaxRcDataSize + 1;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script ? R"({"program_id": 2, "configs": [{"config_type": "rc_configs", "config_list": [{"devices": [{"id": 7}]}]}], "hash": [)"
                          : R"({"program_id": 1, "configs": [], "hash": [)");
        const QByteArray piece = QByteArray("7,").repeated(1 << 16);
        for (qint64 left = count - 1; left > 0; left -= 1 << 16)
            file.write(piece.constData(), 2 * qMin<qint64>(left, 1 << 16));
        file.write("7]}");
    }
    const qint64 before = residentBytes();
    QString error;
    QStringList dropped;
    QByteArray data("held");
    bool loaded = false;
    if (script) {
        QList<QRemoteControl> rcs;
        loaded = QDbManipulator::loadScript(path, rcs, data, error, &dropped);
        QCOMPARE(rcs, QList<QRemoteControl>{QRemoteControl(7)});
    } else {
        QList<QConfiguration *> sets;
        loaded = QDbManipulator::loadDatabase(path, {{0, &sets, nullptr}, {4, nullptr, &data}}, error, &dropped);
    }
    const qint64 grown = residentBytes() - before;
    QVERIFY2(loaded, qPrintable(error));
    QCOMPARE(data, QByteArray("held"));
    QCOMPARE(dropped, QStringList{QStringLiteral("Дополнительные данные пультов не загружены: %1 байт, а USB-stick "
                                                 "вмещает не более %2")
                                      .arg(count)
                                      .arg(QDbManipulator::MaxRcDataSize)});
    // What a stick holds, not the 33 MB of text or a value per byte read.
    QVERIFY2(grown < 4 * qint64(QDbManipulator::MaxRcDataSize), qPrintable(QString::number(grown)));
}

PORTIVO_TEST(TestDbFileMemory)
#include "tst_dbfilememory.moc"
