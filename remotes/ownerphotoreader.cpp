#include "remotes/ownerphotoreader.h"

#include "remotes/qrcphotocache.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A picture fitted from one decoded whole is first thinned to at most this
// many times its kept size, quickly and in its own format, and then
// smoothed: smoothing the whole would first turn it into 4 bytes a point,
// 200 MB for a 1-bit picture of 50 Mpx held in 6 MB.
constexpr int thinningFactor = 4;
// Bytes read at a time from a file, between two looks at the cancel flag.
constexpr qint64 fileChunk = 1024 * 1024;
// Bytes given to the JPEG decoder at a time; it looks at the flags only when
// it asks for more. A JPEG of one scan is decoded as it is read. One of
// several may do a pass over the whole picture for every scan of a few
// dozen bytes (75 bytes a pass over 49 Mpx is seen): a few passes at most
// between two looks.
constexpr qint64 jpegChunk = 1024;
constexpr qint64 jpegScansChunk = 64;

enum class Kind { None, Png, Jpeg, Bmp };

// A run of the file's bytes that the decoder is given.
struct Span
{
    qint64 from = 0;
    qint64 length = 0;
};

// A read's cancel flag and time limit, its time counted from its start.
class ReadWatch
{
public:
    explicit ReadWatch(const OwnerPhotoReader::Control &control) : m_control(control) { m_clock.start(); }

    bool cancelled() const { return m_control.cancel && m_control.cancel->load(); }
    bool outOfTime() const { return m_control.timeLimitMs >= 0 && m_clock.elapsed() > m_control.timeLimitMs; }
    bool stopped() const { return cancelled() || outOfTime(); }

private:
    OwnerPhotoReader::Control m_control;
    QElapsedTimer m_clock;
};

// What a picture's own header says about its decoding.
struct Header
{
    Kind kind = Kind::None;
    bool valid = false; // false: damaged or a form the decoder cannot read
    bool stopped = false; // the read was cancelled or ran out of time while its parts were looked at
    QSize size;
    qint64 cost = 0; // bytes one decode holds at most
    int scans = 0; // JPEG only
    // The decoder fits the picture to the kept size while decoding and never
    // holds it whole; otherwise it is decoded whole and fitted here.
    bool scalesWhileDecoding = false;
    // The parts of the file that make the picture, in their order: all the
    // decoder sees. Texts, profiles and other data a decoder would keep
    // beside the picture are left out, so nothing it holds is beyond the
    // bounds counted here.
    QVector<Span> picture;

    void keep(qint64 from, qint64 length)
    {
        if (!picture.isEmpty() && picture.last().from + picture.last().length == from)
            picture.last().length += length;
        else
            picture.append(Span{from, length});
    }
};

const char *formatName(Kind kind)
{
    switch (kind) {
    case Kind::Png: return "png";
    case Kind::Jpeg: return "jpeg";
    case Kind::Bmp: return "bmp";
    case Kind::None: break;
    }
    return "";
}

quint32 be32(const QByteArray &data, int at) { return qFromBigEndian<quint32>(data.constData() + at); }
quint16 be16(const QByteArray &data, int at) { return qFromBigEndian<quint16>(data.constData() + at); }
quint32 le32(const QByteArray &data, int at) { return qFromLittleEndian<quint32>(data.constData() + at); }
quint16 le16(const QByteArray &data, int at) { return qFromLittleEndian<quint16>(data.constData() + at); }

// Bytes of a decoded picture of width x height at bits a point, rows padded
// to 32 bits as QImage keeps them.
qint64 imageBytes(qint64 width, qint64 height, int bits)
{
    return (width * bits + 31) / 32 * 4 * height;
}

Kind sniff(const QByteArray &data)
{
    if (data.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return Kind::Png;
    if (data.size() >= 3 && data.startsWith("\xFF\xD8\xFF"))
        return Kind::Jpeg;
    if (data.size() >= 18 && data.startsWith("BM")) {
        const quint32 info = le32(data, 14);
        if (info == 12 || info == 40 || info == 52 || info == 56 || info == 64 || info == 108 || info == 124)
            return Kind::Bmp;
    }
    return Kind::None;
}

// The name of a picture format that is not taken, told by its content;
// empty when the content is none that is known.
QString otherFormat(const QByteArray &data)
{
    if (data.startsWith(QByteArray("\0\0\1\0", 4)))
        return QStringLiteral("ICO");
    if (data.startsWith(QByteArray("\0\0\2\0", 4)))
        return QStringLiteral("CUR");
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return QStringLiteral("GIF");
    if (data.startsWith(QByteArray("II*\0", 4)) || data.startsWith(QByteArray("MM\0*", 4)))
        return QStringLiteral("TIFF");
    if (data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QStringLiteral("WebP");
    if (data.mid(4, 4) == "ftyp") {
        const QByteArray brand = data.mid(8, 4);
        if (brand == "avif" || brand == "avis")
            return QStringLiteral("AVIF");
        if (brand.startsWith("hei") || brand.startsWith("hev") || brand == "mif1" || brand == "msf1")
            return QStringLiteral("HEIF");
    }
    const QByteArray start = data.left(512).trimmed();
    if (start.startsWith("<svg") || (start.startsWith("<?xml") && start.contains("<svg")))
        return QStringLiteral("SVG");
    return QString();
}

// The chunks the PNG decoder is given besides IHDR, the pixels and IEND: the
// palette, the transparency and the colour chunks it reads its colour space
// from, none longer than a few hundred bytes. Texts, compressed or not,
// profiles, suggested palettes and every other ancillary chunk are left out:
// the decoder would inflate and keep them whole (990 zTXt chunks of a 7 MB
// file are 2 GB of text).
const char *const pngKeptAncillary[] = {"tRNS", "gAMA", "cHRM", "sRGB"};

// -1: not kept; 0: a critical chunk kept; 1 + n: pngKeptAncillary[n].
int pngChunkKept(const char *type)
{
    static const char *const critical[] = {"IHDR", "PLTE", "IDAT", "IEND"};
    if (std::any_of(std::begin(critical), std::end(critical),
                    [type](const char *name) { return std::memcmp(type, name, 4) == 0; }))
        return 0;
    for (int n = 0; n < int(std::size(pngKeptAncillary)); ++n)
        if (std::memcmp(type, pngKeptAncillary[n], 4) == 0)
            return 1 + n;
    return -1;
}

// Chunks looked at between two looks at the clock: a file of millions of
// them takes its time already there.
constexpr int pngChunksBetweenLooks = 65536;

bool pngChunkNameValid(const char *type)
{
    return std::all_of(type, type + 4, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

Header pngHeader(const QByteArray &data, const ReadWatch *watch)
{
    Header header;
    header.kind = Kind::Png;
    // The first chunk must be IHDR: 13 bytes.
    if (data.size() < 8 + 8 + 13 + 4 || be32(data, 8) != 13 || data.mid(12, 4) != "IHDR")
        return header;
    const quint32 width = be32(data, 16);
    const quint32 height = be32(data, 20);
    const int depth = quint8(data.at(24));
    const int colour = quint8(data.at(25));
    const int interlace = quint8(data.at(28));
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || interlace > 1)
        return header;
    const auto depthIn = [depth](std::initializer_list<int> allowed) {
        return std::find(allowed.begin(), allowed.end(), depth) != allowed.end();
    };
    switch (colour) {
    case 0: if (!depthIn({1, 2, 4, 8, 16})) return header; break;
    case 3: if (!depthIn({1, 2, 4, 8})) return header; break;
    case 2: case 4: case 6: if (!depthIn({8, 16})) return header; break;
    default: return header;
    }

    // Every chunk is looked at before anything is decoded: one that says it
    // runs past the end of the file is damage, whatever its kind, and is
    // refused before a decoder sets memory aside for it.
    header.keep(0, 8);
    // Transparency before the pixels turns grey and palette pictures into
    // 32-bit ones.
    bool transparency = false;
    bool pixels = false;
    // The decoder takes the first of each ancillary chunk it is given and
    // complains of every later one in a line of its log: millions of them
    // take seconds and say nothing. Only the first is given.
    unsigned ancillarySeen = 0;
    const qint64 size = data.size();
    qint64 at = 8;
    for (int chunks = 1; at < size; ++chunks) {
        if (watch && chunks % pngChunksBetweenLooks == 0 && watch->stopped()) {
            header.stopped = true;
            return header;
        }
        if (at + 8 > size)
            return header;
        const qint64 length = be32(data, int(at));
        const char *type = data.constData() + at + 4;
        if (length > 0x7FFFFFFF || !pngChunkNameValid(type))
            return header;
        const qint64 next = at + 12 + length;
        if (std::memcmp(type, "IEND", 4) == 0) {
            if (at + 8 + length > size)
                return header;
            // Its check value may be cut short: the decoder makes do, as it
            // always has.
            header.keep(at, std::min(next, size) - at);
            break;
        }
        if (next > size)
            return header;
        const int kept = pngChunkKept(type);
        if (kept > 0 && (ancillarySeen & (1u << kept))) {
            // a repeat, left out
        } else if (kept >= 0) {
            ancillarySeen |= kept > 0 ? 1u << kept : 0u;
            header.keep(at, next - at);
            if (std::memcmp(type, "IDAT", 4) == 0)
                pixels = true;
            else if (!pixels && std::memcmp(type, "tRNS", 4) == 0)
                transparency = true;
        } else if (!(type[0] & 0x20)) {
            // A critical chunk the decoder does not know: the picture cannot
            // be made without it.
            return header;
        }
        at = next;
    }

    // The points as the decoder holds them: 16 bits a channel become 64 bits
    // a point (16 for grey alone), 8 bits of colour or alpha 32 bits, grey or
    // palette 8 bits, 1-bit pictures stay 1 bit.
    int bits = 32;
    if (depth == 16)
        bits = colour == 0 && !transparency ? 16 : 64;
    else if (colour == 0 || colour == 3)
        bits = transparency ? 32 : depth == 1 ? 1 : 8;
    header.size = QSize(int(width), int(height));
    // Interlaced pictures are always decoded whole: their passes reach every
    // row. So are most other forms, and all are counted whole.
    header.cost = imageBytes(width, height, bits);
    header.scalesWhileDecoding = depth == 8 && (colour == 2 || colour == 6) && interlace == 0 && !transparency;
    header.valid = true;
    return header;
}

// The offset just past the entropy-coded data that starts at at: the next
// marker that is neither a stuffed 0xFF nor a restart.
qint64 skipEntropyData(const QByteArray &data, qint64 at)
{
    const char *bytes = data.constData();
    const qint64 size = data.size();
    while (at < size) {
        const void *found = std::memchr(bytes + at, 0xFF, size_t(size - at));
        if (!found)
            return size;
        at = static_cast<const char *>(found) - bytes;
        if (at + 1 >= size)
            return size;
        const quint8 next = quint8(bytes[at + 1]);
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
            at += 2;
        else if (next == 0xFF)
            at += 1;
        else
            return at;
    }
    return size;
}

// Application segments and comments carry no part of the picture, but the
// decoder keeps comments, Exif and colour profiles whole (and the comments a
// second time as texts). Only JFIF (APP0) and Adobe (APP14) tell how the
// colours are coded; the decoder reads a few bytes of them and keeps
// nothing.
bool jpegSegmentKept(quint8 marker)
{
    if (marker == 0xFE) // COM
        return false;
    if (marker >= 0xE0 && marker <= 0xEF)
        return marker == 0xE0 || marker == 0xEE;
    return true;
}

Header jpegHeader(const QByteArray &data, int limit)
{
    Header header;
    header.kind = Kind::Jpeg;
    bool frame = false;
    bool progressive = false;
    struct Component { int h; int v; };
    QVector<Component> components;
    header.keep(0, 2);
    bool ended = false;
    qint64 at = 2;
    const qint64 size = data.size();
    while (at + 1 < size) {
        if (quint8(data.at(int(at))) != 0xFF)
            return header;
        const quint8 marker = quint8(data.at(int(at) + 1));
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        const qint64 start = at;
        at += 2;
        if (marker == 0xD9) { // EOI
            header.keep(start, 2);
            ended = true;
            break;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            header.keep(start, 2);
            continue;
        }
        if (at + 2 > size)
            return header;
        const int length = be16(data, int(at));
        if (length < 2 || at + length > size)
            return header;
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Baseline, extended and progressive, Huffman or arithmetic: what
            // the decoder reads. Lossless and hierarchical pictures are not.
            if (frame || length < 8
                || !(marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA))
                return header;
            frame = true;
            progressive = marker == 0xC2 || marker == 0xCA;
            const int height = be16(data, int(at) + 3);
            const int width = be16(data, int(at) + 5);
            const int count = quint8(data.at(int(at) + 7));
            // A height of 0 is told later by a DNL marker: no size before decoding.
            if (width == 0 || height == 0 || count == 0 || length < 8 + 3 * count)
                return header;
            for (int c = 0; c < count; ++c) {
                const quint8 sampling = quint8(data.at(int(at) + 8 + 3 * c + 1));
                const Component component{sampling >> 4, sampling & 0x0F};
                if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4)
                    return header;
                components << component;
            }
            header.size = QSize(width, height);
        }
        at += length;
        if (marker == 0xDA) { // SOS
            if (!frame)
                return header;
            // Beyond the bound the count is not needed exactly.
            if (++header.scans > OwnerPhotoReader::MaxJpegScans)
                break;
            at = skipEntropyData(data, at);
        }
        if (jpegSegmentKept(marker))
            header.keep(start, at - start);
    }
    // A file cut short ends as it ends; the decoder makes do with what
    // came, as it always has.
    if (!ended && at < size)
        header.keep(at, size - at);
    if (!frame || header.scans == 0)
        return header;

    const qint64 width = header.size.width();
    const qint64 height = header.size.height();
    int hMax = 1;
    int vMax = 1;
    for (const Component &c : components) {
        hMax = std::max(hMax, c.h);
        vMax = std::max(vMax, c.v);
    }
    // A picture in more than one scan is gathered whole as coefficients
    // first: 64 of 2 bytes a block of 8 x 8 samples of every component,
    // rows and columns of blocks padded to the component's sampling.
    if (progressive || header.scans > 1) {
        for (const Component &c : components) {
            const qint64 samplesWide = (width * c.h + hMax - 1) / hMax;
            const qint64 samplesHigh = (height * c.v + vMax - 1) / vMax;
            const qint64 blocksWide = ((samplesWide + 7) / 8 + c.h - 1) / c.h * c.h;
            const qint64 blocksHigh = ((samplesHigh + 7) / 8 + c.v - 1) / c.v * c.v;
            header.cost += blocksWide * blocksHigh * 128;
        }
    }
    // Then it is decoded a band of rows at a time into the fitted picture.
    const QSize fitted = QRCPhotoCache::fittedSize(header.size, limit);
    header.cost += imageBytes(width, 8 * vMax * 2, 32) + imageBytes(fitted.width(), fitted.height(), 32);
    header.scalesWhileDecoding = true;
    header.valid = true;
    return header;
}

Header bmpHeader(const QByteArray &data)
{
    Header header;
    header.kind = Kind::Bmp;
    const quint32 info = le32(data, 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    if (info == 12) {
        if (data.size() < 26)
            return header;
        width = le16(data, 18);
        height = le16(data, 20);
        bitCount = le16(data, 24);
    } else {
        if (data.size() < 34)
            return header;
        width = qint32(le32(data, 18));
        height = qint32(le32(data, 22));
        bitCount = le16(data, 28);
        // Plain, run-length and bit-field pixels; a JPEG or PNG held inside
        // would be a picture of its own size, not the one told here.
        const quint32 compression = le32(data, 30);
        if (compression != 0 && compression != 1 && compression != 2 && compression != 3 && compression != 6)
            return header;
    }
    height = std::abs(height); // negative: rows from the top
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return header;
    int bits = 0;
    switch (bitCount) {
    case 1: bits = 1; break;
    case 4: case 8: bits = 8; break;
    case 16: case 24: case 32: bits = 32; break;
    default: return header;
    }
    header.size = QSize(int(width), int(height));
    header.cost = imageBytes(width, height, bits);
    header.keep(0, data.size());
    header.valid = true;
    return header;
}

Header readHeader(const QByteArray &data, int limit, const ReadWatch *watch)
{
    switch (sniff(data)) {
    case Kind::Png: return pngHeader(data, watch);
    case Kind::Jpeg: return jpegHeader(data, limit);
    case Kind::Bmp: return bmpHeader(data);
    case Kind::None: break;
    }
    return Header();
}

// The parts of the file that make the picture, to the decoder, read in
// place; they stop coming once the read is cancelled or has run out of
// time: a decoder in another thread cannot be stopped from outside, but
// every one of them asks for its input as it goes and gives up when none
// comes.
class PictureDevice : public QIODevice
{
public:
    PictureDevice(const QByteArray &data, const QVector<Span> &parts, const ReadWatch &watch, qint64 chunk)
        : m_data(data), m_parts(parts), m_watch(watch), m_chunk(chunk)
    {
        m_starts.reserve(m_parts.size());
        for (const Span &part : m_parts) {
            m_starts.append(m_size);
            m_size += part.length;
        }
    }

    bool open(OpenMode mode) override { return QIODevice::open(mode | QIODevice::Unbuffered); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

    bool stopped() const { return m_watch.stopped(); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        if (stopped())
            return -1;
        if (m_chunk > 0)
            max = std::min(max, m_chunk);
        qint64 at = pos();
        qint64 done = 0;
        // The part that holds at: the last one starting at or before it.
        int part = int(std::upper_bound(m_starts.begin(), m_starts.end(), at) - m_starts.begin()) - 1;
        while (done < max && part >= 0 && part < m_parts.size()) {
            const qint64 into = at - m_starts.at(part);
            const qint64 count = std::min(max - done, m_parts.at(part).length - into);
            if (count > 0) {
                std::memcpy(out + done, m_data.constData() + m_parts.at(part).from + into, size_t(count));
                done += count;
                at += count;
            }
            ++part;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_data;
    const QVector<Span> m_parts;
    QVector<qint64> m_starts; // where each part begins in what the decoder sees
    qint64 m_size = 0;
    const ReadWatch &m_watch;
    qint64 m_chunk;
};

QImage fittedFromWhole(const QImage &image, int limit)
{
    const QSize fitted = QRCPhotoCache::fittedSize(image.size(), limit);
    if (fitted == image.size())
        return image;
    QImage thinned = image;
    const QSize coarse = (fitted * thinningFactor).boundedTo(image.size());
    if (coarse != image.size())
        thinned = image.scaled(coarse, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return thinned.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

struct OwnerPhotoReader::Decoded
{
    QImage image;
    Failure failure = Failure::Unreadable;
    QSize size;
    qint64 cost = 0;
    QString otherFormat; // with NotPhotoFormat
};

OwnerPhotoReader::Decoded OwnerPhotoReader::decode(const QByteArray &data, int limit, const Control &control)
{
    Decoded result;
    const ReadWatch watch(control);
    const Header header = readHeader(data, limit, &watch);
    if (header.stopped) {
        result.failure = watch.cancelled() ? Failure::Cancelled : Failure::TooSlow;
        return result;
    }
    if (header.kind == Kind::None) {
        result.otherFormat = otherFormat(data);
        if (!result.otherFormat.isEmpty())
            result.failure = Failure::NotPhotoFormat;
        return result;
    }
    if (!header.valid)
        return result;
    result.size = header.size;
    result.cost = header.cost;
    if (qint64(header.size.width()) * header.size.height() > MaxPixels) {
        result.failure = Failure::TooLarge;
        return result;
    }
    if (header.scans > MaxJpegScans) {
        result.failure = Failure::TooManyScans;
        return result;
    }
    if (header.cost > MaxDecodeBytes) {
        result.failure = Failure::TooCostly;
        return result;
    }

    const qint64 chunk = header.kind != Kind::Jpeg ? 0 : header.scans > 1 ? jpegScansChunk : jpegChunk;
    PictureDevice buffer(data, header.picture, watch, chunk);
    if (!buffer.open(QIODevice::ReadOnly))
        return result;
    // This format's decoder and no other, whatever the bytes look like to
    // the rest.
    QImageReader reader(&buffer, formatName(header.kind));
    reader.setAutoDetectImageFormat(false);
    // The decoder must see the picture the header told of.
    if (reader.size() != header.size)
        return result;
    const QSize fitted = QRCPhotoCache::fittedSize(header.size, limit);
    if (header.scalesWhileDecoding && fitted != header.size)
        reader.setScaledSize(fitted);
    QImage image;
    const bool read = reader.read(&image);
    if (watch.cancelled()) {
        result.failure = Failure::Cancelled;
        return result;
    }
    if (watch.outOfTime()) {
        result.failure = Failure::TooSlow;
        return result;
    }
    if (!read || image.isNull())
        return result;
    result.image = fittedFromWhole(image, limit);
    result.failure = result.image.isNull() ? Failure::Unreadable : Failure::None;
    return result;
}

namespace {

enum class FileFailure { None, Open, NotRegular, TooBig, Read, Cancelled };

// The file's bytes, at most OwnerPhotoReader::MaxFileBytes of them. Opened
// without waiting: a FIFO or a device would otherwise hold the open or the
// read for ever.
FileFailure readBytes(const QString &path, const std::atomic<bool> *cancel, QByteArray *bytes, qint64 *size)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    int fd = -1;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FileFailure::Open;
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return FileFailure::Open;
    if (!S_ISREG(status.st_mode))
        return FileFailure::NotRegular;
    *size = status.st_size;
    if (status.st_size > OwnerPhotoReader::MaxFileBytes)
        return FileFailure::TooBig;
    // The size told may be wrong (a file still growing, a file of /proc):
    // read up to one byte past the bound and no more.
    const qint64 cap = OwnerPhotoReader::MaxFileBytes + 1;
    bytes->resize(int(std::min<qint64>(std::max<qint64>(status.st_size, 0) + 1, cap)));
    qint64 filled = 0;
    for (;;) {
        if (cancelled())
            return FileFailure::Cancelled;
        if (filled == bytes->size()) {
            if (filled >= cap)
                break;
            bytes->resize(int(std::min<qint64>(filled * 2, cap)));
        }
        const ssize_t got =
            ::read(fd, bytes->data() + filled, size_t(std::min<qint64>(bytes->size() - filled, fileChunk)));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileFailure::Read;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes->resize(int(filled));
    if (filled > OwnerPhotoReader::MaxFileBytes) {
        *size = filled;
        return FileFailure::TooBig;
    }
    return FileFailure::None;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileFailure::Open;
    if (file.isSequential())
        return FileFailure::NotRegular;
    *size = file.size();
    if (file.size() > OwnerPhotoReader::MaxFileBytes)
        return FileFailure::TooBig;
    if (cancelled())
        return FileFailure::Cancelled;
    *bytes = file.read(OwnerPhotoReader::MaxFileBytes + 1);
    if (bytes->size() > OwnerPhotoReader::MaxFileBytes)
        return FileFailure::TooBig;
    return FileFailure::None;
#endif
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}

} // namespace

OwnerPhotoReader::Result OwnerPhotoReader::readFile(const QString &path, int limit, const Control &control)
{
    const QString name = QDir::toNativeSeparators(path);
    QByteArray bytes;
    qint64 fileSize = 0;
    switch (readBytes(path, control.cancel, &bytes, &fileSize)) {
    case FileFailure::None:
        break;
    case FileFailure::Open:
    case FileFailure::Read:
        return {QImage(), tr("Не удалось открыть файл %1.").arg(name)};
    case FileFailure::NotRegular:
        return {QImage(), tr("%1 не является обычным файлом. Фотографию владельца можно прочитать только из "
                             "файла изображения.")
                              .arg(name)};
    case FileFailure::TooBig:
        return {QImage(), tr("Файл %1 слишком большой: %2 МБ. Файл фотографии владельца может быть не больше %3 МБ.")
                              .arg(name, megabytes(fileSize), QString::number(MaxFileBytes / (1024 * 1024)))};
    case FileFailure::Cancelled:
        return {QImage(), QString(), true};
    }

    const Decoded decoded = decode(bytes, limit, control);
    const QSize &size = decoded.size;
    switch (decoded.failure) {
    case Failure::None:
        return {decoded.image, QString()};
    case Failure::Cancelled:
        return {QImage(), QString(), true};
    case Failure::NotPhotoFormat:
        return {QImage(), tr("Файл %1 содержит изображение в формате %2. Фотографию владельца можно взять только из "
                             "файла в формате JPEG, PNG или BMP.")
                              .arg(name, decoded.otherFormat)};
    case Failure::TooLarge:
        return {QImage(), tr("Изображение в файле %1 слишком большое: %2 × %3 пикселей. Фотография владельца может "
                             "быть не больше %4 мегапикселей.")
                              .arg(name, QString::number(size.width()), QString::number(size.height()),
                                   QString::number(MaxPixels / 1000000))};
    case Failure::TooCostly:
        return {QImage(), tr("Изображение в файле %1 (%2 × %3 пикселей) займёт при чтении %4 МБ памяти. Фотография "
                             "владельца может занимать при чтении не больше %5 МБ.")
                              .arg(name, QString::number(size.width()), QString::number(size.height()),
                                   megabytes(decoded.cost), QString::number(MaxDecodeBytes / (1024 * 1024)))};
    case Failure::TooManyScans:
        return {QImage(), tr("Изображение JPEG в файле %1 записано более чем %2 проходами. Фотоаппараты записывают "
                             "не больше нескольких десятков; такое изображение не читается.")
                              .arg(name, QString::number(MaxJpegScans))};
    case Failure::TooSlow:
        return {QImage(), tr("Чтение изображения из файла %1 заняло больше %2 с и прервано.")
                              .arg(name, QString::number(control.timeLimitMs / 1000.0))};
    case Failure::Unreadable:
        break;
    }
    return {QImage(), tr("Файл %1 не удалось прочитать как изображение: он повреждён или не является фотографией "
                         "в формате JPEG, PNG или BMP.")
                          .arg(name)};
}

namespace {
std::atomic<int> dialogTimeLimitMs{OwnerPhotoReader::DefaultTimeLimitMs};
std::atomic<int> storeTimeLimitMs{OwnerPhotoReader::DefaultStoredTimeLimitMs};
}

int OwnerPhotoReader::timeLimitMs() { return dialogTimeLimitMs.load(); }

void OwnerPhotoReader::setTimeLimitMs(int ms) { dialogTimeLimitMs.store(ms); }

int OwnerPhotoReader::storedTimeLimitMs() { return storeTimeLimitMs.load(); }

void OwnerPhotoReader::setStoredTimeLimitMs(int ms) { storeTimeLimitMs.store(ms); }

QImage OwnerPhotoReader::readData(const QByteArray &data, int limit, const Control &control)
{
    // A blob is bounded as a file is.
    if (data.isEmpty() || data.size() > MaxFileBytes)
        return QImage();
    return decode(data, limit, control).image;
}
