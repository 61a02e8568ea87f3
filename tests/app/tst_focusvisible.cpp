// The keyboard focus can be seen on the RC table, the configuration tree,
// the owner's photo button and the details of a message box, in every style
// the toolkit offers: each looks different with the focus than without it,
// on real widgets drawn offscreen.

#include "common/boxwatch.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "mainwindowrig.h"

#include "widgets/qmessageboxprompt.h"
#include "configs/qconfigtreewidget.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrol.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qrctablewidget.h"

#include "ui_mainwindow.h"
#include "remotes/remotecontrols.h"
#include "common/shelltesthooks.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The widget drawn with the focus elsewhere, then with the focus on it (as
// Tab gives it): the two pictures must differ.
bool focusShows(QWidget *target, QWidget *elsewhere, QString *why)
{
    QWidget *window = target->window();
    // Qt gives hasFocus() only to a widget in the active window, so without this wait both focus
    // checks below would time out.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 5000)) {
        *why = QStringLiteral("window not active");
        return false;
    }
    // The focus is first put on the other widget and confirmed there, since the target may already
    // hold it, and then both pictures would show the focus.
    elsewhere->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return elsewhere->hasFocus(); }, 2000)) {
        *why = QStringLiteral("the other widget takes no focus");
        return false;
    }
    // Setting the focus only queues repaints and other events; a short run of the event loop lets
    // them settle before the picture is taken.
    QTest::qWait(20);
    const QImage without = target->grab().toImage();
    // Qt sets this attribute on a window when Tab moves the focus, but setFocus() does not, even
    // with the Tab reason. Styles may draw their focus frame only when it is set, so it is set by
    // hand.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    target->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&] { return target->hasFocus(); }, 2000)) {
        *why = QStringLiteral("the widget takes no focus");
        return false;
    }
    QTest::qWait(20);
    const QImage with = target->grab().toImage();
    // QImage compares size and pixels here, so a difference anywhere in the widget counts as
    // visible focus.
    if (with == without) {
        *why = QStringLiteral("%1 looks the same with the focus").arg(target->metaObject()->className());
        return false;
    }
    return true;
}

// Sets the application's style for the test and puts the old one back.
class StyleScope
{
public:
    // The old style is kept by name because setStyle() deletes the style it replaces, which would
    // leave a saved pointer dangling. The factory gives each style its key as object name, so the
    // name is enough to create it again.
    explicit StyleScope(const QString &key) : m_old(QApplication::style()->objectName())
    {
        QApplication::setStyle(QStyleFactory::create(key));
    }
    ~StyleScope() { QApplication::setStyle(QStyleFactory::create(m_old)); }
    StyleScope(const StyleScope &) = delete;
    StyleScope &operator=(const StyleScope &) = delete;

private:
    QString m_old;
};

QList<QRemoteControl> remotes()
{
    return {QRemoteControl(77, 1, QStringLiteral("Вера"), true, 0, 2, 0),
            QRemoteControl(1001, 2, QStringLiteral("Анна"), true, 0, 2, 0)};
}

} // namespace

class TestFocusVisible : public QObject
{
    Q_OBJECT

private slots:
    void styles_data()
    {
        // Qt Test runs a slot once for each row of the function named after it with "_data". The
        // rows come from the installed style plugins, so their number varies between systems.
        QTest::addColumn<QString>("style");
        for (const QString &key : QStyleFactory::keys())
            QTest::newRow(qPrintable(key)) << key;
    }

    void mainWindowWidgets_data() { styles_data(); }

    void mainWindowWidgets()
    {
        QFETCH(QString, style);
        // Declared before the rig, so the window is built under the tested style and is gone
        // before the old style returns, even when a check leaves early.
        const StyleScope scope(style);
        MainWindowRig rig;
        MainWindowUnderTest *w = rig.create();
        auto set = std::make_unique<QRemoteControlsConfiguration>(0, QStringLiteral("Двор"));
        set->setRemoteControls(remotes());
        ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_RC, std::move(set));
        ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV,
                                             std::make_unique<QExeDeviceConfiguration>(0, QStringLiteral("Ворота")));
        ConfigurationsTestHooks::registry(w->configs()).rebuild();
        // A widget on a hidden tab page cannot take the focus, so the page is chosen before the
        // window is shown.
        form(w)->tabWidget->setCurrentIndex(0);
        w->resize(1200, 760);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->remotes().fill_rc_table(DATA_SOURCE_MODEM, remotes());
        QCOMPARE(w->remotes().table()->rowCount(), 2);

        QString table;
        QString tree;
        // Both results are kept and checked only after the rig is destroyed, because a failing
        // QVERIFY2 returns from the slot at once. The reasons are strings of their own and outlive
        // the widgets.
        const bool tableShows = focusShows(w->remotes().table(), form(w)->lineEdit_find_owner, &table);
        const bool treeShows = focusShows(w->configs().tree(), form(w)->lineEdit_find_owner, &tree);
        rig.destroy();
        QVERIFY2(tableShows, qPrintable(table));
        QVERIFY2(treeShows, qPrintable(tree));
    }

    void photoButton_data() { styles_data(); }

    void photoButton()
    {
        QFETCH(QString, style);
        const StyleScope scope(style);
        const QRemoteControl rc(1001, 2, QStringLiteral("Анна"), true, 0, 2, 0);
        // The dialog gets the address of rc, which is declared first and therefore outlives it.
        QAddEditRCDialog dialog(nullptr, &rc, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString why;
        QVERIFY2(focusShows(dialog.photoButton(), dialog.ownerCombo(), &why), qPrintable(why));
    }

    void messageBoxDetails_data() { styles_data(); }

    void messageBoxDetails()
    {
        QFETCH(QString, style);
        const StyleScope scope(style);
        QUserPrompt::Question question;
        question.icon = QMessageBox::Warning;
        question.title = QStringLiteral("Загрузка файла базы данных");
        question.text = QStringLiteral("Часть данных из файла не загружена.");
        QStringList lines;
        // Numbers 0 to 39 give 40 lines of details.
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("Конфигурация пультов 'Двор', пульт %1 не загружен").arg(i);
        question.details = lines.join(QLatin1Char('\n'));

        bool looked = false;
        QString why = QStringLiteral("no box opened");
        bool shows = false;
        // The watch is set up before ask(), and its results leave through captured variables: a
        // QVERIFY inside the lambda would return from the lambda only, not fail the slot's flow.
        const auto watch = whenBoxOpens(&looked, [&](QMessageBox *box) {
            QPushButton *more = detailsButton(box);
            auto *details = box->findChild<QTextEdit *>();
            if (more && details) {
                // The details stay hidden until this button is clicked, and a hidden widget cannot
                // take the focus, hence the wait for them to appear.
                more->click();
                if (QTest::qWaitFor([&] { return details->isVisible(); }, 2000))
                    shows = focusShows(details, box->button(QMessageBox::Ok), &why);
            }
        }, [](QMessageBox *box) { box->done(QMessageBox::Ok); });
        QMessageBoxPrompt prompt;
        prompt.ask(nullptr, question);
        QVERIFY(looked);
        QVERIFY2(shows, qPrintable(why));
    }
};

PORTIVO_TEST(TestFocusVisible)
#include "tst_focusvisible.moc"
