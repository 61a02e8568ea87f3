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
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

QVersionWidget *cell(QUpdateDialog &d, int row, int column)
{
    return qobject_cast<QVersionWidget *>(d.table()->cellWidget(row, column));
}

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

static void initDialogImages()
{
    Q_INIT_RESOURCE(images);
}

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

    QTest::newRow("same version") << answered(1, "5", "5", 3) << false << false << "5" << false << "5" << false
                                  << true << "Обновление не нужно";
    QTest::newRow("installed unknown") << answered(2, "", "9", 2) << false << false << "Неизвестно" << true << "9"
                                       << true << true << "Обновление не нужно";
    QTest::newRow("latest unknown") << answered(1, "5", "") << false << false << "5" << false << "Неизвестно"
                                    << false << false << "Неизвестно";
    QTest::newRow("level 0") << answered(1, "5", "6", 0) << true << true << "5" << false << "6" << true << true
                             << "Обновление не нужно";
    QTest::newRow("level 1") << answered(1, "5", "6", 1) << true << true << "5" << false << "6" << true << true
                             << "Рекомендуемое обновление";
    QTest::newRow("level 2") << answered(1, "5", "6", 2) << true << true << "5" << false << "6" << true << true
                             << "Важное обновление";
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
    QTEST(check->isEnabled(), "enabled");
    QTEST(check->isChecked(), "checked");
    QVersionWidget *current = cell(dialog, 0, 1);
    QVersionWidget *latest = cell(dialog, 0, 2);
    QTEST(current->textLabel()->text(), "currentText");
    QCOMPARE(current->textLabel()->textFormat(), Qt::PlainText);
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
    QTest::newRow("1048575") << 1048575 << "1024.00 КБайт";
    QTest::newRow("1048576") << 1048576 << "1.00 МБайт";
    QTest::newRow("-1") << -1 << "4096.00 МБайт";
}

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
    prompt.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    for (const QList<Part> &parts : {QList<Part>{}, QList<Part>{answered(1, "5", "6")}}) {
        QUpdateDialog dialog(nullptr, parts, {});
        if (!parts.isEmpty())
            dialog.rowCheckBox(0)->setChecked(false);
        dialog.show();
        dialog.applyButton()->click();
        QVERIFY(dialog.isVisible());
        QList<int> rows{42};
        QCOMPARE(dialog.result(rows), 0);
        QVERIFY(rows.isEmpty());
    }
    QCOMPARE(prompt.asked().size(), 2);
    QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(prompt.asked().at(0).question.text,
             QStringLiteral("Не выбрано ни одного из компонентов системы для обновления"));
}

void TestUpdateDialog::applyChosenRows()
{
    QUpdateDialog dialog(nullptr, {answered(1, "5", "6"), answered(0, "0.64a", "0.64a"), answered(2, "1", "2")}, {});
    dialog.show();
    dialog.applyButton()->click();
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    QList<int> rows;
    QCOMPARE(dialog.result(rows), 1);
    QCOMPARE(rows, (QList<int>{0, 2}));
}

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
    prompt.answerDialog([&](QDialog *d) {
        auto *changes = qobject_cast<QUpdateChangesDialog *>(d);
        if (changes) {
            shown = changes->textView()->toPlainText();
            html = changes->textView()->toHtml();
        }
        return int(QDialog::Accepted);
    });
    Part part = answered(1, "5", "6", 1);
    part.whatsNew = QStringLiteral("+Новая функция\n\n!\nплан\n*x\n-y\n?z");
    QUpdateDialog dialog(nullptr, {part}, {});
    cell(dialog, 0, 2)->button()->click();
    QCOMPARE(prompt.askedDialogs(), QStringList{QStringLiteral("QUpdateChangesDialog")});
    QCOMPARE(shown, QStringLiteral("Добавлено:Новая функция\nИсправлено:\nплан\nИзменено:x\nУдалено:y\nПрочее:z"));
    QVERIFY(html.contains(QStringLiteral("#008000"))); // green label
    QVERIFY(html.contains(QStringLiteral("#ff8c00"))); // DarkOrange label
}

void TestUpdateDialog::changeListIsPlainText()
{
    const QString evil = QStringLiteral("+<b>bold</b><img src=\"file:///etc/passwd\"><a href=\"x\">y</a>");
    QUpdateChangesDialog dialog(nullptr, QStringLiteral("Список изменений"), {evil, QStringLiteral("&amp;")});
    QCOMPARE(dialog.textView()->toPlainText(), QStringLiteral("Добавлено:") + evil.mid(1) + QStringLiteral("\n&amp;"));
    QVERIFY(!dialog.textView()->toHtml().contains(QStringLiteral("<img")));
    QVERIFY(dialog.textView()->isReadOnly());
}

PORTIVO_TEST(TestUpdateDialog)
#include "tst_updatedialog.moc"
