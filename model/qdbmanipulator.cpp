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

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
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

int toInt(const QJsonValue &value) { return value.toVariant().toInt(); }
qint64 toInt64(const QJsonValue &value) { return value.toVariant().toLongLong(); }
quint8 toByte(const QJsonValue &value) { return quint8(toInt(value)); }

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
        error = parseError.errorString();
        return false;
    }
    root = document.object();
    return true;
}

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

// The config_list of the last group of that type; later groups win.
QJsonArray configList(const QJsonArray &groups, const QString &type, bool *found = nullptr)
{
    QJsonArray list;
    bool any = false;
    for (const QJsonValue &group : groups) {
        const QJsonObject object = group.toObject();
        if (object.value(KeyConfigType).toString() == type) {
            list = object.value(KeyConfigList).toArray();
            any = true;
        }
    }
    if (found)
        *found = any;
    return list;
}

// A blank working record for every entry: a member an entry lacks is never
// taken over from the entry before it.
QRemoteControl rcFromEntry(const QJsonValue &entry)
{
    QRemoteControl rc;
    if (entry.isObject())
        apply_property_map(entry.toObject(), rc);
    rc.setOwnerName(QRemoteControl::limitOwnerText(rc.ownerName()));
    return rc;
}

void appendBytes(const QJsonArray &array, QByteArray &data)
{
    data.reserve(data.size() + array.size());
    for (const QJsonValue &value : array)
        data.append(char(toByte(value)));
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
    for (int t = 0; t < threads - 1; ++t)
        workers.emplace_back(drain);
    drain();
    for (std::thread &worker : workers)
        worker.join();
}

bool readRcSets(const QJsonArray &list, int already, Owned &read, QStringList *dropped, QString &error)
{
    struct Entry
    {
        quint8 number = 0;
        QString name;
        QJsonArray devices;
        int collected = 0;
        std::unique_ptr<QRemoteControlsConfiguration> set;
    };
    std::vector<Entry> entries(size_t(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject object = list.at(i).toObject();
        Entry &entry = entries[size_t(i)];
        entry.number = toByte(object.value(KeyNumber));
        if (entry.number == QConfiguration::NoNumber) {
            error = QDbManipulator::tr("Ошибочный номер конфигурации пультов в файле.");
            return false;
        }
        entry.name = object.value(KeyName).toString();
        entry.devices = object.value(KeyDevices).toArray();
    }
    if (already + int(entries.size()) > QDbManipulator::MaxRcSets) {
        error = QDbManipulator::tr("Количество конфигураций пультов в файле выше допустимого.");
        return false;
    }

    // The sets are independent of each other (their remote controls, their
    // order and their hash), so they are built side by side; the document
    // is only read meanwhile.
    forEachInParallel(int(entries.size()), [&entries](int i) {
        Entry &entry = entries[size_t(i)];
        const int kept = qMin(int(entry.devices.size()), QDbManipulator::MaxRemoteControlsPerSet);
        QList<QRemoteControl> rcs;
        rcs.reserve(kept);
        for (int d = 0; d < kept; ++d)
            rcs.append(rcFromEntry(entry.devices.at(d)));
        entry.collected = rcs.size();
        entry.set = std::make_unique<QRemoteControlsConfiguration>(entry.number, entry.name);
        entry.set->setRemoteControls(rcs);
    });

    for (Entry &entry : entries) {
        if (dropped) {
            const QString label = QDbManipulator::tr("Конфигурация пультов '%1' (%2)").arg(entry.name).arg(entry.number);
            if (entry.devices.size() > entry.collected)
                dropped->append(label + QDbManipulator::tr(": пропущено пультов сверх %1: %2")
                                            .arg(QDbManipulator::MaxRemoteControlsPerSet)
                                            .arg(entry.devices.size() - entry.collected));
            if (entry.set->remoteControls().size() < entry.collected)
                dropped->append(label + QDbManipulator::tr(": пропущено повторяющихся пультов (тот же адрес и тип): %1")
                                            .arg(entry.collected - entry.set->remoteControls().size()));
        }
        read.push_back(std::move(entry.set));
    }
    return true;
}

bool readParamsSets(const QJsonArray &list, int already, Owned &read, QString &error)
{
    for (const QJsonValue &entry : list) {
        const QJsonObject object = entry.toObject();
        const quint8 number = toByte(object.value(KeyNumber));
        if (number > 15) {
            error = QDbManipulator::tr("Ошибочный номер конфигурации параметров в файле.");
            return false;
        }
        auto set = std::make_unique<QDeviceParamsConfiguration>(number, object.value(KeyName).toString(),
                                                                toInt(object.value(KeyDevType)));
        const QJsonArray params = object.value(KeyParams).toArray();
        const int count = qMin(int(params.size()), QDeviceParamsConfiguration::ValueCount);
        for (int i = 0; i < count; ++i)
            set->setValue(quint16(i), QByteArray::fromHex(params.at(i).toString().toLatin1()));
        read.push_back(std::move(set));
    }
    if (already + int(read.size()) > QDbManipulator::MaxParamsSets) {
        error = QDbManipulator::tr("Количество конфигураций параметров в файле выше допустимого.");
        return false;
    }
    return true;
}

bool readExeDevices(const QJsonArray &list, int already, Owned &read, QString &error)
{
    for (const QJsonValue &entry : list) {
        const QJsonObject object = entry.toObject();
        const quint8 number = toByte(object.value(KeyNumber));
        if (number > 15) {
            error = QDbManipulator::tr("Ошибочный номер конфигурации блока управления в файле.");
            return false;
        }
        auto unit = std::make_unique<QExeDeviceConfiguration>(number, object.value(KeyName).toString());
        unit->id = quint32(toInt64(object.value(KeyId)));
        unit->rcLink = toByte(object.value(KeyRcLink));
        const QJsonArray version = object.value(KeyVersion).toArray();
        if (version.size() == QExeDeviceConfiguration::VersionSize) {
            QByteArray bytes;
            for (const QJsonValue &byte : version)
                bytes.append(char(toByte(byte)));
            unit->setVersion(bytes);
        }
        read.push_back(std::move(unit));
    }
    if (already + int(read.size()) > QDbManipulator::MaxExeDevices) {
        error = QDbManipulator::tr("Количество блоков управления в файле выше допустимого.");
        return false;
    }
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
            int depth = 1;
            while (depth > 0) {
                if (!next(c))
                    return false;
                if (c == '"') {
                    if (!string(nullptr, 0))
                        return false;
                } else if (c == '{' || c == '[') {
                    ++depth;
                } else if (c == '}' || c == ']') {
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

int programIdOf(QFile &file)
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
            return toInt(value.array().at(0));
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

bool QDbManipulator::loadDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error,
                                  QStringList *dropped)
{
    QJsonObject root;
    if (!readDocument(path, root, error))
        return false;
    if (toInt(root.value(KeyProgramId)) != FILE_KIND_DATABASE) {
        error = tr("Неверный формат файла ") + path;
        return false;
    }
    const QJsonArray groups = root.value(KeyConfigs).toArray();

    // Everything is read before anything is handed over, so a file that
    // fails half-way leaves the caller's lists as they were.
    std::vector<Owned> read(size_t(targets.size()));
    std::vector<QByteArray> bytes(size_t(targets.size()));
    QStringList notes;
    for (int i = 0; i < targets.size(); ++i) {
        const DB_TARGET_T &target = targets.at(i);
        const int already = target.configurations ? int(target.configurations->size()) : 0;
        bool ok = true;
        switch (target.kind) {
        case QConfiguration::CONFIG_TYPE_RC:
            ok = readRcSets(configList(groups, TypeRc), already, read[size_t(i)], &notes, error);
            break;
        case QConfiguration::CONFIG_TYPE_PARAMS:
            ok = readParamsSets(configList(groups, TypeParams), already, read[size_t(i)], error);
            break;
        case QConfiguration::CONFIG_TYPE_EXEDEV:
            ok = readExeDevices(configList(groups, TypeExeDev), already, read[size_t(i)], error);
            break;
        case DB_TARGET_T::KindRcData:
            appendBytes(root.value(KeyHash).toArray(), bytes[size_t(i)]);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }

    for (int i = 0; i < targets.size(); ++i) {
        const DB_TARGET_T &target = targets.at(i);
        if (target.kind == DB_TARGET_T::KindRcData) {
            if (target.data)
                target.data->append(bytes[size_t(i)]);
            continue;
        }
        if (!target.configurations)
            continue;
        for (auto &configuration : read[size_t(i)])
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

bool QDbManipulator::loadScript(const QString &path, QList<QRemoteControl> &rcs, QByteArray &data, QString &error)
{
    QJsonObject root;
    if (!readDocument(path, root, error))
        return false;
    const int programId = toInt(root.value(KeyProgramId));
    QJsonArray devices;
    const bool olderForm = programId != FILE_KIND_SCRIPT;
    if (!olderForm) {
        const QJsonArray list = configList(root.value(KeyConfigs).toArray(), TypeRc);
        if (list.isEmpty()) {
            error = tr("Файл скрипта не содержит данных о пультах");
            return false;
        }
        devices = list.at(0).toObject().value(KeyDevices).toArray();
    } else {
        // A database file is not read as an older remote-control file.
        if (programId != FILE_KIND_DATABASE)
            devices = root.value(KeyDevices).toArray();
        if (devices.isEmpty()) {
            error = tr("Неверный формат файла ") + path;
            return false;
        }
    }

    QList<QRemoteControl> read;
    read.reserve(devices.size());
    for (const QJsonValue &entry : devices) {
        QRemoteControl rc = rcFromEntry(entry);
        if (olderForm) {
            // Older files knew one radio system only.
            rc.setSystem(QRemoteControl::RC_SYSTEM_TESSEL);
            rc.setWorkMode(0);
            rc.setScriptAction(0);
        }
        read.append(rc);
    }
    rcs.append(read);
    appendBytes(root.value(KeyHash).toArray(), data);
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
    const int id = programIdOf(file);
    return (id == FILE_KIND_DATABASE || id == FILE_KIND_SCRIPT) ? id : FILE_KIND_NONE;
}
