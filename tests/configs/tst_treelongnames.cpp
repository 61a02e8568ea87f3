// Names of any length, as a file or the stick may give them, in the tree:
// each row draws a bounded one-line prefix, the tool tip and the rename
// field give the name whole within a larger bound, the delete question the
// short form; the model keeps the name as it came.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/qconfigtreewidget.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "model/shownname.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QConfiguration::CONFIG_TYPE_T)

namespace {

using Type = QConfiguration::CONFIG_TYPE_T;
constexpr Type RC = QConfiguration::CONFIG_TYPE_RC;
constexpr Type UNITS = QConfiguration::CONFIG_TYPE_EXEDEV;

// Set "Office" number 0 and the named set 3, linked to the named unit 1
// (address 77), in a pane as narrow as the window's.
struct Fixture
{
    Fixture(const QString &setName, const QString &unitName)
    {
        registry.addConfiguration(RC, std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("Office")));
        registry.addConfiguration(RC, std::make_unique<QRemoteControlsConfiguration>(3, setName));
        auto unit = std::make_unique<QExeDeviceConfiguration>(1, unitName);
        unit->id = 77;
        unit->rcLink = 3;
        registry.addConfiguration(UNITS, std::move(unit));
        tree.containerWidget()->resize(300, 600);
        tree.containerWidget()->show();
        registry.rebuild();
    }
    ~Fixture() { tree.contextMenu()->hide(); }

    QAction *entry(QTreeWidgetItem *item, const QString &text)
    {
        tree.setCurrentItem(item);
        tree.scrollToItem(item);
        emit tree.customContextMenuRequested(tree.visualItemRect(item).center());
        for (QAction *a : tree.contextMenu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // The tool tip the pointer resting on the item brings; empty when none.
    QString hover(QTreeWidgetItem *item)
    {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
            return QStringLiteral("a tool tip that stays");
        tree.scrollToItem(item);
        const QPoint at = tree.visualItemRect(item).center();
        QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &help);
        QTest::qWait(50);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QConfigRegistry registry;
    QConfigTreeWidget tree{&registry};
};

} // namespace

class TestTreeLongNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QConfiguration::CONFIG_TYPE_T>(); }
    void rowsDrawBoundedNames_data();
    void rowsDrawBoundedNames();
    void commandsNameItBounded_data();
    void commandsNameItBounded();
};

void TestTreeLongNames::rowsDrawBoundedNames_data()
{
    QTest::addColumn<QString>("setName");
    QTest::addColumn<QString>("unitName");

    const QString words = QStringLiteral("gate north ").repeated(1 << 20).left(10 << 20);
    QTest::newRow("10 MB unit name of words") << QStringLiteral("Yard") << words;
    QTest::newRow("10 MB set name of one word") << QString(10 << 20, QChar(0x0416)) << QStringLiteral("Gate");
    QTest::newRow("both longer than a tool tip, with markup")
        << QStringLiteral("<b>") + QString(ReadableNameMax, QLatin1Char('s'))
        << QStringLiteral("<i>") + QString(ReadableNameMax, QLatin1Char('u'));
    QTest::newRow("just over the row's bound")
        << QString(ShownNameMax + 1, QLatin1Char('s')) << QString(ShownNameMax + 1, QLatin1Char('u'));
    QTest::newRow("line breaks") << QStringLiteral("Двор\nи сад") << QStringLiteral("Въезд\r\nзадний");
}

void TestTreeLongNames::rowsDrawBoundedNames()
{
    QFETCH(QString, setName);
    QFETCH(QString, unitName);
    Fixture f(setName, unitName);
    QVERIFY(QTest::qWaitForWindowExposed(f.tree.containerWidget()));

    QTreeWidgetItem *set = f.tree.itemOf(RC, 3);
    QTreeWidgetItem *unit = f.tree.itemOf(UNITS, 1);
    QVERIFY(set && unit);
    QCOMPARE(set->text(0), shownName(setName) + QStringLiteral("\nПривязаны к БУ '%1'").arg(shownName(unitName)));
    QCOMPARE(unit->text(0), QStringLiteral("%1\nАдрес 77\nПривязан к пультам '%2'")
                                .arg(shownName(unitName), shownName(setName)));
    // No row is laid out from more than its bounded names and fixed words.
    for (QTreeWidgetItemIterator it(&f.tree); *it; ++it) {
        QVERIFY2((*it)->text(0).size() <= 2 * (ShownNameMax + 1) + 40, qPrintable((*it)->text(0).left(200)));
        QCOMPARE((*it)->toolTip(0), QString());
    }
    // The model keeps the names whole.
    QCOMPARE(f.registry.configuration(RC, 3)->name, setName);
    QCOMPARE(f.registry.configuration(UNITS, 1)->name, unitName);

    // Resting on a row whose name was cut shows the name whole within the
    // tool tip's bound, as plain text wrapped to the screen; a row shown
    // whole brings none.
    const QString setTip = f.hover(set);
    const QString unitTip = f.hover(unit);
    const bool cut = isNameCut(setName) || isNameCut(unitName);
    QCOMPARE(setTip.isEmpty(), !cut && !f.tree.isTextCut(set));
    if (cut) {
        // Wrapped to the screen: a long word has places to wrap (zero-width
        // spaces) a few dozen characters apart, and no other change.
        for (const QString &tip : {setTip, unitTip}) {
            const QStringList words = QString(tip).replace(QChar(0x200B), QLatin1Char(' ')).split(QLatin1Char(' '));
            for (const QString &word : words)
                QVERIFY2(word.size() <= 60, qPrintable(word.left(100)));
        }
        QCOMPARE(QString(setTip).remove(QChar(0x200B)),
                 Qt::convertFromPlainText(readableName(setName) + QStringLiteral("\nПривязаны к БУ '%1'")
                                                                       .arg(readableName(unitName)),
                                          Qt::WhiteSpaceNormal));
        QCOMPARE(QString(unitTip).remove(QChar(0x200B)),
                 Qt::convertFromPlainText(QStringLiteral("%1\nАдрес 77\nПривязан к пультам '%2'")
                                              .arg(readableName(unitName), readableName(setName)),
                                          Qt::WhiteSpaceNormal));
    }
    QVERIFY(setTip.size() < 12 * (ReadableNameMax + 100));
    QToolTip::hideText();
}

void TestTreeLongNames::commandsNameItBounded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefilled");

    const QString words = QStringLiteral("gate north ").repeated(1 << 20).left(10 << 20);
    QTest::newRow("10 MB") << words << readableName(words);
    // Up to the tool tip's bound the field holds the name exactly as it is.
    const QString readable = QStringLiteral("a\nb") + QString(ReadableNameMax - 3, QLatin1Char('c'));
    QTest::newRow("at the readable bound") << readable << readable;
    QTest::newRow("short") << QStringLiteral("Yard") << QStringLiteral("Yard");
}

void TestTreeLongNames::commandsNameItBounded()
{
    QFETCH(QString, name);
    QFETCH(QString, prefilled);
    Fixture f(name, QStringLiteral("Gate"));
    QVERIFY(QTest::qWaitForWindowExposed(f.tree.containerWidget()));
    ScriptedPrompt prompt;

    // Rename: the field starts with the name; confirmed untouched, a name
    // the program cannot keep is refused with its length (then the dialog
    // is cancelled), one it can keep is left as it is.
    const bool valid = QConfiguration::isValidName(name);
    prompt.answerText([](const QUserPrompt::TextQuestion &q, QString *answer) {
        *answer = q.text;
        return true;
    });
    if (!valid)
        prompt.answer(QMessageBox::Ok).cancelText();
    QSignalSpy renamed(&f.tree, &QConfigTreeWidget::signalConfigurationRename);
    QAction *rename = f.entry(f.tree.itemOf(RC, 3), QStringLiteral("Переименовать набор пультов"));
    QVERIFY(rename);
    rename->trigger();
    QCOMPARE(prompt.askedTexts().size(), valid ? 1 : 2);
    QCOMPARE(prompt.askedTexts().at(0).text, prefilled);
    QCOMPARE(prompt.asked().size(), valid ? 0 : 1);
    if (!valid)
        QVERIFY(prompt.asked().at(0).question.text.endsWith(QStringLiteral(" - %1").arg(prefilled.size())));
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(f.registry.configuration(RC, 3)->name, name);

    // Delete: the question names the set by its short form.
    prompt.answer(QMessageBox::No);
    QAction *remove = f.entry(f.tree.itemOf(RC, 3), QStringLiteral("Удалить набор пультов"));
    QVERIFY(remove);
    remove->trigger();
    QCOMPARE(prompt.asked().size(), valid ? 1 : 2);
    QCOMPARE(prompt.asked().last().question.text,
             QStringLiteral("Вы действительно хотите удалить набор пультов «%1»?").arg(shownName(name)));
}

PORTIVO_TEST(TestTreeLongNames)
#include "tst_treelongnames.moc"
