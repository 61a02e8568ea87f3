// The configuration tree in the window people start with, on the small
// screens installers' laptops have: every text of the demonstration stick's
// configurations is shown whole, in every language, the long ones wrapped;
// names of any length from a file are drawn bounded everywhere in the window.

#include "common/processmemory.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "mainwindowrig.h"
#include "programlanguage.h"

#include "configs/qconfigtreewidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"
#include "sim/simdemo.h"
#include "common/shelltesthooks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

namespace {

// The registry as reading the demonstration stick leaves it.
void fillFromDemo(QConfigRegistry &registry)
{
    const SimState demo = SimDemo::state();
    for (auto it = demo.rcSets.cbegin(); it != demo.rcSets.cend(); ++it)
        registry.addConfiguration(QConfiguration::CONFIG_TYPE_RC,
                                  std::make_unique<QRemoteControlsConfiguration>(quint8(it.key()), it->name));
    for (auto it = demo.paramSets.cbegin(); it != demo.paramSets.cend(); ++it)
        registry.addConfiguration(QConfiguration::CONFIG_TYPE_PARAMS,
                                  std::make_unique<QDeviceParamsConfiguration>(quint8(it.key()), it->name, 4));
    for (auto it = demo.units.cbegin(); it != demo.units.cend(); ++it) {
        auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(it.key()), it->name);
        unit->id = it->id;
        unit->rcLink = it->rcLink;
        registry.addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, std::move(unit));
    }
    registry.rebuild();
}

// Every text a widget of the program lays out, with where it is.
QList<QPair<QString, QString>> drawnTexts()
{
    QList<QPair<QString, QString>> texts;
    const auto add = [&texts](const QWidget *w, const char *what, const QString &text) {
        texts.append({QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                                 QString::fromLatin1(what)),
                      text});
    };
    for (const QWidget *w : QApplication::allWidgets()) {
        add(w, "title", w->windowTitle());
        add(w, "tool tip", w->toolTip());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            add(w, "text", label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            add(w, "text", button->text());
        if (const auto *combo = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, "entry", combo->itemText(i));
        if (const auto *tree = qobject_cast<const QTreeWidget *>(w))
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
                for (int column = 0; column < tree->columnCount(); ++column) {
                    add(w, "item", (*it)->text(column));
                    add(w, "item tool tip", (*it)->toolTip(column));
                }
        if (const auto *table = qobject_cast<const QTableWidget *>(w))
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (const QTableWidgetItem *item = table->item(row, column))
                        add(w, "cell", item->text());
    }
    return texts;
}

} // namespace

class TestTreeTextsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { MainWindow::setApplicationFolder(QString()); }
    void wholeTextsShown_data();
    void wholeTextsShown();
    void namesFromAFileDrawnBounded_data();
    void namesFromAFileDrawnBounded();

private:
    QTemporaryDir m_program;
};

void TestTreeTextsFit::initTestCase()
{
    // The build's translations in a program folder of the test's own.
    QVERIFY(m_program.isValid());
    QVERIFY(copyBuiltTranslations(m_program.path()));
    MainWindow::setApplicationFolder(m_program.path());
}

void TestTreeTextsFit::wholeTextsShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    // The first window on a 1280x720 and on a 1366x768 screen.
    for (const QString &language : {QStringLiteral("Русский"), QStringLiteral("English"), QStringLiteral("Polski"),
                                    QStringLiteral("Українська")})
        for (const QSize &size : {QSize(1200, 640), QSize(1200, 688)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
}

void TestTreeTextsFit::wholeTextsShown()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);

    // A first start (no split stored), in the extended interface: every
    // item of the tree is there to be read.
    MainWindowRig rig;
    rig.settings()->setValue("/Settings/language", language);
    rig.settings()->setValue("/Settings/extended_mode", true);
    MainWindowUnderTest *w = rig.create();
    w->show();
    w->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->size(), size);
    QConfigTreeWidget *tree = w->configs().tree();
    fillFromDemo(ConfigurationsTestHooks::registry(w->configs()));
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        (*it)->setExpanded(true);
    QApplication::processEvents();
    // The pane as a first start leaves it: the smaller part of the window.
    QVERIFY(ShellTestHooks::splitter(*w)->sizes().value(0) < ShellTestHooks::splitter(*w)->sizes().value(1));

    QStringList cut;
    int shown = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QRect rect = tree->visualItemRect(*it);
        if ((*it)->isHidden() || !rect.isValid())
            continue;
        ++shown;
        if (tree->isTextCut(*it))
            cut << QStringLiteral("'%1' in %2x%3").arg((*it)->text(0)).arg(rect.width()).arg(rect.height());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // Three groups, four RC sets, two parameter sets, three units with three sub-items each.
    QCOMPARE(shown, 3 + 4 + 2 + 3 * 4);
    QCOMPARE(tree->horizontalScrollBar()->maximum(), 0);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

void TestTreeTextsFit::namesFromAFileDrawnBounded_data()
{
    QTest::addColumn<bool>("longUnit");
    QTest::addColumn<bool>("longSet");
    QTest::newRow("10 MB unit name") << true << false;
    QTest::newRow("10 MB set name") << false << true;
}

// A database file whose names run to 10 MB opens in the window: the names
// stay whole in the registry, no widget is given more than a bounded form of
// them, and opening costs a small multiple of the file, not what laying the
// names out whole would take.
void TestTreeTextsFit::namesFromAFileDrawnBounded()
{
    QFETCH(bool, longUnit);
    QFETCH(bool, longSet);
    const QString words = QStringLiteral("gate north ").repeated(1 << 20).left(10 << 20);
    const QString unitName = longUnit ? words : QStringLiteral("Gate");
    const QString setName = longSet ? words : QStringLiteral("Office");
    const QByteArray content = QByteArrayLiteral(R"({"program_id":1,"version":64,"configs":[)")
                               + R"({"config_type":"rc_configs","config_list":[{"name":"Двор","number":0,"devices":[]},)"
                               + R"({"name":")" + setName.toUtf8() + R"(","number":3,"devices":[{"id":5,"system":2}]}]},)"
                               + R"({"config_type":"exdev_configs","config_list":[{"name":")" + unitName.toUtf8()
                               + R"(","number":1,"id":77,"rc_link":3}]}]})";

    MainWindowRig rig;
    rig.settings()->setValue("/Settings/extended_mode", true);
    const QString path = rig.writeFile(QStringLiteral("long names.kvd"), content);
    QVERIFY(!path.isEmpty());
    ScriptedPrompt prompt;
    // The file's load warning, which names the names only in short.
    prompt.answerAlways(QMessageBox::Ok);
    const bool peakKept = !runsSanitized && resetPeakResident();
    const qint64 before = peakKept ? peakResidentBytes() : -1;

    MainWindowUnderTest *w = rig.create({path});
    w->show();
    w->resize(QSize(1200, 640));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QConfigTreeWidget *tree = w->configs().tree();
    const QConfigRegistry &registry = w->configs().registry();
    QVERIFY(registry.configuration(QConfiguration::CONFIG_TYPE_EXEDEV, 1));
    QCOMPARE(registry.configuration(QConfiguration::CONFIG_TYPE_EXEDEV, 1)->name, unitName);
    QCOMPARE(registry.configuration(QConfiguration::CONFIG_TYPE_RC, 3)->name, setName);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        (*it)->setExpanded(true);
    // The set opened as the user does, so that its table and headers show.
    QTreeWidgetItem *set = tree->itemOf(QConfiguration::CONFIG_TYPE_RC, 3);
    QVERIFY(set);
    tree->scrollToItem(set);
    tree->setCurrentItem(set);
    emit tree->itemActivated(set, 0);
    QApplication::processEvents();
    const qint64 peak = peakKept ? peakResidentBytes() : -1;

    QStringList whole;
    for (const auto &text : drawnTexts())
        if (text.second.size() > ReadableNameMax + 100)
            whole << QStringLiteral("%1: %2 characters").arg(text.first).arg(text.second.size());
    for (const ScriptedPrompt::Asked &asked : prompt.asked())
        if (asked.question.text.size() + asked.question.details.size() > 4 * ReadableNameMax)
            whole << QStringLiteral("question %1: %2 characters")
                         .arg(asked.question.title)
                         .arg(asked.question.text.size() + asked.question.details.size());
    QVERIFY2(whole.isEmpty(), qPrintable(whole.join(QLatin1Char('\n'))));
    // Opening rebuilt the tree: the set's item is found again.
    set = tree->itemOf(QConfiguration::CONFIG_TYPE_RC, 3);
    QVERIFY(set);
    QVERIFY(set->text(0).startsWith(shownName(setName)));

    // Laid out whole, one such name took several hundred megabytes; the
    // file itself, parsed and held, takes a small multiple of its size.
    if (peakKept)
        QVERIFY2(peak - before < 16 * content.size(),
                 qPrintable(QStringLiteral("%1 MB at the peak for a %2 MB file")
                                .arg((peak - before) >> 20)
                                .arg(content.size() >> 20)));
    ShellTestHooks::quitWithoutPrompts(*w) = true;
    w->close();
}

PORTIVO_TEST(TestTreeTextsFit)
#include "tst_treetextsfit.moc"
