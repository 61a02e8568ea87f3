/*
 * Builds the pages of the main window's tab widget, joins their buttons to the objects that do the
 * work, and keeps the window's texts in the current language. setup_tabs runs the three page
 * builders, which put the form's layouts into pages and group boxes and connect buttons to
 * remotes(), the parameter view and diagnostics(), so those objects have to exist by then. Button
 * captions come later from retranslate_window, which changeEvent calls again when the language
 * changes. ui_tables_resize shares out the columns of two tables and remembers the widths it last
 * worked with.
 */
#include "app/mainwindow.h"

#include "diagnostics/diagnostics.h"
#include "widgets/elideditemtip.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigtreewidget.h"
#include "remotes/qrctablewidget.h"
#include "remotes/remotecontrols.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QHeaderView>
#include <QIcon>

namespace {

// The selector names QGroupBox, so the rule matches the boxes and not the buttons and labels
// inside them.
const QString kBoldGroup = QStringLiteral("QGroupBox{font-weight: bold;}");

// The grey comes from the disabled state rather than from a colour set here, so it follows the
// style in use.
void centre_and_grey(QLabel *label)
{
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setEnabled(false);
}

// The page is looked up by its widget because positions shift when pages are removed. indexOf
// gives -1 for a page that is not in the tab widget, and the call then changes nothing.
void set_tab_text(QTabWidget *tabs, QWidget *page, const QString &text)
{
    const int index = tabs->indexOf(page);
    if (index >= 0)
        tabs->setTabText(index, text);
}

// A page taken out with removeTab still exists as a widget, but has no position here.
bool has_tab(QTabWidget *tabs, QWidget *page)
{
    return tabs->indexOf(page) >= 0;
}

} // namespace

// The order matters, since the removals go by position and the last call picks the page shown
// first.
void MainWindow::setup_tabs()
{
    setup_rc_table_tab();
    setup_params_tab();
    // removeTab takes the page out without deleting it, so retranslate_window can go on setting
    // the texts of its widgets.
    ui->tabWidget->removeTab(3); // events
    setup_journal_tab();
    // The same position again: with events at 3 and noise at 4, the first removal moves noise down
    // to 3. Adding or reordering pages in the form changes what both calls remove.
    ui->tabWidget->removeTab(3); // noise
    // The form leaves the journal current, which stays disabled until a
    // stick is found; the remote-control tab tells the user what to do.
    ui->tabWidget->setCurrentWidget(ui->tab_control);
}

// Lays out the remote-control page, connects its buttons to remotes() and sets the keyboard order.
// It needs both the form and the RC table to be in the window already.
void MainWindow::setup_rc_table_tab()
{
    // setLayout makes the page own the layout and parent the widgets in it, so they resize with
    // the page.
    ui->tab_control->setLayout(ui->verticalLayout_control);
    ui->labelCDTableSource->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The filter's long caption wraps rather than widening the whole tab
    // past the tree beside it.
    ui->label_find_owner->setWordWrap(true);

    ui->groupBox_dev->setLayout(ui->verticalLayout_dev);
    ui->groupBox_devTable->setLayout(ui->verticalLayout_devTable);
    ui->groupBox_script->setLayout(ui->verticalLayout_script);
    for (QGroupBox *box : {ui->groupBox_dev, ui->groupBox_devTable, ui->groupBox_script})
        box->setStyleSheet(kBoldGroup);
    for (QLabel *label : {ui->label_devNoAction, ui->label_devTableNoAction, ui->label_scriptNoAction})
        centre_and_grey(label);

    // Icons carry no words, so they are set once here, apart from the captions.
    ui->pushButton_activeDev->setIcon(QIcon(QStringLiteral(":/images/turn.png")));
    ui->pushButton_blockDev->setIcon(QIcon(QStringLiteral(":/images/turn.png")));
    ui->pushButton_addDev->setIcon(QIcon(QStringLiteral(":/images/plus.png")));
    ui->pushButton_delDev->setIcon(QIcon(QStringLiteral(":/images/minus.png")));
    ui->pushButton_editDev->setIcon(QIcon(QStringLiteral(":/images/edit.png")));
    ui->pushButton_findDev->setIcon(QIcon(QStringLiteral(":/images/control_object.png")));
    ui->pushButton_createScript->setIcon(QIcon(QStringLiteral(":/images/script.png")));

    // remotes() is the receiver, so Qt drops these connections when that object is destroyed, and
    // it has to be alive when they are made.
    connect(ui->pushButton_activeDev, &QPushButton::clicked, &remotes(), &RemoteControls::ui_active_rc_button_clicked);
    connect(ui->pushButton_blockDev, &QPushButton::clicked, &remotes(), &RemoteControls::ui_block_rc_button_clicked);
    connect(ui->pushButton_addDev, &QPushButton::clicked, &remotes(), &RemoteControls::ui_add_rc_button_clicked);
    connect(ui->pushButton_delDev, &QPushButton::clicked, &remotes(), &RemoteControls::ui_delete_rc_button_clicked);
    connect(ui->pushButton_editDev, &QPushButton::clicked, &remotes(), &RemoteControls::ui_edit_rc_button_clicked);
    connect(ui->pushButton_findDev, &QPushButton::clicked, &remotes(), &RemoteControls::ui_find_rc_button_clicked);
    // The lambda calls the method without arguments, so the bool that clicked carries is not
    // passed on to it.
    connect(ui->pushButton_loadScript, &QPushButton::clicked, &remotes(), [this] { remotes().load_script_from_file(); });
    connect(ui->pushButton_createScript, &QPushButton::clicked, &remotes(), &RemoteControls::save_script_to_file);
    connect(ui->pushButton_devTableLoad, &QPushButton::clicked, &remotes(),
            &RemoteControls::copy_rc_config_from_user_device_to_current_config);
    connect(ui->pushButton_devTableSave, &QPushButton::clicked, &remotes(),
            &RemoteControls::copy_rc_config_from_current_config_to_user_device);
    // textChanged comes for changes made by code as well as for typed ones, so clearing the line
    // from code also runs the filter.
    connect(ui->lineEdit_find_owner, &QLineEdit::textChanged, &remotes(), &RemoteControls::filter_text_change);

    // Tab goes in reading order: the tree on the left, the tabs, then on the
    // control tab the filter, the table and the buttons beside it, top down.
    // The table joins the window after the form, so by itself it would come
    // last.
    QList<QWidget *> order;
    // Without a tree the order simply starts at the tab widget. With one, the mode button comes
    // before the tree itself.
    if (QConfigTreeWidget *tree = configs().tree())
        order << tree->modeButton() << tree;
    // setTabOrder works between widgets of one window, so the table must have joined this window
    // before this point.
    order << ui->tabWidget << ui->lineEdit_find_owner << remotes().table() << ui->pushButton_findDev
          << ui->pushButton_addDev << ui->pushButton_delDev << ui->pushButton_editDev << ui->pushButton_activeDev
          << ui->pushButton_blockDev << ui->pushButton_devTableSave << ui->pushButton_devTableLoad
          << ui->pushButton_loadScript << ui->pushButton_createScript;
    // Each call places one widget right after the one before it, so the pairs go front to back:
    // for a, b, c first (a, b), then (b, c). In another order a later call could undo an earlier
    // one.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// The RC table's columns are shared out again when its room or the
// parameters table's changed, or its headers or shown numbers did; the
// parameters table's first column then takes what is left of its own.
void MainWindow::ui_tables_resize()
{
    // A resize may come before the table is there, and then there is nothing to share out.
    QRCTableWidget *rcTable = remotes().table();
    if (!rcTable)
        return;
    // The viewport's width leaves out the frame and the scroll bar, so it is the room the columns
    // really have.
    const int width = rcTable->viewport()->width();
    const int paramsWidth = ui->tableProperties->viewport()->width();
    // The flag says whether either width differs from the remembered pair: 600 and 300 remembered
    // against 620 and 300 now gives true. It is passed on rather than tested here, because
    // lay_out_columns may have reasons of its own to work. When it returns false the remembered
    // pair stays, so an unhandled difference is reported again on the next call.
    if (!remotes().lay_out_columns(width != rc_table_width || paramsWidth != params_table_width))
        return;
    // These widths were measured before the layout. If the new columns change a viewport, for
    // instance by bringing up a scroll bar, the next call sees the difference.
    rc_table_width = width;
    params_table_width = paramsWidth;
    // The parameters table may have no columns yet.
    if (ui->tableProperties->columnCount() > 0)
        ui->tableProperties->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// Lays out the parameters page and connects its buttons to the parameter view that configs()
// holds.
void MainWindow::setup_params_tab()
{
    ui->tab_properties->setLayout(ui->verticalLayout_properties);
    ui->labelParamsTableSource->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    ui->labelParamsTableSource->clear();

    // One column for the values. Its header text is set in retranslate_window, which first checks
    // that the column exists.
    ui->tableProperties->setColumnCount(1);
    ui->tableProperties->resizeColumnsToContents();
    ui->tableProperties->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableProperties->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves on out of the table instead of from cell to cell.
    ui->tableProperties->setTabKeyNavigation(false);
    // The table itself takes no focus by key or click. Widgets placed in its cells follow their
    // own focus policy.
    ui->tableProperties->setFocusPolicy(Qt::NoFocus);

    ui->groupBox_params->setLayout(ui->verticalLayout_params);
    ui->groupBox_params->setStyleSheet(kBoldGroup);
    centre_and_grey(ui->label_paramsNoAction);

    // The address of the object behind the reference: it is the receiver of the connections below
    // and has to outlive the clicks.
    ParameterView *params = &configs().parameter_view();
    connect(ui->pushButton_savePropertiestoCurrDev, &QPushButton::clicked, params,
            &ParameterView::save_gui_params_to_current_device);
    // The two buttons named after the modem differ in target: this one saves to the current
    // configuration, the other to a user configuration. Their captions speak of the USB-stick.
    connect(ui->pushButton_savePropertiesToCurrModem, &QPushButton::clicked, params,
            &ParameterView::save_gui_params_to_current_config);
    connect(ui->pushButton_defProperties, &QPushButton::clicked, params,
            &ParameterView::set_default_params_in_current_device);
    connect(ui->pushButton_savePropertiesToModem, &QPushButton::clicked, params,
            &ParameterView::save_gui_params_to_modem_user_config);
    connect(ui->pushButton_savePropertiesToDev, &QPushButton::clicked, params,
            &ParameterView::save_gui_params_to_user_device);
    // connect adds another connection each time it is called, and a doubled one would run
    // device_type_params_changed twice for one change of the box. Dropping an existing one first
    // keeps it single, and with none there the call does nothing. qOverload picks the index
    // version of the signal, since Qt 5 has one with the text too.
    disconnect(ui->comboBox_exDevType, qOverload<int>(&QComboBox::currentIndexChanged), params,
               &ParameterView::device_type_params_changed);
    connect(ui->comboBox_exDevType, qOverload<int>(&QComboBox::currentIndexChanged), params,
            &ParameterView::device_type_params_changed);
}

// Lays out the journal page, prepares its list for many lines and connects its buttons to
// diagnostics().
void MainWindow::setup_journal_tab()
{
    centre_and_grey(ui->label_journalNoAction);
    ui->tab_journal->setLayout(ui->verticalLayout_journal);
    ui->groupBox_journal->setLayout(ui->verticalLayout_journalBox);
    ui->groupBox_journal->setStyleSheet(kBoldGroup);
    ui->label_journal->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    // The list lays out ten items at a time and returns to the event loop in between, so a long
    // journal does not hold up the window.
    ui->listWidget_journal->setLayoutMode(QListView::Batched);
    ui->listWidget_journal->setBatchSize(10);
    // The view measures one item and takes its size for the rest, so the lines of the journal have
    // to be equally high.
    ui->listWidget_journal->setUniformItemSizes(true);
    // A line wider than the list ends in "…": its tooltip holds all of it.
    ElidedItemTip::attach(ui->listWidget_journal);

    ui->toolButton_clearJournalFilter->setIcon(QIcon(QStringLiteral(":/images/cancel_search.png")));
    ui->toolButton_clearJournalFilter->setToolTip(tr("Сброс поиска"));

    connect(ui->pushButton_getJournal, &QPushButton::clicked, &diagnostics(), &Diagnostics::journal_get_button_clicked);
    connect(ui->pushButton_exportJournal, &QPushButton::clicked, &diagnostics(),
            &Diagnostics::journal_export_button_clicked);
    connect(ui->pushButton_findJournal, &QPushButton::clicked, &diagnostics(),
            &Diagnostics::filter_journal_from_device);
    connect(ui->toolButton_clearJournalFilter, &QToolButton::clicked, &diagnostics(),
            &Diagnostics::unfilter_journal_from_device);
}

// Every visible text of the window, in the current language. Runs at the end
// of construction and on each language change; what the tables and the tree
// show stays as it was, only its texts change.
void MainWindow::retranslate_window()
{
    // The tray menu is made before the language is chosen.
    if (tray_menu) {
        const QList<QAction *> tray_actions = tray_menu->actions();
        // Goes by position: setup_tray_icon adds the update first and the exit second. The size
        // test protects the two at() calls, but it also means that a third entry in that menu
        // would leave these texts untranslated until this block is changed with it.
        if (tray_actions.size() == 2) {
            tray_actions.at(0)->setText(tr("Обновление компонентов..."));
            tray_actions.at(1)->setText(tr("Выход"));
        }
    }

    // Menus and actions.
    ui->menuDB->setTitle(tr("Файл"));
    ui->actionLoadFromDb->setText(tr("Загрузить..."));
    ui->actionSaveToCurrent->setText(tr("Сохранить"));
    ui->actionSaveToDb->setText(tr("Сохранить как..."));
    ui->actionLoadReserved->setText(tr("Восстановить резервную копию..."));
    ui->actionQuit->setText(tr("Выход"));
    ui->menuSystem->setTitle(tr("Система контроля"));
    ui->actionClearmemory->setText(tr("Очистка памяти конфигураций USB-stick"));
    ui->actionMemory->setText(tr("Состояние памяти"));
    ui->actionVersionStatus->setText(tr("Версия ПО"));
    ui->actionSaveToModem->setText(tr("Сохранить конфигурации в USB-stick"));
    ui->actionGetFromModem->setText(tr("Загрузить конфигурации из USB-stick"));
    ui->actionAdminMode->setText(tr("Администратор"));
    ui->actionUserMode->setText(tr("Пользователь"));
    ui->actionSetPassword->setText(tr("Установить новый пароль"));
    ui->actionClearPassword->setText(tr("Сбросить текущий пароль"));
    ui->actionForgetPassword->setText(tr("Сбросить забытый пароль"));
    ui->menuWorkMode->setTitle(tr("Режим работы"));
    ui->menuUpdate->setTitle(tr("Обновление"));
    ui->menuExtend->setTitle(tr("Опции режима работы"));
    ui->actionUpdateSoft->setText(tr("Обновить компоненты системы..."));
    ui->actionUpdateModem->setText(tr("Обновить прошивку USB-stick из файла..."));
    ui->menuSoftParams->setTitle(tr("Параметры программы"));
    ui->actionAppSettings->setText(tr("Настройки программы..."));
    ui->menuHelp->setTitle(tr("Помощь"));
    ui->actionAbout->setText(tr("О программе..."));
    ui->actionHelp->setText(tr("Как работать с программой"));
    ui->menuLanguage->setTitle(tr("Язык программы"));
    ui->menuModemParams->setTitle(tr("Параметры USB-stick"));
    ui->actionRemoteMode->setText(tr("Режим работы без БУ"));
    ui->actionRemoteConnect->setText(tr("Автономное подключение к БУ"));
    ui->actionSetupModemDriver->setText(tr("Установить драйвер USB-stick..."));

    // Remote-control tab.
    QTabWidget *tabs = ui->tabWidget;
    set_tab_text(tabs, ui->tab_control, tr("Пульты"));
    ui->groupBox_dev->setTitle(tr("Пульт"));
    ui->groupBox_devTable->setTitle(tr("Таблица"));
    ui->groupBox_script->setTitle(tr("Файл пультов"));
    // Set before the maximum below, which is measured from this text. A caption 500 pixels long
    // with no contents margins and a label margin of 2 gives 500 + 4 + 1 = 505. Its length differs
    // between languages, so the maximum is worked out anew each time.
    ui->label_find_owner->setText(tr("Фильтр пультов по владельцу(ключевые слова, введенные через пробел)"));
    // The caption takes most of the row's room (the layout's stretch), but
    // no more than one line of it needs: the rest goes to the filter line.
    ui->label_find_owner->setMaximumWidth(
        ui->label_find_owner->fontMetrics().horizontalAdvance(ui->label_find_owner->text())
        + ui->label_find_owner->contentsMargins().left() + ui->label_find_owner->contentsMargins().right()
        + 2 * ui->label_find_owner->margin() + 1);
    for (QLabel *label : {ui->label_devNoAction, ui->label_devTableNoAction, ui->label_scriptNoAction})
        label->setText(tr("Нет действий"));
    ui->pushButton_addDev->setText(tr("Добавить"));
    ui->pushButton_delDev->setText(tr("Удалить"));
    ui->pushButton_editDev->setText(tr("Редактировать"));
    ui->pushButton_activeDev->setText(tr("Активировать"));
    ui->pushButton_blockDev->setText(tr("Заблокировать"));
    ui->pushButton_findDev->setText(tr("Найти в базе"));
    ui->pushButton_devTableLoad->setText(tr("Загрузить из БУ..."));
    ui->pushButton_devTableSave->setText(tr("Сохранить в БУ..."));
    ui->pushButton_createScript->setText(tr("Создать..."));
    ui->pushButton_loadScript->setText(tr("Загрузить..."));
    show_search_troubles();
    const QStringList rc_headers{tr("Пульт"), tr("Тип"), tr("Владелец"), tr("Статус"), tr("Группа")};
    // The table has to exist before this method first runs.
    QRCTableWidget *rcTable = remotes().table();
    // Stops at the shorter of the two: five texts for a table of three columns set three headers.
    // The table owns the items it is given and deletes the one it replaces, so making new ones on
    // each language change does not pile them up.
    for (int column = 0; column < rc_headers.size() && column < rcTable->columnCount(); ++column)
        rcTable->setHorizontalHeaderItem(column, new QTableWidgetItem(rc_headers.at(column)));

    // Parameters tab.
    set_tab_text(tabs, ui->tab_properties, tr("Параметры блока управления"));
    ui->label_exDevType->setText(tr("Тип блока управления"));
    ui->groupBox_params->setTitle(tr("Набор параметров"));
    ui->label_paramsNoAction->setText(tr("Нет действий"));
    ui->pushButton_savePropertiesToCurrModem->setText(tr("Сохранить в USB-stick"));
    // This caption depends on extended_mode as well as on the language, so it has a method of its
    // own that the settings dialog's handler also calls.
    show_unit_save_text();
    ui->pushButton_savePropertiesToDev->setText(tr("Сохранить в БУ..."));
    ui->pushButton_savePropertiesToModem->setText(tr("Сохранить в USB-stick как..."));
    ui->pushButton_defProperties->setText(tr("Восстановить заводской"));
    // A header item can be placed only at a column that exists.
    if (ui->tableProperties->columnCount() > 0)
        ui->tableProperties->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Значение параметра")));

    configs().parameter_view().retranslate_params();

    // The radio-events and noise pages are out of the tab widget, but their
    // texts are kept current so that a page put back never shows the form's
    // placeholders or empty lists.
    ui->label_events->setText(QStringLiteral("<h3>") + tr("События радиоэфира") + QStringLiteral("</h3>"));
    if (has_tab(tabs, ui->tab_events))
        set_tab_text(tabs, ui->tab_events, tr("События"));
    ui->groupBox_Events->setTitle(tr("События"));
    ui->pushButton_clearLog->setText(tr("Очистить"));
    set_tab_text(tabs, ui->tab_journal, tr("Журнал блока управления"));
    if (has_tab(tabs, ui->tab_noise))
        set_tab_text(tabs, ui->tab_noise, tr("Радиоэфир"));

    // Journal tab.
    ui->groupBox_journal->setTitle(tr("Журнал"));
    diagnostics().update_journal_header();
    ui->label_journalNoAction->setText(tr("Нет действий"));
    ui->pushButton_getJournal->setText(tr("Загрузить из БУ"));
    ui->pushButton_exportJournal->setText(tr("Экспортировать..."));
    ui->pushButton_findJournal->setText(tr("Найти события..."));

    {
        ui->groupBox_noise->setTitle(tr("График"));
        ui->label_rssiSource->setText(QStringLiteral("<b>") + tr("Источник данных RSSI") + QStringLiteral("</b>"));
        ui->radioButton_rssiExDev->setText(tr("Блок управления"));
        ui->radioButton_rssiUsbStick->setText(tr("USB-stick"));
        ui->label_noiserec->setText(QStringLiteral("<b>") + tr("Рекомендации к выбору системы пультов") +
                                    QStringLiteral("</b>"));
        ui->pushButton_noiseSaveJPG->setText(tr("Сохранить в файл"));
        const QStringList analyse{tr("Анализ последней минуты"), tr("Анализ последних 10 минут"),
                                  tr("Анализ последних 100 минут")};
        const QStringList draw{tr("Отображать 1 минуту"), tr("Отображать 10 минут"), tr("Отображать 100 минут")};
        // Entries already there get their text changed in place, which keeps the user's choice;
        // clearing and refilling would reset the current index. The first run on an empty box adds
        // all three, a later one renames them. Entries are matched by position, so the order in
        // the lists above has to stay the same in each language.
        const auto set_entries = [](QComboBox *combo, const QStringList &texts) {
            for (int i = 0; i < texts.size(); ++i) {
                if (i < combo->count())
                    combo->setItemText(i, texts.at(i));
                else
                    combo->addItem(texts.at(i));
            }
        };
        set_entries(ui->comboBox_noiseAnalize, analyse);
        set_entries(ui->comboBox_noiseDraw, draw);
    }

    remotes().refill_rc_table();

    configs().retranslate();
}

// Handles two kinds of change: leaving the maximized or full-screen state, and a new language.
void MainWindow::changeEvent(QEvent *event)
{
    // Restored by the user: the place kept from a maximized start is done
    // with (settings store the window's own normal geometry from now on).
    constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
    // windowState() is already the new state, while the event carries the old one. A maximized
    // window being minimized keeps its maximized bit, so it does not count as restored, and
    // neither does a change before the window is shown. The type test comes first because the cast
    // is valid only for this kind of event. Setting an invalid QVariant removes the dynamic
    // property. The event then goes on to QMainWindow.
    if (event->type() == QEvent::WindowStateChange && isVisible() && !(windowState() & kLarge)
        && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & kLarge))
        setProperty("portivoNormalPlace", QVariant());
    // Qt sends this when a translator is installed or removed, so one switch of language can bring
    // it several times. retranslate_window sets texts over the old ones and can be repeated.
    if (event->type() == QEvent::LanguageChange) {
        retranslate_window();
        return;
    }
    QMainWindow::changeEvent(event);
}

// Reads extended_mode, so it has to be called after that changes, as ui_show_app_settings does,
// and again for each new language.
void MainWindow::show_unit_save_text()
{
    // The extended interface has more than one way to save: this one names
    // its target.
    ui->pushButton_savePropertiestoCurrDev->setText(extended_mode ? tr("Сохранить в текущий БУ") : tr("Сохранить"));
}
