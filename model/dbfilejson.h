// The JSON text of the program's files, as every reader of them takes it: one grammar, one pass.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class QFile;

namespace dbfile {

// What a reader hears of a text, in order. A reader that returns false
// stops the reading.
class JsonEvents
{
public:
    virtual ~JsonEvents() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool value) = 0;
    // A number written without fraction or exponent that fits 64 bits.
    virtual bool integer(qint64 value) = 0;
    // Any other number.
    virtual bool real(double value) = 0;
    // Text in UTF-8, escapes decoded.
    virtual bool string(const char *utf8, int size) = 0;
    virtual bool key(const char *utf8, int size) = 0;
    virtual bool startObject() = 0;
    virtual bool endObject() = 0;
    virtual bool startArray() = 0;
    virtual bool endArray() = 0;
};

// Why a text is not one of the grammar's.
enum class JsonFaultKind {
    None,
    UnterminatedObject,
    MissingNameSeparator,
    UnterminatedArray,
    MissingValueSeparator,
    IllegalValue,
    TerminationByNumber,
    IllegalNumber,
    IllegalEscapeSequence,
    IllegalUTF8String,
    UnterminatedString,
    ControlCharacter,
    DeepNesting,
    GarbageAtEnd,
    Other,
};

struct JsonResult
{
    enum Outcome {
        Parsed,
        Empty, // nothing but blanks
        Fault, // kind and offset say what and where
        ReadFailed,
        TooLarge,
        Stopped, // the reader returned false
    };
    Outcome outcome = Parsed;
    JsonFaultKind kind = JsonFaultKind::None;
    // The byte at which the text stops being JSON, from the first byte of
    // the file (a byte-order mark included); the end of the file when it
    // ends too soon.
    qint64 offset = 0;
};

// The grammar, for every reader of the program's files alike:
// - UTF-8 only, with an optional byte-order mark before the text;
// - a member given twice: both are heard, in order (the readers keep the
//   later, as Qt's documents do);
// - at most MaxJsonDepth arrays and objects inside one another;
// - no lone surrogate in an escape, no control character unescaped in a
//   text, nothing after the value but blanks.
// Numbers beyond a double's range are faults.
constexpr int MaxJsonDepth = 1024;

// Reads the file from its start in pieces, never more than the size limit
// of the program's files.
JsonResult readJson(QFile &file, JsonEvents &events);
JsonResult readJson(const QByteArray &text, JsonEvents &events);

// Line and character of an offset as an editor shows them: a UTF-8
// sequence is one character, a byte-order mark none.
struct TextPlace
{
    qint64 line = 1;
    qint64 column = 1;
};
TextPlace placeOf(const QByteArray &text, qint64 offset);
// From the file, read again up to the offset.
TextPlace placeOf(QFile &file, qint64 offset);

} // namespace dbfile
