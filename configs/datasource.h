#pragma once

// Where shown content comes from: the main window's data source, what the
// RC and parameters tables show, the header of the configuration tree.
enum DATA_SOURCE_T : int {
    DATA_SOURCE_NONE = 0,
    DATA_SOURCE_FILE = 1,
    DATA_SOURCE_MODEM = 2,
    // Only the table headers know it; nothing produces it.
    DATA_SOURCE_BACKUP = 3,
    // A control unit's own RC table or parameters.
    DATA_SOURCE_EXEDEV = 4,
};
