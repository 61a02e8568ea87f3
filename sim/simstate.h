#pragma once
// What the simulated stick knows about itself. Tests set it up before the
// program asks and read it back afterwards; the stick's answers come from here.

#include "sim/simbusy.h"
#include "sim/simflashslot.h"
#include "sim/simlinkset.h"
#include "sim/simparamset.h"
#include "sim/simrcset.h"
#include "sim/simrequest.h"
#include "sim/simunit.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>

struct SimState
{
    enum Protection {
        ProtectionNone,  // no administrator password
        ProtectionUser,  // password set, restricted
        ProtectionAdmin  // password set, administrator logged in
    };

    // The version in wire order: firmware version number, family id,
    // hardware id, software id. The family id of this stick is 0x58.
    quint8 firmwareVersion = 0x05;
    quint8 familyId = 0x58;
    quint8 hardwareId = 0x01;
    quint8 softwareId = 0x60;

    // Byte 9 and byte 10 (the function bits) of the functions answer.
    // Bit 0x04: the stick keeps an RC-table hash per control unit.
    quint8 functionInfo = 0x00;
    quint8 functionFlags = 0x00;

    // RC places of the stick.
    quint16 memFree = 870;
    quint16 memTotal = 1000;
    // RC places answered for the current RC set while none is chosen; a
    // chosen set answers its own places and RCs.
    quint16 configMemFree = 120;
    quint16 configMemTotal = 200;
    // Answer the memory read with the short memory answer instead of the
    // parameter value; the stick may do either.
    bool memoryAsShortAnswer = false;

    quint8 remoteConnect = 0;

    // Configurations by their number within the kind: RC sets 0 to 254,
    // parameter sets 0 to 15, control units 0 to 15, stand-alone sets 0 to
    // 63. Others are kept but never listed nor found.
    QMap<int, SimRcSet> rcSets;
    QMap<int, SimParamSet> paramSets;
    QMap<int, SimUnit> units;
    QMap<int, SimLinkSet> linkSets;
    // Stored firmware images by slot; the other slots below flashSlotCount are empty.
    QMap<int, SimFlashSlot> flashSlots;
    int flashSlotCount = 16;

    // The current configuration of each kind, chosen with the select
    // command; -1 none. The current control unit is the one that requests
    // for "the control unit" reach.
    int currentRcSet = -1;
    int currentParamSet = -1;
    int currentUnit = -1;
    int currentLinkSet = -1;

    // Access control. At the user level the commands in needRights are
    // refused with status 9, but for the RC write that only blocks or
    // activates an RC (SimRcCommands); the password (UTF-8, as on the wire)
    // logs in.
    Protection protection = ProtectionNone;
    QByteArray password;
    QSet<quint16> needRights = commandsNeedingRights();

    // What the access commands answer beyond the level itself. A non-empty
    // privilegesAnswer is sent as the privileges payload instead of the
    // level's byte (odd values, two bytes, ...). The forgotten-password
    // reset needs the current control unit; its polls take resetPolls in
    // turn (the last one repeats), and the answer 0 drops the password.
    QByteArray privilegesAnswer;
    QList<quint8> resetPolls = {0};
    int resetPollsAnswered = 0;

    // Commands that answer busy first (see SimBusy), by command word.
    QMap<quint16, SimBusy> busy;

    // Status word for requests the stick has no answer for.
    quint16 unhandledStatus = 0x0005;

    // Kept by the stick while it answers: the busy command running (none
    // when busyPolls < 0) and how far the RC lists have been handed out
    // (0 the current set, 1 the current unit's table).
    SimRequest busyRequest;
    SimBusy busyRule;
    int busyPolls = -1;
    int rcCursor[2] = {0, 0};

    // Firmware flashing (flash begin, blocks, end). The transfer in progress
    // and every image taken whole, in order. After an image for the stick or
    // a control unit the device restarts with the image's version, or with
    // its old one when flashKeepsVersion is set. A control unit stops
    // answering after flashUnitSilentAfter blocks (-1: never).
    struct FlashTransfer
    {
        int target = -1; // target word of the begin frame; -1 none begun
        QByteArray begin; // the begin frame's 15 payload bytes
        quint32 nextBlock = 0;
        QList<QPair<quint32, QByteArray>> blocks; // address, data
    };
    FlashTransfer flashTransfer;
    QList<FlashTransfer> flashedImages;
    bool flashKeepsVersion = false;
    int flashUnitSilentAfter = -1;

    // Remote-control work: the stick's operating mode (1 normal, 2 listening
    // for a new RC, 8 its own listening), and the RCs it will report as heard
    // while listening, one per poll, oldest first (a test pushes them).
    struct HeardRemote
    {
        quint32 id = 0;
        quint16 group = 0;
        quint8 system = 2;
        quint8 rcClass = 0;
        QString owner;
    };
    quint8 mode = 1;
    QList<HeardRemote> heard;
    // For people trying the stick out: with nothing queued, every
    // hearNewAfter-th poll in a row hears a new RC (serials from
    // nextHeardId on, Tessel, group 1); 0 never.
    int hearNewAfter = 0;
    int quietPolls = 0;
    quint32 nextHeardId = 0x00F00001;

    // --- Configuration changes and pairing ---
    // Answers to the pairing requests, in turn: [state][unit number]. Once
    // they are used up, a search for a new unit pairs one at the lowest free
    // number (state 2; state 0 while all 16 are taken) and pairing a known
    // unit again finds the current unit (state 1; state 0 without one).
    // A unit reported paired (state 2) is added to the units with the
    // identifier pairedUnitId plus its number.
    QList<QByteArray> pairingAnswers;
    quint32 pairedUnitId = 0x00D00000;

    // --- Additional RC data ---
    // One opaque blob, handed out in parts of rcSecretsPartSize bytes from
    // the read's start on; an empty part ends a read. rcSecretsEndAfter >= 0
    // ends every read early with an empty part after that many parts. A
    // write's first chunk starts the blob again, each further one appends;
    // rcSecretsRefuseChunk >= 0 refuses that chunk (0 the first) with bad
    // data. Per RC the stick answers what it holds under (system << 32 | id),
    // in the order asked; rcSecretsRefuseBatch >= 0 refuses that batch.
    // rcSecretsEndless never ends a read: past its end the blob starts over.
    QByteArray rcSecrets;
    int rcSecretsPartSize = 100;
    int rcSecretsEndAfter = -1;
    bool rcSecretsEndless = false;
    int rcSecretsRefuseChunk = -1;
    int rcSecretsRefuseBatch = -1;
    QMap<quint64, QByteArray> rcSecretsByRc;
    int rcSecretsReadAt = 0;
    int rcSecretsPartsSent = 0;
    int rcSecretsChunks = 0;
    int rcSecretsBatches = 0;

    QByteArray versionBytes() const;
    // The 44 presence bytes of the configuration-number answer.
    QByteArray configNumbers() const;
    // 0 no password, 1 user level, 3 administrator.
    quint8 privilegesByte() const;
    // The current control unit when the stick reaches it; otherwise null
    // and *status the word the stick answers instead: 7 when no unit is
    // chosen or it is silent, its errorStatus when it fails.
    SimUnit *reachUnit(quint16 *status);
    // Sets a password and the level in one go; ProtectionNone clears it.
    void protect(Protection level, const QByteArray &newPassword = QByteArray());

    // What pulling the stick out loses: the running busy command, the RC-list
    // positions and an administrator's log-in.
    void powerLoss();

    // The commands that change the stick or the control units.
    static QSet<quint16> commandsNeedingRights();
};
