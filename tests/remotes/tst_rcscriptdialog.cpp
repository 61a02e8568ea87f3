// The remote-control file view: its lines, its answers, and the choice of
// working without the control unit that the file load then follows.

#include "common/processmemory.h"
#include "common/testregistry.h"
#include "rcopsrig.h"

#include "model/qdbmanipulator.h"
#include "remotes/qrcscriptdialog.h"
#include "remotes/remotecontrols.h"
#include "common/sticksessiontesthooks.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QtTest>

using rcops::Rig;
using rcwindow::remote;

namespace {

constexpr int waitLimitMs = 20000;

// Compares serials only, so a hit says nothing about owner, group or system. An empty list gives
// false.
bool holds(const QList<QRemoteControl> &list, uint id)
{
    for (const QRemoteControl &rc : list)
        if (rc.id() == id)
            return true;
    return false;
}

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data fills the
// table whose rows the slot of the same name then runs through one by one.
class TestRcScriptDialog : public QObject
{
    Q_OBJECT

private slots:
    void lines();
    void longOwnersAreNotCopied();
    void buttonsAndEscape_data();
    void buttonsAndEscape();
    void withoutTheUnit_data();
    void withoutTheUnit();
};

void TestRcScriptDialog::lines()
{
    // The first remote carries the largest 32-bit serial, which a signed conversion would show as
    // -1, and an empty owner. It also leaves out the system, and the expected text names system 2,
    // the default of remote().
    QRCScriptDialog view(nullptr, {remote(4294967295u, 7, QString(), true), remote(12, 0, QStringLiteral("Ира"), false, 1)});
    QVERIFY(view.windowFlags().testFlag(Qt::SplashScreen));
    auto *list = view.findChild<QListView *>();
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 2);
    // The text counts from 1 while the model counts from 0. An empty owner leaves nothing between
    // the colon and the comma, and the space at the end belongs to the text.
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("1) Адрес: 4294967295, Тип: %1, Владелец: , Активность: Да, Группа: 7 ")
                                        .arg(QRemoteControl::systemName(2)));
    QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("2) Адрес: 12, Тип: %1, Владелец: Ира, Активность: Нет, Группа: 0 ")
                                        .arg(QRemoteControl::systemName(1)));
    QCOMPARE(list->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(QStringLiteral("#A7E8C1")));
    QCOMPARE(list->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(QStringLiteral("#F5B7B7")));
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto *box = view.findChild<QCheckBox *>();
    QCOMPARE(box->text(), QStringLiteral("Режим работы без БУ"));
    // The getter and the check box have to agree both ways: the setter ticks the box, and
    // unticking the box changes what the getter returns.
    QVERIFY(!view.standAloneMode());
    view.setStandAloneMode(true);
    QVERIFY(box->isChecked());
    box->setChecked(false);
    QVERIFY(!view.standAloneMode());
}

// A file of long owners: each line shows the owner cut as names are, and
// the view holds no copy of them, only what it shows.
void TestRcScriptDialog::longOwnersAreNotCopied()
{
    QList<QRemoteControl> rcs;
    const QString owner = QStringLiteral("Owner ") + QString(4000, QLatin1Char('x'));
    // The appended number gives each remote a buffer of its own. With one shared QString the
    // owners would take almost no memory and the limit below would prove nothing.
    for (int i = 0; i < 4000; ++i)
        rcs << QRemoteControl(uint(i), 0, owner + QString::number(i), true, 0, 2);
    // 4000 owners of 4006 characters at two bytes each make 32,048,000 bytes; the digits appended
    // are left out. A quarter of that, 8,012,000, is the limit at the end.
    const qint64 owners = qint64(rcs.size()) * owner.size() * 2;
    // The peak is reset after the list is built, so that building it does not count. A sanitized
    // build may fail to reset it, since that build leaves before the comparison.
    QVERIFY(resetPeakResident() || runsSanitized);
    const qint64 before = residentBytes();
    {
        QRCScriptDialog view(nullptr, rcs);
        view.resize(600, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, 5000));
        auto *list = view.findChild<QListView *>();
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 4000);
        const QString line = list->model()->index(7, 0).data().toString();
        QVERIFY2(line.contains(QStringLiteral("Владелец: Owner xxx")) && line.contains(QStringLiteral("…, Активность: Да")),
                 qPrintable(line));
        QVERIFY(line.size() < 200);
        // Every line laid out, the last one drawn.
        list->scrollToBottom();
        QTest::qWait(200);
        view.grab();
    }
    if (runsSanitized)
        return;
    // The peak is read, not the present size, so memory the view has already given back still
    // counts. The list itself was there before the baseline.
    const qint64 grown = peakResidentBytes() - before;
    QVERIFY2(grown < owners / 4, qPrintable(QStringLiteral("%1 bytes beside %2 of owners").arg(grown).arg(owners)));
}

void TestRcScriptDialog::buttonsAndEscape_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("apply") << QStringLiteral("Применить") << 1;
    QTest::newRow("close") << QStringLiteral("Закрыть") << 0;
    QTest::newRow("escape") << QString() << 0;
}

void TestRcScriptDialog::buttonsAndEscape()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    // An empty view still applies.
    QRCScriptDialog view(nullptr, {});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, 5000));
    // A new QDialog already reports 0, the value expected of closing. Starting from -1 shows that
    // the button or key really set it, and a button text that matches nothing fails too.
    view.setResult(-1);
    if (how.isEmpty()) {
        QTest::keyClick(&view, Qt::Key_Escape);
    } else {
        for (QPushButton *button : view.findChildren<QPushButton *>())
            if (button->text() == how)
                button->click();
    }
    QCOMPARE(view.result(), result);
    QVERIFY(!view.isVisible());
}

void TestRcScriptDialog::withoutTheUnit_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("into the unit too") << false;
    QTest::newRow("stick set only") << true;
}

// The stick's mode starts as the opposite of the row's answer, so the dialog has to change it.
// With ticked true the view must open unticked, and after the load 4242 is in the stick's set but
// not in the unit's table.
void TestRcScriptDialog::withoutTheUnit()
{
    QFETCH(bool, ticked);
    Rig rig;
    QVERIFY(rig.start());
    MainWindow &w = *rig.w.get();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("файл.kvs"));
    QString error;
    const QRemoteControl fresh = remote(4242, 2, QStringLiteral("Новый"));
    QVERIFY2(QDbManipulator::saveScript(path, {fresh}, QByteArray(), error), qPrintable(error));
    StickSessionTestHooks::modem(w.stick()).setStandAloneMode(!ticked);
    // Starts with the value the check below rejects, so the test also fails if the dialog is never
    // opened.
    bool preset = ticked;
    // The answer is set up before the load, because the dialog is opened and closed inside that
    // call.
    rig.prompt.answerDialog([&](QDialog *dialog) {
        auto *view = qobject_cast<QRCScriptDialog *>(dialog);
        preset = view->standAloneMode();
        view->setStandAloneMode(ticked);
        return int(QDialog::Accepted);
    });
    rig.prompt.answerAlways(QMessageBox::No);
    rcwindow::WaitLimit limit(&w, waitLimitMs);
    const bool loaded = w.remotes().load_script_from_file(path, true);
    // Checked before the result, so that a load cut off by the limit is reported as that.
    QVERIFY(!limit.fired());
    QVERIFY(loaded);
    QCOMPARE(preset, !ticked); // the view showed the stick's mode
    QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QRCScriptDialog")});
    QVERIFY(rig.prompt.asked().isEmpty());
    QVERIFY(holds(rig.stickSet(0), 4242));
    QCOMPARE(holds(rig.unitTable(0), 4242), !ticked);
    QVERIFY(holds(rig.set(0)->remoteControls(), 4242));
}

PORTIVO_TEST(TestRcScriptDialog)
#include "tst_rcscriptdialog.moc"
