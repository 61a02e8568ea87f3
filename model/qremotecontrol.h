#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMetaType>
#include <QString>

// One remote control as the program keeps it. A plain value: copies never
// share state. The properties are what the file readers write through the
// meta-object system; their types decide how a stored number is cut down.
class QRemoteControl
{
    Q_GADGET
    Q_DECLARE_TR_FUNCTIONS(QRemoteControl)
    Q_PROPERTY(QString ownerName READ ownerName WRITE setOwnerName)
    Q_PROPERTY(int id READ idProperty WRITE setId)
    Q_PROPERTY(ushort group READ group WRITE setGroup)
    Q_PROPERTY(bool active READ active WRITE setActive)
    Q_PROPERTY(uchar system READ systemProperty WRITE setSystem)
    Q_PROPERTY(uchar workMode READ workModeProperty WRITE setWorkMode)
    Q_PROPERTY(uchar scriptAction READ scriptActionProperty WRITE setScriptAction)

public:
    // Codes 4 and 6 have no name but a packing of their own in the hash
    // record; 0 is the system of a blank remote control.
    enum RC_SYSTEM_T : int {
        RC_SYSTEM_TESSEL = 2,
        RC_SYSTEM_LUMEN_2 = 3,
    };
    Q_ENUM(RC_SYSTEM_T)

    // The owner text the commands let one type; the model keeps any length.
    static constexpr int MaxOwnerLength = 59;
    // A stick record travels in one data frame of at most 251 payload
    // bytes: 16 fixed ones and the owner's UTF-8.
    static constexpr int MaxStickRecordSize = 251;
    // Work mode and script action are four bits on the stick.
    static constexpr int MaxCode = 15;
    static constexpr int StickRecordHeaderSize = 16;
    static constexpr int MaxStickOwnerBytes = MaxStickRecordSize - StickRecordHeaderSize;
    static constexpr int HashRecordSize = 136;
    static constexpr int HashRecordOwnerOffset = 20;
    static constexpr int HashRecordOwnerSize = 116;

    // The system code is one byte on the stick, which reports it signed; it
    // is kept as that signed byte whichever way it arrives (stick record,
    // property, constructor), so the same remote control compares equal
    // whether it was read from the stick or from a file.
    QRemoteControl() = default;
    explicit QRemoteControl(uint id, ushort group = 0, const QString &ownerName = QString(),
                            bool active = true, int workMode = 0, int system = 0,
                            int scriptAction = 0);

    QString ownerName() const { return m_ownerName; }
    uint id() const { return m_id; }
    ushort group() const { return m_group; }
    bool active() const { return m_active; }
    int workMode() const { return m_workMode; }
    int scriptAction() const { return m_scriptAction; }
    RC_SYSTEM_T system() const { return m_system; }

    void setOwnerName(const QString &ownerName) { m_ownerName = ownerName; }
    void setOwnerName(QString &&ownerName) { m_ownerName = std::move(ownerName); }
    void setId(uint id) { m_id = id; }
    void setGroup(ushort group) { m_group = group; }
    void setActive(bool active) { m_active = active; }
    void setWorkMode(int workMode) { m_workMode = workMode; }
    void setScriptAction(int scriptAction) { m_scriptAction = scriptAction; }
    void setSystem(int system) { m_system = toSystem(system); }
    // The stored form of a system code: its low byte, taken as signed.
    static RC_SYSTEM_T toSystem(int code) { return RC_SYSTEM_T(qint8(quint8(code))); }

    // What the properties read.
    int idProperty() const { return int(m_id); }
    uchar systemProperty() const { return uchar(m_system); }
    uchar workModeProperty() const { return uchar(m_workMode); }
    uchar scriptActionProperty() const { return uchar(m_scriptAction); }

    bool operator==(const QRemoteControl &other) const;
    bool operator!=(const QRemoteControl &other) const { return !(*this == other); }

    // Order of RC lists: system (signed), then id, then group (unsigned).
    static bool lessThan(const QRemoteControl &a, const QRemoteControl &b);
    bool operator<(const QRemoteControl &other) const { return lessThan(*this, other); }

    // The payload of the stick's RC write: 16 bytes plus the owner in UTF-8,
    // the owner cut to whole characters within MaxStickOwnerBytes so the
    // record always fits one frame.
    QByteArray toStickRecord() const;
    // Fails for fewer than 10 bytes and for the empty-slot id 0xFFFFFFFF
    // (the end of the stick's list); the result is not to be used then.
    static QRemoteControl fromStickRecord(const QByteArray &record, bool *ok = nullptr);

    // The fixed 136-byte record the RC-set hash is computed over.
    QByteArray toHashRecord() const;
    // The same record written into record, HashRecordSize bytes.
    void writeHashRecord(uchar *record) const;

    // The owner text as a stick record carries it: the characters whose
    // UTF-8 fits MaxStickOwnerBytes.
    static QString limitOwnerText(const QString &ownerName);
    // Whether the stick keeps ownerName whole.
    static bool ownerFitsStick(const QString &ownerName);

    static QString systemName(int system);
    QString systemName() const { return systemName(m_system); }

private:
    QString m_ownerName;
    uint m_id = 0;
    bool m_active = true;
    ushort m_group = 0;
    int m_workMode = 0;
    int m_scriptAction = 0;
    RC_SYSTEM_T m_system = RC_SYSTEM_T(0);
};

Q_DECLARE_METATYPE(QRemoteControl)
Q_DECLARE_METATYPE(QList<QRemoteControl>)
