/*
 * Sets up the remote-control part of the window and takes it down again: the photo database
 * thread, the photo cache that reads through it, the table with its menu and keys, and the client
 * that receives the stick's answers. The order of construction matters, since the cache needs the
 * database and the menu and the Delete key need the table. shut_down() takes these apart with each
 * user going before what it uses. The photo store is opened separately by open_photo_store(),
 * which returns without waiting; the rest follows when the database thread reports back.
 */
#include "remotes/remotecontrols.h"

#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"
#include "remotes/remotesanswers.h"
#include "stick/sticksession.h"
#include "widgets/qtablecolumnstyleddelegate.h"
#include "widgets/quserprompt.h"

#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QThread>

namespace {

// Photos read within this much of each other reach the table together.
constexpr int photoBatchMs = 30;

} // namespace

// QSettings cannot be copied, so a second object is opened on the same store from the format,
// scope and names of the one given.
RemoteControls::RemoteControls(const Widgets &widgets, StickSession &stick, Configurations &configs,
                               const QSettings &like, QObject *parent)
    : QObject(parent),
      m_widgets(widgets),
      m_stick(stick),
      m_configs(configs),
      m_settings(like.format(), like.scope(), like.organizationName(), like.applicationName())
{
    // The database and the cache get no parent, because the order in which they are deleted
    // matters and shut_down() sees to it.
    m_database = new QDatabase_Manager(nullptr);
    m_database->start(QThread::InheritPriority);
    m_photoCache = new QRCPhotoCache(nullptr, m_database);
    connect(m_database, &QDatabase_Manager::signal_write_log, this, &RemoteControls::signal_log);
    connect(m_photoCache, &QRCPhotoCache::signal_photo_changed, this, &RemoteControls::photo_changed);
    // Told after the cache has finished with the answer, not inside it.
    connect(
        m_photoCache, &QRCPhotoCache::signal_write_failed, this,
        [this] {
            QUserPrompt::warning(window(), tr("Ошибка"), tr("Ошибка при записи данных в базу данных"),
                                 QMessageBox::Ok);
        },
        Qt::QueuedConnection);
    m_photoTimer.setSingleShot(true);
    m_photoTimer.setInterval(photoBatchMs);
    connect(&m_photoTimer, &QTimer::timeout, this, &RemoteControls::show_changed_photos);
    m_tooltipPhotoTimer.setSingleShot(true);
    connect(&m_tooltipPhotoTimer, &QTimer::timeout, this, &RemoteControls::pending_tooltip_due);

    m_table = new QRCTableWidget(m_widgets.window);
    set_up_table();
    set_up_context_menu();
    set_up_shortcuts();

    // Registered last, when the table and the cache that an answer may concern exist.
    m_answers = std::make_unique<RemotesAnswers>(*this, m_stick);
    m_stick.add_client(*m_answers);
}

RemoteControls::~RemoteControls()
{
    // Unregistered first, so the session keeps no reference to a client whose remote controls are
    // being taken apart.
    m_stick.remove_client(*m_answers);
    shut_down();
}

// The cache and database pointers are cleared at the end, so a second call finds nothing left to
// delete there, and open_photo_store() returns at once afterwards.
void RemoteControls::shut_down()
{
    // All of these but the Delete key are children of the window, so deleting the table would not
    // remove them.
    for (QShortcut *shortcut : {m_shortcuts.add.data(), m_shortcuts.edit.data(), m_shortcuts.remove.data(),
                                m_shortcuts.find.data(), m_shortcuts.activate.data(), m_shortcuts.block.data()})
        delete shortcut;
    // The menu is a child of the table and is deleted before it; the other way round the table
    // would take the menu along.
    delete m_contextMenu.data();
    if (m_table) {
        // Nothing the table does on its way out reaches the remote controls.
        m_table->disconnect(this);
        delete m_table.data();
    }

    // The cache goes before the database thread it reads from.
    m_photoTimer.stop();
    m_tooltipPhotoTimer.stop();
    // The cache still writes photos that are pending while it is destroyed. Disconnected, it can
    // no longer call back into this object, whose table is already gone.
    if (m_photoCache)
        m_photoCache->disconnect(this);
    delete m_photoCache;
    m_photoCache = nullptr;
    delete m_database;
    m_database = nullptr;
}

void RemoteControls::set_up_table()
{
    QRCTableWidget *table = m_table;
    table->setShowGrid(false);
    table->setColumnCount(QRCTableWidget::ColumnCount);
    // A scroll bar that is always there keeps the width for the columns the same, whether the rows
    // fit or not.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The icon is as large as the cache's small photo; rows of 40 pixels leave 8 to spare.
    table->setIconSize(QSize(32, 32));
    table->verticalHeader()->setDefaultSectionSize(40);
    // The table owns its delegates; the view itself would not.
    table->setItemDelegateForColumn(QRCTableWidget::ColumnSerial,
                                    new QTableColumnStyledDelegate(QTableColumnStyledDelegate::LeftEnd, table));
    for (const int column : {QRCTableWidget::ColumnSystem, QRCTableWidget::ColumnOwner, QRCTableWidget::ColumnStatus})
        table->setItemDelegateForColumn(column,
                                        new QTableColumnStyledDelegate(QTableColumnStyledDelegate::Middle, table));
    table->setItemDelegateForColumn(QRCTableWidget::ColumnGroup,
                                    new QTableColumnStyledDelegate(QTableColumnStyledDelegate::RightEnd, table));
    table->setColumnHidden(QRCTableWidget::ColumnIndex, true);

    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Whole rows are selected, which lets the table judge a row by its serial cell alone.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next widget instead of walking through its cells.
    table->setTabKeyNavigation(false);

    connect(table, &QRCTableWidget::signal_show_tooltip, this, &RemoteControls::ui_show_rc_tooltip);
    connect(table, &QRCTableWidget::signal_log_message, this, &RemoteControls::signal_log);
    connect(table, &QTableWidget::itemSelectionChanged, this, &RemoteControls::ui_rc_selected);
    connect(table, &QWidget::customContextMenuRequested, this, &RemoteControls::context_menu_config_popup);
}

// Built once, in the language of the start; its texts are set again each
// time it opens.
void RemoteControls::set_up_context_menu()
{
    m_contextMenu = new QMenu(m_table);
    const auto add = [this](const QString &text, const char *icon, const QKeySequence &key,
                            void (RemoteControls::*slot)()) {
        QAction *action = m_contextMenu->addAction(QIcon(QString::fromLatin1(icon)), text);
        action->setShortcut(key);
        // The same keys are bound by set_up_shortcuts(). Limited to the menu widget, the action
        // shows its key without competing for it; two matching shortcuts in one window would be
        // ambiguous, and Qt would then activate neither command.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
    };
    add(tr("Добавить пульт"), ":/images/plus.png", QKeySequence(Qt::CTRL + Qt::Key_N),
        &RemoteControls::ui_add_rc_button_clicked);
    m_contextMenu->addSeparator();
    add(tr("Редактировать пульт"), ":/images/edit.png", QKeySequence(Qt::CTRL + Qt::Key_E),
        &RemoteControls::ui_edit_rc_button_clicked);
    add(tr("Удалить пульт"), ":/images/minus.png", QKeySequence(Qt::Key_Delete),
        &RemoteControls::ui_delete_rc_button_clicked);
    add(tr("Активировать пульт"), ":/images/turn.png", QKeySequence(Qt::CTRL + Qt::Key_T),
        &RemoteControls::ui_active_rc_button_clicked);
    add(tr("Заблокировать пульт"), ":/images/turn.png", QKeySequence(Qt::CTRL + Qt::Key_B),
        &RemoteControls::ui_block_rc_button_clicked);
    // With this policy the table emits customContextMenuRequested, which set_up_table() has
    // connected, instead of handling the menu itself.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
}

// The commands' keys work anywhere in the window, whatever buttons show;
// Delete only on the table.
void RemoteControls::set_up_shortcuts()
{
    const auto make = [this](QWidget *parent, const QKeySequence &key, Qt::ShortcutContext context,
                             void (RemoteControls::*slot)()) {
        auto *shortcut = new QShortcut(key, parent);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this, slot);
        return shortcut;
    };
    m_shortcuts.add = make(window(), QKeySequence(Qt::CTRL + Qt::Key_N), Qt::WindowShortcut,
                           &RemoteControls::ui_add_rc_button_clicked);
    m_shortcuts.edit = make(window(), QKeySequence(Qt::CTRL + Qt::Key_E), Qt::WindowShortcut,
                            &RemoteControls::ui_edit_rc_button_clicked);
    // Bound to the table itself: a Delete pressed while another widget has the focus must not
    // remove an RC.
    m_shortcuts.remove = make(m_table, QKeySequence(Qt::Key_Delete), Qt::WidgetShortcut,
                              &RemoteControls::ui_delete_rc_button_clicked);
    m_shortcuts.find = make(window(), QKeySequence(Qt::CTRL + Qt::Key_I), Qt::WindowShortcut,
                            &RemoteControls::ui_find_rc_button_clicked);
    m_shortcuts.activate = make(window(), QKeySequence(Qt::CTRL + Qt::Key_T), Qt::WindowShortcut,
                                &RemoteControls::ui_active_rc_button_clicked);
    m_shortcuts.block = make(window(), QKeySequence(Qt::CTRL + Qt::Key_B), Qt::WindowShortcut,
                             &RemoteControls::ui_block_rc_button_clicked);
}

void RemoteControls::open_photo_store()
{
    if (!m_database || !m_photoCache)
        return;
    // Login and password come from the settings only; they are never logged.
    QString login;
    QString password;
    QDatabase_Manager::readStoreLogin(m_settings, login, password);
    // Stands for this one attempt: the connection lives as long as this object, so deleting it
    // keeps a later connect report from running the same steps again.
    auto *answer = new QObject(this);
    // Connected before the request is posted, so the report cannot arrive unheard.
    connect(m_database, &QDatabase_Manager::signal_connect_done, answer, [this, answer](bool connected) {
        // Deleted later rather than here, as the call now running was made through this object.
        answer->deleteLater();
        // The tables and the load queue up behind each other in the
        // database thread.
        m_database->postCreateTables();
        // Asks for the row keys and the small photos only; loading the big ones too would be 2.
        m_photoCache->loadAll(1);
        if (!connected)
            QUserPrompt::warning(window(), tr("Ошибка"),
                                 tr("Невозможно установить подключение к базе данных фотографий"), QMessageBox::Ok);
    });
    // The request is on its way, and the handler above does the rest when the report comes.
    if (m_database->postConnect(login, password))
        return;
    // Nothing was posted, so no report will come for this handler, and it can go at once because
    // it is not running. Left in place, it would react to someone else's connect.
    delete answer;
    // Opened already by someone else: only the tables and the photos.
    if (m_database->isConnected()) {
        m_database->postCreateTables();
        m_photoCache->loadAll(1);
    }
}
