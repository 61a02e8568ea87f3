/*
 * Builds the main window that the journal tests drive, with its settings and database file in a
 * temporary folder and a simulated stick behind it. A test constructs Rig, calls start() if it
 * needs the port, then fills the registry through addUnit() and addSet(). showJournal() puts lines
 * on screen without the stick, and answerSearch() is called before the search dialog opens, to
 * script its reply. shownLines() and blockRequests() read back what the list shows and what the
 * stick was asked.
 */
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "journalrig.h"
#include "common/diagnosticstesthooks.h"
#include "common/stickport.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "diagnostics/qfilterdialog.h"
#include "link/qinterface_manager.h"
#include "remotes/qdatabase_manager.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>

// Stays outside the namespace because Q_INIT_RESOURCE declares a function that has to be found at
// global scope.
static void initJournalImages()
{
    Q_INIT_RESOURCE(images);
}

namespace journalrig {

// Packs 12 bytes: the counter low byte first, the type, then seven data bytes, padded with zeros
// or cut to length. entry(0x01020304, 11, "AB") gives 04 03 02 01 0B AB and six zeros.
QByteArray entry(quint32 counter, int type, const char *data)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((counter >> shift) & 0xFF));
    bytes.append(char(type));
    bytes.append(QByteArray::fromHex(data).leftJustified(7, '\0', true));
    return bytes;
}

// The arithmetic is unsigned, so a counter stepping below zero wraps to the top of the range.
// entries(3, 100) gives 100, 90, 80.
QList<QByteArray> entries(int count, quint32 first, quint32 step, int type)
{
    QList<QByteArray> list;
    for (int i = 0; i < count; ++i)
        list.append(entry(first - quint32(i) * step, type));
    return list;
}

Rig::Rig()
{
    initJournalImages();
    MainWindow::setAutoconnectEnabled(false);
    // Reaches only QSettings objects made later, so it comes before the window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    window = std::make_unique<MainWindow>(nullptr, 0, nullptr, nullptr);
    RemoteControlsTestHooks::database(window->remotes())->setDatabaseFile(dir.filePath(QStringLiteral("kivo_cfg.db")));
    ShellTestHooks::quitWithoutPrompts(*window) = true;
    m_limit.setSingleShot(false);
    // The first time-out comes after the full limit. From then on the timer runs every 100 ms, so
    // dialogs opened later are ended almost at once.
    QObject::connect(&m_limit, &QTimer::timeout, [this] {
        for (QWaitDialog *dialog : window->findChildren<QWaitDialog *>()) {
            m_cut = true;
            dialog->systemReject();
        }
        m_limit.setInterval(100);
    });
}

Rig::~Rig()
{
    // The handler searches the window for dialogs, so it must not fire once the window is gone.
    m_limit.stop();
    window.reset();
}

Ui_MainWindow *Rig::ui() const
{
    return form(window);
}

bool Rig::start(const SimState &state)
{
    stick.setState(state);
    if (!stick.start())
        return false;
    if (!openStickPort(*window, stick.devicePath(), 5000, 1))
        return false;
    window->stick().modem().setVersion(QByteArray::fromHex("01020304"));
    window->stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
    window->configs().set_data_source(DATA_SOURCE_MODEM);
    return true;
}

QExeDeviceConfiguration *Rig::addUnit(quint8 number, const QString &name, const QByteArray &version)
{
    auto unit = std::make_unique<QExeDeviceConfiguration>(number, name);
    unit->setVersion(version);
    unit->syncState = CONFIG_SYNC_DONE;
    return static_cast<QExeDeviceConfiguration *>(
        ConfigurationsTestHooks::registry(window->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, std::move(unit)));
}

QRemoteControlsConfiguration *Rig::addSet(quint8 number, const QString &name, const QList<QRemoteControl> &remotes,
                                          bool synchronised)
{
    auto set = std::make_unique<QRemoteControlsConfiguration>(number, name);
    set->setRemoteControls(remotes);
    set->syncState = synchronised ? CONFIG_SYNC_DONE : CONFIG_SYNC_SKIPPED;
    return static_cast<QRemoteControlsConfiguration *>(
        ConfigurationsTestHooks::registry(window->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_RC, std::move(set)));
}

void Rig::makeCurrent(quint8 unit)
{
    ConfigurationsTestHooks::registry(window->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, unit);
    stick.updateState([unit](SimState &s) { s.currentUnit = unit; });
}

QExeDeviceConfiguration *Rig::unit(quint8 number) const
{
    // Null when the configuration found is not a QExeDeviceConfiguration.
    return dynamic_cast<QExeDeviceConfiguration *>(
        ConfigurationsTestHooks::registry(window->configs()).configuration(QConfiguration::CONFIG_TYPE_EXEDEV, number));
}

void Rig::limitWaits(int ms)
{
    // Forgets the result of an earlier limit; start(ms) also replaces the 100 ms interval the
    // handler may have left.
    m_cut = false;
    m_limit.start(ms);
}

QStringList Rig::shownLines() const
{
    QStringList lines;
    for (int row = 0; row < form(window)->listWidget_journal->count(); ++row)
        lines.append(form(window)->listWidget_journal->item(row)->text());
    return lines;
}

QStringList Rig::blockRequests() const
{
    QStringList out;
    for (const SimRequest &r : stick.requestsFor(SimWords::MODEM_COMMAND_READ_JOURNAL)) {
        // A short payload reads as zeros at its end. Bytes 0 to 3 are the held value, low byte
        // first, and byte 5 is the journal, so 64 00 00 00 00 02 in hex becomes "2:100".
        const QByteArray p = r.payload.leftJustified(6, '\0');
        const quint32 held = quint32(quint8(p.at(0))) | quint32(quint8(p.at(1))) << 8
            | quint32(quint8(p.at(2))) << 16 | quint32(quint8(p.at(3))) << 24;
        out.append(QStringLiteral("%1:%2").arg(quint8(p.at(5))).arg(held));
    }
    return out;
}

void showJournal(Rig &rig, const QStringList &lines, const QString &name)
{
    rig.addUnit(0, name);
    DiagnosticsTestHooks::setJournal(rig->diagnostics(), 0, lines);
    rig->diagnostics().unfilter_journal_from_device();
}

void answerSearch(Rig &rig, const QString &words, bool withPower, DialogAnswer *seen, int result)
{
    // Captures by value because the lambda outlives this call. Of seen only the pointer is copied,
    // so its target must live until the dialog has been answered.
    rig.prompt.answerDialog([=](QDialog *dialog) {
        auto *filter = qobject_cast<QFilterDialog *>(dialog);
        if (!filter)
            return int(QDialog::Rejected);
        if (seen) {
            seen->preset = filter->text();
            seen->presetChecked = filter->isChecked();
            seen->title = filter->windowTitle();
            seen->boxText = filter->checkBox()->text();
        }
        filter->lineEdit()->setText(words);
        filter->checkBox()->setChecked(withPower);
        return result;
    });
}

} // namespace journalrig
