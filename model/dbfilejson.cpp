// The program's JSON grammar, read in one pass over a file streamed in pieces: every byte looked at once.
#include "model/dbfilejson.h"

#include "model/qdbmanipulator.h"
#include "model/utf8text.h"

#include <QFile>
#include <QString>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace dbfile {

namespace {

// The pieces a file is read in; a small file takes a buffer of its size.
constexpr qint64 PieceSize = 1 << 20;

struct Blank
{
    bool byte[256] = {};
    constexpr Blank() { byte[uchar(' ')] = byte[uchar('\n')] = byte[uchar('\r')] = byte[uchar('\t')] = true; }
};
constexpr Blank blank;

// Whether n bytes from p are all ASCII: an OR over them, which the compiler
// does in vector steps.
bool allAscii(const uchar *p, int n)
{
    uchar any = 0;
    for (int i = 0; i < n; ++i)
        any |= p[i];
    return any < 0x80;
}

// The bytes that stand for themselves in a text and are ASCII: any but the
// quote, the backslash and the zero byte (which also ends each piece, so a
// scan through a piece needs no other bound).
struct PlainAscii
{
    bool byte[256] = {};
    constexpr PlainAscii()
    {
        for (int c = 1; c < 0x80; ++c)
            byte[c] = c != '"' && c != '\\';
    }
};
constexpr PlainAscii plainAscii;

bool startsWithMark(const char *p, qint64 size)
{
    return size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0;
}

// A file read piece by piece; '\0' past the end.
// Offsets count from the file's first byte.
class Input
{
public:
    Input(QFile &file, qint64 limit) : m_file(&file), m_limit(limit)
    {
        m_buffer.resize(int(qBound<qint64>(4096, file.size() + 1, PieceSize)));
        next();
    }

    char peek() const { return *m_current; }
    void take()
    {
        if (m_current < m_last)
            ++m_current;
        else
            next();
    }
    qint64 tell() const { return m_before + (m_current - m_begin); }

    // The bytes from here to the end of the piece, and a step over n of
    // them (at most all).
    const char *here() const { return m_current; }
    qint64 left() const { return m_atEnd ? 0 : m_last - m_current + 1; }
    void skip(qint64 n)
    {
        if (n <= 0)
            return;
        if (n < left()) {
            m_current += n;
        } else {
            m_current = m_last;
            take();
        }
    }

    // Past the last byte (not at a zero byte inside the text).
    bool atEnd() const { return m_atEnd; }
    bool failed() const { return m_failed; }
    bool tooLarge() const { return m_tooLarge; }

    // Blanks, a piece at a time: the indentation of a file the program
    // writes is a third of it.
    void skipBlanks()
    {
        for (;;) {
            const char *p = m_current;
            const char *const end = m_last + 1;
            // Most runs are a blank or two; the indentation of a line runs
            // some 30 spaces, eight at a time (a zero byte ends the piece).
            const char *const few = p + 4;
            while (blank.byte[uchar(*p)] && p < few)
                ++p;
            if (p == few) {
                while (end - p >= 8 && std::memcmp(p, "        ", 8) == 0)
                    p += 8;
                while (blank.byte[uchar(*p)])
                    ++p;
            }
            if (p < end || m_atEnd) {
                m_current = p < end ? p : m_last;
                return;
            }
            m_current = m_last;
            take();
        }
    }

    void skipByteOrderMark()
    {
        if (startsWithMark(m_current, m_last - m_current + 1))
            skip(3);
    }

private:
    void next()
    {
        if (m_atEnd)
            return;
        m_before += m_size;
        qint64 got = m_file->read(m_buffer.data(), m_buffer.size());
        const char *data = m_buffer.constData();
        if (got < 0) {
            m_failed = true;
            got = 0;
        }
        if (got > 0 && m_before + got > m_limit) {
            m_tooLarge = true;
            got = 0;
        }
        if (got == 0) {
            m_atEnd = true;
            m_size = 0;
            m_begin = m_current = m_last = &m_end;
            return;
        }
        m_size = got;
        m_begin = m_current = data;
        m_last = data + got - 1;
        // The scans that stop at a zero byte stop at the piece's end at the
        // latest (the buffer holds one byte more than it is read with).
        m_buffer.data()[got] = '\0';
    }

    QFile *m_file;
    QByteArray m_buffer;
    qint64 m_limit;
    qint64 m_before = 0; // bytes of the pieces before this one
    qint64 m_size = 0;
    const char m_end = '\0';
    const char *m_begin = &m_end;
    const char *m_current = &m_end;
    const char *m_last = &m_end;
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_tooLarge = false;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One code unit or point as UTF-8; a surrogate (only ever from an escape
// without its partner) in the same three-byte form as any other unit.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at p (lead byte at or above
// 0x80), 0 when it is none, -1 when the bytes end before it could be told.
int sequenceLength(const uchar *p, qint64 available)
{
    const uchar lead = p[0];
    int length = 0;
    uchar low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F; // no surrogate written out as UTF-8
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (i >= available)
            return -1;
        const uchar lowest = i == 1 ? low : 0x80, highest = i == 1 ? high : 0xBF;
        if (p[i] < lowest || p[i] > highest)
            return 0;
    }
    return length;
}

// From p: the run of characters that stand for themselves (any ASCII but
// the quote and the backslash, whole well-formed sequences); where it ends.
const uchar *plainRun(const uchar *p, const uchar *const end)
{
    // The first quote or backslash, looked for once a run of ASCII is long:
    // the run ends there at the latest.
    const uchar *stop = nullptr;
    for (;;) {
        // ASCII bytes: a name's few one at a time, a long run in blocks up
        // to where it must stop.
        const uchar *const few = p + 16;
        while (plainAscii.byte[*p] && p < few)
            ++p;
        if (p == few && p < end) {
            if (!stop) {
                stop = static_cast<const uchar *>(std::memchr(p, '"', size_t(end - p)));
                if (!stop)
                    stop = end;
                if (const void *slash = std::memchr(p, '\\', size_t(stop - p)))
                    stop = static_cast<const uchar *>(slash);
            }
            constexpr int Block = 64;
            while (stop - p >= Block && allAscii(p, Block))
                p += Block;
            while (p < stop && *p < 0x80)
                ++p;
        }
        // Through a word of longer characters, up to the next ASCII one.
        for (;;) {
            if (p == end)
                return p;
            const uchar c = *p;
            if (c < 0x80) {
                if (c == '"' || c == '\\')
                    return p;
                ++p;
                break;
            }
            if (c >= 0xC2 && c <= 0xDF) {
                if (end - p < 2 || (p[1] & 0xC0) != 0x80)
                    return p;
                p += 2;
                continue;
            }
            const int length = sequenceLength(p, end - p);
            if (length <= 0)
                return p;
            p += length;
        }
    }
}

class Parser
{
public:
    Parser(Input &input, JsonEvents &events) : m_input(input), m_events(events)
    {
        m_text.reserve(256);
        m_number.reserve(32);
    }

    JsonResult run();

private:

    bool fail(JsonFaultKind kind, qint64 at)
    {
        m_result.outcome = JsonResult::Fault;
        m_result.kind = kind;
        m_result.offset = at;
        return false;
    }
    // The text ends where more was due: what stays open is not closed.
    bool cut()
    {
        const JsonFaultKind kind = m_depth == 0 ? JsonFaultKind::IllegalValue
                                   : m_object[size_t(m_depth - 1)] ? JsonFaultKind::UnterminatedObject
                                                                   : JsonFaultKind::UnterminatedArray;
        return fail(kind, m_input.tell());
    }
    bool stopped()
    {
        m_result.outcome = JsonResult::Stopped;
        m_result.offset = m_input.tell();
        return false;
    }
    bool heard(bool go) { return go || stopped(); }

    bool value();
    bool afterValue();
    bool open(bool object);
    bool memberName();
    bool literal(const char *word, int size);
    bool string(bool key);
    bool escape(char32_t &pendingHigh);
    // An escaped high surrogate that no low one follows: kept alone.
    void settle(char32_t &pendingHigh)
    {
        if (pendingHigh)
            appendUtf8(m_text, pendingHigh);
        pendingHigh = 0;
    }
    bool number();
    bool convert(const char *first, const char *last, bool whole, qint64 start);

    Input &m_input;
    JsonEvents &m_events;
    JsonResult m_result;
    int m_depth = 0;
    // Whether a value is due next, or what follows one.
    bool m_valueDue = true;
    std::array<bool, MaxJsonDepth> m_object{};
    std::string m_text;
    std::string m_number;
};

JsonResult Parser::run()
{
    m_input.skipByteOrderMark();
    m_input.skipBlanks();
    if (m_input.atEnd()) {
        m_result.outcome = JsonResult::Empty;
        return m_result;
    }
    // A value, then what follows it, until the outermost one is whole.
    bool go = true;
    while (go && (m_valueDue || m_depth > 0))
        go = m_valueDue ? value() : afterValue();
    if (go) {
        m_input.skipBlanks();
        if (!m_input.atEnd())
            fail(JsonFaultKind::GarbageAtEnd, m_input.tell());
    }
    return m_result;
}

// One value; a list or an object only opened, its first value due (or
// closed at once when empty).
bool Parser::value()
{
    m_input.skipBlanks();
    if (m_input.atEnd())
        return cut();
    m_valueDue = false;
    switch (m_input.peek()) {
    case '{':
        return open(true);
    case '[':
        return open(false);
    case '"':
        return string(false);
    case 't':
        return literal("true", 4) && heard(m_events.boolean(true));
    case 'f':
        return literal("false", 5) && heard(m_events.boolean(false));
    case 'n':
        return literal("null", 4) && heard(m_events.null());
    case '-':
    case '.':
        return number();
    default:
        if (isDigit(m_input.peek()))
            return number();
        return fail(JsonFaultKind::IllegalValue, m_input.tell());
    }
}

bool Parser::open(bool object)
{
    if (m_depth == MaxJsonDepth)
        return fail(JsonFaultKind::DeepNesting, m_input.tell());
    m_input.take();
    if (!heard(object ? m_events.startObject() : m_events.startArray()))
        return false;
    m_object[size_t(m_depth++)] = object;
    m_input.skipBlanks();
    if (m_input.peek() == (object ? '}' : ']') && !m_input.atEnd()) {
        m_input.take();
        --m_depth;
        return heard(object ? m_events.endObject() : m_events.endArray());
    }
    m_valueDue = true;
    return object ? memberName() : true;
}

// A member's name and its colon; its value is due.
bool Parser::memberName()
{
    m_input.skipBlanks();
    if (m_input.atEnd())
        return cut();
    if (m_input.peek() != '"')
        return fail(JsonFaultKind::IllegalValue, m_input.tell());
    if (!string(true))
        return false;
    m_input.skipBlanks();
    if (m_input.atEnd())
        return cut();
    if (m_input.peek() != ':')
        return fail(JsonFaultKind::MissingNameSeparator, m_input.tell());
    m_input.take();
    return true;
}

// After a value inside a list or an object: the next one, or the close.
bool Parser::afterValue()
{
    m_input.skipBlanks();
    if (m_input.atEnd())
        return cut();
    const bool object = m_object[size_t(m_depth - 1)];
    const char c = m_input.peek();
    if (c == (object ? '}' : ']')) {
        m_input.take();
        --m_depth;
        return heard(object ? m_events.endObject() : m_events.endArray());
    }
    if (c != ',')
        return fail(JsonFaultKind::MissingValueSeparator, m_input.tell());
    m_input.take();
    m_valueDue = true;
    return object ? memberName() : true;
}

bool Parser::literal(const char *word, int size)
{
    for (int i = 0; i < size; ++i) {
        if (m_input.atEnd())
            return cut();
        if (m_input.peek() != word[i])
            return fail(JsonFaultKind::IllegalValue, m_input.tell());
        m_input.take();
    }
    return true;
}

// A text from its opening quote. Any character stands for itself but the
// quote and the backslash, control characters too (as Qt reads them); the
// bytes must be UTF-8. An escape of a surrogate without its partner is
// kept as that one code unit, in the three-byte form (see textOf).
bool Parser::string(bool key)
{
    m_input.take();
    m_text.clear();
    char32_t pendingHigh = 0;
    for (;;) {
        qint64 n = m_input.left();
        if (n == 0)
            return fail(JsonFaultKind::UnterminatedString, m_input.tell());
        const uchar *const begin = reinterpret_cast<const uchar *>(m_input.here());
        const uchar *const end = begin + n;
        const uchar *const p = plainRun(begin, end);
        if (p < end && *p == '"' && m_text.empty() && !pendingHigh) {
            // The whole text inside this piece, as it stands: heard before
            // the step past it may read the next piece over it.
            const int size = int(p - begin);
            const char *const text = reinterpret_cast<const char *>(begin);
            const bool go = key ? m_events.key(text, size) : m_events.string(text, size);
            m_input.skip(size + 1);
            return heard(go);
        }
        if (p > begin) {
            settle(pendingHigh);
            m_text.append(reinterpret_cast<const char *>(begin), size_t(p - begin));
            m_input.skip(p - begin);
            continue;
        }
        const uchar c = *p;
        if (c == '"') {
            settle(pendingHigh);
            m_input.take();
            const int size = int(m_text.size());
            return heard(key ? m_events.key(m_text.data(), size) : m_events.string(m_text.data(), size));
        }
        if (c == '\\') {
            if (!escape(pendingHigh))
                return false;
            continue;
        }
        settle(pendingHigh);
        int length = sequenceLength(p, n);
        if (length < 0) {
            // The sequence runs on into the next piece, or past the end.
            uchar bytes[4] = {c, 0, 0, 0};
            const qint64 at = m_input.tell();
            m_input.take();
            int got = 1;
            while (got < 4 && !m_input.atEnd() && (uchar(m_input.peek()) & 0xC0) == 0x80) {
                bytes[got++] = uchar(m_input.peek());
                length = sequenceLength(bytes, got);
                if (length == 0)
                    return fail(JsonFaultKind::IllegalUTF8String, at);
                m_input.take();
                if (length == got)
                    break;
            }
            if (length != got) {
                if (m_input.atEnd())
                    return fail(JsonFaultKind::UnterminatedString, m_input.tell());
                return fail(JsonFaultKind::IllegalUTF8String, at);
            }
            m_text.append(reinterpret_cast<const char *>(bytes), size_t(got));
            continue;
        }
        if (length == 0)
            return fail(JsonFaultKind::IllegalUTF8String, m_input.tell());
        m_text.append(reinterpret_cast<const char *>(p), size_t(length));
        m_input.skip(length);
    }
}

// From the backslash. A backslash before any other ASCII character stands
// for that character, as Qt reads it; before a byte of a longer sequence it
// is a fault.
bool Parser::escape(char32_t &pendingHigh)
{
    const qint64 at = m_input.tell();
    m_input.take();
    if (m_input.atEnd())
        return fail(JsonFaultKind::UnterminatedString, m_input.tell());
    const char c = m_input.peek();
    if (c != 'u') {
        if (uchar(c) >= 0x80)
            return fail(JsonFaultKind::IllegalEscapeSequence, at);
        settle(pendingHigh);
        m_input.take();
        switch (c) {
        case 'b':
            m_text += '\b';
            break;
        case 'f':
            m_text += '\f';
            break;
        case 'n':
            m_text += '\n';
            break;
        case 'r':
            m_text += '\r';
            break;
        case 't':
            m_text += '\t';
            break;
        default:
            m_text += c;
        }
        return true;
    }
    m_input.take();
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        if (m_input.atEnd())
            return fail(JsonFaultKind::UnterminatedString, m_input.tell());
        const int digit = hexValue(m_input.peek());
        if (digit < 0)
            return fail(JsonFaultKind::IllegalEscapeSequence, at);
        unit = unit << 4 | char32_t(digit);
        m_input.take();
    }
    if (pendingHigh && unit >= 0xDC00 && unit <= 0xDFFF) {
        appendUtf8(m_text, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
        pendingHigh = 0;
        return true;
    }
    settle(pendingHigh);
    if (unit >= 0xD800 && unit <= 0xDBFF)
        pendingHigh = unit;
    else
        appendUtf8(m_text, unit);
    return true;
}

// What the grammar of a number took from a cursor: more() tells whether a
// byte is there, peek() gives it, take() steps past it. The grammar, as Qt's
// parser takes it: a sign, digits (one zero, or any starting with another),
// a point with digits after it or none, an exponent; at least one digit
// before the exponent and one in it.
struct NumberShape
{
    int digits = 0;
    bool whole = true;
    bool exponentDue = false;

    bool taken() const { return digits > 0 && !exponentDue; }
};

template <typename More, typename Peek, typename Take>
NumberShape numberShape(More more, Peek peek, Take take)
{
    auto digits = [&] {
        int count = 0;
        for (; more() && isDigit(peek()); take())
            ++count;
        return count;
    };
    NumberShape shape;
    if (more() && peek() == '-')
        take();
    if (more() && peek() == '0') {
        take();
        shape.digits = 1;
    } else {
        shape.digits = digits();
    }
    if (more() && peek() == '.') {
        shape.whole = false;
        take();
        shape.digits += digits();
    }
    if (shape.digits > 0 && more() && (peek() == 'e' || peek() == 'E')) {
        shape.whole = false;
        take();
        if (more() && (peek() == '+' || peek() == '-'))
            take();
        shape.exponentDue = digits() == 0;
    }
    return shape;
}

// A number. Its value is the correctly rounded double of the whole text; a
// whole number that fits 64 bits is that number exactly. Beyond a double,
// or not zero but rounded to zero, it is refused, as Qt refuses it.
bool Parser::number()
{
    const qint64 start = m_input.tell();
    // Most numbers lie within the piece: read where they stand.
    const char *const first = m_input.here();
    const char *const end = first + m_input.left();
    const char *q = first;
    const NumberShape inPiece = numberShape([&q, end] { return q < end; }, [&q] { return *q; }, [&q] { ++q; });
    if (q < end) {
        if (!inPiece.taken()) {
            m_input.skip(q - first);
            return fail(JsonFaultKind::IllegalNumber, m_input.tell());
        }
        const bool go = convert(first, q, inPiece.whole, start);
        m_input.skip(q - first);
        return go;
    }
    // One that runs on into the next piece, or to the end of the text.
    m_number.clear();
    const NumberShape shape = numberShape([this] { return !m_input.atEnd(); }, [this] { return m_input.peek(); },
                                          [this] {
                                              m_number += m_input.peek();
                                              m_input.take();
                                          });
    if (!shape.taken())
        return fail(m_input.atEnd() ? JsonFaultKind::TerminationByNumber : JsonFaultKind::IllegalNumber,
                    m_input.tell());
    return convert(m_number.data(), m_number.data() + m_number.size(), shape.whole, start);
}

// The value of a number's text, which the grammar has taken; start is
// where it stands, for a fault.
bool Parser::convert(const char *first, const char *last, bool whole, qint64 start)
{
    const int size = int(last - first);
    if (whole) {
        qint64 n = 0;
        const auto read = std::from_chars(first, last, n);
        if (read.ec == std::errc() && read.ptr == last)
            return heard(m_events.integer(n, first, size));
    }
    double d = 0;
    const auto read = std::from_chars(first, last, d);
    if (read.ec != std::errc() || read.ptr != last || !std::isfinite(d))
        return fail(JsonFaultKind::IllegalNumber, start);
    // A whole value within 64 bits is that integer, as in Qt's documents
    // (and -0 is 0).
    constexpr double Two63 = 9223372036854775808.0;
    if (std::trunc(d) == d && d >= -Two63 && d < Two63)
        return heard(m_events.integer(qint64(d), first, size));
    return heard(m_events.real(d, first, size));
}

// Counts the characters from p up to end into place.
void advance(TextPlace &place, const char *p, const char *end)
{
    for (; p < end; ++p) {
        if (*p == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((uchar(*p) & 0xC0) != 0x80) {
            ++place.column;
        }
    }
}

JsonResult finish(Input &input, JsonResult result)
{
    if (input.failed()) {
        result = JsonResult();
        result.outcome = JsonResult::ReadFailed;
    } else if (input.tooLarge()) {
        result = JsonResult();
        result.outcome = JsonResult::TooLarge;
    }
    return result;
}

} // namespace

JsonResult readJson(QFile &file, JsonEvents &events)
{
    Input input(file, QDbManipulator::MaxFileSize);
    Parser parser(input, events);
    return finish(input, parser.run());
}

QString textOf(const char *utf8, int size)
{
    // A lone surrogate is the only three-byte form starting ED A0..BF.
    const char *p = utf8;
    const char *const end = utf8 + size;
    bool lone = false;
    while (!lone && (p = static_cast<const char *>(std::memchr(p, '\xED', size_t(end - p)))) && end - p >= 3) {
        lone = uchar(p[1]) >= 0xA0;
        ++p;
    }
    if (!lone) {
        QString text = utf8Text(utf8, size);
        // Qt sets aside a unit for every byte: a long text of letters of
        // two or three bytes gives back what it does not use.
        if (text.size() > 64 && text.capacity() - text.size() > text.size() / 4)
            text.squeeze();
        return text;
    }
    QString text;
    text.reserve(size);
    const char *from = utf8;
    for (p = utf8; p + 2 < end; ++p) {
        if (uchar(p[0]) != 0xED || uchar(p[1]) < 0xA0)
            continue;
        text += utf8Text(from, int(p - from));
        text += QChar(ushort(0xD000 | (uchar(p[1]) & 0x3F) << 6 | (uchar(p[2]) & 0x3F)));
        p += 2;
        from = p + 1;
    }
    text += utf8Text(from, int(end - from));
    return text;
}

TextPlace placeOf(QFile &file, qint64 offset)
{
    TextPlace place;
    if (!file.seek(0))
        return place;
    qint64 left = offset;
    bool first = true;
    while (left > 0) {
        const QByteArray chunk = file.read(qMin(left, PieceSize));
        if (chunk.isEmpty())
            break;
        left -= chunk.size();
        const qint64 from = first && startsWithMark(chunk.constData(), chunk.size()) ? 3 : 0;
        first = false;
        advance(place, chunk.constData() + from, chunk.constData() + chunk.size());
    }
    return place;
}

} // namespace dbfile
