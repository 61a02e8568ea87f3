#include "model/qdbmanipulator.h"

#include "model/dbfileentries.h"
#include "model/dbfileformat.h"
#include "model/dbfilewriter.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qpropertymap.h"
#include "model/qremotecontrol.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <deque>
#include <limits>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace dbfile {
namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

namespace {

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
