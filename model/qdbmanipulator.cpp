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
#include <QMap>
#include <QJsonArray>
#include <QJsonValue>
#include <QThread>

#include <atomic>
#include <limits>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace dbfile {
namespace {

// --- reading: every value converted to its field's type as Qt converts
// it; what converts to none leaves the field as it was ---

// One member of a configuration converted: which, from what to what.
struct EntryConversion
{
    QString member;
    QString written;
    QString result;
};

// The fields of the configurations' own members.
enum class Field { Byte, Unsigned32, Int };

// A whole-number member: Qt's int of it, cut to its field (a byte, 32 bits,
// or an int); an absent one reads as 0.
qint64 numberMember(const Member &member, const QString &name, Field field, QVector<EntryConversion> &conversions)
{
    if (!member)
        return 0;
    const int number = qt_int(member->json);
    const qint64 result = field == Field::Byte         ? qint64(quint8(number))
                          : field == Field::Unsigned32 ? qint64(quint32(number))
                                                       : qint64(number);
    if (!is_whole_number(member->json, result))
        conversions << EntryConversion{name, member->shown(), QString::number(result)};
    return result;
}

// A text member as Qt makes a text of it (none of a list or an object).
QString textMember(const Member &member, const QString &name, QVector<EntryConversion> &conversions)
{
    QString text;
    if (!member)
        return text;
    qt_text(member->json, &text);
    if (!member->json.isString())
        conversions << EntryConversion{name, member->shown(), shownValue(QJsonValue(text))};
    return text;
}

// A note about the configuration in context (none for a remote-control
// file's list).
FileNote noteOn(const FileNote &context, FileNote::Kind kind)
{
    FileNote note = context;
    note.kind = kind;
    return note;
}

// Entries of one list that are no object, each a copy of the record the
// entry before left.
void notObjectNotes(const FileNote &context, const RcList &list, QVector<FileNote> &notes)
{
    if (list.notObjects.count == 0)
        return;
    FileNote note = noteOn(context, FileNote::RcEntriesNotObjects);
    note.count = list.notObjects.count;
    note.place = list.notObjects.place + 1;
    note.reason = list.notObjects.written;
    notes << note;
}

// The members of one list's remote controls that were converted: a line
// per member.
void rcConversionNotes(const FileNote &context, const RcList &list, QVector<FileNote> &notes)
{
    for (int m = 0; m < RcMemberCount; ++m) {
        const Converted &converted = list.converted[size_t(m)];
        if (converted.count == 0)
            continue;
        FileNote note = noteOn(context, FileNote::RcValuesConverted);
        note.name = rc_member_names[m];
        note.count = converted.count;
        note.place = converted.place + 1;
        note.reason = converted.written;
        note.result = converted.result;
        notes << note;
    }
}

// Owners longer than a stick record carries: loaded whole, told once per
// list with the first few named.
void ownerNotes(const FileNote &context, const QList<QRemoteControl> &rcs, QVector<FileNote> &notes)
{
    FirstFew<uint> ids;
    for (const QRemoteControl &rc : rcs)
        if (!QRemoteControl::ownerFitsStick(rc.ownerName()))
            ids.add(rc.id());
    for (const uint id : ids.named) {
        FileNote note = noteOn(context, FileNote::OwnerTooLong);
        note.place = id;
        note.limit = QRemoteControl::MaxStickOwnerBytes;
        notes << note;
    }
    if (ids.more > 0) {
        FileNote note = noteOn(context, FileNote::OwnersTooLongMore);
        note.count = ids.more;
        note.limit = QRemoteControl::MaxStickOwnerBytes;
        notes << note;
    }
}

using Owned = std::vector<std::unique_ptr<QConfiguration>>;

// One configuration entry as read: kept (with the lines about it), or a
// fault that refuses the whole file.
struct ReadEntry
{
    enum Outcome { Kept, WrongNumber, WrongShape };
    Outcome outcome = Kept;
    std::unique_ptr<QConfiguration> configuration;
    QVector<FileNote> notes;
    QVector<FileNote> notices;
    // Its own members converted, and the lines about its content's.
    QVector<EntryConversion> conversions;
    QVector<FileNote> converted;
};

// The number, a byte (Qt's int of it modulo 256), held against the
// highest of its kind, and the name; false with the outcome set when the
// number is none of the kind's.
bool readHeader(const EntryRead &entry, qint64 maxNumber, ReadEntry &read, qint64 *number, QString *name)
{
    *number = numberMember(entry.number, KeyNumber, Field::Byte, read.conversions);
    if (*number > maxNumber) {
        read.outcome = ReadEntry::WrongNumber;
        return false;
    }
    *name = textMember(entry.name, KeyName, read.conversions);
    return true;
}

// The set that notes about its content are about.
FileNote setContext(int type, const QString &name, qint64 number)
{
    FileNote context;
    context.setType = type;
    context.setName = name;
    context.setNumber = number;
    return context;
}

ReadEntry readRcSet(EntryRead &entry)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    // 255 is no set's number.
    if (!readHeader(entry, QConfiguration::NoNumber - 1, read, &number, &name))
        return read;
    if (entry.devices.state == ListState::NotList) {
        read.outcome = ReadEntry::WrongShape;
        return read;
    }
    const FileNote context = setContext(QConfiguration::CONFIG_TYPE_RC, name, number);
    QList<QRemoteControl> rcs = std::move(entry.devices.kept);
    entry.devices.kept = QList<QRemoteControl>();
    const int collected = rcs.size();
    auto set = std::make_unique<QRemoteControlsConfiguration>(quint8(number), name);
    set->setRemoteControls(std::move(rcs));
    rcs = QList<QRemoteControl>();
    if (entry.devices.beyond > 0) {
        FileNote note = noteOn(context, FileNote::RcsBeyondLimit);
        note.count = entry.devices.beyond;
        note.limit = QDbManipulator::MaxRemoteControlsPerSet;
        read.notes << note;
    }
    if (set->remoteControls().size() < collected) {
        FileNote note = noteOn(context, FileNote::RcsRepeated);
        note.count = collected - set->remoteControls().size();
        read.notes << note;
    }
    notObjectNotes(context, entry.devices, read.converted);
    rcConversionNotes(context, entry.devices, read.converted);
    ownerNotes(context, set->remoteControls(), read.notices);
    read.configuration = std::move(set);
    return read;
}

// A parameter value: the entry as Qt makes a text of it, its hexadecimal
// digits two to a byte (from the end; any other character passed over).
// Whether that is what the file writes: null, or a text of pairs of digits.
QByteArray hexValue(const QJsonValue &value, bool *asItStands)
{
    QString text;
    qt_text(value, &text);
    bool digits = value.isNull() || (value.isString() && text.size() % 2 == 0);
    for (int i = 0; digits && i < text.size(); ++i) {
        const QChar c = text.at(i);
        digits = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                 || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }
    *asItStands = digits;
    return QByteArray::fromHex(text.toLatin1());
}

ReadEntry readParamsSet(const EntryRead &entry)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    if (!readHeader(entry, QDbManipulator::MaxParamsSets - 1, read, &number, &name))
        return read;
    // An int, as the model keeps it.
    const qint64 deviceType = numberMember(entry.devType, KeyDevType, Field::Int, read.conversions);
    if (entry.params == ListState::NotList) {
        read.outcome = ReadEntry::WrongShape;
        return read;
    }
    auto set = std::make_unique<QDeviceParamsConfiguration>(quint8(number), name, int(deviceType));
    const FileNote context = setContext(QConfiguration::CONFIG_TYPE_PARAMS, name, number);
    auto leftOut = [&](int index, const FileValue &value) {
        FileNote note = noteOn(context, FileNote::ParamLeftOut);
        note.place = index;
        note.reason = value.shown();
        read.notes << note;
    };
    FileNote converted = noteOn(context, FileNote::ParamValuesConverted);
    converted.count = 0;
    for (int i = 0; i < int(entry.values.size()); ++i) {
        bool asItStands = true;
        const QByteArray value = hexValue(entry.values[size_t(i)].json, &asItStands);
        set->setValue(quint16(i), value);
        if (!asItStands && converted.count++ == 0) {
            converted.place = i;
            converted.reason = entry.values[size_t(i)].shown();
            converted.result = shownValue(QJsonValue(QString::fromLatin1(value.toHex())));
        }
    }
    if (converted.count > 0)
        read.converted << converted;
    // A set has no place for values beyond its last index.
    for (const auto &extra : entry.extra.named)
        leftOut(extra.first, extra.second);
    if (entry.extra.more > 0) {
        FileNote note = noteOn(context, FileNote::ParamsLeftOutMore);
        note.count = entry.extra.more;
        read.notes << note;
    }
    read.configuration = std::move(set);
    return read;
}

// A list of exactly four entries, each Qt's int of it modulo 256 (a byte
// written signed or unsigned means the same); anything else leaves the
// version 00 00 00 00.
QByteArray versionMember(const EntryRead &entry, QVector<EntryConversion> &conversions)
{
    QByteArray version(QExeDeviceConfiguration::VersionSize, '\0');
    if (!entry.version)
        return version;
    const bool four = entry.version->json.isArray() && entry.versionEntries == QExeDeviceConfiguration::VersionSize;
    bool asItStands = four;
    QStringList taken;
    const QJsonArray written = entry.version->json.toArray();
    for (int i = 0; i < version.size(); ++i) {
        if (four) {
            const quint8 byte = quint8(entry.versionBytes[size_t(i)]);
            version[i] = char(byte);
            asItStands = asItStands
                         && (is_whole_number(written.at(i), byte) || is_whole_number(written.at(i), qint8(byte)));
        }
        taken << QString::number(qint8(version.at(i)));
    }
    if (!asItStands)
        conversions << EntryConversion{KeyVersion, entry.version->shown(),
                                       QLatin1Char('[') + taken.join(QLatin1Char(',')) + QLatin1Char(']')};
    return version;
}

ReadEntry readExeDevice(const EntryRead &entry)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    if (!readHeader(entry, QDbManipulator::MaxExeDevices - 1, read, &number, &name))
        return read;
    const qint64 id = numberMember(entry.id, KeyId, Field::Unsigned32, read.conversions);
    const qint64 rcLink = numberMember(entry.rcLink, KeyRcLink, Field::Byte, read.conversions);
    const QByteArray version = versionMember(entry, read.conversions);
    auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(number), name);
    unit->id = quint32(id);
    unit->rcLink = quint8(rcLink);
    unit->setVersion(version);
    read.configuration = std::move(unit);
    return read;
}

ReadEntry readEntry(int kind, EntryRead &entry)
{
    ReadEntry read;
    switch (kind) {
    case QConfiguration::CONFIG_TYPE_RC:
        read = readRcSet(entry);
        break;
    case QConfiguration::CONFIG_TYPE_PARAMS:
        read = readParamsSet(entry);
        break;
    default:
        read = readExeDevice(entry);
        break;
    }
    // Only what is loaded is told as converted.
    if (!read.configuration)
        read.conversions.clear();
    return read;
}

// What the stick makes of the names of one kind: the commands keep them to
// 1 to 15 characters, unique within a type (compared lower-cased), and the
// stick keeps 30 bytes of one.
QVector<FileNote> nameNotices(int kind, const Owned &configurations)
{
    static constexpr int MaxNameLength = 15;
    static constexpr int MaxNameBytes = 30;
    QVector<FileNote> notes;
    QHash<QString, int> seen;
    for (const auto &configuration : configurations) {
        const QString &name = configuration->name;
        FileNote note;
        note.setType = kind;
        note.setNumber = configuration->number;
        note.name = name;
        auto tell = [&notes, &note](FileNote::Kind what, qint64 limit) {
            note.kind = what;
            note.limit = limit;
            notes << note;
        };
        if (name.isEmpty())
            tell(FileNote::NameEmpty, 0);
        else if (name.size() > MaxNameLength)
            tell(FileNote::NameTooLong, MaxNameLength);
        else if (name.toUtf8().size() > MaxNameBytes)
            tell(FileNote::NameTooManyBytes, MaxNameBytes);
        const QString folded = name.toLower();
        const auto before = seen.constFind(folded);
        if (before != seen.constEnd()) {
            note.place = before.value();
            tell(FileNote::NameTaken, 0);
        } else {
            seen.insert(folded, configuration->number);
        }
    }
    return notes;
}

// The configurations' own members converted: one line per member (in
// the order of their names), with how many and the first one's
// configuration; then the lines about their contents, configuration by
// configuration.
QVector<FileNote> conversionNotes(int kind, const std::vector<ReadEntry> &entries)
{
    QMap<QString, FileNote> byMember;
    for (const ReadEntry &entry : entries) {
        for (const EntryConversion &conversion : entry.conversions) {
            const auto known = byMember.find(conversion.member);
            if (known != byMember.end()) {
                ++known->count;
                continue;
            }
            FileNote &note = byMember[conversion.member];
            note.count = 1;
            note.kind = FileNote::ConfigurationValuesConverted;
            note.setType = kind;
            note.setName = entry.configuration->name;
            note.setNumber = entry.configuration->number;
            note.name = conversion.member;
            note.reason = conversion.written;
            note.result = conversion.result;
        }
    }
    QVector<FileNote> notes = byMember.values().toVector();
    for (const ReadEntry &entry : entries)
        notes << entry.converted;
    return notes;
}

// The entries of one list, in file order; the first fault refuses the file
// with its message. Kept configurations go to read, the lines about what
// was left out to notes and what was converted to converted; the list's
// limit counts what the target held.
bool collectEntries(int kind, std::vector<ReadEntry> &entries, int already, int limit, const QString &path,
                    const QString &numberError, const QString &countError, Owned &read, QVector<FileNote> &notes,
                    QVector<FileNote> &converted, QVector<FileNote> &notices, QString &error)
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
    QVector<FileNote> lines;
    QVector<FileNote> told;
    const QVector<FileNote> changed = conversionNotes(kind, entries);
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
    converted << changed;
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

// Groups the reader did not take: a type it does not know, or one given
// again (only the last of a type is read).
void groupNotes(const ConfigsRead &configs, const QList<QDbManipulator::DB_TARGET_T> &targets,
                QVector<FileNote> &notes)
{
    for (const UnknownGroup &group : configs.unknown.named) {
        FileNote note;
        note.kind = FileNote::UnknownGroup;
        note.name = group.type;
        note.count = group.entries;
        notes << note;
    }
    if (configs.unknown.more > 0) {
        FileNote note;
        note.kind = FileNote::UnknownGroupsMore;
        note.count = configs.unknown.more;
        notes << note;
    }
    for (int kind = 0; kind < int(configs.kinds.size()); ++kind) {
        const KindGroups &groups = configs.kinds[size_t(kind)];
        bool targeted = false;
        for (const QDbManipulator::DB_TARGET_T &target : targets)
            targeted = targeted || target.kind == kind;
        if (!targeted || groups.groups < 2)
            continue;
        FileNote note;
        note.kind = FileNote::RepeatedGroup;
        note.name = groupType(kind);
        note.count = groups.groups;
        note.limit = groups.lostEarlier;
        notes << note;
    }
}

// The additional RC data, whole or not at all: beyond what a stick holds it
// is left out with a note; its bytes converted are told.
void takeBytes(const BytesRead &hash, QByteArray &data, QVector<FileNote> &notes, QVector<FileNote> &converted)
{
    if (hash.count > QDbManipulator::MaxRcDataSize) {
        FileNote note;
        note.kind = FileNote::RcDataTooLarge;
        note.count = hash.count;
        note.limit = QDbManipulator::MaxRcDataSize;
        notes << note;
        return;
    }
    data = hash.bytes;
    if (hash.converted.count > 0) {
        FileNote note;
        note.kind = FileNote::RcDataConverted;
        note.count = hash.converted.count;
        note.place = hash.converted.place + 1;
        note.reason = hash.converted.written;
        note.result = hash.converted.result;
        converted << note;
    }
}

// Reads the file in one pass; false with the error when it is no text of
// the grammar or cannot be read.
bool readWhole(const QString &path, bool database, FileRead &read, QString &error)
{
    if (!checkReadable(path, error))
        return false;
    QFile file(path);
    // The reader takes the file in large pieces of its own: no second copy
    // through a buffer of QFile's.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error = openError(path);
        return false;
    }
    read = readFile(file, database);
    if (read.tooManyRemotes) {
        error = QDbManipulator::tr("Файл %1 содержит больше пультов, чем вмещает USB-stick (не более %2). "
                                   "Файл не загружен.")
                    .arg(path, QString::number(QDbManipulator::MaxRemoteControlsPerFile));
        return false;
    }
    if (read.json.outcome != JsonResult::Parsed) {
        error = readFailure(path, file, read.json);
        return false;
    }
    return true;
}

// What a database file read whole holds, handed to the targets; false with
// the error and nothing handed over when it is refused.
bool takeDatabase(FileRead &file, const QString &path, const QList<QDbManipulator::DB_TARGET_T> &targets,
                  QString &error, FileNotes &notes)
{
    using DB_TARGET_T = QDbManipulator::DB_TARGET_T;
    constexpr int MaxRcSets = QDbManipulator::MaxRcSets;
    constexpr int MaxParamsSets = QDbManipulator::MaxParamsSets;
    constexpr int MaxExeDevices = QDbManipulator::MaxExeDevices;
    if (programIdOf(file.programId) != QDbManipulator::FILE_KIND_DATABASE || file.configs.state == ListState::NotList
        || file.configs.shapeBad) {
        error = formatError(path);
        return false;
    }
    ConfigsRead &configs = file.configs;

    // Everything is read before anything is handed over, so a file that
    // fails half-way leaves the caller's lists as they were.
    std::vector<Owned> read(size_t(targets.size()));
    std::vector<QByteArray> bytes(size_t(targets.size()));
    QVector<FileNote> dropped;
    groupNotes(configs, targets, dropped);
    QVector<FileNote> converted;
    QVector<FileNote> told;
    for (int t = 0; t < targets.size(); ++t) {
        const DB_TARGET_T &target = targets.at(t);
        if (target.kind == DB_TARGET_T::KindRcData) {
            if (file.hash.state == ListState::NotList) {
                error = formatError(path);
                return false;
            }
            takeBytes(file.hash, bytes[size_t(t)], dropped, converted);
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
                                       ? QDbManipulator::tr("Количество конфигураций пультов в файле выше допустимого.")
                                   : target.kind == QConfiguration::CONFIG_TYPE_PARAMS
                                       ? QDbManipulator::tr("Количество конфигураций параметров в файле выше допустимого.")
                                       : QDbManipulator::tr("Количество блоков управления в файле выше допустимого.");
        const QString numberError = target.kind == QConfiguration::CONFIG_TYPE_RC
                                        ? QDbManipulator::tr("Ошибочный номер конфигурации пультов в файле.")
                                    : target.kind == QConfiguration::CONFIG_TYPE_PARAMS
                                        ? QDbManipulator::tr("Ошибочный номер конфигурации параметров в файле.")
                                        : QDbManipulator::tr("Ошибочный номер конфигурации блока управления в файле.");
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
        QVector<FileNote> kindNotices;
        if (!collectEntries(target.kind, entries, already, limit, path, numberError, countError, read[size_t(t)],
                            dropped, converted, kindNotices, error))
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
    notes.dropped << dropped;
    notes.converted << converted;
    notes.notices << told;
    return true;
}

// The notes as the lines the older callers take.
void appendNoteLines(const FileNotes &notes, QStringList *dropped, QStringList *notices)
{
    if (dropped)
        dropped->append(fileNoteLines(notes.dropped));
    if (notices)
        notices->append(fileNoteLines(notes.notices));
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
                                  FileNotes &notes)
{
    FileRead file;
    return readWhole(path, true, file, error) && takeDatabase(file, path, targets, error, notes);
}

bool QDbManipulator::loadDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error,
                                  QStringList *dropped, QStringList *notices)
{
    FileNotes notes;
    if (!loadDatabase(path, targets, error, notes))
        return false;
    appendNoteLines(notes, dropped, notices);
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
    FileNotes notes;
    if (!loadScript(path, rcs, data, error, notes))
        return false;
    appendNoteLines(notes, dropped, notices);
    return true;
}

bool QDbManipulator::loadScript(const QString &path, QList<QRemoteControl> &rcs, QByteArray &data, QString &error,
                                FileNotes &notes)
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
        // Any other program id, a database file's too: the older form,
        // read from its top-level list.
        if (devices->state != ListState::List || devices->kept.isEmpty()) {
            error = formatError(path);
            return false;
        }
    }
    if (file.hash.state == ListState::NotList) {
        error = formatError(path);
        return false;
    }
    // The list of a remote-control file belongs to no set.
    const FileNote noSet;
    QVector<FileNote> dropped;
    QVector<FileNote> converted;
    notObjectNotes(noSet, *devices, converted);
    rcConversionNotes(noSet, *devices, converted);
    QByteArray bytes;
    takeBytes(file.hash, bytes, dropped, converted);
    rcs.append(devices->kept);
    data.append(bytes);
    notes.dropped << dropped;
    notes.converted << converted;
    ownerNotes(noSet, devices->kept, notes.notices);
    return true;
}

namespace {

// The kind of a file as the window tells it: its program id when it is one
// of ours and was read to its end; refused says why when that is worth a
// word (too large, or named one of ours but not read to its end).
int kindOf(const QString &path, QFile &file, const JsonResult &json, const Member &programId, QString *refused)
{
    const int id = programIdOf(programId);
    const bool ours = id == QDbManipulator::FILE_KIND_DATABASE || id == QDbManipulator::FILE_KIND_SCRIPT;
    if (json.outcome == JsonResult::Parsed)
        return ours ? id : QDbManipulator::FILE_KIND_NONE;
    if (refused && (ours || json.outcome == JsonResult::TooLarge))
        *refused = readFailure(path, file, json);
    return QDbManipulator::FILE_KIND_NONE;
}

// The file to be read for its kind: a regular file within the limit that
// opens; refused is set for one that is too large.
bool openForKind(const QString &path, QFile &file, QString *refused)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    if (info.size() > QDbManipulator::MaxFileSize) {
        if (refused)
            *refused = tooLargeError(path);
        return false;
    }
    // Read in large pieces, as by the loaders.
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

} // namespace

int QDbManipulator::fileKind(const QString &path, QString *error)
{
    QFile file(path);
    if (!openForKind(path, file, error))
        return FILE_KIND_NONE;
    const KindRead read = readKind(file);
    return kindOf(path, file, read.json, read.programId, error);
}

QDbManipulator::OPENED_T QDbManipulator::openFile(const QString &path, const QList<DB_TARGET_T> &targets,
                                                  FileNotes &notes)
{
    OPENED_T opened;
    QFile file(path);
    if (!openForKind(path, file, &opened.refused)) {
        // What the database reader says of a file it cannot read.
        if (checkReadable(path, opened.error))
            opened.error = openError(path);
        return opened;
    }
    FileRead read = readFile(file, true);
    opened.kind = kindOf(path, file, read.json, read.programId, &opened.refused);
    if (read.json.outcome != JsonResult::Parsed) {
        opened.error = readFailure(path, file, read.json);
        return opened;
    }
    file.close();
    opened.loaded = takeDatabase(read, path, targets, opened.error, notes);
    return opened;
}
