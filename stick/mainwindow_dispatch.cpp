#include "app/mainwindow.h"

#include "app/quserprompt.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/qrclogwidget.h"
#include "diagnostics/qrssiplotter.h"
#include "link/qinterface_manager.h"
#include "link/qrs232message.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qexeflashconfiguration.h"
#include "model/qlinkconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/rcstate.h"

#include <QColor>
#include <QDateTime>
#include <QListWidgetItem>
#include <QMetaObject>
#include <QTime>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr quint16 noStatus = 0xFFFF;
constexpr int progressPollMs = 1000;
constexpr int protectionPollMs = 500;
constexpr int flashSlotCount = 16;
constexpr int journalEntrySize = QExeDevLog::EXDEV_LOG_ENTRY_T::Size;

using T = QModem::MODEM_TRANSACTION_T;

// One frame judged against the request it answers. Everything lives on this
// call's stack, so a frame judged from inside a message box opened while
// judging another one needs no lock.
class Dispatch
{
public:
    Dispatch(MainWindow &window, const QByteArray &frame, const QInterfaceMessage &last)
        : w(window), reply(nullptr, frame), request(last)
    {
    }

    void run();

private:
    // Step results.
    void result(MODEM_ANSWER_RESULT_T r, quint16 status) { w.process_transaction_result(r, status); }
    void ok() { result(MODEM_ANSWER_RESULT_OK, noStatus); }
    void error(quint16 status) { result(MODEM_ANSWER_RESULT_ERROR, status); }
    void unitSilent() { result(MODEM_ANSWER_RESULT_DEVICE_NO_ANSWER, noStatus); }
    void accessDenied() { result(MODEM_ANSWER_RESULT_ACCESS_DENIED, noStatus); }
    // Not the answer this transaction waits for.
    void wrongKind() { error(s); }
    // A further request of this exchange could not go out: nothing would
    // ever answer it, so the step fails now.
    void followUpFailed()
    {
        w.interface_manager->stop_command();
        emit w.signal_modem_operation_fail();
    }

    bool isData(quint16 word) const { return reply.isDataFrame && reply.commandWord == word; }
    bool isShort(quint16 word) const { return !reply.isDataFrame && reply.commandWord == word; }
    // Bytes beyond the payload read as 0; every branch checks the length
    // before it trusts a field.
    quint8 p(int i) const { return i >= 0 && i < payload.size() ? quint8(payload.at(i)) : 0; }
    quint16 u16(int i) const { return quint16(p(i) | (p(i + 1) << 8)); }
    quint32 u32(int i) const { return quint32(u16(i)) | (quint32(u16(i + 2)) << 16); }
    bool fromUnit() const { return (reply.argumentWord & 1) != 0; }
    bool sameParamId() const
    {
        return request.payload().size() >= 2 && payload.size() >= 3
            && payload.left(2) == request.payload().left(2);
    }

    QConfigTreeWidget *tree() const { return w.config_tree; }
    QExeDeviceConfiguration *currentUnit() const { return currentExeDevice(tree()); }
    QConfiguration *configuration(int type, quint8 number) const
    {
        return tree() ? tree()->configuration(QConfiguration::CONFIG_TYPE_T(type), number) : nullptr;
    }

    void statusPath();
    void busy();
    void modemMemory();
    void deviceMemory();
    void parameter();
    void parameterValues();
    void deviceRcHash();
    void configNumbers();
    void item(bool accepted, const std::function<void(QConfiguration *)> &store,
              const std::function<bool()> &next, int skipType);
    void paramsDeviceType();
    void rcRecord();
    void rcFound();
    void privileges();
    void functions();
    void protectionClear();
    void pairing();
    void sniffer();
    void rssi();
    void secretsByRc();
    void secrets();
    void writeSecrets();
    void flashInfo();
    void journalSizes();
    void journalData();

    MainWindow &w;
    QRS232Message reply;
    QRS232Message request;
    QByteArray payload;
    quint16 s = noStatus;
};

void Dispatch::run()
{
    const int parsed = reply.parse();
    const T t = w.modem.currentTransaction();
    // Nobody waits (or the port search reads its own answers): whatever
    // came, even from a device that is no stick, is nobody's answer.
    if (t == QModem::MODEM_TRANSACTION_NONE || t == QModem::MODEM_TRANSACTION_AUTOCONNECT)
        return;
    if (parsed != 0) {
        error(noStatus);
        return;
    }
    request.checkAnswer(reply, &s);
    payload = reply.payload();

    switch (t) {
    case QModem::MODEM_TRANSACTION_GET_MODEM_MEMORY:
        modemMemory();
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_MEMORY:
        deviceMemory();
        return;
    case QModem::MODEM_TRANSACTION_GET_PARAM:
        parameter();
        return;
    case QModem::MODEM_TRANSACTION_READ_DEVICE_PARAMS:
    case QModem::MODEM_TRANSACTION_READ_CONFIG_PARAMS:
        parameterValues();
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_RC_HASH:
        deviceRcHash();
        return;
    case QModem::MODEM_TRANSACTION_GET_CONFIG_NUMBERS:
        configNumbers();
        return;
    case QModem::MODEM_TRANSACTION_GET_CONFIG_NAMES:
        item(payload.size() > 2 && p(2) == MODEM_CONFIG_ITEM_NAME && p(0) <= 4,
             [this](QConfiguration *c) { c->setNameFromBytes(payload.mid(3)); },
             [this] { return w.request_modem_config_names(); }, -1);
        return;
    case QModem::MODEM_TRANSACTION_GET_STANDALONE_LINKS:
        item(payload.size() >= 6 && p(2) == MODEM_CONFIG_ITEM_LINKS && p(0) == QConfiguration::CONFIG_TYPE_LINK,
             [this](QConfiguration *c) {
                 if (auto *link = dynamic_cast<QLinkConfiguration *>(c))
                     link->links = {p(3), p(4), p(5)};
             },
             [this] { return w.request_modem_config_links(false); }, QConfiguration::CONFIG_TYPE_LINK);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_LINKS:
        item(payload.size() >= 4 && p(2) == MODEM_CONFIG_ITEM_DEVICE_RC_SET
                 && p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [this](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->rcLink = p(3);
             },
             [this] { return w.request_modem_config_links(true); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_HASHES:
        item((payload.size() == 3 || payload.size() == 11) && p(2) == MODEM_CONFIG_ITEM_DEVICE_HASH
                 && p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [this](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->rcTableHash = payload.size() == 11 ? payload.mid(3, 8) : QByteArray();
             },
             [this] { return w.request_modem_exdev_inner_hashes(); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_GET_DEVICE_IDS:
        item(payload.size() == 7 && p(2) == MODEM_CONFIG_ITEM_DEVICE_ID
                 && p(0) == QConfiguration::CONFIG_TYPE_EXEDEV,
             [this](QConfiguration *c) {
                 if (auto *unit = dynamic_cast<QExeDeviceConfiguration *>(c))
                     unit->id = u32(3);
             },
             [this] { return w.request_modem_exedev_ids(); }, QConfiguration::CONFIG_TYPE_EXEDEV);
        return;
    case QModem::MODEM_TRANSACTION_GET_PARAMS_DEVTYPE:
        paramsDeviceType();
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_LIST:
    case QModem::MODEM_TRANSACTION_READ_DEVICE_RC_LIST:
        rcRecord();
        return;
    case QModem::MODEM_TRANSACTION_FIND_RC:
        rcFound();
        return;
    case QModem::MODEM_TRANSACTION_ADD_RC:
        // The wizard's listening polls are read as in identification; its
        // mode requests are answered with a status.
        if (request.isDataFrame && request.commandWord == MODEM_COMMAND_FIND_RC)
            rcFound();
        else
            statusPath();
        return;
    case QModem::MODEM_TRANSACTION_GET_PRIVILEGES:
        privileges();
        return;
    case QModem::MODEM_TRANSACTION_GET_FUNCTIONS:
        functions();
        return;
    case QModem::MODEM_TRANSACTION_PROTECTION_CLEAR:
        protectionClear();
        return;
    case QModem::MODEM_TRANSACTION_INIT_DEVICE:
        pairing();
        return;
    case QModem::MODEM_TRANSACTION_SNIFFER:
        sniffer();
        return;
    case QModem::MODEM_TRANSACTION_RSSI:
        rssi();
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC:
        secretsByRc();
        return;
    case QModem::MODEM_TRANSACTION_READ_RC_SECRETS:
        secrets();
        return;
    case QModem::MODEM_TRANSACTION_WRITE_RC_SECRETS:
        writeSecrets();
        return;
    case QModem::MODEM_TRANSACTION_GET_FLASH_INFO:
        flashInfo();
        return;
    case QModem::MODEM_TRANSACTION_GET_JOURNAL_SIZES:
        journalSizes();
        return;
    case QModem::MODEM_TRANSACTION_READ_JOURNAL:
        journalData();
        return;
    default:
        statusPath();
        return;
    }
}

// Transactions whose requests are answered with a status word.
void Dispatch::statusPath()
{
    // A status the stick sends on its own answers nothing we asked.
    if (!request.hasExpectedAnswer())
        return;
    if (reply.isDataFrame ? reply.commandWord != MODEM_COMMAND_STATUS
                          : reply.commandWord != MODEM_COMMAND_SHORT_STATUS) {
        error(noStatus);
        return;
    }
    if (!request.checkAnswer(reply, &s)) {
        if ((s & 0xFF) == MODEM_STATUS_DEVICE_NO_ANSWER)
            unitSilent();
        else
            error(s & 0xFF);
        return;
    }
    if ((s & 0xFF) == MODEM_STATUS_BUSY) {
        busy();
        return;
    }
    if (s == MODEM_STATUS_ACCESS_DENIED)
        accessDenied();
    else
        ok();
}

// The stick is still working on the request: ask again in a second, and
// show how far it has got when it says so. The transaction keeps waiting.
void Dispatch::busy()
{
    const T t = w.modem.currentTransaction();
    MainWindow *window = &w;
    QTimer::singleShot(progressPollMs, window, [window, t] {
        // A poll armed for a request that has ended meanwhile would be read
        // as the answer of whatever came next.
        if (window->modem.currentTransaction() == t)
            window->request_modem_progress();
    });
    // The figure is the stick's own for this request, not a step count.
    if (s >> 8)
        emit w.signal_modem_request_progress(s >> 8);
}

void Dispatch::modemMemory()
{
    if (isShort(MODEM_COMMAND_MEMORY)) {
        w.modem.setMemFree(reply.statusWord);
        w.modem.setMemTotal(reply.argumentWord);
        ok();
        return;
    }
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (payload.size() != 6 || (u16(0) != MODEM_PARAM_MEMORY && u16(0) != MODEM_PARAM_CONFIG_MEMORY)
        || fromUnit()) {
        error(noStatus);
        return;
    }
    w.modem.setMemFree(u16(2));
    w.modem.setMemTotal(u16(4));
    ok();
}

void Dispatch::deviceMemory()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (payload.size() < 10 || u16(0) != MODEM_PARAM_MEMORY || !fromUnit()) {
        error(noStatus);
        return;
    }
    if (QExeDeviceConfiguration *unit = currentUnit()) {
        unit->rcFree = u16(2);
        unit->rcCapacity = u16(4);
        unit->memoryWord3 = u16(6);
        unit->memoryWord4 = u16(8);
    }
    ok();
}

// The version of the stick or of a control unit, and the stick's
// remote-connect setting.
void Dispatch::parameter()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (!sameParamId()) {
        error(noStatus);
        return;
    }
    switch (u16(0)) {
    case MODEM_PARAM_VERSION:
        if (payload.size() != 6) {
            error(noStatus);
            return;
        }
        if (!fromUnit()) {
            w.modem.setVersion(modemVersionFromWire(payload.mid(2, 4)));
            w.update_set_parts();
            if (!w.modem.isVersionAccepted())
                QUserPrompt::warning(&w, MainWindow::tr("Ошибка"),
                                     MainWindow::tr("Ошибка применения новой прошивки на USB-stick"));
        } else {
            if (auto *unit = exeDevice(tree(), quint8(w.current_step & 0xFF)))
                unit->setVersion(payload.mid(2, 4));
            w.update_set_parts();
        }
        ok();
        return;
    case MODEM_PARAM_REMOTE_CONNECT:
        if (payload.size() != 3) {
            error(noStatus);
            return;
        }
        w.show_remote_connect_mode(p(2) != 0);
        ok();
        return;
    default:
        ok();
        return;
    }
}

// One parameter value of a set being read; the next is asked for until
// every parameter has its value.
void Dispatch::parameterValues()
{
    if (!isData(MODEM_COMMAND_PARAM_VALUE)) {
        wrongKind();
        return;
    }
    if (!sameParamId()) {
        error(noStatus);
        return;
    }
    const QByteArray id = payload.left(2);
    int index = -1;
    for (int i = 0; i < w.pending_blocks.size(); ++i) {
        const QByteArray &block = w.pending_blocks.at(i);
        if (block.size() > 1 && block.left(2) == id) {
            index = i;
            break;
        }
    }
    if (index < 0 || w.pending_blocks.at(index).size() != 2) {
        error(noStatus);
        return;
    }
    w.pending_blocks[index].append(char(p(2)));

    for (const QByteArray &block : qAsConst(w.pending_blocks)) {
        if (block.size() == 2) {
            emit w.signal_modem_operation_single();
            if (!w.request_device_param(quint16(quint8(block.at(0)) | (quint8(block.at(1)) << 8))))
                followUpFailed();
            return;
        }
    }
    ok();
}

void Dispatch::deviceRcHash()
{
    if (!isData(MODEM_COMMAND_RC_MEMORY_HASH)) {
        wrongKind();
        return;
    }
    QExeDeviceConfiguration *unit = currentUnit();
    if (!unit || payload.size() != QRemoteControlsConfiguration::HashSize) {
        error(noStatus);
        return;
    }
    unit->rcTableHash = payload;
    ok();
}

// Which configurations the stick holds: the registry is filled anew.
void Dispatch::configNumbers()
{
    if (!isData(MODEM_COMMAND_CONFIG_NUMBERS)) {
        wrongKind();
        return;
    }
    if (payload.size() != MODEM_CONFIG_NUMBERS_SIZE || !tree()) {
        error(noStatus);
        return;
    }
    for (int type = 0; type < QConfiguration::TypeCount; ++type)
        tree()->clearConfigurations(QConfiguration::CONFIG_TYPE_T(type));
    for (const ModemConfigNumberRange &range : MODEM_CONFIG_NUMBER_RANGES) {
        for (int n = 0; n <= range.last; ++n) {
            if (!modemConfigNumberPresent(payload, range.start, n))
                continue;
            const auto number = quint8(n);
            std::unique_ptr<QConfiguration> made;
            switch (range.type) {
            case QConfiguration::CONFIG_TYPE_RC:
                made = std::make_unique<QRemoteControlsConfiguration>(number);
                break;
            case QConfiguration::CONFIG_TYPE_PARAMS:
                made = std::make_unique<QDeviceParamsConfiguration>(
                    number, QString(), QDeviceParamsConfiguration::NoDeviceType);
                break;
            case QConfiguration::CONFIG_TYPE_LINK:
                made = std::make_unique<QLinkConfiguration>(number);
                break;
            default:
                made = std::make_unique<QExeDeviceConfiguration>(number);
                break;
            }
            tree()->addConfiguration(QConfiguration::CONFIG_TYPE_T(range.type), std::move(made));
        }
    }
    ok();
}

// One configuration item of the catalogue; the next configuration still
// waiting is asked for until none is left.
void Dispatch::item(bool accepted, const std::function<void(QConfiguration *)> &store,
                    const std::function<bool()> &next, int skipType)
{
    if (!isData(MODEM_COMMAND_CONFIG_ITEM)) {
        wrongKind();
        return;
    }
    if (!accepted) {
        error(noStatus);
        return;
    }
    if (QConfiguration *c = configuration(p(0), p(1))) {
        store(c);
        if (c->syncState == CONFIG_SYNC_PENDING || c->syncState == CONFIG_SYNC_ACTIVE)
            emit w.signal_modem_operation_single();
        c->syncState = CONFIG_SYNC_DONE;
    }
    if (next())
        return;
    if (skipType >= 0 && tree()) {
        for (QConfiguration *c : tree()->configurationsOfType(QConfiguration::CONFIG_TYPE_T(skipType)))
            if (c->syncState != CONFIG_SYNC_DONE)
                c->syncState = CONFIG_SYNC_SKIPPED;
    }
    ok();
}

void Dispatch::paramsDeviceType()
{
    if (!isData(MODEM_COMMAND_CONFIG_ITEM)) {
        wrongKind();
        return;
    }
    const QByteArray asked = request.payload();
    if (payload.size() != 4 || p(2) != MODEM_CONFIG_ITEM_DEVICE_TYPE
        || p(0) != QConfiguration::CONFIG_TYPE_PARAMS || asked.size() < 2 || p(1) != quint8(asked.at(1))) {
        error(noStatus);
        return;
    }
    auto *set = dynamic_cast<QDeviceParamsConfiguration *>(
        configuration(QConfiguration::CONFIG_TYPE_PARAMS, p(1)));
    if (!set) {
        error(noStatus);
        return;
    }
    set->deviceType = w.device_types.count(p(3)) == 1 ? int(p(3)) : QDeviceParamsConfiguration::NoDeviceType;
    ok();
}

void Dispatch::rcRecord()
{
    // The RC-list reader owns the list: it drops repeats, keeps its dialog's
    // maximum ahead of the records and asks about a short list.
    w.rc_list_answer(reply.isDataFrame, reply.commandWord, s, payload);
}

void Dispatch::rcFound()
{
    if (!isData(MODEM_COMMAND_RC_FOUND)) {
        error(s & 0xFF);
        return;
    }
    if (payload.size() < 8 || u32(0) == 0xFFFFFFFFu) {
        emit w.signal_rc_found(0xFFFFFFFFu, 0, QRemoteControl::RC_SYSTEM_T(0), 0, QString());
        return;
    }
    QString owner;
    if (payload.size() > 8) {
        QByteArray text = payload.mid(8);
        const int zero = text.indexOf('\0');
        if (zero >= 0)
            text.truncate(zero);
        owner = QString::fromUtf8(text);
    }
    emit w.signal_rc_found(u32(0), u16(4), QRemoteControl::toSystem(p(6)), p(7), owner);
}

void Dispatch::privileges()
{
    if (!isData(MODEM_COMMAND_PRIVILEGES)) {
        wrongKind();
        return;
    }
    if (payload.size() == 1) {
        switch (p(0)) {
        case 0:
        case 2:
            w.modem.setProtectionMode(QModem::MODEM_PROTECTION_NONE);
            break;
        case 1:
            w.modem.setProtectionMode(QModem::MODEM_PROTECTION_USER);
            break;
        case 3:
            w.modem.setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
            break;
        default:
            // A byte of no known meaning keeps the level, except that an
            // administrator level it does not confirm is not shown as
            // still held: the restricted level is the safe guess.
            if (w.modem.protectionMode() == QModem::MODEM_PROTECTION_ADMIN)
                w.modem.setProtectionMode(QModem::MODEM_PROTECTION_USER);
            w.log_buffer(QStringLiteral("Unknown privileges byte %1").arg(p(0)));
            break;
        }
        ok();
        return;
    }
    // Not the whole answer yet: keep listening for the rest. If the port
    // cannot listen, or nothing more comes within the answer time-out, the
    // link would report nothing (no frame is in flight any more), so the
    // step ends as a wrong answer instead of waiting for ever.
    if (!w.interface_manager->wait_for_command()) {
        error(noStatus);
        return;
    }
    MainWindow *window = &w;
    const quint32 seen = w.dispatched_frames;
    QTimer::singleShot(w.listen_timeout_ms, window, [window, seen] {
        if (window->dispatched_frames == seen
            && window->modem.currentTransaction() == QModem::MODEM_TRANSACTION_GET_PRIVILEGES
            && window->interface_manager->is_free())
            window->process_transaction_result(MODEM_ANSWER_RESULT_ERROR, noStatus);
    });
}

void Dispatch::functions()
{
    if (!isShort(MODEM_COMMAND_FUNCTIONS)) {
        wrongKind();
        return;
    }
    w.modem.setFunctionInfo(quint8(reply.frame.at(9)));
    w.modem.setFunctionFlags(quint8(reply.frame.at(10)));
    if (tree())
        tree()->setReinitializeAvailable((w.modem.functionFlags() & MODEM_FUNCTION_DEVICE_RELINK) != 0);
    w.log_buffer(QStringLiteral("Functions of usb-stick %1").arg(w.modem.functionFlags()));
    ok();
}

void Dispatch::protectionClear()
{
    if (!isData(MODEM_COMMAND_PROTECTION_CLEAR_STATE) || payload.size() != 1) {
        wrongKind();
        return;
    }
    if (p(0) == 0) {
        ok();
        return;
    }
    QTimer::singleShot(protectionPollMs, &w, &MainWindow::request_protection_clear);
}

// Pairing: current_step holds the unit paired again, or 255 while a new
// one is searched.
void Dispatch::pairing()
{
    if (!isData(MODEM_COMMAND_INIT_DEVICE_STATE) || payload.size() != 2) {
        wrongKind();
        return;
    }
    const quint8 state = p(0);
    const quint8 unit = p(1);
    const bool searchingNew = w.current_step == QConfiguration::NoNumber;
    switch (state) {
    case 0:
        unitSilent();
        return;
    case 1:
        if (searchingNew) {
            const QConfiguration *known = configuration(QConfiguration::CONFIG_TYPE_EXEDEV, unit);
            const QString extra = known ? MainWindow::tr("(Имя: %1)").arg(known->name) : QString();
            const QMessageBox::StandardButton answer = QUserPrompt::warning(
                &w, MainWindow::tr("Внимание"),
                MainWindow::tr("Получен ответ от уже зарегистрированного блока управления%1. "
                               "Продолжить поиск?")
                    .arg(extra),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
            if (answer == QMessageBox::Yes)
                unitSilent();
            else
                emit w.signal_modem_operation_fail();
            return;
        }
        if (unit == w.current_step)
            ok();
        else
            unitSilent();
        return;
    case 2:
        w.paired_unit_number = unit;
        if (searchingNew || unit == w.current_step)
            ok();
        else
            unitSilent();
        return;
    default:
        error(MODEM_STATUS_INTERNAL_ERROR);
        return;
    }
}

// One radio event heard by the stick becomes at most one line of the list.
void Dispatch::sniffer()
{
    if (!isData(MODEM_COMMAND_SNIFFER_MESSAGE) || payload.size() != 9) {
        ok();
        return;
    }
    const quint32 id = u32(0);
    const quint16 group = u16(4);
    const QRemoteControl::RC_SYSTEM_T system = QRemoteControl::toSystem(p(6));
    const quint8 code = p(8);
    if (id == 0 || id == 0xFFFFFFFFu) {
        ok();
        return;
    }

    QColor colour(Qt::gray);
    QString owner = MainWindow::tr("неизвестный владелец");
    QString action = MainWindow::tr("нажата в течение");
    double seconds = 0;
    QString systemName;
    if (system == QRemoteControl::RC_SYSTEM_TESSEL) {
        systemName = MainWindow::tr("Tessel");
        seconds = qint8(code) * 0.5;
    } else if (system == QRemoteControl::RC_SYSTEM_LUMEN_2) {
        systemName = MainWindow::tr("Lumen 2");
        const QString released = MainWindow::tr("отжата после");
        switch (code) {
        case 2: seconds = 0.5; break;
        case 3: seconds = 1; break;
        case 5: seconds = 4; break;
        case 9: action = released; seconds = 0; break;
        case 10: action = released; seconds = 0.5; break;
        case 11: action = released; seconds = 1; break;
        case 13: action = released; seconds = 4; break;
        default: break;
        }
    } else {
        ok();
        return;
    }

    // The owner and the row colour come from the current set; when it does
    // not hold this button, the other sets give at least the owner. A set is
    // looked through whole: its last match names the owner.
    auto search = [&](const QList<QRemoteControl> &list, bool colours) {
        bool found = false;
        for (const QRemoteControl &rc : list) {
            if (rc.id() != id || rc.system() != system)
                continue;
            owner = MainWindow::tr("владелец '%1'").arg(rc.ownerName());
            if (rc.group() == group) {
                if (colours)
                    colour = rc_state_colour(rc.active());
                found = true;
            }
        }
        return found;
    };
    const auto *current = currentRcSet(tree());
    bool found = search(current ? current->remoteControls() : QList<QRemoteControl>(), true);
    if (!found && tree()) {
        for (const QConfiguration *c : tree()->configurationsOfType(QConfiguration::CONFIG_TYPE_RC)) {
            const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c);
            if (set && search(set->remoteControls(), false)) {
                found = true;
                break;
            }
        }
    }

    const QString line = code == 0xFF
        ? MainWindow::tr(" Пульт №%1(%2, %3) отправил команду, которую не удалось раскодировать")
              .arg(QString::number(id), systemName, owner)
        : MainWindow::tr(" Пульт №%1(%2, %3), кнопка %4 была %5 %6 секунд")
              .arg(QString::number(id), systemName, owner, QString::number(group), action,
                   QString::number(seconds, 'g', 1));
    const QTime now = QTime::currentTime();
    const QString row = now.toString(QStringLiteral("hh:mm:ss")) + line;

    QRCLogWidget *list = w.rc_log_widget;
    if (!list) {
        ok();
        return;
    }
    if (list->count() > 0) {
        const QString last = list->item(list->count() - 1)->text();
        const QTime lastTime = QTime::fromString(last.left(8), QStringLiteral("hh:mm:ss"));
        const int age = lastTime.isValid() ? lastTime.secsTo(now) : -1;
        if (last.mid(8) == row.mid(8) && age >= 0 && age <= 2) {
            ok();
            return;
        }
    }
    list->addItem(row, int(id), system);
    const int added = list->count() - 1;
    if (QListWidgetItem *item = list->item(added))
        item->setBackground(colour);
    list->setCurrentRow(added);
    ok();
}

void Dispatch::rssi()
{
    if (isData(MODEM_COMMAND_RSSI_DATA)) {
        QByteArray samples;
        for (int i = 0; i < payload.size(); i += 2)
            samples.append(payload.at(i));
        if (!samples.isEmpty() && w.rssi_plotter)
            w.rssi_plotter->addRSSIValues(samples);
    }
    ok();
}

void Dispatch::secretsByRc()
{
    if (!isData(MODEM_COMMAND_RC_SECRETS_DATA)) {
        wrongKind();
        return;
    }
    w.rc_secrets_data.append(payload);
    // Only the answer to the last batch completes the read; a batch that
    // cannot go out fails it rather than leave the data cut short.
    if (w.pending_rcs.isEmpty()) {
        ok();
        return;
    }
    if (!w.request_modem_rc_secrets(false)) {
        followUpFailed();
        return;
    }
    emit w.signal_modem_operation_single();
}

void Dispatch::secrets()
{
    if (!isData(MODEM_COMMAND_RC_SECRETS_DATA)) {
        wrongKind();
        return;
    }
    if (payload.isEmpty()) {
        ok();
        return;
    }
    // Only the empty part ends the read: the long operation's dialog ends
    // itself at its maximum, so a longer read raises it first.
    ++w.rc_secrets_parts;
    if (w.modem.operationListKind() != 0 && w.rc_secrets_parts >= MODEM_RC_SECRETS_READ_STEPS)
        emit w.signal_modem_set_max_progress(w.rc_secrets_parts + 1);
    emit w.signal_modem_operation_single();
    w.rc_secrets_data.append(payload);
    if (!w.send_modem_request(MODEM_COMMAND_READ_RC_SECRETS, 0))
        followUpFailed();
}

// Writing the additional RC data, one chunk per good status. Only a chunk
// the stick confirmed counts as written: a busy answer waits for the
// progress poll, a refusal ends the step.
void Dispatch::writeSecrets()
{
    if (!request.hasExpectedAnswer())
        return;
    if (!(isData(MODEM_COMMAND_STATUS) || isShort(MODEM_COMMAND_SHORT_STATUS))
        || !request.checkAnswer(reply, &s)) {
        wrongKind();
        return;
    }
    if ((s & 0xFF) == MODEM_STATUS_BUSY) {
        busy();
        return;
    }
    if (s == MODEM_STATUS_ACCESS_DENIED) {
        accessDenied();
        return;
    }
    const int size = w.rc_secrets_data.size();
    if (w.current_step >= size) {
        ok();
        return;
    }
    emit w.signal_modem_operation_single();
    const int n = qMin(size - w.current_step, MODEM_RC_SECRETS_CHUNK);
    if (!w.send_modem_request(MODEM_COMMAND_WRITE_RC_SECRETS, 0, w.rc_secrets_data.mid(w.current_step, n))) {
        followUpFailed();
        return;
    }
    w.current_step += n;
}

// The firmware images the stick keeps, one slot per answer.
void Dispatch::flashInfo()
{
    if (!isData(MODEM_COMMAND_FLASH_INFO)) {
        error(s);
        return;
    }
    const int slot = modemFlashSlotOf(reply.argumentWord);
    if (slot != modemFlashSlotOf(request.argumentWord) || payload.size() != 9) {
        error(noStatus);
        return;
    }
    const quint8 state = p(0);
    if (state == 0) {
        emit w.signal_modem_operation_complete();
        return;
    }
    if (state != 1 && state != 2) {
        // A state the listing does not know: a wrong answer, not a slot.
        error(noStatus);
        return;
    }
    auto entry = std::make_unique<QExeFlashConfiguration>(quint8(slot));
    if (state == 1) {
        entry->setHeader(payload.mid(1, 4));
        entry->size = int(u32(5));
    }
    if (tree())
        tree()->addConfiguration(QConfiguration::CONFIG_TYPE_FLASH, std::move(entry));
    if (slot == flashSlotCount - 1) {
        emit w.signal_modem_operation_complete();
        return;
    }
    emit w.signal_modem_operation_single();
    if (!w.request_modem_device_flash_info(uchar(slot + 1)))
        followUpFailed();
}

void Dispatch::journalSizes()
{
    if (!isData(MODEM_COMMAND_JOURNAL_SIZES)) {
        wrongKind();
        return;
    }
    if (payload.size() < 16) {
        error(noStatus);
        return;
    }
    const quint32 mark = u32(0);
    const quint32 sizes[QExeDeviceConfiguration::JournalCount] = {u32(4), u32(8), u32(12)};
    w.log_buffer(MainWindow::tr("Данный БУ содержит журналы следующих размеров %1,%2,%3. Метка времени %4")
                     .arg(sizes[0])
                     .arg(sizes[1])
                     .arg(sizes[2])
                     .arg(mark));
    if (QExeDeviceConfiguration *unit = currentUnit()) {
        const QDateTime now = QDateTime::currentDateTime();
        for (uint i = 0; i < uint(QExeDeviceConfiguration::JournalCount); ++i) {
            unit->setJournalSize(i, int(qMin<quint32>(sizes[i], quint32(std::numeric_limits<int>::max()))));
            if (QExeDevLog *log = unit->journal(i))
                log->setReadTime(now, int(mark));
        }
    }
    ok();
}

void Dispatch::journalData()
{
    if (!isData(MODEM_COMMAND_JOURNAL_DATA)) {
        wrongKind();
        return;
    }
    if (payload.size() % journalEntrySize != 0) {
        error(noStatus);
        return;
    }
    if (QExeDeviceConfiguration *unit = currentUnit()) {
        const uint index = uint(w.current_step);
        if (QExeDevLog *log = unit->journal(index)) {
            // Nothing more to send: the journal is complete as it is.
            if (payload.isEmpty())
                unit->setJournalSize(index, log->count());
            for (int offset = 0; offset < payload.size(); offset += journalEntrySize)
                log->append(QExeDevLog::EXDEV_LOG_ENTRY_T::fromBytes(payload, offset));
        }
    }
    ok();
}

} // namespace

void MainWindow::rs232_cmd_income(const QByteArray &frame)
{
    log_buffer(QStringLiteral("HOST <- DEV:"), frame);
    LinkEvent event;
    event.frame = frame;
    if (interface_manager) {
        // The request as the link holds it now; by the time the frame is
        // judged the link may already have moved on.
        const QInterfaceMessage request = interface_manager->last_command();
        event.requestFrame = request.frame;
        event.requestExpectedAnswer = request.expectedAnswer;
        event.requestAnswerExpected = request.answerExpected;
    }
    post_link_event(std::move(event));
}

void MainWindow::post_link_event(LinkEvent event)
{
    link_events.append(std::move(event));
    if (link_drain_posted)
        return;
    link_drain_posted = true;
    QMetaObject::invokeMethod(this, [this] { drain_link_events(); }, Qt::QueuedConnection);
}

// Frames and time-outs are judged in the order the link reported them. A
// message box or wait dialog opened while one is judged runs an event loop
// in which later ones are judged by a nested call.
void MainWindow::drain_link_events()
{
    link_drain_posted = false;
    while (!link_events.isEmpty()) {
        const LinkEvent event = link_events.takeFirst();
        if (!event.timeout)
            dispatch_frame(event);
        else if (event.requestAnswerExpected)
            process_transaction_result(MODEM_ANSWER_RESULT_TIMEOUT, noStatus);
    }
}

void MainWindow::dispatch_frame(const LinkEvent &event)
{
    ++dispatched_frames;
    QInterfaceMessage request(nullptr, event.requestFrame);
    request.expectedAnswer = event.requestExpectedAnswer;
    request.answerExpected = event.requestAnswerExpected;
    Dispatch(*this, event.frame, request).run();
}
