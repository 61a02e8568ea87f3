// The database and remote-control file readers: any bytes as a file. Every
// reader (database, remote-control file, file kind) must give what Qt's
// document of the whole text says under the rules for loading: accept or
// refuse, what is loaded, converted and told. And whatever a reader loads,
// saved by the program and read back, must be what it first read.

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
