/*
 * Picks the answer to a request from a table of handlers keyed by command word, with the stick's
 * own checks in front. A request passes the busy test first, then the rights test, then the busy
 * rule for its command, and only then reaches a handler. A command that runs busy is parked in the
 * state, and the progress poll that completes it runs its handler late and returns that answer.
 * The responder itself holds just the table, so the progress of a run lives in the state that the
 * caller passes in.
 */
#include "sim/simresponder.h"

#include "sim/simaccesscommands.h"
#include "sim/simcodec.h"
#include "sim/simconfigcommands.h"
#include "sim/simflashcommands.h"
#include "sim/simjournalcommands.h"
#include "sim/simpairing.h"
#include "sim/simparamcommands.h"
#include "sim/simrccommands.h"
#include "sim/simrcsecrets.h"
#include "sim/simunitmemory.h"
#include "sim/simwords.h"

using namespace SimWords;

namespace {

// The progress goes into the high byte above the busy status, so progress 0x32 contributes 0x3200.
quint16 busyWord(quint8 progress)
{
    return quint16(MODEM_STATUS_BUSY | (progress << 8));
}

// Only the user level refuses anything here. The exception is tested last, so SimRcCommands is
// asked only about commands that are already on the list.
bool refusedAtThisLevel(const SimRequest &request, const SimState &state)
{
    return state.protection == SimState::ProtectionUser && state.needRights.contains(request.command)
           && !SimRcCommands::changesOnlyState(request, state);
}

} // namespace

SimResponder::SimResponder()
{
    // The key is the command word alone, so short and data requests share an entry, and a handler
    // that serves one kind has to test isShort itself.
    m_handlers[MODEM_COMMAND_IDENTIFY] = &SimResponder::identify;
    m_handlers[MODEM_COMMAND_GET_FUNCTIONS] = &SimResponder::functions;
    m_handlers[MODEM_COMMAND_GET_PROGRESS] = &SimResponder::progress;
    m_handlers[MODEM_COMMAND_READ_PARAM] = &SimParamCommands::read;
    m_handlers[MODEM_COMMAND_WRITE_PARAM] = &SimParamCommands::write;
    m_handlers[MODEM_COMMAND_GET_CONFIG_NUMBERS] = &SimConfigCommands::numbers;
    m_handlers[MODEM_COMMAND_READ_CONFIG_ITEM] = &SimConfigCommands::readItem;
    m_handlers[MODEM_COMMAND_SELECT_CONFIG] = &SimConfigCommands::select;
    m_handlers[MODEM_COMMAND_GET_FLASH_INFO] = &SimConfigCommands::flashInfo;
    m_handlers[MODEM_COMMAND_CREATE_CONFIG] = &SimConfigCommands::create;
    m_handlers[MODEM_COMMAND_DELETE_CONFIG] = &SimConfigCommands::remove;
    m_handlers[MODEM_COMMAND_WRITE_CONFIG_ITEM] = &SimConfigCommands::writeItem;
    m_handlers[MODEM_COMMAND_FORMAT_MEMORY] = &SimConfigCommands::format;
    m_handlers[MODEM_COMMAND_INIT_DEVICE] = &SimPairing::initDevice;
    m_handlers[MODEM_COMMAND_READ_RC_LIST] = &SimRcCommands::readFirst;
    m_handlers[MODEM_COMMAND_READ_NEXT_RC] = &SimRcCommands::readNext;
    m_handlers[MODEM_COMMAND_WRITE_RC] = &SimRcCommands::write;
    m_handlers[MODEM_COMMAND_DELETE_RC] = &SimRcCommands::remove;
    m_handlers[MODEM_COMMAND_GET_RC_MEMORY_HASH] = &SimRcCommands::tableHash;
    m_handlers[MODEM_COMMAND_SET_MODE] = &SimRcCommands::setMode;
    m_handlers[MODEM_COMMAND_FIND_RC] = &SimRcCommands::findRc;
    m_handlers[MODEM_COMMAND_GET_PRIVILEGES] = &SimAccessCommands::privileges;
    m_handlers[MODEM_COMMAND_AUTHORIZE] = &SimAccessCommands::authorize;
    m_handlers[MODEM_COMMAND_SET_PASSWORD] = &SimAccessCommands::setPassword;
    m_handlers[MODEM_COMMAND_COPY_RC_MEMORY] = &SimUnitMemory::copyRcMemory;
    m_handlers[MODEM_COMMAND_CLEAR_RC_MEMORY] = &SimUnitMemory::clearRcMemory;
    m_handlers[MODEM_COMMAND_RESET_PARAMS] = &SimUnitMemory::resetParams;
    m_handlers[MODEM_COMMAND_FLASH_BEGIN] = &SimFlashCommands::begin;
    m_handlers[MODEM_COMMAND_FLASH_BLOCK] = &SimFlashCommands::block;
    m_handlers[MODEM_COMMAND_FLASH_END] = &SimFlashCommands::end;
    m_handlers[MODEM_COMMAND_PROTECTION_CLEAR] = &SimAccessCommands::protectionClear;
    m_handlers[MODEM_COMMAND_GET_JOURNAL_SIZES] = &SimJournalCommands::sizes;
    m_handlers[MODEM_COMMAND_READ_JOURNAL] = &SimJournalCommands::block;
    m_handlers[MODEM_COMMAND_READ_RC_SECRETS] = &SimRcSecrets::read;
    m_handlers[MODEM_COMMAND_WRITE_RC_SECRETS] = &SimRcSecrets::write;
}

void SimResponder::setHandler(quint16 command, Handler handler)
{
    // An empty function has to be erased rather than stored: calling it would throw, while a
    // missing entry falls through to unhandled().
    if (handler)
        m_handlers[command] = std::move(handler);
    else
        m_handlers.erase(command);
}

bool SimResponder::hasHandler(quint16 command) const
{
    return m_handlers.count(command) != 0;
}

QByteArray SimResponder::answer(const SimRequest &request, SimState &state) const
{
    const bool isPoll = !request.isShort && request.command == MODEM_COMMAND_GET_PROGRESS;
    // Zero already counts as running, as startBusy() sets it; only a negative count means idle.
    if (state.busyPolls >= 0) {
        if (isPoll)
            return poll(request, state);
        // Busy with another command: nothing new is taken on.
        return status(request, busyWord(state.busyRule.progressAt(state.busyPolls)));
    }
    if (refusedAtThisLevel(request, state))
        return status(request, MODEM_STATUS_ACCESS_DENIED);
    // The rights were tested above, so a refused command does not start a run. A poll is exempt
    // even if a rule names it, because it is what moves a run forward.
    const auto rule = state.busy.constFind(request.command);
    if (!isPoll && rule != state.busy.cend() && rule->polls > 0)
        return startBusy(request, state, *rule);
    return handle(request, state);
}

// Hands everything that cannot start a run back to answer(), which repeats the tests and gives the
// usual busy, refused or plain answer.
QByteArray SimResponder::answerBusy(const SimRequest &request, SimState &state, const SimBusy &rule) const
{
    const bool isPoll = !request.isShort && request.command == MODEM_COMMAND_GET_PROGRESS;
    if (isPoll || state.busyPolls >= 0 || rule.polls <= 0 || refusedAtThisLevel(request, state))
        return answer(request, state);
    return startBusy(request, state, rule);
}

QByteArray SimResponder::startBusy(const SimRequest &request, SimState &state, const SimBusy &rule)
{
    // The whole request is kept, since its handler runs only when the last poll comes and needs
    // the original argument and payload.
    state.busyRequest = request;
    state.busyRule = rule;
    state.busyPolls = 0;
    return status(request, busyWord(rule.progressAt(0)));
}

QByteArray SimResponder::handle(const SimRequest &request, SimState &state) const
{
    const auto it = m_handlers.find(request.command);
    if (it == m_handlers.end())
        return unhandled(request, state);
    return it->second(request, state);
}

QByteArray SimResponder::poll(const SimRequest &request, SimState &state) const
{
    // Copies, because the state is set back to idle before they are used.
    const SimRequest running = state.busyRequest;
    const SimBusy rule = state.busyRule;
    // With polls at 3, the first two polls are answered busy and the third gets the result.
    ++state.busyPolls;
    if (state.busyPolls < rule.polls)
        return status(request, busyWord(rule.progressAt(state.busyPolls)));
    // Done: the poll gets the command's own answer.
    state.busyRequest = SimRequest();
    state.busyRule = SimBusy();
    // Idle must be restored before the handler runs, so that it works on a state without a run and
    // nothing it sets there is overwritten afterwards.
    state.busyPolls = -1;
    // A fixed final status replaces the handler, so the command then changes nothing.
    if (rule.finalStatus >= 0)
        return status(request, quint16(rule.finalStatus));
    // The handler sees the parked request, not the poll.
    return handle(running, state);
}

QByteArray SimResponder::identify(const SimRequest &request, SimState &state)
{
    if (!request.isShort)
        return unhandled(request, state);
    const quint16 word = MODEM_COMMAND_IDENTIFY_ANSWER;
    return SimCodec::shortFrame(request.address, quint8(word & 0xFF), quint8(word >> 8),
                                state.firmwareVersion, state.familyId, state.hardwareId,
                                state.softwareId);
}

QByteArray SimResponder::functions(const SimRequest &request, SimState &state)
{
    if (!request.isShort)
        return unhandled(request, state);
    const quint16 word = MODEM_COMMAND_FUNCTIONS;
    return SimCodec::shortFrame(request.address, quint8(word & 0xFF), quint8(word >> 8),
                                state.functionInfo, state.functionFlags, 0, 0);
}

QByteArray SimResponder::progress(const SimRequest &request, SimState &state)
{
    // Reached only while nothing runs: whatever ran is done.
    if (request.isShort)
        return unhandled(request, state);
    return status(request, MODEM_STATUS_OK);
}

QByteArray SimResponder::unhandled(const SimRequest &request, const SimState &state)
{
    return status(request, state.unhandledStatus);
}

QByteArray SimResponder::status(const SimRequest &request, quint16 word)
{
    // A short answer is built with the request's address, a data answer with its argument.
    if (request.isShort)
        return SimCodec::shortStatusFrame(word, request.address);
    return SimCodec::statusFrame(word, request.argument);
}

QByteArray SimResponder::badData(const SimRequest &request)
{
    return status(request, MODEM_STATUS_BAD_DATA);
}
