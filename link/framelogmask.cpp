#include "link/framelogmask.h"

#include "link/modemprotocol.h"
#include "link/qrs232message.h"

namespace {

// Data frame: 7E FF 03, type, length, command word, argument word, payload,
// two check bytes.
constexpr int commandAt = 5;
constexpr int payloadAt = 9;

bool carriesPassword(quint16 command)
{
    return command == MODEM_COMMAND_AUTHORIZE || command == MODEM_COMMAND_SET_PASSWORD;
}

} // namespace

bool frameCarriesPassword(const QByteArray &frame)
{
    if (frame.size() <= payloadAt || quint8(frame.at(3)) != MODEM_FRAME_TYPE_DATA)
        return false;
    const auto command = quint16(quint8(frame.at(commandAt)) | (quint8(frame.at(commandAt + 1)) << 8));
    return carriesPassword(command);
}

QByteArray frameForLog(const QByteArray &frame)
{
    if (!frameCarriesPassword(frame))
        return frame;
    QByteArray masked = frame;
    // A frame cut short still hides whatever follows the argument word.
    for (int i = payloadAt; i < masked.size(); ++i)
        masked[i] = '*';
    return masked;
}
