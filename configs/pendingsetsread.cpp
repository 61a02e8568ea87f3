#include "configs/pendingsetsread.h"

#include "configs/qconfigregistry.h"
#include "stick/sticksession.h"

#include <QVector>

bool readPendingSetsKeepingCurrent(const QConfigRegistry &registry, StickSession &stick, MODEM_OPERATION_LIST_T list)
{
    // Only the kinds where the read will select a set other than the
    // program's current one need it selected again. Parameter sets are read
    // only by the list that loads everything not loaded yet.
    QVector<QConfiguration::CONFIG_TYPE_T> contentTypes{QConfiguration::CONFIG_TYPE_RC};
    if (list == MODEM_OPERATION_LIST_LOAD_UNSYNCED)
        contentTypes.append(QConfiguration::CONFIG_TYPE_PARAMS);
    QVector<QConfiguration::CONFIG_TYPE_T> moved;
    for (const QConfiguration::CONFIG_TYPE_T type : contentTypes) {
        const QConfiguration *current = registry.currentConfiguration(type);
        if (!current)
            continue;
        for (const QConfiguration *c : registry.configurationsOfType(type))
            if (c != current && c->syncState == CONFIG_SYNC_PENDING) {
                moved.append(type);
                break;
            }
    }

    const bool read = stick.run_modem_operation_list(list);
    bool back = true;
    for (const QConfiguration::CONFIG_TYPE_T type : qAsConst(moved)) {
        const QConfiguration *current = registry.currentConfiguration(type);
        if (current && stick.modem().connected()
            && !stick.select_current_configuration(uchar(type), current->number))
            back = false;
    }
    return read && back;
}
