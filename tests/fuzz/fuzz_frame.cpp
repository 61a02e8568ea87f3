// The frame parser and the answer check: any bytes as a received frame,
// judged against a data request, a short read and a short write request.
// The first byte chooses whether the harness mends the check value first,
// so the fuzzer reaches the decoding past it.

#include "fuzzsupport.h"
#include "link/qrs232message.h"

namespace {

void mendCheckValue(QByteArray &frame)
{
    if (frame.size() < 3)
        return;
    QRS232Message m;
    const quint16 c = m.checksum(frame.constData() + 1, frame.size() - 3);
    frame[frame.size() - 2] = char(c & 0xFF);
    frame[frame.size() - 1] = char(c >> 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray frame = FuzzSupport::bytes(data + 1, size - 1);
    if (data[0] & 1)
        mendCheckValue(frame);

    QRS232Message reply(nullptr, frame);
    const int parsed = reply.parse();
    if (parsed < 0 || parsed > 2)
        std::abort();
    const QByteArray payload = reply.payload();
    if (payload.size() > frame.size())
        std::abort();

    QRS232Message dataRequest;
    const char args[2] = {char(data[0]), 0};
    dataRequest.buildDataFrame(quint16(0x0104 | (data[0] << 8)), 0x0082, args, 2);
    dataRequest.setExpectedAnswer(quint16(0x4109));
    QRS232Message shortRead;
    shortRead.buildShortFrame(0x0001, 0x02, data[0], 0, 0, 0, 0);
    QRS232Message shortWrite;
    shortWrite.buildShortFrame(0x0001, 0x01, data[0], 0, 0, 0, 0);
    for (const QRS232Message *request : {&dataRequest, &shortRead, &shortWrite}) {
        quint16 status = 0;
        const bool answers = request->checkAnswer(reply, &status);
        if (answers && parsed != 0)
            std::abort(); // a frame that does not parse answers nothing
    }

    // The request rebuilt from its bytes, as the link does for the last one.
    QInterfaceMessage plain(nullptr, frame);
    QRS232Message rebuilt(plain);
    rebuilt.setSequence(data[0] & 7);
    QRS232Message copy(reply);
    copy = rebuilt;
    return 0;
}
