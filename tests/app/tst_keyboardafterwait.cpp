// The keyboard after the add wizard's quick wait boxes, as a user types it
// under a real X server with a window manager: open a set (Return on it),
// Add, Return (stand-alone mode), Escape, Add again, Escape, Ctrl+M. The
// memory box must open; before, in most runs the window took no key until a
// click. The keys are real X key events (xdotool), the window manager a real
// one (openbox): CTest runs this inside an Xvfb display of its own.
// Offscreen, where no window manager decides the focus, it is skipped.

#include "common/sticksessiontesthooks.h"
#include "common/testregistry.h"
#include "configs/configurations.h"
#include "configs/datasource.h"
#include "configs/qconfigtreewidget.h"
#include "diagnostics/qmemorystatusdialog.h"
#include "link/qautoconnecttool.h"
#include "mainwindowrig.h"
#include "remotes/remotecontrols.h"
#include "sim/simdemo.h"
#include "sim/simstick.h"
#include "widgets/qchoicedialog.h"
#include "widgets/qwaitdialog.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QElapsedTimer>

#include <functional>
#include <QtTest>

namespace {

// Runs at the pace of a person who looks before the next key.
constexpr int lookMs = 300;
// What a person waits for the program to answer a key.
constexpr int answerMs = 4500;

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool key(const QString &keys)
{
    return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

bool choosing()
{
    QWidget *modal = QApplication::activeModalWidget();
    return qobject_cast<QChoiceDialog *>(modal) && modal->isVisible();
}

// The wizard's wait for a remote control, which the user may cancel.
bool listening()
{
    auto *wait = qobject_cast<QWaitDialog *>(QApplication::activeModalWidget());
    return wait && wait->isVisible() && wait->objectName().isEmpty() && wait->isCancelOperationEnabled();
}

// Ends every dialog still open, so that a run that went wrong unwinds.
void closeDialogs()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *wait = qobject_cast<QWaitDialog *>(widget); wait && wait->isVisible())
            wait->systemReject();
        else if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
}

QMemoryStatusDialog *memoryBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMemoryStatusDialog *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// The user's side: each step waits until the screen shows what it needs,
// looks a moment, then presses its keys. It runs from a timer, so it goes on
// inside the modal dialogs the keys open.
class Typist : public QObject
{
public:
    struct Step
    {
        QString what;
        std::function<bool()> ready;
        std::function<bool()> act;
        int timeoutMs = answerMs;
    };

    explicit Typist(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &Typist::poll);
        m_timer.start(20);
        m_stepTime.start();
    }

    bool done() const { return m_index >= m_steps.size() || !m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

private:
    void poll()
    {
        if (done()) {
            m_timer.stop();
            return;
        }
        const Step &step = m_steps.at(m_index);
        if (!step.ready()) {
            m_seen.invalidate();
            if (m_stepTime.hasExpired(step.timeoutMs))
                fail(QStringLiteral("never came: ") + step.what);
            return;
        }
        if (!m_seen.isValid())
            m_seen.start();
        if (!m_seen.hasExpired(lookMs))
            return;
        // The next step may open a dialog whose loop runs this timer again.
        ++m_index;
        m_seen.invalidate();
        m_stepTime.start();
        if (!step.act())
            fail(QStringLiteral("failed: ") + step.what);
    }

    void fail(const QString &why)
    {
        m_failure = why;
        m_timer.stop();
        closeDialogs();
    }

    QList<Step> m_steps;
    int m_index = 0;
    QTimer m_timer;
    QElapsedTimer m_seen;
    QElapsedTimer m_stepTime;
    QString m_failure;
};

} // namespace

class TestKeyboardAfterWait : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysReachTheWindowAfterTheWizard();
};

void TestKeyboardAfterWait::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server with a window manager (CTest gives it one)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
}

void TestKeyboardAfterWait::keysReachTheWindowAfterTheWizard()
{
    const int runs = qEnvironmentVariableIsSet("PORTIVO_KEYBOARD_RUNS")
                         ? qEnvironmentVariableIntValue("PORTIVO_KEYBOARD_RUNS")
                         : 3;
    int reached = 0;
    for (int run = 1; run <= runs; ++run) {
        MainWindowRig rig;
        SimStick stick(SimDemo::state());
        QVERIFY2(stick.start(), qPrintable(stick.errorString()));
        const QString device = stick.devicePath();
        const QAutoConnectTool::PortSource saved =
            QAutoConnectTool::setPortSource([device] { return QStringList{device}; });
        MainWindow::setAutoconnectEnabled(true);
        MainWindowUnderTest *window = rig.create();
        const auto restore = qScopeGuard([&] {
            closeDialogs();
            StickSessionTestHooks::endSearch(window->stick());
            rig.destroy();
            MainWindow::setAutoconnectEnabled(false);
            QAutoConnectTool::setPortSource(saved);
        });
        window->resize(1200, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window, 10000));

        // The stick found and read, nothing waiting.
        QTRY_VERIFY_WITH_TIMEOUT(window->configs().data_source() == DATA_SOURCE_MODEM
                                     && !QApplication::activeModalWidget(),
                                 30000);

        // Open the set that no control unit uses: a click on it, Return.
        QConfigTreeWidget *tree = window->configs().tree();
        const QList<QTreeWidgetItem *> sets =
            tree->findItems(QStringLiteral("Резерв"), Qt::MatchStartsWith | Qt::MatchRecursive);
        QVERIFY(!sets.isEmpty());
        QTreeWidgetItem *set = sets.first();
        tree->scrollToItem(set);
        const auto noDialog = [] { return !QApplication::activeModalWidget(); };
        Typist typist({
            {QStringLiteral("click on the set"), noDialog,
             [tree, set] {
                 const QPoint at = tree->viewport()->mapToGlobal(tree->visualItemRect(set).center());
                 return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                 QStringLiteral("click"), QStringLiteral("1")});
             }},
            {QStringLiteral("Return on the set"), [tree, set] { return tree->currentItem() == set; },
             [] { return key(QStringLiteral("Return")); }},
            // Add: the choice of a control unit or the stand-alone mode,
            // whose Return chooses the stand-alone mode; the wizard listens.
            {QStringLiteral("Add"),
             [window] { return window->remotes().rc_table_kind() == DATA_SOURCE_MODEM && !QApplication::activeModalWidget(); },
             [] { return key(QStringLiteral("ctrl+n")); }},
            {QStringLiteral("Return on the choice"), choosing,
             [] { return key(QStringLiteral("Return")); }},
            {QStringLiteral("Escape while listening"), listening, [] { return key(QStringLiteral("Escape")); }},
            // Add again: straight to listening now.
            {QStringLiteral("Add again"), noDialog, [] { return key(QStringLiteral("ctrl+n")); }},
            {QStringLiteral("Escape while listening again"), listening,
             [] { return key(QStringLiteral("Escape")); }},
            {QStringLiteral("Ctrl+M"), noDialog, [] { return key(QStringLiteral("ctrl+m")); }},
            {QStringLiteral("the memory box"), [] { return memoryBox() != nullptr; },
             [] {
                 memoryBox()->reject();
                 return true;
             }},
        });
        QTRY_VERIFY_WITH_TIMEOUT(typist.done(), 60000);
        // A key the window did not take leaves the next screen unseen.
        if (typist.failure().isEmpty())
            ++reached;
        else
            qWarning("run %d: %s", run, qPrintable(typist.failure()));
    }
    QCOMPARE(reached, runs);
}

PORTIVO_TEST(TestKeyboardAfterWait)
#include "tst_keyboardafterwait.moc"
