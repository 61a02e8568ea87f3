/*
 * Selects from a file's remote controls those that still have to be written into a set, keeping
 * the file's order.
 */
#include "configs/rcscriptfilter.h"

#include <algorithm>

QList<QRemoteControl> remote_controls_to_write(const QList<QRemoteControl> &file,
                                               const QList<QRemoteControl> &set)
{
    QList<QRemoteControl> toWrite;
    for (const QRemoteControl &rc : file) {
        const auto same = std::find_if(set.cbegin(), set.cend(), [&rc](const QRemoteControl &other) {
            return other.id() == rc.id() && other.system() == rc.system();
        });
        // A match by id and system is skipped when equal or in another group.
        if (same != set.cend() && (*same == rc || same->group() != rc.group()))
            continue;
        toWrite.append(rc);
    }
    return toWrite;
}
