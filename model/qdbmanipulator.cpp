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

// --- reading: a number is rounded and cut to its field, as Qt converts
// it; what is no number where one stands is not read at all ---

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
        parts << member + QStringLiteral(" = ") + value->value_or(FileValue(QJsonValue(QJsonValue::Undefined))).shown();
    }
    return parts.join(QStringLiteral(", "));
}

// One member of a configuration converted: which, from what to what.
struct EntryConversion
{
    QString member;
    QString written;
    QString result;
};

// The fields of the configurations' own members.
enum class Field { Byte, Unsigned32, Int };

// A whole-number member cut to its field (a byte, 32 bits, or an int,
// whose 32 bits read signed); an absent one reads as 0. False when it is
// no number.
bool numberMember(const Member &member, const QString &name, Field field, qint64 *result,
                  QVector<EntryConversion> &conversions)
{
    if (!member) {
        *result = 0;
        return true;
    }
    FileNumber number;
    quint32 bits = 0;
    const qint64 min = field == Field::Int ? std::numeric_limits<qint32>::min() : 0;
    const qint64 max = field == Field::Byte ? 255 : field == Field::Int ? std::numeric_limits<qint32>::max() : 0xFFFFFFFFLL;
    if (!file_number(member->json, &number))
        return false;
    const FieldValue fit = fit_number(number, field == Field::Byte ? 8 : 32, min, max, &bits);
    if (fit == FieldValue::Unfit)
        return false;
    *result = field == Field::Int ? qint64(qint32(bits)) : qint64(bits);
    if (fit == FieldValue::Converted)
        conversions << EntryConversion{name, member->shown(), QString::number(*result)};
    return true;
}

bool textMember(const Member &member, QString *result)
{
    if (!member) {
        result->clear();
        return true;
    }
    if (!member->json.isString())
        return false;
    *result = member->json.toString();
    return true;
}

// A note about the configuration in context (none for a remote-control
// file's list).
FileNote noteOn(const FileNote &context, FileNote::Kind kind)
{
    FileNote note = context;
    note.kind = kind;
    return note;
}

// Remote controls left out of one list.
void rcNotes(const FileNote &context, const ListNotes &unfit, QVector<FileNote> &notes)
{
    for (const auto &named : unfit.named) {
        FileNote note = noteOn(context, FileNote::RcLeftOut);
        note.place = named.first + 1;
        note.reason = named.second;
        notes << note;
    }
    if (unfit.more > 0) {
        FileNote note = noteOn(context, FileNote::RcsLeftOutMore);
        note.count = unfit.more;
        notes << note;
    }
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

// One configuration entry as read: kept, left out (with the lines that say
// why), or a fault that refuses the whole file.
struct ReadEntry
{
    enum Outcome { Kept, Dropped, WrongNumber, WrongShape };
    Outcome outcome = Kept;
    std::unique_ptr<QConfiguration> configuration;
    QVector<FileNote> notes;
    QVector<FileNote> notices;
    // Its own members converted, and the lines about its content's.
    QVector<EntryConversion> conversions;
    QVector<FileNote> converted;
};

// The common members of every configuration; false with the outcome set
// when the entry goes no further.
void dropEntry(int type, qint64 number, const QString &reason, ReadEntry &read)
{
    FileNote note;
    note.kind = FileNote::ConfigurationLeftOut;
    note.setType = type;
    note.place = number;
    note.reason = reason;
    read.outcome = ReadEntry::Dropped;
    read.notes << note;
}

// The number, a byte (taken modulo 256), then held against the highest of
// its kind.
bool readHeader(const EntryRead &entry, int type, qint64 maxNumber, ReadEntry &read, qint64 *number, QString *name)
{
    qint64 byte = 0;
    if (!numberMember(entry.number, KeyNumber, Field::Byte, &byte, read.conversions) || byte > maxNumber) {
        read.outcome = ReadEntry::WrongNumber;
        return false;
    }
    *number = byte;
    if (!textMember(entry.name, name)) {
        dropEntry(type, *number, shownMembers(entry, {KeyName}), read);
        return false;
    }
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
    if (!readHeader(entry, QConfiguration::CONFIG_TYPE_RC, QConfiguration::NoNumber - 1, read, &number, &name))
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
    rcNotes(context, entry.devices.unfit, read.notes);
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
    rcConversionNotes(context, entry.devices, read.converted);
    ownerNotes(context, set->remoteControls(), read.notices);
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
    if (!readHeader(entry, QConfiguration::CONFIG_TYPE_PARAMS, QDbManipulator::MaxParamsSets - 1, read, &number,
                    &name))
        return read;
    // An int, as the model keeps it: its 32 bits.
    qint64 deviceType = 0;
    if (!numberMember(entry.devType, KeyDevType, Field::Int, &deviceType, read.conversions)) {
        dropEntry(QConfiguration::CONFIG_TYPE_PARAMS, number, shownMembers(entry, {KeyDevType}), read);
        return read;
    }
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
    for (int i = 0; i < int(entry.values.size()); ++i) {
        QByteArray value;
        if (hexValue(entry.values[size_t(i)].json, &value))
            set->setValue(quint16(i), value);
        else
            leftOut(i, entry.values[size_t(i)]);
    }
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

// Four numbers, each a byte (written signed; a byte written unsigned means
// the same); false for any other value.
bool versionMember(const Member &member, QByteArray *version, QVector<EntryConversion> &conversions)
{
    if (!member)
        return true;
    const QJsonArray bytes = member->json.toArray();
    if (!member->json.isArray() || bytes.size() != QExeDeviceConfiguration::VersionSize)
        return false;
    bool converted = false;
    QStringList taken;
    for (int i = 0; i < bytes.size(); ++i) {
        FileNumber number;
        quint32 byte = 0;
        const FieldValue fit =
            file_number(bytes.at(i), &number) ? fit_number(number, 8, -128, 255, &byte) : FieldValue::Unfit;
        if (fit == FieldValue::Unfit)
            return false;
        converted = converted || fit == FieldValue::Converted;
        (*version)[i] = char(byte);
        taken << QString::number(qint8(byte));
    }
    if (converted)
        conversions << EntryConversion{KeyVersion, member->shown(),
                                       QLatin1Char('[') + taken.join(QLatin1Char(',')) + QLatin1Char(']')};
    return true;
}

ReadEntry readExeDevice(const EntryRead &entry)
{
    ReadEntry read;
    qint64 number = 0;
    QString name;
    if (!readHeader(entry, QConfiguration::CONFIG_TYPE_EXEDEV, QDbManipulator::MaxExeDevices - 1, read, &number,
                    &name))
        return read;
    QStringList unfit;
    qint64 id = 0;
    if (!numberMember(entry.id, KeyId, Field::Unsigned32, &id, read.conversions))
        unfit << KeyId;
    qint64 rcLink = 0;
    if (!numberMember(entry.rcLink, KeyRcLink, Field::Byte, &rcLink, read.conversions))
        unfit << KeyRcLink;
    QByteArray version(QExeDeviceConfiguration::VersionSize, '\0');
    if (!versionMember(entry.version, &version, read.conversions))
        unfit << KeyVersion;
    if (!unfit.isEmpty()) {
        dropEntry(QConfiguration::CONFIG_TYPE_EXEDEV, number, shownMembers(entry, unfit), read);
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
            if (file.hash.state == ListState::NotList || file.hash.bad) {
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
    // The list of a remote-control file belongs to no set.
    const FileNote noSet;
    QVector<FileNote> dropped;
    QVector<FileNote> converted;
    rcNotes(noSet, devices->unfit, dropped);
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
