// The skim over a database file that finds its entries, and the entries read from it.
#include "model/dbfileentries.h"

#include "model/qdbmanipulator.h"
#include "model/qpropertymap.h"

#include <QJsonDocument>
#include <QThread>

#include <array>
#include <cstring>

namespace dbfile {

namespace {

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

} // namespace

bool EntryFile::open(const QString &path, QString &error, const LayoutScanner::Found &found)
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

bool EntryFile::matchesSkeleton() const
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

const int EntryPool::MaxThreads = qBound(1, QThread::idealThreadCount() - 1, 8);

namespace {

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

} // namespace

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

} // namespace dbfile
