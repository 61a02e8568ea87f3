// The events of one pass over a database or remote-control file, turned into what its reader judges.
#include "model/dbfilereader.h"

#include "model/dbfileformat.h"
#include "model/qdbmanipulator.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qpropertymap.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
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
    return programId ? qt_int(programId->json) : 0;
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
    // Lists and objects open, the outermost one included.
    int depth() const { return int(m_levels.size()); }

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
    bool boolean(bool value) override
    {
        // A remote control's flag, the way a large file holds it.
        if (!m_skip && !m_capture.active() && slot() == RcMemberSlot && m_frames.back().member == RcActive) {
            m_rc.setActive(value);
            taken(RcActive);
            ownKeyAgain(RcActive);
            return true;
        }
        return scalar(QJsonValue(value));
    }
    // A number's text is at hand while its event lasts: what a message
    // quotes of it is taken from there.
    bool integer(qint64 value, const char *written, int size) override
    {
        const QLatin1String text(written, size);
        if (!m_skip && !m_capture.active()) {
            // The two kinds of number a large file is made of.
            if (slot() == RcMemberSlot) {
                rcInteger(m_frames.back().member, value, text);
                return true;
            }
            if (slot() == HashByteSlot) {
                const int index = takeIndex();
                hashByte(quint8(value), value >= 0 && value <= 255, index, [text] { return shownNumber(text); });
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
            if (versionEntryDue())
                versionEntry(qt_int(QJsonValue(textOf(utf8, size))));
            m_capture.string(utf8, size);
            return true;
        }
        if (slot() == RcMemberSlot && m_frames.back().member == RcOwner) {
            // Onto the record once the entry is whole: a later owner that
            // is no text leaves the one before the entry.
            m_owner = textOf(utf8, size);
            m_ownerGiven = true;
            taken(RcOwner);
            ownKeyAgain(RcOwner);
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
        case RcRole: {
            const RcFileMember member = rc_member_of(utf8, size);
            if (member == RcMemberCount)
                break;
            frame.member = member;
            if (size == rc_member_names[member].size()) {
                frame.slot = RcMemberSlot;
            } else {
                // More after a zero character: still the member, as Qt
                // looks a property up by such a key.
                frame.slot = RcSuffixedSlot;
                m_pendingKey = textOf(utf8, size);
            }
            break;
        }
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
        RcSuffixedSlot,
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
            // A list or an object makes no number.
            if (versionEntryDue())
                versionEntry(0);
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
        case RcSuffixedSlot:
            m_captureFor = at;
            m_captureMember = m_frames.back().member;
            m_captureIndex = index;
            if (at == EntryMemberSlot && m_captureMember == EntryVersion) {
                m_entry.versionBytes.clear();
                m_entry.versionEntries = 0;
            }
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
                m_kept = m_converted = 0;
                // What a member had before the entry, for a value of it
                // that applies nothing.
                m_before = m_rc;
                for (quint8 m = 0; m < RcMemberCount; ++m)
                    if (m_buffered & (1u << m))
                        m_suffixedValues[m].clear();
                m_buffered = 0;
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
            m_captureFor = HashByteSlot;
            m_captureIndex = index;
            m_capture.start(object);
            return true;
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
            if (versionEntryDue())
                versionEntry(qt_int(value));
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
                rcNotObject(index, fileValue().shown());
            break;
        case RcMemberSlot:
            rcValue(m_frames.back().member, value, number);
            break;
        case RcSuffixedSlot:
            suffixedValue(m_frames.back().member, value, number.isNull() ? shownValue(value) : shownNumber(number));
            break;
        case HashByteSlot: {
            const int byte = qt_int(value);
            hashByte(quint8(byte), byte >= 0 && byte <= 255 && is_whole_number(value, byte), index,
                     [&fileValue] { return fileValue().shown(); });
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
            rcKept(m_captureMember, shown);
            break;
        case RcSuffixedSlot:
            suffixedValue(m_captureMember, QJsonValue(QJsonValue::Undefined), shown);
            break;
        case RcSlot:
            rcNotObject(m_captureIndex, shown);
            break;
        case HashByteSlot:
            hashByte(0, false, m_captureIndex, [&shown] { return shown; });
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
            if (!value.json.isArray()) {
                m_entry.versionBytes.clear();
                m_entry.versionEntries = 0;
            }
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

    // An entry of the additional data as its byte: Qt's int of it, modulo
    // 256; written() gives it as a message shows it, for one that is no
    // byte as it stands.
    template <typename Written>
    void hashByte(quint8 byte, bool asItStands, int index, Written written)
    {
        BytesRead &hash = m_read.hash;
        ++hash.count;
        if (!asItStands)
            hash.converted.add(index, written(), QString::number(byte));
        // Beyond what a stick holds the bytes are only counted.
        if (hash.bytes.size() < QDbManipulator::MaxRcDataSize)
            hash.bytes.append(char(byte));
    }

    // The version's own entries, as they come (the outermost list's).
    bool versionEntryDue() const
    {
        return m_captureFor == EntryMemberSlot && m_captureMember == EntryVersion && m_capture.depth() == 1;
    }
    void versionEntry(int value)
    {
        if (m_entry.versionEntries++ < 5)
            m_entry.versionBytes.push_back(value);
    }

    // --- one remote control, member by member; the later of two counts ---

    // Keys that name a member by their characters before a zero one: Qt
    // writes the members of an object in the order of their names, so
    // every such key's value goes onto the record after the member's own
    // key's, in the order of the keys (of one key given twice, the later).
    // Rare; the member is worked out again from the value its own key left
    // whenever one of them comes.
    struct Suffixed
    {
        QString key;
        QJsonValue value; // undefined for a list or an object
        QString shown;
    };

    void suffixedValue(quint8 member, const QJsonValue &value, const QString &shown)
    {
        const quint32 bit = 1u << member;
        if (!(m_buffered & bit)) {
            m_buffered |= bit;
            afterOwnKey(member);
        }
        std::vector<Suffixed> &values = m_suffixedValues[member];
        auto at = std::lower_bound(values.begin(), values.end(), m_pendingKey,
                                   [](const Suffixed &s, const QString &key) { return s.key < key; });
        if (at != values.end() && at->key == m_pendingKey)
            *at = Suffixed{m_pendingKey, value, shown};
        else
            values.insert(at, Suffixed{m_pendingKey, value, shown});
        rework(member);
    }

    // What the member's own key left, for the keys after it.
    void afterOwnKey(quint8 member)
    {
        if (member == RcOwner)
            m_afterOwnKeyOwner = m_ownerGiven ? m_owner : m_rc.ownerName();
        else
            copy_rc_member(RcFileMember(member), m_rc, m_afterOwnKey);
    }

    // The member's own key's value came again.
    void ownKeyAgain(quint8 member)
    {
        if (!(m_buffered & (1u << member)))
            return;
        afterOwnKey(member);
        rework(member);
    }

    void rework(quint8 member)
    {
        FieldValue last = FieldValue::Kept;
        if (member == RcOwner) {
            QString owner = m_afterOwnKeyOwner;
            for (const Suffixed &s : m_suffixedValues[member]) {
                QString text;
                last = qt_text(s.value, &text) ? (s.value.isString() ? FieldValue::Taken : FieldValue::Converted)
                                               : FieldValue::Kept;
                if (last != FieldValue::Kept)
                    owner = std::move(text);
            }
            m_owner = std::move(owner);
            m_ownerGiven = true;
        } else {
            copy_rc_member(RcFileMember(member), m_afterOwnKey, m_rc);
            for (const Suffixed &s : m_suffixedValues[member])
                last = apply_rc_member(RcFileMember(member), s.value, m_rc);
        }
        // Told as the last of them went.
        const quint32 bit = 1u << member;
        m_kept &= ~bit;
        m_converted &= ~bit;
        if (last != FieldValue::Taken) {
            m_converted |= bit;
            m_convertedFrom[member] = m_suffixedValues[member].back().shown;
        }
    }

    void taken(quint8 member)
    {
        m_kept &= ~(1u << member);
        m_converted &= ~(1u << member);
    }

    void rcInteger(quint8 member, qint64 value, QLatin1String text)
    {
        if (member == RcOwner) {
            m_owner = QString::number(value);
            m_ownerGiven = true;
            rcTaken(member, FieldValue::Converted, [text] { return shownNumber(text); });
        } else {
            rcTaken(member, apply_rc_integer(RcFileMember(member), value, m_rc), [text] { return shownNumber(text); });
        }
        ownKeyAgain(member);
    }

    // A value that is no list or object; number is a number's text, else null.
    void rcValue(quint8 member, const QJsonValue &value, QLatin1String number)
    {
        auto written = [&] { return number.isNull() ? shownValue(value) : shownNumber(number); };
        if (member == RcOwner) {
            // Onto the record once the entry is whole.
            QString text;
            if (!qt_text(value, &text)) {
                rcKept(member, written());
                return;
            }
            m_owner = std::move(text);
            m_ownerGiven = true;
            rcTaken(member, value.isString() ? FieldValue::Taken : FieldValue::Converted, written);
        } else {
            rcTaken(member, apply_rc_member(RcFileMember(member), value, m_rc), written);
        }
        ownKeyAgain(member);
    }

    void rcKept(quint8 member, const QString &shown)
    {
        rcTaken(member, FieldValue::Kept, [&shown] { return shown; });
        ownKeyAgain(member);
    }

    // How a member's value went onto the record; written() gives the value
    // as a message shows it.
    template <typename Written>
    void rcTaken(quint8 member, FieldValue taken, Written written)
    {
        switch (taken) {
        case FieldValue::Taken:
            this->taken(member);
            break;
        case FieldValue::Converted:
            m_kept &= ~(1u << member);
            m_converted |= 1u << member;
            m_convertedFrom[member] = written();
            break;
        case FieldValue::Kept:
            // The record keeps what the entries before gave it.
            if (member == RcOwner)
                m_ownerGiven = false;
            else
                copy_rc_member(RcFileMember(member), m_before, m_rc);
            m_kept |= 1u << member;
            m_converted |= 1u << member;
            m_convertedFrom[member] = written();
            break;
        }
    }

    // Older files knew one radio system only: what they say of it does not
    // matter.
    void olderForm()
    {
        const quint32 replaced = (1u << RcSystem) | (1u << RcWorkMode) | (1u << RcScriptAction);
        m_kept &= ~replaced;
        m_converted &= ~replaced;
        m_rc.setSystem(QRemoteControl::RC_SYSTEM_TESSEL);
        m_rc.setWorkMode(0);
        m_rc.setScriptAction(0);
    }

    void settleRc(int index)
    {
        if (m_olderForm)
            olderForm();
        // What the entry gave goes on to the entries after it.
        if (m_ownerGiven)
            m_rc.setOwnerName(std::move(m_owner));
        for (quint8 m = 0; m < RcMemberCount; ++m)
            if (m_converted & (1u << m))
                m_devices->converted[m].add(index, m_convertedFrom[m], rc_member_text(RcFileMember(m), m_rc));
        m_devices->kept.append(m_rc);
    }

    // An entry that is no object gives nothing to the record: a copy of it
    // as the entries before left it.
    void rcNotObject(int index, const QString &shown)
    {
        if (m_olderForm)
            olderForm();
        m_devices->notObjects.add(index, shown, QString());
        m_devices->kept.append(m_rc);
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
    quint32 m_kept = 0;
    quint32 m_converted = 0;
    // Members also given by keys with more after a zero character, their
    // values in the order of the keys, and what the member's own key left.
    quint32 m_buffered = 0;
    QString m_pendingKey;
    std::array<std::vector<Suffixed>, RcMemberCount> m_suffixedValues;
    QRemoteControl m_afterOwnKey;
    QString m_afterOwnKeyOwner;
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
