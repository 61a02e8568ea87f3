// The database and remote-control file readers: any bytes as a file. Every
// reader (database, remote-control file, file kind) must give what the
// whole text parsed into one document says: accept or refuse, the message
// and the place of the first fault, what is loaded and what is told; and
// rapidjson's own document must agree whether the text is JSON at all.

#include "fuzzsupport.h"
#include "model/dbfilereference.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    const QString differences = dbreference::differences(FuzzSupport::bytes(data, size), FuzzSupport::scratchDir().path());
    if (!differences.isEmpty()) {
        std::fprintf(stderr, "%s\n", differences.toUtf8().constData());
        std::abort();
    }
    return 0;
}
