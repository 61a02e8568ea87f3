/*
 * Builds the bench that the tests run on and the yardsticks they compare with. ReadRig starts a
 * simulated stick, builds a main window on its port and guards modal waits with a repeating timer.
 * The readExpected functions turn a SimState into the calls a reading should make,
 * readCallsFromCatalogue takes the real calls from the stick's log, and readCallsDifference
 * compares two such lists. readRegistryDifference checks the outcome instead, holding the registry
 * against the same SimState. The comparing functions return an empty string on a match and
 * otherwise the first difference, ready to print as a failure text.
 */
#include "common/configurationstesthooks.h"
#include "common/parameterviewtesthooks.h"
#include "readrig.h"
#include "common/stickport.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qdatabase_manager.h"
#include "common/remotecontrolstesthooks.h"

#include <QSettings>

#include <algorithm>

static void initReadImages()
{
    // Q_INIT_RESOURCE has to be used outside any namespace, so this function must stay at global
    // scope and cannot move into the unnamed namespace below.
    Q_INIT_RESOURCE(images);
}

namespace {

// The remote-control data read after the configurations is not part of the
// reading of configurations.
bool isSecretsRequest(quint16 command) { return command == MODEM_COMMAND_READ_RC_SECRETS; }

// Numbers of one kind in the order the registry keeps them right after the
// configuration-number answer.
template <class Map>
QList<int> numbers(const Map &map, int last)
{
    // The list follows the map's own iteration order. numbersDifference compares it with a sorted
    // list, so the map has to iterate by ascending key. Keys outside 0 to last are dropped: with
    // last = 254 the number 255, which means "none" elsewhere, never gets in.
    QList<int> list;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (it.key() >= 0 && it.key() <= last)
            list.append(it.key());
    return list;
}

// The order after the tree has been rebuilt: number 0 in front, the rest by name.
template <class Map>
QList<int> sortedNumbers(const Map &map, int last)
{
    // With the sets 0 "Главный", 2 "Склад", 5 "Пустой" and 254 "Последний", 0 stays in front and
    // the others sort by name, giving 0, 254, 5, 2. Without a number 0 the whole list is sorted.
    // The sort is stable, so equal names keep the order they had.
    QList<int> list = numbers(map, last);
    auto zero = std::find(list.begin(), list.end(), 0);
    if (zero != list.end() && zero != list.begin())
        std::swap(*zero, *list.begin());
    if (list.size() > 1)
        std::stable_sort(list.begin() + (list.first() == 0 ? 1 : 0), list.end(), [&map](int a, int b) {
            // The arguments are swapped and the result tested for > 0, which is true when a's name
            // comes before b's, so the order is ascending.
            return QString::localeAwareCompare(map.value(b).name, map.value(a).name) > 0;
        });
    return list;
}

} // namespace

QString ReadCall::toString() const
{
    // The command is four hex digits, the argument decimal and the payload hex bytes with spaces:
    // command 0x12, argument 0 and payload {0, 2} give "0012/0 [00 02]".
    return QStringLiteral("%1/%2 [%3]")
        .arg(command, 4, 16, QLatin1Char('0'))
        .arg(argument)
        .arg(QString::fromLatin1(payload.toHex(' ')));
}

ReadRig::ReadRig(const SimState &state) : m_stick(state)
{
    // These steps prepare what the window will find, so they come before start() builds it.
    // QSettings::setPath in particular affects only QSettings objects created after the call.
    initReadImages();
    MainWindow::setAutoconnectEnabled(false);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    m_stick.setStablePath(stablePath());
    // The timer has to repeat: closing one dialog may let the code under test open another, and a
    // single shot would leave that one waiting.
    m_watchdog.setSingleShot(false);
    QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
        m_expired = true;
        // Further waits opened on the way out are closed as soon as they appear.
        m_watchdog.setInterval(100);
        closeWaits();
    });
}

ReadRig::~ReadRig()
{
    // The timer stops first so that it cannot fire while the window is being torn down. The stick
    // and the temporary folder are declared before the window and therefore outlive it.
    m_watchdog.stop();
    m_window.reset();
}

bool ReadRig::start()
{
    // Each failure stores its reason in m_error before returning false. A failure to open the port
    // leaves the window already built, so window() being non-null does not prove that start()
    // succeeded.
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!m_stick.start()) {
        m_error = m_stick.errorString();
        return false;
    }
    // Static storage keeps the argument strings valid for as long as the window may refer to them.
    // As for main(), the array ends with a null pointer that the count of 1 leaves out.
    static char name[] = "portivo";
    static char *argv[] = {name, nullptr};
    m_window = std::make_unique<MainWindow>(nullptr, 1, argv, nullptr);
    // The photo store belongs to the window's remotes, so it can be redirected into the temporary
    // folder only once the window exists.
    RemoteControlsTestHooks::database(m_window->remotes())
        ->setDatabaseFile(m_dir.filePath(QStringLiteral("photos.db")));
    // The device types the parameters view offers.
    if (m_window->configs().parameter_view().device_types().isEmpty())
        ParameterViewTestHooks::deviceTypes(m_window->configs().parameter_view()) = {4};

    if (!openStickPort(*m_window, m_stick.devicePath())) {
        m_error = QStringLiteral("the port on the stick did not open");
        return false;
    }
    // The access level as the stick's privileges read leaves it.
    const SimState::Protection level = m_stick.state().protection;
    // Any level other than none and user is passed on as administrator.
    m_window->stick().modem().setProtectionMode(level == SimState::ProtectionNone   ? QModem::MODEM_PROTECTION_NONE
                                                : level == SimState::ProtectionUser ? QModem::MODEM_PROTECTION_USER
                                                                                    : QModem::MODEM_PROTECTION_ADMIN);
    return true;
}

bool ReadRig::bounded(const std::function<void()> &call, int ms)
{
    // The watchdog is a QTimer of this thread, so it fires only while call runs an event loop, as
    // a modal dialog does. A loop in call that handles no events would not be interrupted.
    arm(ms);
    call();
    return disarm();
}

void ReadRig::arm(int ms)
{
    // Clearing the flag ties the result to this run. start(ms) also sets the interval anew, which
    // undoes the 100 ms left behind by an earlier expiry.
    m_expired = false;
    m_watchdog.start(ms);
}

bool ReadRig::disarm()
{
    // The flag is left as it is, so expired() still answers for this run until the next arm().
    m_watchdog.stop();
    return !m_expired;
}

void ReadRig::closeWaits()
{
    // Before start() has built the window there is nothing to close.
    if (!m_window)
        return;
    // findChildren searches the whole object tree below the window, so dialogs parented to its
    // child widgets are found too.
    for (QWaitDialog *dialog : m_window->findChildren<QWaitDialog *>())
        dialog->systemReject();
}

QList<ReadCall> ReadRig::callsFromCatalogue() const { return readCallsFromCatalogue(m_stick); }

QList<ReadCall> readCallsFromCatalogue(const SimStick &stick)
{
    // Collecting begins at the first configuration-number request and never stops again. If the
    // log holds two readings, both end up in the list, so clear the log between readings that are
    // to be compared one by one.
    QList<ReadCall> calls;
    bool started = false;
    for (const SimRequest &r : stick.requests()) {
        if (!r.isAccepted() || r.isShort)
            continue;
        // The flag is set before the check below, so the configuration-number request itself
        // becomes the first call in the list.
        if (r.command == MODEM_COMMAND_GET_CONFIG_NUMBERS)
            started = true;
        if (started && !isSecretsRequest(r.command))
            calls.append(call(r.command, r.argument, r.payload));
    }
    return calls;
}

QList<ReadCall> readExpectedCatalogue(const SimState &state)
{
    // Payloads are {type, number, item}, with type 0 for RC sets, 1 for parameter sets and 2 for
    // control units. For 4 RC sets, 3 parameter sets and 3 units that makes 1 + 4 + 3 + 3 name
    // requests and 3 items of 3 units, 20 calls in all, or 17 when the stick does not flag hashes.
    QList<ReadCall> calls{call(MODEM_COMMAND_GET_CONFIG_NUMBERS, 0)};
    const QList<int> rc = numbers(state.rcSets, 254);
    const QList<int> params = numbers(state.paramSets, 15);
    const QList<int> units = numbers(state.units, 15);
    // Stand-alone sets are not kept, so none of their items is asked for.
    for (const int n : rc)
        calls.append(call(MODEM_COMMAND_READ_CONFIG_ITEM, 0, bytes({0, n, MODEM_CONFIG_ITEM_NAME})));
    for (const int n : params)
        calls.append(call(MODEM_COMMAND_READ_CONFIG_ITEM, 0, bytes({1, n, MODEM_CONFIG_ITEM_NAME})));
    for (const int n : units)
        calls.append(call(MODEM_COMMAND_READ_CONFIG_ITEM, 0, bytes({2, n, MODEM_CONFIG_ITEM_NAME})));
    QList<quint8> items{MODEM_CONFIG_ITEM_DEVICE_RC_SET, MODEM_CONFIG_ITEM_DEVICE_ID};
    if (state.functionFlags & MODEM_FUNCTION_DEVICE_HASHES)
        items.append(MODEM_CONFIG_ITEM_DEVICE_HASH);
    // The item is the outer loop: the links of all units are read first, then all identifiers,
    // then the hashes. Swapping the loops would change the expected order.
    for (const quint8 item : items)
        for (const int n : units)
            calls.append(call(MODEM_COMMAND_READ_CONFIG_ITEM, 0, bytes({2, n, item})));
    return calls;
}

QList<ReadCall> readExpectedRcContent(const SimState &state, bool rebuilt)
{
    // A set with n remote controls costs 3 + n calls: select, memory, list start and one call for
    // each remote control. A set with three takes 6 and an empty one takes 2, because its list is
    // not even started.
    QList<ReadCall> calls;
    for (const int n : rebuilt ? sortedNumbers(state.rcSets, 254) : numbers(state.rcSets, 254)) {
        calls.append(call(MODEM_COMMAND_SELECT_CONFIG, 0, bytes({0, n})));
        calls.append(call(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_STICK, bytes({MODEM_PARAM_CONFIG_MEMORY, 0})));
        const int count = state.rcSets.value(n).remotes.size();
        if (count == 0)
            continue;
        calls.append(call(MODEM_COMMAND_READ_RC_LIST, 0));
        for (int i = 0; i < count; ++i)
            calls.append(call(MODEM_COMMAND_READ_NEXT_RC, 0));
    }
    return calls;
}

QList<ReadCall> readExpectedParamsContent(const SimState &state, bool rebuilt)
{
    QList<ReadCall> calls;
    for (const int n : rebuilt ? sortedNumbers(state.paramSets, 15) : numbers(state.paramSets, 15)) {
        calls.append(call(MODEM_COMMAND_SELECT_CONFIG, 0, bytes({1, n})));
        calls.append(call(MODEM_COMMAND_READ_CONFIG_ITEM, 0, bytes({1, n, MODEM_CONFIG_ITEM_DEVICE_TYPE})));
        // A throwaway configuration of the same device type, built only to ask the program's own
        // class which parameters apply.
        const QDeviceParamsConfiguration kind(quint8(n), QString(), state.paramSets.value(n).deviceType);
        // For other device types the reading ends after the type, so such a set adds only the
        // select and the type request.
        if (kind.deviceType != 4)
            continue;
        // The parameter id goes low byte first: 0x0102 would be sent as 02 01.
        for (const quint16 id : kind.applicableParams())
            calls.append(call(MODEM_COMMAND_READ_PARAM, MODEM_TARGET_CONFIG, bytes({id & 0xFF, id >> 8})));
    }
    return calls;
}

QString readCallsDifference(const QList<ReadCall> &actual, const QList<ReadCall> &expected)
{
    // The shared length is compared first. If the lists agree that far but differ in length, the
    // message shows the first surplus call of the longer one: 2 actual against 3 expected calls
    // reports expected call 2, counted from 0.
    const int common = std::min(actual.size(), expected.size());
    for (int i = 0; i < common; ++i)
        if (!(actual.at(i) == expected.at(i)))
            return QStringLiteral("request %1 is %2, expected %3")
                .arg(i)
                .arg(actual.at(i).toString(), expected.at(i).toString());
    if (actual.size() != expected.size())
        return QStringLiteral("%1 requests, expected %2; next %3")
            .arg(actual.size())
            .arg(expected.size())
            .arg(actual.size() > common ? actual.at(common).toString() : expected.at(common).toString());
    return QString();
}

namespace {

QString remotesDifference(const QRemoteControlsConfiguration &set, const QList<SimRemote> &remotes)
{
    // The comparison goes position by position, so the same remote controls in another order count
    // as a difference.
    const QList<QRemoteControl> &have = set.remoteControls();
    if (have.size() != remotes.size())
        return QStringLiteral("%1 remote controls, expected %2").arg(have.size()).arg(remotes.size());
    for (int i = 0; i < have.size(); ++i) {
        const QRemoteControl &rc = have.at(i);
        const SimRemote &want = remotes.at(i);
        // The simulated values are brought to the form the program keeps: the system as a signed
        // byte, so 0xFE is compared as -2, and only the low four bits of work mode and script
        // action, so 0x12 is compared as 2.
        if (rc.id() != want.id || rc.group() != want.group || int(rc.system()) != int(qint8(want.system))
            || rc.active() != want.active || rc.workMode() != (want.workMode & 0x0F)
            || rc.scriptAction() != (want.scriptAction & 0x0F) || rc.ownerName() != want.owner)
            return QStringLiteral("remote control %1 differs (id %2, owner '%3')").arg(i).arg(rc.id()).arg(rc.ownerName());
    }
    // The stick's own hash of the same list, as a unit would report it.
    if (set.hash() != SimRemote::tableHash(remotes))
        return QStringLiteral("hash %1, expected %2")
            .arg(QString::fromLatin1(set.hash().toHex()), QString::fromLatin1(SimRemote::tableHash(remotes).toHex()));
    return QString();
}

template <class Map>
QString numbersDifference(const QConfigRegistry &registry, QConfiguration::CONFIG_TYPE_T type, const Map &map,
                          int last)
{
    // The registry may hold its configurations by name, so the numbers are sorted before the
    // comparison. Numbers are checked before names; after that every map.value() below finds a
    // real entry.
    QList<int> have;
    for (const QConfiguration *c : registry.configurationsOfType(type))
        have.append(c->number);
    std::sort(have.begin(), have.end());
    const QList<int> want = numbers(map, last);
    if (have != want) {
        QStringList a, b;
        for (const int n : have)
            a << QString::number(n);
        for (const int n : want)
            b << QString::number(n);
        return QStringLiteral("type %1 holds %2, expected %3").arg(int(type)).arg(a.join(','), b.join(','));
    }
    for (const QConfiguration *c : registry.configurationsOfType(type))
        if (c->name != map.value(c->number).name)
            return QStringLiteral("type %1 number %2 is named '%3', expected '%4'")
                .arg(int(type))
                .arg(c->number)
                .arg(c->name, map.value(c->number).name);
    return QString();
}

} // namespace

QString readRegistryDifference(const MainWindow &window, const SimState &state, bool rcContent,
                               bool paramsContent)
{
    return readRegistryDifference(window.configs().registry(), state, rcContent, paramsContent);
}

QString readRegistryDifference(const QConfigRegistry &registry, const SimState &state, bool rcContent,
                               bool paramsContent)
{
    QString d = numbersDifference(registry, QConfiguration::CONFIG_TYPE_RC, state.rcSets, 254);
    if (d.isEmpty())
        d = numbersDifference(registry, QConfiguration::CONFIG_TYPE_PARAMS, state.paramSets, 15);
    if (d.isEmpty())
        d = numbersDifference(registry, QConfiguration::CONFIG_TYPE_EXEDEV, state.units, 15);
    if (!d.isEmpty())
        return d;
    // The stick's stand-alone sets are ignored on purpose by the reading, so the registry must
    // hold none, whatever state.linkSets contains.
    if (!registry.configurationsOfType(QConfiguration::CONFIG_TYPE_LINK).isEmpty())
        return QStringLiteral("stand-alone sets are kept");

    for (const QConfiguration *c : registry.configurationsOfType(QConfiguration::CONFIG_TYPE_RC)) {
        const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c);
        if (!set)
            return QStringLiteral("RC set %1 of another kind").arg(c->number);
        // Without rcContent the set must still be empty. A registry that already holds remote
        // controls is then reported as different.
        const QList<SimRemote> want = rcContent ? state.rcSets.value(c->number).remotes : QList<SimRemote>();
        const QString r = remotesDifference(*set, want);
        if (!r.isEmpty())
            return QStringLiteral("RC set %1: %2").arg(c->number).arg(r);
    }

    for (const QConfiguration *c : registry.configurationsOfType(QConfiguration::CONFIG_TYPE_PARAMS)) {
        const auto *set = dynamic_cast<const QDeviceParamsConfiguration *>(c);
        if (!set)
            return QStringLiteral("parameter set %1 of another kind").arg(c->number);
        // The numbers were matched above, so this entry exists in the state.
        const SimParamSet &want = state.paramSets[c->number];
        // A device type is expected only once the content has been read and only for type 4. A set
        // of type 2 on the stick stays at NoDeviceType in the registry.
        const int type = paramsContent && want.deviceType == 4 ? 4 : QDeviceParamsConfiguration::NoDeviceType;
        if (set->deviceType != type)
            return QStringLiteral("parameter set %1 has device type %2, expected %3")
                .arg(c->number)
                .arg(set->deviceType)
                .arg(type);
        const QList<quint16> applicable = QDeviceParamsConfiguration(0, QString(), type).applicableParams();
        for (quint16 i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i) {
            // An applicable parameter is one byte, taken from the stick's values at its own index;
            // the others must be unset. With values filled as i + 1, parameter 5 is expected to be
            // the byte 06.
            const QByteArray value = applicable.contains(i) ? want.values.mid(i, 1) : QByteArray();
            if (set->value(i) != value)
                return QStringLiteral("parameter set %1 value %2 is [%3], expected [%4]")
                    .arg(c->number)
                    .arg(i)
                    .arg(QString::fromLatin1(set->value(i).toHex()), QString::fromLatin1(value.toHex()));
        }
    }

    const bool hashes = state.functionFlags & MODEM_FUNCTION_DEVICE_HASHES;
    for (const QConfiguration *c : registry.configurationsOfType(QConfiguration::CONFIG_TYPE_EXEDEV)) {
        const auto *unit = dynamic_cast<const QExeDeviceConfiguration *>(c);
        if (!unit)
            return QStringLiteral("control unit %1 of another kind").arg(c->number);
        const SimUnit &want = state.units[c->number];
        if (unit->id != want.id)
            return QStringLiteral("control unit %1 has id %2, expected %3").arg(c->number).arg(unit->id).arg(want.id);
        if (unit->rcLink != want.rcLink)
            return QStringLiteral("control unit %1 is linked to %2, expected %3")
                .arg(c->number)
                .arg(unit->rcLink)
                .arg(want.rcLink);
        // When the stick does not flag hashes, the registry must hold none, even if the simulated
        // unit has one.
        const QByteArray hash = hashes ? want.hash : QByteArray();
        if (unit->rcTableHash != hash)
            return QStringLiteral("control unit %1 has hash [%2], expected [%3]")
                .arg(c->number)
                .arg(QString::fromLatin1(unit->rcTableHash.toHex()), QString::fromLatin1(hash.toHex()));
    }
    return QString();
}
