// Database and remote-control files written straight to disk as indented JSON, member by member.
#pragma once

#include "model/dbfileformat.h"
#include "model/qdbmanipulator.h"
#include "model/safesavefile.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QVector>

#include <functional>

class QConfiguration;
class QRemoteControl;

namespace dbfile {

// Writes JSON text as Qt's indented document writer does (four blanks per
// level, one member per line, an empty container as "[\n" + indent + "]"),
// straight into the file as it goes: a full database file is never built
// as a document tree in memory. Members must be given in ascending key
// order, as a JSON object keeps them.
class IndentedJsonWriter
{
public:
    explicit IndentedJsonWriter(QIODevice &device) : m_device(device) { m_buffer.reserve(FlushSize + 4096); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // The next value is this member's.
    void key(QLatin1String name)
    {
        item();
        m_buffer += '"';
        m_buffer.append(name.data(), name.size());
        m_buffer += "\": ";
        m_keyed = true;
    }
    void key(const char *name) { key(QLatin1String(name)); }

    void value(qint64 number)
    {
        item();
        m_buffer += QByteArray::number(number);
    }
    void value(bool flag)
    {
        item();
        m_buffer += flag ? "true" : "false";
    }
    void null()
    {
        item();
        m_buffer += "null";
    }
    void value(const QString &text)
    {
        item();
        m_buffer += '"';
        escape(text);
        m_buffer += '"';
    }

    // The document ends with a line break, as Qt's does.
    bool finish()
    {
        m_buffer += '\n';
        return flush();
    }

private:
    static constexpr int FlushSize = 1 << 20;

    void indent(int level) { m_buffer.append(4 * level, ' '); }

    // Before a value: the separator and indentation of an array element; a
    // member's value follows its key directly.
    void item()
    {
        if (m_keyed) {
            m_keyed = false;
            return;
        }
        if (m_counts.isEmpty())
            return;
        if (m_counts.last()++ > 0)
            m_buffer += ",\n";
        indent(m_counts.size());
    }

    void open(char bracket)
    {
        item();
        m_buffer += bracket;
        m_buffer += '\n';
        m_counts.append(0);
    }

    void close(char bracket)
    {
        if (m_counts.takeLast() > 0)
            m_buffer += '\n';
        indent(m_counts.size());
        m_buffer += bracket;
        if (m_buffer.size() >= FlushSize)
            flush();
    }

    // As Qt's writer: UTF-8, the JSON escapes, other control characters as
    // \u00XX, and a surrogate without its partner, which UTF-8 cannot
    // carry, as its own \uXXXX, so the text reads back as it was.
    void escape(const QString &text)
    {
        static const char hex[] = "0123456789abcdef";
        const ushort *p = text.utf16();
        const ushort *const end = p + text.size();
        while (p < end) {
            // A run of characters that stand for themselves, in one piece.
            const ushort *run = p;
            while (run < end && *run >= 0x20 && *run < 0x80 && *run != '"' && *run != '\\')
                ++run;
            if (run > p) {
                const int at = m_buffer.size();
                m_buffer.resize(at + int(run - p));
                char *out = m_buffer.data() + at;
                for (; p < run; ++p)
                    *out++ = char(*p);
                continue;
            }
            const ushort u = *p++;
            if (u < 0x80) {
                switch (u) {
                case '"':
                    m_buffer += "\\\"";
                    break;
                case '\\':
                    m_buffer += "\\\\";
                    break;
                case '\b':
                    m_buffer += "\\b";
                    break;
                case '\f':
                    m_buffer += "\\f";
                    break;
                case '\n':
                    m_buffer += "\\n";
                    break;
                case '\r':
                    m_buffer += "\\r";
                    break;
                case '\t':
                    m_buffer += "\\t";
                    break;
                default:
                    m_buffer += "\\u00";
                    m_buffer += hex[u >> 4];
                    m_buffer += hex[u & 0x0F];
                }
            } else if (u < 0x800) {
                m_buffer += char(0xC0 | (u >> 6));
                m_buffer += char(0x80 | (u & 0x3F));
            } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
                const uint c = QChar::surrogateToUcs4(u, *p++);
                m_buffer += char(0xF0 | (c >> 18));
                m_buffer += char(0x80 | ((c >> 12) & 0x3F));
                m_buffer += char(0x80 | ((c >> 6) & 0x3F));
                m_buffer += char(0x80 | (c & 0x3F));
            } else if (QChar::isSurrogate(u)) {
                m_buffer += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4)
                    m_buffer += hex[(u >> shift) & 0x0F];
            } else {
                m_buffer += char(0xE0 | (u >> 12));
                m_buffer += char(0x80 | ((u >> 6) & 0x3F));
                m_buffer += char(0x80 | (u & 0x3F));
            }
        }
    }

    bool flush()
    {
        if (!m_failed && !m_buffer.isEmpty() && m_device.write(m_buffer) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
        return !m_failed;
    }

    QIODevice &m_device;
    QByteArray m_buffer;
    // Items written so far in each open container.
    QVector<int> m_counts;
    bool m_keyed = false;
    bool m_failed = false;
};

// The previous file stays whole until the new one is complete.
template <typename Body>
bool writeJsonFile(const QString &path, QString &error, Body body)
{
    SafeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.refusal().isEmpty() ? openError(path) : file.refusal();
        return false;
    }
    IndentedJsonWriter json(file);
    body(json);
    // commit() writes out what is held and keeps the old file after any
    // write cut short (a full disk, a file-size limit).
    if (!json.finish() || !file.commit()) {
        error = QDbManipulator::tr("Ошибка записи файла ") + path;
        return false;
    }
    return true;
}

// The members after "configs" and "hash", in key order.
void writeHeader(IndentedJsonWriter &json, const char *programId);
void writeRc(IndentedJsonWriter &json, const QRemoteControl &rc);
void writeRcArray(IndentedJsonWriter &json, const QList<QRemoteControl> &rcs);
void writeBytes(IndentedJsonWriter &json, const QByteArray &data);
void writeNameAndNumber(IndentedJsonWriter &json, const QConfiguration &configuration);
void writeConfiguration(IndentedJsonWriter &json, const QConfiguration &configuration);
void writeGroup(IndentedJsonWriter &json, const QString &type, const std::function<void()> &list);
// The group type of a configuration kind; empty for a kind with no group.
QString groupType(int kind);

} // namespace dbfile
