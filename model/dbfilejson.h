// The JSON text of the program's files, as every reader of them takes it: one grammar, one pass.
#pragma once

#include <QByteArray>
#include <QString>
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
    // A number whose value is a whole one within 64 bits (1e2 and -0.0
    // too, as in Qt's documents); one written without fraction or exponent
    // exactly as written. written and size are its text in the file.
    virtual bool integer(qint64 value, const char *written, int size) = 0;
    // Any other number: the correctly rounded double of its text.
    virtual bool real(double value, const char *written, int size) = 0;
    // Text in UTF-8, escapes decoded; an escaped surrogate without its
    // partner in the three bytes of its code unit. textOf() makes the
    // QString of it.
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

// The grammar, for every reader of the program's files alike, is what Qt
// 5.15's parser takes, which read these files before:
// - UTF-8 only (well-formed: no overlong form, no surrogate, nothing beyond
//   U+10FFFF), with an optional byte-order mark before the text;
// - a member given twice: both are heard, in order (the readers keep the
//   later, as Qt's documents do);
// - at most MaxJsonDepth arrays and objects inside one another;
// - in a text any character, control characters too; an escaped surrogate
//   may stand alone; a backslash before any other ASCII character stands
//   for it (\n and the like as JSON has them), before a byte above ASCII it
//   is a fault;
// - a number may start or end with its point (.5, 1.); one beyond a double,
//   or not zero but rounded to zero, is a fault;
// - nothing after the value but blanks.
// Told otherwise than by Qt: a text of blanks only is empty; a value other
// than a list or an object at the top is read (the readers refuse it).
constexpr int MaxJsonDepth = 1024;

// The text of a string or key event.
QString textOf(const char *utf8, int size);

// Reads the file from its start in pieces, never more than the size limit
// of the program's files.
JsonResult readJson(QFile &file, JsonEvents &events);

// Line and character of an offset as an editor shows them: a UTF-8
// sequence is one character, a byte-order mark none.
struct TextPlace
{
    qint64 line = 1;
    qint64 column = 1;
};
// From the file, read again up to the offset.
TextPlace placeOf(QFile &file, qint64 offset);

} // namespace dbfile
