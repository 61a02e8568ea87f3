#include "model/qdbmanipulator.h"

#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qpropertymap.h"
#include "model/qremotecontrol.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSaveFile>
#include <QThread>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstring>
#include <limits>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Member names, for the readers and the writer alike.
const QLatin1String KeyVersion("version");
const QLatin1String KeyProgramId("program_id");
const QLatin1String KeyTime("time");
const QLatin1String KeyConfigs("configs");
const QLatin1String KeyHash("hash");
const QLatin1String KeyConfigType("config_type");
const QLatin1String KeyConfigList("config_list");
const QLatin1String KeyName("name");
const QLatin1String KeyNumber("number");
const QLatin1String KeyDevices("devices");
const QLatin1String KeyDevType("dev_type");
const QLatin1String KeyParams("params");
const QLatin1String KeyId("id");
const QLatin1String KeyRcLink("rc_link");

const QString TypeRc = QStringLiteral("rc_configs");
const QString TypeParams = QStringLiteral("params_configs");
const QString TypeExeDev = QStringLiteral("exdev_configs");

const QString FileVersion = QStringLiteral("64");
const QString ScriptSetName = QStringLiteral("script_cd");


QString openError(const QString &path)
{
    return QDbManipulator::tr("Ошибка открытия файла ") + path;
}

QString readError(const QString &path)
{
    return QDbManipulator::tr("Ошибка чтения файла ") + path;
}

QString tooLargeError(const QString &path)
{
    return QDbManipulator::tr("Файл слишком большой для файла базы данных или файла пультов: ") + path;
}

// Only a regular file is opened: a pipe or a device would block the reader,
// and a file beyond the limit is no file of the program's.
bool checkReadable(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        error = openError(path);
        return false;
    }
    if (info.size() > QDbManipulator::MaxFileSize) {
        error = tooLargeError(path);
        return false;
    }
    return true;
}

// What the parser found, in the user's words.
QString parseErrorText(QJsonParseError::ParseError kind)
{
    switch (kind) {
    case QJsonParseError::UnterminatedObject:
        return QDbManipulator::tr("объект не закрыт");
    case QJsonParseError::MissingNameSeparator:
        return QDbManipulator::tr("после имени нет двоеточия");
    case QJsonParseError::UnterminatedArray:
        return QDbManipulator::tr("массив не закрыт");
    case QJsonParseError::MissingValueSeparator:
        return QDbManipulator::tr("между значениями нет запятой");
    case QJsonParseError::IllegalValue:
        return QDbManipulator::tr("недопустимое значение");
    case QJsonParseError::TerminationByNumber:
        return QDbManipulator::tr("файл обрывается на числе");
    case QJsonParseError::IllegalNumber:
        return QDbManipulator::tr("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
        return QDbManipulator::tr("недопустимая escape-последовательность в тексте");
    case QJsonParseError::IllegalUTF8String:
        return QDbManipulator::tr("текст не в кодировке UTF-8");
    case QJsonParseError::UnterminatedString:
        return QDbManipulator::tr("текст не закрыт кавычкой");
    case QJsonParseError::MissingObject:
        return QDbManipulator::tr("ожидался объект");
    case QJsonParseError::DeepNesting:
        return QDbManipulator::tr("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return QDbManipulator::tr("документ слишком большой");
    case QJsonParseError::GarbageAtEnd:
        return QDbManipulator::tr("лишние данные после конца документа");
    default:
        return QDbManipulator::tr("ошибка разбора");
    }
}

// A parse error with the file's name and the place as an editor shows it
// (line, and character within the line), counted from the file itself.
QString parseFailure(const QString &path, qint64 offset, QJsonParseError::ParseError kind)
{
    QFile file(path);
    if (file.size() == 0)
        return QDbManipulator::tr("Файл пуст: ") + path;
    // Inside the file the parser stands just past what it could not take;
    // at its end there is nothing to point at but the end.
    if (kind != QJsonParseError::GarbageAtEnd && offset > 0 && offset < file.size())
        --offset;
    int line = 1;
    int column = 1;
    if (file.open(QIODevice::ReadOnly)) {
        qint64 left = offset;
        QByteArray chunk;
        while (left > 0) {
            chunk = file.read(qMin<qint64>(left, 1 << 20));
            if (chunk.isEmpty())
                break;
            left -= chunk.size();
            for (const char c : qAsConst(chunk)) {
                if (c == '\n') {
                    ++line;
                    column = 1;
                } else if ((uchar(c) & 0xC0) != 0x80) {
                    // One character per UTF-8 sequence, not per byte.
                    ++column;
                }
            }
        }
    }
    return QDbManipulator::tr("Ошибка в файле %1 (строка %2, символ %3): %4")
        .arg(path)
        .arg(line)
        .arg(column)
        .arg(parseErrorText(kind));
}

bool readDocument(const QString &path, QJsonObject &root, QString &error)
{
    if (!checkReadable(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = openError(path);
        return false;
    }
    // A buffer of the size limit would be taken for every file, however
    // small: read what the file holds, and more only if it has grown since
    // it was measured, up to one byte past the limit.
    QByteArray content = file.read(qMin(file.size(), QDbManipulator::MaxFileSize) + 1);
    while (content.size() <= QDbManipulator::MaxFileSize && !file.atEnd()) {
        const QByteArray more = file.read(qMin<qint64>(64 * 1024, QDbManipulator::MaxFileSize + 1 - content.size()));
        if (more.isEmpty())
            break;
        content += more;
    }
    // A failing disk must not be mistaken for a file in the wrong format.
    if (file.error() != QFileDevice::NoError) {
        error = readError(path);
        return false;
    }
    if (content.size() > QDbManipulator::MaxFileSize) {
        error = tooLargeError(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = parseFailure(path, parseError.offset, parseError.error);
        return false;
    }
    root = document.object();
    return true;
}

// --- a large database file, read entry by entry ---
//
// A database file is almost all configuration entries (an RC set of a
// thousand remote controls is some 370 KB of text). Parsing the whole file
// at once would hold its text, Qt's document and the registry being built
// together; instead a skim finds each entry of each group's list, the rest
// (the skeleton: the file with every such entry replaced by {}) is parsed
// as one small document, and the entries are parsed one by one from the
// file as they are needed. Whatever the skim does, Qt's parser still judges
// every byte: the skeleton and each entry are valid JSON exactly when the
// file is.

struct FileLayout
{
    struct Cut
    {
        qint64 skeletonAt; // where its "{}" stands in the skeleton
        qint64 fileStart;
        qint64 fileEnd; // past its closing brace
    };
    QByteArray skeleton;
    std::vector<Cut> cuts;
    // For each element of "configs", for each entry of its "config_list":
    // the index of its cut, or -1 for an entry left in the skeleton.
    std::vector<std::vector<int>> entries;
    // false: the file's shape is one the skim does not follow (a key written
    // with escapes, a member twice); it is then parsed whole.
    bool usable = true;

    qint64 fileOffset(qint64 skeletonOffset) const
    {
        auto after = std::upper_bound(cuts.begin(), cuts.end(), skeletonOffset,
                                      [](qint64 offset, const Cut &cut) { return offset < cut.skeletonAt; });
        if (after == cuts.begin())
            return skeletonOffset;
        const Cut &cut = *(after - 1);
        if (skeletonOffset < cut.skeletonAt + 2)
            return cut.fileStart + (skeletonOffset - cut.skeletonAt);
        return cut.fileEnd + (skeletonOffset - cut.skeletonAt - 2);
    }
};

class LayoutScanner
{
public:
    // found, when given, hears of each entry as soon as the skim has passed
    // it: its index among the cuts and where it stands in the file.
    using Found = std::function<void(int cut, qint64 start, qint64 end)>;
    LayoutScanner(QFile &file, FileLayout &layout, const Found &found = Found())
        : m_file(file), m_layout(layout), m_found(found)
    {
    }

    enum Result { Scanned, ReadFailed, TooLarge };

    Result run()
    {
        m_buffer.resize(ChunkSize);
        m_p = m_end = m_copyFrom = m_buffer.constData();
        m_layout.skeleton.reserve(int(qMin<qint64>(m_file.size() / 16 + 4096, 16 * 1024 * 1024)));
        if (fill()) {
            m_copyFrom = m_p;
            value(Root, -1);
        }
        // Whatever follows (or all of it, when the skim lost its way) goes
        // to the skeleton as it stands, for the parser to judge.
        while (!m_failed && m_p < m_end) {
            m_p = m_end;
            fill();
        }
        if (m_failed)
            return m_tooLarge ? TooLarge : ReadFailed;
        copyUpTo(m_p);
        return Scanned;
    }

private:
    // The tests put characters of every kind on the edges of these pieces.
    static constexpr int ChunkSize = 1 << 20;
    enum Role { Root, Configs, Group, List, Other };

    qint64 position() const { return m_bufferStart + (m_p - m_buffer.constData()); }

    void copyUpTo(const char *p)
    {
        if (m_copying && p > m_copyFrom)
            m_layout.skeleton.append(m_copyFrom, int(p - m_copyFrom));
        m_copyFrom = p;
    }

    // At the end of the buffer: the next chunk; false at the end of the file.
    bool fill()
    {
        if (m_p < m_end)
            return true;
        if (m_failed || m_atEnd)
            return false;
        copyUpTo(m_end);
        m_bufferStart += m_end - m_buffer.constData();
        if (m_bufferStart > QDbManipulator::MaxFileSize) {
            m_failed = m_tooLarge = true;
            return false;
        }
        const qint64 got = m_file.read(m_buffer.data(), ChunkSize);
        if (got < 0) {
            m_failed = true;
            return false;
        }
        m_p = m_buffer.constData();
        m_end = m_p + got;
        m_copyFrom = m_p;
        m_atEnd = got == 0;
        return !m_atEnd;
    }

    int peek() { return fill() ? uchar(*m_p) : -1; }

    void skipBlanks()
    {
        for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = peek())
            ++m_p;
    }

    // At the opening quote; key, when given, receives the raw text.
    bool string(QByteArray *key)
    {
        ++m_p;
        for (;;) {
            if (!fill())
                return false;
            const char *quote = static_cast<const char *>(memchr(m_p, '"', size_t(m_end - m_p)));
            const char *stop = quote ? quote : m_end;
            const char *slash = static_cast<const char *>(memchr(m_p, '\\', size_t(stop - m_p)));
            if (slash)
                stop = slash;
            if (key && key->size() < 64)
                key->append(m_p, int(qMin<qint64>(stop - m_p, 64)));
            m_p = stop;
            if (m_p == m_end)
                continue;
            if (*m_p == '"') {
                ++m_p;
                return true;
            }
            // A backslash and the character it escapes.
            if (key)
                key->append('\\');
            ++m_p;
            if (!fill())
                return false;
            ++m_p;
        }
    }

    // A value of no interest, as a whole: strings and nesting of any depth
    // without recursion.
    bool skipNested()
    {
        static const auto special = [] {
            std::array<bool, 256> table{};
            for (const char c : {'"', '{', '}', '[', ']'})
                table[uchar(c)] = true;
            return table;
        }();
        int depth = 0;
        for (;;) {
            if (!fill())
                return false;
            const char *p = m_p;
            while (p < m_end && !special[uchar(*p)])
                ++p;
            m_p = p;
            if (p == m_end)
                continue;
            const char c = *p;
            if (c == '"') {
                if (!string(nullptr))
                    return false;
                continue;
            }
            ++m_p;
            if (c == '{' || c == '[') {
                ++depth;
            } else if (--depth == 0) {
                return true;
            }
        }
    }

    void skipScalar()
    {
        for (int c = peek(); c >= 0; c = peek()) {
            if (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
                return;
            ++m_p;
        }
    }

    bool value(Role role, int group)
    {
        skipBlanks();
        const int c = peek();
        if (c == '{' && (role == Root || role == Group))
            return object(role, group);
        if (c == '[' && (role == Configs || role == List))
            return array(role, group);
        if (c == '"')
            return string(nullptr);
        if (c == '{' || c == '[')
            return skipNested();
        if (c < 0)
            return false;
        skipScalar();
        return true;
    }

    bool object(Role role, int group)
    {
        ++m_p;
        bool seenList = false;
        skipBlanks();
        if (peek() == '}') {
            ++m_p;
            return true;
        }
        for (;;) {
            skipBlanks();
            if (peek() != '"')
                return false;
            QByteArray key;
            if (!string(&key))
                return false;
            if (key.contains('\\'))
                m_layout.usable = false;
            skipBlanks();
            if (peek() != ':')
                return false;
            ++m_p;
            Role child = Other;
            if (role == Root && key == KeyConfigs.latin1()) {
                if (m_seenConfigs)
                    m_layout.usable = false;
                m_seenConfigs = true;
                child = Configs;
            } else if (role == Group && key == KeyConfigList.latin1()) {
                if (seenList)
                    m_layout.usable = false;
                seenList = true;
                child = List;
            }
            if (!value(child, group))
                return false;
            skipBlanks();
            const int c = peek();
            ++m_p;
            if (c == '}')
                return true;
            if (c != ',') {
                --m_p;
                return false;
            }
        }
    }

    bool array(Role role, int group)
    {
        ++m_p;
        skipBlanks();
        if (peek() == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            skipBlanks();
            if (role == Configs) {
                const int index = int(m_layout.entries.size());
                m_layout.entries.emplace_back();
                if (!value(peek() == '{' ? Group : Other, index))
                    return false;
            } else if (peek() == '{') {
                if (!cut(group))
                    return false;
            } else {
                m_layout.entries[size_t(group)].push_back(-1);
                if (!value(Other, group))
                    return false;
            }
            skipBlanks();
            const int c = peek();
            ++m_p;
            if (c == ']')
                return true;
            if (c != ',') {
                --m_p;
                return false;
            }
        }
    }

    // An entry of a group's list, left out of the skeleton.
    bool cut(int group)
    {
        copyUpTo(m_p);
        const qint64 start = position();
        m_copying = false;
        if (!skipNested()) {
            // Cut off by the end of the file: the parser is to see it.
            m_copying = true;
            if (!m_file.seek(start)) {
                m_failed = true;
                return false;
            }
            m_layout.skeleton.append(m_file.read(QDbManipulator::MaxFileSize + 1 - start));
            if (m_file.error() != QFileDevice::NoError)
                m_failed = true;
            m_p = m_end = m_copyFrom = m_buffer.constData();
            m_atEnd = true;
            return false;
        }
        m_copying = true;
        m_copyFrom = m_p;
        m_layout.entries[size_t(group)].push_back(int(m_layout.cuts.size()));
        m_layout.cuts.push_back({qint64(m_layout.skeleton.size()), start, position()});
        m_layout.skeleton.append("{}", 2);
        if (m_found)
            m_found(int(m_layout.cuts.size() - 1), start, position());
        return true;
    }

    QFile &m_file;
    FileLayout &m_layout;
    const Found &m_found;
    QByteArray m_buffer;
    const char *m_p = nullptr;
    const char *m_end = nullptr;
    const char *m_copyFrom = nullptr;
    qint64 m_bufferStart = 0;
    bool m_copying = true;
    bool m_failed = false;
    bool m_atEnd = false;
    bool m_tooLarge = false;
    bool m_seenConfigs = false;
};

// A database file opened for reading entry by entry: the skeleton parsed,
// the entries of the groups' lists parsed from the file one at a time (from
// any thread). A file the skim does not follow is parsed whole, and its
// entries come from that document.
class EntryFile
{
public:
    // found: as for the skim; the entry's text can be had from
    // entryAt() at once, while the skim goes on.
    bool open(const QString &path, QString &error, const LayoutScanner::Found &found = LayoutScanner::Found())
    {
        m_path = path;
        if (!checkReadable(path, error))
            return false;
        // The skim reads one handle from start to end, the entries are read
        // through the other meanwhile.
        m_file.setFileName(path);
        m_entries.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly) || !m_entries.open(QIODevice::ReadOnly)
            || m_file.size() != m_entries.size()) {
            error = openError(path);
            return false;
        }
        switch (LayoutScanner(m_file, m_layout, found).run()) {
        case LayoutScanner::ReadFailed:
            error = readError(path);
            return false;
        case LayoutScanner::TooLarge:
            error = tooLargeError(path);
            return false;
        case LayoutScanner::Scanned:
            break;
        }
        if (m_layout.usable) {
            QJsonParseError parseError;
            m_root = QJsonDocument::fromJson(m_layout.skeleton, &parseError).object();
            m_layout.skeleton = QByteArray();
            if (parseError.error != QJsonParseError::NoError) {
                error = parseFailure(path, m_layout.fileOffset(parseError.offset), parseError.error);
                return false;
            }
            m_layout.usable = matchesSkeleton();
        }
        if (!m_layout.usable) {
            m_layout = FileLayout();
            m_layout.usable = false;
            m_file.close();
            return readDocument(path, m_root, error);
        }
        return true;
    }

    const QJsonObject &root() const { return m_root; }
    const QString &path() const { return m_path; }

    struct Entry
    {
        QJsonObject object;
        bool readFailed = false;
        QJsonParseError::ParseError parseError = QJsonParseError::NoError;
        qint64 errorOffset = 0;
    };

    int entryCount(int group) const
    {
        return int(m_root.value(KeyConfigs).toArray().at(group).toObject().value(KeyConfigList).toArray().size());
    }


    Entry entry(int group, int index) const
    {
        Entry entry;
        const int cut = cutOf(group, index);
        if (cut < 0) {
            entry.object =
                m_root.value(KeyConfigs).toArray().at(group).toObject().value(KeyConfigList).toArray().at(index).toObject();
            return entry;
        }
        const FileLayout::Cut &range = m_layout.cuts[size_t(cut)];
        return entryAt(range.fileStart, range.fileEnd);
    }

    // The entry whose text stands from start up to end in the file.
    Entry entryAt(qint64 start, qint64 end) const
    {
        Entry entry;
        QByteArray text;
        {
            std::lock_guard<std::mutex> lock(m_reading);
            if (m_entries.seek(start))
                text = m_entries.read(end - start);
        }
        if (text.size() != end - start) {
            entry.readFailed = true;
            return entry;
        }
        QJsonParseError parseError;
        entry.object = QJsonDocument::fromJson(text, &parseError).object();
        if (parseError.error != QJsonParseError::NoError) {
            entry.parseError = parseError.error;
            entry.errorOffset = start + parseError.offset;
        }
        return entry;
    }

    bool usesCuts() const { return m_layout.usable; }

    // The cut an entry was read from, -1 for one of the skeleton's.
    int cutOf(int group, int index) const
    {
        if (!m_layout.usable || group < 0 || size_t(group) >= m_layout.entries.size())
            return -1;
        const std::vector<int> &entries = m_layout.entries[size_t(group)];
        return index >= 0 && size_t(index) < entries.size() ? entries[size_t(index)] : -1;
    }

private:

    // The skim and the parser saw the same groups and entries; anything else
    // and the file is parsed whole rather than trusted.
    bool matchesSkeleton() const
    {
        const QJsonValue configs = m_root.value(KeyConfigs);
        const QJsonArray groups = configs.toArray();
        if (!configs.isArray())
            return m_layout.cuts.empty();
        if (size_t(groups.size()) != m_layout.entries.size())
            return false;
        for (int g = 0; g < groups.size(); ++g) {
            const QJsonArray list = groups.at(g).toObject().value(KeyConfigList).toArray();
            const std::vector<int> &entries = m_layout.entries[size_t(g)];
            if (size_t(list.size()) != entries.size())
                return false;
            for (int i = 0; i < list.size(); ++i)
                if (entries[size_t(i)] >= 0 && !(list.at(i).isObject() && list.at(i).toObject().isEmpty()))
                    return false;
        }
        return true;
    }

    QString m_path;
    QFile m_file;
    mutable QFile m_entries;
    mutable std::mutex m_reading;
    FileLayout m_layout;
    QJsonObject m_root;
};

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

    void escape(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        for (const char c : utf8) {
            const uchar u = uchar(c);
            switch (c) {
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
                if (u < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    m_buffer += "\\u00";
                    m_buffer += hex[u >> 4];
                    m_buffer += hex[u & 0x0F];
                } else {
                    m_buffer += c;
                }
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = openError(path);
        return false;
    }
    IndentedJsonWriter json(file);
    body(json);
    // flush() reports a write cut short (a full disk, a file-size limit);
    // commit() alone would take the shortened file for the whole one.
    if (!json.finish() || !file.flush() || !file.commit()) {
        error = QDbManipulator::tr("Ошибка записи файла ") + path;
        return false;
    }
    return true;
}

// The members after "configs" and "hash", in key order.
void writeHeader(IndentedJsonWriter &json, const char *programId)
{
    json.key(KeyProgramId);
    json.value(QString::fromLatin1(programId));
    json.key(KeyTime);
    json.value(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yy hh:mm:ss")));
    json.key(KeyVersion);
    json.value(FileVersion);
}

void writeRc(IndentedJsonWriter &json, const QRemoteControl &rc)
{
    json.beginObject();
    json.key("active");
    json.value(rc.active());
    json.key("group");
    json.value(qint64(rc.group()));
    json.key("id");
    json.value(qint64(rc.id()));
    json.key("ownerName");
    json.value(rc.ownerName());
    json.key("scriptAction");
    json.value(qint64(rc.scriptAction()));
    json.key("system");
    json.value(qint64(rc.systemProperty()));
    json.key("workMode");
    json.value(qint64(rc.workMode()));
    json.endObject();
}

void writeRcArray(IndentedJsonWriter &json, const QList<QRemoteControl> &rcs)
{
    json.beginArray();
    for (const QRemoteControl &rc : rcs)
        writeRc(json, rc);
    json.endArray();
}

void writeBytes(IndentedJsonWriter &json, const QByteArray &data)
{
    json.beginArray();
    for (const char byte : data)
        json.value(qint64(quint8(byte)));
    json.endArray();
}

void writeNameAndNumber(IndentedJsonWriter &json, const QConfiguration &configuration)
{
    json.key(KeyName);
    json.value(configuration.name);
    json.key(KeyNumber);
    json.value(qint64(configuration.number));
}

void writeConfiguration(IndentedJsonWriter &json, const QConfiguration &configuration)
{
    json.beginObject();
    switch (configuration.type()) {
    case QConfiguration::CONFIG_TYPE_RC:
        json.key(KeyDevices);
        writeRcArray(json, static_cast<const QRemoteControlsConfiguration &>(configuration).remoteControls());
        writeNameAndNumber(json, configuration);
        break;
    case QConfiguration::CONFIG_TYPE_PARAMS: {
        const auto &set = static_cast<const QDeviceParamsConfiguration &>(configuration);
        json.key(KeyDevType);
        json.value(qint64(set.deviceType));
        writeNameAndNumber(json, configuration);
        json.key(KeyParams);
        json.beginArray();
        for (int i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i) {
            const QByteArray value = set.value(quint16(i));
            if (value.isEmpty())
                json.null();
            else
                json.value(QString::fromLatin1(value.toHex()));
        }
        json.endArray();
        break;
    }
    case QConfiguration::CONFIG_TYPE_EXEDEV: {
        const auto &unit = static_cast<const QExeDeviceConfiguration &>(configuration);
        json.key(KeyId);
        json.value(qint64(unit.id));
        writeNameAndNumber(json, configuration);
        json.key(KeyRcLink);
        json.value(qint64(unit.rcLink));
        json.key(KeyVersion);
        json.beginArray();
        for (const char byte : unit.version())
            json.value(qint64(qint8(byte)));
        json.endArray();
        break;
    }
    default:
        writeNameAndNumber(json, configuration);
        break;
    }
    json.endObject();
}

void writeGroup(IndentedJsonWriter &json, const QString &type, const std::function<void()> &list)
{
    json.beginObject();
    json.key(KeyConfigList);
    json.beginArray();
    list();
    json.endArray();
    json.key(KeyConfigType);
    json.value(type);
    json.endObject();
}

QString groupType(int kind)
{
    switch (kind) {
    case QConfiguration::CONFIG_TYPE_RC:
        return TypeRc;
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return TypeParams;
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        return TypeExeDev;
    default:
        return QString();
    }
}

// --- reading: every value is taken as it stands or not at all ---

QString formatError(const QString &path)
{
    return QDbManipulator::tr("Неверный формат файла ") + path;
}

// A value as the file writes it, short enough for a message line.
QString shownValue(const QJsonValue &value)
{
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    text = text.mid(1, text.size() - 2);
    constexpr int MaxShown = 40;
    if (text.size() > MaxShown)
        text = text.left(MaxShown) + QChar(0x2026);
    return text;
}

QString shownMembers(const QJsonObject &object, const QStringList &members)
{
    QStringList parts;
    for (const QString &member : members)
        parts << member + QStringLiteral(" = ") + shownValue(object.value(member));
    return parts.join(QStringLiteral(", "));
}

// A file member that is absent reads as def; one of another kind is refused.
bool integerMember(const QJsonObject &object, QLatin1String key, qint64 min, qint64 max, qint64 def, qint64 *result)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd()) {
        *result = def;
        return true;
    }
    return json_integer(it.value(), min, max, result);
}

bool textMember(const QJsonObject &object, QLatin1String key, QString *result)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd()) {
        result->clear();
        return true;
    }
    if (!it.value().isString())
        return false;
    *result = it.value().toString();
    return true;
}

// A list member: absent is an empty list, anything but an array is a file
// of another shape.
bool arrayMember(const QJsonObject &object, QLatin1String key, QJsonArray *result)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd()) {
        *result = QJsonArray();
        return true;
    }
    if (!it.value().isArray())
        return false;
    *result = it.value().toArray();
    return true;
}

int programIdOf(const QJsonObject &root)
{
    qint64 id = 0;
    if (!json_integer(root.value(KeyProgramId), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &id))
        return 0;
    return int(id);
}

// The groups of "configs", each checked for its shape: an object whose type
// is a text and, for the kinds the program knows, whose list is an array of
// objects. false: the file is of another shape.
bool checkedGroups(const QJsonObject &root, QJsonArray *groups)
{
    if (!arrayMember(root, KeyConfigs, groups))
        return false;
    for (const QJsonValue &group : qAsConst(*groups)) {
        if (!group.isObject())
            return false;
        const QJsonObject object = group.toObject();
        QString type;
        if (!textMember(object, KeyConfigType, &type))
            return false;
        if (type != TypeRc && type != TypeParams && type != TypeExeDev)
            continue;
        QJsonArray list;
        if (!arrayMember(object, KeyConfigList, &list))
            return false;
        for (const QJsonValue &entry : qAsConst(list))
            if (!entry.isObject())
                return false;
    }
    return true;
}

// The config_list of the last group of that type; later groups win.
QJsonArray configList(const QJsonArray &groups, const QString &type)
{
    QJsonArray list;
    for (const QJsonValue &group : groups) {
        const QJsonObject object = group.toObject();
        if (object.value(KeyConfigType).toString() == type)
            list = object.value(KeyConfigList).toArray();
    }
    return list;
}

// The additional RC data: bytes, as numbers (or texts of numbers) 0..255.
// One byte that is none would shift all after it, so the data is taken
// whole or the file is refused.
bool readBytes(const QJsonObject &root, QByteArray &data)
{
    QJsonArray array;
    if (!arrayMember(root, KeyHash, &array))
        return false;
    QByteArray bytes;
    bytes.reserve(array.size());
    for (const QJsonValue &value : qAsConst(array)) {
        qint64 byte = 0;
        if (!json_integer(value, 0, 255, &byte))
            return false;
        bytes.append(char(byte));
    }
    data.append(bytes);
    return true;
}

// Lines about remote controls left out of one list: each named with its
// place in the file up to a handful, the rest counted.
class RcNotes
{
public:
    // label: what the list is, "" for a remote-control file's list.
    explicit RcNotes(const QString &label) : m_label(label) {}

    void unfit(int index, const QString &why)
    {
        if (m_named < MaxNamed) {
            ++m_named;
            if (m_label.isEmpty())
                m_lines << QDbManipulator::tr("Пульт %1 не загружен: %2").arg(index + 1).arg(why);
            else
                m_lines << m_label + QDbManipulator::tr(", пульт %1 не загружен: %2").arg(index + 1).arg(why);
        } else {
            ++m_more;
        }
    }

    QStringList lines() const
    {
        QStringList lines = m_lines;
        if (m_more > 0) {
            if (m_label.isEmpty())
                lines << QDbManipulator::tr("Не загружено ещё пультов с неверными значениями: %1").arg(m_more);
            else
                lines << m_label + QDbManipulator::tr(": не загружено ещё пультов с неверными значениями: %1").arg(m_more);
        }
        return lines;
    }

private:
    static constexpr int MaxNamed = 10;
    QString m_label;
    QStringList m_lines;
    int m_named = 0;
    int m_more = 0;
};

// One remote control from its entry; false (with a note) when the entry is
// no object or a member does not fit. ignored: members the reader replaces
// anyway, so their values do not matter.
bool rcFromEntry(const QJsonValue &entry, int index, RcNotes &notes, QRemoteControl *rc,
                 const QStringList &ignored = QStringList())
{
    if (!entry.isObject()) {
        notes.unfit(index, shownValue(entry));
        return false;
    }
    const QJsonObject object = entry.toObject();
    // A blank working record for every entry: a member an entry lacks is
    // never taken over from the entry before it.
    *rc = QRemoteControl();
    QStringList unfit = apply_property_map(object, *rc);
    for (const QString &member : ignored)
        unfit.removeAll(member);
    if (!unfit.isEmpty()) {
        notes.unfit(index, shownMembers(object, unfit));
        return false;
    }
    return true;
}

using Owned = std::vector<std::unique_ptr<QConfiguration>>;

// Runs work(i) for i from 0 to count - 1 on up to eight threads, this one
// among them; returns when all are done. Joined standard threads order the
// workers' writes before the caller reads them.
void forEachInParallel(int count, const std::function<void(int)> &work)
{
    const int threads = qBound(1, qMin(QThread::idealThreadCount(), 8), qMax(count, 1));
    std::atomic<int> next{0};
    auto drain = [&next, count, &work] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(threads - 1));
    for (int t = 0; t < threads - 1; ++t) {
        // Fewer threads than hoped for (a tight limit on memory or threads)
        // only means more work for those there are.
        try {
            workers.emplace_back(drain);
        } catch (const std::system_error &) {
            break;
        }
    }
    drain();
    for (std::thread &worker : workers)
        worker.join();
}

// One configuration entry as read: kept, left out (with the lines that say
// why), or a fault that refuses the whole file.
struct ReadEntry
{
    enum Outcome { Kept, Dropped, WrongNumber, WrongShape };
    Outcome outcome = Kept;
    std::unique_ptr<QConfiguration> configuration;
    QStringList notes;
};

// The common members of every configuration; false with the outcome set
// when the entry goes no further.
bool readHeader(const QJsonObject &object, qint64 maxNumber, const QString &droppedText, ReadEntry &read,
                qint64 *number, QString *name)
{
    if (!integerMember(object, KeyNumber, 0, maxNumber, 0, number)) {
        read.outcome = ReadEntry::WrongNumber;
        return false;
    }
    if (!textMember(object, KeyName, name)) {
        read.outcome = ReadEntry::Dropped;
        read.notes << droppedText.arg(*number).arg(shownMembers(object, {KeyName}));
        return false;
    }
    return true;
}

ReadEntry readRcSet(const QJsonObject &object)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    // 255 is no set's number.
    if (!readHeader(object, QConfiguration::NoNumber - 1, QDbManipulator::tr("Конфигурация пультов %1 не загружена: %2"),
                    read, &number, &name))
        return read;
    QJsonArray devices;
    if (!arrayMember(object, KeyDevices, &devices)) {
        read.outcome = ReadEntry::WrongShape;
        return read;
    }
    const QString label = QDbManipulator::tr("Конфигурация пультов '%1' (%2)").arg(name).arg(number);
    RcNotes notes(label);
    QList<QRemoteControl> rcs;
    rcs.reserve(qMin(int(devices.size()), QDbManipulator::MaxRemoteControlsPerSet));
    int d = 0;
    for (; d < devices.size() && rcs.size() < QDbManipulator::MaxRemoteControlsPerSet; ++d) {
        QRemoteControl rc;
        if (rcFromEntry(devices.at(d), d, notes, &rc))
            rcs.append(rc);
    }
    const int collected = rcs.size();
    auto set = std::make_unique<QRemoteControlsConfiguration>(quint8(number), name);
    set->setRemoteControls(rcs);
    read.notes = notes.lines();
    if (d < devices.size())
        read.notes << label + QDbManipulator::tr(": пропущено пультов сверх %1: %2")
                                  .arg(QDbManipulator::MaxRemoteControlsPerSet)
                                  .arg(devices.size() - d);
    if (set->remoteControls().size() < collected)
        read.notes << label + QDbManipulator::tr(": пропущено повторяющихся пультов (тот же адрес и тип): %1")
                                  .arg(collected - set->remoteControls().size());
    read.configuration = std::move(set);
    return read;
}

// A parameter value: lowercase or uppercase hexadecimal digits, two per byte.
bool hexValue(const QJsonValue &value, QByteArray *bytes)
{
    if (value.isNull()) {
        bytes->clear();
        return true;
    }
    if (!value.isString())
        return false;
    const QString text = value.toString();
    if (text.size() % 2 != 0)
        return false;
    for (const QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            && !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    *bytes = QByteArray::fromHex(text.toLatin1());
    return true;
}

ReadEntry readParamsSet(const QJsonObject &object)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    const QString droppedText = QDbManipulator::tr("Конфигурация параметров %1 не загружена: %2");
    if (!readHeader(object, QDbManipulator::MaxParamsSets - 1, droppedText, read, &number, &name))
        return read;
    qint64 deviceType = 0;
    if (!integerMember(object, KeyDevType, 0, 255, 0, &deviceType)) {
        read.outcome = ReadEntry::Dropped;
        read.notes << droppedText.arg(number).arg(shownMembers(object, {KeyDevType}));
        return read;
    }
    QJsonArray params;
    if (!arrayMember(object, KeyParams, &params)) {
        read.outcome = ReadEntry::WrongShape;
        return read;
    }
    auto set = std::make_unique<QDeviceParamsConfiguration>(quint8(number), name, int(deviceType));
    const QString label = QDbManipulator::tr("Конфигурация параметров '%1' (%2)").arg(name).arg(number);
    for (int i = 0; i < params.size(); ++i) {
        QByteArray value;
        // A set has no place for values beyond its last index.
        if (i < QDeviceParamsConfiguration::ValueCount ? hexValue(params.at(i), &value) : params.at(i).isNull())
            set->setValue(quint16(i), value);
        else
            read.notes << label + QDbManipulator::tr(", параметр %1 не загружен: %2").arg(i).arg(shownValue(params.at(i)));
    }
    read.configuration = std::move(set);
    return read;
}

ReadEntry readExeDevice(const QJsonObject &object)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    const QString droppedText = QDbManipulator::tr("Блок управления %1 не загружен: %2");
    if (!readHeader(object, QDbManipulator::MaxExeDevices - 1, droppedText, read, &number, &name))
        return read;
    QStringList unfit;
    qint64 id = 0;
    if (!integerMember(object, KeyId, 0, 0xFFFFFFFFLL, 0, &id))
        unfit << KeyId;
    qint64 rcLink = 0;
    if (!integerMember(object, KeyRcLink, 0, 255, 0, &rcLink))
        unfit << KeyRcLink;
    // Written as signed bytes; a byte written unsigned means the same.
    QByteArray version(QExeDeviceConfiguration::VersionSize, '\0');
    const auto it = object.constFind(KeyVersion);
    if (it != object.constEnd()) {
        const QJsonArray bytes = it.value().toArray();
        bool fits = it.value().isArray() && bytes.size() == QExeDeviceConfiguration::VersionSize;
        for (int i = 0; fits && i < bytes.size(); ++i) {
            qint64 byte = 0;
            fits = json_integer(bytes.at(i), -128, 255, &byte);
            version[i] = char(byte);
        }
        if (!fits)
            unfit << KeyVersion;
    }
    if (!unfit.isEmpty()) {
        read.outcome = ReadEntry::Dropped;
        read.notes << droppedText.arg(number).arg(shownMembers(object, unfit));
        return read;
    }
    auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(number), name);
    unit->id = quint32(id);
    unit->rcLink = quint8(rcLink);
    unit->setVersion(version);
    read.configuration = std::move(unit);
    return read;
}

// The entries of one list, in file order; the first fault refuses the file
// with its message. Kept configurations go to read, the lines about what
// was left out to notes; the list's limit counts what the target held.
bool collectEntries(std::vector<ReadEntry> &entries, int already, int limit, const QString &path,
                    const QString &numberError, const QString &countError, Owned &read, QStringList &notes,
                    QString &error)
{
    for (ReadEntry &entry : entries) {
        if (entry.outcome == ReadEntry::WrongNumber) {
            error = numberError;
            return false;
        }
        if (entry.outcome == ReadEntry::WrongShape) {
            error = formatError(path);
            return false;
        }
    }
    Owned kept;
    QStringList lines;
    for (ReadEntry &entry : entries) {
        lines << entry.notes;
        if (entry.configuration)
            kept.push_back(std::move(entry.configuration));
    }
    if (already + int(kept.size()) > limit) {
        error = countError;
        return false;
    }
    for (auto &configuration : kept)
        read.push_back(std::move(configuration));
    notes << lines;
    return true;
}

// --- file kind: a skim over the top-level object, without building it ---

class Skimmer
{
public:
    explicit Skimmer(QFile &file) : m_file(file), m_buffer(ChunkSize, Qt::Uninitialized) {}

    bool next(char &c)
    {
        if (Q_UNLIKELY(m_pos >= m_size) && !refill())
            return false;
        c = m_buffer.constData()[m_pos++];
        return true;
    }

    bool nextSignificant(char &c)
    {
        while (next(c)) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return true;
        }
        return false;
    }

    // After the opening quote; keeps at most limit raw bytes of the text.
    bool string(QByteArray *raw, int limit)
    {
        char c;
        bool escaped = false;
        for (;;) {
            // Most of a text is neither a quote nor a backslash: jump over it.
            if (!raw && !escaped && m_pos < m_size) {
                const char *from = m_buffer.constData() + m_pos;
                const int rest = m_size - m_pos;
                const void *quote = memchr(from, '"', size_t(rest));
                const void *slash = memchr(from, '\\', quote ? size_t(static_cast<const char *>(quote) - from) : size_t(rest));
                const char *stop = static_cast<const char *>(slash ? slash : quote);
                m_pos = stop ? int(stop - m_buffer.constData()) : m_size;
            }
            if (!next(c))
                break;
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                return true;
            }
            if (raw && raw->size() < limit)
                raw->append(c);
        }
        return false;
    }

    // Skips the value starting with c; *after is the significant character
    // that follows it.
    bool skipValue(char c, char *after)
    {
        if (c == '"') {
            if (!string(nullptr, 0))
                return false;
            return nextSignificant(*after);
        }
        if (c == '{' || c == '[') {
            // Through the buffer in a tight loop: the configurations before
            // the program id are nearly the whole file.
            static const auto special = [] {
                std::array<bool, 256> table{};
                for (const char s : {'"', '{', '}', '[', ']'})
                    table[uchar(s)] = true;
                return table;
            }();
            int depth = 1;
            while (depth > 0) {
                if (m_pos >= m_size && !refill())
                    return false;
                const char *const begin = m_buffer.constData();
                const char *p = begin + m_pos;
                const char *const end = begin + m_size;
                while (p < end && !special[uchar(*p)])
                    ++p;
                m_pos = int(p - begin);
                if (p == end)
                    continue;
                c = *p;
                ++m_pos;
                if (c == '"') {
                    if (!string(nullptr, 0))
                        return false;
                } else if (c == '{' || c == '[') {
                    ++depth;
                } else {
                    --depth;
                }
            }
            return nextSignificant(*after);
        }
        // number, true, false, null
        while (next(c)) {
            if (c == ',' || c == '}' || c == ']') {
                *after = c;
                return true;
            }
        }
        return false;
    }

    // The value starting with c as JSON text (at most a short one).
    bool rawValue(char c, QByteArray &raw)
    {
        raw.append(c);
        if (c == '"') {
            if (!string(&raw, 64))
                return false;
            raw.append('"');
            return true;
        }
        while (next(c)) {
            if (c == ',' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
                return true;
            if (raw.size() < 64)
                raw.append(c);
        }
        return true;
    }

private:
    static constexpr int ChunkSize = 64 * 1024;

    bool refill()
    {
        if (m_total >= QDbManipulator::MaxFileSize)
            return false;
        const qint64 got = m_file.read(m_buffer.data(), ChunkSize);
        m_pos = 0;
        m_size = got > 0 ? int(got) : 0;
        m_total += m_size;
        return m_size > 0;
    }

    QFile &m_file;
    QByteArray m_buffer;
    int m_pos = 0;
    int m_size = 0;
    qint64 m_total = 0;
};

int skimProgramId(QFile &file)
{
    Skimmer skim(file);
    char c;
    if (!skim.nextSignificant(c) || c != '{')
        return 0;
    if (!skim.nextSignificant(c) || c == '}')
        return 0;
    for (;;) {
        if (c != '"')
            return 0;
        QByteArray key;
        if (!skim.string(&key, 32))
            return 0;
        if (!skim.nextSignificant(c) || c != ':')
            return 0;
        if (!skim.nextSignificant(c))
            return 0;
        if (key == KeyProgramId.latin1()) {
            QByteArray raw;
            if (!skim.rawValue(c, raw))
                return 0;
            const QJsonDocument value = QJsonDocument::fromJson("[" + raw + "]");
            qint64 id = 0;
            return json_integer(value.array().at(0), 0, 255, &id) ? int(id) : 0;
        }
        char after;
        if (!skim.skipValue(c, &after) || after != ',')
            return 0;
        if (!skim.nextSignificant(c))
            return 0;
    }
}

} // namespace

bool QDbManipulator::saveDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error)
{
    return writeJsonFile(path, error, [&targets](IndentedJsonWriter &json) {
        json.beginObject();
        json.key(KeyConfigs);
        json.beginArray();
        const QByteArray *hash = nullptr;
        for (const DB_TARGET_T &target : targets) {
            if (target.kind == DB_TARGET_T::KindRcData) {
                static const QByteArray none;
                hash = target.data ? target.data : &none;
                continue;
            }
            const QString type = groupType(target.kind);
            if (type.isEmpty())
                continue;
            writeGroup(json, type, [&json, &target] {
                if (!target.configurations)
                    return;
                for (const QConfiguration *configuration : *target.configurations)
                    if (configuration && configuration->type() == target.kind)
                        writeConfiguration(json, *configuration);
            });
        }
        json.endArray();
        if (hash) {
            json.key(KeyHash);
            writeBytes(json, *hash);
        }
        writeHeader(json, "1");
        json.endObject();
    });
}

namespace {

// Which kind an entry is, from the members it has, before its group's type
// is known (that member follows the list in the files the program writes).
int guessedKind(const QJsonObject &object)
{
    if (object.contains(KeyDevices))
        return QConfiguration::CONFIG_TYPE_RC;
    if (object.contains(KeyParams) || object.contains(KeyDevType))
        return QConfiguration::CONFIG_TYPE_PARAMS;
    if (object.contains(KeyRcLink) || object.contains(KeyVersion) || object.contains(KeyId))
        return QConfiguration::CONFIG_TYPE_EXEDEV;
    return QConfiguration::CONFIG_TYPE_RC;
}

ReadEntry readEntry(int kind, const QJsonObject &object)
{
    switch (kind) {
    case QConfiguration::CONFIG_TYPE_RC:
        return readRcSet(object);
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return readParamsSet(object);
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        return readExeDevice(object);
    default:
        return ReadEntry();
    }
}

// One entry as parsed and read.
struct EntryWork
{
    qint64 start = 0;
    qint64 end = 0;
    bool readFailed = false;
    QJsonParseError::ParseError parseError = QJsonParseError::NoError;
    qint64 errorOffset = 0;
    int kind = -1; // what it was read as; -1: not read
    ReadEntry read;

    void take(const EntryFile::Entry &entry)
    {
        readFailed = entry.readFailed;
        parseError = entry.parseError;
        errorOffset = entry.errorOffset;
    }
    bool parsed() const { return !readFailed && parseError == QJsonParseError::NoError; }
};

// Entries parsed and read on worker threads while the skim goes on, each
// as the kind it looks like; the few that turn out to be of another kind
// are read again once the skeleton tells.
class EntryPool
{
public:
    explicit EntryPool(const EntryFile &file) : m_file(file) {}
    ~EntryPool() { finish(); }

    // From the skim: one more entry to read.
    void found(int cut, qint64 start, qint64 end)
    {
        bool waiting = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_work.emplace_back();
            m_work.back().start = start;
            m_work.back().end = end;
            m_pending.push_back(cut);
            // A small file is read by this thread alone once skimmed: a
            // thread is started only for work that is piling up.
            waiting = m_pending.size() > 1;
        }
        m_ready.notify_one();
        if (waiting && int(m_threads.size()) < MaxThreads) {
            // Fewer threads than hoped for (a tight limit on memory or
            // threads) only leaves more for this one in finish().
            try {
                m_threads.emplace_back([this] { drain(true); });
            } catch (const std::system_error &) {
            }
        }
    }

    // The skim is over: the rest is read, this thread helping.
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_skimmed = true;
        }
        m_ready.notify_all();
        drain(false);
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

    // After finish(): the entries by cut, in file order.
    std::deque<EntryWork> &work() { return m_work; }

private:
    static const int MaxThreads;

    void drain(bool wait)
    {
        for (;;) {
            EntryWork *work = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (wait)
                    m_ready.wait(lock, [this] { return !m_pending.empty() || m_skimmed; });
                if (m_pending.empty())
                    return;
                // A deque keeps its elements in place as it grows.
                work = &m_work[size_t(m_pending.front())];
                m_pending.pop_front();
            }
            const EntryFile::Entry entry = m_file.entryAt(work->start, work->end);
            work->take(entry);
            if (work->parsed()) {
                work->kind = guessedKind(entry.object);
                work->read = readEntry(work->kind, entry.object);
            }
        }
    }

    const EntryFile &m_file;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<EntryWork> m_work;
    std::deque<int> m_pending;
    bool m_skimmed = false;
    std::vector<std::thread> m_threads;
};

const int EntryPool::MaxThreads = qBound(1, QThread::idealThreadCount() - 1, 8);

} // namespace

bool QDbManipulator::loadDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error,
                                  QStringList *dropped)
{
    EntryFile file;
    EntryPool pool(file);
    const bool opened = file.open(path, error, [&pool](int cut, qint64 start, qint64 end) { pool.found(cut, start, end); });
    pool.finish();
    if (!opened)
        return false;
    std::deque<EntryWork> &cuts = pool.work();
    const QJsonObject &root = file.root();
    const QJsonArray groups = root.value(KeyConfigs).toArray();

    // The group each configuration target takes: the last of its type.
    std::vector<int> chosen(size_t(targets.size()), -1);
    for (int t = 0; t < targets.size(); ++t) {
        const QString type = groupType(targets.at(t).kind);
        if (type.isEmpty())
            continue;
        for (int g = 0; g < groups.size(); ++g)
            if (groups.at(g).toObject().value(KeyConfigType).toString() == type)
                chosen[size_t(t)] = g;
    }

    // Each entry a target takes, from the pool when it was read as that
    // kind, else read now; the second reading runs side by side too.
    struct Taken
    {
        int target = 0;
        EntryWork *work = nullptr;
    };
    std::vector<Taken> taken;
    std::deque<EntryWork> again;
    std::vector<std::pair<int, int>> againAt; // group and index of each in again
    std::vector<bool> claimed(cuts.size(), false);
    for (int t = 0; t < targets.size(); ++t) {
        const int g = chosen[size_t(t)];
        if (g < 0)
            continue;
        for (int i = 0, count = file.entryCount(g); i < count; ++i) {
            const int cut = file.cutOf(g, i);
            EntryWork *work = nullptr;
            if (cut >= 0 && !claimed[size_t(cut)] && cuts[size_t(cut)].kind == targets.at(t).kind) {
                claimed[size_t(cut)] = true;
                work = &cuts[size_t(cut)];
            } else {
                again.emplace_back();
                again.back().kind = targets.at(t).kind;
                againAt.emplace_back(g, i);
                work = &again.back();
            }
            taken.push_back({t, work});
        }
    }
    forEachInParallel(int(again.size()), [&](int j) {
        EntryWork &work = again[size_t(j)];
        const EntryFile::Entry entry = file.entry(againAt[size_t(j)].first, againAt[size_t(j)].second);
        work.take(entry);
        if (work.parsed())
            work.read = readEntry(work.kind, entry.object);
    });

    // The parser's word comes first, for the first fault in the file; every
    // entry counts, whether a target takes it or not.
    const EntryWork *unparsed = nullptr;
    auto check = [&unparsed](const EntryWork &work) {
        if (work.parseError != QJsonParseError::NoError && (!unparsed || work.errorOffset < unparsed->errorOffset))
            unparsed = &work;
        return !work.readFailed;
    };
    const bool fromCuts = file.usesCuts();
    for (const EntryWork &work : cuts)
        if (fromCuts && !check(work)) {
            error = readError(path);
            return false;
        }
    for (const EntryWork &work : again)
        if (!check(work)) {
            error = readError(path);
            return false;
        }
    if (unparsed) {
        error = parseFailure(path, unparsed->errorOffset, unparsed->parseError);
        return false;
    }
    QJsonArray checked;
    if (programIdOf(root) != FILE_KIND_DATABASE || !checkedGroups(root, &checked)) {
        error = formatError(path);
        return false;
    }
    // What the pool read for no target is of no use.
    for (size_t c = 0; c < cuts.size(); ++c)
        if (!claimed[c])
            cuts[c].read = ReadEntry();

    // Everything is read before anything is handed over, so a file that
    // fails half-way leaves the caller's lists as they were.
    std::vector<Owned> read(size_t(targets.size()));
    std::vector<QByteArray> bytes(size_t(targets.size()));
    QStringList notes;
    for (int t = 0; t < targets.size(); ++t) {
        const DB_TARGET_T &target = targets.at(t);
        const int already = target.configurations ? int(target.configurations->size()) : 0;
        std::vector<ReadEntry> entries;
        for (const Taken &entry : taken)
            if (entry.target == t)
                entries.push_back(std::move(entry.work->read));
        bool ok = true;
        switch (target.kind) {
        case QConfiguration::CONFIG_TYPE_RC:
            ok = collectEntries(entries, already, MaxRcSets, path, tr("Ошибочный номер конфигурации пультов в файле."),
                                tr("Количество конфигураций пультов в файле выше допустимого."), read[size_t(t)], notes,
                                error);
            break;
        case QConfiguration::CONFIG_TYPE_PARAMS:
            ok = collectEntries(entries, already, MaxParamsSets, path,
                                tr("Ошибочный номер конфигурации параметров в файле."),
                                tr("Количество конфигураций параметров в файле выше допустимого."), read[size_t(t)],
                                notes, error);
            break;
        case QConfiguration::CONFIG_TYPE_EXEDEV:
            ok = collectEntries(entries, already, MaxExeDevices, path,
                                tr("Ошибочный номер конфигурации блока управления в файле."),
                                tr("Количество блоков управления в файле выше допустимого."), read[size_t(t)], notes,
                                error);
            break;
        case DB_TARGET_T::KindRcData:
            ok = readBytes(root, bytes[size_t(t)]);
            if (!ok)
                error = formatError(path);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }

    for (int t = 0; t < targets.size(); ++t) {
        const DB_TARGET_T &target = targets.at(t);
        if (target.kind == DB_TARGET_T::KindRcData) {
            if (target.data)
                target.data->append(bytes[size_t(t)]);
            continue;
        }
        if (!target.configurations)
            continue;
        for (auto &configuration : read[size_t(t)])
            target.configurations->append(configuration.release());
    }
    if (dropped)
        dropped->append(notes);
    return true;
}

bool QDbManipulator::saveScript(const QString &path, const QList<QRemoteControl> &rcs, const QByteArray &data,
                                QString &error)
{
    return writeJsonFile(path, error, [&](IndentedJsonWriter &json) {
        json.beginObject();
        json.key(KeyConfigs);
        json.beginArray();
        writeGroup(json, TypeRc, [&] {
            json.beginObject();
            json.key(KeyDevices);
            writeRcArray(json, rcs);
            json.key(KeyName);
            json.value(ScriptSetName);
            json.key(KeyNumber);
            json.value(qint64(0));
            json.endObject();
        });
        json.endArray();
        json.key(KeyHash);
        writeBytes(json, data);
        writeHeader(json, "2");
        json.endObject();
    });
}

bool QDbManipulator::loadScript(const QString &path, QList<QRemoteControl> &rcs, QByteArray &data, QString &error,
                                QStringList *dropped)
{
    QJsonObject root;
    if (!readDocument(path, root, error))
        return false;
    const int programId = programIdOf(root);
    QJsonArray devices;
    const bool olderForm = programId != FILE_KIND_SCRIPT;
    if (!olderForm) {
        QJsonArray groups;
        if (!checkedGroups(root, &groups)) {
            error = formatError(path);
            return false;
        }
        const QJsonArray list = configList(groups, TypeRc);
        if (list.isEmpty()) {
            error = tr("Файл скрипта не содержит данных о пультах");
            return false;
        }
        if (!arrayMember(list.at(0).toObject(), KeyDevices, &devices)) {
            error = formatError(path);
            return false;
        }
    } else {
        // A database file is not read as an older remote-control file.
        if (programId == FILE_KIND_DATABASE || !arrayMember(root, KeyDevices, &devices) || devices.isEmpty()) {
            error = formatError(path);
            return false;
        }
    }

    // Older files knew one radio system only: what they say of it does not
    // matter.
    static const QStringList replacedInOlderForm{QStringLiteral("system"), QStringLiteral("workMode"),
                                                 QStringLiteral("scriptAction")};
    RcNotes notes{QString()};
    QList<QRemoteControl> read;
    read.reserve(devices.size());
    for (int i = 0; i < devices.size(); ++i) {
        QRemoteControl rc;
        if (!rcFromEntry(devices.at(i), i, notes, &rc, olderForm ? replacedInOlderForm : QStringList()))
            continue;
        if (olderForm) {
            rc.setSystem(QRemoteControl::RC_SYSTEM_TESSEL);
            rc.setWorkMode(0);
            rc.setScriptAction(0);
        }
        read.append(rc);
    }
    QByteArray bytes;
    if (!readBytes(root, bytes)) {
        error = formatError(path);
        return false;
    }
    rcs.append(read);
    data.append(bytes);
    if (dropped)
        dropped->append(notes.lines());
    return true;
}

int QDbManipulator::fileKind(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return FILE_KIND_NONE;
    if (info.size() > MaxFileSize) {
        if (error)
            *error = tooLargeError(path);
        return FILE_KIND_NONE;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FILE_KIND_NONE;
    const int id = skimProgramId(file);
    return (id == FILE_KIND_DATABASE || id == FILE_KIND_SCRIPT) ? id : FILE_KIND_NONE;
}
