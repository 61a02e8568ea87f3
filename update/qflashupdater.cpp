/*
 * Checks a firmware file and serves it as a sequence of link frames. loadImage either stores the
 * bytes, the target word and the frame count, or leaves no image and an error text. firstMessage
 * then rewinds and nextMessage steps on, both through frameAt, which builds each frame on demand.
 * The frame code does no bounds checks of its own and relies on those made by loadImage.
 */
#include "update/qflashupdater.h"

#include "link/modemprotocol.h"

#include <QFile>
#include <QtEndian>

#include <limits>

namespace {

// The caller must ensure that four bytes follow the offset. Any alignment works, which records
// after an odd data length need.
quint32 u32(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

void appendU32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

QRS232Message flashFrame(quint16 command, quint16 argument, const QByteArray &payload)
{
    QRS232Message m;
    m.buildDataFrame(command, argument, payload.constData(), payload.size());
    m.setExpectedAnswer(MODEM_STATUS_OK);
    return m;
}

} // namespace

// A failed load shows only in the error text and the missing frames, as a constructor returns
// nothing.
QFlashUpdater::QFlashUpdater(QObject *parent, const QString &path, int target, uchar unit)
    : QObject(parent)
{
    if (!path.isEmpty())
        loadImage(path, target, unit);
}

QFlashUpdater::~QFlashUpdater() = default;

quint16 QFlashUpdater::targetWord(int target, uchar unit)
{
    switch (target) {
    case FLASH_DEVICE_EXDEV:
        return 1;
    case FLASH_DEVICE_EXDEV_DELAYED:
        // The low two bits stay 2 and the unit sits above them: unit 0 gives 2, unit 15 gives 62.
        return quint16(2 + 4 * unit);
    default:
        return 0;
    }
}

// A count of 0 marks the updater as empty. The head and target word keep their old values.
void QFlashUpdater::unload()
{
    image.clear();
    count = 0;
    cursorFrame = -1;
    error.clear();
}

// The text is set after unload(), which would clear it.
bool QFlashUpdater::refuse(const QString &text)
{
    unload();
    error = text;
    return false;
}

bool QFlashUpdater::loadImage(const QString &path, int target, uchar unit)
{
    unload();
    const QString damaged = tr("Файл повреждён или не является файлом прошивки.");

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(tr("Файл не удалось открыть для чтения."));
    // One byte past the limit tells a file that is too large, also one
    // that is no plain file and never ends.
    QByteArray bytes;
    // The reported size is only a hint, so it is bounded before memory is reserved.
    bytes.reserve(int(qBound<qint64>(0, file.size(), maxImageBytes + 1)));
    while (bytes.size() <= maxImageBytes) {
        const QByteArray chunk = file.read(qMin<qint64>(1 << 16, maxImageBytes + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    file.close();

    const qint64 length = bytes.size();
    if (length < headerSize)
        return refuse(damaged);

    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    // Little-endian head of 15 bytes: one 16-bit value, two 32-bit values and five single bytes.
    // Reading them one by one avoids struct padding.
    header.dataOffset = qFromLittleEndian<quint16>(b);
    header.beginValue = u32(bytes, 2);
    header.imageSize = u32(bytes, 6);
    header.familyId = b[10];
    header.version = b[11];
    header.softId = b[12];
    header.hardId = b[13];
    header.byte14 = b[14];

    if (length > maxImageBytes)
        return refuse(tr("Файл больше допустимого для файла прошивки (%1 МБайт).").arg(maxImageBytes >> 20));
    // The stated size is a lower bound; a longer file passes.
    if (quint64(length) < quint64(header.imageSize))
        return refuse(damaged);
    // Records that began inside the head would send the head itself as
    // firmware.
    if (header.dataOffset < headerSize)
        return refuse(damaged);
    if (target == FLASH_DEVICE_EXDEV_DELAYED && unit > 15)
        return refuse(tr("Номер ячейки блока управления вне пределов от 0 до 15."));

    // Every record and block must lie within the file; the frames are
    // counted, not made. 64-bit offsets: a record length near 4 GiB must
    // not wrap around.
    qint64 blocks = 0;
    qint64 offset = header.dataOffset;
    // Up to four bytes may remain after the last record. With a length of 100, a record ending at
    // 96 finishes the loop, while one ending at 95 is refused because no full record head fits.
    while (offset < length - 4) {
        if (offset + 8 > length)
            return refuse(damaged);
        // A record is a 32-bit address, a 32-bit length and then the data.
        const qint64 dataLength = u32(bytes, offset + 4);
        const qint64 data = offset + 8;
        if (data + dataLength > length)
            return refuse(damaged);
        // A record of no data still takes one block.
        blocks += dataLength == 0 ? 1 : (dataLength + blockSize - 1) / blockSize;
        offset = data + dataLength;
    }
    if (blocks + 2 > std::numeric_limits<int>::max())
        return refuse(damaged);

    image = std::move(bytes);
    word = targetWord(target, unit);
    // Two more for the begin and end frames: three blocks give 5 frames, numbered 0 to 4.
    count = int(blocks + 2);
    error.clear();
    return true;
}

void QFlashUpdater::nextBlock(Block &block) const
{
    const qint64 dataLength = u32(image, block.record + 4);
    ++block.counter;
    // Strictly less, so a record of exactly two blocks ends after index 1 and adds no empty block.
    // This has to agree with the count made in loadImage.
    if ((block.index + 1) * blockSize < dataLength) {
        ++block.index;
    } else {
        block.record += 8 + dataLength;
        block.index = 0;
    }
}

QRS232Message QFlashUpdater::blockFrame(const Block &block) const
{
    const quint32 address = u32(image, block.record);
    const qint64 dataLength = u32(image, block.record + 4);
    const qint64 start = block.record + 8 + block.index * blockSize;
    // The last block of a record carries only what is left, which is nothing for an empty record.
    const qint64 n = qMin<qint64>(blockSize, dataLength - block.index * blockSize);
    QByteArray payload;
    payload.reserve(8 + int(n));
    // The counter runs through the whole image, while the index, and with it the address offset,
    // starts again at each record.
    appendU32(payload, block.counter);
    appendU32(payload, quint32(address + quint32(blockSize * block.index)));
    payload.append(image.constData() + start, int(n));
    return flashFrame(MODEM_COMMAND_FLASH_BLOCK, word, payload);
}

// Frame 0 begins, the last ends, the ones between are the blocks in order.
// The transfer asks for them one after another, so the block is one step
// from the last; any other order walks from the first block.
QRS232Message QFlashUpdater::frameAt(int index)
{
    if (index == 0) {
        // Bytes 2 to 14 of the head, without the data offset, followed by the block size with its
        // low byte first.
        QByteArray begin = image.mid(2, 13);
        begin.append(char(blockSize & 0xFF));
        begin.append(char(blockSize >> 8));
        return flashFrame(MODEM_COMMAND_FLASH_BEGIN, word, begin);
    }
    if (index == count - 1)
        return flashFrame(MODEM_COMMAND_FLASH_END, word, QByteArray());
    // Starts over after a new load, which sets cursorFrame to -1, or when an earlier frame is
    // asked for.
    if (cursorFrame < 1 || cursorFrame > index) {
        cursor = Block{header.dataOffset, 0, 0};
        cursorFrame = 1;
    }
    while (cursorFrame < index) {
        nextBlock(cursor);
        ++cursorFrame;
    }
    return blockFrame(cursor);
}

QRS232Message QFlashUpdater::firstMessage(bool *ok)
{
    position = -1;
    if (count == 0) {
        if (ok)
            *ok = false;
        return QRS232Message();
    }
    position = 0;
    if (ok)
        *ok = true;
    return frameAt(0);
}

// After the last frame the position stays put, so further calls keep returning false in ok and an
// empty message.
QRS232Message QFlashUpdater::nextMessage(bool *ok)
{
    if (position + 1 < count) {
        ++position;
        if (ok)
            *ok = true;
        return frameAt(position);
    }
    if (ok)
        *ok = false;
    return QRS232Message();
}
