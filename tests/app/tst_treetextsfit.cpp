// The configuration tree in the window people start with, on the small
// screens installers' laptops have: every text of the demonstration stick's
// configurations is shown whole, in every language, the long ones wrapped.

#include "common/testregistry.h"
#include "mainwindowrig.h"
#include "programlanguage.h"

#include "configs/qconfigtreewidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "sim/simdemo.h"

#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

namespace {

// The registry as reading the demonstration stick leaves it.
void fillFromDemo(QConfigTreeWidget &tree)
{
    const SimState demo = SimDemo::state();
    for (auto it = demo.rcSets.cbegin(); it != demo.rcSets.cend(); ++it)
        tree.addConfiguration(QConfiguration::CONFIG_TYPE_RC,
                              std::make_unique<QRemoteControlsConfiguration>(quint8(it.key()), it->name));
    for (auto it = demo.paramSets.cbegin(); it != demo.paramSets.cend(); ++it)
        tree.addConfiguration(QConfiguration::CONFIG_TYPE_PARAMS,
                              std::make_unique<QDeviceParamsConfiguration>(quint8(it.key()), it->name, 4));
    for (auto it = demo.units.cbegin(); it != demo.units.cend(); ++it) {
        auto unit = std::make_unique<QExeDeviceConfiguration>(quint8(it.key()), it->name);
        unit->id = it->id;
        unit->rcLink = it->rcLink;
        tree.addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, std::move(unit));
    }
    tree.rebuild();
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
    QConfigTreeWidget *tree = w->config_tree;
    fillFromDemo(*tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        (*it)->setExpanded(true);
    QApplication::processEvents();
    // The pane as a first start leaves it: the smaller part of the window.
    QVERIFY(w->splitter->sizes().value(0) < w->splitter->sizes().value(1));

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
    w->quit_without_prompts = true;
    w->close();
}

PORTIVO_TEST(TestTreeTextsFit)
#include "tst_treetextsfit.moc"
