#pragma once
// What tests reach in the updates beyond their interface: the update
// manager and the image loader they drive, the firmware file chosen last,
// the waits of a flashing shortened, and an installer marked for the exit.

#include "update/updates.h"

struct UpdatesTestHooks
{
    static QUpdateManager &manager(Updates &updates) { return updates.m_updateManager; }
    static const QFlashUpdater &flashUpdater(const Updates &updates) { return updates.m_flashUpdater; }
    // An image loaded as a flashing loads it.
    static QFlashUpdater &flashUpdater(Updates &updates) { return updates.m_flashUpdater; }
    static QString firmwareFile(const Updates &updates) { return updates.m_firmwareFile; }
    static void setFirmwareFile(Updates &updates, const QString &path) { updates.m_firmwareFile = path; }
    // How long a restarting device may take.
    static void setFlashApplyWait(Updates &updates, int ms) { updates.m_flashApplyWaitMs = ms; }
    // When the search for a restarted stick begins.
    static void setFlashSearchDelay(Updates &updates, int ms) { updates.m_flashSearchDelayMs = ms; }
    static void setRunUpdateOnExit(Updates &updates, bool on) { updates.m_runUpdateOnExit = on; }
};
