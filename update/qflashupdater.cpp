#include "update/qflashupdater.h"

#include "link/modemprotocol.h"

#include <QFile>
#include <QtEndian>

namespace {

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
        return quint16(2 + 4 * unit);
    default:
        return 0;
    }
}

bool QFlashUpdater::loadImage(const QString &path, int target, uchar unit)
{
    frames.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray image = file.readAll();
    file.close();

    const qint64 length = image.size();
    if (length < headerSize)
        return false;

    const auto *b = reinterpret_cast<const uchar *>(image.constData());
    header.dataOffset = qFromLittleEndian<quint16>(b);
    header.beginValue = u32(image, 2);
    header.imageSize = u32(image, 6);
    header.familyId = b[10];
    header.version = b[11];
    header.softId = b[12];
    header.hardId = b[13];
    header.byte14 = b[14];

    if (quint64(length) < quint64(header.imageSize))
        return false;
    // Records that began inside the head would send the head itself as
    // firmware.
    if (header.dataOffset < headerSize)
        return false;
    if (target == FLASH_DEVICE_EXDEV_DELAYED && unit > 15)
        return false;
    const quint16 word = targetWord(target, unit);

    QList<QRS232Message> built;
    QByteArray begin = image.mid(2, 13);
    begin.append(char(blockSize & 0xFF));
    begin.append(char(blockSize >> 8));
    built.append(flashFrame(MODEM_COMMAND_FLASH_BEGIN, word, begin));

    // 64-bit offsets: a record length near 4 GiB must not wrap around.
    qint64 offset = header.dataOffset;
    quint32 counter = 0;
    while (offset < length - 4) {
        if (offset + 8 > length)
            return false;
        const quint32 address = u32(image, offset);
        const qint64 dataLength = u32(image, offset + 4);
        const qint64 data = offset + 8;
        qint64 k = 0;
        do {
            const qint64 start = data + k * blockSize;
            const qint64 n = qMin<qint64>(blockSize, dataLength - k * blockSize);
            if (start + n > length)
                return false;
            QByteArray payload;
            payload.reserve(8 + int(n));
            appendU32(payload, counter);
            appendU32(payload, quint32(address + quint32(blockSize * k)));
            payload.append(image.constData() + start, int(n));
            built.append(flashFrame(MODEM_COMMAND_FLASH_BLOCK, word, payload));
            ++counter;
            ++k;
        } while (k * blockSize < dataLength);
        offset = data + dataLength;
    }
    built.append(flashFrame(MODEM_COMMAND_FLASH_END, word, QByteArray()));
    frames = std::move(built);
    return true;
}

QRS232Message QFlashUpdater::firstMessage(bool *ok)
{
    position = -1;
    if (frames.isEmpty()) {
        if (ok)
            *ok = false;
        return QRS232Message();
    }
    position = 0;
    if (ok)
        *ok = true;
    return frames.first();
}

QRS232Message QFlashUpdater::nextMessage(bool *ok)
{
    if (position + 1 < frames.size()) {
        ++position;
        if (ok)
            *ok = true;
        return frames.at(position);
    }
    if (ok)
        *ok = false;
    return QRS232Message();
}
