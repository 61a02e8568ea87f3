/*
 * Builds firmware files as raw bytes, sound ones as well as ones whose fields lie. imageBytes()
 * writes the head, gap, records and trailer, and puts in the real length wherever a length field
 * is negative. emptyRecordsImage() takes its head and trailer from there and puts the records
 * between them itself.
 */
#include "firmwareimage.h"

#include <QFile>

namespace firmware {

// Lowest byte first: 0x08000000 becomes 00 00 00 08.
void appendU32(QByteArray &bytes, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray imageBytes(const Image &image)
{
    QByteArray body;
    for (const Record &r : image.records) {
        appendU32(body, r.address);
        appendU32(body, quint32(r.declaredLength >= 0 ? r.declaredLength : r.data.size()));
        body.append(r.data);
    }
    body.append(image.trailer);

    QByteArray head;
    // The default of 18 moves with the gap, so a gap of 4 bytes gives 22; another value is written
    // as it stands.
    const quint16 offset = image.dataOffset == 18 ? quint16(18 + image.gap.size()) : image.dataOffset;
    head.append(char(offset & 0xFF));
    head.append(char(offset >> 8));
    appendU32(head, image.beginValue);
    const qint64 total = 18 + image.gap.size() + body.size();
    appendU32(head, quint32(image.imageSize >= 0 ? image.imageSize : total));
    head.append(char(image.familyId));
    head.append(char(image.version));
    head.append(char(image.softId));
    head.append(char(image.hardId));
    head.append(char(image.byte14));
    head.append(QByteArray::fromHex("000000"));
    return head + image.gap + body;
}

QByteArray emptyRecordsImage(const Image &image, qint64 count, quint32 address)
{
    Image head = image;
    head.records.clear();
    QByteArray record;
    appendU32(record, address);
    appendU32(record, 0);
    QByteArray bytes = imageBytes(head); // head and trailer
    const QByteArray trailer = bytes.right(head.trailer.size());
    bytes.chop(head.trailer.size());
    bytes.reserve(int(bytes.size() + 8 * count + trailer.size()));
    for (qint64 i = 0; i < count; ++i)
        bytes.append(record);
    bytes.append(trailer);
    // The size from imageBytes() did not count the records added since. It lies at byte 6, after
    // the 2-byte offset and the 4-byte begin value.
    if (image.imageSize < 0) {
        const quint32 size = quint32(bytes.size());
        for (int i = 0; i < 4; ++i)
            bytes[6 + i] = char((size >> (8 * i)) & 0xFF);
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray pattern(int n, int start)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char((start + i) & 0xFF));
    return bytes;
}

} // namespace firmware
