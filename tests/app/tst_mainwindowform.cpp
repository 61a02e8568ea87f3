// The main-window form as uic builds it, and the built-in images.

#include "common/testregistry.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QTranslator>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QMargins)

// The image resource lives in the static core library; nothing in this
// executable refers to it, so it has to be pulled in by name.
static void initImageResource()
{
    Q_INIT_RESOURCE(images);
}

namespace {

struct ActionRow {
    const char *name;
    QAction *Ui_MainWindow::*member;
    const char *text;
    bool checkable;
    const char *menu; // menu of the form that lists it, or nullptr
};

#define A(n) #n, &Ui_MainWindow::n
const ActionRow kActions[] = {
    {A(actionLoadFromDb), "LoadFromDb", false, "menuDB"},
    {A(actionSaveToDb), "SaveToDb", false, "menuDB"},
    {A(actionSaveToModem), "SaveToModem", false, "menuSystem"},
    {A(actionSaveToDevice), "SaveToDevice", false, nullptr},
    {A(actionGetFromDevice), "GetFromDevice", false, nullptr},
    {A(actionSetNewModem), "SetNewModem", false, nullptr},
    {A(actionMemory), "MemoryStatus", false, "menuSystem"},
    {A(actionClearmemory), "ClearMemory", false, "menuSystem"},
    {A(actionAbout), "About", false, "menuHelp"},
    {A(actionHelp), "Help", false, "menuHelp"},
    {A(actionSaveToCurrent), "SaveToCurrent", false, "menuDB"},
    {A(actionQuit), "Quit", false, "menuDB"},
    {A(actionAppParams), "AppParams", false, nullptr},
    {A(actionGetFromModem), "GetFromModem", false, "menuSystem"},
    {A(actionUserMode), "UserMode", false, "menuWorkMode"},
    {A(actionAdminMode), "AdminMode", false, "menuWorkMode"},
    {A(actionUpdateModem), "UpdateModem", false, "menuUpdate"},
    {A(actionChangePass), "ChangePass", false, nullptr},
    {A(actionSetPassword), "SetPassword", false, "menuExtend"},
    {A(actionClearPassword), "ClearPassword", false, "menuExtend"},
    {A(actionForgetPassword), "ForgetPassword", false, "menuExtend"},
    {A(actionRussianLanguage), "RussianLanguage", true, nullptr},
    {A(actionEnglishLanguage), "EnglishLanguage", true, nullptr},
    {A(actionPolishLanguage), "PolishLanguage", true, nullptr},
    {A(actionLoadReserved), "LoadReserved", false, nullptr},
    {A(actionRemoteMode), "RemoteMode", true, "menuModemParams"},
    {A(actionRemoteConnect), "RemoteConnect", true, "menuModemParams"},
    {A(actionVersionStatus), "VersionStatus", false, "menuSystem"},
    {A(actionRemoteUpdateFlash), "RemoteUpdateFlash", true, nullptr},
    {A(actionRemoteUploadParams), "RemoteUploadParams", true, nullptr},
    {A(actionUpdateSoft), "UpdateSoft", false, "menuUpdate"},
    {A(actionUpdateModem2), "UpdateModem2", false, nullptr},
    {A(actionLoadScript), "LoadScript", false, nullptr},
    {A(actionSetupModemDriver), "SetupModemDriver", false, "menuModemParams"},
    {A(actionAppSettings), "AppSettings", false, "menuSoftParams"},
    {A(actionUpdateDevice), "UpdateDevice", false, "menuUpdate"},
};
#undef A

struct MenuRow {
    const char *name;
    QMenu *Ui_MainWindow::*member;
};
#define M(n) {#n, &Ui_MainWindow::n}
// declaration order of the form
const MenuRow kMenus[] = {M(menuDB),   M(menuSoftParams),  M(menuUpdate),
                          M(menuLanguage), M(menuHelp), M(menuSystem),
                          M(menuModemParams), M(menuExtend), M(menuWorkMode)};
#undef M

// Every image the program names under ":/images/".
const char *const kImages[] = {
    "app.ico", "box.png", "cancel_search.png", "configuration.png", "connect_anim.gif",
    "control_object.png", "details.png", "edit.png", "fail.png", "journal.png", "kivo.jpg", "logo.gif",
    "minus.png", "plane.png", "plus.png", "plus2.png", "priority_critical.png", "priority_low.png",
    "priority_medium.png", "priority_no.png", "refresh.png", "script.png", "selected.png", "sliders.png",
    "turn.png", "wait_anim.gif", "warning.png", "yes.png"};

// What a layout holds, one entry per item: an object name, "<h>" / "<v>"
// for the standard horizontal / vertical spacers and "<h40>" for the square
// one; grid items add "@row,column".
QStringList itemsOf(QLayout *layout)
{
    QStringList out;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QString entry;
        if (QWidget *w = item->widget()) {
            entry = w->objectName();
        } else if (QLayout *l = item->layout()) {
            entry = l->objectName();
        } else if (QSpacerItem *s = item->spacerItem()) {
            const QSizePolicy p = s->sizePolicy();
            if (s->sizeHint() == QSize(40, 20) && p.horizontalPolicy() == QSizePolicy::Expanding
                && p.verticalPolicy() == QSizePolicy::Minimum)
                entry = "<h>";
            else if (s->sizeHint() == QSize(40, 40) && p.horizontalPolicy() == QSizePolicy::Expanding
                     && p.verticalPolicy() == QSizePolicy::Minimum)
                entry = "<h40>";
            else if (s->sizeHint() == QSize(20, 40) && p.horizontalPolicy() == QSizePolicy::Minimum
                     && p.verticalPolicy() == QSizePolicy::Expanding)
                entry = "<v>";
            else
                entry = "<odd spacer>";
        }
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            entry += QStringLiteral("@%1,%2").arg(row).arg(column);
        }
        out << entry;
    }
    return out;
}

// A menu's or the menu bar's entries: action or submenu names, "|" for a separator.
QStringList entriesOf(const QWidget *menuOrBar)
{
    QStringList out;
    for (QAction *a : menuOrBar->actions())
        out << (a->isSeparator() ? QStringLiteral("|")
                                 : a->menu() ? a->menu()->objectName() : a->objectName());
    return out;
}

// "Translates" every text into its context and source, "context:source".
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr,
                      int = -1) const override
    {
        return QString::fromLatin1(context) + QLatin1Char(':') + QString::fromUtf8(source);
    }
};

} // namespace

class TestMainWindowForm : public QObject
{
    Q_OBJECT

    QMainWindow window;
    Ui_MainWindow ui;

    template <typename T> T *named(const QString &name)
    {
        const auto found = window.findChildren<T *>(name);
        return found.size() == 1 ? found.first() : nullptr;
    }

private slots:
    void initTestCase()
    {
        initImageResource();
        ui.setupUi(&window);
    }

    void window_level()
    {
        QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(window.windowTitle(), QStringLiteral("MainWindow"));
        QCOMPARE(window.size(), QSize(1040, 726));
        QCOMPARE(window.centralWidget(), ui.centralWidget);
        QCOMPARE(window.menuBar(), ui.menuBar);
        QCOMPARE(window.statusBar(), ui.statusBar);
        QCOMPARE(ui.menuBar->objectName(), QStringLiteral("menuBar"));
        QCOMPARE(ui.statusBar->objectName(), QStringLiteral("statusBar"));
        QCOMPARE(ui.menuBar->geometry(), QRect(0, 0, 1040, 21));
        QCOMPARE(entriesOf(ui.menuBar),
                 QStringList({"menuDB", "menuSystem", "menuModemParams", "menuSoftParams", "menuHelp"}));
    }

    void keeps_given_object_name_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QString() << QStringLiteral("MainWindow");
        QTest::newRow("own") << QStringLiteral("portivoWindow") << QStringLiteral("portivoWindow");
    }
    void keeps_given_object_name()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QMainWindow other;
        other.setObjectName(given);
        Ui_MainWindow form;
        form.setupUi(&other);
        QCOMPARE(other.objectName(), expected);
    }

    // Every action: place in the declaration order, name, placeholder text,
    // checkable flag, the one menu of the form that lists it; none has an
    // icon or a shortcut of its own.
    void actions_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kActions)); ++i)
            QTest::newRow(kActions[i].name) << i;
    }
    void actions()
    {
        QFETCH(int, index);
        const ActionRow &row = kActions[index];
        const QList<QAction *> own = window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(own.size(), 36);
        QAction *action = ui.*row.member;
        QVERIFY(action);
        QCOMPARE(own.at(index), action);
        QCOMPARE(action->objectName(), QString::fromLatin1(row.name));
        QCOMPARE(action->text(), QString::fromLatin1(row.text));
        QCOMPARE(action->isCheckable(), row.checkable);
        QVERIFY(!action->isChecked());
        QVERIFY(action->icon().isNull());
        QVERIFY(action->shortcut().isEmpty());
        QStringList menus;
        for (QWidget *w : action->associatedWidgets())
            if (qobject_cast<QMenu *>(w))
                menus << w->objectName();
        QCOMPARE(menus, row.menu ? QStringList{row.menu} : QStringList());
    }

    void menus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("menuDB") << "menuDB" << "menuBar" << "Db"
            << QStringList{"actionLoadFromDb", "actionSaveToCurrent", "actionSaveToDb", "|", "actionQuit"};
        QTest::newRow("menuSystem") << "menuSystem" << "menuBar" << "System"
            << QStringList{"actionGetFromModem", "actionSaveToModem", "|", "actionClearmemory",
                           "actionMemory", "actionVersionStatus"};
        QTest::newRow("menuModemParams") << "menuModemParams" << "menuBar" << "modemParams"
            << QStringList{"menuWorkMode", "menuExtend", "actionRemoteMode", "actionRemoteConnect", "|",
                           "actionSetupModemDriver"};
        QTest::newRow("menuWorkMode") << "menuWorkMode" << "menuModemParams" << "WorkMode"
            << QStringList{"actionUserMode", "actionAdminMode"};
        QTest::newRow("menuExtend") << "menuExtend" << "menuModemParams" << "Extend"
            << QStringList{"actionSetPassword", "actionClearPassword", "actionForgetPassword"};
        QTest::newRow("menuSoftParams") << "menuSoftParams" << "menuBar" << "softParams"
            << QStringList{"menuLanguage", "|", "menuUpdate", "actionAppSettings"};
        QTest::newRow("menuLanguage") << "menuLanguage" << "menuSoftParams" << "Language" << QStringList();
        QTest::newRow("menuUpdate") << "menuUpdate" << "menuSoftParams" << "Update"
            << QStringList{"actionUpdateSoft", "|", "actionUpdateModem", "actionUpdateDevice"};
        QTest::newRow("menuHelp") << "menuHelp" << "menuBar" << "Help" << QStringList{"actionAbout", "actionHelp"};
    }
    void menus()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        QMenu *menu = nullptr;
        for (const MenuRow &row : kMenus)
            if (name == QLatin1String(row.name))
                menu = ui.*row.member;
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), name);
        QCOMPARE(menu->parent()->objectName(), parent);
        QCOMPARE(menu->title(), title);
        QVERIFY(menu->icon().isNull());
        QCOMPARE(entriesOf(menu), entries);
    }

    void menu_declaration_order()
    {
        // the members follow the form's nesting, which is the order uic creates them in
        QStringList created;
        for (QMenu *m : ui.menuBar->findChildren<QMenu *>())
            created << m->objectName();
        QStringList declared;
        for (const MenuRow &row : kMenus)
            declared << row.name;
        QCOMPARE(created, declared);
    }

    void tabs()
    {
        QCOMPARE(ui.tabWidget->count(), 5);
        const QStringList names{"tab_control", "tab_properties", "tab_journal", "tab_events", "tab_noise"};
        const QStringList titles{"Tab 1", "Tab 2", "Page", "Page", "Page"};
        QWidget *const members[] = {ui.tab_control, ui.tab_properties, ui.tab_journal, ui.tab_events,
                                    ui.tab_noise};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(ui.tabWidget->widget(i), members[i]);
            QCOMPARE(members[i]->objectName(), names.at(i));
            QCOMPARE(ui.tabWidget->tabText(i), titles.at(i));
        }
        QCOMPARE(ui.tabWidget->currentIndex(), 2);
        QCOMPARE(ui.tabWidget->currentWidget(), ui.tab_journal);
        QCOMPARE(ui.tabWidget->parentWidget(), ui.horizontalLayoutWidget);
    }

    // Widgets that carry a layout of their own: where they sit, their
    // geometry, and the layout they hold (all four margins 0).
    void hosts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("layout");
        auto row = [](const char *n, const char *p, QRect g, const char *l) {
            QTest::newRow(n) << n << p << g << l;
        };
        row("horizontalLayoutWidget", "centralWidget", {0, 0, 1021, 641}, "verticalLayout_main");
        row("verticalLayoutWidget_2", "tab_control", {160, 10, 821, 561}, "verticalLayout_control");
        row("verticalLayoutWidget", "groupBox_dev", {0, 20, 77, 231}, "verticalLayout_dev");
        row("verticalLayoutWidget_5", "groupBox_devTable", {0, 10, 77, 91}, "verticalLayout_devTable");
        row("verticalLayoutWidget_6", "groupBox_script", {0, 20, 77, 87}, "verticalLayout_script");
        row("verticalLayoutWidget_4", "tab_properties", {9, 15, 971, 561}, "verticalLayout_properties");
        row("verticalLayoutWidget_7", "groupBox_params", {0, 20, 77, 204}, "verticalLayout_params");
        row("horizontalLayoutWidget_3", "tab_journal", {20, 30, 791, 581}, "verticalLayout_journal");
        row("verticalLayoutWidget_9", "groupBox_journal", {10, 20, 77, 201}, "verticalLayout_journalBox");
        row("horizontalLayoutWidget_2", "tab_events", {70, 30, 751, 591}, "verticalLayout_events");
        row("verticalLayoutWidget_8", "groupBox_Events", {6, 11, 81, 51}, "verticalLayout_eventsBox");
        row("horizontalLayoutWidget_4", "tab_noise", {170, 110, 661, 351}, "verticalLayout_noise");
        row("layoutWidget", "frame_Noise", {50, 70, 601, 251}, "horizontalLayout_frameNoise");
        row("verticalLayoutWidget_3", "groupBox_noise", {6, 30, 176, 131}, "verticalLayout_noiseBox");
    }
    void hosts()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, layout);
        QWidget *host = named<QWidget>(name);
        QVERIFY(host);
        QCOMPARE(host->parentWidget()->objectName(), parent);
        QCOMPARE(host->geometry(), geometry);
        QVERIFY(host->layout());
        QCOMPARE(host->layout()->objectName(), layout);
        QCOMPARE(host->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
        // the tabs and group boxes themselves get their layouts later
        QVERIFY(!host->parentWidget()->layout());
    }

    // Every layout: what it holds, in order, its spacing and the margins the
    // form gives it (unset sides of a nested layout count as 0).
    void layouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QMargins>("margins");
        const QMargins none;
        auto row = [](const char *n, QStringList items, QMargins m = QMargins(), int spacing = 6) {
            QTest::newRow(n) << n << items << spacing << m;
        };
        row("verticalLayout_main", {"horizontalLayout_configTree"});
        row("horizontalLayout_configTree", {"tabWidget"});
        row("verticalLayout_control", {"labelCDTableSource", "horizontalLayout_4", "gridLayout"});
        row("horizontalLayout_4",
            {"label_find_owner", "lineEdit_find_owner", "<h>", "label_modemSearch", "label_modemSearchIco"});
        row("gridLayout", {"verticalLayout@1,0", "verticalLayout_2@1,1"});
        row("verticalLayout", {});
        row("verticalLayout_2", {"groupBox_dev", "groupBox_devTable", "groupBox_script", "<v>"});
        row("verticalLayout_dev", {"label_devNoAction", "pushButton_findDev", "pushButton_addDev",
                                   "pushButton_delDev", "pushButton_editDev", "pushButton_activeDev",
                                   "pushButton_blockDev"});
        row("verticalLayout_devTable", {"label_devTableNoAction", "pushButton_devTableSave", "pushButton_devTableLoad"});
        row("verticalLayout_script", {"label_scriptNoAction", "pushButton_loadScript", "pushButton_createScript"});
        row("verticalLayout_properties", {"labelParamsTableSource", "horizontalLayout_5", "horizontalLayout_properties"});
        row("horizontalLayout_5", {"<h>", "label_exDevType", "comboBox_exDevType", "<h>"}, {0, 6, 0, 0});
        row("horizontalLayout_properties", {"tableProperties", "verticalLayout_3"});
        row("verticalLayout_3", {"groupBox_params", "<v>"});
        row("verticalLayout_params", {"label_paramsNoAction", "pushButton_savePropertiesToCurrModem",
                                      "pushButton_savePropertiestoCurrDev", "pushButton_savePropertiesToModem",
                                      "pushButton_savePropertiesToDev", "line_params", "pushButton_defProperties"});
        row("verticalLayout_journal", {"horizontalLayout", "horizontalLayout_2"});
        row("horizontalLayout", {"label_journal", "toolButton_clearJournalFilter"});
        row("horizontalLayout_2", {"listWidget_journal", "verticalLayout_5"});
        row("verticalLayout_5", {"groupBox_journal", "<v>"}, none, 0);
        row("verticalLayout_journalBox", {"label_journalNoAction", "pushButton_getJournal",
                                          "pushButton_exportJournal", "pushButton_findJournal"});
        row("verticalLayout_events", {"label_events", "horizontalLayout_events"});
        row("horizontalLayout_events", {"verticalLayout_4"});
        row("verticalLayout_4", {"groupBox_Events", "<v>"});
        row("verticalLayout_eventsBox", {"pushButton_clearLog"});
        row("verticalLayout_noise", {"frame_Noise"});
        row("horizontalLayout_frameNoise", {"verticalLayout_6", "<h40>", "groupBox_noise"});
        row("verticalLayout_6", {"label_noiserec", "label_systemrec"});
        row("verticalLayout_noiseBox", {"verticalLayout_7", "comboBox_noiseDraw", "comboBox_noiseAnalize",
                                        "pushButton_noiseSaveJPG"});
        row("verticalLayout_7", {"label_rssiSource", "horizontalLayout_3"});
        row("horizontalLayout_3", {"radioButton_rssiUsbStick", "radioButton_rssiExDev"});
    }
    void layouts()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        QFETCH(int, spacing);
        QFETCH(QMargins, margins);
        QLayout *layout = named<QLayout>(name);
        QVERIFY(layout);
        QCOMPARE(itemsOf(layout), items);
        QCOMPARE(layout->spacing(), spacing);
        QCOMPARE(layout->contentsMargins(), margins);
    }

    void nothing_unlisted()
    {
        // The tables here name 36 actions, 9 menus, the menu and status
        // bars, 5 tabs, 14 layout hosts, 30 layouts and 56 other widgets:
        // with every one of them found once, the window holds no others.
        auto internal = [](const QObject *o) { // Qt's own parts of a widget
            return o->objectName().startsWith(QLatin1String("qt_")) || o->objectName() == QLatin1String("_layout")
                   || qobject_cast<QTabBar *>(o->parent());
        };
        QStringList names;
        for (QObject *o : window.findChildren<QObject *>())
            if (!o->objectName().isEmpty() && !internal(o))
                names << o->objectName();
        QCOMPARE(names.size(), 36 + 9 + 2 + 5 + 14 + 30 + 56);
        QCOMPARE(names.removeDuplicates(), 0);
    }

    // Every named widget of the central area: class and placeholder text.
    void widgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        auto row = [](const char *n, const char *c, const char *t = "") { QTest::newRow(n) << n << c << t; };
        const char *label = "TextLabel", *button = "PushButton", *group = "GroupBox";
        row("centralWidget", "QWidget");
        row("tabWidget", "QTabWidget");
        row("labelCDTableSource", "QLabel", label);
        row("label_find_owner", "QLabel", label);
        row("lineEdit_find_owner", "QLineEdit");
        row("label_modemSearch", "QLabel", label);
        row("label_modemSearchIco", "QLabel", label);
        row("groupBox_dev", "QGroupBox", group);
        row("label_devNoAction", "QLabel", label);
        for (const char *b : {"pushButton_findDev", "pushButton_addDev", "pushButton_delDev", "pushButton_editDev",
                              "pushButton_activeDev", "pushButton_blockDev", "pushButton_devTableSave",
                              "pushButton_devTableLoad", "pushButton_loadScript", "pushButton_createScript",
                              "pushButton_savePropertiesToCurrModem", "pushButton_savePropertiestoCurrDev",
                              "pushButton_savePropertiesToModem", "pushButton_savePropertiesToDev",
                              "pushButton_defProperties", "pushButton_getJournal", "pushButton_exportJournal",
                              "pushButton_findJournal", "pushButton_clearLog", "pushButton_noiseSaveJPG"})
            row(b, "QPushButton", button);
        row("groupBox_devTable", "QGroupBox", group);
        row("label_devTableNoAction", "QLabel", label);
        row("groupBox_script", "QGroupBox", group);
        row("label_scriptNoAction", "QLabel", label);
        row("labelParamsTableSource", "QLabel", label);
        row("label_exDevType", "QLabel", label);
        row("comboBox_exDevType", "QComboBox");
        row("tableProperties", "QTableWidget");
        row("groupBox_params", "QGroupBox", group);
        row("label_paramsNoAction", "QLabel", label);
        row("line_params", "QFrame");
        row("label_journal", "QLabel", label);
        row("toolButton_clearJournalFilter", "QToolButton", "...");
        row("listWidget_journal", "QListWidget");
        row("groupBox_journal", "QGroupBox", group);
        row("label_journalNoAction", "QLabel", label);
        row("label_events", "QLabel", label);
        row("groupBox_Events", "QGroupBox", group);
        row("frame_Noise", "QFrame");
        row("label_noiserec", "QLabel", label);
        row("label_systemrec", "QLabel", label);
        row("groupBox_noise", "QGroupBox", group);
        row("label_rssiSource", "QLabel", label);
        row("radioButton_rssiUsbStick", "QRadioButton", "RadioButton");
        row("radioButton_rssiExDev", "QRadioButton", "RadioButton");
        row("comboBox_noiseDraw", "QComboBox");
        row("comboBox_noiseAnalize", "QComboBox");
    }
    void widgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QWidget *w = named<QWidget>(name);
        QVERIFY2(w, "exactly one widget of that name");
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        const char *textProperty = qobject_cast<QGroupBox *>(w) ? "title" : "text";
        QCOMPARE(w->property(textProperty).toString(), text);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            QCOMPARE(combo->count(), 0);
        if (auto *table = qobject_cast<QTableWidget *>(w))
            QCOMPARE(table->rowCount() + table->columnCount(), 0);
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            QVERIFY(b->icon().isNull());
            QCOMPARE(b->minimumHeight(), name == "pushButton_noiseSaveJPG" ? 0 : 30);
            const QStringList autoDefault{"pushButton_findDev", "pushButton_addDev", "pushButton_delDev",
                                          "pushButton_editDev", "pushButton_activeDev",
                                          "pushButton_savePropertiestoCurrDev", "pushButton_defProperties",
                                          "pushButton_getJournal", "pushButton_clearLog"};
            QCOMPARE(b->autoDefault(), autoDefault.contains(name));
        }
    }

    // The remaining static properties the form sets.
    void properties_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        auto row = [](const char *n, const char *p, QVariant v) {
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(n, p))) << n << QByteArray(p) << v;
        };
        row("labelCDTableSource", "wordWrap", true);
        for (const char *n : {"labelCDTableSource", "label_find_owner", "label_modemSearch", "label_modemSearchIco"})
            row(n, "margin", 3);
        row("label_devNoAction", "margin", 0);
        row("lineEdit_find_owner", "maxLength", 60);
        row("lineEdit_find_owner", "horizontalPolicy", int(QSizePolicy::Expanding));
        row("lineEdit_find_owner", "verticalPolicy", int(QSizePolicy::Fixed));
        row("line_params", "frameShape", int(QFrame::HLine));
        row("line_params", "frameShadow", int(QFrame::Sunken));
        row("line_params", "lineWidth", 2);
        row("line_params", "midLineWidth", 0);
        row("frame_Noise", "frameShape", int(QFrame::WinPanel));
        row("frame_Noise", "frameShadow", int(QFrame::Raised));
        row("frame_Noise", "lineWidth", 2);
        row("label_noiserec", "horizontalPolicy", int(QSizePolicy::Preferred));
        row("label_noiserec", "verticalPolicy", int(QSizePolicy::Fixed));
        row("label_systemrec", "alignment", int(Qt::AlignLeft | Qt::AlignTop));
        row("label_rssiSource", "alignment", int(Qt::AlignCenter));
        row("radioButton_rssiUsbStick", "checked", true);
        row("radioButton_rssiExDev", "checked", false);
    }
    void properties()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QWidget *w = named<QWidget>(name);
        QVERIFY(w);
        QVariant actual;
        if (property == "horizontalPolicy")
            actual = int(w->sizePolicy().horizontalPolicy());
        else if (property == "verticalPolicy")
            actual = int(w->sizePolicy().verticalPolicy());
        else if (property == "alignment")
            actual = int(qobject_cast<QLabel *>(w)->alignment());
        else
            actual = w->property(property);
        QVERIFY2(actual.isValid(), property);
        if (value.type() == QVariant::Int)
            QCOMPARE(actual.toInt(), value.toInt());
        else
            QCOMPARE(actual, value);
    }

    void line_edit_takes_sixty_characters()
    {
        QLineEdit *edit = ui.lineEdit_find_owner;
        edit->clear();
        QTest::keyClicks(edit, QString(70, QLatin1Char('x')));
        QCOMPARE(edit->text().size(), 60);
        edit->clear();
    }

    void rssi_radio_buttons_exclude_each_other()
    {
        QRadioButton *stick = ui.radioButton_rssiUsbStick;
        QRadioButton *unit = ui.radioButton_rssiExDev;
        QCOMPARE(stick->parentWidget(), unit->parentWidget());
        QVERIFY(stick->autoExclusive() && unit->autoExclusive());
        unit->click();
        QVERIFY(unit->isChecked() && !stick->isChecked());
        stick->click();
        QVERIFY(stick->isChecked() && !unit->isChecked());
    }

    void retranslate_uses_main_window_context()
    {
        QMainWindow other;
        Ui_MainWindow form;
        form.setupUi(&other);
        MarkingTranslator marking;
        QVERIFY(QCoreApplication::installTranslator(&marking));
        form.retranslateUi(&other);
        QCoreApplication::removeTranslator(&marking);
        QCOMPARE(other.windowTitle(), QStringLiteral("MainWindow:MainWindow"));
        QCOMPARE(form.actionQuit->text(), QStringLiteral("MainWindow:Quit"));
        QCOMPARE(form.menuLanguage->title(), QStringLiteral("MainWindow:Language"));
        QCOMPARE(form.tabWidget->tabText(4), QStringLiteral("MainWindow:Page"));
        QCOMPARE(form.groupBox_noise->title(), QStringLiteral("MainWindow:GroupBox"));
        QCOMPARE(form.toolButton_clearJournalFilter->text(), QStringLiteral("MainWindow:..."));
    }

    void images_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *name : kImages)
            QTest::newRow(name) << QStringLiteral(":/images/") + QLatin1String(name);
    }
    void images()
    {
        QFETCH(QString, path);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QVERIFY(image.width() >= 16 && image.height() >= 16);
        QVERIFY(image.width() <= 300 && image.height() <= 300);
        QVERIFY(!QIcon(path).pixmap(16, 16).isNull());
        if (path.endsWith("_anim.gif")) {
            QMovie movie(path);
            QVERIFY(movie.isValid());
            QVERIFY(movie.frameCount() > 1);
            QCOMPARE(movie.loopCount(), -1); // busy animations run until stopped
            for (int i = 0; i < movie.frameCount(); ++i) {
                QVERIFY(movie.jumpToFrame(i));
                QVERIFY(!movie.currentImage().isNull());
                QCOMPARE(movie.currentImage().size(), image.size());
                QVERIFY(movie.nextFrameDelay() > 0);
            }
        }
        if (path.endsWith(".ico")) {
            // the tray needs the small sizes, not a scaled-down large one
            QList<QSize> sizes;
            QImageReader reader(path);
            do
                sizes << reader.read().size();
            while (reader.jumpToNextImage());
            QVERIFY(sizes.contains(QSize(16, 16)));
            QVERIFY(sizes.contains(QSize(32, 32)));
        }
        if (path.endsWith(".png") || path.endsWith(".ico") || path.endsWith(".gif")) {
            // icons sit on a transparent ground
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
    }

    void nothing_else_among_the_images()
    {
        // and the double-size twin of every icon, for scaled displays
        QStringList listed;
        for (const char *n : kImages) {
            const QString name = QLatin1String(n);
            listed << name;
            if (name.endsWith(QLatin1String(".png")) || name == QLatin1String("logo.gif"))
                listed << QString(name).insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
        }
        listed.sort();
        QCOMPARE(QDir(":/images").entryList(QDir::Files, QDir::Name), listed);
    }
};

PORTIVO_TEST(TestMainWindowForm)
#include "tst_mainwindowform.moc"
