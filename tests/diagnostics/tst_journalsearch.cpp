#include "common/diagnosticstesthooks.h"
#include "common/testregistry.h"
#include "journalrig.h"

#include "configs/qconfigregistry.h"
#include "diagnostics/qfilterdialog.h"

#include "ui_mainwindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace journalrig;

namespace {

const QString powerOff = QStringLiteral("01.03.24 12:00 : Отключение питания блока управления");
const QString other1 = QStringLiteral("Через 50 сек. : Сжатие журнала");
const QString hit1 = QStringLiteral("Через 40 сек. : Запись пульта №77(Tessel)(USB-stick №5)");
const QString other2 = QStringLiteral("Через 30 сек. : Сервисный доступ к блоку управления");
const QString hit2 = QStringLiteral("Через 20 сек. : Удаление ПУЛЬТА №77(Tessel)(USB-stick №5)");
const QString powerOn = QStringLiteral("Включение питания блока управления");
const QString other3 = QStringLiteral("За 10 сек. : Сжатие журнала");
const QString status = QStringLiteral("Журнал прочитан полностью, 01-03-24 12:00:00");
const QString versions = QStringLiteral(
    "Текущие версии программного обеспечения: Portivo v.0.64a; USB-stick v.1.2.3.4; Tessel 4730 v.5.6.7.8;");

} // namespace

class TestJournalSearch : public QObject
{
    Q_OBJECT

private slots:
    void dialogWidgets()
    {
        QFilterDialog dialog(nullptr, QStringLiteral("Поиск"), QStringLiteral("С питанием"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Поиск"));
        QVERIFY(!dialog.checkBox()->isHidden());
        QCOMPARE(dialog.checkBox()->text(), QStringLiteral("С питанием"));
        QCOMPARE(dialog.applyButton()->text(), QStringLiteral("Применить"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Отмена"));
        dialog.setText(QStringLiteral("пульт 77"));
        QCOMPARE(dialog.text(), QStringLiteral("пульт 77"));
        QCOMPARE(dialog.lineEdit()->selectedText(), QStringLiteral("пульт 77"));
        dialog.setChecked(true);
        QVERIFY(dialog.isChecked());

        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.applyButton()->click();
        dialog.cancelButton()->click();
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(rejected.size(), 1);

        QFilterDialog plain(nullptr, QStringLiteral("Поиск"), QString());
        QVERIFY(plain.checkBox()->isHidden());
    }

    void search_data()
    {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("withPower");
        QTest::addColumn<QStringList>("shown");

        const QStringList one{powerOff, other1, hit1, other2, powerOn, other3, status, versions};
        QTest::newRow("power events around the hit")
            << one << QStringLiteral("пульт 77") << true << QStringList{powerOff, hit1, powerOn, status, versions};
        QTest::newRow("hit alone without the box")
            << one << QStringLiteral("ПУЛЬТ 77") << false << QStringList{hit1, status, versions};
        QTest::newRow("two hits in one power period")
            << QStringList{powerOff, hit1, other2, hit2, powerOn, other3, status, versions}
            << QStringLiteral("пульт №77") << true << QStringList{powerOff, hit1, hit2, powerOn, status, versions};
        QTest::newRow("power-on far below the hit")
            << QStringList{hit1, other1, other2, other3, other1, powerOn, status, versions}
            << QStringLiteral("77") << true << QStringList{hit1, powerOn, status, versions};
        QTest::newRow("a power-off hit is shown once")
            << QStringList{other1, powerOff, other2, powerOn, status, versions} << QStringLiteral("отключение")
            << true << QStringList{powerOff, status, versions};
        QTest::newRow("nearest newer power-off not yet shown")
            << QStringList{powerOff, other1, powerOff + QStringLiteral(" 2"), hit1, powerOn, hit2, status, versions}
            << QStringLiteral("пульт") << true
            << QStringList{powerOff + QStringLiteral(" 2"), hit1, powerOn, hit2, status, versions};
        QTest::newRow("no hit keeps status and versions")
            << one << QStringLiteral("нет такого") << true << QStringList{status, versions};
        QTest::newRow("two spaces: every line once") << one << QStringLiteral("  ") << true << one;
        QTest::newRow("the status line as a hit, shown once")
            << one << QStringLiteral("прочитан") << false << QStringList{status, versions};
    }

    void search()
    {
        QFETCH(QStringList, journal);
        QFETCH(QString, words);
        QFETCH(bool, withPower);
        QFETCH(QStringList, shown);

        Rig rig;
        showJournal(rig, journal);
        DialogAnswer seen;
        answerSearch(rig, words, withPower, &seen);

        QVERIFY(rig->diagnostics().filter_journal_from_device());
        QCOMPARE(rig.prompt.askedDialogs(), QStringList{QStringLiteral("QFilterDialog")});
        QCOMPARE(seen.title, QStringLiteral("Поиск по журналу событий"));
        QCOMPARE(seen.boxText, QStringLiteral("Отображать события включения/отключения питания"));
        QVERIFY(seen.presetChecked);
        QCOMPARE(seen.preset, QString());

        QCOMPARE(rig.shownLines(), shown);
        QCOMPARE(rig->diagnostics().journal_lines(), journal);
        QCOMPARE(rig->diagnostics().journal_search_text(), words);
        QVERIFY(!rig.ui()->toolButton_clearJournalFilter->isHidden());
    }

    // The keywords are the user's: shown as typed, markup and spaces included.
    void headerShowsTheKeywords()
    {
        Rig rig;
        showJournal(rig, {hit1, status, versions}, QStringLiteral("Двор & сад"));
        QCOMPARE(rig.ui()->label_journal->text(), QStringLiteral("<h3>Журнал блока управления 'Двор &amp; сад'</h3>"));

        answerSearch(rig, QStringLiteral("<b>77</b>  x"), true);
        QVERIFY(rig->diagnostics().filter_journal_from_device());
        QCOMPARE(rig.ui()->label_journal->text(),
                 QStringLiteral("<h3>Журнал блока управления 'Двор &amp; сад', поиск по "
                                "'&lt;b&gt;77&lt;/b&gt;&nbsp;&nbsp;x'</h3>"));

        rig->diagnostics().unfilter_journal_from_device();
        QCOMPARE(rig.ui()->label_journal->text(), QStringLiteral("<h3>Журнал блока управления 'Двор &amp; сад'</h3>"));
    }

    void resetBringsBackTheJournal()
    {
        const QStringList journal{powerOff, other1, hit1, powerOn, status, versions};
        Rig rig;
        showJournal(rig, journal);
        answerSearch(rig, QStringLiteral("77"), false);
        QVERIFY(rig->diagnostics().filter_journal_from_device());
        QCOMPARE(rig.shownLines().size(), 3);

        rig->diagnostics().unfilter_journal_from_device();
        QCOMPARE(rig.shownLines(), journal);
        QVERIFY(rig.ui()->toolButton_clearJournalFilter->isHidden());
        QCOMPARE(rig->diagnostics().journal_search_text(), QStringLiteral("77"));

        // The next search starts from the stored keywords.
        DialogAnswer seen;
        answerSearch(rig, QStringLiteral("77"), true, &seen);
        QVERIFY(rig->diagnostics().filter_journal_from_device());
        QCOMPARE(seen.preset, QStringLiteral("77"));
        QCOMPARE(rig.shownLines(), (QStringList{powerOff, hit1, powerOn, status, versions}));
    }

    void cancelledSearchChangesNothing()
    {
        Rig rig;
        showJournal(rig, {powerOff, hit1, powerOn, status, versions});
        answerSearch(rig, QStringLiteral("77"), false);
        QVERIFY(rig->diagnostics().filter_journal_from_device());
        const QStringList before = rig.shownLines();
        const QString header = rig.ui()->label_journal->text();

        answerSearch(rig, QStringLiteral("другое"), true, nullptr, QDialog::Rejected);
        QVERIFY(!rig->diagnostics().filter_journal_from_device());
        QCOMPARE(rig.shownLines(), before);
        QCOMPARE(rig.ui()->label_journal->text(), header);
        QCOMPARE(rig->diagnostics().journal_search_text(), QStringLiteral("77"));
        QVERIFY(!rig.ui()->toolButton_clearJournalFilter->isHidden());
    }

    void emptyKeywordsShowEverything()
    {
        const QStringList journal{powerOff, hit1, powerOn, status, versions};
        Rig rig;
        showJournal(rig, journal);
        answerSearch(rig, QStringLiteral("77"), false);
        QVERIFY(rig->diagnostics().filter_journal_from_device());

        answerSearch(rig, QString(), true);
        QVERIFY(rig->diagnostics().filter_journal_from_device());
        QCOMPARE(rig.shownLines(), journal);
        QCOMPARE(rig->diagnostics().journal_search_text(), QString());
        QVERIFY(rig.ui()->toolButton_clearJournalFilter->isHidden());
        QCOMPARE(rig.ui()->label_journal->text(), QStringLiteral("<h3>Журнал блока управления 'Ворота'</h3>"));

        DialogAnswer seen;
        answerSearch(rig, QString(), true, &seen);
        QVERIFY(rig->diagnostics().filter_journal_from_device());
        QCOMPARE(seen.preset, QString());
    }

    // The unit shown was deleted: neither search nor reset touch the view.
    void noUnitNoSearch()
    {
        Rig rig;
        DiagnosticsTestHooks::setJournal(rig->diagnostics(), 0, QStringList{hit1, status});
        rig.ui()->listWidget_journal->addItem(QStringLiteral("строка"));
        rig.ui()->toolButton_clearJournalFilter->show();

        QVERIFY(rig->diagnostics().filter_journal_from_device());
        QVERIFY(rig.prompt.askedDialogs().isEmpty());
        rig->diagnostics().unfilter_journal_from_device();
        QVERIFY(rig.ui()->toolButton_clearJournalFilter->isHidden());
        QCOMPARE(rig.shownLines(), QStringList{QStringLiteral("строка")});
    }
};

PORTIVO_TEST(TestJournalSearch)
#include "tst_journalsearch.moc"
