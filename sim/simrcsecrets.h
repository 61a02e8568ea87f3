#pragma once
// The additional RC data the stick keeps: read whole in parts, read per RC
// in batches of RC keys, written in chunks.

#include "sim/simrequest.h"
#include "sim/simstate.h"

#include <QByteArray>

class SimRcSecrets
{
public:
    // Argument 2 starts a whole read, 0 goes on; 10 and 8 carry RC keys
    // (system byte, u32 id) of a first and a further per-RC batch.
    static QByteArray read(const SimRequest &request, SimState &state);
    // Argument 2 starts the blob with this chunk, 0 appends it.
    static QByteArray write(const SimRequest &request, SimState &state);

    static quint64 key(quint8 system, quint32 id) { return (quint64(system) << 32) | id; }
};
