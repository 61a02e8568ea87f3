// The firmware-image reader: any bytes as an image file, for each target.
// A refused image leaves nothing loaded and says why; a loaded one hands out
// exactly the frames the file layout gives, made as they are asked for, and
// the same again when the transfer starts over.

#include "fuzzsupport.h"
#include "link/qrs232message.h"
#include "update/qflashupdater.h"

#include <QList>
#include <QPair>
#include <QtEndian>

namespace {

quint32 u32(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

QByteArray le32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// The blocks of an image as the file layout gives them (command word and
// payload), or false where it says the image is refused.
bool expectedBlocks(const QByteArray &file, QList<QByteArray> *blocks)
{
    const qint64 length = file.size();
    qint64 offset = qFromLittleEndian<quint16>(file.constData());
    quint32 counter = 0;
    while (offset < length - 4) {
        if (offset + 8 > length)
            return false;
        const quint32 address = u32(file, offset);
        const qint64 dataLength = u32(file, offset + 4);
        qint64 k = 0;
        do {
            const qint64 start = offset + 8 + 121 * k;
            const qint64 n = qMin<qint64>(121, dataLength - 121 * k);
            if (start + n > length)
                return false;
            blocks->append(le32(counter++) + le32(quint32(address + 121 * k)) + file.mid(int(start), int(n)));
            ++k;
        } while (121 * k < dataLength);
        offset += 8 + dataLength;
    }
    return true;
}

void checkTransfer(QFlashUpdater &updater, const QByteArray &file, const QList<QByteArray> &blocks, quint16 word)
{
    bool ok = false;
    QRS232Message frame = updater.firstMessage(&ok);
    int seen = 0;
    while (ok) {
        QRS232Message check(frame);
        if (check.parse() != 0 || !check.isDataFrame || check.argumentWord != word)
            std::abort();
        const QByteArray payload = check.payload();
        if (seen == 0) {
            if (check.commandWord != 0x0902 || payload != file.mid(2, 13) + QByteArray::fromHex("7900"))
                std::abort();
        } else if (seen == updater.messageCount() - 1) {
            if (check.commandWord != 0x0D02 || !payload.isEmpty())
                std::abort();
        } else if (check.commandWord != 0x0A02 || payload != blocks.value(seen - 1)) {
            std::abort();
        }
        ++seen;
        frame = updater.nextMessage(&ok);
    }
    if (seen != updater.messageCount() || seen != blocks.size() + 2)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    if (size < 1)
        return 0;
    const QByteArray file = FuzzSupport::bytes(data + 1, size - 1);
    const QString path = FuzzSupport::writeScratch(data + 1, size - 1, QStringLiteral("image.bin"));
    const int target = data[0] % 3;
    const uchar unit = uchar(data[0] >> 2);
    QFlashUpdater updater(nullptr, QString(), target, unit);
    const bool loaded = updater.loadImage(path, target, unit);
    if (loaded != updater.errorString().isEmpty())
        std::abort();
    if (!loaded) {
        bool ok = true;
        updater.firstMessage(&ok);
        if (ok || updater.messageCount() != 0)
            std::abort();
        return 0;
    }
    QList<QByteArray> blocks;
    if (file.size() < QFlashUpdater::headerSize || qFromLittleEndian<quint16>(file.constData()) < 18
        || u32(file, 6) > quint32(file.size()) || !expectedBlocks(file, &blocks))
        std::abort(); // loaded what the layout refuses
    const quint16 word = QFlashUpdater::targetWord(target, unit);
    checkTransfer(updater, file, blocks, word);
    checkTransfer(updater, file, blocks, word); // started over
    return 0;
}
