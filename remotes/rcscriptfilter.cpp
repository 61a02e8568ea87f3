#include "remotes/rcscriptfilter.h"

#include <QHash>

quint64 rc_id_and_system(const QRemoteControl &rc)
{
    return quint64(rc.id()) | (quint64(quint8(rc.system())) << 32);
}

QList<QRemoteControl> remote_controls_to_write(const QList<QRemoteControl> &file,
                                               const QList<QRemoteControl> &set)
{
    // The first RC of the set for each id and system, found once: a file
    // may list as many RCs as a stick has places.
    QHash<quint64, int> first;
    first.reserve(set.size());
    for (int i = set.size() - 1; i >= 0; --i)
        first.insert(rc_id_and_system(set.at(i)), i);
    QList<QRemoteControl> toWrite;
    for (const QRemoteControl &rc : file) {
        const auto same = first.constFind(rc_id_and_system(rc));
        if (same != first.constEnd()) {
            const QRemoteControl &held = set.at(same.value());
            if (held == rc || held.group() != rc.group())
                continue;
        }
        toWrite.append(rc);
    }
    return toWrite;
}
