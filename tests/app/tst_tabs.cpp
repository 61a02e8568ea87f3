// The main window's tabs as the set-up leaves them, the RC-table menu and
// shortcuts, and the window's texts at construction and on language changes.

#include "common/configurationstesthooks.h"
#include "common/parameterviewtesthooks.h"
#include "common/testregistry.h"
#include "mainwindowrig.h"

#include "widgets/qtablecolumnstyleddelegate.h"
#include "configs/configurations.h"
#include "configs/parameterview.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/diagnostics.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qrctablewidget.h"
#include "remotes/remotecontrols.h"

#include "ui_mainwindow.h"
#include "common/remotecontrolstesthooks.h"
#include "common/shelltesthooks.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Builds the main window through a rig and compares its widgets, connections, texts and shortcuts
// with fixed expectations, which are written as the Russian source texts. Another language is
// played by a translator that puts a mark before the source text: installing it makes Qt announce
// a language change, and tests wait for the marked text and, after removal, for the plain one. The
// slots share one rig. window() reuses the window that is there, while tests that fill, rebuild or
// disconnect it call create() on the rig, and those that break connections destroy the window at
// their end.
QString ru(const char *text)
{
    return QString::fromUtf8(text);
}

// One mark stands for one pass through the translation. "EN:Файл" was translated as a whole, while
// a text joined from two translated pieces carries two marks, which lets a test tell the
// translated pieces from names typed by a user.
const QString kMark = QStringLiteral("EN:");

// Marks every text of the window's, the tree's and the subsystems' contexts,
// so a text that skips the translation, or is set only once, shows.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded reports itself empty, and installTranslator() then sends
    // no LanguageChange event. Without this override the marks would turn up only in texts looked
    // up later, and nothing on screen would be set again.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        static const char *const marked[] = {
            "MainWindow",
            "QConfigTreeWidget",
            "Configurations",
            "ParameterView",
        };
        // The context is the class name that tr() passes. For one outside the list the null string
        // makes Qt ask the next translator and finally fall back to the source text, so Qt's own
        // dialogs and other classes stay unmarked.
        if (std::none_of(std::begin(marked), std::end(marked),
                         [context](const char *name) { return qstrcmp(context, name) == 0; }))
            return QString();
        // The mark goes before the raw source text, placeholders included, so arg() in the calling
        // code still finds its %1: "\nАдрес %1" becomes "EN:\nАдрес %1" and then "EN:\nАдрес 77".
        return kMark + QString::fromUtf8(sourceText);
    }
};

// Installed for one scope: the language changes in, and back out at the end.
class Language
{
public:
    // Installing sends LanguageChange to the application object, which posts it on to the
    // top-level widgets. The windows therefore change only once events are processed, and tests
    // poll after creating a Language instead of comparing at once.
    Language() { QCoreApplication::installTranslator(&m_translator); }
    ~Language()
    {
        // Removal announces a language change as well, this time back to the source texts. It
        // comes first so that the events sent below already find the translator gone.
        QCoreApplication::removeTranslator(&m_translator);
        // Delivers the posted change events before the scope ends. A window that outlives this
        // object is then back in Russian before the next row or test reads it.
        QCoreApplication::sendPostedEvents();
    }

private:
    // Owned here because installTranslator() does not take ownership; the translator has to live
    // for as long as it is installed.
    MarkingTranslator m_translator;
};

// The text a person sees for a key of the text table: an object's text or
// title property, a tab title, a column header.
QString shownText(MainWindow *w, const QString &key)
{
    // A key is "kind:detail", or "object name:property" when the first part is none of the special
    // kinds. For example, "rcHeader:2" is the header of column 2 and "menuDB:title" the title
    // property of menuDB. "paramsHeader" has no second part, so its branch must not read
    // parts.at(1).
    const QStringList parts = key.split(QLatin1Char(':'));
    if (parts.at(0) == QLatin1String("tab")) {
        // The page is looked up by object name in the whole window, so it may be found without
        // being in the tab widget. indexOf() then gives -1 and tabText(-1) an empty string, which
        // fails the comparison.
        QWidget *page = w->findChild<QWidget *>(parts.at(1));
        return form(w)->tabWidget->tabText(form(w)->tabWidget->indexOf(page));
    }
    if (parts.at(0) == QLatin1String("rcHeader")) {
        QTableWidgetItem *item = w->remotes().table()->horizontalHeaderItem(parts.at(1).toInt());
        // horizontalHeaderItem() is null for a column that was given no header. The empty string
        // turns that into a failed comparison instead of a crash.
        return item ? item->text() : QString();
    }
    if (parts.at(0) == QLatin1String("tray")) {
        const QList<QAction *> actions = ShellTestHooks::trayMenu(*w)->actions();
        // The number is a position in the tray menu's action list, so inserting an entry there
        // shifts the "tray:" rows of texts_data().
        const int index = parts.at(1).toInt();
        return index < actions.size() ? actions.at(index)->text() : QString();
    }
    if (parts.at(0) == QLatin1String("paramsHeader")) {
        QTableWidgetItem *item = form(w)->tableProperties->horizontalHeaderItem(0);
        return item ? item->text() : QString();
    }
    QObject *object = w->findChild<QObject *>(parts.at(0));
    // The name goes into the returned text, so that a renamed or removed widget is named in the
    // failure message.
    if (!object)
        return QStringLiteral("<no object %1>").arg(parts.at(0));
    // Read through the property system, which lets one line serve menus, actions, labels, buttons
    // and the combo box. An unknown property gives an invalid QVariant and so an empty string.
    return object->property(parts.at(1).toLatin1().constData()).toString();
}

// Whether the signal reached that slot of the window or of one of its
// subsystems; the connection is taken away in the asking (disconnect reports
// whether it found one).
template <class Sender, class Signal, class Receiver, class Slot>
bool wired(Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    // True when at least one such connection existed; two equal connections are removed together
    // and still give one true. Asking a second time gives false, so a window checked this way no
    // longer works as built and should not be handed to another test.
    return QObject::disconnect(sender, signal, receiver, slot);
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and a window left by one slot may be
// picked up by the next through window(). A slot that changes the window for good should therefore
// build its own or destroy it afterwards.
class TestTabs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, and cleanupTestCase() once after the last, so one rig
    // serves all slots and data rows, and its window is not kept beyond them.
    void initTestCase() { m_rig = std::make_unique<MainWindowRig>(); }
    void cleanupTestCase() { m_rig.reset(); }

    void tabSetUp();
    void buttonsAreWired();
    void texts_data();
    void texts();
    void retranslationKeepsWhatIsShown_data();
    void retranslationKeepsWhatIsShown();
    void eventsAndNoiseTextsAlwaysSet();
    void trayMenuInLanguageOfStart();
    void rcContextMenu();
    void shortcuts_data();
    void shortcuts();

private:
    // Creates a window only when the rig holds none. The many rows of texts() and shortcuts() thus
    // share one, and each must leave it fit for the next row.
    MainWindowUnderTest *window()
    {
        if (!m_rig->window())
            m_rig->create();
        return m_rig->window();
    }

    std::unique_ptr<MainWindowRig> m_rig;
};

void TestTabs::tabSetUp()
{
    MainWindowUnderTest *w = window();

    // Remote controls, parameters, journal; events and noise cannot be reached.
    QCOMPARE(form(w)->tabWidget->count(), 3);
    // The two pages still exist as widgets, as the label found below shows, but they have no tab.
    // eventsAndNoiseTextsAlwaysSet() relies on this when it adds them itself.
    QCOMPARE(form(w)->tabWidget->indexOf(form(w)->tab_events), -1);
    QCOMPARE(form(w)->tabWidget->indexOf(form(w)->tab_noise), -1);
    QVERIFY(form(w)->tab_events->findChild<QWidget *>(QStringLiteral("label_events")));

    QRCTableWidget *table = w->remotes().table();
    QCOMPARE(table->columnCount(), 6);
    QVERIFY(!table->showGrid());
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->iconSize(), QSize(32, 32));
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 40);
    QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!table->tabKeyNavigation());
    QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);
    // The sixth column is present but hidden. It has no styled delegate either, and texts_data()
    // lists headers for columns 0 to 4 only.
    QVERIFY(table->isColumnHidden(5));
    for (int column = 0; column < 5; ++column)
        QVERIFY(!table->isColumnHidden(column));
    // One mode for each visible column: column 0 has 0, columns 1 to 3 have 1 and column 4 has 2.
    const QList<int> modes{0, 1, 1, 1, 2};
    for (int column = 0; column < 5; ++column) {
        auto *delegate = qobject_cast<QTableColumnStyledDelegate *>(table->itemDelegateForColumn(column));
        // qobject_cast gives null for a missing delegate as well as for one of another class. The
        // message carries the column number, which the loop would otherwise hide.
        QVERIFY2(delegate, qPrintable(QString::number(column)));
        QCOMPARE(delegate->mode(), modes.at(column));
    }
    QVERIFY(!table->itemDelegateForColumn(5));

    QTableWidget *params = form(w)->tableProperties;
    QCOMPARE(params->columnCount(), 1);
    QCOMPARE(params->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(params->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!params->tabKeyNavigation());
    QCOMPARE(params->focusPolicy(), Qt::NoFocus);
    // Nothing shown yet: a header without a title.
    QCOMPARE(form(w)->labelParamsTableSource->text(), QStringLiteral("<h3></h3>"));

    QListWidget *journal = form(w)->listWidget_journal;
    QCOMPARE(journal->layoutMode(), QListView::Batched);
    QCOMPARE(journal->batchSize(), 10);
    QVERIFY(journal->uniformItemSizes());

    QCOMPARE(form(w)->comboBox_exDevType->count(), 1);
    QCOMPARE(form(w)->comboBox_exDevType->itemText(0), QStringLiteral("4730pro"));
    // The view keeps its type numbers apart from the combo box entries. Both hold exactly one
    // element, and retranslationKeepsWhatIsShown() checks that a language change does not add
    // another.
    QCOMPARE(w->configs().parameter_view().device_types(), QList<int>{4});

    // Group boxes get their layouts and bold titles; "no action" labels are grey.
    const QList<QPair<QGroupBox *, QLayout *>> boxes{{form(w)->groupBox_dev, form(w)->verticalLayout_dev},
                                                     {form(w)->groupBox_devTable, form(w)->verticalLayout_devTable},
                                                     {form(w)->groupBox_script, form(w)->verticalLayout_script},
                                                     {form(w)->groupBox_params, form(w)->verticalLayout_params},
                                                     {form(w)->groupBox_journal, form(w)->verticalLayout_journalBox}};
    // Comparing the pointers shows that the named layout itself is installed on the box, not
    // merely some layout.
    for (const auto &box : boxes) {
        QCOMPARE(box.first->layout(), box.second);
        QCOMPARE(box.first->styleSheet(), QStringLiteral("QGroupBox{font-weight: bold;}"));
    }
    // QCOMPARE wants both sides to be of one type, and layout() returns a QLayout pointer, hence
    // the casts.
    QCOMPARE(form(w)->tab_control->layout(), static_cast<QLayout *>(form(w)->verticalLayout_control));
    QCOMPARE(form(w)->tab_properties->layout(), static_cast<QLayout *>(form(w)->verticalLayout_properties));
    QCOMPARE(form(w)->tab_journal->layout(), static_cast<QLayout *>(form(w)->verticalLayout_journal));
    for (QLabel *label : {form(w)->label_devNoAction, form(w)->label_devTableNoAction, form(w)->label_scriptNoAction,
                          form(w)->label_paramsNoAction, form(w)->label_journalNoAction}) {
        // Grey is checked as the disabled state, since a disabled label is drawn in the palette's
        // disabled colour.
        QVERIFY2(!label->isEnabled(), qPrintable(label->objectName()));
        // alignment() also holds the vertical flags. The mask keeps the horizontal part, so a
        // label centred both ways passes too.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    for (QLabel *label : {form(w)->labelCDTableSource, form(w)->labelParamsTableSource, form(w)->label_journal})
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    for (QPushButton *button : {form(w)->pushButton_activeDev, form(w)->pushButton_blockDev, form(w)->pushButton_addDev,
                                form(w)->pushButton_delDev, form(w)->pushButton_editDev, form(w)->pushButton_findDev,
                                form(w)->pushButton_createScript})
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
    QVERIFY(!form(w)->toolButton_clearJournalFilter->icon().isNull());
    QCOMPARE(form(w)->toolButton_clearJournalFilter->toolTip(), ru("Сброс поиска"));
}

// Every button and field of the tabs reaches its slot.
void TestTabs::buttonsAreWired()
{
    // Its own window, because every check below removes the connection it finds.
    MainWindowUnderTest *w = m_rig->create();
    Ui_MainWindow *ui = form(w);
    // The signal belongs to the common base class, so one pointer serves push buttons and tool
    // buttons alike.
    const auto clicked = &QAbstractButton::clicked;
    QVERIFY(wired(ui->pushButton_activeDev, clicked, &w->remotes(), &RemoteControls::ui_active_rc_button_clicked));
    QVERIFY(wired(ui->pushButton_blockDev, clicked, &w->remotes(), &RemoteControls::ui_block_rc_button_clicked));
    QVERIFY(wired(ui->pushButton_addDev, clicked, &w->remotes(), &RemoteControls::ui_add_rc_button_clicked));
    QVERIFY(wired(ui->pushButton_delDev, clicked, &w->remotes(), &RemoteControls::ui_delete_rc_button_clicked));
    QVERIFY(wired(ui->pushButton_editDev, clicked, &w->remotes(), &RemoteControls::ui_edit_rc_button_clicked));
    QVERIFY(wired(ui->pushButton_findDev, clicked, &w->remotes(), &RemoteControls::ui_find_rc_button_clicked));
    // The null slot matches anything that clicked is connected to with the remote controls as
    // receiver, a lambda with them as context included. This proves that the button leads there,
    // not which code runs.
    QVERIFY(QObject::disconnect(ui->pushButton_loadScript, clicked, &w->remotes(), nullptr));
    QVERIFY(wired(ui->pushButton_createScript, clicked, &w->remotes(), &RemoteControls::save_script_to_file));
    QVERIFY(wired(ui->pushButton_devTableLoad, clicked, &w->remotes(),
                  &RemoteControls::copy_rc_config_from_user_device_to_current_config));
    QVERIFY(wired(ui->pushButton_devTableSave, clicked, &w->remotes(),
                  &RemoteControls::copy_rc_config_from_current_config_to_user_device));
    QVERIFY(wired(ui->lineEdit_find_owner, &QLineEdit::textChanged, &w->remotes(),
                  &RemoteControls::filter_text_change));
    QVERIFY(wired(w->remotes().table(), &QRCTableWidget::signal_show_tooltip, &w->remotes(),
                  &RemoteControls::ui_show_rc_tooltip));
    // The table's log lines reach the window's log through the remote controls.
    QVERIFY(wired(w->remotes().table(), &QRCTableWidget::signal_log_message, &w->remotes(),
                  &RemoteControls::signal_log));
    // log_buffer is overloaded, so the QString version has to be picked by name. Together with the
    // check before it this covers both steps of a log line: from table to remote controls, and
    // from there to the window.
    QVERIFY(wired(&w->remotes(), &RemoteControls::signal_log, w, qOverload<QString>(&MainWindow::log_buffer)));
    QVERIFY(wired(w->remotes().table(), &QTableWidget::itemSelectionChanged, &w->remotes(),
                  &RemoteControls::ui_rc_selected));
    QVERIFY(wired(w->remotes().table(), &QWidget::customContextMenuRequested, &w->remotes(),
                  &RemoteControls::context_menu_config_popup));

    QVERIFY(wired(ui->pushButton_savePropertiestoCurrDev, clicked, &w->configs().parameter_view(),
                  &ParameterView::save_gui_params_to_current_device));
    QVERIFY(wired(ui->pushButton_savePropertiesToCurrModem, clicked, &w->configs().parameter_view(),
                  &ParameterView::save_gui_params_to_current_config));
    QVERIFY(wired(ui->pushButton_defProperties, clicked, &w->configs().parameter_view(),
                  &ParameterView::set_default_params_in_current_device));
    QVERIFY(wired(ui->pushButton_savePropertiesToModem, clicked, &w->configs().parameter_view(),
                  &ParameterView::save_gui_params_to_modem_user_config));
    QVERIFY(wired(ui->pushButton_savePropertiesToDev, clicked, &w->configs().parameter_view(),
                  &ParameterView::save_gui_params_to_user_device));
    // qOverload picks the variant of the signal that carries the index.
    QVERIFY(wired(ui->comboBox_exDevType, qOverload<int>(&QComboBox::currentIndexChanged), &w->configs().parameter_view(),
                  &ParameterView::device_type_params_changed));

    QVERIFY(wired(ui->pushButton_getJournal, clicked, &w->diagnostics(), &Diagnostics::journal_get_button_clicked));
    QVERIFY(wired(ui->pushButton_exportJournal, clicked, &w->diagnostics(),
                  &Diagnostics::journal_export_button_clicked));
    QVERIFY(wired(ui->pushButton_findJournal, clicked, &w->diagnostics(), &Diagnostics::filter_journal_from_device));
    QVERIFY(wired(ui->toolButton_clearJournalFilter, clicked, &w->diagnostics(),
                  &Diagnostics::unfilter_journal_from_device));

    // Each shortcut to the slot of its button.
    QVERIFY(wired(RemoteControlsTestHooks::shortcutAdd(w->remotes()), &QShortcut::activated, &w->remotes(),
                  &RemoteControls::ui_add_rc_button_clicked));
    QVERIFY(wired(RemoteControlsTestHooks::shortcutEdit(w->remotes()), &QShortcut::activated, &w->remotes(),
                  &RemoteControls::ui_edit_rc_button_clicked));
    QVERIFY(wired(RemoteControlsTestHooks::shortcutDelete(w->remotes()), &QShortcut::activated, &w->remotes(),
                  &RemoteControls::ui_delete_rc_button_clicked));
    QVERIFY(wired(RemoteControlsTestHooks::shortcutFind(w->remotes()), &QShortcut::activated, &w->remotes(),
                  &RemoteControls::ui_find_rc_button_clicked));
    QVERIFY(wired(RemoteControlsTestHooks::shortcutActivate(w->remotes()), &QShortcut::activated, &w->remotes(),
                  &RemoteControls::ui_active_rc_button_clicked));
    QVERIFY(wired(RemoteControlsTestHooks::shortcutBlock(w->remotes()), &QShortcut::activated, &w->remotes(),
                  &RemoteControls::ui_block_rc_button_clicked));
    // Nearly nothing in this window is connected any more. With it gone, the next call of window()
    // builds a fresh one.
    m_rig->destroy();
}

void TestTabs::texts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // Prefix and suffix hold markup that the program adds outside the translated text. The mark is
    // expected between prefix and text, so a tag that moved into the translatable string would
    // fail the row.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");

    const auto row = [](const char *key, const char *text, const char *prefix = "", const char *suffix = "") {
        // The key doubles as the row's name, so a failure names the widget and the property at
        // once.
        QTest::newRow(key) << QString::fromLatin1(key) << QString::fromUtf8(text) << QString::fromLatin1(prefix)
                           << QString::fromLatin1(suffix);
    };
    row("menuDB:title", "Файл");
    row("actionLoadFromDb:text", "Загрузить...");
    row("actionSaveToCurrent:text", "Сохранить");
    row("actionSaveToDb:text", "Сохранить как...");
    row("actionLoadReserved:text", "Восстановить резервную копию...");
    row("actionQuit:text", "Выход");
    row("menuSystem:title", "Система контроля");
    row("actionClearmemory:text", "Очистка памяти конфигураций USB-stick");
    row("actionMemory:text", "Состояние памяти");
    row("actionVersionStatus:text", "Версия ПО");
    row("actionSaveToModem:text", "Сохранить конфигурации в USB-stick");
    row("actionGetFromModem:text", "Загрузить конфигурации из USB-stick");
    row("actionAdminMode:text", "Администратор");
    row("actionUserMode:text", "Пользователь");
    row("actionSetPassword:text", "Установить новый пароль");
    row("actionClearPassword:text", "Сбросить текущий пароль");
    row("actionForgetPassword:text", "Сбросить забытый пароль");
    row("menuWorkMode:title", "Режим работы");
    row("menuUpdate:title", "Обновление");
    row("menuExtend:title", "Опции режима работы");
    row("actionUpdateSoft:text", "Обновить компоненты системы...");
    row("actionUpdateModem:text", "Обновить прошивку USB-stick из файла...");
    row("menuSoftParams:title", "Параметры программы");
    row("actionAppSettings:text", "Настройки программы...");
    row("menuHelp:title", "Помощь");
    row("actionAbout:text", "О программе...");
    row("actionHelp:text", "Как работать с программой");
    row("menuLanguage:title", "Язык программы");
    row("menuModemParams:title", "Параметры USB-stick");
    row("actionRemoteMode:text", "Режим работы без БУ");
    row("actionRemoteConnect:text", "Автономное подключение к БУ");
    row("actionSetupModemDriver:text", "Установить драйвер USB-stick...");
    // The tray texts are addressed by position, 0 for the first action and 1 for the second.
    row("tray:0", "Обновление компонентов...");
    row("tray:1", "Выход");

    row("tab:tab_control", "Пульты");
    row("groupBox_dev:title", "Пульт");
    row("groupBox_devTable:title", "Таблица");
    row("groupBox_script:title", "Файл пультов");
    row("label_find_owner:text", "Фильтр пультов по владельцу(ключевые слова, введенные через пробел)");
    row("label_devNoAction:text", "Нет действий");
    row("label_devTableNoAction:text", "Нет действий");
    row("label_scriptNoAction:text", "Нет действий");
    row("pushButton_addDev:text", "Добавить");
    row("pushButton_delDev:text", "Удалить");
    row("pushButton_editDev:text", "Редактировать");
    row("pushButton_activeDev:text", "Активировать");
    row("pushButton_blockDev:text", "Заблокировать");
    row("pushButton_findDev:text", "Найти в базе");
    row("pushButton_devTableLoad:text", "Загрузить из БУ...");
    row("pushButton_devTableSave:text", "Сохранить в БУ...");
    row("pushButton_createScript:text", "Создать...");
    row("pushButton_loadScript:text", "Загрузить...");
    // The one row with markup: "<b>Вставьте USB-stick...</b>" in Russian and "<b>EN:Вставьте
    // USB-stick...</b>" under the marking translator.
    row("label_modemSearch:text", "Вставьте USB-stick...", "<b>", "</b>");
    row("rcHeader:0", "Пульт");
    row("rcHeader:1", "Тип");
    row("rcHeader:2", "Владелец");
    row("rcHeader:3", "Статус");
    row("rcHeader:4", "Группа");

    row("tab:tab_properties", "Параметры блока управления");
    row("label_exDevType:text", "Тип блока управления");
    row("groupBox_params:title", "Набор параметров");
    row("label_paramsNoAction:text", "Нет действий");
    row("pushButton_savePropertiesToCurrModem:text", "Сохранить в USB-stick");
    row("pushButton_savePropertiestoCurrDev:text", "Сохранить");
    row("pushButton_savePropertiesToDev:text", "Сохранить в БУ...");
    row("pushButton_savePropertiesToModem:text", "Сохранить в USB-stick как...");
    row("pushButton_defProperties:text", "Восстановить заводской");
    row("paramsHeader", "Значение параметра");
    // Even the type's name goes through the translation, so "EN:4730pro" is expected while the
    // mark is on.
    row("comboBox_exDevType:currentText", "4730pro");

    row("tab:tab_journal", "Журнал блока управления");
    row("groupBox_journal:title", "Журнал");
    row("label_journalNoAction:text", "Нет действий");
    row("pushButton_getJournal:text", "Загрузить из БУ");
    row("pushButton_exportJournal:text", "Экспортировать...");
    row("pushButton_findJournal:text", "Найти события...");
}

// Russian from construction on, without any translation; every text follows a
// language change and comes back when the translation goes.
void TestTabs::texts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);

    MainWindowUnderTest *w = window();
    // currentText is empty while no entry is chosen. The entry is therefore selected first,
    // whatever state the shared window was left in.
    if (key.startsWith(QLatin1String("comboBox_exDevType")))
        form(w)->comboBox_exDevType->setCurrentIndex(0);
    QCOMPARE(shownText(w, key), prefix + text + suffix);
    {
        Language marked;
        // The change event is only posted by now; the macro keeps processing events until the text
        // fits or 2 seconds pass. For "menuDB:title" the three comparisons of this test see
        // "Файл", "EN:Файл" and "Файл" again.
        QTRY_COMPARE_WITH_TIMEOUT(shownText(w, key), prefix + kMark + text + suffix, 2000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(shownText(w, key), prefix + text + suffix, 2000);
}

void TestTabs::retranslationKeepsWhatIsShown_data()
{
    // The two rows differ in three things at once: the interface mode, whether a type is chosen,
    // and the text the save button must have after the change.
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("saveText");

    QTest::newRow("extended, type chosen") << true << 0 << ru("Сохранить в текущий БУ");
    QTest::newRow("plain, no type chosen") << false << -1 << ru("Сохранить");
}

void TestTabs::retranslationKeepsWhatIsShown()
{
    QFETCH(bool, extended);
    QFETCH(int, typeIndex);
    QFETCH(QString, saveText);

    // The registry is filled and internal state overwritten below, so a window of its own is used.
    MainWindowUnderTest *w = m_rig->create();
    QConfigTreeWidget *tree = w->configs().tree();
    QConfigRegistry &registry = ConfigurationsTestHooks::registry(w->configs());
    // The set has number 0 and a name that looks like markup. The name has to come out of the tree
    // exactly as typed, neither marked nor altered.
    registry.addConfiguration(QConfiguration::CONFIG_TYPE_RC,
                              std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("<b>x</b>")));
    // The unit has number 2, and its id 77 is what the tree shows as the address. rcLink 0 ties it
    // to the set with number 0 above, so each of the two items is expected to name the other.
    auto unit = std::make_unique<QExeDeviceConfiguration>(2, QStringLiteral("Gate"));
    unit->id = 77;
    unit->rcLink = 0;
    registry.addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, std::move(unit));
    // Comes after both additions, so that the link between unit and set can be resolved with both
    // present.
    registry.rebuild();
    registry.setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 2);
    tree->setSource(DATA_SOURCE_MODEM);
    // The tree and the subsystem each keep a source of their own. Both are set here, and both are
    // checked after the change, one through the tree's label and one through data_source().
    ConfigurationsTestHooks::dataSource(w->configs()) = DATA_SOURCE_MODEM;
    RemoteControlsTestHooks::tableKind(w->remotes()) = DATA_SOURCE_EXEDEV;
    // A shown set selects the one type the view offers; with nothing shown
    // the combo keeps what it had.
    ParameterViewTestHooks::paramsTableKind(w->configs().parameter_view()) = typeIndex < 0 ? DATA_SOURCE_NONE : DATA_SOURCE_MODEM;
    // The mode is written directly through the hook. The save button's text is thus expected to be
    // chosen anew by the retranslation: "EN:Сохранить в текущий БУ" when extended, "EN:Сохранить"
    // when not.
    ShellTestHooks::extendedMode(*w) = extended;
    // -1 clears the selection, which is the state the second row wants kept.
    form(w)->comboBox_exDevType->setCurrentIndex(typeIndex);

    Language marked;
    // One title serves as the sign that the change has arrived. What follows is compared without
    // waiting, so it all has to be updated by the time this title is.
    QTRY_COMPARE_WITH_TIMEOUT(form(w)->groupBox_dev->title(), kMark + ru("Пульт"), 2000);

    // The text of the save button follows the interface at the time of the switch.
    QCOMPARE(form(w)->pushButton_savePropertiestoCurrDev->text(), kMark + saveText);
    // The chosen type stays chosen; the list holds the same one entry.
    QCOMPARE(form(w)->comboBox_exDevType->currentIndex(), typeIndex);
    QCOMPARE(form(w)->comboBox_exDevType->count(), 1);
    QCOMPARE(w->configs().parameter_view().device_types(), QList<int>{4});
    // The entry's text is new although the count is still one, so it was renamed or replaced and
    // not added to the old one.
    QCOMPARE(form(w)->comboBox_exDevType->itemText(0), kMark + QStringLiteral("4730pro"));

    // What the tables show and where it comes from are kept.
    QCOMPARE(RemoteControlsTestHooks::tableKind(w->remotes()), int(DATA_SOURCE_EXEDEV));
    QCOMPARE(w->configs().parameter_view().params_table_kind(), int(typeIndex < 0 ? DATA_SOURCE_NONE : DATA_SOURCE_MODEM));
    QCOMPARE(w->configs().data_source(), int(DATA_SOURCE_MODEM));

    // The tree is built again in the new language, with the same content and
    // the same current unit; names stay as typed.
    QTreeWidgetItem *sets = tree->topLevelItem(0);
    // Sets are the first top-level branch and units the third. Another order of the branches
    // breaks these lookups.
    QTreeWidgetItem *units = tree->topLevelItem(2);
    QCOMPARE(sets->text(0), kMark + ru("Наборы пультов"));
    // The name comes first without a mark, followed by one translated piece:
    // "<b>x</b>EN:\nПривязаны к БУ 'Gate'".
    QCOMPARE(sets->child(0)->text(0), QStringLiteral("<b>x</b>") + kMark + ru("\nПривязаны к БУ '%1'").arg("Gate"));
    // Two pieces are translated separately here, hence two marks: "GateEN:\nАдрес 77EN:\nПривязан
    // к пультам '<b>x</b>'". Merging them into one translatable string would change the expected
    // text.
    QCOMPARE(units->child(0)->text(0), QStringLiteral("Gate") + kMark + ru("\nАдрес %1").arg(77) + kMark +
                                           ru("\nПривязан к пультам '%1'").arg(QStringLiteral("<b>x</b>")));
    QCOMPARE(units->child(0)->background(0), QBrush(Qt::gray));
    QCOMPARE(units->child(0)->child(2)->text(0), kMark + ru("Журнал"));
    // The heading tags stand outside the mark and so are not part of the translated string.
    QCOMPARE(tree->sourceLabel()->text(), QStringLiteral("<h3>") + kMark + ru("Содержимое USB-stick") +
                                              QStringLiteral("</h3>"));
    // Both the pattern and the word put into it are translated, which gives "EN:Добавить EN:набор
    // пультов".
    QCOMPARE(tree->addButtons().at(0)->toolTip(), kMark + ru("Добавить %1").arg(kMark + ru("набор пультов")));
    QCOMPARE(int(registry.currentNumber(QConfiguration::CONFIG_TYPE_EXEDEV)), 2);
}

// Their pages are out of the tab widget, yet their texts and lists are
// set from the start and follow the language.
// A language already in force when the window is built (the stored one) is
// the tray menu's language from the start, before any change event.
void TestTabs::trayMenuInLanguageOfStart()
{
    // The window has to be built while the translator is already installed, so one left by an
    // earlier test must go first.
    m_rig->destroy();
    {
        Language marked;
        // Clears the change events posted by the installation before the window exists. What the
        // menu shows next then comes from construction alone, and it is compared without waiting.
        QCoreApplication::sendPostedEvents();
        MainWindowUnderTest *w = m_rig->create();
        QCOMPARE(shownText(w, QStringLiteral("tray:0")), kMark + ru("Обновление компонентов..."));
        QCOMPARE(shownText(w, QStringLiteral("tray:1")), kMark + ru("Выход"));
    }
    // The translator is gone by now, and the same window must have followed the change back to
    // Russian.
    QTRY_COMPARE_WITH_TIMEOUT(shownText(m_rig->window(), QStringLiteral("tray:1")), ru("Выход"), 2000);
}

void TestTabs::eventsAndNoiseTextsAlwaysSet()
{
    MainWindowUnderTest *w = m_rig->create();
    QCOMPARE(form(w)->label_events->text(), ru("<h3>События радиоэфира</h3>"));
    // Both combo boxes have their three entries although their pages are not in the tab widget.
    QCOMPARE(form(w)->comboBox_noiseDraw->count(), 3);
    QCOMPARE(form(w)->comboBox_noiseAnalize->count(), 3);

    // Added with empty titles, so the titles checked below can only come from
    // retranslate_window(). Three tabs were there before, which puts the new ones at indexes 3 and
    // 4.
    form(w)->tabWidget->addTab(form(w)->tab_events, QString());
    form(w)->tabWidget->addTab(form(w)->tab_noise, QString());
    // Called directly, with no translator installed, so the source texts are expected and no
    // waiting is needed.
    w->retranslate_window();
    // Here the heading tags belong to the translatable text itself, unlike the tree's source
    // label, where they stand outside it.
    QCOMPARE(form(w)->label_events->text(), ru("<h3>События радиоэфира</h3>"));
    QCOMPARE(form(w)->tabWidget->tabText(3), ru("События"));
    QCOMPARE(form(w)->tabWidget->tabText(4), ru("Радиоэфир"));
    QCOMPARE(form(w)->groupBox_Events->title(), ru("События"));
    QCOMPARE(form(w)->pushButton_clearLog->text(), ru("Очистить"));
    QCOMPARE(form(w)->groupBox_noise->title(), ru("График"));
    QCOMPARE(form(w)->label_rssiSource->text(), ru("<b>Источник данных RSSI</b>"));
    QCOMPARE(form(w)->radioButton_rssiExDev->text(), ru("Блок управления"));
    QCOMPARE(form(w)->radioButton_rssiUsbStick->text(), QStringLiteral("USB-stick"));
    QCOMPARE(form(w)->label_noiserec->text(), ru("<b>Рекомендации к выбору системы пультов</b>"));
    QCOMPARE(form(w)->pushButton_noiseSaveJPG->text(), ru("Сохранить в файл"));
    const QStringList analyse{ru("Анализ последней минуты"), ru("Анализ последних 10 минут"),
                              ru("Анализ последних 100 минут")};
    const QStringList draw{ru("Отображать 1 минуту"), ru("Отображать 10 минут"), ru("Отображать 100 минут")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form(w)->comboBox_noiseAnalize->itemText(i), analyse.at(i));
        QCOMPARE(form(w)->comboBox_noiseDraw->itemText(i), draw.at(i));
    }
    // Applied again, the entries are renamed, not added.
    form(w)->comboBox_noiseDraw->setCurrentIndex(2);
    {
        Language marked;
        QTRY_COMPARE_WITH_TIMEOUT(form(w)->comboBox_noiseDraw->itemText(0), kMark + draw.at(0), 2000);
    }
    // The lists have been set again for the marked language and once more on the way back.
    // Appending would have left more than three entries, and clearing them without restoring the
    // index would have lost the choice of entry 2.
    QCOMPARE(form(w)->comboBox_noiseDraw->count(), 3);
    QCOMPARE(form(w)->comboBox_noiseAnalize->count(), 3);
    QCOMPARE(form(w)->comboBox_noiseDraw->currentIndex(), 2);
}

// Built once, in the language of the start; a language change leaves it.
void TestTabs::rcContextMenu()
{
    MainWindowUnderTest *w = m_rig->create();
    QMenu *menu = RemoteControlsTestHooks::contextMenu(w->remotes());
    QVERIFY(menu);
    QCOMPARE(menu->parent(), static_cast<QObject *>(w->remotes().table()));

    // A null text stands for a separator, whose icon and key are not looked at.
    struct Entry
    {
        const char *text;
        const char *icon;
        QKeySequence key;
    };
    const QList<Entry> entries{{"Добавить пульт", ":/images/plus.png", QKeySequence(Qt::CTRL + Qt::Key_N)},
                               {nullptr, nullptr, QKeySequence()},
                               {"Редактировать пульт", ":/images/edit.png", QKeySequence(Qt::CTRL + Qt::Key_E)},
                               {"Удалить пульт", ":/images/minus.png", QKeySequence(Qt::Key_Delete)},
                               {"Активировать пульт", ":/images/turn.png", QKeySequence(Qt::CTRL + Qt::Key_T)},
                               {"Заблокировать пульт", ":/images/turn.png", QKeySequence(Qt::CTRL + Qt::Key_B)}};
    // Run once in the plain language and once under the marking translator. The expected texts
    // have no mark either time, which is how the check shows that the menu is left alone.
    const auto check = [&]() {
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            QAction *action = actions.at(i);
            if (!entries.at(i).text) {
                QVERIFY(action->isSeparator());
                continue;
            }
            QCOMPARE(action->text(), ru(entries.at(i).text));
            QCOMPARE(action->shortcut(), entries.at(i).key);
            // The keys are those of the window's shortcuts as well. Restricted to the widget, the
            // menu's copies do not compete with them; when two active shortcuts share a key, Qt
            // reports the press as ambiguous instead of emitting activated.
            QCOMPARE(action->shortcutContext(), Qt::WidgetShortcut);
            // QIcon has no comparison, so both icons are drawn at 16 pixels and compared as
            // images.
            QCOMPARE(action->icon().pixmap(16).toImage(), QIcon(entries.at(i).icon).pixmap(16).toImage());
        }
    };
    check();
    {
        Language marked;
        // Waits until the change has reached the window; otherwise the second check could pass
        // merely because nothing had happened yet.
        QTRY_COMPARE_WITH_TIMEOUT(form(w)->groupBox_dev->title(), kMark + ru("Пульт"), 2000);
        check();
    }

    const QList<QAction *> actions = menu->actions();
    const auto triggered = &QAction::triggered;
    // The indexes skip 1, the separator. These are the same slots that the buttons and shortcuts
    // reach in buttonsAreWired().
    QVERIFY(wired(actions.at(0), triggered, &w->remotes(), &RemoteControls::ui_add_rc_button_clicked));
    QVERIFY(wired(actions.at(2), triggered, &w->remotes(), &RemoteControls::ui_edit_rc_button_clicked));
    QVERIFY(wired(actions.at(3), triggered, &w->remotes(), &RemoteControls::ui_delete_rc_button_clicked));
    QVERIFY(wired(actions.at(4), triggered, &w->remotes(), &RemoteControls::ui_active_rc_button_clicked));
    QVERIFY(wired(actions.at(5), triggered, &w->remotes(), &RemoteControls::ui_block_rc_button_clicked));
    // The menu's connections were removed by the checks, so shortcuts() must start with another
    // window.
    m_rig->destroy();
}

void TestTabs::shortcuts_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("key");
    // "fired" names the one shortcut expected to react, using the names listed in shortcuts(). An
    // empty string means that none may.
    QTest::addColumn<QString>("fired");

    const QKeySequence del(Qt::Key_Delete);
    QTest::newRow("Delete on the table") << "table" << del << "delete";
    // The counterpart of the row before: the same key with the focus in the tree must reach no
    // shortcut.
    QTest::newRow("Delete elsewhere does nothing") << "tree" << del << "";
    QTest::newRow("Ctrl+N anywhere") << "filter" << QKeySequence(Qt::CTRL + Qt::Key_N) << "add";
    QTest::newRow("Ctrl+E anywhere") << "tree" << QKeySequence(Qt::CTRL + Qt::Key_E) << "edit";
    QTest::newRow("Ctrl+I anywhere") << "table" << QKeySequence(Qt::CTRL + Qt::Key_I) << "find";
    QTest::newRow("Ctrl+T anywhere") << "filter" << QKeySequence(Qt::CTRL + Qt::Key_T) << "activate";
    QTest::newRow("Ctrl+B anywhere") << "tree" << QKeySequence(Qt::CTRL + Qt::Key_B) << "block";
}

// The shortcuts work whatever buttons are shown; only Delete needs the table.
void TestTabs::shortcuts()
{
    QFETCH(QString, focus);
    QFETCH(QKeySequence, key);
    QFETCH(QString, fired);

    MainWindowUnderTest *w = window();
    // The first row shows the window and later rows reuse it. Shortcuts react only in the active
    // window, so each row also waits for activation before any key is sent.
    if (!w->isVisible()) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // A widget on a hidden page cannot take the focus, so the page with the table and the filter
    // field is brought to the front.
    form(w)->tabWidget->setCurrentIndex(0);

    const QList<QPair<QString, QShortcut *>> shortcuts{
        {QStringLiteral("add"), RemoteControlsTestHooks::shortcutAdd(w->remotes())},
        {QStringLiteral("edit"), RemoteControlsTestHooks::shortcutEdit(w->remotes())},
        {QStringLiteral("delete"), RemoteControlsTestHooks::shortcutDelete(w->remotes())},
        {QStringLiteral("find"), RemoteControlsTestHooks::shortcutFind(w->remotes())},
        {QStringLiteral("activate"), RemoteControlsTestHooks::shortcutActivate(w->remotes())},
        {QStringLiteral("block"), RemoteControlsTestHooks::shortcutBlock(w->remotes())}};
    // QSignalSpy can be neither copied nor moved, hence the pointers. Spies are stored in the
    // order of the list above, and the last loop pairs the two by index.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto &shortcut : shortcuts) {
        QVERIFY(shortcut.second);
        // Delete belongs to the table and reacts only while the table itself has the focus, which
        // leaves the key free for editing elsewhere. The others belong to the window and react
        // wherever the focus is in it.
        QCOMPARE(shortcut.second->parent(), shortcut.first == QLatin1String("delete")
                                                ? static_cast<QObject *>(w->remotes().table())
                                                : static_cast<QObject *>(w));
        QCOMPARE(shortcut.second->context(),
                 shortcut.first == QLatin1String("delete") ? Qt::WidgetShortcut : Qt::WindowShortcut);
        // Only activated is recorded. A press that Qt finds ambiguous emits another signal, so a
        // key taken twice shows up as a count of 0.
        spies.push_back(std::make_unique<QSignalSpy>(shortcut.second, &QShortcut::activated));
    }

    // Any value other than "table" and "filter" means the tree. The casts give all three branches
    // one pointer type.
    QWidget *target = focus == QLatin1String("table")    ? static_cast<QWidget *>(w->remotes().table())
                      : focus == QLatin1String("filter") ? static_cast<QWidget *>(form(w)->lineEdit_find_owner)
                                                         : static_cast<QWidget *>(w->configs().tree());
    target->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(target->hasFocus(), 2000);
    // The key goes to the focused widget, and Qt offers it to the shortcuts before the widget
    // handles it as input.
    QTest::keySequence(target, key);
    QCoreApplication::processEvents();

    // Every shortcut is counted, not just the expected one. Ctrl+E must give 1 for "edit" and 0
    // for the other five, so a key that sets off two actions fails as well.
    for (int i = 0; i < shortcuts.size(); ++i)
        QCOMPARE(spies.at(i)->count(), shortcuts.at(i).first == fired ? 1 : 0);
}

// The moc output is included right below because a class with Q_OBJECT declared in a source file
// needs its generated code in the same translation unit.
PORTIVO_TEST(TestTabs)
#include "tst_tabs.moc"
