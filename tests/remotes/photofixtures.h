#pragma once
// Pictures made byte by byte for the owner-photo tests and the photo-store
// benchmark: PNG chunks and JPEG segments put where a decoder meets them,
// and the hostile files that come from outside. Made at run time, never
// kept as files.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QtEndian>

#include <array>

namespace photofixtures {

// The CRC-32 of PNG chunks (ISO 3309, reflected 0xEDB88320).
inline quint32 crc32(const QByteArray &data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data)
        crc = table[(crc ^ quint8(c)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// One chunk: its length, type, body and check value as they should be.
inline QByteArray pngChunk(const char *type, const QByteArray &body)
{
    const QByteArray typed = QByteArray(type, 4) + body;
    QByteArray out(4, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    out += typed;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(typed), crc.data());
    return out + crc;
}

// A chunk whose length field says `length`, whatever follows it.
inline QByteArray pngChunkSaying(const char *type, quint32 length, const QByteArray &body)
{
    QByteArray out(4, '\0');
    qToBigEndian(length, out.data());
    return out + QByteArray(type, 4) + body;
}

// A zlib stream of data.
inline QByteArray zlibStream(const QByteArray &data)
{
    return qCompress(data).mid(4);
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, width, height);
    fill.setColorAt(0, Qt::red);
    fill.setColorAt(1, Qt::blue);
    painter.fillRect(image.rect(), fill);
    return image;
}

// Where a PNG's chunks begin: offsets of every chunk after the signature.
inline QList<int> pngChunkOffsets(const QByteArray &png)
{
    QList<int> offsets;
    for (int at = 8; at + 8 <= png.size(); at += 12 + int(qFromBigEndian<quint32>(png.constData() + at)))
        offsets << at;
    return offsets;
}

// The PNG with `before` put right after its IHDR and `after` right before
// its IEND.
inline QByteArray pngWith(const QByteArray &png, const QByteArray &before, const QByteArray &after = QByteArray())
{
    const QList<int> chunks = pngChunkOffsets(png);
    if (chunks.size() < 2)
        return QByteArray();
    QByteArray out = png;
    out.insert(chunks.last(), after);
    out.insert(chunks.at(1), before);
    return out;
}

// 450 bytes: a 16 x 16 picture whose tEXt chunk, before the pixels, says it
// is 2^31 - 1 bytes long.
inline QByteArray pngWithEndlessText()
{
    const QByteArray picture = encoded(gradient(16, 16), "PNG");
    QByteArray text = pngChunkSaying("tEXt", 0x7FFFFFFFu, "Comment");
    text += QByteArray(450 - picture.size() - text.size(), 'x');
    return pngWith(picture, text);
}

// A 300 x 300 picture before which `count` zTXt chunks of a few kilobytes
// each inflate to about 2 MB of text: 2 GB for the 990 that a decoder takes
// (it keeps at most 1000 ancillary chunks).
inline QByteArray pngWithInflatingTexts(int count = 990)
{
    QByteArray words;
    for (int i = 0; words.size() < 2100000; ++i)
        words += "gate remote owner photo barrier stick " + QByteArray::number(i % 3) + ' ';
    const QByteArray text = pngChunk("zTXt", QByteArray("Comment\0\0", 9) + zlibStream(words.left(2100000)));
    QByteArray texts;
    texts.reserve(text.size() * count);
    for (int i = 0; i < count; ++i)
        texts += text;
    QImage noise(300, 300, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    return pngWith(encoded(noise, "PNG"), texts);
}

// Bits as deflate packs them: the first one in the lowest bit of a byte.
class DeflateBits
{
public:
    void put(quint32 value, int count)
    {
        m_bits |= quint64(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // To the next byte boundary, as a stored block's length needs.
    void align()
    {
        if (m_count > 0)
            put(0, 8 - m_count);
    }
    QByteArray &bytes() { return m_out; }

private:
    QByteArray m_out;
    quint64 m_bits = 0;
    int m_count = 0;
};

// The Adler-32 of data followed by extra copies of its last byte.
inline quint32 adler32Extended(const QByteArray &data, quint64 extra)
{
    constexpr quint64 mod = 65521;
    quint64 a = 1;
    quint64 b = 0;
    for (const char c : data) {
        a = (a + quint8(c)) % mod;
        b = (b + a) % mod;
    }
    const quint64 c = data.isEmpty() ? 0 : quint8(data.back());
    // b grows by a0 for each byte and by c times 1 + 2 + ... + extra.
    const quint64 n = extra % mod;
    const quint64 triangle = extra % 2 == 0 ? (extra / 2) % mod * ((extra + 1) % mod) % mod
                                            : extra % mod * (((extra + 1) / 2) % mod) % mod;
    b = (b + n * a + c * triangle) % mod;
    a = (a + n * c) % mod;
    return quint32(b << 16 | a);
}

// A side x side PNG whose compressed pixels, after the last row, run on
// for about 160 times `bytes` (a blob of about `bytes`): a decoder unpacks
// all of it before it gives the picture, a second or more of work for a
// few megabytes, whatever small size the header says.
inline QByteArray pngWithPixelsRunningOn(int side, int bytes)
{
    QByteArray rows;
    for (int y = 0; y < side; ++y) {
        rows += '\0';
        for (int x = 0; x < side; ++x) {
            rows += char(x * 255 / side);
            rows += char(y * 255 / side);
            rows += char(0x80);
        }
    }
    DeflateBits bits;
    // The rows as one stored block.
    bits.put(0, 1);
    bits.put(0, 2);
    bits.align();
    bits.put(quint32(rows.size()), 16);
    bits.put(quint32(~rows.size()) & 0xFFFF, 16);
    bits.bytes() += rows;
    // Then a block of fixed codes: copies of 258 bytes at distance 1, 13 bits each.
    bits.put(0, 1);
    bits.put(1, 2);
    const qint64 copies = qint64(bytes) * 8 / 13;
    bits.bytes().reserve(bytes + 64);
    for (qint64 i = 0; i < copies; ++i) {
        bits.put(0xA3, 8); // length 258, code 285 (11000101) reversed
        bits.put(0, 5);    // distance 1
    }
    bits.put(0, 7); // end of block
    // The last block, empty.
    bits.put(1, 1);
    bits.put(1, 2);
    bits.put(0, 7);
    bits.align();
    QByteArray zlib("\x78\x01", 2);
    zlib += bits.bytes();
    QByteArray check(4, '\0');
    qToBigEndian(adler32Extended(rows, quint64(copies) * 258), check.data());
    zlib += check;

    QByteArray header(13, '\0');
    qToBigEndian(quint32(side), header.data());
    qToBigEndian(quint32(side), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
    constexpr int idatBytes = 1 << 20;
    for (int at = 0; at < zlib.size(); at += idatBytes)
        png += pngChunk("IDAT", zlib.mid(at, idatBytes));
    return png + pngChunk("IEND", QByteArray());
}

// A 32 x 32 picture with `count` copies of a chunk the decoder takes (its
// gamma) before the pixels.
inline QByteArray pngWithRepeatedGamma(int count)
{
    QByteArray gamma(4, '\0');
    qToBigEndian(quint32(45455), gamma.data());
    const QByteArray chunk = pngChunk("gAMA", gamma);
    QByteArray chunks;
    chunks.reserve(chunk.size() * count);
    for (int i = 0; i < count; ++i)
        chunks += chunk;
    return pngWith(encoded(gradient(32, 32), "PNG"), chunks);
}

// One JPEG marker segment: FF, the marker, the length and the body.
inline QByteArray jpegSegment(quint8 marker, const QByteArray &body)
{
    QByteArray out(4, '\0');
    out[0] = char(0xFF);
    out[1] = char(marker);
    qToBigEndian(quint16(body.size() + 2), out.data() + 2);
    return out + body;
}

// The JPEG with segments put right after its SOI.
inline QByteArray jpegWith(const QByteArray &jpeg, const QByteArray &segments)
{
    return jpeg.left(2) + segments + jpeg.mid(2);
}

// A 600 x 400 picture after megabytes of comment, Exif and colour profile
// segments, a third of each: what a decoder would keep whole beside the
// picture, the comments twice more as texts.
inline QByteArray jpegWithSegments(int megabytes)
{
    QByteArray segments;
    const int body = 65533;
    const int each = megabytes * 1024 * 1024 / 3 / (body + 4);
    segments.reserve(3 * each * (body + 4));
    for (int i = 0; i < each; ++i) {
        segments += jpegSegment(0xFE, "Comment: " + QByteArray(body - 9, 'c'));
        segments += jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + QByteArray(body - 6, 'e'));
        segments += jpegSegment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(i % 255 + 1) + char(each % 255)
                                          + QByteArray(body - 14, 'i'));
    }
    return jpegWith(encoded(gradient(600, 400), "JPEG"), segments);
}

// Where each scan (SOS segment) of a JPEG begins, and where its EOI is.
inline QList<int> jpegScans(const QByteArray &bytes, int *end)
{
    QList<int> scans;
    int at = 2;
    *end = bytes.size();
    while (at + 2 <= bytes.size() && quint8(bytes.at(at)) == 0xFF) {
        const quint8 marker = quint8(bytes.at(at + 1));
        if (marker == 0xD9) {
            *end = at;
            break;
        }
        if (at + 4 > bytes.size())
            break;
        const int length = qFromBigEndian<quint16>(bytes.constData() + at + 2);
        if (marker == 0xDA)
            scans << at;
        at += 2 + length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data up to the next marker that is no stuffing or restart.
        while (at + 1 < bytes.size()) {
            const quint8 next = quint8(bytes.at(at + 1));
            if (quint8(bytes.at(at)) == 0xFF && next != 0 && !(next >= 0xD0 && next <= 0xD7))
                break;
            ++at;
        }
    }
    return scans;
}

// A progressive JPEG written by Qt whose last scan is repeated until the file
// holds `scans` scans: a decodable picture, each repeat one more pass of the
// decoder over it.
inline QByteArray progressiveJpeg(const QImage &image, int scans)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        return QByteArray();
    int end = 0;
    const QList<int> written = jpegScans(bytes, &end);
    if (written.isEmpty() || written.size() > scans || end != bytes.size() - 2)
        return QByteArray();
    const QByteArray last = bytes.mid(written.last(), end - written.last());
    QByteArray out = bytes.left(end);
    for (int k = written.size(); k < scans; ++k)
        out += last;
    return out + bytes.mid(end);
}

} // namespace photofixtures
