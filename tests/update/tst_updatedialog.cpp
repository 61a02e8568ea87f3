/*
 * Checks the update dialog by building it straight from hand-made parts, reading its table widgets
 * and clicking its buttons. Data tables feed each row's expected texts, sizes and notes to the
 * matching test, while the click tests read back the outcome code and row list from result().
 * Column 0 holds a row's check box, columns 1 and 2 the installed and latest version widgets, and
 * column 3 a size label. Message boxes and child dialogs opened by a click are answered by a
 * ScriptedPrompt, which has to be set up before that click.
 */
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "model/qexedeviceconfiguration.h"
#include "update/qupdatechangesdialog.h"
#include "update/qupdatedialog.h"
#include "update/qversionwidget.h"
#include "updaterig.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// Gives null when the cell holds another widget type, as column 3 does with its plain QLabel.
// Callers dereference the result unchecked, so use it for columns 1 and 2 only.
QVersionWidget *cell(QUpdateDialog &d, int row, int column)
{
    return qobject_cast<QVersionWidget *>(d.table()->cellWidget(row, column));
}

// Builds a part whose check got a reply: checkStatus 1 marks that, where 2 marks a failed check.
// An empty latest is allowed and stands for a reply without a version, shown as unknown.
Part answered(int kind, const QString &current, const QString &latest, int level = 0, int size = 0)
{
    Part p = makePart(kind, current);
    p.newVersion = latest;
    p.updateLevel = level;
    p.size = size;
    p.checkStatus = 1;
    return p;
}

} // namespace

// Q_INIT_RESOURCE declares a function of the global namespace, so it must be used in a function
// outside the anonymous namespace above.
static void initDialogImages()
{
    Q_INIT_RESOURCE(images);
}

// QtTest runs the private slots in the order declared and calls a slot named x_data before x to
// fill its table, so both names must stay paired. initTestCase comes before them all, which
// registers the image resource before the first dialog is built.
class TestUpdateDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDialogImages(); }
    void rows_data();
    void rows();
    void kindTexts();
    void sizes_data();
    void sizes();
    void applyWithoutChoice();
    void applyChosenRows();
    void readVersionOfRow();
    void cancel();
    void changeList();
    void changeListIsPlainText();
    void longServerTexts_data();
    void longServerTexts();
    void failedCheckSaysWhy();
    void checkNote_data();
    void checkNote();
};

void TestUpdateDialog::rows_data()
{
    QTest::addColumn<Part>("part");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("currentText");
    QTest::addColumn<bool>("refreshShown");
    QTest::addColumn<QString>("latestText");
    QTest::addColumn<bool>("changesShown");
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<QString>("priority");

    // Equal versions win over the level: despite level 3 the row is off, has no change list button
    // and its image says no update is needed.
    QTest::newRow("same version") << answered(1, "5", "5", 3) << false << false << "5" << false << "5" << false
                                  << true << "Обновление не нужно";
    // With the installed version unknown the row can't be chosen, even though 9 is on offer. The
    // refresh button appears instead, and level 2 is not told as important.
    QTest::newRow("installed unknown") << answered(2, "", "9", 2) << false << false << "Неизвестно" << true << "9"
                                       << true << true << "Обновление не нужно";
    QTest::newRow("latest unknown") << answered(1, "5", "") << false << false << "5" << false << "Неизвестно"
                                    << false << false << "Неизвестно";
    // Any differing version is preselected, even at level 0, whose tooltip still says the update
    // isn't needed. Choice and priority are thus separate results.
    QTest::newRow("level 0") << answered(1, "5", "6", 0) << true << true << "5" << false << "6" << true << true
                             << "Обновление не нужно";
    QTest::newRow("level 1") << answered(1, "5", "6", 1) << true << true << "5" << false << "6" << true << true
                             << "Рекомендуемое обновление";
    QTest::newRow("level 2") << answered(1, "5", "6", 2) << true << true << "5" << false << "6" << true << true
                             << "Важное обновление";
    // Every level other than 0, 1 and 2 counts as critical, negative ones included. The latest
    // version 4 is below the installed 5 and is still offered: versions are tested for difference,
    // not for order.
    for (int level : {3, 7, -1})
        QTest::addRow("level %d", level) << answered(1, "5", "4", level) << true << true << "5" << false << "4"
                                         << true << true << "Критическое обновление";
    QTest::newRow("markup in a version") << answered(1, "5", "<b>6</b>", 1) << true << true << "5" << false
                                         << "<b>6</b>" << true << true << "Рекомендуемое обновление";
}

void TestUpdateDialog::rows()
{
    QFETCH(Part, part);
    QUpdateDialog dialog(nullptr, {part}, {});
    QCOMPARE(dialog.table()->rowCount(), 1);
    QCOMPARE(dialog.table()->columnCount(), 4);
    QCheckBox *check = dialog.rowCheckBox(0);
    QVERIFY(check);
    // QTEST compares the value with the column of that name in the current data row, so the names
    // here must match those in rows_data().
    QTEST(check->isEnabled(), "enabled");
    QTEST(check->isChecked(), "checked");
    QVersionWidget *current = cell(dialog, 0, 1);
    QVersionWidget *latest = cell(dialog, 0, 2);
    QTEST(current->textLabel()->text(), "currentText");
    QCOMPARE(current->textLabel()->textFormat(), Qt::PlainText);
    // The dialog is never shown in this test, so isVisible() would be false for every child.
    // isHidden() still tells whether the button itself was hidden.
    QTEST(!current->button()->isHidden(), "refreshShown");
    QCOMPARE(current->button()->toolTip(), QStringLiteral("Проверить версию"));
    QVERIFY(current->imageLabel()->pixmap(Qt::ReturnByValue).isNull());
    QTEST(latest->textLabel()->text(), "latestText");
    QCOMPARE(latest->textLabel()->textFormat(), Qt::PlainText);
    QTEST(!latest->button()->isHidden(), "changesShown");
    QCOMPARE(latest->button()->toolTip(), QStringLiteral("Список изменений"));
    QFETCH(bool, hasImage);
    QCOMPARE(!latest->imageLabel()->pixmap(Qt::ReturnByValue).isNull(), hasImage);
    if (hasImage)
        QCOMPARE(latest->imageLabel()->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
    QTEST(latest->imageLabel()->toolTip(), "priority");
}

// The row name depends on the kind, and for kind 2 on a device configuration with the same id. The
// configurations are passed in another order than the rows, with gate second, so a match by
// position would fail. Id 7 has no configuration and kind 3 has no name, and both leave the text
// empty. The configurations are declared before the dialog, so they outlive it.
void TestUpdateDialog::kindTexts()
{
    QExeDeviceConfiguration gate(3, QStringLiteral("Ворота"));
    gate.id = 0x123456;
    QExeDeviceConfiguration other(4, QStringLiteral("Шлагбаум"));
    other.id = 99;
    QUpdateDialog dialog(nullptr,
                         {makePart(0, "0.64a"), makePart(1, "5"), makePart(2, "17", 1, 0x60, 0x123456),
                          makePart(2, "17", 1, 0x60, 7), makePart(3, "1")},
                         {&other, &gate});
    QCOMPARE(dialog.rowCheckBox(0)->text(), QStringLiteral("Программа Portivo"));
    QCOMPARE(dialog.rowCheckBox(1)->text(), QStringLiteral("USB-stick"));
    QCOMPARE(dialog.rowCheckBox(2)->text(), QStringLiteral("БУ 'Ворота'"));
    QCOMPARE(dialog.rowCheckBox(3)->text(), QString());
    QCOMPARE(dialog.rowCheckBox(4)->text(), QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Обновление компонентов системы"));
}

void TestUpdateDialog::sizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "-";
    QTest::newRow("1") << 1 << "1 Байт";
    QTest::newRow("1023") << 1023 << "1023 Байт";
    QTest::newRow("1024") << 1024 << "1.00 КБайт";
    QTest::newRow("1536") << 1536 << "1.50 КБайт";
    // The unit is picked before rounding: 1048575 is below 1048576, so it stays in the smaller
    // unit, and 1048575 / 1024 = 1023.999 rounds to 1024.00.
    QTest::newRow("1048575") << 1048575 << "1024.00 КБайт";
    QTest::newRow("1048576") << 1048576 << "1.00 МБайт";
    // 2147483647 / 1048576 is just under 2048 and rounds up to it; no larger unit is used.
    QTest::newRow("largest int") << 0x7FFFFFFF << "2048.00 МБайт";
    // No size is below nothing: never a number for it.
    QTest::newRow("-1") << -1 << "Неизвестно";
    QTest::newRow("-5") << -5 << "Неизвестно";
    QTest::newRow("lowest int") << int(0x80000000) << "Неизвестно";
}

// The second part has the same size but no latest version, so its size must read as unknown
// whatever the number, even for 0.
void TestUpdateDialog::sizes()
{
    QFETCH(int, size);
    QFETCH(QString, text);
    QUpdateDialog dialog(nullptr, {answered(1, "5", "6", 1, size), answered(1, "5", "", 1, size)}, {});
    QCOMPARE(qobject_cast<QLabel *>(dialog.table()->cellWidget(0, 3))->text(), text);
    QCOMPARE(qobject_cast<QLabel *>(dialog.table()->cellWidget(1, 3))->text(), QStringLiteral("Неизвестно"));
}

void TestUpdateDialog::applyWithoutChoice()
{
    ScriptedPrompt prompt;
    // One answer is queued for each pass of the loop: first a dialog without parts, then one whose
    // only row is unticked.
    prompt.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    for (const QList<Part> &parts : {QList<Part>{}, QList<Part>{answered(1, "5", "6")}}) {
        QUpdateDialog dialog(nullptr, parts, {});
        // A part with a newer version starts ticked, so it has to be cleared to reach the state
        // with nothing chosen.
        if (!parts.isEmpty())
            dialog.rowCheckBox(0)->setChecked(false);
        dialog.show();
        dialog.applyButton()->click();
        // The refusal leaves the dialog open, so the user can still tick a row.
        QVERIFY(dialog.isVisible());
        // The list starts with a stray 42 to prove that result() empties it rather than appending
        // to it or leaving it alone.
        QList<int> rows{42};
        QCOMPARE(dialog.result(rows), 0);
        QVERIFY(rows.isEmpty());
    }
    QCOMPARE(prompt.asked().size(), 2);
    QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt.asked().at(0).question.text,
             QStringLiteral("Не выбрано ни одного из компонентов системы для обновления"));
}

// Rows 0 and 2 start ticked because their versions differ; row 1 has equal versions and is left
// out. The outcome is therefore code 1 with rows 0 and 2, in table order.
void TestUpdateDialog::applyChosenRows()
{
    QUpdateDialog dialog(nullptr, {answered(1, "5", "6"), answered(0, "0.64a", "0.64a"), answered(2, "1", "2")}, {});
    dialog.show();
    dialog.applyButton()->click();
    // The base class is named because result(QList<int> &) in QUpdateDialog hides
    // QDialog::result(). One gives the accept or reject code, the other what was asked for.
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    QList<int> rows;
    QCOMPARE(dialog.result(rows), 1);
    QCOMPARE(rows, (QList<int>{0, 2}));
}

// Refreshing one row closes the dialog as accepted, but with code 2 and that row alone. Row 0 is
// ticked from the start and must not slip into the list; rows 1 and 2 are alike, so only the
// clicked index tells them apart.
void TestUpdateDialog::readVersionOfRow()
{
    QUpdateDialog dialog(nullptr, {answered(1, "5", "6"), answered(2, "", ""), answered(2, "", "")}, {});
    dialog.show();
    cell(dialog, 2, 1)->button()->click();
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    QList<int> rows;
    QCOMPARE(dialog.result(rows), 2);
    QCOMPARE(rows, QList<int>{2});
}

// Code 0 is also what an undecided dialog gives, so callers can treat both as nothing to do, even
// though row 0 is still ticked.
void TestUpdateDialog::cancel()
{
    QUpdateDialog dialog(nullptr, {answered(1, "5", "6")}, {});
    dialog.show();
    dialog.cancelButton()->click();
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Rejected));
    QList<int> rows;
    QCOMPARE(dialog.result(rows), 0);
}

void TestUpdateDialog::changeList()
{
    ScriptedPrompt prompt;
    QString shown;
    QString html;
    QString title;
    // The callback copies the texts out and leaves the checks for later, since QCOMPARE returns
    // without a value and can't stand in a lambda that returns int. The HTML is taken as well
    // because plain text loses the label colours.
    prompt.answerDialog([&](QDialog *d) {
        auto *changes = qobject_cast<QUpdateChangesDialog *>(d);
        if (changes) {
            shown = changes->textView()->toPlainText();
            html = changes->textView()->toHtml();
            title = changes->windowTitle();
        }
        return int(QDialog::Accepted);
    });
    Part part = answered(1, "5", "6", 1);
    // The first character of a line picks its label and is dropped. The empty line vanishes, a
    // lone "!" gives a label with nothing after it, and "план" has no marker and stays unlabelled,
    // so seven lines become six.
    part.whatsNew = QStringLiteral("+Новая функция\n\n!\nплан\n*x\n-y\n?z");
    QUpdateDialog dialog(nullptr, {part}, {});
    cell(dialog, 0, 2)->button()->click();
    QCOMPARE(prompt.askedDialogs(), QStringList{QStringLiteral("QUpdateChangesDialog")});
    QCOMPARE(shown, QStringLiteral("Добавлено:Новая функция\nИсправлено:\nплан\nИзменено:x\nУдалено:y\nПрочее:z"));
    QVERIFY(html.contains(QStringLiteral("#008000"))); // green label
    QVERIFY(html.contains(QStringLiteral("#ff8c00"))); // DarkOrange label
    // Its frame names it, not the program.
    QCOMPARE(title, QStringLiteral("Список изменений"));
}

void TestUpdateDialog::changeListIsPlainText()
{
    const QString evil = QStringLiteral("+<b>bold</b><img src=\"file:///etc/passwd\"><a href=\"x\">y</a>");
    // The second line has no marker and must keep its "&amp;" as typed; a view that parsed HTML
    // would show a bare ampersand.
    QUpdateChangesDialog dialog(nullptr, QStringLiteral("Список изменений"), {evil, QStringLiteral("&amp;")});
    QCOMPARE(dialog.textView()->toPlainText(), QStringLiteral("Добавлено:") + evil.mid(1) + QStringLiteral("\n&amp;"));
    QVERIFY(!dialog.textView()->toHtml().contains(QStringLiteral("<img")));
    QVERIFY(dialog.textView()->isReadOnly());
}

// Whatever the server sends as a version or a change list, the dialog keeps
// to a 1280x720 screen with its buttons on it, shows each text cut and
// elided (the kept part in a tooltip, as text), and the change list lays
// out no more than a person reads.
void TestUpdateDialog::longServerTexts_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("whatsNew");
    QTest::addColumn<bool>("elided");
    QTest::addColumn<int>("changeLines"); // lines the change list shows, "…" included

    QTest::newRow("version of 100 kB") << QString(100000, QLatin1Char('7')) << "+a" << true << 1;
    // Few characters, but wide ones: the text must be elided by its drawn width, not just by its
    // length.
    QTest::newRow("version of 52 characters") << QString(52, QLatin1Char('W')) << "+a" << true << 1;
    QTest::newRow("short version") << "6.1" << "+a\n-b" << false << 2;
    QTest::newRow("markup and a line break in a version")
        << QStringLiteral("<img src=\"file:///etc/passwd\"><b>6</b>\n7777777777777777777") << "+a" << true << 1;
    QTest::newRow("change list of 900 kB in one line")
        << "6" << QStringLiteral("+") + QString(900000, QLatin1Char('y')) << false << 1;
    // A character of two units where a line is cut: kept whole or left out.
    QTest::newRow("change line with a pair at its bound")
        << "6" << QStringLiteral("+") + QString(498, QLatin1Char('y')) + QString::fromUcs4(U"\U0001F600") + "yyy"
        << false << 1;
    QString many;
    for (int i = 0; i < 100000; ++i)
        many += QStringLiteral("*change %1\n").arg(i);
    // One line more than maxLines is expected, as the cut is told by a closing line with "…".
    QTest::newRow("change list of 100000 lines") << "6" << many << false << QUpdateChangesDialog::maxLines + 1;
}

void TestUpdateDialog::longServerTexts()
{
    QFETCH(QString, version);
    QFETCH(QString, whatsNew);
    QFETCH(bool, elided);
    Part part = answered(1, "5", version, 2, 4096);
    part.whatsNew = whatsNew;
    QUpdateDialog dialog(nullptr, {part, answered(0, "0.64a", "0.65")}, {});
    dialog.show();
    // Sizes and positions are final only once the window is laid out and exposed, so all geometry
    // checks come after this.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // That leaves 1264x640 for the dialog.
    const QSize room = QSize(1280, 720) - QSize(16, 80); // less a frame and a task bar
    QVERIFY2(dialog.width() <= room.width() && dialog.height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
    // A long text mustn't raise the smallest width either, or the user couldn't shrink the window
    // to fit.
    QVERIFY(dialog.minimumSizeHint().width() <= room.width());
    for (QPushButton *button : {dialog.applyButton(), dialog.cancelButton()}) {
        QVERIFY(button->isVisible());
        // A button's own geometry is relative to its direct parent, so its corner is mapped to the
        // dialog before the two rectangles are compared.
        const QRect inDialog(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        QVERIFY2(dialog.rect().contains(inDialog), qPrintable(button->text()));
    }

    QVersionWidget *latest = cell(dialog, 0, 2);
    const QLabel *label = latest->textLabel();
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The limit is counted in average characters of the label's font, with two more as slack, so
    // it holds for whatever font is in use.
    QVERIFY(label->width() <= label->fontMetrics().averageCharWidth() * (QVersionWidget::maxShownWidth + 2));
    QVERIFY(!label->text().contains(QLatin1Char('\n')));
    if (elided) {
        QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
        // text() is the kept version, capped by length with one more character for the ellipsis,
        // while the label may show still less of it. Eight leading characters are enough to prove
        // it comes from the server's text.
        QVERIFY(latest->text().size() <= QVersionWidget::maxTextLength + 1);
        QVERIFY(version.startsWith(latest->text().left(8)));
        // The tooltip shows the kept text as text: escaped, never an image.
        QVERIFY(label->toolTip().contains(latest->text().left(8).toHtmlEscaped()));
        QVERIFY(!label->toolTip().contains(QStringLiteral("<img")));
    } else {
        QCOMPARE(label->text(), version);
        QVERIFY(label->toolTip().isEmpty());
    }

    ScriptedPrompt prompt;
    QStringList shown;
    int characters = -1;
    prompt.answerDialog([&](QDialog *d) {
        auto *changes = qobject_cast<QUpdateChangesDialog *>(d);
        if (!changes)
            return int(QDialog::Rejected);
        // The callback stands in for the modal run, so it shows the dialog itself to force a real
        // layout.
        changes->show(); // laid out as the user would see it
        if (!QTest::qWaitForWindowExposed(changes))
            return int(QDialog::Rejected);
        shown = changes->textView()->toPlainText().split(QLatin1Char('\n'));
        characters = changes->textView()->document()->characterCount();
        return int(QDialog::Accepted);
    });
    latest->button()->click();
    QCOMPARE(prompt.askedDialogs(), QStringList{QStringLiteral("QUpdateChangesDialog")});
    // This check must precede the bounds below: if the callback gave up, shown is empty and fails
    // here, while characters would still be -1 and pass its upper limit.
    QTEST(int(shown.size()), "changeLines");
    // The 16 extra characters per line leave room for the label and the ellipsis.
    QVERIFY(characters <= QUpdateChangesDialog::maxLines * (QUpdateChangesDialog::maxLineLength + 16));
    for (const QString &line : qAsConst(shown)) {
        QVERIFY(line.size() <= QUpdateChangesDialog::maxLineLength + 16);
        QVERIFY2(line.isValidUtf16(), "half a character");
    }
    // Only the two huge change lists get here. The single long line ends in "…" itself; the list
    // of 100000 lines has it as its last line.
    if (whatsNew.size() > 100000)
        QCOMPARE(shown.last().right(1), QString(QChar(0x2026)));
}

// A part whose answer was refused says why where its latest version would be.
void TestUpdateDialog::failedCheckSaysWhy()
{
    Part part = answered(1, "5", "");
    // Overrides the answered status, so the reason in checkError is used. The cell still reads as
    // unknown and the reason goes to its tooltip word for word.
    part.checkStatus = 2;
    part.checkError = QStringLiteral("Ответ сервера обновлений сжат, а сжатие не запрашивалось.");
    QUpdateDialog dialog(nullptr, {part}, {});
    QCOMPARE(cell(dialog, 0, 2)->textLabel()->text(), QStringLiteral("Неизвестно"));
    QCOMPARE(cell(dialog, 0, 2)->textLabel()->toolTip(), part.checkError);
}

void TestUpdateDialog::checkNote_data()
{
    QTest::addColumn<QList<Part>>("parts");
    QTest::addColumn<QString>("note"); // empty: none shown

    const QString refused = QStringLiteral("Сервер обновлений не принимает соединения.");
    const QString silent = QStringLiteral("Сервер обновлений не ответил за 30 с.");
    auto failed = [](int kind, const QString &why) {
        Part p = makePart(kind, kind == 0 ? QStringLiteral("0.64a") : QStringLiteral("5"));
        p.checkStatus = 2;
        p.checkError = why;
        return p;
    };
    // Keeps the status makePart() gives, neither answered nor failed. Such a part must not count
    // either way: beside two failures the note still says that nothing was received.
    Part unasked = makePart(2, QString(), 1, 0x60, 7);

    QTest::newRow("every part answered") << QList<Part>{answered(0, "0.64a", "0.64a"), answered(1, "5", "6")}
                                         << QString();
    QTest::newRow("nothing asked") << QList<Part>{unasked} << QString();
    QTest::newRow("every part failed alike")
        << QList<Part>{failed(0, refused), failed(1, refused), unasked}
        << QStringLiteral("Сведения об обновлениях не получены. ") + refused;
    // The opening sentence depends on whether any part was answered: here one was, so the note
    // speaks of some components only. The causes follow it.
    QTest::newRow("one of two failed")
        << QList<Part>{answered(0, "0.64a", "0.65"), failed(1, silent)}
        << QStringLiteral("Сведения об обновлениях получены не для всех компонентов. ") + silent;
    // Three failures with two different reasons give two sentences, in the order of the parts that
    // first had them, joined by a space.
    QTest::newRow("two causes, each told once")
        << QList<Part>{failed(0, silent), failed(1, refused), failed(2, refused)}
        << QStringLiteral("Сведения об обновлениях не получены. ") + silent + QLatin1Char(' ') + refused;
    // An empty reason is replaced by a general sentence, so the note never ends after its opening.
    QTest::newRow("failed without words") << QList<Part>{failed(1, QString())}
                                          << QStringLiteral("Сведения об обновлениях не получены. Не удалось "
                                                            "связаться с сервером обновлений.");
}

// The note above the rows tells why the check brought nothing, once per
// cause; it is out of sight when there is nothing to tell.
void TestUpdateDialog::checkNote()
{
    QFETCH(QList<Part>, parts);
    QFETCH(QString, note);

    QUpdateDialog dialog(nullptr, parts, {});
    // The dialog isn't shown here either, so isHidden() is the usable test. The text is compared
    // only when a note is due; a hidden label may hold anything.
    QCOMPARE(dialog.checkNote()->isHidden(), note.isEmpty());
    if (!note.isEmpty())
        QCOMPARE(dialog.checkNote()->text(), note);
}

// The moc file is included after the class because a Q_OBJECT class defined in a source file needs
// its generated code in the same unit.
PORTIVO_TEST(TestUpdateDialog)
#include "tst_updatedialog.moc"
