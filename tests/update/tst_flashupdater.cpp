/*
 * Checks how QFlashUpdater turns a firmware file into the frames sent for flashing. The tests
 * build an Image, write it to a temporary directory and load it; the frames are then taken with
 * firstMessage() and nextMessage() until ok turns false. expectedFrames() works out the same
 * frames from the records on its own, so the updater is compared with the layout and not with
 * itself. Other tests cover files that must be refused, memory use at the size limit, and the
 * position kept between loads.
 */
#include "common/processmemory.h"
#include "common/testregistry.h"
#include "firmwareimage.h"
#include "sim/simcodec.h"
#include "update/qflashupdater.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using firmware::Image;
using firmware::Record;

// Lets an Image be a column of a QTest table. The macro has to stand outside any namespace, so it
// can't move into the anonymous one below.
Q_DECLARE_METATYPE(firmware::Image)

namespace {

// The frames an image must give, from the frame layout alone.
QList<QByteArray> expectedFrames(const Image &image, const QByteArray &file, quint16 word)
{
    QList<QByteArray> frames;
    // The begin frame carries bytes 2 to 14 of the file as they stand, then the block size 121 and
    // a zero byte.
    QByteArray begin = file.mid(2, 13);
    begin.append(char(121));
    begin.append(char(0));
    frames << SimCodec::dataFrame(0x0902, word, begin);
    quint32 counter = 0;
    for (const Record &r : image.records) {
        int k = 0;
        // A do loop, because a record without data still gives one frame, with just counter and
        // address. 121 bytes give one frame, since 121 < 121 ends the loop; 122 bytes give two,
        // the second with one byte at address + 121.
        do {
            QByteArray payload;
            // The counter runs on over all records, while k starts again at 0 in each.
            firmware::appendU32(payload, counter++);
            firmware::appendU32(payload, r.address + 121u * quint32(k));
            payload.append(r.data.mid(121 * k, 121));
            frames << SimCodec::dataFrame(0x0A02, word, payload);
            ++k;
        } while (121 * k < r.data.size());
    }
    frames << SimCodec::dataFrame(0x0D02, word, QByteArray());
    return frames;
}

// Drains the updater from its first message on. A message that doesn't expect the answer 1 adds a
// marker entry, so the comparison with the wanted frames fails.
QList<QByteArray> allFrames(QFlashUpdater &flasher)
{
    QList<QByteArray> frames;
    bool ok = false;
    QRS232Message m = flasher.firstMessage(&ok);
    while (ok) {
        frames << m.frame;
        if (!m.answerExpected || m.expectedAnswer != 1)
            frames << QByteArray("no success status expected");
        m = flasher.nextMessage(&ok);
    }
    return frames;
}

// An image of empty records of size bytes (the limit when 0), plus extra
// bytes; the bytes that 8-byte records leave over sit before the records.
QByteArray atTheLimit(int extra, qint64 size = 0)
{
    if (size == 0)
        size = QFlashUpdater::maxImageBytes;
    Image head;
    // 22 bytes of the file are neither record nor gap. For 16 MB, 16777216 - 22 = 16777194 gives
    // 2097149 records of 8 bytes and 2 bytes left over for the gap; extra then lengthens the file
    // without changing the number of records.
    head.gap = QByteArray(int((size - 22) % 8) + extra, char(0x55));
    head.records.clear();
    return firmware::emptyRecordsImage(head, (size - 22) / 8);
}

} // namespace

class TestFlashUpdater : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function; if it fails, QTest doesn't run that function.
    void init() { QVERIFY(dir.isValid()); }
    void frames_data();
    void frames();
    void refusedImages_data();
    void refusedImages();
    void emptyRecordsAtTheLimit();
    void positions();
    void refusedLoadEmptiesList();

private:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

void TestFlashUpdater::frames_data()
{
    QTest::addColumn<Image>("image");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("count");

    Image one;
    // The third value is declaredLength; -1 leaves the length to the data.
    one.records = {{0x08004000, firmware::pattern(10), -1}};
    QTest::newRow("one short record, stick") << one << 0 << 0 << 0 << 3;
    QTest::newRow("one short record, control unit") << one << 1 << 0 << 1 << 3;
    // The unit sits above the two low bits of the word: 2 + 4 * 15 = 0x3E, and 2 + 4 * 0 = 2 in
    // the next row.
    QTest::newRow("stored for unit 15") << one << 2 << 15 << 0x3E << 3;
    QTest::newRow("stored for unit 0") << one << 2 << 0 << 2 << 3;
    QTest::newRow("unknown target gives word 0") << one << 7 << 3 << 0 << 3;

    for (int n : {0, 121, 122, 242, 243}) {
        Image image;
        image.records = {{0x1000, firmware::pattern(n, n), -1}};
        // Rounds up to whole blocks: 243 bytes give (243 + 120) / 121 = 3. The formula gives 0 for
        // an empty record, which still takes one frame.
        const int blocks = n == 0 ? 1 : (n + 120) / 121;
        QTest::addRow("record of %d bytes", n) << image << 0 << 0 << 0 << blocks + 2;
    }

    Image two;
    // 130 bytes take two blocks and 5 bytes one, so with begin and end there are 5 frames, and the
    // second record's frame has counter 2.
    two.records = {{0x2000, firmware::pattern(130), -1}, {0x9000, firmware::pattern(5, 7), -1}};
    QTest::newRow("counter runs across records") << two << 1 << 0 << 1 << 5;

    Image gap;
    gap.gap = QByteArray(6, char(0x77));
    gap.records = {{0x44, firmware::pattern(3), -1}};
    QTest::newRow("bytes between head and records unread") << gap << 0 << 0 << 0 << 3;

    Image none;
    none.trailer = QByteArray::fromHex("01020304");
    QTest::newRow("no records: begin and end") << none << 0 << 0 << 0 << 2;

    Image longTail;
    longTail.records = {{0x10, firmware::pattern(4), -1}};
    longTail.trailer = QByteArray::fromHex("ffffff");
    QTest::newRow("three trailing bytes ignored") << longTail << 0 << 0 << 0 << 3;

    Image highBytes;
    highBytes.familyId = 0x90;
    highBytes.version = 0xFE;
    highBytes.beginValue = 0xFFFFFFFF;
    // Two blocks; the second address, 0xFFFFFF00 + 121 = 0xFFFFFF79, still fits in 32 bits. Values
    // with the top bit set would change if a byte were widened as a signed char.
    highBytes.records = {{0xFFFFFF00, firmware::pattern(200, 0x7D), -1}};
    QTest::newRow("high bytes and stuffing bytes carried unchanged") << highBytes << 0 << 0 << 0 << 4;
}

void TestFlashUpdater::frames()
{
    QFETCH(Image, image);
    QFETCH(int, target);
    QFETCH(int, unit);
    QFETCH(int, word);
    QFETCH(int, count);

    const QByteArray file = firmware::imageBytes(image);
    QVERIFY(firmware::writeFile(path("image.bin"), file));

    QFlashUpdater flasher(nullptr, QString(), 0, 0);
    QVERIFY(flasher.loadImage(path("image.bin"), target, uchar(unit)));
    QCOMPARE(flasher.messageCount(), count);

    const QFlashUpdater::FLASH_IMAGE_HEADER_T head = flasher.imageHeader();
    QCOMPARE(head.beginValue, image.beginValue);
    QCOMPARE(head.familyId, image.familyId);
    QCOMPARE(head.version, image.version);
    QCOMPARE(head.softId, image.softId);
    QCOMPARE(head.hardId, image.hardId);
    QCOMPARE(head.byte14, image.byte14);
    QCOMPARE(head.imageSize, quint32(file.size()));

    const QList<QByteArray> got = allFrames(flasher);
    const QList<QByteArray> want = expectedFrames(image, file, quint16(word));
    // Sizes first, because the loop below reads got.at(i) for each wanted frame.
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i)
        QCOMPARE(got.at(i).toHex(' '), want.at(i).toHex(' '));
}

void TestFlashUpdater::refusedImages_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("why");

    const QString damaged = QStringLiteral("Файл повреждён или не является файлом прошивки.");
    Image good;
    good.records = {{0x100, firmware::pattern(50), -1}};
    const QByteArray goodBytes = firmware::imageBytes(good);

    QTest::newRow("10-byte file") << goodBytes.left(10) << 0 << 0 << damaged;
    QTest::newRow("17-byte file") << goodBytes.left(17) << 0 << 0 << damaged;
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << damaged;

    Image big = good;
    big.imageSize = goodBytes.size() + 1;
    QTest::newRow("one byte shorter than its size") << firmware::imageBytes(big) << 0 << 0 << damaged;
    big.imageSize = 0xFFFFFFFF;
    QTest::newRow("size 4 GiB") << firmware::imageBytes(big) << 0 << 0 << damaged;

    const QString slot = QStringLiteral("Номер ячейки блока управления вне пределов от 0 до 15.");
    QTest::newRow("stored for unit 16") << goodBytes << 2 << 16 << slot;
    QTest::newRow("stored for unit 255") << goodBytes << 2 << 255 << slot;

    Image inHead = good;
    inHead.dataOffset = 4;
    QTest::newRow("records start inside the head") << firmware::imageBytes(inHead) << 0 << 0 << damaged;
    inHead.dataOffset = 0;
    QTest::newRow("records start at 0") << firmware::imageBytes(inHead) << 0 << 0 << damaged;

    Image longRecord = good;
    // 50 data bytes and 4 trailer bytes follow the record head, so 54 is the most that fits and 55
    // is one past the end.
    longRecord.records[0].declaredLength = 51 + 4; // past the trailer
    QTest::newRow("record data past the end") << firmware::imageBytes(longRecord) << 1 << 0 << damaged;
    // Added to an offset in 32 bits, this length wraps to a small number, such as 0xFFFFFFF0 + 32
    // = 16, and a bound check on that sum would let the record through.
    longRecord.records[0].declaredLength = 0xFFFFFFF0;
    QTest::newRow("record length near 4 GiB") << firmware::imageBytes(longRecord) << 1 << 0 << damaged;

    // Three or four bytes after the last record load in the frames() table; five are taken for the
    // start of another record.
    Image cutHead = good;
    cutHead.trailer = QByteArray::fromHex("0102030405"); // a record head that does not fit
    QTest::newRow("record head past the end") << firmware::imageBytes(cutHead) << 0 << 0 << damaged;

    // Whatever the file holds, one larger than any target's memory is no
    // image; empty records would make it a frame for every 8 bytes.
    const QString tooLarge = QStringLiteral("Файл больше допустимого для файла прошивки (16 МБайт).");
    QTest::newRow("empty records, a byte beyond the limit") << atTheLimit(1) << 0 << 0 << tooLarge;
    Image data = good;
    data.records = {{0x100, QByteArray(int(QFlashUpdater::maxImageBytes), 'd'), -1}};
    QTest::newRow("one record beyond the limit") << firmware::imageBytes(data) << 1 << 0 << tooLarge;
}

void TestFlashUpdater::refusedImages()
{
    QFETCH(QByteArray, file);
    QFETCH(int, target);
    QFETCH(int, unit);
    QVERIFY(firmware::writeFile(path("bad.bin"), file));

    QFlashUpdater flasher(nullptr, QString(), 0, 0);
    QVERIFY(!flasher.loadImage(path("bad.bin"), target, uchar(unit)));
    QTEST(flasher.errorString(), "why");
    QCOMPARE(flasher.messageCount(), 0);
    // Starts as true, so that the check below sees firstMessage() clear it.
    bool ok = true;
    QVERIFY(flasher.firstMessage(&ok).frame.isEmpty());
    QVERIFY(!ok);
}

// An image of empty records right at the limit loads, and all its frames
// are handed out, with no more memory than the file takes: each frame is
// made when it is asked for.
void TestFlashUpdater::emptyRecordsAtTheLimit()
{
#ifdef PORTIVO_SANITIZED
    const QByteArray file = atTheLimit(0, 1 << 20); // the same road, shorter
#else
    const QByteArray file = atTheLimit(0);
#endif
    const qint64 records = (file.size() - 22) / 8;
    QVERIFY(firmware::writeFile(path("empty.bin"), file));
    // Taken after the test's own copy of the file is in memory, so that copy doesn't count as
    // growth.
    const qint64 before = residentBytes();
    qint64 peak = before;

    QFlashUpdater flasher(nullptr, QString(), 0, 0);
    QVERIFY2(flasher.loadImage(path("empty.bin"), 1, 0), qPrintable(flasher.errorString()));
    QVERIFY(flasher.errorString().isEmpty());
    QCOMPARE(qint64(flasher.messageCount()), records + 2);
    bool ok = false;
    QRS232Message m = flasher.firstMessage(&ok);
    QCOMPARE(m.commandWord, quint16(0x0902));
    qint64 handed = 1;
    QByteArray lastBlock;
    while (ok) {
        // Sampled once every 65536 frames, so that memory growing during the walk is seen too, not
        // just what loadImage() took.
        if ((handed & 0xFFFF) == 0)
            peak = qMax(peak, residentBytes());
        m = flasher.nextMessage(&ok);
        if (!ok)
            break;
        ++handed;
        // The first block of an empty record: counter 0, then address 0x08000000, each with its
        // low byte first.
        if (handed == 2)
            QCOMPARE(m.frame.toHex(), SimCodec::dataFrame(0x0A02, 1, QByteArray::fromHex("0000000000000008")).toHex());
        if (m.commandWord == 0x0A02)
            lastBlock = m.frame;
        else
            QCOMPARE(m.frame.toHex(), SimCodec::dataFrame(0x0D02, 1, QByteArray()).toHex());
    }
    QCOMPARE(handed, records + 2);
    // The count starts at 0, so the last counter is records - 1.
    QByteArray last;
    firmware::appendU32(last, quint32(records - 1));
    firmware::appendU32(last, 0x08000000);
    QCOMPARE(lastBlock.toHex(), SimCodec::dataFrame(0x0A02, 1, last).toHex());
    peak = qMax(peak, residentBytes());
#ifndef PORTIVO_SANITIZED
    // Skips only the memory check; the frames have been compared by now.
    if (before < 0)
        QSKIP("no resident size on this system");
    const qint64 grown = peak - before;
    qInfo("%lld frames of a %lld MB image, resident size grew by %lld MB", records + 2, qint64(file.size()) >> 20,
          grown >> 20);
    // For the 16 MB image the bound is 32 MB, about 16 bytes for each of its 2097151 frames, too
    // little for a list of ready frames.
    QVERIFY2(grown < file.size() + (16 << 20), qPrintable(QStringLiteral("grew by %1 MB").arg(grown >> 20)));
#endif
}

void TestFlashUpdater::positions()
{
    Image image;
    image.records = {{0x100, firmware::pattern(5), -1}};
    QVERIFY(firmware::writeFile(path("p.bin"), firmware::imageBytes(image)));

    // Given a path, the constructor loads the file itself. No message has been taken yet, hence
    // index -1.
    QFlashUpdater flasher(nullptr, path("p.bin"), 0, 0);
    QCOMPARE(flasher.currentIndex(), -1);
    QCOMPARE(flasher.messageCount(), 3);
    bool ok = false;
    flasher.firstMessage(&ok);
    QVERIFY(ok);
    QCOMPARE(flasher.currentIndex(), 0);
    flasher.nextMessage(&ok);
    flasher.nextMessage(&ok);
    QVERIFY(ok);
    QCOMPARE(flasher.currentIndex(), 2);
    // Past the last message the frame is empty, ok is false and the index stays where it was.
    QVERIFY(flasher.nextMessage(&ok).frame.isEmpty());
    QVERIFY(!ok);
    QCOMPARE(flasher.currentIndex(), 2);

    // A new load keeps the position; the next transfer starts over.
    QVERIFY(flasher.loadImage(path("p.bin"), 1, 0));
    QCOMPARE(flasher.currentIndex(), 2);
    QCOMPARE(flasher.firstMessage(&ok).commandWord, quint16(0x0902));
    QCOMPARE(flasher.currentIndex(), 0);
    // Puts the index at messageCount(), one past the last message, so nextMessage() has nothing
    // more to give.
    flasher.skipToEnd();
    QCOMPARE(flasher.currentIndex(), 3);
    flasher.nextMessage(&ok);
    QVERIFY(!ok);
}

void TestFlashUpdater::refusedLoadEmptiesList()
{
    Image image;
    image.records = {{0x100, firmware::pattern(5), -1}};
    QVERIFY(firmware::writeFile(path("good.bin"), firmware::imageBytes(image)));
    Image other = image;
    other.version = 9;
    // The size stored in the head is larger than the file, which gets the load refused.
    other.imageSize = 1 << 20;
    QVERIFY(firmware::writeFile(path("big.bin"), firmware::imageBytes(other)));

    QFlashUpdater flasher(nullptr, path("good.bin"), 0, 0);
    QCOMPARE(flasher.messageCount(), 3);
    QVERIFY(!flasher.loadImage(path("big.bin"), 0, 0));
    QCOMPARE(flasher.messageCount(), 0);
    // The head read before the refusal is the new file's.
    QCOMPARE(flasher.imageHeader().version, quint8(9));
    QVERIFY(!flasher.loadImage(path("missing.bin"), 0, 0));
    bool ok = true;
    flasher.nextMessage(&ok);
    QVERIFY(!ok);
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
PORTIVO_TEST(TestFlashUpdater)
#include "tst_flashupdater.moc"
