#include "configs/configpayload.h"

namespace {

constexpr int maxNamePayload = 32;

} // namespace

QByteArray configNamePayload(int type, quint8 number, const QString &name)
{
    QByteArray payload;
    payload.append(char(type));
    payload.append(char(number));
    QByteArray bytes = name.toUtf8();
    const int room = maxNamePayload - payload.size();
    if (bytes.size() > room) {
        int cut = room;
        // Continuation bytes are 10xxxxxx: back up to the start of the
        // character the cut would split.
        while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    payload.append(bytes);
    return payload;
}

QByteArray configItemPayload(int type, quint8 number, quint8 item, const QByteArray &data)
{
    QByteArray payload;
    payload.append(char(type));
    payload.append(char(number));
    payload.append(char(item));
    payload.append(data);
    return payload;
}
