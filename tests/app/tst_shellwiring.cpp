// The wiring the shell makes between the form, the stick session and the
// subsystems, each wire driven from what a person does (an action, a button,
// the tree, a table, a dialog answered by the prompt seam) or from what the
// simulated stick does, and checked where its effect shows: what the stick
// received, what the window shows or asks.

#include "common/scriptedprompt.h"
#include "common/shelltesthooks.h"
#include "common/testregistry.h"
#include "mainwindowrig.h"

#include "app/qprogrampropertiesdialog.h"
#include "app/qsingleinstance.h"
#include "common/loopbackhttpserver.h"
#include "common/scriptedverifier.h"
#include "common/updatestesthooks.h"
#include "configs/configurations.h"
#include "configs/qconfigtreewidget.h"
#include "link/qautoconnecttool.h"
#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qrctablewidget.h"
#include "remotes/remotecontrols.h"
#include "sim/simjournalcommands.h"
#include "sim/simstick.h"
#include "sim/simwords.h"
#include "update/qupdatedialog.h"
#include "widgets/qlauncher.h"
#include "widgets/qwaitdialog.h"
#include "diagnostics/qfilterdialog.h"

#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>
#include <thread>

namespace sw = SimWords;

namespace {

// Upper limit in milliseconds for the waits below. They end as soon as their condition holds, so
// the 15 seconds are spent in full only when something fails to happen.
constexpr int waitMs = 15000;

// Compared as a whole with the question the window asks on closing, so a change of the wording
// there has to be made here too.
const QString unsavedQuestion = QStringLiteral("База данных не сохранена в файл. Хотите ее сохранить перед выходом?");
const QString plainQuestion = QStringLiteral("Вы действительно хотите выйти из программы?");

// Shared by protectedStick(), which puts it on the stick, and by the rows that type it at the
// prompt. It is plain ASCII, so QString::fromLatin1() gives back the same text.
const QByteArray password = QByteArrayLiteral("secret77");

constexpr auto RC = QConfiguration::CONFIG_TYPE_RC;
constexpr auto UNIT = QConfiguration::CONFIG_TYPE_EXEDEV;
constexpr auto PARAMS = QConfiguration::CONFIG_TYPE_PARAMS;
// A control unit's sub-items in the tree.
enum UnitItem { UnitRcs = 0, UnitParams = 1, UnitJournal = 2 };

// Sets four fields; what else a SimRemote holds keeps its default. An RC is active unless the
// caller says otherwise.
SimRemote remote(quint32 id, quint16 group, const QString &owner, bool active = true)
{
    SimRemote r;
    r.id = id;
    r.group = group;
    r.owner = owner;
    r.active = active;
    return r;
}

// RC set 0 "Офис" linked to the control unit "Ворота", in step with it;
// RC set 1 "Склад", linked to nothing; one parameter set; the unit of
// type 4 with its parameters and a journal. The stick can pair units again.
SimState stickState()
{
    SimState s;
    s.functionInfo = 0x01;
    s.functionFlags = sw::MODEM_FUNCTION_DEVICE_HASHES | sw::MODEM_FUNCTION_DEVICE_RELINK;
    // RC 1001 is active and 1002 is not: the "block" row needs the first and the "activate" row
    // the second. The rows also count on exactly three RCs here and on the serials 1001 and 1002
    // being in this set.
    s.rcSets[0] = SimRcSet{QStringLiteral("Офис"),
                           {remote(77, 5, QStringLiteral("Вера")), remote(1001, 0, QStringLiteral("Анна")),
                            remote(1002, 1, QStringLiteral("Борис"), false)},
                           200};
    // An eight-digit serial, against at most four digits in set 0. Opening this set is how the
    // column test makes the serial column need more room.
    s.rcSets[1] = SimRcSet{QStringLiteral("Склад"), {remote(12345678, 0, QStringLiteral("Гость"))}, 100};
    s.currentRcSet = 0;
    // One array serves the stick's parameter set and, further down, the unit's own parameters, so
    // both start out equal.
    QByteArray values(64, char(0));
    values[15] = 1;
    values[16] = 20;
    values[17] = 30;
    values[18] = 80;
    s.paramSets[0] = SimParamSet{QStringLiteral("Распашные"), 4, values};
    SimUnit gate;
    gate.name = QStringLiteral("Ворота");
    gate.id = 0x00A1B2C3;
    gate.rcLink = 0;
    // Taken from set 0 after that set is filled. The hash on the next line is computed from this
    // copy, so unit and set start in step; a later change to either list alone would put them out
    // of step.
    gate.remotes = s.rcSets[0].remotes;
    gate.hash = SimRemote::tableHash(gate.remotes);
    gate.version = QByteArray::fromHex("57010565");
    gate.params = values;
    // The journal has to be filled in before the unit is stored in the state two lines below,
    // because the state receives a copy of it.
    SimJournalCommands::fillDemo(gate);
    s.units[0] = gate;
    s.currentUnit = 0;
    return s;
}

// Builds a fresh state on each call, so a row that changes its stick leaves the other rows' states
// alone.
SimState protectedStick(SimState::Protection level)
{
    SimState s = stickState();
    s.protect(level, password);
    return s;
}

// The program as a person starts it with the stick plugged in: the port
// search finds the simulated stick and the window reads it. Every question
// is answered from the prompt's script, and a wait dialog still open after
// waitMs is ended (the test then fails).
class Bench
{
public:
    // Builds the stick but no window. Between construction and start() a test can write files to
    // the rig's folder, change its settings and script the prompt's answers, and the window then
    // meets them when it starts.
    explicit Bench(const SimState &state = stickState()) : stick(state)
    {
        // A static switch of MainWindow, so it outlives this object; the destructor turns it off
        // again for the tests that follow.
        MainWindow::setAutoconnectEnabled(true);
    }
    // The window goes first, while the stick and the prompt still exist, and the static switches
    // are put back after it. This also works after a start() that failed early, when there is no
    // window yet or no port source to restore.
    ~Bench()
    {
        // Many tests end with the database unsaved. Without this flag, taking the window down
        // could raise the exit question once more.
        if (w)
            ShellTestHooks::quitWithoutPrompts(*w) = true;
        rig.destroy();
        MainWindow::setAutoconnectEnabled(false);
        if (m_searching)
            QAutoConnectTool::setPortSource(m_savedSource);
    }
    // The destructor restores process-wide settings, and a copy would restore them a second time.
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    // Built with these arguments, shown, the stick found and read.
    bool start(const QStringList &arguments = {}, QSingleInstance *instance = nullptr)
    {
        // The stick has to run before its device path is read. A failure here leaves m_searching
        // false, so the destructor does not install a port source that was never saved.
        if (!stick.start())
            return false;
        const QString device = stick.devicePath();
        // The search is given this one device, so real serial ports of the machine play no part.
        // The path is captured by value, and the previous source is kept for the destructor.
        m_savedSource = QAutoConnectTool::setPortSource([device] { return QStringList{device}; });
        m_searching = true;
        // Created after the port source is replaced, so that a search begun by the new window
        // already finds the simulated stick.
        w = rig.create(arguments, instance);
        ui = form(w);
        tree = w->configs().tree();
        // A fixed size gives the tests of the RC table's columns the same room to start from,
        // whatever size the settings or the platform would choose.
        w->resize(1500, 800);
        w->show();
        if (!QTest::qWaitForWindowExposed(w, waitMs))
            return false;
        // Two conditions, because being connected and idle could also be true for a moment before
        // the reading begins. The data source turning to the stick shows that its contents have
        // reached the tree.
        return QTest::qWaitFor([this] { return settled() && w->configs().data_source() == DATA_SOURCE_MODEM; },
                               waitMs);
    }

    // Nothing under way with the stick (the one place that reads the
    // session's state).
    bool settled() const
    {
        // The operation list is asked about as well as the transaction, so a pause between two
        // transactions of one list does not pass for rest.
        const QModem &modem = w->stick().modem();
        return modem.connected() && modem.operationListKind() == 0
               && modem.currentTransaction() == QModem::MODEM_TRANSACTION_NONE;
    }

    // Runs a gesture of the user; false when a wait dialog had to be ended
    // or the stick did not settle afterwards.
    bool run(const std::function<void()> &gesture)
    {
        // A gesture may block in a dialog's own event loop, and code after it would not run until
        // the dialog closes. The timer still fires inside such a loop, which makes it the way out.
        // Capturing the local flag by reference is fine because the timer ends with this function.
        bool ended = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [this, &ended] {
            // Wait dialogs can exist as hidden children of the window, so visibility decides.
            // Ending a visible one sets the flag, and run() then reports failure even if the stick
            // settles afterwards.
            for (QWaitDialog *dialog : w->findChildren<QWaitDialog *>()) {
                if (dialog->isVisible()) {
                    ended = true;
                    dialog->systemReject();
                }
            }
        });
        limit.start(waitMs);
        gesture();
        // A lost connection counts as calm, since nothing can be under way then. The condition is
        // tried at once, so work that starts from a later event may not be waited for; checks of
        // such effects need a QTRY macro. The dialog timer keeps running during this wait.
        const bool calm = QTest::qWaitFor([this] { return !w->stick().modem().connected() || settled(); }, waitMs);
        return !ended && calm;
    }

    // Null when the tree has no such item or the item has no such child. The default of -1 means
    // the item itself, and other values come from UnitItem.
    QTreeWidgetItem *item(QConfiguration::CONFIG_TYPE_T type, quint8 number, int sub = -1) const
    {
        QTreeWidgetItem *it = tree->itemOf(type, number);
        if (it && sub >= 0)
            it = it->child(sub);
        return it;
    }

    // An item a person can reach: neither it nor a group above it hidden
    // (parameter sets show only in the extended interface).
    QTreeWidgetItem *shownItem(QConfiguration::CONFIG_TYPE_T type, quint8 number, int sub = -1) const
    {
        // An item's hidden flag tells nothing about its parents, so the whole chain up to the top
        // level is looked at. A collapsed parent is not hidden: open() and menu() expand those
        // themselves.
        QTreeWidgetItem *it = item(type, number, sub);
        for (QTreeWidgetItem *up = it; up; up = up->parent())
            if (up->isHidden())
                return nullptr;
        return it;
    }

    // Enter on a tree item, as the keyboard opens it (a double click does the same).
    bool open(QConfiguration::CONFIG_TYPE_T type, quint8 number, int sub = -1)
    {
        // An item out of the user's reach makes the gesture fail here, before a key is sent.
        // Otherwise Enter would open whatever item happened to be current.
        QTreeWidgetItem *it = shownItem(type, number, sub);
        if (!it)
            return false;
        for (QTreeWidgetItem *up = it->parent(); up; up = up->parent())
            tree->expandItem(up);
        tree->setCurrentItem(it);
        // The key press acts on the tree's current item, which is why the item is made current
        // first. Reading what was opened may take several exchanges with the stick, and run()
        // waits for them.
        return run([this] { QTest::keyClick(tree, Qt::Key_Return); });
    }

    // A right click on a tree item, then the menu entry of that text.
    bool menu(QConfiguration::CONFIG_TYPE_T type, quint8 number, const QString &entry, int sub = -1)
    {
        // The menu is asked for by position, so the item has to be expanded into view, made
        // current and scrolled to before its rectangle is taken.
        QTreeWidgetItem *it = shownItem(type, number, sub);
        if (!it)
            return false;
        for (QTreeWidgetItem *up = it->parent(); up; up = up->parent())
            tree->expandItem(up);
        tree->setCurrentItem(it);
        tree->scrollToItem(it);
        // Stands for the right click. The menu's entries are read just after this returns, so the
        // handler has to show the menu without waiting for a choice.
        emit tree->customContextMenuRequested(tree->visualItemRect(it).center());
        QAction *chosen = nullptr;
        // The text has to match exactly, including a trailing "...". A missing or disabled entry
        // makes the gesture fail, which is how a row notices that the menu does not offer it.
        for (QAction *action : tree->contextMenu()->actions())
            if (action->text() == entry)
                chosen = action;
        // Closed before the entry is triggered, as a click would close it; an open popup would
        // otherwise stay above the dialogs the entry brings up.
        tree->contextMenu()->hide();
        if (!chosen || !chosen->isEnabled())
            return false;
        return run([chosen] { chosen->trigger(); });
    }

    // A menu action as a person reaches it: shown, and its menu open to the
    // user.
    bool trigger(QAction *action)
    {
        // Disabling a menu leaves QAction::isEnabled() of its entries as it was, so an entry of a
        // closed menu could still be triggered from code. The menu is therefore checked
        // separately; toolbars and other widgets that hold the action are passed over.
        for (QWidget *menu : action->associatedWidgets())
            if (qobject_cast<QMenu *>(menu) && !menu->isEnabled())
                return false;
        // Triggering a disabled action does nothing and would look like a gesture that worked.
        if (!action->isVisible() || !action->isEnabled())
            return false;
        return run([action] { action->trigger(); });
    }

    // A click on the tab bar's tab of this page.
    bool showTab(QWidget *page)
    {
        // Goes through the tab bar's mouse handling instead of setting the current page from code.
        // It does not wait for the stick, and it also succeeds when the page was already shown.
        QTabBar *bar = ui->tabWidget->findChild<QTabBar *>();
        const int index = ui->tabWidget->indexOf(page);
        if (!bar || index < 0 || !ui->tabWidget->isTabEnabled(index))
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        return ui->tabWidget->currentWidget() == page;
    }

    bool click(QAbstractButton *button)
    {
        // QAbstractButton::click() works on a hidden button too, so visibility is checked here. A
        // button on a tab that is not shown counts as hidden: the rows open the right item or tab
        // before they click.
        if (!button->isVisible() || !button->isEnabled())
            return false;
        return run([button] { button->click(); });
    }

    // Selects the table's row of this RC, as a click on it does.
    bool selectRc(quint32 id)
    {
        // Column 0 holds the serial as decimal text and is searched from the top, so no row order
        // is assumed. False means that the table does not show this RC at the moment, for example
        // because of a filter.
        QRCTableWidget *table = w->remotes().table();
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem *cell = table->item(row, 0);
            if (cell && cell->text() == QString::number(id)) {
                // Drops earlier rows from the selection, so the button pressed next works on this
                // RC alone.
                table->clearSelection();
                table->selectRow(row);
                return true;
            }
        }
        return false;
    }

    // The serials from top to bottom. A row without a cell gives an empty string, so the list's
    // size equals the number of rows.
    QStringList rcIds() const
    {
        QStringList ids;
        QRCTableWidget *table = w->remotes().table();
        for (int row = 0; row < table->rowCount(); ++row)
            ids << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        return ids;
    }

    // Counts rows that are selected across their whole width, and follows the selection model's
    // order, which need not be the order on screen.
    QStringList selectedRcIds() const
    {
        QStringList ids;
        QRCTableWidget *table = w->remotes().table();
        for (const QModelIndex &index : table->selectionModel()->selectedRows())
            ids << (table->item(index.row(), 0) ? table->item(index.row(), 0)->text() : QString());
        return ids;
    }

    // Counts from the last clearLog(). Reading the stick at the start sends requests of its own,
    // so a test clears the log before the gesture it wants to measure.
    int sent(quint16 command) const { return stick.requestsFor(command).size(); }

    // What the stick received and what was asked, for a failure's message.
    QString trace() const
    {
        // Commands are written as four hexadecimal digits, so 0x1a appears as 001a.
        QStringList words;
        for (const SimRequest &request : stick.requests())
            words << QString::number(request.command, 16).rightJustified(4, QLatin1Char('0'));
        QStringList asked;
        // The questions are grouped by kind: messages, texts, files, then dialogs. Their order
        // across the groups is not the order in which they were asked.
        for (const ScriptedPrompt::Asked &a : prompt.asked())
            asked << a.question.title + QLatin1String(": ") + a.question.text;
        for (const QUserPrompt::TextQuestion &t : prompt.askedTexts())
            asked << QLatin1String("text ") + t.title;
        for (const QUserPrompt::FileQuestion &f : prompt.askedFiles())
            asked << QLatin1String("file ") + f.title;
        for (const QString &d : prompt.askedDialogs())
            asked << QLatin1String("dialog ") + d;
        return QStringLiteral("stick: %1\nasked: %2").arg(words.join(QLatin1Char(' ')), asked.join(QLatin1String(" | ")));
    }

    // The database saved to a file of the rig's folder: the title names it,
    // and what is shown counts as saved.
    bool saveDatabase()
    {
        // The answer is queued before the action runs, because the file question is asked inside
        // it. Other rows refer to the file by this same name.
        prompt.answerFile(rig.path(QStringLiteral("база.kvd")));
        return trigger(ui->actionSaveToDb) && w->configs().database_saved();
    }

    // The extended (or the simplified) interface chosen in the program's
    // settings.
    bool chooseExtendedMode(bool extended = true)
    {
        // The reply works the settings dialog through its own buttons and returns the result the
        // apply button left. For a dialog of another type it rejects, and the check of the tree
        // below then fails.
        prompt.answerDialog([extended](QDialog *dialog) {
            auto *settings = qobject_cast<QProgramPropertiesDialog *>(dialog);
            if (!settings)
                return int(QDialog::Rejected);
            (extended ? settings->extendedButton() : settings->simplifiedButton())->click();
            settings->applyButton()->click();
            return settings->result();
        });
        // Success is read from the tree, not from the dialog: the choice counts once parameter
        // sets have appeared or gone.
        return trigger(ui->actionAppSettings) && tree->paramsSetsVisible() == extended;
    }

    // The RC table's owner column dragged to half its width by its edge.
    bool narrowOwnerColumn()
    {
        // Takes hold one pixel inside the right edge of section 2, where the header lets it be
        // resized. With the section at 300 and 200 wide, the press is at x 499 and the release at
        // 399, which takes about 100 pixels off.
        QHeaderView *header = w->remotes().table()->horizontalHeader();
        const int before = header->sectionSize(2);
        const QPoint from(header->sectionViewportPosition(2) + before - 1, header->height() / 2);
        const QPoint to = from - QPoint(before / 2, 0);
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // A move with the button held (QTest's own moves carry no button).
        QMouseEvent move(QEvent::MouseMove, to, header->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, to);
        // Compares only with the old width, since the header's minimum size may keep the column
        // from reaching exactly half.
        return header->sectionSize(2) < before;
    }

    QString journalHeader() const { return ui->label_journal->text(); }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // rig goes before the stick, and the prompt that answers the window's questions goes last.
    ScriptedPrompt prompt;
    SimStick stick;
    MainWindowRig rig;
    // These three are null until start() has created the window, and they point into it, so they
    // end with it. Preparations before start() must not use them.
    MainWindowUnderTest *w = nullptr;
    Ui_MainWindow *ui = nullptr;
    QConfigTreeWidget *tree = nullptr;

private:
    // The source that was in place before start(). It means something only while m_searching is
    // true.
    QAutoConnectTool::PortSource m_savedSource;
    bool m_searching = false;
};

// Typed key by key (QTest's key clicks know no Cyrillic).
void typeText(QWidget *widget, const QString &text)
{
    // The key code is left unknown because a line edit inserts the event's text. Press and release
    // are sent for each character, so whatever follows the text sees it grow letter by letter, as
    // with a real keyboard.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

using Gesture = std::function<bool(Bench &)>;
using Check = std::function<void(Bench &)>;

// The RC wizard as the user drives it: it listens (the stick hears the RC
// pushed before), the owner is typed and applied.
ScriptedPrompt::DialogReply addHeard(const QString &owner)
{
    // The owner is captured by value because the reply runs later, when the dialog opens. Zero is
    // QDialog::Rejected: it is returned for a dialog of another type or when the listening did not
    // succeed, and no RC is added then.
    return [owner](QDialog *dialog) {
        auto *wizard = qobject_cast<QAddEditRCDialog *>(dialog);
        if (!wizard || !wizard->slotStartBtnClicked())
            return 0;
        wizard->ownerCombo()->setEditText(owner);
        wizard->applyButton()->click();
        return wizard->result();
    };
}

// The same dialog class as in addHeard(), here opened on an existing RC. Nothing is listened for;
// the owner is replaced and the rest stays as the dialog loaded it.
ScriptedPrompt::DialogReply editOwner(const QString &owner)
{
    return [owner](QDialog *dialog) {
        auto *edit = qobject_cast<QAddEditRCDialog *>(dialog);
        if (!edit)
            return 0;
        edit->ownerCombo()->setEditText(owner);
        edit->applyButton()->click();
        return edit->result();
    };
}

} // namespace

// addColumn() and QFETCH carry these types in a QVariant, which requires them to be declared as
// metatypes. The macro specializes a global template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(SimState)

class TestShellWiring : public QObject
{
    Q_OBJECT

private slots:
    void foundByTheSearch();
    // QtTest pairs a test with its rows by name: the slot ending in _data runs first and the test
    // then runs once per row. A renamed test needs its data slot renamed with it.
    void rcChangeLeavesTheDatabaseUnsaved_data();
    void rcChangeLeavesTheDatabaseUnsaved();
    void commandReachesTheStick_data();
    void commandReachesTheStick();
    void windowShowsWhatChanged_data();
    void windowShowsWhatChanged();
    void remoteControlFileNamedAtStart();
    void laterStartHandsItsFile_data();
    void laterStartHandsItsFile();
    void hourlyCheckNamesTheStick();
    void rcColumnsFollowTheirRoom_data();
    void rcColumnsFollowTheirRoom();
    void rcTooltipAgainAfterAnotherTab();
    void languageReachesEverySubsystem();
    void programUpdateClosesTheWindow();
};

// Found and read with nothing done by hand: the tabs that need the stick
// open, its menu opens, the tree and the RC table show what it holds, and
// the units' menu offers what the stick's functions allow.
void TestShellWiring::foundByTheSearch()
{
    Bench b;
    QVERIFY(b.start());
    // Finding and reading the stick must not have needed an answer from the user.
    QVERIFY(b.prompt.asked().isEmpty());
    QCOMPARE(b.ui->tabWidget->currentIndex(), 0);
    for (int tab = 0; tab < b.ui->tabWidget->count(); ++tab)
        QVERIFY2(b.ui->tabWidget->isTabEnabled(tab), qPrintable(b.ui->tabWidget->tabText(tab)));
    QVERIFY(b.ui->menuSystem->isEnabled());
    QVERIFY(b.item(RC, 1));
    QVERIFY(b.item(UNIT, 0));
    // The default stick has no protection, so the window opens with administrator rights and the
    // tree can be edited.
    QVERIFY(b.tree->editingEnabled());
    QVERIFY(b.ui->actionAdminMode->isChecked());
}

void TestShellWiring::rcChangeLeavesTheDatabaseUnsaved_data()
{
    QTest::addColumn<Gesture>("change");
    QTest::addColumn<quint16>("command");

    // The RC has to be in the stick's heard list before the button is clicked, because the wizard
    // listens while the click is still being handled. Serial 4242 is in neither set, so finding it
    // in the table proves the addition.
    QTest::newRow("add") << Gesture([](Bench &b) {
        b.stick.updateState([](SimState &s) {
            SimState::HeardRemote heard;
            heard.id = 4242;
            heard.group = 3;
            s.heard = {heard};
        });
        b.prompt.answerDialog(addHeard(QStringLiteral("Новый")));
        return b.click(b.ui->pushButton_addDev) && b.rcIds().contains(QStringLiteral("4242"));
    }) << sw::MODEM_COMMAND_WRITE_RC;
    QTest::newRow("edit") << Gesture([](Bench &b) {
        b.prompt.answerDialog(editOwner(QStringLiteral("Анна Петровна")));
        return b.selectRc(1001) && b.click(b.ui->pushButton_editDev);
    }) << sw::MODEM_COMMAND_WRITE_RC;
    QTest::newRow("delete") << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Yes);
        return b.selectRc(1001) && b.click(b.ui->pushButton_delDev) && !b.rcIds().contains(QStringLiteral("1001"));
    }) << sw::MODEM_COMMAND_DELETE_RC;
    QTest::newRow("block") << Gesture([](Bench &b) {
        return b.selectRc(1001) && b.click(b.ui->pushButton_blockDev);
    }) << sw::MODEM_COMMAND_WRITE_RC;
    QTest::newRow("activate") << Gesture([](Bench &b) {
        return b.selectRc(1002) && b.click(b.ui->pushButton_activeDev);
    }) << sw::MODEM_COMMAND_WRITE_RC;
    // 0x777 is 1911 in decimal, which is how the table shows it and why the search below converts
    // the number. No set of the stick has that serial beforehand.
    QTest::newRow("remote-control file") << Gesture([](Bench &b) {
        const QString path = b.rig.path(QStringLiteral("пульты.kvs"));
        QString error;
        if (!QDbManipulator::saveScript(path, {QRemoteControl(0x777, 3, QStringLiteral("Из файла"), true, 0, 2, 0)},
                                        QByteArray(), error))
            return false;
        // Two questions follow the click: which file, then whether to take over the list it holds.
        b.prompt.answerFile(path);
        b.prompt.answerDialog([](QDialog *) { return int(QDialog::Accepted); });
        return b.click(b.ui->pushButton_loadScript) && b.rcIds().contains(QString::number(0x777));
    }) << sw::MODEM_COMMAND_WRITE_RC;
}

// A change of the shown RC set, from its button, reaches the stick and
// leaves the open database file unsaved: the title marks it, and the exit
// question offers to save it.
void TestShellWiring::rcChangeLeavesTheDatabaseUnsaved()
{
    QFETCH(Gesture, change);
    QFETCH(quint16, command);

    Bench b;
    QVERIFY(b.start());
    QVERIFY(b.open(RC, 0));
    QCOMPARE(b.rcIds().size(), 3);
    // Saving first gives a known starting point: the title has no mark, so the mark found later
    // comes from the change itself.
    QVERIFY2(b.saveDatabase(), qPrintable(b.trace()));
    QVERIFY(b.w->windowTitle().endsWith(QStringLiteral(" - ") + b.rig.path(QStringLiteral("база.kvd"))));
    // Drops the requests of the start and the opening, and the file question of the save. Edits
    // write RCs with a common command, so the count below must cover this change alone.
    b.stick.clearLog();
    b.prompt.clear();

    QVERIFY2(change(b), qPrintable(b.trace()));
    QVERIFY2(b.sent(command) > 0, qPrintable(b.trace()));
    // The asterisk stands between the separator and the file name, whereas the saved title checked
    // above has the name directly after the separator.
    QVERIFY2(b.w->windowTitle().contains(QStringLiteral(" - *")), qPrintable(b.w->windowTitle()));

    // The change may have asked something itself, as the delete row does, and that would add to
    // the count of questions below.
    b.prompt.clear();
    // Cancel keeps the window open, so close() returns false. The destructor of Bench then takes
    // the window down without asking.
    b.prompt.answer(QMessageBox::Cancel);
    QVERIFY(!b.w->close());
    QCOMPARE(b.prompt.asked().size(), 1);
    QCOMPARE(b.prompt.asked().at(0).question.text, unsavedQuestion);
    QCOMPARE(b.prompt.asked().at(0).question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void TestShellWiring::commandReachesTheStick_data()
{
    QTest::addColumn<SimState>("state");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<quint16>("command");
    QTest::addColumn<Check>("check");

    // For rows whose outcome is fully told by the command the stick received.
    const Check none = [](Bench &) {};
    const SimState plain = stickState();
    const SimState admin = protectedStick(SimState::ProtectionAdmin);
    const SimState user = protectedStick(SimState::ProtectionUser);

    // The tree: opening items.
    QTest::newRow("tree: RC set opened") << plain << Gesture([](Bench &b) { return b.open(RC, 1); })
                                         << sw::MODEM_COMMAND_SELECT_CONFIG << Check([](Bench &b) {
                                                QCOMPARE(b.rcIds(), QStringList{QStringLiteral("12345678")});
                                            });
    // The unit's RC list is opened after the switch to the extended interface, while its
    // parameters and journal open without one. Three RCs are expected because the unit's table was
    // copied from set 0.
    QTest::newRow("tree: unit's RCs opened") << plain << Gesture([](Bench &b) {
        return b.chooseExtendedMode() && b.open(UNIT, 0, UnitRcs);
    })
                                             << sw::MODEM_COMMAND_READ_RC_LIST << Check([](Bench &b) {
                                                    QCOMPARE(b.rcIds().size(), 3);
                                                });
    QTest::newRow("tree: unit's parameters opened") << plain << Gesture([](Bench &b) { return b.open(UNIT, 0, UnitParams); })
                                                    << sw::MODEM_COMMAND_READ_PARAM << Check([](Bench &b) {
                                                           QCOMPARE(b.ui->tabWidget->currentWidget(), b.ui->tab_properties);
                                                           QVERIFY(b.ui->tableProperties->rowCount() > 0);
                                                       });
    QTest::newRow("tree: unit's journal opened") << plain << Gesture([](Bench &b) { return b.open(UNIT, 0, UnitJournal); })
                                                 << sw::MODEM_COMMAND_READ_JOURNAL << Check([](Bench &b) {
                                                        QCOMPARE(b.ui->tabWidget->currentWidget(), b.ui->tab_journal);
                                                        QVERIFY(b.ui->listWidget_journal->count() > 0);
                                                    });
    // The tree: its buttons and menus.
    QTest::newRow("tree: RC set added") << plain << Gesture([](Bench &b) {
        b.prompt.answerText(QStringLiteral("Новый"));
        // Sets 0 and 1 exist, so the new one is expected under number 2. The button has no helper
        // that looks for it by name, so its place in the list matters: the first button adds an RC
        // set.
        return b.run([&b] { b.tree->addButtons().at(0)->click(); });
    }) << sw::MODEM_COMMAND_CREATE_CONFIG << Check([](Bench &b) { QVERIFY(b.item(RC, 2)); });
    // Renaming goes out as the same command as creating a set. The check looks for the new name
    // inside the item's text, which may hold more than the name.
    QTest::newRow("tree: RC set renamed") << plain << Gesture([](Bench &b) {
        b.prompt.answerText(QStringLiteral("Подвал"));
        return b.menu(RC, 1, QStringLiteral("Переименовать набор пультов"));
    }) << sw::MODEM_COMMAND_CREATE_CONFIG << Check([](Bench &b) {
        QVERIFY(b.item(RC, 1)->text(0).contains(QStringLiteral("Подвал")));
    });
    QTest::newRow("tree: RC set deleted") << plain << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Yes);
        return b.menu(RC, 1, QStringLiteral("Удалить набор пультов"));
    }) << sw::MODEM_COMMAND_DELETE_CONFIG << Check([](Bench &b) { QVERIFY(!b.item(RC, 1)); });
    // One copy command serves RC sets going to a unit and RCs coming back from it, so several rows
    // here and on the RC tab expect the same one.
    QTest::newRow("tree: RC set to a unit") << plain << Gesture([](Bench &b) {
        b.prompt.answerChoice(1);
        return b.menu(RC, 1, QStringLiteral("Сохранить в блок управления..."));
    }) << sw::MODEM_COMMAND_COPY_RC_MEMORY << none;
    QTest::newRow("tree: unit's RCs cleared") << plain << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Yes);
        return b.menu(UNIT, 0, QStringLiteral("Очистить память пультов"));
    }) << sw::MODEM_COMMAND_CLEAR_RC_MEMORY << none;
    QTest::newRow("tree: unit's factory parameters") << plain << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Yes);
        return b.menu(UNIT, 0, QStringLiteral("Восстановить заводские параметры"));
    }) << sw::MODEM_COMMAND_RESET_PARAMS << none;
    QTest::newRow("tree: unit's RCs to the stick") << plain << Gesture([](Bench &b) {
        b.prompt.answerChoice(1);
        return b.menu(UNIT, 0, QStringLiteral("Сохранить пульты в USB-stick..."));
    }) << sw::MODEM_COMMAND_COPY_RC_MEMORY << none;
    // The menu offers this because stickState() sets the relink flag among the stick's functions.
    QTest::newRow("tree: unit paired again") << plain << Gesture([](Bench &b) {
        return b.menu(UNIT, 0, QStringLiteral("Заново установить связь с БУ"));
    }) << sw::MODEM_COMMAND_INIT_DEVICE << none;

    // The menus.
    QTest::newRow("menu: version") << plain << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Ok);
        return b.trigger(b.ui->actionVersionStatus);
    }) << sw::MODEM_COMMAND_READ_PARAM << Check([](Bench &b) {
        QCOMPARE(b.prompt.asked().size(), 1);
        QCOMPARE(b.prompt.asked().at(0).question.title, QStringLiteral("Версия"));
    });
    QTest::newRow("menu: memory status") << plain << Gesture([](Bench &b) {
        b.prompt.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        return b.trigger(b.ui->actionMemory);
    }) << sw::MODEM_COMMAND_READ_PARAM << Check([](Bench &b) {
        QCOMPARE(b.prompt.askedDialogs(), QStringList{QStringLiteral("QMemoryStatusDialog")});
    });
    // The first question is the confirmation and takes Yes; whatever messages follow take Ok.
    QTest::newRow("menu: memory cleared, then read again") << plain << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Yes);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.trigger(b.ui->actionClearmemory);
    }) << sw::MODEM_COMMAND_FORMAT_MEMORY << Check([](Bench &b) {
        const QList<SimRequest> all = b.stick.requests();
        // Finds the last format request and looks for a read of the configuration numbers after
        // it. With the format at index 3 the search starts at 4, so a read made before the
        // clearing does not count.
        int format = -1;
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i).command == sw::MODEM_COMMAND_FORMAT_MEMORY)
                format = i;
        bool readAgain = false;
        for (int i = format + 1; i < all.size(); ++i)
            readAgain = readAgain || all.at(i).command == sw::MODEM_COMMAND_GET_CONFIG_NUMBERS;
        QVERIFY2(readAgain, qPrintable(b.trace()));
    });
    // Takes the stick's contents round in a circle: saved to a file, opened from it, which makes
    // the file the data source, and written back. Writing formats the memory first, and that is
    // the command waited for.
    QTest::newRow("menu: the open file written to the stick") << plain << Gesture([](Bench &b) {
        if (!b.saveDatabase())
            return false;
        b.prompt.answerFile(b.rig.path(QStringLiteral("база.kvd")));
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.trigger(b.ui->actionLoadFromDb) && b.w->configs().data_source() == DATA_SOURCE_FILE
               && b.trigger(b.ui->actionSaveToModem);
    }) << sw::MODEM_COMMAND_FORMAT_MEMORY << Check([](Bench &b) {
        // After the writing the window works on the stick again, and set 1 is there although the
        // memory was formatted in between.
        QCOMPARE(b.w->configs().data_source(), int(DATA_SOURCE_MODEM));
        QVERIFY(b.item(RC, 1));
    });
    QTest::newRow("menu: read everything again") << plain << Gesture([](Bench &b) {
        return b.trigger(b.ui->actionGetFromModem);
    }) << sw::MODEM_COMMAND_GET_CONFIG_NUMBERS << none;
    // The starting level is checked inside the gesture, so the check after it shows a change and
    // not the state the window began with.
    QTest::newRow("menu: user level") << admin << Gesture([](Bench &b) {
        return b.ui->actionAdminMode->isChecked() && b.trigger(b.ui->actionUserMode);
    }) << sw::MODEM_COMMAND_AUTHORIZE << Check([](Bench &b) { QVERIFY(b.ui->actionUserMode->isChecked()); });
    QTest::newRow("menu: administrator level") << user << Gesture([](Bench &b) {
        b.prompt.answerText(QString::fromLatin1(password));
        return b.ui->actionUserMode->isChecked() && b.trigger(b.ui->actionAdminMode);
    }) << sw::MODEM_COMMAND_AUTHORIZE << Check([](Bench &b) { QVERIFY(b.ui->actionAdminMode->isChecked()); });
    // The new password is asked for twice and both answers have to agree. The check reads it from
    // the stick itself.
    QTest::newRow("menu: password set") << plain << Gesture([](Bench &b) {
        b.prompt.answerText(QStringLiteral("newpass1")).answerText(QStringLiteral("newpass1"));
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.trigger(b.ui->actionSetPassword);
    }) << sw::MODEM_COMMAND_SET_PASSWORD << Check([](Bench &b) {
        QCOMPARE(b.stick.state().password, QByteArrayLiteral("newpass1"));
    });
    // Clearing uses the set-password command too, so the check looks at the protection left on the
    // stick to tell the two apart.
    QTest::newRow("menu: password cleared") << admin << Gesture([](Bench &b) {
        b.prompt.answerText(QString::fromLatin1(password));
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.trigger(b.ui->actionClearPassword);
    }) << sw::MODEM_COMMAND_SET_PASSWORD << Check([](Bench &b) {
        QCOMPARE(b.stick.state().protection, SimState::ProtectionNone);
    });
    QTest::newRow("menu: forgotten password") << user << Gesture([](Bench &b) {
        b.prompt.answerChoice(0);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.trigger(b.ui->actionForgetPassword);
    }) << sw::MODEM_COMMAND_PROTECTION_CLEAR << Check([](Bench &b) {
        QCOMPARE(b.stick.state().protection, SimState::ProtectionNone);
    });

    // The RC tab's buttons, on the stick's set 0.
    QTest::newRow("RC tab: find") << plain << Gesture([](Bench &b) {
        if (!b.open(RC, 0))
            return false;
        b.stick.updateState([](SimState &s) {
            SimState::HeardRemote heard;
            heard.id = 1002;
            heard.group = 1;
            s.heard = {heard};
        });
        // The user closes the search once the table shows the RC pressed.
        QTimer close;
        // The click does not return while the search dialog is open, so the closing has to come
        // from a timer running inside it. It looks every 50 ms and does nothing until the table
        // has selected RC 1002. If that never happens, the limit in run() ends the dialog and the
        // click reports failure.
        QObject::connect(&close, &QTimer::timeout, [&b] {
            if (b.selectedRcIds() != QStringList{QStringLiteral("1002")})
                return;
            for (QWaitDialog *dialog : b.w->findChildren<QWaitDialog *>())
                if (dialog->isVisible())
                    static_cast<QDialog *>(dialog)->reject();
        });
        close.start(50);
        return b.click(b.ui->pushButton_findDev);
    }) << sw::MODEM_COMMAND_FIND_RC << Check([](Bench &b) {
        QCOMPARE(b.selectedRcIds(), QStringList{QStringLiteral("1002")});
    });
    QTest::newRow("RC tab: table from the unit") << plain << Gesture([](Bench &b) {
        b.prompt.answerChoice(1);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(RC, 0) && b.click(b.ui->pushButton_devTableLoad);
    }) << sw::MODEM_COMMAND_COPY_RC_MEMORY << none;
    QTest::newRow("RC tab: table to the unit") << plain << Gesture([](Bench &b) {
        b.prompt.answerChoice(1);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(RC, 0) && b.click(b.ui->pushButton_devTableSave);
    }) << sw::MODEM_COMMAND_COPY_RC_MEMORY << none;

    // The parameters tab's buttons.
    QTest::newRow("parameters: to the unit shown") << plain << Gesture([](Bench &b) {
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(UNIT, 0, UnitParams) && b.click(b.ui->pushButton_savePropertiestoCurrDev);
    }) << sw::MODEM_COMMAND_WRITE_PARAM << none;
    QTest::newRow("parameters: the unit's factory values") << plain << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Yes);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(UNIT, 0, UnitParams) && b.click(b.ui->pushButton_defProperties);
    }) << sw::MODEM_COMMAND_RESET_PARAMS << none;
    QTest::newRow("parameters: set to the stick") << plain << Gesture([](Bench &b) {
        // Parameter sets are hidden in the simplified interface and open() refuses hidden items,
        // so the interface has to be switched first.
        if (!b.chooseExtendedMode())
            return false;
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(PARAMS, 0) && b.click(b.ui->pushButton_savePropertiesToCurrModem);
    }) << sw::MODEM_COMMAND_WRITE_CONFIG_ITEM << none;
    QTest::newRow("parameters: set to a unit") << plain << Gesture([](Bench &b) {
        if (!b.chooseExtendedMode())
            return false;
        b.prompt.answerChoice(1);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(PARAMS, 0) && b.click(b.ui->pushButton_savePropertiesToDev);
    }) << sw::MODEM_COMMAND_WRITE_PARAM << none;

    // The journal tab.
    QTest::newRow("journal: read") << plain << Gesture([](Bench &b) {
        b.prompt.answerChoice(1);
        return b.showTab(b.ui->tab_journal) && b.click(b.ui->pushButton_getJournal);
    }) << sw::MODEM_COMMAND_READ_JOURNAL << Check([](Bench &b) { QVERIFY(b.ui->listWidget_journal->count() > 0); });

    // What the extended interface adds.
    QTest::newRow("extended: parameter set to a unit") << plain << Gesture([](Bench &b) {
        if (!b.chooseExtendedMode())
            return false;
        b.prompt.answerChoice(1);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.menu(PARAMS, 0, QStringLiteral("Сохранить в блок управления..."));
    }) << sw::MODEM_COMMAND_WRITE_PARAM << none;
    QTest::newRow("extended: unit's parameters to the stick") << plain << Gesture([](Bench &b) {
        if (!b.chooseExtendedMode())
            return false;
        b.prompt.answerChoice(1);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.menu(UNIT, 0, QStringLiteral("Сохранить параметры в USB-stick..."));
    }) << sw::MODEM_COMMAND_WRITE_CONFIG_ITEM << none;
    QTest::newRow("extended: parameters shown to a stick set") << plain << Gesture([](Bench &b) {
        if (!b.chooseExtendedMode())
            return false;
        b.prompt.answerChoice(1);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(UNIT, 0, UnitParams)
               && b.click(b.ui->pushButton_savePropertiesToModem);
    }) << sw::MODEM_COMMAND_WRITE_CONFIG_ITEM << none;
}

// A command of the window reaches the stick, and the window shows what came
// of it.
void TestShellWiring::commandReachesTheStick()
{
    QFETCH(SimState, state);
    QFETCH(Gesture, gesture);
    QFETCH(quint16, command);
    QFETCH(Check, check);

    Bench b(state);
    QVERIFY(b.start());
    // Without this the reading done at the start could supply the expected command, and a gesture
    // that sent nothing would pass.
    b.stick.clearLog();
    QVERIFY2(gesture(b), qPrintable(b.trace()));
    QVERIFY2(b.sent(command) > 0, qPrintable(b.trace()));
    check(b);
}

void TestShellWiring::windowShowsWhatChanged_data()
{
    QTest::addColumn<SimState>("state");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Check>("check");

    const SimState plain = stickState();
    // The same stick with no current unit, so that choosing one becomes the step under test.
    SimState noUnitChosen = plain;
    noUnitChosen.currentUnit = -1;

    QTest::newRow("filter typed") << plain << Gesture([](Bench &b) {
        if (!b.open(RC, 0))
            return false;
        typeText(b.ui->lineEdit_find_owner, QStringLiteral("Анна"));
        // The keys do not go through run(), and the filter may take effect a little later, so the
        // check keeps trying until the list has shrunk to one RC.
        return true;
    }) << Check([](Bench &b) { QTRY_COMPARE_WITH_TIMEOUT(b.rcIds(), QStringList{QStringLiteral("1001")}, waitMs); });
    // The gesture first sees the button with an RC set open. Its absence afterwards is then owed
    // to the unit's list.
    QTest::newRow("unit's RCs shown: no table buttons") << plain << Gesture([](Bench &b) {
        return b.chooseExtendedMode() && b.open(RC, 0) && b.ui->pushButton_devTableSave->isVisible()
               && b.open(UNIT, 0, UnitRcs);
    }) << Check([](Bench &b) {
        QCOMPARE(b.rcIds().size(), 3);
        QVERIFY(!b.ui->pushButton_devTableSave->isVisible());
        QVERIFY(!b.ui->pushButton_devTableLoad->isVisible());
        QVERIFY(b.ui->label_devTableNoAction->isVisible());
    });
    // At the start another tab is in front, so isVisible() would be false in either case.
    // isVisibleTo() asks whether the button would show if its tab did.
    QTest::newRow("unit's parameters shown: their buttons") << plain << Gesture([](Bench &b) {
        return !b.ui->pushButton_savePropertiestoCurrDev->isVisibleTo(b.ui->tab_properties)
               && b.open(UNIT, 0, UnitParams);
    }) << Check([](Bench &b) {
        QVERIFY(b.ui->pushButton_savePropertiestoCurrDev->isVisible());
        QVERIFY(b.ui->pushButton_defProperties->isVisible());
        QVERIFY(!b.ui->label_paramsNoAction->isVisible());
    });
    // Opens the unit's own item and none of its sub-items. The parameter set stays on screen, and
    // the button for the current unit appears because there is one now.
    QTest::newRow("unit chosen: the shown set can go to it") << noUnitChosen << Gesture([](Bench &b) {
        return b.chooseExtendedMode() && b.open(PARAMS, 0) && b.ui->pushButton_savePropertiesToDev->isVisible()
               && !b.ui->pushButton_savePropertiestoCurrDev->isVisible() && b.open(UNIT, 0);
    }) << Check([](Bench &b) {
        QCOMPARE(b.ui->tabWidget->currentWidget(), b.ui->tab_properties);
        QVERIFY(b.ui->pushButton_savePropertiestoCurrDev->isVisible());
    });
    QTest::newRow("journal read: export and search") << plain << Gesture([](Bench &b) {
        return b.open(UNIT, 0, UnitJournal);
    }) << Check([](Bench &b) {
        QVERIFY(b.ui->pushButton_exportJournal->isVisible());
        QVERIFY(b.ui->pushButton_findJournal->isVisible());
    });
    QTest::newRow("journal searched, search cleared") << plain << Gesture([](Bench &b) {
        b.prompt.answerDialog([](QDialog *dialog) {
            auto *filter = qobject_cast<QFilterDialog *>(dialog);
            if (!filter)
                return int(QDialog::Rejected);
            filter->lineEdit()->setText(QStringLiteral("пульт"));
            filter->applyButton()->click();
            return filter->result();
        });
        // The header has to name the search text before the filter is cleared; otherwise its
        // absence later would prove nothing.
        return b.open(UNIT, 0, UnitJournal) && b.click(b.ui->pushButton_findJournal)
               && b.journalHeader().contains(QStringLiteral("поиск по 'пульт'"))
               && b.click(b.ui->toolButton_clearJournalFilter);
    }) << Check([](Bench &b) {
        QVERIFY(b.journalHeader().contains(QStringLiteral("Ворота")));
        QVERIFY2(!b.journalHeader().contains(QStringLiteral("поиск")), qPrintable(b.journalHeader()));
        // isHidden() tells whether the button itself was hidden, whichever tab is in front.
        QVERIFY(b.ui->toolButton_clearJournalFilter->isHidden());
    });
    QTest::newRow("journal exported") << plain << Gesture([](Bench &b) {
        b.prompt.answerFile(b.rig.path(QStringLiteral("журнал.txt")));
        return b.open(UNIT, 0, UnitJournal) && b.click(b.ui->pushButton_exportJournal);
    }) << Check([](Bench &b) {
        QFile file(b.rig.path(QStringLiteral("журнал.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.size() > 0);
    });
    QTest::newRow("RC file written") << plain << Gesture([](Bench &b) {
        b.prompt.answerFile(b.rig.path(QStringLiteral("офис.kvs")));
        return b.open(RC, 0) && b.selectRc(1001) && b.click(b.ui->pushButton_createScript);
    }) << Check([](Bench &b) {
        QFile file(b.rig.path(QStringLiteral("офис.kvs")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("1001"));
    });
    QTest::newRow("unit renamed: the journal names it") << plain << Gesture([](Bench &b) {
        b.prompt.answerText(QStringLiteral("Въезд"));
        return b.open(UNIT, 0, UnitJournal) && b.menu(UNIT, 0, QStringLiteral("Переименовать блок управления"));
    }) << Check([](Bench &b) {
        QVERIFY2(b.journalHeader().contains(QStringLiteral("Въезд")), qPrintable(b.journalHeader()));
    });
    // The gesture makes sure that the journal has entries before the unit is deleted, so the empty
    // list in the check is a result of the deletion.
    QTest::newRow("unit deleted: its journal goes") << plain << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Yes);
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(UNIT, 0, UnitJournal) && b.ui->listWidget_journal->count() > 0
               && b.menu(UNIT, 0, QStringLiteral("Удалить блок управления"));
    }) << Check([](Bench &b) {
        QVERIFY(!b.item(UNIT, 0));
        QCOMPARE(b.ui->listWidget_journal->count(), 0);
        QVERIFY(b.journalHeader().isEmpty());
    });
    QTest::newRow("database opened: the title names it, the journal goes") << plain << Gesture([](Bench &b) {
        // Opening a copy under a second name lets the title show which file is open. The contents
        // are the same, so nothing but the name changes.
        if (!b.saveDatabase() || !QFile::copy(b.rig.path(QStringLiteral("база.kvd")), b.rig.path(QStringLiteral("другая.kvd"))))
            return false;
        b.prompt.answerFile(b.rig.path(QStringLiteral("другая.kvd")));
        b.prompt.answerAlways(QMessageBox::Ok);
        return b.open(UNIT, 0, UnitJournal) && b.ui->listWidget_journal->count() > 0
               && b.trigger(b.ui->actionLoadFromDb);
    }) << Check([](Bench &b) {
        QVERIFY2(b.w->windowTitle().endsWith(QStringLiteral(" - ") + b.rig.path(QStringLiteral("другая.kvd"))),
                 qPrintable(b.w->windowTitle()));
        QCOMPARE(b.ui->listWidget_journal->count(), 0);
        QVERIFY(b.journalHeader().isEmpty());
    });
    QTest::newRow("database saved again") << plain << Gesture([](Bench &b) {
        return b.open(RC, 0) && b.saveDatabase() && b.selectRc(1001) && b.click(b.ui->pushButton_blockDev)
               && b.w->windowTitle().contains(QStringLiteral(" - *")) && b.trigger(b.ui->actionSaveToCurrent);
    }) << Check([](Bench &b) {
        QVERIFY2(!b.w->windowTitle().contains(QLatin1Char('*')), qPrintable(b.w->windowTitle()));
        // One file question in total, the one from saveDatabase(). Saving again has to go to the
        // known file without asking.
        QCOMPARE(b.prompt.askedFiles().size(), 1);
    });
    QTest::newRow("update check without a server") << plain << Gesture([](Bench &b) {
        b.prompt.answer(QMessageBox::Ok);
        return b.trigger(b.ui->actionUpdateSoft);
    }) << Check([](Bench &b) {
        QCOMPARE(b.prompt.asked().size(), 1);
        QCOMPARE(b.prompt.asked().at(0).question.text,
                 QStringLiteral("Адрес сервера обновлений не задан. Проверка обновлений не выполнена."));
    });
    // This row and the next test the same link from its two ends: the tree's button has to check
    // the menu action, and the menu action has to check the button.
    QTest::newRow("stand-alone from the tree's button") << plain << Gesture([](Bench &b) {
        return b.open(UNIT, 0, UnitParams) && b.ui->pushButton_defProperties->isVisible()
               && !b.ui->actionRemoteMode->isChecked() && b.click(b.tree->modeButton());
    }) << Check([](Bench &b) {
        QVERIFY(b.ui->actionRemoteMode->isChecked());
        QVERIFY(!b.ui->pushButton_defProperties->isVisible());
    });
    QTest::newRow("stand-alone from the stick's menu") << plain << Gesture([](Bench &b) {
        return !b.tree->modeButton()->isChecked() && b.trigger(b.ui->actionRemoteMode);
    }) << Check([](Bench &b) { QVERIFY(b.tree->modeButton()->isChecked()); });
    // The gesture confirms what is shown before the stick is pulled, since the check expects it
    // gone. Pulling it is not something run() covers, so the row waits for a tab that needs the
    // stick to close.
    QTest::newRow("stick pulled out") << plain << Gesture([](Bench &b) {
        b.prompt.answerAlways(QMessageBox::Ok);
        if (!b.open(RC, 0) || !b.ui->pushButton_addDev->isVisible() || b.tree->sourceLabel()->text().isEmpty()
            || !b.stick.unplug())
            return false;
        return QTest::qWaitFor([&b] { return !b.ui->tabWidget->isTabEnabled(2); }, waitMs);
    }) << Check([](Bench &b) {
        // What is shown is no longer the stick's, and nothing offers to change it.
        QVERIFY2(b.tree->sourceLabel()->text().isEmpty(), qPrintable(b.tree->sourceLabel()->text()));
        QVERIFY(!b.ui->menuSystem->isEnabled());
        QVERIFY(!b.ui->pushButton_addDev->isVisible());
        QVERIFY(!b.tree->editingEnabled());
    });
    // The rights are taken away on the stick behind the window's back, so the window still shows
    // the delete button. The refusal is what makes it ask for the level again.
    QTest::newRow("rights refused: the level is read again")
        << protectedStick(SimState::ProtectionAdmin) << Gesture([](Bench &b) {
               if (!b.open(RC, 0) || !b.ui->actionAdminMode->isChecked())
                   return false;
               // Another program logged out meanwhile.
               b.stick.updateState([](SimState &s) { s.protection = SimState::ProtectionUser; });
               b.prompt.answer(QMessageBox::Yes);
               b.prompt.answerAlways(QMessageBox::Ok);
               return b.selectRc(1001) && b.click(b.ui->pushButton_delDev);
           }) << Check([](Bench &b) {
               // The level is read again after the refusal, possibly once the click has returned,
               // hence the waiting check. The request counted below cannot come from the start,
               // because the log was cleared before the gesture.
               QTRY_VERIFY_WITH_TIMEOUT(b.ui->actionUserMode->isChecked(), waitMs);
               QVERIFY(b.sent(sw::MODEM_COMMAND_GET_PRIVILEGES) > 0);
               QVERIFY(!b.ui->pushButton_addDev->isVisible());
           });
}

// What a person does, or what the stick does, shows in the window.
void TestShellWiring::windowShowsWhatChanged()
{
    QFETCH(SimState, state);
    QFETCH(Gesture, gesture);
    QFETCH(Check, check);

    Bench b(state);
    QVERIFY(b.start());
    b.stick.clearLog();
    QVERIFY2(gesture(b), qPrintable(b.trace()));
    check(b);
    // A QVERIFY that fails inside a check returns from that lambda alone, so control still gets
    // here, and the trace can be added to the failure.
    if (QTest::currentTestFailed())
        qWarning("%s", qPrintable(b.trace()));
}

// A remote-control file named on the command line waits until the stick is
// read, then is applied to it.
void TestShellWiring::remoteControlFileNamedAtStart()
{
    Bench b;
    // The file goes into the rig's folder before start(), since the window receives its path as an
    // argument when it is created.
    const QString path = b.rig.path(QStringLiteral("пульты.kvs"));
    QString error;
    QVERIFY(QDbManipulator::saveScript(path, {QRemoteControl(0x777, 3, QStringLiteral("Из файла"), true, 0, 2, 0)},
                                       QByteArray(), error));
    // The file's list is confirmed and the stick's set "Офис" chosen for it
    // (after the entry that makes a new set).
    b.prompt.answerDialog([](QDialog *) { return int(QDialog::Accepted); });
    b.prompt.answerChoice(1);
    b.prompt.answerAlways(QMessageBox::Ok);
    QVERIFY(b.start({path}));
    // start() waits for the reading to end, not for the file to be applied, so the write may still
    // be to come.
    QTRY_VERIFY2_WITH_TIMEOUT(b.sent(sw::MODEM_COMMAND_WRITE_RC) > 0, qPrintable(b.trace()), waitMs);
    // The order counts: the list from the file is confirmed first and the set is chosen after it.
    QCOMPARE(b.prompt.askedDialogs(), (QStringList{QStringLiteral("QRCScriptDialog"), QStringLiteral("QChoiceDialog")}));
    const QList<SimRemote> inSet = b.stick.state().rcSets.value(0).remotes;
    QVERIFY(std::any_of(inSet.cbegin(), inSet.cend(), [](const SimRemote &r) { return r.id == 0x777; }));
}

// A later start of the program hands its file to the running window, which
// opens it.
void TestShellWiring::laterStartHandsItsFile_data()
{
    QTest::addColumn<bool>("script");
    QTest::newRow("database: opened") << false;
    QTest::newRow("remote-control file: applied to the stick") << true;
}

void TestShellWiring::laterStartHandsItsFile()
{
    QFETCH(bool, script);
    // The process number keeps test programs running at the same time from finding each other's
    // instance.
    const QString key = QStringLiteral("portivo-wiring-%1").arg(QCoreApplication::applicationPid());
    // Declared before the bench and so destroyed after it: the window is given a pointer to this
    // object.
    QSingleInstance first(key);
    QVERIFY(first.isGuarded());
    Bench b;
    QVERIFY(b.start({}, &first));
    QString other;
    if (script) {
        other = b.rig.path(QStringLiteral("пульты.kvs"));
        QString error;
        QVERIFY(QDbManipulator::saveScript(
            other, {QRemoteControl(0x777, 3, QStringLiteral("Из файла"), true, 0, 2, 0)}, QByteArray(), error));
        // The file's list confirmed, the stick's set "Офис" chosen for it.
        b.prompt.answerDialog([](QDialog *) { return int(QDialog::Accepted); });
        b.prompt.answerChoice(1);
    } else {
        QVERIFY(b.saveDatabase());
        other = b.rig.path(QStringLiteral("другая.kvd"));
        // The window already has the saved file open, so a copy under another name is handed over
        // and the title can show that it was opened.
        QVERIFY(QFile::copy(b.rig.path(QStringLiteral("база.kvd")), other));
    }
    b.prompt.answerAlways(QMessageBox::Ok);
    // Tried repeatedly while the window works. A database shows in the title; an RC file shows on
    // the stick, where set 0 gains serial 0x777.
    const auto done = [&b, &other, script] {
        if (!script)
            return b.w->windowTitle().endsWith(QStringLiteral(" - ") + other);
        const QList<SimRemote> inSet = b.stick.state().rcSets.value(0).remotes;
        return std::any_of(inSet.cbegin(), inSet.cend(), [](const SimRemote &r) { return r.id == 0x777; });
    };

    bool taken = false;
    // The second start needs its own thread. sendMessage() waits for the first instance to
    // respond, and that one can respond only while the main thread runs its event loop in the wait
    // below.
    std::thread later([&key, &other, &taken] {
        QSingleInstance second(key);
        taken = second.isRunning() && second.sendMessage(other, waitMs);
    });
    const bool shown = QTest::qWaitFor(done, waitMs);
    // Joined before the first check that can fail: QVERIFY returns from the function, and
    // destroying a thread that has not been joined ends the whole program. The join also makes it
    // correct to read the flag the thread wrote.
    later.join();
    QVERIFY(taken);
    QVERIFY2(shown, qPrintable(b.w->windowTitle() + QLatin1Char('\n') + b.trace()));
}

// The hourly update check asks the update server about the stick the
// window found.
void TestShellWiring::hourlyCheckNamesTheStick()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setHandler([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Reply::json("{}"); });
    Bench b;
    // Set before the start, so the window has the server's address from the beginning. The server
    // is declared before the bench and outlives the window.
    b.rig.settings()->setValue(QStringLiteral("/update_server_url"), server.url(QStringLiteral("/q?")));
    QVERIFY(b.start());

    QUpdateManager &manager = UpdatesTestHooks::manager(b.w->updates());
    QSignalSpy ended(&manager, &QUpdateManager::finishedOk);
    QSignalSpy failed(&manager, &QUpdateManager::finishedWithError);
    // The check is started directly, so the test does not wait for the timer.
    QVERIFY(manager.startCheck(false));
    // Either ending will do. The empty JSON object offers nothing, and what matters is the request
    // that reached the server.
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty() || !failed.isEmpty(), waitMs);
    QStringList modules;
    for (const LoopbackHttpServer::Request &request : server.requests())
        modules << request.query.queryItemValue(QStringLiteral("modulesid"));
    QVERIFY2(modules.contains(QStringLiteral("7048")), qPrintable(modules.join(QLatin1Char(' '))));
}

void TestShellWiring::rcColumnsFollowTheirRoom_data()
{
    QTest::addColumn<Gesture>("gesture");

    // The window starts at a width of 1500 and goes to 1740, so columns that kept their old sizes
    // would leave a gap.
    QTest::newRow("window made wider") << Gesture([](Bench &b) {
        b.w->resize(b.w->width() + 240, b.w->height());
        return true;
    });
    QTest::newRow("splitter dragged") << Gesture([](Bench &b) {
        QSplitter *splitter = ShellTestHooks::splitter(*b.w);
        // QSplitter keeps handle 0 hidden, so handle 1 is the one between its first two widgets.
        QWidget *handle = splitter->handle(1);
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(handle, from + QPoint(120, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from + QPoint(120, 0));
        return true;
    });
    QTest::newRow("set of longer serials shown") << Gesture([](Bench &b) { return b.open(RC, 1); });
    // The window grows while the RC table is out of sight, so the table has to share out its new
    // width when its tab comes back.
    QTest::newRow("back from the parameters of a unit") << Gesture([](Bench &b) {
        if (!b.open(UNIT, 0, UnitParams))
            return false;
        b.w->resize(b.w->width() + 240, b.w->height());
        return b.showTab(b.ui->tab_control);
    });
    // A column dragged narrower leaves unused width in the table. Leaving the tab and coming back
    // has to fill it again.
    QTest::newRow("owner column dragged narrower, another tab, back") << Gesture([](Bench &b) {
        return b.narrowOwnerColumn() && b.showTab(b.ui->tab_properties) && b.showTab(b.ui->tab_control);
    });
    QTest::newRow("owner column dragged narrower, the parameters shown cleared") << Gesture([](Bench &b) {
        // A stick's parameter set, shown only in the extended interface,
        // goes from the view when the simplified one is chosen again.
        return b.chooseExtendedMode() && b.open(PARAMS, 0) && b.showTab(b.ui->tab_control) && b.narrowOwnerColumn()
               && b.chooseExtendedMode(false) && b.ui->tableProperties->rowCount() == 0;
    });
}

// The RC table's columns share out its width again, and a serial shows
// whole, whatever changed its room or its numbers.
void TestShellWiring::rcColumnsFollowTheirRoom()
{
    QFETCH(Gesture, gesture);
    Bench b;
    QVERIFY(b.start());
    QVERIFY(b.open(RC, 0));
    QRCTableWidget *table = b.w->remotes().table();
    // The columns may miss the viewport's width by one pixel, which allows for rounding when the
    // width is shared out: with 900 pixels, sums from 899 to 901 pass.
    const auto columnsFill = [table] {
        int sum = 0;
        for (int column = 0; column < table->columnCount(); ++column)
            sum += table->horizontalHeader()->sectionSize(column);
        return qAbs(sum - table->viewport()->width()) <= 1;
    };
    // The table has to be filled before the gesture too, so that a gap found afterwards comes from
    // the gesture.
    QTRY_VERIFY_WITH_TIMEOUT(columnsFill(), waitMs);
    const int before = table->viewport()->width();

    QVERIFY2(gesture(b), qPrintable(b.trace()));
    // Lets resize events and short timers run first. The comparison after it is made once and not
    // retried.
    QTest::qWait(50);
    QVERIFY2(columnsFill(), qPrintable(QStringLiteral("viewport %1 (was %2)").arg(table->viewport()->width()).arg(before)));
    // Whole beside the 42 pixels a cell keeps next to its text.
    const QFontMetrics metrics(table->font());
    // Checked for each serial now shown, which after the gesture may be another set's. A serial 50
    // pixels wide needs a column of at least 92.
    for (const QString &serial : b.rcIds())
        QVERIFY2(table->horizontalHeader()->sectionSize(0) >= metrics.horizontalAdvance(serial) + 42,
                 qPrintable(QStringLiteral("%1 in %2").arg(serial).arg(table->horizontalHeader()->sectionSize(0))));
}

// The photo tip of an RC's row shows again for the same row once another
// tab was shown in between.
void TestShellWiring::rcTooltipAgainAfterAnotherTab()
{
    Bench b;
    QVERIFY(b.start());
    QVERIFY(b.open(RC, 0));
    QRCTableWidget *table = b.w->remotes().table();
    // Sends the tooltip event straight to the viewport, so the test depends neither on the real
    // pointer nor on the hover delay.
    const auto hover = [table](int row) {
        const QPoint at = table->visualRect(table->model()->index(row, 2)).center();
        QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &help);
    };
    hover(0);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), waitMs);
    const QString shown = QToolTip::text();
    QToolTip::hideText();
    // A tip may take a moment to close after hideText(). Without this wait the old tip could pass
    // for the second one.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), waitMs);

    QVERIFY(b.showTab(b.ui->tab_properties));
    QVERIFY(b.showTab(b.ui->tab_control));
    // The same row as before. A table that remembers the row it last showed a tip for has to
    // forget it when its tab is left.
    hover(0);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), waitMs);
    QCOMPARE(QToolTip::text(), shown);
    // The tip belongs to the whole application and would otherwise still be open when the next
    // test begins.
    QToolTip::hideText();
}

// A language chosen in the menu reaches what each subsystem shows: the
// tree's items and its source, the RC table's rows, the parameters' names
// and the journal's header.
void TestShellWiring::languageReachesEverySubsystem()
{
    // The build's translations, where the program's folder holds them.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("language")));
    for (const QString &file : {QStringLiteral("lang_ru.qm"), QStringLiteral("lang_en.qm")})
        QVERIFY(QFile::copy(QStringLiteral(PORTIVO_LANGUAGE_DIR) + QLatin1Char('/') + file,
                            folder.filePath(QStringLiteral("language/") + file)));
    // Set before the window is created, so the language files are found there from the start.
    MainWindow::setApplicationFolder(folder.path());
    // Puts the static folder back even when a QVERIFY returns early. It is declared before the
    // bench, so it runs after the window is gone, and after the temporary folder, so that one is
    // removed last.
    struct Restore
    {
        ~Restore() { MainWindow::setApplicationFolder(QString()); }
    } restore;

    Bench b;
    // Names the language explicitly, so the first set of texts does not depend on the machine's
    // own language.
    b.rig.settings()->setValue(QStringLiteral("/Settings/language"), QStringLiteral("Русский"));
    QVERIFY(b.start());
    // The three views are filled one after another and keep their contents when the next is
    // opened, so one snapshot can read them all.
    QVERIFY(b.open(UNIT, 0, UnitParams));
    QVERIFY(b.open(UNIT, 0, UnitJournal));
    QVERIFY(b.open(RC, 0));
    QRCTableWidget *table = b.w->remotes().table();
    // Takes five texts in a fixed order, one per subsystem; the list of names further down has to
    // keep that order. A missing cell or header gives an empty string, which the checks report.
    const auto shown = [&b, table] {
        QStringList tree;
        for (int i = 0; i < b.tree->topLevelItemCount(); ++i)
            tree << b.tree->topLevelItem(i)->text(0);
        int row = 0;
        // Stops at the row of RC 1001, or one past the last row when it is absent. There is no
        // cell there, so the text stays empty and the test fails.
        while (row < table->rowCount() && !(table->item(row, 0) && table->item(row, 0)->text() == QLatin1String("1001")))
            ++row;
        return QStringList{tree.join(QLatin1Char('|')), b.tree->sourceLabel()->text(),
                           table->item(row, 3) ? table->item(row, 3)->text() : QString(),
                           b.ui->tableProperties->verticalHeaderItem(0)
                               ? b.ui->tableProperties->verticalHeaderItem(0)->text()
                               : QString(),
                           b.journalHeader()};
    };
    const QStringList russian = shown();
    for (const QString &text : russian)
        QVERIFY2(!text.isEmpty(), qPrintable(russian.join(QLatin1String(" / "))));

    QAction *english = nullptr;
    // Looked for by its text among the entries the language menu holds at run time.
    for (QAction *action : b.ui->menuLanguage->actions())
        if (action->text() == QLatin1String("English"))
            english = action;
    QVERIFY(english);
    QVERIFY(b.trigger(english));
    // The menu's own title turning English shows that the window has been translated, and the
    // second snapshot is taken after that.
    QTRY_COMPARE_WITH_TIMEOUT(b.ui->menuLanguage->title(), QStringLiteral("Language"), waitMs);

    const QStringList now = shown();
    const QStringList what{QStringLiteral("tree"), QStringLiteral("tree's source"), QStringLiteral("RC's state"),
                           QStringLiteral("parameter's name"), QStringLiteral("journal's header")};
    // A text that stayed the same was not reached by the change, and an empty one was lost by it;
    // the message names the subsystem.
    for (int i = 0; i < what.size(); ++i)
        QVERIFY2(now.at(i) != russian.at(i) && !now.at(i).isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(what.at(i), now.at(i))));
    // The unit's name is data and has to survive the translation of the text around it.
    QVERIFY2(now.at(4).contains(QStringLiteral("Ворота")), qPrintable(now.at(4)));
}

// A program update chosen from the menu, downloaded and found signed,
// closes the window without a question: its installer runs once the
// program has ended.
void TestShellWiring::programUpdateClosesTheWindow()
{
    // Nothing is started outside the test, at the window's end either.
    class Launcher : public QLauncher
    {
    public:
        // Installs itself for the life of the test and puts the previous launcher back afterwards.
        // It is declared before the bench, so it is still in place while the window is destroyed.
        Launcher() : m_previous(QLauncher::install(this)) {}
        ~Launcher() override { QLauncher::install(m_previous); }
        // Reports success without running a program.
        bool startInstaller(const QString &, QString *) override { return true; }
        bool openUrl(const QUrl &) override { return true; }

    private:
        QLauncher *m_previous;
    } launcher;
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // One server plays both parts: the setup path returns the installer, and other paths return
    // the offer with a link back to it. The body "MZ-installer" is 12 bytes long and the offer
    // states size 12, so the two have to be changed together.
    server.setHandler([&server](const LoopbackHttpServer::Request &request) {
        if (request.path == QLatin1String("/setup.exe")) {
            LoopbackHttpServer::Reply reply;
            reply.body = "MZ-installer";
            return reply;
        }
        return LoopbackHttpServer::Reply::json(
            QStringLiteral(R"({"ver":"0.65","dl":"%1","size":12})").arg(server.url(QStringLiteral("/setup.exe"))).toUtf8());
    });

    Bench b;
    b.rig.settings()->setValue(QStringLiteral("/update_server_url"), server.url(QStringLiteral("/q?")));
    QVERIFY(b.start());
    // A reference into the update manager, so the assignment below changes the folder it downloads
    // to. The folder is then created before the update starts.
    QString &downloads = UpdatesTestHooks::manager(b.w->updates()).downloadFolder;
    downloads = b.rig.path(QStringLiteral("загрузки"));
    QVERIFY(QDir().mkpath(downloads));
    // Answers that the file is signed and records which files it was asked about, for the last
    // check.
    ScriptedVerifier verifier(true);
    // Only the program's own update is chosen in the offer.
    b.prompt.answerDialog([](QDialog *d) {
        auto *offer = qobject_cast<QUpdateDialog *>(d);
        if (!offer)
            return int(QDialog::Rejected);
        // Sets the box of every row, so a row ticked beforehand is cleared unless it is the
        // program's own.
        for (int row = 0; row < offer->table()->rowCount(); ++row)
            offer->rowCheckBox(row)->setChecked(offer->rowCheckBox(row)->text().contains(QLatin1String("Portivo")));
        offer->applyButton()->click();
        return offer->QDialog::result();
    });
    QVERIFY(b.trigger(b.ui->actionUpdateSoft));
    // Download and signature check may go on after the action has returned, so the test waits for
    // the window to close by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!b.w->isVisible(), waitMs);
    QVERIFY2(b.prompt.asked().isEmpty(), qPrintable(b.trace()));
    // Exactly one file was checked, under the name the program gives it in its download folder and
    // not the "setup.exe" of the link.
    QCOMPARE(verifier.asked, QStringList{downloads + QStringLiteral("/update_portivo.exe")});
}

PORTIVO_TEST(TestShellWiring)
#include "tst_shellwiring.moc"
