#include "configs/configurations.h"
#include "shots.h"

#include "pictures.h"
#include "script.h"
#include "updateserver.h"

#include "app/mainwindow.h"
#include "configs/parameterview.h"
#include "configs/qconfigregistry.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/diagnostics.h"
#include "diagnostics/qmemorystatusdialog.h"
#include "link/qautoconnecttool.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qrcscriptdialog.h"
#include "remotes/qrctablewidget.h"
#include "remotes/remotecontrols.h"
#include "sim/simdemo.h"
#include "sim/simstick.h"
#include "sim/simwords.h"
#include "stick/sticksession.h"
#include "update/qupdatedialog.h"
#include "widgets/qchoicedialog.h"
#include "widgets/qwaitdialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCommandLinkButton>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <memory>

namespace {

// The demonstration stick's configurations, by number.
constexpr quint8 officeSet = 0;
constexpr quint8 staircaseSet = 1;
constexpr quint8 yardUnit = 0;
constexpr quint8 swingParams = 0;
// The owner with a photo in the pictures (serial of flat 1's first remote).
constexpr quint32 flatOneId = 0x00200000 + 1 * 7919;
// The RC-list read the reading picture waits at: flat 21's in the
// staircase set, after the office set's.
constexpr int readingAtRecord = 48;

// However slow the machine, no run of the pictures takes this long.
constexpr int overallLimitMs = 180000;

// Wide enough for the tree, the table with its owners whole and the
// buttons side by side, as on a small laptop's screen.
const QSize windowSize(1160, 650);

// The update server's answer to a check: a newer version for every part
// asked about, the program a recommended one, the stick an important one,
// the control units critical ones; nothing is ever downloaded from it.
QByteArray updateCheckAnswer(const QUrlQuery &query)
{
    const QString module = query.queryItemValue(QStringLiteral("modulesid"));
    const QString version = query.queryItemValue(QStringLiteral("version"));
    QJsonObject reply;
    if (module == QLatin1String("pvt")) {
        reply.insert(QStringLiteral("ver"), QStringLiteral("0.65"));
        reply.insert(QStringLiteral("upd_lvl"), 1);
        reply.insert(QStringLiteral("size"), 18874368);
    } else {
        reply.insert(QStringLiteral("ver"), QString::number(version.toInt() + 1));
        reply.insert(QStringLiteral("upd_lvl"), module == QLatin1String("7048") ? 2 : 3);
        reply.insert(QStringLiteral("size"), module == QLatin1String("7048") ? 61440 : 45678);
    }
    reply.insert(QStringLiteral("dl"), QStringLiteral("http://127.0.0.1/none"));
    reply.insert(QStringLiteral("whatsnew"), QString());
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

template <typename T> T *topOf()
{
    return qobject_cast<T *>(topModal());
}

// The language's name as the program stores it: the file's own translation
// of the Russian one.
QString displayName(const QString &folder, const QString &language)
{
    QTranslator translator;
    if (!translator.load(QStringLiteral("lang_%1").arg(language), folder))
        return QString();
    return translator.translate("MainWindow", "Русский");
}

// Animations show their first frame, whenever the picture is taken.
void settleAnimations(QWidget *widget)
{
    for (QLabel *label : widget->findChildren<QLabel *>())
        if (QMovie *movie = label->movie())
            movie->jumpToFrame(0);
}

// The rectangle of child inside top, in top's coordinates.
QRect placeIn(const QWidget *top, const QWidget *child)
{
    return QRect(child->mapTo(top, QPoint(0, 0)), child->size());
}

class Session
{
public:
    Session(const Shots::Options &options, QMap<QString, QImage> *pictures)
        : m_options(options), m_pictures(pictures), m_dir(options.scratch), m_server(updateCheckAnswer)
    {
    }

    ~Session()
    {
        // The window ends its search and its photo store itself.
        m_window.reset();
        QAutoConnectTool::setPortSource(m_savedSource);
        m_stick.stop();
    }

    bool run(QString *error);

private:
    MainWindow &w() { return *m_window; }
    // A control of the main window's form, found as the form names it.
    template <typename T> T *named(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }

    // Nothing open, nothing asked of the stick, for a while.
    Script::Condition idle(int ms = 100)
    {
        return m_script.heldFor(ms, [this] {
            return !topModal() && m_window->stick().modem().operationListKind() == 0
                   && m_window->stick().modem().currentTransaction() == QModem::MODEM_TRANSACTION_NONE;
        });
    }
    // A dialog of this kind on top, settled.
    template <typename T> Script::Condition open(int ms = 150)
    {
        return m_script.heldFor(ms, [] { return topOf<T>() != nullptr; });
    }

    void keep(const QString &name, const QImage &picture) { m_pictures->insert(name, picture); }
    QImage window()
    {
        settleAnimations(m_window.get());
        return Pictures::grab(m_window.get());
    }
    QString windowTitle() const { return m_window->windowTitle(); }
    // The main window with its frame.
    void keepWindow(const QString &name) { keep(name, Pictures::framed(window(), windowTitle())); }
    // Part of the main window, in its coordinates.
    void keepPart(const QString &name, const QRect &part)
    {
        keep(name, Pictures::bordered(Pictures::crop(window(), part)));
    }
    // The dialog on top with its frame, or the box without a frame of its
    // own (wait boxes, choices) as it stands out over the window.
    void keepTop(const QString &name)
    {
        QWidget *top = topModal();
        if (!top)
            return;
        settleAnimations(top);
        const QImage dialog = Pictures::grab(top);
        if (top->windowType() == Qt::SplashScreen || (top->windowFlags() & Qt::FramelessWindowHint)) {
            keep(name, Pictures::boxed(dialog));
        } else {
            keep(name, Pictures::framed(dialog, top->windowTitle()));
        }
    }
    // Presses the button of the box on top that has this text.
    static bool press(const QString &text)
    {
        QWidget *top = topModal();
        if (!top)
            return false;
        for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == text) {
                button->click();
                return true;
            }
        }
        return false;
    }
    static void answerBox(QMessageBox::StandardButton which)
    {
        if (auto *box = topOf<QMessageBox>())
            if (QAbstractButton *button = box->button(which))
                button->click();
    }
    static void rejectTop()
    {
        if (auto *dialog = qobject_cast<QDialog *>(topModal()))
            dialog->reject();
    }
    QString rcFile() const { return m_dir.filePath(QStringLiteral("staircase.kvs")); }
    QString photoFile() const { return m_dir.filePath(QStringLiteral("owner.png")); }
    // The file dialog on top takes this file, as if typed in its name field
    // and confirmed.
    static void chooseFile(const QString &path)
    {
        auto *dialog = topOf<QFileDialog>();
        if (!dialog)
            return;
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        // Its own accept() (a slot), which takes the name as a click does.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    }
    int rowOf(quint32 id)
    {
        const QRemoteControlsConfiguration *set = currentRcSet(m_window->configs().registry());
        if (!set)
            return -1;
        for (int row = 0; row < m_window->remotes().table()->rowCount(); ++row) {
            const int index = m_window->remotes().rc_index_of_row(row);
            if (index >= 0 && index < set->remoteControls().size() && set->remoteControls().at(index).id() == id)
                return row;
        }
        return -1;
    }
    void selectOnly(quint32 id)
    {
        const int row = rowOf(id);
        if (row < 0)
            return;
        w().remotes().table()->clearSelection();
        w().remotes().table()->selectRow(row);
    }
    // The configuration tree down to its last item shown, with its caption.
    QRect treePart() const
    {
        QConfigTreeWidget *tree = m_window->configs().tree();
        int bottom = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (!(*it)->isHidden())
                bottom = std::max(bottom, tree->visualItemRect(*it).bottom());
        const QRect whole = placeIn(m_window.get(), tree);
        const QWidget *caption = named<QWidget>("labelCDTableSource");
        const int top = caption ? placeIn(m_window.get(), caption).top() : whole.top();
        return QRect(QPoint(0, top - 6), QPoint(whole.right() + 4, whole.top() + tree->viewport()->y() + bottom + 8));
    }

    void build();
    void searchAndRead();
    void remoteControls();
    void unitsAndParameters();
    void settingsAndUpdates();
    void userLevel();
    void stickLost();

    Shots::Options m_options;
    QMap<QString, QImage> *m_pictures;
    QDir m_dir;
    SimStick m_stick;
    QStringList m_ports;
    QAutoConnectTool::PortSource m_savedSource;
    std::unique_ptr<MainWindow> m_window;
    UpdateServer m_server;
    Script m_script;
    QString m_searchSheet;
};

bool Session::run(QString *error)
{
    if (!m_server.listen()) {
        *error = QStringLiteral("the update server could not listen");
        return false;
    }
    // The program keeps its settings here, not in the home folder of
    // whoever builds it; its photo store follows XDG_DATA_HOME.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    const QString folder = QDir(m_options.programFolder).filePath(QStringLiteral("language"));
    const QString name = displayName(folder, m_options.language);
    if (name.isEmpty()) {
        *error = QStringLiteral("no translation lang_%1.qm in %2").arg(m_options.language, folder);
        return false;
    }
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kivo Electronics"),
                           QStringLiteral("Portivo"));
        settings.setValue(QStringLiteral("/Settings/language"), name);
        settings.setValue(QStringLiteral("/update_server_url"), m_server.url(QStringLiteral("/check?")));
    }
    if (!Pictures::portrait().save(photoFile())) {
        *error = QStringLiteral("could not write the owner's photo %1").arg(photoFile());
        return false;
    }

    m_stick.setState(SimDemo::state());
    m_stick.setStablePath(m_dir.filePath(QStringLiteral("ttySIM0")));
    // The reading picture is taken while the stick holds back one answer of
    // the RC lists, whatever the machine's speed: the same record each run.
    m_stick.planFaultFor(SimWords::MODEM_COMMAND_READ_NEXT_RC, SimFault(), readingAtRecord - 1);
    m_stick.planFaultFor(SimWords::MODEM_COMMAND_READ_NEXT_RC, SimFault::delayed(3000), 1);
    if (!m_stick.start()) {
        *error = QStringLiteral("simulated stick: ") + m_stick.errorString();
        return false;
    }
    // The search sees only the simulated stick, and only once it is offered.
    m_savedSource = QAutoConnectTool::setPortSource([this] { return m_ports; });

    MainWindow::setApplicationFolder(m_options.programFolder);
    MainWindow::setAutoconnectEnabled(true);
    static char program[] = "portivo";
    static char *argv[] = {program, nullptr};
    m_window = std::make_unique<MainWindow>(nullptr, 1, argv, nullptr);

    build();
    QEventLoop loop;
    // A step that waits in vain, or a program that never lets go, ends the
    // run at once: the program's own dialogs may be open, and their event
    // loops would keep this one from ending.
    QObject::connect(&m_script, &Script::finished, &loop, [this, &loop] {
        if (m_script.failed())
            m_options.giveUp(m_script.error());
        loop.quit();
    });
    QTimer::singleShot(overallLimitMs, &loop, [this] {
        m_options.giveUp(QStringLiteral("the pictures took longer than %1 s\n%2")
                             .arg(overallLimitMs / 1000)
                             .arg(describeOpenWindows()));
    });
    m_window->show();
    m_window->resize(windowSize);
    m_script.start();
    loop.exec();
    return true;
}

void Session::build()
{
    searchAndRead();
    remoteControls();
    unitsAndParameters();
    settingsAndUpdates();
    userLevel();
    stickLost();
}

void Session::searchAndRead()
{
    m_script
        // The notice blinks: it is taken in the colour it first shows.
        .step(QStringLiteral("the search for the stick shows"), m_script.heldFor(300, [this] {
                  QLabel *notice = named<QLabel>("label_modemSearch");
                  if (!notice || !notice->isVisible())
                      return false;
                  if (m_searchSheet.isNull())
                      m_searchSheet = notice->styleSheet();
                  return notice->styleSheet() == m_searchSheet;
              }),
              [this] { keepWindow(QStringLiteral("search.png")); })
        .then(QStringLiteral("the stick plugged in"), [this] { m_ports = QStringList{m_stick.devicePath()}; })
        .step(QStringLiteral("the stick being read, an answer held back"), m_script.heldFor(300, [this] {
                  return topOf<QWaitDialog>()
                         && m_stick.requestsFor(SimWords::MODEM_COMMAND_READ_NEXT_RC).size() == readingAtRecord;
              }),
              [this] { keepTop(QStringLiteral("reading.png")); })
        .step(QStringLiteral("the stick read"), idle(),
              [this] { w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, staircaseSet); })
        // The owner's photo, set as a person sets it: Edit, the photo frame,
        // "Set a photo", the file.
        .step(QStringLiteral("the staircase set shown"), idle(), [this] {
            selectOnly(flatOneId);
            named<QPushButton>("pushButton_editDev")->click();
        })
        .step(QStringLiteral("the edit dialog for the photo"), open<QAddEditRCDialog>(),
              [] { topOf<QAddEditRCDialog>()->photoButton()->click(); })
        .step(QStringLiteral("the photo's choices"), open<QChoiceDialog>(), [] {
            auto *choice = topOf<QChoiceDialog>();
            if (!choice->choiceButtons().isEmpty())
                choice->choiceButtons().first()->click();
        })
        .step(QStringLiteral("the photo's file dialog"), open<QFileDialog>(), [this] { chooseFile(photoFile()); })
        .step(QStringLiteral("the photo shown"), m_script.heldFor(200, [] {
                  auto *dialog = topOf<QAddEditRCDialog>();
                  return dialog && dialog->photoButton()->text().isEmpty();
              }),
              [this] {
                  keepTop(QStringLiteral("edit-rc.png"));
                  topOf<QAddEditRCDialog>()->applyButton()->click();
              })
        .step(QStringLiteral("the photo stored"), idle(200), [this] { selectOnly(flatOneId); })
        .step(QStringLiteral("a row selected"), idle(200), [this] {
            keepWindow(QStringLiteral("main-window.png"));
            // The sets and the units, with the written set in step.
            keepPart(QStringLiteral("in-step.png"), treePart());
        });
}

void Session::remoteControls()
{
    m_script
        // Adding: the stick listens, then the wizard asks for the owner.
        .then(QStringLiteral("add pressed"), [this] { named<QPushButton>("pushButton_addDev")->click(); })
        .step(QStringLiteral("listening for a new RC"),
              m_script.heldFor(300,
                               [this] {
                                   auto *wizard = w().findChild<QAddEditRCDialog *>();
                                   return wizard && wizard->isListening() && topOf<QWaitDialog>();
                               }),
              [this] { keepTop(QStringLiteral("add-listening.png")); })
        .step(QStringLiteral("the wizard shown"), open<QAddEditRCDialog>(), [this] {
            auto *wizard = topOf<QAddEditRCDialog>();
            wizard->ownerCombo()->setEditText(QStringLiteral("кв. 61, Орлов"));
        })
        .step(QStringLiteral("the owner typed"), open<QAddEditRCDialog>(200),
              [this] { keepTop(QStringLiteral("add-wizard.png")); })
        .then(QStringLiteral("the owner applied"), [] {
            if (auto *wizard = topOf<QAddEditRCDialog>())
                wizard->applyButton()->click();
        })
        .step(QStringLiteral("the RC written"), idle(), [this] {
            selectOnly(flatOneId);
            named<QPushButton>("pushButton_delDev")->click();
        })
        .step(QStringLiteral("the delete question"), open<QMessageBox>(),
              [this] { keepTop(QStringLiteral("delete-question.png")); })
        .then(QStringLiteral("not deleted"), [] { answerBox(QMessageBox::No); })

        // A remote-control file of a few rows, saved and opened again.
        .step(QStringLiteral("rows for a file"), idle(), [this] {
            QRCTableWidget *table = w().remotes().table();
            table->clearSelection();
            for (int row = 0; row < 4 && row < table->rowCount(); ++row)
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            named<QPushButton>("pushButton_createScript")->click();
        })
        .step(QStringLiteral("the save dialog"), open<QFileDialog>(), [this] { chooseFile(rcFile()); })
        .step(QStringLiteral("the file saved"), idle(),
              [this] { named<QPushButton>("pushButton_loadScript")->click(); })
        .step(QStringLiteral("the open dialog"), open<QFileDialog>(), [this] { chooseFile(rcFile()); })
        .step(QStringLiteral("the file's contents"), open<QRCScriptDialog>(),
              [this] { keepTop(QStringLiteral("rc-file.png")); })
        .then(QStringLiteral("the file not applied"), [] { rejectTop(); })

        // A set whose unit's table is not known to match: the check asks.
        .step(QStringLiteral("the office set chosen"), idle(),
              [this] { w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, officeSet); })
        .step(QStringLiteral("the office set shown"), idle(),
              [this] { named<QPushButton>("pushButton_addDev")->click(); })
        .step(QStringLiteral("the synchronisation choice"), open<QChoiceDialog>(),
              [this] { keepTop(QStringLiteral("sync-choice.png")); })
        .then(QStringLiteral("nothing synchronised"), [] {
            if (auto *choice = topOf<QChoiceDialog>())
                choice->cancelButton()->click();
        })
        .step(QStringLiteral("back to the office set"), idle());
}

void Session::unitsAndParameters()
{
    m_script
        .then(QStringLiteral("the staircase set again"),
              [this] { w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, staircaseSet); })
        .step(QStringLiteral("the staircase set shown"), idle(), [this] {
            // The unit's menu, opened from the keyboard on its item.
            QConfigTreeWidget *tree = w().configs().tree();
            if (QTreeWidgetItem *item = tree->itemOf(QConfiguration::CONFIG_TYPE_EXEDEV, yardUnit)) {
                tree->setFocus();
                tree->setCurrentItem(item);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
                QApplication::sendEvent(tree, &press);
            }
        })
        .step(QStringLiteral("the unit's menu open"),
              m_script.heldFor(300, [this] { return w().configs().tree()->contextMenu()->isVisible(); }),
              [this] {
                  QMenu *menu = w().configs().tree()->contextMenu();
                  // The tree, and the menu open beside it.
                  keep(QStringLiteral("unit-menu.png"),
                       Pictures::partWithMenus(window(), treePart(),
                                               {{Pictures::grab(menu), w().mapFromGlobal(menu->pos())}}));
                  menu->close();
              })
        .step(QStringLiteral("the menu closed"), idle(200),
              [this] { w().configs().parameter_view().load_gui_params_from_device(yardUnit); })
        .step(QStringLiteral("the unit's parameters read"), idle(), [this] { keepWindow(QStringLiteral("params.png")); })
        .then(QStringLiteral("the journal asked for"), [this] { w().diagnostics().load_journal_from_device(yardUnit); })
        // The owners' names come from the sets: the program offers to read them first.
        .step(QStringLiteral("the journal read"), idle(), [this] { keepWindow(QStringLiteral("journal.png")); })
        .then(QStringLiteral("memory status"), [this] { named<QAction>("actionMemory")->trigger(); })
        .step(QStringLiteral("the memory status shown"), open<QMemoryStatusDialog>(),
              [this] { keepTop(QStringLiteral("memory.png")); })
        .then(QStringLiteral("memory status closed"), [] { rejectTop(); })
        .step(QStringLiteral("back"), idle());
}

void Session::settingsAndUpdates()
{
    m_script
        .then(QStringLiteral("program settings"), [this] { named<QAction>("actionAppSettings")->trigger(); })
        .step(QStringLiteral("the settings shown"), m_script.heldFor(300, [] {
                  QWidget *top = topModal();
                  return top && top->inherits("QProgramPropertiesDialog");
              }),
              [this] {
                  QWidget *top = topModal();
                  // The extended interface, which shows the parameter sets.
                  const QList<QAbstractButton *> buttons = top->findChildren<QAbstractButton *>();
                  for (QAbstractButton *button : buttons)
                      if (button->text() == QCoreApplication::translate("QProgramPropertiesDialog",
                                                                          "Расширенный интерфейс пользователя"))
                          button->click();
              })
        .step(QStringLiteral("extended chosen"), m_script.heldFor(200, [] { return topModal() != nullptr; }),
              [this] {
                  keepTop(QStringLiteral("settings.png"));
                  press(QCoreApplication::translate("QProgramPropertiesDialog", "Применить"));
              })
        .step(QStringLiteral("the settings applied"), idle(),
              [this] { w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_PARAMS, swingParams); })
        .step(QStringLiteral("a parameter set shown"), idle(), [this] { keepWindow(QStringLiteral("param-set.png")); })

        .then(QStringLiteral("update check"), [this] { named<QAction>("actionUpdateSoft")->trigger(); })
        .step(QStringLiteral("the update dialog"), open<QUpdateDialog>(500),
              [this] { keepTop(QStringLiteral("update.png")); })
        .then(QStringLiteral("no update"), [] { rejectTop(); })
        .step(QStringLiteral("back"), idle());
}

void Session::userLevel()
{
    m_script
        // A password set on the stick from elsewhere: the level read again is
        // the user's.
        .then(QStringLiteral("a password on the stick"),
              [this] {
                  m_stick.updateState([](SimState &s) { s.protect(SimState::ProtectionUser, "kivo2026"); });
                  w().diagnostics().get_modem_privilegies();
              })
        .step(QStringLiteral("the user level read"), idle(), [this] {
            w().configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_RC, staircaseSet);
        })
        .step(QStringLiteral("the staircase set at the user level"), idle(), [this] { selectOnly(flatOneId); })
        .step(QStringLiteral("a row selected at the user level"), idle(200), [this] {
            // What the RC tab offers at this level: its column of buttons.
            QRect column;
            for (const char *group : {"groupBox_dev", "groupBox_devTable", "groupBox_script"})
                if (QWidget *box = named<QWidget>(group))
                    column = column.united(placeIn(m_window.get(), box));
            keepPart(QStringLiteral("user-level.png"), column.adjusted(-4, -4, 4, 4));

            // The stick's menu with the access levels, as it is opened.
            QMenu *stickMenu = named<QMenu>("menuModemParams");
            QMenu *levels = named<QMenu>("menuWorkMode");
            QMenuBar *bar = m_window->menuBar();
            if (!stickMenu || !levels || !bar)
                return;
            stickMenu->popup(bar->mapToGlobal(bar->actionGeometry(stickMenu->menuAction()).bottomLeft()));
            const QRect item = stickMenu->actionGeometry(levels->menuAction());
            levels->popup(stickMenu->mapToGlobal(item.topRight()));
        })
        .step(QStringLiteral("the levels shown"), m_script.heldFor(200, [this] {
                  QMenu *levels = named<QMenu>("menuWorkMode");
                  return levels && levels->isVisible();
              }),
              [this] {
                  QMenu *stickMenu = named<QMenu>("menuModemParams");
                  QMenu *levels = named<QMenu>("menuWorkMode");
                  // The menu bar, and the two menus open below it.
                  QMenuBar *bar = m_window->menuBar();
                  QRect barPart = placeIn(m_window.get(), bar);
                  barPart.setRight(std::min(barPart.right(), w().mapFromGlobal(levels->geometry().topRight()).x() + 8));
                  keep(QStringLiteral("work-mode.png"),
                       Pictures::partWithMenus(window(), barPart,
                                               {{Pictures::grab(stickMenu), w().mapFromGlobal(stickMenu->pos())},
                                                {Pictures::grab(levels), w().mapFromGlobal(levels->pos())}}));
                  levels->close();
                  stickMenu->close();
              })
        .step(QStringLiteral("the menus closed"), idle(200));
}

void Session::stickLost()
{
    m_script
        .then(QStringLiteral("the stick pulled out"), [this] { m_stick.unplug(); })
        .step(QStringLiteral("the loss told"), open<QMessageBox>(), [this] { keepTop(QStringLiteral("no-answer.png")); })
        .then(QStringLiteral("the loss seen"), [] { answerBox(QMessageBox::Ok); })
        .step(QStringLiteral("the search again"), m_script.heldFor(300, [] { return !topModal(); }));
}

} // namespace

bool Shots::take(const Options &options, QMap<QString, QImage> *pictures, QString *error)
{
    Session session(options, pictures);
    return session.run(error);
}
