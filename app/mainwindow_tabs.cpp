#include "app/mainwindow.h"

#include "remotes/qrctablewidget.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

namespace {

const QString kBoldGroup = QStringLiteral("QGroupBox{font-weight: bold;}");

void centre_and_grey(QLabel *label)
{
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setEnabled(false);
}

} // namespace

void MainWindow::setup_tabs()
{
    setup_rc_table_tab();
    setup_params_tab();
    ui->tabWidget->removeTab(3); // events
    setup_journal_tab();
    ui->tabWidget->removeTab(3); // noise
}

void MainWindow::setup_rc_table_tab()
{
    ui->tab_control->setLayout(ui->verticalLayout_control);
    ui->labelCDTableSource->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    ui->groupBox_dev->setLayout(ui->verticalLayout_dev);
    ui->groupBox_devTable->setLayout(ui->verticalLayout_devTable);
    ui->groupBox_script->setLayout(ui->verticalLayout_script);
    for (QGroupBox *box : {ui->groupBox_dev, ui->groupBox_devTable, ui->groupBox_script})
        box->setStyleSheet(kBoldGroup);
    for (QLabel *label : {ui->label_devNoAction, ui->label_devTableNoAction, ui->label_scriptNoAction})
        centre_and_grey(label);

    ui->pushButton_activeDev->setIcon(QIcon(QStringLiteral(":/images/turn.png")));
    ui->pushButton_blockDev->setIcon(QIcon(QStringLiteral(":/images/turn.png")));
    ui->pushButton_addDev->setIcon(QIcon(QStringLiteral(":/images/plus.png")));
    ui->pushButton_delDev->setIcon(QIcon(QStringLiteral(":/images/minus.png")));
    ui->pushButton_editDev->setIcon(QIcon(QStringLiteral(":/images/edit.png")));
    ui->pushButton_findDev->setIcon(QIcon(QStringLiteral(":/images/control_object.png")));
    ui->pushButton_createScript->setIcon(QIcon(QStringLiteral(":/images/script.png")));

    rc_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rc_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    rc_table->setTabKeyNavigation(false);

    connect(rc_table, &QRCTableWidget::signal_show_tooltip, this, &MainWindow::ui_show_rc_tooltip);
    connect(rc_table, &QRCTableWidget::signal_log_message, this, qOverload<QString>(&MainWindow::log_buffer));
    connect(rc_table, &QTableWidget::itemSelectionChanged, this, &MainWindow::ui_rc_selected);
    connect(rc_table, &QWidget::customContextMenuRequested, this, &MainWindow::context_menu_config_popup);
    connect(ui->pushButton_activeDev, &QPushButton::clicked, this, &MainWindow::ui_active_rc_button_clicked);
    connect(ui->pushButton_blockDev, &QPushButton::clicked, this, &MainWindow::ui_block_rc_button_clicked);
    connect(ui->pushButton_addDev, &QPushButton::clicked, this, &MainWindow::ui_add_rc_button_clicked);
    connect(ui->pushButton_delDev, &QPushButton::clicked, this, &MainWindow::ui_delete_rc_button_clicked);
    connect(ui->pushButton_editDev, &QPushButton::clicked, this, &MainWindow::ui_edit_rc_button_clicked);
    connect(ui->pushButton_findDev, &QPushButton::clicked, this, &MainWindow::ui_find_rc_button_clicked);
    connect(ui->pushButton_loadScript, &QPushButton::clicked, this, [this] { load_script_from_file(); });
    connect(ui->pushButton_createScript, &QPushButton::clicked, this, &MainWindow::save_script_to_file);
    connect(ui->pushButton_devTableLoad, &QPushButton::clicked, this,
            &MainWindow::copy_rc_config_from_user_device_to_current_config);
    connect(ui->pushButton_devTableSave, &QPushButton::clicked, this,
            &MainWindow::copy_rc_config_from_current_config_to_user_device);
    connect(ui->lineEdit_find_owner, &QLineEdit::textChanged, this, &MainWindow::filter_text_change);

    const auto make = [this](QWidget *parent, const QKeySequence &key, Qt::ShortcutContext context,
                             void (MainWindow::*slot)()) {
        auto *shortcut = new QShortcut(key, parent);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this, slot);
        return shortcut;
    };
    shortcut_add_rc = make(this, QKeySequence(Qt::CTRL + Qt::Key_N), Qt::WindowShortcut,
                           &MainWindow::ui_add_rc_button_clicked);
    shortcut_edit_rc = make(this, QKeySequence(Qt::CTRL + Qt::Key_E), Qt::WindowShortcut,
                            &MainWindow::ui_edit_rc_button_clicked);
    shortcut_delete_rc = make(rc_table, QKeySequence(Qt::Key_Delete), Qt::WidgetShortcut,
                              &MainWindow::ui_delete_rc_button_clicked);
    shortcut_find_rc = make(this, QKeySequence(Qt::CTRL + Qt::Key_I), Qt::WindowShortcut,
                            &MainWindow::ui_find_rc_button_clicked);
    shortcut_activate_rc = make(this, QKeySequence(Qt::CTRL + Qt::Key_T), Qt::WindowShortcut,
                                &MainWindow::ui_active_rc_button_clicked);
    shortcut_block_rc = make(this, QKeySequence(Qt::CTRL + Qt::Key_B), Qt::WindowShortcut,
                             &MainWindow::ui_block_rc_button_clicked);
}

void MainWindow::setup_params_tab()
{
    ui->tab_properties->setLayout(ui->verticalLayout_properties);
    ui->labelParamsTableSource->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    ui->labelParamsTableSource->clear();

    ui->groupBox_params->setLayout(ui->verticalLayout_params);
    ui->groupBox_params->setStyleSheet(kBoldGroup);
    centre_and_grey(ui->label_paramsNoAction);

    connect(ui->pushButton_savePropertiestoCurrDev, &QPushButton::clicked, this,
            &MainWindow::save_gui_params_to_current_device);
    connect(ui->pushButton_savePropertiesToCurrModem, &QPushButton::clicked, this,
            &MainWindow::save_gui_params_to_current_config);
    connect(ui->pushButton_defProperties, &QPushButton::clicked, this,
            &MainWindow::set_default_params_in_current_device);
    connect(ui->pushButton_savePropertiesToModem, &QPushButton::clicked, this,
            &MainWindow::save_gui_params_to_modem_user_config);
    connect(ui->pushButton_savePropertiesToDev, &QPushButton::clicked, this,
            &MainWindow::save_gui_params_to_user_device);
    disconnect(ui->comboBox_exDevType, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &MainWindow::device_type_params_changed);
    connect(ui->comboBox_exDevType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MainWindow::device_type_params_changed);
}

void MainWindow::setup_journal_tab()
{
    centre_and_grey(ui->label_journalNoAction);
    ui->tab_journal->setLayout(ui->verticalLayout_journal);
    ui->groupBox_journal->setLayout(ui->verticalLayout_journalBox);
    ui->groupBox_journal->setStyleSheet(kBoldGroup);
    ui->label_journal->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    ui->toolButton_clearJournalFilter->setIcon(QIcon(QStringLiteral(":/images/cancel_search.png")));
    ui->toolButton_clearJournalFilter->setToolTip(tr("Сброс поиска"));

    connect(ui->pushButton_getJournal, &QPushButton::clicked, this, &MainWindow::journal_get_button_clicked);
    connect(ui->pushButton_exportJournal, &QPushButton::clicked, this,
            &MainWindow::journal_export_button_clicked);
    connect(ui->pushButton_findJournal, &QPushButton::clicked, this, &MainWindow::filter_journal_from_device);
    connect(ui->toolButton_clearJournalFilter, &QToolButton::clicked, this,
            &MainWindow::unfilter_journal_from_device);
}

void MainWindow::setup_rc_context_menu()
{
    rc_context_menu = new QMenu(rc_table);
    const auto add = [this](const QString &text, const char *icon, const QKeySequence &key,
                            void (MainWindow::*slot)()) {
        QAction *action = rc_context_menu->addAction(QIcon(QString::fromLatin1(icon)), text);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
    };
    add(tr("Добавить пульт"), ":/images/plus.png", QKeySequence(Qt::CTRL + Qt::Key_N),
        &MainWindow::ui_add_rc_button_clicked);
    rc_context_menu->addSeparator();
    add(tr("Редактировать пульт"), ":/images/edit.png", QKeySequence(Qt::CTRL + Qt::Key_E),
        &MainWindow::ui_edit_rc_button_clicked);
    add(tr("Удалить пульт"), ":/images/minus.png", QKeySequence(Qt::Key_Delete),
        &MainWindow::ui_delete_rc_button_clicked);
    add(tr("Активировать пульт"), ":/images/turn.png", QKeySequence(Qt::CTRL + Qt::Key_T),
        &MainWindow::ui_active_rc_button_clicked);
    add(tr("Заблокировать пульт"), ":/images/turn.png", QKeySequence(Qt::CTRL + Qt::Key_B),
        &MainWindow::ui_block_rc_button_clicked);
    rc_table->setContextMenuPolicy(Qt::CustomContextMenu);
}

// The window's texts: applied by the translation work; until then the
// window title (which holds no translatable text) is all that is set.
void MainWindow::retranslate_window() { update_window_title(); }

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate_window();
        return;
    }
    QMainWindow::changeEvent(event);
}
