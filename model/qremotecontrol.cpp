#include "model/qremotecontrol.h"

#include "model/utf8text.h"

#include <QtEndian>

#include <cstring>

QRemoteControl::QRemoteControl(uint id, ushort group, const QString &ownerName, bool active,
                               int workMode, int system, int scriptAction)
    : m_ownerName(ownerName), m_id(id), m_active(active), m_group(group), m_workMode(workMode),
      m_scriptAction(scriptAction)
{
    setSystem(system);
}

bool QRemoteControl::operator==(const QRemoteControl &other) const
{
    return m_ownerName == other.m_ownerName && m_id == other.m_id && m_active == other.m_active
        && m_group == other.m_group && m_workMode == other.m_workMode
        && m_scriptAction == other.m_scriptAction && m_system == other.m_system;
}

bool QRemoteControl::lessThan(const QRemoteControl &a, const QRemoteControl &b)
{
    if (int(a.m_system) != int(b.m_system))
        return int(a.m_system) < int(b.m_system);
    if (a.m_id != b.m_id)
        return a.m_id < b.m_id;
    return a.m_group < b.m_group;
}

namespace {

// The owner's UTF-8 up to the last whole character within the record.
QByteArray stickOwner(const QString &ownerName)
{
    QByteArray owner = ownerName.toUtf8();
    if (owner.size() > QRemoteControl::MaxStickOwnerBytes) {
        int cut = QRemoteControl::MaxStickOwnerBytes;
        while (cut > 0 && (uchar(owner.at(cut)) & 0xC0) == 0x80)
            --cut;
        owner.truncate(cut);
    }
    return owner;
}

} // namespace

bool QRemoteControl::ownerFitsStick(const QString &ownerName)
{
    // Most owners are short: only a long one is measured in bytes.
    return ownerName.size() * 3 <= MaxStickOwnerBytes || ownerName.toUtf8().size() <= MaxStickOwnerBytes;
}

QString QRemoteControl::limitOwnerText(const QString &ownerName)
{
    if (ownerFitsStick(ownerName))
        return ownerName;
    return QString::fromUtf8(stickOwner(ownerName));
}

QByteArray QRemoteControl::toStickRecord() const
{
    const QByteArray owner = stickOwner(m_ownerName);
    QByteArray record(StickRecordHeaderSize, char(0xFF));
    uchar *p = reinterpret_cast<uchar *>(record.data());
    p[0] = 0x00;
    p[1] = uchar(m_system);
    p[2] = m_active ? 0x02 : 0x00;
    qToLittleEndian<quint32>(m_id, p + 3);
    qToLittleEndian<quint16>(m_group, p + 7);
    p[9] = uchar(((m_scriptAction & 0x0F) << 4) | (m_workMode & 0x0F));
    record.append(owner);
    return record;
}

QRemoteControl QRemoteControl::fromStickRecord(const QByteArray &record, bool *ok)
{
    QRemoteControl rc;
    if (ok)
        *ok = false;
    if (record.size() < 10)
        return rc;
    const uchar *p = reinterpret_cast<const uchar *>(record.constData());
    rc.m_id = qFromLittleEndian<quint32>(p + 3);
    if (rc.m_id == 0xFFFFFFFFu)
        return rc;
    rc.m_active = (p[2] & 0x02) != 0;
    rc.m_workMode = p[9] & 0x0F;
    rc.m_scriptAction = (p[9] >> 4) & 0x0F;
    rc.setSystem(p[1]);
    rc.m_group = qFromLittleEndian<quint16>(p + 7);
    if (record.size() > StickRecordHeaderSize) {
        QByteArray owner = record.mid(StickRecordHeaderSize);
        const int zero = owner.indexOf('\0');
        if (zero >= 0)
            owner.truncate(zero);
        rc.m_ownerName = utf8Text(owner);
    }
    if (ok)
        *ok = true;
    return rc;
}

QByteArray QRemoteControl::toHashRecord() const
{
    QByteArray record(HashRecordSize, '\0');
    writeHashRecord(reinterpret_cast<uchar *>(record.data()));
    return record;
}

namespace {

// The start of owner's UTF-8, at most room bytes, into out. A text without
// surrogates is encoded here, as a set's hash goes over every owner; any
// other takes Qt's own conversion, so the bytes are always Qt's.
void writeOwnerUtf8(const QString &owner, uchar *out, int room)
{
    const ushort *units = owner.utf16();
    const int size = owner.size();
    for (int i = 0; i < size; ++i) {
        if (QChar::isSurrogate(units[i])) {
            const QByteArray utf8 = owner.toUtf8();
            std::memcpy(out, utf8.constData(), size_t(qMin(utf8.size(), room)));
            return;
        }
    }
    int n = 0;
    for (int i = 0; i < size && n < room; ++i) {
        const ushort u = units[i];
        uchar bytes[3];
        int count = 0;
        if (u < 0x80) {
            bytes[count++] = uchar(u);
        } else if (u < 0x800) {
            bytes[count++] = uchar(0xC0 | (u >> 6));
            bytes[count++] = uchar(0x80 | (u & 0x3F));
        } else {
            bytes[count++] = uchar(0xE0 | (u >> 12));
            bytes[count++] = uchar(0x80 | ((u >> 6) & 0x3F));
            bytes[count++] = uchar(0x80 | (u & 0x3F));
        }
        for (int b = 0; b < count && n < room; ++b)
            out[n++] = bytes[b];
    }
}

} // namespace

void QRemoteControl::writeHashRecord(uchar *p) const
{
    std::memset(p, 0, HashRecordSize);
    switch (int(m_system)) {
    case RC_SYSTEM_TESSEL:
        p[0] = uchar(m_id);
        p[1] = uchar(m_id >> 8);
        p[2] = uchar(m_id >> 16);
        p[3] = uchar(m_group & 0x7F);
        break;
    case RC_SYSTEM_LUMEN_2:
        qToLittleEndian<quint32>((m_id & 0xFFFFFu) | (quint32(m_group & 0x3FFu) << 20), p);
        break;
    case 4:
    case 6:
        qToLittleEndian<quint32>(m_id, p);
        p[4] = uchar(m_group & 0xFF);
        break;
    default:
        break;
    }
    p[5] = uchar(((m_scriptAction & 0x0F) << 4) | (m_workMode & 0x0F));
    p[7] = uchar((m_active ? 0x00 : 0x04) | ((int(m_system) & 0x0F) << 3));
    writeOwnerUtf8(m_ownerName, p + HashRecordOwnerOffset, HashRecordOwnerSize);
}

QString QRemoteControl::systemName(int system)
{
    switch (system) {
    case RC_SYSTEM_TESSEL:
        return tr("Tessel");
    case RC_SYSTEM_LUMEN_2:
        return tr("Lumen 2");
    default:
        return tr("Неизвестно");
    }
}
