// rapidjson's reader under the program's grammar: the file streamed in pieces, every byte checked once.
#include "model/dbfilejson.h"

#include "model/qdbmanipulator.h"

#include <QFile>

// rapidjson 1.1.0 adds to its stack's pointer before the stack is first
// allocated (null plus an offset: harmless, but undefined); clang's checker
// would stop there. Fixed in later rapidjson, not yet in Debian's.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

#include <array>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dbfile {

namespace {

// The pieces a file is read in; a small file takes a buffer of its size.
constexpr qint64 PieceSize = 1 << 20;

bool startsWithMark(const char *p, qint64 size)
{
    return size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0;
}

// rapidjson's input stream over a file read piece by piece, or over a text
// in memory; '\0' past the end. Offsets count from the file's first byte.
class Input
{
public:
    using Ch = char;

    Input(QFile &file, qint64 limit) : m_file(&file), m_limit(limit)
    {
        m_buffer.resize(int(qBound<qint64>(4096, file.size() + 1, PieceSize)));
        next();
    }
    explicit Input(const QByteArray &text) : m_text(text), m_limit(std::numeric_limits<qint64>::max()) { next(); }

    Ch Peek() const { return *m_current; }
    Ch Take()
    {
        const Ch c = *m_current;
        if (m_current < m_last)
            ++m_current;
        else
            next();
        return c;
    }
    size_t Tell() const { return size_t(m_before + (m_current - m_begin)); }
    // A reading stream only.
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch *) { return 0; }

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
#if defined(__SSE2__)
            // Sixteen at a time while they are all blanks.
            const __m128i space = _mm_set1_epi8(' '), newline = _mm_set1_epi8('\n'), ret = _mm_set1_epi8('\r'),
                          tab = _mm_set1_epi8('\t');
            while (end - p >= 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(bytes, newline)),
                                                   _mm_or_si128(_mm_cmpeq_epi8(bytes, ret), _mm_cmpeq_epi8(bytes, tab)));
                const int mask = _mm_movemask_epi8(blank);
                if (mask != 0xFFFF) {
                    p += __builtin_ctz(~mask);
                    break;
                }
                p += 16;
            }
#endif
            while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
                ++p;
            if (p < end || m_atEnd) {
                m_current = p < end ? p : m_last;
                return;
            }
            m_current = m_last;
            Take();
        }
    }

    void skipByteOrderMark()
    {
        if (startsWithMark(m_current, m_last - m_current + 1)) {
            for (int i = 0; i < 3; ++i)
                Take();
        }
    }

private:
    void next()
    {
        if (m_atEnd)
            return;
        m_before += m_size;
        qint64 got = 0;
        const char *data = nullptr;
        if (m_file) {
            got = m_file->read(m_buffer.data(), m_buffer.size());
            data = m_buffer.constData();
            if (got < 0) {
                m_failed = true;
                got = 0;
            }
        } else if (!m_textTaken) {
            m_textTaken = true;
            got = m_text.size();
            data = m_text.constData();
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
    }

    QFile *m_file = nullptr;
    QByteArray m_text;
    bool m_textTaken = false;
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

// rapidjson finds this for its blanks.
inline void SkipWhitespace(Input &input)
{
    input.skipBlanks();
}

// Between rapidjson and a reader: what rapidjson lets pass that the grammar
// does not (nesting beyond the limit, a lone low surrogate) ends the reading
// as a fault of the text.
class Grammar
{
public:
    Grammar(JsonEvents &events, const Input &input) : m_events(events), m_input(input) {}

    bool Null() { return m_events.null(); }
    bool Bool(bool value) { return m_events.boolean(value); }
    bool Int(int value) { return m_events.integer(value); }
    bool Uint(unsigned value) { return m_events.integer(value); }
    bool Int64(int64_t value) { return m_events.integer(value); }
    bool Uint64(uint64_t value)
    {
        if (value <= uint64_t(std::numeric_limits<qint64>::max()))
            return m_events.integer(qint64(value));
        return m_events.real(double(value));
    }
    bool Double(double value) { return m_events.real(value); }
    bool RawNumber(const char *, rapidjson::SizeType, bool) { return false; }
    bool String(const char *text, rapidjson::SizeType size, bool)
    {
        return whole(text, size) && m_events.string(text, int(size));
    }
    bool Key(const char *text, rapidjson::SizeType size, bool)
    {
        return whole(text, size) && m_events.key(text, int(size));
    }
    bool StartObject() { return open(true) && m_events.startObject(); }
    bool EndObject(rapidjson::SizeType)
    {
        --m_depth;
        return m_events.endObject();
    }
    bool StartArray() { return open(false) && m_events.startArray(); }
    bool EndArray(rapidjson::SizeType)
    {
        --m_depth;
        return m_events.endArray();
    }

    JsonFaultKind refused() const { return m_refused; }
    qint64 refusedAt() const { return m_refusedAt; }
    // What stays open at the point of a fault: 1 an object, 2 an array, 0
    // nothing.
    int innermost() const { return m_depth == 0 ? 0 : (m_object[size_t(m_depth - 1)] ? 1 : 2); }

private:
    bool refuse(JsonFaultKind kind, qint64 at)
    {
        m_refused = kind;
        m_refusedAt = at;
        return false;
    }

    // rapidjson has just taken the opening bracket.
    bool open(bool object)
    {
        if (m_depth == MaxJsonDepth)
            return refuse(JsonFaultKind::DeepNesting, qint64(m_input.Tell()) - 1);
        m_object[size_t(m_depth++)] = object;
        return true;
    }

    // rapidjson pairs high surrogates itself but writes a lone low one
    // (\udc00 to \udfff) as the three bytes ED B0..BF xx, which no UTF-8
    // text holds. Told at the closing quote.
    bool whole(const char *text, rapidjson::SizeType size)
    {
        for (rapidjson::SizeType i = 0; i + 2 < size; ++i)
            if (Q_UNLIKELY(uchar(text[i]) == 0xED) && uchar(text[i + 1]) >= 0xA0)
                return refuse(JsonFaultKind::IllegalEscapeSequence, qint64(m_input.Tell()) - 1);
        return true;
    }

    JsonEvents &m_events;
    const Input &m_input;
    int m_depth = 0;
    std::array<bool, MaxJsonDepth> m_object{};
    JsonFaultKind m_refused = JsonFaultKind::None;
    qint64 m_refusedAt = 0;
};

JsonResult fault(JsonFaultKind kind, qint64 offset)
{
    JsonResult result;
    result.outcome = JsonResult::Fault;
    result.kind = kind;
    result.offset = offset;
    return result;
}

JsonResult parse(Input &input, JsonEvents &events)
{
    input.skipByteOrderMark();
    Grammar grammar(events, input);
    rapidjson::Reader reader;
    constexpr unsigned Flags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
    const rapidjson::ParseResult parsed = reader.Parse<Flags>(input, grammar);

    JsonResult result;
    if (input.failed()) {
        result.outcome = JsonResult::ReadFailed;
        return result;
    }
    if (input.tooLarge()) {
        result.outcome = JsonResult::TooLarge;
        return result;
    }
    const qint64 here = qint64(input.Tell());
    if (!parsed.IsError()) {
        // rapidjson takes a zero byte for the end of the text.
        return input.atEnd() ? result : fault(JsonFaultKind::GarbageAtEnd, here);
    }

    const qint64 at = qint64(parsed.Offset());
    // The text ends where more was due.
    const bool cut = input.atEnd();
    const JsonFaultKind unclosed = grammar.innermost() == 1   ? JsonFaultKind::UnterminatedObject
                                   : grammar.innermost() == 2 ? JsonFaultKind::UnterminatedArray
                                                              : JsonFaultKind::IllegalValue;
    using namespace rapidjson;
    switch (parsed.Code()) {
    case kParseErrorDocumentEmpty:
        if (cut) {
            result.outcome = JsonResult::Empty;
            return result;
        }
        return fault(JsonFaultKind::IllegalValue, at);
    case kParseErrorDocumentRootNotSingular:
        return fault(JsonFaultKind::GarbageAtEnd, at);
    case kParseErrorValueInvalid:
    case kParseErrorObjectMissName:
        return fault(cut ? unclosed : JsonFaultKind::IllegalValue, at);
    case kParseErrorObjectMissColon:
        return fault(cut ? unclosed : JsonFaultKind::MissingNameSeparator, at);
    case kParseErrorObjectMissCommaOrCurlyBracket:
    case kParseErrorArrayMissCommaOrSquareBracket:
        return fault(cut ? unclosed : JsonFaultKind::MissingValueSeparator, at);
    case kParseErrorStringMissQuotationMark:
    case kParseErrorStringEscapeInvalid:
    case kParseErrorStringUnicodeEscapeInvalidHex:
    case kParseErrorStringUnicodeSurrogateInvalid:
        if (cut)
            return fault(JsonFaultKind::UnterminatedString, here);
        // An escape is told at its backslash; a character that needed one
        // is where the reading stopped.
        if (at == here)
            return fault(JsonFaultKind::ControlCharacter, at);
        return fault(JsonFaultKind::IllegalEscapeSequence, at);
    case kParseErrorStringInvalidEncoding:
        return fault(JsonFaultKind::IllegalUTF8String, at);
    case kParseErrorNumberTooBig:
        return fault(JsonFaultKind::IllegalNumber, at);
    case kParseErrorNumberMissFraction:
    case kParseErrorNumberMissExponent:
        return cut ? fault(JsonFaultKind::TerminationByNumber, here) : fault(JsonFaultKind::IllegalNumber, at);
    case kParseErrorTermination:
        if (grammar.refused() != JsonFaultKind::None)
            return fault(grammar.refused(), grammar.refusedAt());
        result.outcome = JsonResult::Stopped;
        result.offset = at;
        return result;
    default:
        return fault(JsonFaultKind::Other, at);
    }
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

} // namespace

JsonResult readJson(QFile &file, JsonEvents &events)
{
    Input input(file, QDbManipulator::MaxFileSize);
    return parse(input, events);
}

JsonResult readJson(const QByteArray &text, JsonEvents &events)
{
    Input input(text);
    return parse(input, events);
}

TextPlace placeOf(const QByteArray &text, qint64 offset)
{
    TextPlace place;
    const qint64 end = qBound<qint64>(0, offset, text.size());
    const qint64 from = startsWithMark(text.constData(), end) ? 3 : 0;
    advance(place, text.constData() + from, text.constData() + end);
    return place;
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
