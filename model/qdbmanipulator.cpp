#include "model/qdbmanipulator.h"

#include "model/dbfileformat.h"
#include "model/dbfilereader.h"
#include "model/dbfilewriter.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qpropertymap.h"
#include "model/qremotecontrol.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace dbfile {
namespace {

// --- reading: every value is taken as it stands or not at all ---

QString shownMembers(const EntryRead &entry, const QStringList &members)
{
    QStringList parts;
    for (const QString &member : members) {
        const Member *value = member == KeyName      ? &entry.name
                              : member == KeyDevType ? &entry.devType
                              : member == KeyId      ? &entry.id
                              : member == KeyRcLink  ? &entry.rcLink
                              : member == KeyVersion ? &entry.version
                                                     : &entry.number;
        parts << member + QStringLiteral(" = ") + shownValue(value->value_or(QJsonValue(QJsonValue::Undefined)));
    }
    return parts.join(QStringLiteral(", "));
}

// A member that is absent reads as def; one of another kind is refused.
bool integerMember(const Member &member, qint64 min, qint64 max, qint64 def, qint64 *result)
{
    if (!member) {
        *result = def;
        return true;
    }
    return json_integer(*member, min, max, result);
}

bool textMember(const Member &member, QString *result)
{
    if (!member) {
        result->clear();
        return true;
    }
    if (!member->isString())
        return false;
    *result = member->toString();
    return true;
}

// Lines about remote controls left out of one list; label: what the list
// is, "" for a remote-control file's list.
QStringList rcLines(const QString &label, const ListNotes &notes)
{
    QStringList lines;
    for (const auto &named : notes.named) {
        if (label.isEmpty())
            lines << QDbManipulator::tr("Пульт %1 не загружен: %2").arg(named.first + 1).arg(named.second);
        else
            lines << label + QDbManipulator::tr(", пульт %1 не загружен: %2").arg(named.first + 1).arg(named.second);
    }
    if (notes.more > 0) {
        if (label.isEmpty())
            lines << QDbManipulator::tr("Не загружено ещё пультов с неверными значениями: %1").arg(notes.more);
        else
            lines << label + QDbManipulator::tr(": не загружено ещё пультов с неверными значениями: %1").arg(notes.more);
    }
    return lines;
}

// Owners longer than a stick record carries: loaded whole, told once per
// list with the first few named.
QStringList ownerLines(const QString &label, const QList<QRemoteControl> &rcs)
{
    FirstFew<uint> ids;
    for (const QRemoteControl &rc : rcs)
        if (QRemoteControl::limitOwnerText(rc.ownerName()).size() != rc.ownerName().size())
            ids.add(rc.id());
    QStringList lines;
    for (const uint id : ids.named) {
        const QString line = QDbManipulator::tr("владелец пульта %1 длиннее %2 байт, USB-stick сохранит только его начало")
                                 .arg(id)
                                 .arg(QRemoteControl::MaxStickOwnerBytes);
        lines << (label.isEmpty() ? line : label + QStringLiteral(": ") + line);
    }
    if (ids.more > 0) {
        const QString line = QDbManipulator::tr("ещё пультов с владельцем длиннее %1 байт: %2")
                                 .arg(QRemoteControl::MaxStickOwnerBytes)
                                 .arg(ids.more);
        lines << (label.isEmpty() ? line : label + QStringLiteral(": ") + line);
    }
    return lines;
}

using Owned = std::vector<std::unique_ptr<QConfiguration>>;

// One configuration entry as read: kept, left out (with the lines that say
// why), or a fault that refuses the whole file.
struct ReadEntry
{
    enum Outcome { Kept, Dropped, WrongNumber, WrongShape };
    Outcome outcome = Kept;
    std::unique_ptr<QConfiguration> configuration;
    QStringList notes;
    QStringList notices;
};

// The common members of every configuration; false with the outcome set
// when the entry goes no further.
bool readHeader(const EntryRead &entry, qint64 maxNumber, const QString &droppedText, ReadEntry &read,
                qint64 *number, QString *name)
{
    if (!integerMember(entry.number, 0, maxNumber, 0, number)) {
        read.outcome = ReadEntry::WrongNumber;
        return false;
    }
    if (!textMember(entry.name, name)) {
        read.outcome = ReadEntry::Dropped;
        read.notes << droppedText.arg(*number).arg(shownMembers(entry, {KeyName}));
        return false;
    }
    return true;
}

ReadEntry readRcSet(EntryRead &entry)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    // 255 is no set's number.
    if (!readHeader(entry, QConfiguration::NoNumber - 1, QDbManipulator::tr("Конфигурация пультов %1 не загружена: %2"),
                    read, &number, &name))
        return read;
    if (entry.devices.state == ListState::NotList) {
        read.outcome = ReadEntry::WrongShape;
        return read;
    }
    const QString label = QDbManipulator::tr("Конфигурация пультов '%1' (%2)").arg(name).arg(number);
    QList<QRemoteControl> rcs = std::move(entry.devices.kept);
    entry.devices.kept = QList<QRemoteControl>();
    const int collected = rcs.size();
    auto set = std::make_unique<QRemoteControlsConfiguration>(quint8(number), name);
    set->setRemoteControls(rcs);
    rcs = QList<QRemoteControl>();
    read.notes = rcLines(label, entry.devices.unfit);
    if (entry.devices.beyond > 0)
        read.notes << label + QDbManipulator::tr(": пропущено пультов сверх %1: %2")
                                  .arg(QDbManipulator::MaxRemoteControlsPerSet)
                                  .arg(entry.devices.beyond);
    if (set->remoteControls().size() < collected)
        read.notes << label + QDbManipulator::tr(": пропущено повторяющихся пультов (тот же адрес и тип): %1")
                                  .arg(collected - set->remoteControls().size());
    read.notices = ownerLines(label, set->remoteControls());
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

ReadEntry readParamsSet(const EntryRead &entry)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    const QString droppedText = QDbManipulator::tr("Конфигурация параметров %1 не загружена: %2");
    if (!readHeader(entry, QDbManipulator::MaxParamsSets - 1, droppedText, read, &number, &name))
        return read;
    qint64 deviceType = 0;
    if (!integerMember(entry.devType, 0, 255, 0, &deviceType)) {
        read.outcome = ReadEntry::Dropped;
        read.notes << droppedText.arg(number).arg(shownMembers(entry, {KeyDevType}));
        return read;
    }
    if (entry.params == ListState::NotList) {
        read.outcome = ReadEntry::WrongShape;
        return read;
    }
    auto set = std::make_unique<QDeviceParamsConfiguration>(quint8(number), name, int(deviceType));
    const QString label = QDbManipulator::tr("Конфигурация параметров '%1' (%2)").arg(name).arg(number);
    for (int i = 0; i < int(entry.values.size()); ++i) {
        QByteArray value;
        if (hexValue(entry.values[size_t(i)], &value))
            set->setValue(quint16(i), value);
        else
            read.notes << label
                              + QDbManipulator::tr(", параметр %1 не загружен: %2").arg(i).arg(shownValue(entry.values[size_t(i)]));
    }
    // A set has no place for values beyond its last index.
    for (const auto &extra : entry.extra.named)
        read.notes << label + QDbManipulator::tr(", параметр %1 не загружен: %2").arg(extra.first).arg(shownValue(extra.second));
    if (entry.extra.more > 0)
        read.notes << label + QDbManipulator::tr(": не загружено ещё параметров: %1").arg(entry.extra.more);
    read.configuration = std::move(set);
    return read;
}

ReadEntry readExeDevice(const EntryRead &entry)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    const QString droppedText = QDbManipulator::tr("Блок управления %1 не загружен: %2");
    if (!readHeader(entry, QDbManipulator::MaxExeDevices - 1, droppedText, read, &number, &name))
        return read;
    QStringList unfit;
    qint64 id = 0;
    if (!integerMember(entry.id, 0, 0xFFFFFFFFLL, 0, &id))
        unfit << KeyId;
    qint64 rcLink = 0;
    if (!integerMember(entry.rcLink, 0, 255, 0, &rcLink))
        unfit << KeyRcLink;
    // Written as signed bytes; a byte written unsigned means the same.
    QByteArray version(QExeDeviceConfiguration::VersionSize, '\0');
    if (entry.version) {
        const QJsonArray bytes = entry.version->toArray();
        bool fits = entry.version->isArray() && bytes.size() == QExeDeviceConfiguration::VersionSize;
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
        read.notes << droppedText.arg(number).arg(shownMembers(entry, unfit));
        return read;
    }
    auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(number), name);
    unit->id = quint32(id);
    unit->rcLink = quint8(rcLink);
    unit->setVersion(version);
    read.configuration = std::move(unit);
    return read;
}

ReadEntry readEntry(int kind, EntryRead &entry)
{
    switch (kind) {
    case QConfiguration::CONFIG_TYPE_RC:
        return readRcSet(entry);
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return readParamsSet(entry);
    default:
        return readExeDevice(entry);
    }
}

// What the stick makes of the names of one kind: the commands keep them to
// 1 to 15 characters, unique within a type (compared lower-cased), and the
// stick keeps 30 bytes of one.
QStringList nameNotices(int kind, const Owned &configurations)
{
    static constexpr int MaxNameLength = 15;
    static constexpr int MaxNameBytes = 30;
    QStringList lines;
    QHash<QString, int> seen;
    for (const auto &configuration : configurations) {
        const QString &name = configuration->name;
        const QString what = kind == QConfiguration::CONFIG_TYPE_RC
                                 ? QDbManipulator::tr("Конфигурация пультов %1").arg(configuration->number)
                             : kind == QConfiguration::CONFIG_TYPE_PARAMS
                                 ? QDbManipulator::tr("Конфигурация параметров %1").arg(configuration->number)
                                 : QDbManipulator::tr("Блок управления %1").arg(configuration->number);
        if (name.isEmpty())
            lines << what + QDbManipulator::tr(": имя пустое");
        else if (name.size() > MaxNameLength)
            lines << what + QDbManipulator::tr(": имя '%1' длиннее %2 символов").arg(name).arg(MaxNameLength);
        else if (name.toUtf8().size() > MaxNameBytes)
            lines << what
                         + QDbManipulator::tr(": имя '%1' длиннее %2 байт, USB-stick сохранит только его начало")
                               .arg(name)
                               .arg(MaxNameBytes);
        const QString folded = name.toLower();
        const auto before = seen.constFind(folded);
        if (before != seen.constEnd())
            lines << what + QDbManipulator::tr(": имя '%1' уже носит конфигурация %2 того же вида").arg(name).arg(before.value());
        else
            seen.insert(folded, configuration->number);
    }
    return lines;
}

// The entries of one list, in file order; the first fault refuses the file
// with its message. Kept configurations go to read, the lines about what
// was left out to notes; the list's limit counts what the target held.
bool collectEntries(std::vector<ReadEntry> &entries, int already, int limit, const QString &path,
                    const QString &numberError, const QString &countError, Owned &read, QStringList &notes,
                    QStringList &notices, QString &error)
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
    QStringList told;
    for (ReadEntry &entry : entries) {
        lines << entry.notes;
        told << entry.notices;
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
    notices << told;
    return true;
}

// Remote controls in one kind's list from which its sets are built on
// several threads (some 20 full sets, a file of 7 MB).
constexpr qint64 ParallelFrom = 20000;

// Runs work(i) for i from 0 to count - 1 on up to eight threads, this one
// among them; returns when all are done. Joined standard threads order the
// workers' writes before the caller reads them.
void forEachInParallel(int count, int threads, const std::function<void(int)> &work)
{
    threads = qBound(1, threads, qMax(count, 1));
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

// Lines about groups the reader did not take: a type it does not know, or
// one given again (only the last of a type is read).
QStringList groupLines(const ConfigsRead &configs, const QList<QDbManipulator::DB_TARGET_T> &targets)
{
    QStringList lines;
    for (const UnknownGroup &group : configs.unknown.named)
        lines << QDbManipulator::tr("Группа конфигураций неизвестного типа '%1' не загружена, конфигураций в ней: %2")
                     .arg(group.type)
                     .arg(group.entries);
    if (configs.unknown.more > 0)
        lines << QDbManipulator::tr("Не загружено ещё групп конфигураций неизвестного типа: %1").arg(configs.unknown.more);
    for (int kind = 0; kind < int(configs.kinds.size()); ++kind) {
        const KindGroups &groups = configs.kinds[size_t(kind)];
        bool targeted = false;
        for (const QDbManipulator::DB_TARGET_T &target : targets)
            targeted = targeted || target.kind == kind;
        if (!targeted || groups.groups < 2)
            continue;
        lines << QDbManipulator::tr("Группа конфигураций '%1' встречается в файле %2 раз: загружена только последняя, "
                                    "не загружено конфигураций из прежних: %3")
                     .arg(groupType(kind))
                     .arg(groups.groups)
                     .arg(groups.lostEarlier);
    }
    return lines;
}

// The additional RC data, whole or not at all: beyond what a stick holds it
// is left out with a line.
void takeBytes(const BytesRead &hash, QByteArray &data, QStringList &notes)
{
    if (hash.count > QDbManipulator::MaxRcDataSize) {
        notes << QDbManipulator::tr("Дополнительные данные пультов не загружены: %1 байт, а USB-stick вмещает не более %2")
                     .arg(hash.count)
                     .arg(QDbManipulator::MaxRcDataSize);
        return;
    }
    data = hash.bytes;
}

// Reads the file in one pass; false with the error when it is no text of
// the grammar or cannot be read.
bool readWhole(const QString &path, bool database, FileRead &read, QString &error)
{
    if (!checkReadable(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = openError(path);
        return false;
    }
    read = readFile(file, database);
    if (read.tooManyRemotes) {
        error = QDbManipulator::tr("Файл %1 содержит больше пультов, чем вмещает USB-stick (не более %2). "
                                   "Файл не загружен.")
                    .arg(path)
                    .arg(QDbManipulator::MaxRemoteControlsPerFile);
        return false;
    }
    if (read.json.outcome != JsonResult::Parsed) {
        error = readFailure(path, file, read.json);
        return false;
    }
    return true;
}

} // namespace
} // namespace dbfile

using namespace dbfile;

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
                                  QStringList *dropped, QStringList *notices)
{
    FileRead file;
    if (!readWhole(path, true, file, error))
        return false;
    if (programIdOf(file.programId) != FILE_KIND_DATABASE || file.configs.state == ListState::NotList
        || file.configs.shapeBad) {
        error = formatError(path);
        return false;
    }
    ConfigsRead &configs = file.configs;

    // Everything is read before anything is handed over, so a file that
    // fails half-way leaves the caller's lists as they were.
    std::vector<Owned> read(size_t(targets.size()));
    std::vector<QByteArray> bytes(size_t(targets.size()));
    QStringList notes = groupLines(configs, targets);
    QStringList told;
    for (int t = 0; t < targets.size(); ++t) {
        const DB_TARGET_T &target = targets.at(t);
        if (target.kind == DB_TARGET_T::KindRcData) {
            if (file.hash.state == ListState::NotList || file.hash.bad) {
                error = formatError(path);
                return false;
            }
            takeBytes(file.hash, bytes[size_t(t)], notes);
            continue;
        }
        const QString type = groupType(target.kind);
        if (type.isEmpty())
            continue;
        KindGroups &groups = configs.kinds[size_t(target.kind)];
        const int limit = target.kind == QConfiguration::CONFIG_TYPE_RC       ? MaxRcSets
                          : target.kind == QConfiguration::CONFIG_TYPE_PARAMS ? MaxParamsSets
                                                                              : MaxExeDevices;
        const QString countError = target.kind == QConfiguration::CONFIG_TYPE_RC
                                       ? tr("Количество конфигураций пультов в файле выше допустимого.")
                                   : target.kind == QConfiguration::CONFIG_TYPE_PARAMS
                                       ? tr("Количество конфигураций параметров в файле выше допустимого.")
                                       : tr("Количество блоков управления в файле выше допустимого.");
        const QString numberError = target.kind == QConfiguration::CONFIG_TYPE_RC
                                        ? tr("Ошибочный номер конфигурации пультов в файле.")
                                    : target.kind == QConfiguration::CONFIG_TYPE_PARAMS
                                        ? tr("Ошибочный номер конфигурации параметров в файле.")
                                        : tr("Ошибочный номер конфигурации блока управления в файле.");
        std::vector<ReadEntry> entries(groups.entries.size());
        // The sets of a large file are sorted and hashed side by side; a
        // small one is read by this thread alone.
        qint64 work = 0;
        for (const EntryRead &entry : groups.entries)
            work += entry.devices.kept.size();
        const int threads = work >= ParallelFrom ? qMin(QThread::idealThreadCount(), 8) : 1;
        forEachInParallel(int(entries.size()), threads, [&](int i) {
            entries[size_t(i)] = readEntry(target.kind, groups.entries[size_t(i)]);
        });
        groups.entries = std::vector<EntryRead>();
        const int already = target.configurations ? int(target.configurations->size()) : 0;
        QStringList kindNotices;
        if (!collectEntries(entries, already, limit, path, numberError, countError, read[size_t(t)], notes,
                            kindNotices, error))
            return false;
        if (groups.overflow > 0) {
            error = countError;
            return false;
        }
        told << nameNotices(target.kind, read[size_t(t)]) << kindNotices;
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
    if (notices)
        notices->append(told);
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
                                QStringList *dropped, QStringList *notices)
{
    FileRead file;
    if (!readWhole(path, false, file, error))
        return false;
    const int programId = programIdOf(file.programId);
    const bool olderForm = programId != FILE_KIND_SCRIPT;
    RcList *devices = nullptr;
    if (!olderForm) {
        if (file.configs.state == ListState::NotList || file.configs.shapeBad) {
            error = formatError(path);
            return false;
        }
        KindGroups &groups = file.configs.kinds[QConfiguration::CONFIG_TYPE_RC];
        if (groups.objects == 0) {
            error = tr("Файл скрипта не содержит данных о пультах");
            return false;
        }
        // The first entry of the list; its name, number and the entries
        // after it are of no matter.
        devices = &groups.entries.front().devices;
        if (devices->state == ListState::NotList) {
            error = formatError(path);
            return false;
        }
    } else {
        devices = &file.rootDevices;
        // A database file is not read as an older remote-control file.
        if (programId == FILE_KIND_DATABASE || devices->state != ListState::List
            || (devices->kept.isEmpty() && devices->unfit.isEmpty())) {
            error = formatError(path);
            return false;
        }
    }
    if (file.hash.state == ListState::NotList || file.hash.bad) {
        error = formatError(path);
        return false;
    }
    QStringList notes = rcLines(QString(), devices->unfit);
    QByteArray bytes;
    takeBytes(file.hash, bytes, notes);
    rcs.append(devices->kept);
    data.append(bytes);
    if (dropped)
        dropped->append(notes);
    if (notices)
        notices->append(ownerLines(QString(), devices->kept));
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
    const KindRead read = readKind(file);
    const int id = programIdOf(read.programId);
    const bool ours = id == FILE_KIND_DATABASE || id == FILE_KIND_SCRIPT;
    if (read.json.outcome == JsonResult::Parsed)
        return ours ? id : FILE_KIND_NONE;
    // A file that names itself one of ours but cannot be read to its end
    // is worth a word; anything else given to the program is passed over.
    if (error && (ours || read.json.outcome == JsonResult::TooLarge))
        *error = readFailure(path, file, read.json);
    return FILE_KIND_NONE;
}
