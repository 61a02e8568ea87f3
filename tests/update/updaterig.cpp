/*
 * Turns an update manager's signals into counts and lists that a test can read, and fills part
 * records from plain values. Queued signals are counted only once the test's event loop runs, so
 * wait before reading the totals.
 */
#include "updaterig.h"

UpdateOutcome::UpdateOutcome(QUpdateManager &manager)
{
    // This object lives on the test's thread: the worker's signals arrive queued.
    connect(&manager, &QUpdateManager::finishedOk, this, [this] { ++ok; });
    connect(&manager, &QUpdateManager::finishedWithError, this, [this] { ++error; });
    connect(&manager, &QUpdateManager::finishedShortCheck, this,
            [this](const QString &title, const QString &text) { shortChecks.append({title, text}); });
    connect(&manager, &QUpdateManager::downloadProgress, this,
            [this](int received, int total) { progress.append({received, total}); });
    connect(&manager, &QUpdateManager::send_log_message, this, [this](const QString &line) { log.append(line); });
}

Part makePart(int kind, const QString &version, int hardId, int softId, int address)
{
    Part p;
    p.kind = kind;
    p.currentVersion = version;
    // The ids keep only their low eight bits: 256 becomes 0 and -1 becomes 255.
    p.hardId = quint8(hardId);
    p.softId = quint8(softId);
    p.address = address;
    return p;
}
