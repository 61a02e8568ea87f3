// The firmware-image reader: any bytes as an image file, for each target.
// A refused image leaves nothing loaded; a loaded one hands out exactly its
// frames, each a well-formed data frame.

#include "fuzzsupport.h"
#include "link/qrs232message.h"
#include "update/qflashupdater.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    if (size < 1)
        return 0;
    const QString path = FuzzSupport::writeScratch(data + 1, size - 1, QStringLiteral("image.bin"));
    const int target = data[0] % 3;
    const uchar unit = uchar(data[0] >> 2);
    QFlashUpdater updater(nullptr, QString(), target, unit);
    const bool loaded = updater.loadImage(path, target, unit);
    if (!loaded && updater.messageCount() != 0)
        std::abort();
    bool ok = false;
    QRS232Message frame = updater.firstMessage(&ok);
    if (ok != loaded)
        std::abort();
    int seen = 0;
    while (ok) {
        ++seen;
        QRS232Message check(frame);
        if (check.parse() != 0 || !check.isDataFrame)
            std::abort();
        frame = updater.nextMessage(&ok);
    }
    if (seen != updater.messageCount())
        std::abort();
    return 0;
}
