#pragma once
// What tests reach in the remote controls beyond their interface: the photo
// store and its cache, the RCs a read or a change holds, the additional RC
// data and its lowered bound, forced table states, the list reader's
// counters and one of its answers, the batch read of the additional data,
// the context menu and the shortcuts.

#include "remotes/remotecontrols.h"

#include <QByteArray>
#include <QList>
#include <QMenu>
#include <QShortcut>
#include <QStringList>

class QDatabase_Manager;
class QRCPhotoCache;

struct RemoteControlsTestHooks
{
    static QDatabase_Manager *database(RemoteControls &r) { return r.m_database; }
    static QRCPhotoCache *photoCache(RemoteControls &r) { return r.m_photoCache; }

    static QList<QRemoteControl> &pendingRcs(RemoteControls &r) { return r.m_pendingRcs; }
    static QByteArray &rcSecretsData(RemoteControls &r) { return r.m_rcSecretsData; }
    static int &rcSecretsLimit(RemoteControls &r) { return r.m_rcSecretsLimit; }
    static int &tableKind(RemoteControls &r) { return r.m_tableKind; }
    static QStringList &knownOwners(RemoteControls &r) { return r.m_knownOwners; }
    static int &lastTooltipRow(RemoteControls &r) { return r.m_lastTooltipRow; }
    static int &listReceived(RemoteControls &r) { return r.m_listReceived; }
    static int &listExpected(RemoteControls &r) { return r.m_listExpected; }

    static void rcListAnswer(RemoteControls &r, bool dataFrame, quint16 command, quint16 status,
                             const QByteArray &payload)
    {
        r.rc_list_answer(dataFrame, command, status, payload);
    }
    static bool requestModemRcSecrets(RemoteControls &r, bool first) { return r.request_modem_rc_secrets(first); }
    // An identification under way: what the stick hears is taken as it
    // takes it (until the connection is cut).
    static QMetaObject::Connection listenForFoundRc(RemoteControls &r)
    {
        return QObject::connect(&r, &RemoteControls::signal_rc_found, &r, &RemoteControls::rc_found);
    }

    static QMenu *contextMenu(RemoteControls &r) { return r.m_contextMenu; }
    static QShortcut *shortcutAdd(RemoteControls &r) { return r.m_shortcuts.add; }
    static QShortcut *shortcutEdit(RemoteControls &r) { return r.m_shortcuts.edit; }
    static QShortcut *shortcutDelete(RemoteControls &r) { return r.m_shortcuts.remove; }
    static QShortcut *shortcutFind(RemoteControls &r) { return r.m_shortcuts.find; }
    static QShortcut *shortcutActivate(RemoteControls &r) { return r.m_shortcuts.activate; }
    static QShortcut *shortcutBlock(RemoteControls &r) { return r.m_shortcuts.block; }
};
