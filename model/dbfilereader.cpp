// The events of one pass over a database or remote-control file, turned into what its reader judges.
#include "model/dbfilereader.h"

#include "model/dbfileformat.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qpropertymap.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <cstring>
#include <limits>

namespace dbfile {

QString FileValue::shown() const
{
    if (written.isEmpty())
        return shownValue(json);
    return json.isDouble() ? shownNumber(written) : written;
}

int programIdOf(const Member &programId)
{
    FileNumber number;
    quint32 id = 0;
    if (!programId || !file_number(programId->json, &number)
        || fit_number(number, 32, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &id)
               == FieldValue::Unfit)
        return 0;
    return int(id);
}

namespace {

// Text of at most limit bytes, cut before a character, never inside one.
QString cutText(const char *utf8, int size, int limit)
{
    if (size > limit) {
        size = limit;
        while (size > 0 && (uchar(utf8[size]) & 0xC0) == 0x80)
            --size;
    }
    return textOf(utf8, size);
}

// A list or object kept to be shown: built from its events, at most so
// many values, texts at most so long; what a message shows of it (its first
// forty characters) is the same as of the whole. Beside it the same with
// each number's text as the file writes it, for what a message quotes.
class ValueBuilder
{
public:
    bool active() const { return !m_levels.empty(); }

    void start(bool object)
    {
        Level level;
        level.object = object;
        level.kept = m_nodes < MaxNodes && (m_levels.empty() || m_levels.back().kept);
        ++m_nodes;
        m_levels.push_back(std::move(level));
    }
    void key(const char *utf8, int size)
    {
        if (m_levels.back().kept)
            m_levels.back().key = cutText(utf8, size, MaxText);
    }
    // number: a number's text, else null.
    void scalar(const QJsonValue &value, QLatin1String number = QLatin1String())
    {
        ++m_nodes;
        if (m_nodes <= MaxNodes)
            add(value, number.isNull() ? value
                                       : QJsonValue(QString::fromLatin1(number.data(), qMin(number.size(), MaxText))));
    }
    void string(const char *utf8, int size) { scalar(QJsonValue(cutText(utf8, size, MaxText))); }
    // True when that was the outermost: its value is in result, and as the
    // file writes it in written.
    bool end(QJsonValue *result, QJsonValue *written)
    {
        Level level = std::move(m_levels.back());
        m_levels.pop_back();
        const QJsonValue value = level.object ? QJsonValue(level.members) : QJsonValue(level.array);
        const QJsonValue text = level.object ? QJsonValue(level.writtenMembers) : QJsonValue(level.writtenArray);
        if (m_levels.empty()) {
            *result = value;
            *written = text;
            m_nodes = 0;
            return true;
        }
        if (level.kept)
            add(value, text);
        return false;
    }

private:
    static constexpr int MaxNodes = 4096;
    static constexpr int MaxText = 256;

    struct Level
    {
        bool object = false;
        bool kept = true;
        QJsonArray array;
        QJsonObject members;
        QJsonArray writtenArray;
        QJsonObject writtenMembers;
        QString key;
    };

    void add(const QJsonValue &value, const QJsonValue &written)
    {
        Level &level = m_levels.back();
        if (!level.kept)
            return;
        if (level.object) {
            level.members.insert(level.key, value);
            level.writtenMembers.insert(level.key, written);
        } else {
            level.array.append(value);
            level.writtenArray.append(written);
        }
    }

    std::vector<Level> m_levels;
    int m_nodes = 0;
};

enum EntryMember : quint8 { EntryNumber, EntryName, EntryDevType, EntryId, EntryRcLink, EntryVersion };

bool sameKey(const char *utf8, int size, QLatin1String key)
{
    return size == key.size() && std::memcmp(utf8, key.data(), size_t(size)) == 0;
}

class FileReader final : public JsonEvents
{
public:
    explicit FileReader(bool database) : m_database(database) { m_frames.reserve(16); }

    FileRead take() { return std::move(m_read); }

    bool null() override { return scalar(QJsonValue(QJsonValue::Null)); }
    bool boolean(bool value) override { return scalar(QJsonValue(value)); }
    // A number's text is at hand while its event lasts: what a message
    // quotes of it is taken from there.
    bool integer(qint64 value, const char *written, int size) override
    {
        const QLatin1String text(written, size);
        if (!m_skip && !m_capture.active()) {
            // The two kinds of number a large file is made of.
            if (slot() == RcMemberSlot) {
                const quint8 member = m_frames.back().member;
                FileNumber number;
                number.value = value;
                touch(member);
                rcTaken(member, apply_rc_number(RcFileMember(member), number, m_rc), QJsonValue(), text);
                return true;
            }
            if (slot() == HashByteSlot) {
                FileNumber number;
                number.value = value;
                hashByte(number, takeIndex(), text);
                return true;
            }
        }
        return scalar(QJsonValue(value), text);
    }
    bool real(double value, const char *written, int size) override
    {
        return scalar(QJsonValue(value), QLatin1String(written, size));
    }
    bool string(const char *utf8, int size) override
    {
        if (m_skip)
            return true;
        if (m_capture.active()) {
            m_capture.string(utf8, size);
            return true;
        }
        if (slot() == RcMemberSlot && m_frames.back().member == RcOwner) {
            // Onto the record once the entry is whole: a later owner that
            // is no text leaves the one before the entry.
            m_owner = textOf(utf8, size);
            m_ownerGiven = true;
            taken(RcOwner);
            return true;
        }
        return scalar(QJsonValue(textOf(utf8, size)));
    }

    bool key(const char *utf8, int size) override
    {
        if (m_skip)
            return true;
        if (m_capture.active()) {
            m_capture.key(utf8, size);
            return true;
        }
        Frame &frame = m_frames.back();
        frame.slot = SkipSlot;
        switch (frame.role) {
        case RootRole:
            if (sameKey(utf8, size, KeyProgramId))
                frame.slot = ProgramIdSlot;
            else if (sameKey(utf8, size, KeyConfigs))
                frame.slot = ConfigsSlot;
            else if (sameKey(utf8, size, KeyHash))
                frame.slot = HashSlot;
            else if (!m_database && sameKey(utf8, size, KeyDevices))
                frame.slot = RootDevicesSlot;
            break;
        case GroupRole:
            if (sameKey(utf8, size, KeyConfigType))
                frame.slot = GroupTypeSlot;
            else if (sameKey(utf8, size, KeyConfigList))
                frame.slot = ListSlot;
            break;
        case EntryRole:
            entryKey(frame, utf8, size);
            break;
        case RcRole:
            for (quint8 m = 0; m < RcMemberCount; ++m) {
                if (sameKey(utf8, size, rc_member_names[m])) {
                    frame.slot = RcMemberSlot;
                    frame.member = m;
                    break;
                }
            }
            break;
        default:
            break;
        }
        return true;
    }

    bool startObject() override { return startContainer(true); }
    bool startArray() override { return startContainer(false); }
    bool endObject() override { return endContainer(); }
    bool endArray() override { return endContainer(); }

private:
    // Where the next value goes.
    enum Slot : quint8 {
        SkipSlot,
        DocumentSlot,
        ProgramIdSlot,
        ConfigsSlot,
        HashSlot,
        RootDevicesSlot,
        GroupSlot,
        GroupTypeSlot,
        ListSlot,
        EntrySlot,
        EntryMemberSlot,
        EntryDevicesSlot,
        ParamsSlot,
        ParamSlot,
        RcSlot,
        RcMemberSlot,
        HashByteSlot,
    };
    // What an open list or object is.
    enum Role : quint8 { RootRole, ConfigsRole, GroupRole, ListRole, EntryRole, DevicesRole, RcRole, ParamsRole, HashRole };

    struct Frame
    {
        Role role;
        Slot slot;      // of the next value: fixed in a list, set by each key in an object
        quint8 member;  // with EntryMemberSlot and RcMemberSlot
        int index = 0;  // in a list: the next entry's index
        int position = 0; // a remote control's place in its list
    };

    struct GroupRead
    {
        Member type;
        ListState list = ListState::Absent;
        std::vector<EntryRead> entries;
        int objects = 0;
        int overflow = 0;
        bool entryNotObject = false;
    };

    Slot slot() const { return m_frames.empty() ? (m_documentSeen ? SkipSlot : DocumentSlot) : m_frames.back().slot; }

    void push(Role role, Slot slot)
    {
        m_frames.push_back({role, slot, 0, 0, 0});
    }

    void entryKey(Frame &frame, const char *utf8, int size)
    {
        // A remote-control file reads only the first entry's list.
        if (sameKey(utf8, size, KeyDevices)) {
            frame.slot = EntryDevicesSlot;
            return;
        }
        if (!m_database)
            return;
        static const QLatin1String keys[] = {KeyNumber, KeyName, KeyDevType, KeyId, KeyRcLink, KeyVersion};
        for (quint8 m = 0; m < 6; ++m) {
            if (sameKey(utf8, size, keys[m])) {
                frame.slot = EntryMemberSlot;
                frame.member = m;
                return;
            }
        }
        if (sameKey(utf8, size, KeyParams))
            frame.slot = ParamsSlot;
    }

    // The list a value stands in moves on to its next entry.
    int takeIndex()
    {
        if (m_frames.empty())
            return 0;
        Frame &frame = m_frames.back();
        switch (frame.role) {
        case ConfigsRole:
        case ListRole:
        case DevicesRole:
        case ParamsRole:
        case HashRole:
            return frame.index++;
        default:
            return 0;
        }
    }

    // A member that is to be a list, heard (the later of two counts): what
    // came of it before is forgotten. True when it is a list, now open.
    bool startList(Slot at, bool list)
    {
        const ListState state = list ? ListState::List : ListState::NotList;
        switch (at) {
        case ConfigsSlot:
            m_read.configs = ConfigsRead();
            m_read.configs.state = state;
            if (list)
                push(ConfigsRole, GroupSlot);
            break;
        case HashSlot:
            m_read.hash = BytesRead();
            m_read.hash.state = state;
            if (list)
                push(HashRole, HashByteSlot);
            break;
        case RootDevicesSlot:
            m_read.rootDevices = RcList();
            m_read.rootDevices.state = state;
            if (list) {
                m_devices = &m_read.rootDevices;
                m_olderForm = true;
                m_rc = QRemoteControl();
                push(DevicesRole, RcSlot);
            }
            break;
        case ListSlot:
            m_group.list = state;
            m_group.entries.clear();
            m_group.objects = m_group.overflow = 0;
            m_group.entryNotObject = false;
            if (list)
                push(ListRole, EntrySlot);
            break;
        case EntryDevicesSlot:
            m_entry.devices = RcList();
            m_entry.devices.state = state;
            if (list) {
                m_devices = &m_entry.devices;
                m_olderForm = false;
                m_rc = QRemoteControl();
                push(DevicesRole, RcSlot);
            }
            break;
        case ParamsSlot:
            m_entry.params = state;
            m_entry.values.clear();
            m_entry.extra = {};
            if (list)
                push(ParamsRole, ParamSlot);
            break;
        default:
            return false;
        }
        return list;
    }

    bool startContainer(bool object)
    {
        if (m_skip) {
            ++m_skip;
            return true;
        }
        if (m_capture.active()) {
            m_capture.start(object);
            return true;
        }
        const Slot at = slot();
        const int index = takeIndex();
        switch (at) {
        case DocumentSlot:
            m_documentSeen = true;
            if (object) {
                push(RootRole, SkipSlot);
                return true;
            }
            break;
        case ProgramIdSlot:
            // No number, whatever it holds.
            m_read.programId = FileValue(QJsonValue(QJsonValue::Undefined));
            break;
        case ConfigsSlot:
        case HashSlot:
        case RootDevicesSlot:
        case ListSlot:
        case EntryDevicesSlot:
        case ParamsSlot:
            if (startList(at, !object))
                return true;
            break;
        case GroupSlot:
            if (object) {
                m_group = GroupRead();
                push(GroupRole, SkipSlot);
                return true;
            }
            m_read.configs.shapeBad = true;
            break;
        case GroupTypeSlot:
            m_group.type = FileValue(QJsonValue(QJsonValue::Undefined)); // no text
            break;
        case EntrySlot:
            if (!object) {
                m_group.entryNotObject = true;
                break;
            }
            ++m_group.objects;
            // A remote-control file takes the first entry only; a database
            // file no more than a list could ever keep.
            if ((!m_database && index > 0) || int(m_group.entries.size()) >= QDbManipulator::MaxListEntries) {
                if (m_database)
                    ++m_group.overflow;
                break;
            }
            m_entry = EntryRead();
            push(EntryRole, SkipSlot);
            return true;
        case EntryMemberSlot:
        case ParamSlot:
        case RcMemberSlot:
            m_captureFor = at;
            m_captureMember = m_frames.back().member;
            m_captureIndex = index;
            m_capture.start(object);
            return true;
        case RcSlot:
            if (tooManyRemotes(index))
                return false;
            if (listFull()) {
                ++m_devices->beyond;
                break;
            }
            if (object) {
                // On the list's working record: a member an entry lacks
                // keeps the value of the entry before it.
                m_unfit = m_converted = m_touched = 0;
                m_ownerGiven = false;
                push(RcRole, SkipSlot);
                m_frames.back().position = index;
                return true;
            }
            m_captureFor = RcSlot;
            m_captureIndex = index;
            m_capture.start(object);
            return true;
        case HashByteSlot:
            m_read.hash.bad = true;
            ++m_read.hash.count;
            break;
        case SkipSlot:
            break;
        }
        m_skip = 1;
        return true;
    }

    bool endContainer()
    {
        if (m_skip) {
            --m_skip;
            return true;
        }
        if (m_capture.active()) {
            QJsonValue value;
            QJsonValue written;
            if (m_capture.end(&value, &written))
                captured(value, shownValue(value, written));
            return true;
        }
        const Frame frame = m_frames.back();
        m_frames.pop_back();
        switch (frame.role) {
        case GroupRole:
            settleGroup();
            break;
        case EntryRole:
            m_group.entries.push_back(std::move(m_entry));
            m_entry = EntryRead();
            break;
        case RcRole:
            settleRc(frame.position);
            break;
        default:
            break;
        }
        return true;
    }

    // A scalar value, or a list or object kept whole; number is a number's
    // text, else null.
    bool scalar(const QJsonValue &value, QLatin1String number = QLatin1String())
    {
        if (m_skip)
            return true;
        if (m_capture.active()) {
            m_capture.scalar(value, number);
            return true;
        }
        // A number as the file writes it, for what a message quotes.
        auto fileValue = [&] { return FileValue(value, number.isNull() ? QString() : QString(number)); };
        const Slot at = slot();
        const int index = takeIndex();
        switch (at) {
        case DocumentSlot:
            m_documentSeen = true;
            break;
        case ProgramIdSlot:
            m_read.programId = FileValue(value);
            break;
        case ConfigsSlot:
        case HashSlot:
        case RootDevicesSlot:
        case ListSlot:
        case EntryDevicesSlot:
        case ParamsSlot:
            startList(at, false);
            break;
        case GroupSlot:
            m_read.configs.shapeBad = true;
            break;
        case GroupTypeSlot:
            m_group.type = FileValue(value);
            break;
        case EntrySlot:
            m_group.entryNotObject = true;
            break;
        case EntryMemberSlot:
            entryMember(m_frames.back().member, fileValue());
            break;
        case ParamSlot:
            param(index, fileValue());
            break;
        case RcSlot:
            if (tooManyRemotes(index))
                return false;
            if (listFull())
                ++m_devices->beyond;
            else
                m_devices->unfit.add({index, fileValue().shown()});
            break;
        case RcMemberSlot: {
            const quint8 member = m_frames.back().member;
            touch(member);
            rcTaken(member, apply_rc_member(RcFileMember(member), value, m_rc), value, number);
            break;
        }
        case HashByteSlot: {
            FileNumber byte;
            if (file_number(value, &byte)) {
                hashByte(byte, index, number);
            } else {
                m_read.hash.bad = true;
                ++m_read.hash.count;
            }
            break;
        }
        case SkipSlot:
            break;
        }
        return true;
    }

    // A list or an object, and as a message shows it.
    void captured(const QJsonValue &value, const QString &shown)
    {
        switch (m_captureFor) {
        case EntryMemberSlot:
            entryMember(m_captureMember, FileValue(value, shown));
            break;
        case ParamSlot:
            param(m_captureIndex, FileValue(value, shown));
            break;
        case RcMemberSlot:
            // A list or an object is no value of any member.
            rcUnfit(m_captureMember, shown);
            break;
        case RcSlot:
            m_devices->unfit.add({m_captureIndex, shown});
            break;
        default:
            break;
        }
    }

    void entryMember(quint8 member, const FileValue &value)
    {
        switch (member) {
        case EntryNumber:
            m_entry.number = value;
            break;
        case EntryName:
            m_entry.name = value;
            break;
        case EntryDevType:
            m_entry.devType = value;
            break;
        case EntryId:
            m_entry.id = value;
            break;
        case EntryRcLink:
            m_entry.rcLink = value;
            break;
        default:
            m_entry.version = value;
            break;
        }
    }

    void param(int index, const FileValue &value)
    {
        if (index < QDeviceParamsConfiguration::ValueCount) {
            m_entry.values.push_back(value);
        } else if (!value.json.isNull()) {
            m_entry.extra.add({index, value});
        }
    }

    // A number as an entry of the additional data: its low byte (written,
    // the number's text, for a conversion).
    void hashByte(const FileNumber &number, int index, QLatin1String written)
    {
        BytesRead &hash = m_read.hash;
        ++hash.count;
        quint32 byte = 0;
        const FieldValue fit = fit_number(number, 8, 0, 255, &byte);
        if (fit == FieldValue::Unfit) {
            hash.bad = true;
            return;
        }
        if (fit == FieldValue::Converted)
            hash.converted.add(index, shownNumber(written), QString::number(byte));
        // Beyond what a stick holds the bytes are only counted.
        if (hash.bytes.size() < QDbManipulator::MaxRcDataSize)
            hash.bytes.append(char(byte));
    }

    // --- one remote control, member by member; the later of two counts ---

    void taken(quint8 member)
    {
        m_unfit &= ~(1u << member);
        m_converted &= ~(1u << member);
    }

    // Before a member's first value in an entry: what the record held,
    // for a value that does not fit (the owner waits in m_owner instead).
    void touch(quint8 member)
    {
        if (m_touched & (1u << member))
            return;
        m_touched |= 1u << member;
        if (member != RcOwner)
            copy_rc_member(RcFileMember(member), m_rc, m_before);
    }

    // How a member's value went onto the record; number is the text of a
    // number, for a message.
    void rcTaken(quint8 member, FieldValue taken, const QJsonValue &value, QLatin1String number)
    {
        rcTaken(member, taken, [&] { return number.isNull() ? shownValue(value) : shownNumber(number); });
    }
    void rcUnfit(quint8 member, const QString &shown)
    {
        rcTaken(member, FieldValue::Unfit, [&shown] { return shown; });
    }
    // written() gives the value as a message shows it.
    template <typename Written>
    void rcTaken(quint8 member, FieldValue taken, Written written)
    {
        switch (taken) {
        case FieldValue::Taken:
            this->taken(member);
            break;
        case FieldValue::Converted:
            this->taken(member);
            m_converted |= 1u << member;
            m_convertedFrom[member] = written();
            break;
        case FieldValue::Unfit:
            // The record keeps what the entries before gave it.
            if (member == RcOwner)
                m_ownerGiven = false;
            else if (m_touched & (1u << member))
                copy_rc_member(RcFileMember(member), m_before, m_rc);
            m_unfit |= 1u << member;
            m_converted &= ~(1u << member);
            m_unfitValues[member] = written();
            break;
        }
    }

    void settleRc(int index)
    {
        if (m_olderForm) {
            // Older files knew one radio system only: what they say of it
            // does not matter.
            const quint32 replaced = (1u << RcSystem) | (1u << RcWorkMode) | (1u << RcScriptAction);
            m_unfit &= ~replaced;
            m_converted &= ~replaced;
            m_rc.setSystem(QRemoteControl::RC_SYSTEM_TESSEL);
            m_rc.setWorkMode(0);
            m_rc.setScriptAction(0);
        }
        // What the entry gave goes on to the entries after it, kept or not;
        // so is a value converted told either way.
        if (m_ownerGiven)
            m_rc.setOwnerName(std::move(m_owner));
        for (quint8 m = 0; m < RcMemberCount; ++m)
            if (m_converted & (1u << m))
                m_devices->converted[m].add(index, m_convertedFrom[m], rc_member_text(RcFileMember(m), m_rc));
        if (m_unfit == 0) {
            m_devices->kept.append(m_rc);
            return;
        }
        // Only a line that will be shown is written.
        if (m_devices->unfit.full()) {
            ++m_devices->unfit.more;
            return;
        }
        QStringList parts;
        for (quint8 m = 0; m < RcMemberCount; ++m)
            if (m_unfit & (1u << m))
                parts << rc_member_names[m] + QStringLiteral(" = ") + m_unfitValues[m];
        m_devices->unfit.add({index, parts.join(QStringLiteral(", "))});
    }

    // --- a group, once its type is known ---

    void settleGroup()
    {
        GroupRead group = std::move(m_group);
        m_group = GroupRead();
        ConfigsRead &configs = m_read.configs;
        if (group.type && !group.type->json.isString()) {
            configs.shapeBad = true;
            return;
        }
        const QString type = group.type ? group.type->json.toString() : QString();
        const int kind = type == TypeRc ? 0 : type == TypeParams ? 1 : type == TypeExeDev ? 2 : -1;
        if (kind < 0) {
            if (group.objects > 0)
                configs.unknown.add({type, group.objects});
            return;
        }
        if (group.list == ListState::NotList || group.entryNotObject) {
            configs.shapeBad = true;
            return;
        }
        KindGroups &groups = configs.kinds[size_t(kind)];
        if (groups.groups > 0)
            groups.lostEarlier += groups.objects;
        ++groups.groups;
        groups.entries = std::move(group.entries);
        groups.objects = group.objects;
        groups.overflow = group.overflow;
    }

    // A database set keeps at most so many; a remote-control file's list
    // is kept whole, as its RCs are merged into a set one by one.
    bool listFull() const
    {
        return m_database && m_devices->kept.size() >= QDbManipulator::MaxRemoteControlsPerSet;
    }

    // A remote-control file's list is merged into one set of a stick: one
    // entry more than a stick has places stops the read.
    bool tooManyRemotes(int index)
    {
        if (m_database || index < QDbManipulator::MaxRemoteControlsPerFile)
            return false;
        m_read.tooManyRemotes = true;
        return true;
    }

    const bool m_database;
    FileRead m_read;
    std::vector<Frame> m_frames;
    bool m_documentSeen = false;
    int m_skip = 0;
    ValueBuilder m_capture;
    Slot m_captureFor = SkipSlot;
    quint8 m_captureMember = 0;
    int m_captureIndex = 0;

    GroupRead m_group;
    EntryRead m_entry;
    RcList *m_devices = nullptr;
    bool m_olderForm = false;
    // The list's working record, which each entry changes, what it held of
    // each member an entry gave before the entry did, and the owner given.
    QRemoteControl m_rc;
    QRemoteControl m_before;
    QString m_owner;
    bool m_ownerGiven = false;
    quint32 m_touched = 0;
    quint32 m_unfit = 0;
    quint32 m_converted = 0;
    std::array<QString, RcMemberCount> m_unfitValues;
    std::array<QString, RcMemberCount> m_convertedFrom;
};

// Only the top level's program id; everything else passes by.
class KindReader final : public JsonEvents
{
public:
    KindRead read;

    bool null() override { return scalar(QJsonValue(QJsonValue::Null)); }
    bool boolean(bool value) override { return scalar(QJsonValue(value)); }
    bool integer(qint64 value, const char *, int) override { return scalar(QJsonValue(value)); }
    bool real(double value, const char *, int) override { return scalar(QJsonValue(value)); }
    bool string(const char *utf8, int size) override
    {
        if (atId())
            read.programId = FileValue(QJsonValue(textOf(utf8, size)));
        return after();
    }
    bool key(const char *utf8, int size) override
    {
        if (m_depth == 1 && m_rootObject)
            m_idNext = sameKey(utf8, size, KeyProgramId);
        return true;
    }
    bool startObject() override { return open(true); }
    bool startArray() override { return open(false); }
    bool endObject() override { return close(); }
    bool endArray() override { return close(); }

private:
    bool atId() const { return m_depth == 1 && m_idNext; }
    bool after()
    {
        m_idNext = false;
        return true;
    }
    bool scalar(const QJsonValue &value)
    {
        if (atId())
            read.programId = FileValue(value);
        return after();
    }
    bool open(bool object)
    {
        if (atId())
            read.programId = FileValue(QJsonValue(QJsonValue::Undefined));
        if (m_depth == 0)
            m_rootObject = object;
        ++m_depth;
        return after();
    }
    bool close()
    {
        --m_depth;
        return true;
    }

    int m_depth = 0;
    bool m_rootObject = false;
    bool m_idNext = false;
};

} // namespace

FileRead readFile(QFile &file, bool database)
{
    FileReader reader(database);
    const JsonResult json = readJson(file, reader);
    FileRead read = reader.take();
    read.json = json;
    return read;
}

KindRead readKind(QFile &file)
{
    KindReader reader;
    reader.read.json = readJson(file, reader);
    return std::move(reader.read);
}

} // namespace dbfile
