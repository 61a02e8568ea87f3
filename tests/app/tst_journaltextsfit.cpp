// Texts of the control and journal tabs on the small screens installers'
// laptops have (the first window on 1280x720 and 1366x768), in every
// language: the RC table's column titles whole from the start, the journal
// search dialog wide enough for its title, and a journal line too long for
// the list readable whole.

#include "common/diagnosticstesthooks.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "mainwindowrig.h"
#include "programlanguage.h"

#include "widgets/quserprompt.h"
#include "common/scriptedprompt.h"
#include "configs/qconfigregistry.h"
#include "diagnostics/qfilterdialog.h"
#include "model/qexedeviceconfiguration.h"
#include "remotes/qrctablewidget.h"

#include "ui_mainwindow.h"
#include "remotes/remotecontrols.h"
#include "common/shelltesthooks.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

QList<QRemoteControl> remotes()
{
    return {QRemoteControl(77, 1, QStringLiteral("Вера"), true, 0, 2, 0),
            QRemoteControl(1001, 2, QStringLiteral("Анна"), false, 0, 2, 0),
            QRemoteControl(4294967295u, 65535, QStringLiteral("Борис"), true, 0, 3, 0)};
}

// The width a title bar needs for the title in the given font, with room
// for the window's icon and buttons.
int titleBarWidth(const QWidget *dialog)
{
    QFont font = dialog->font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(dialog->windowTitle())
           + 4 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
}

// The header's text as the style draws it in the section: elided to the
// label's room beside the sort mark, bold when the section is highlighted.
QString headerTextShown(const QHeaderView &header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.section = section;
    option.text = header.model()->headerData(section, Qt::Horizontal).toString();
    option.rect = QRect(0, 0, header.sectionSize(section), header.height());
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
        option.sortIndicator = header.sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                 : QStyleOptionHeader::SortUp;
    QFont font = header.font();
    const QItemSelectionModel *selection = header.selectionModel();
    if (header.highlightSections() && selection && selection->columnIntersectsSelection(section, QModelIndex()))
        font.setBold(true);
    const QRect label = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
    return QFontMetrics(font).elidedText(option.text, Qt::ElideRight, label.width());
}

} // namespace

class TestJournalTextsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_program.isValid());
        QVERIFY(copyBuiltTranslations(m_program.path()));
        MainWindow::setApplicationFolder(m_program.path());
    }
    void cleanupTestCase() { MainWindow::setApplicationFolder(QString()); }

    void textsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const QString &language : {QStringLiteral("Русский"), QStringLiteral("English"),
                                        QStringLiteral("Polski"), QStringLiteral("Українська")})
            for (const QSize &size : {QSize(1200, 640), QSize(1200, 688)})
                QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
    }

    void textsWhole()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);

        MainWindowRig rig;
        rig.settings()->setValue("/Settings/language", language);
        MainWindowUnderTest *w = rig.create();
        ShellTestHooks::quitWithoutPrompts(*w) = true;
        form(w)->tabWidget->setCurrentIndex(0);
        w->show();
        w->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->size(), size);

        // The column titles, before any row is selected, once the buttons
        // beside the table for a stick's set have taken their room.
        w->stick().modem().setConnected(true);
        w->stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
        w->configs().set_data_source(DATA_SOURCE_MODEM);
        w->remotes().fill_rc_table(DATA_SOURCE_MODEM, remotes());
        QVERIFY(form(w)->pushButton_addDev->isVisible());
        QTest::qWait(50);
        QHeaderView *header = w->remotes().table()->horizontalHeader();
        int total = 0;
        for (int column = 0; column < QRCTableWidget::ColumnIndex; ++column)
            total += header->sectionSize(column);
        // All of them in the table's width, or within reach of its scroll bar.
        const int room = w->remotes().table()->viewport()->width();
        QTRY_VERIFY2_WITH_TIMEOUT(total <= room || w->remotes().table()->horizontalScrollBar()->isVisible(),
                                  qPrintable(QStringLiteral("%1 px of columns in %2").arg(total).arg(room)), 2000);
        QStringList cut;
        for (int column = 0; column < QRCTableWidget::ColumnIndex; ++column) {
            const QString shown = headerTextShown(*header, column);
            const QString text = w->remotes().table()->horizontalHeaderItem(column)->text();
            if (shown != text)
                cut << QStringLiteral("'%1' as '%2'").arg(text, shown);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

        // The search dialog, as the journal's button opens it.
        auto *unit = new QExeDeviceConfiguration(0, QStringLiteral("Ворота"));
        ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV,
                                             std::unique_ptr<QExeDeviceConfiguration>(unit));
        const QString longLine = QStringLiteral("01.03.24 12:00 : Запись пульта №77(Tessel; Владелец: ")
                                 + QString(400, QChar(0x0416)) + QStringLiteral(" конец)(USB-stick №5)");
        // The list sizes its rows by the first one: a long line further down
        // is what a real journal holds.
        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines << QStringLiteral("Включение питания блока управления");
        lines[5] = longLine;
        DiagnosticsTestHooks::setJournal(w->diagnostics(), 0, lines);
        w->diagnostics().unfilter_journal_from_device();

        ScriptedPrompt prompt;
        QString title;
        int width = 0;
        int needed = 0;
        prompt.answerDialog([&](QDialog *dialog) {
            dialog->show();
            if (QTest::qWaitForWindowExposed(dialog)) {
                title = dialog->windowTitle();
                width = dialog->width();
                needed = titleBarWidth(dialog);
            }
            return int(QDialog::Rejected);
        });
        w->diagnostics().filter_journal_from_device();
        QVERIFY(!title.isEmpty());
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("'%1' in %2 of %3 px").arg(title).arg(width).arg(needed)));

        // The long line: the whole of it in its tooltip.
        form(w)->tabWidget->setCurrentWidget(form(w)->tab_journal);
        QListWidget *list = form(w)->listWidget_journal;
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 2000);
        QCOMPARE(list->count(), lines.size());
        QListWidgetItem *item = list->item(5);
        // The list lays its rows out in batches.
        QTRY_COMPARE_WITH_TIMEOUT(list->itemAt(list->visualItemRect(item).center()), item, 2000);
        const QRect rect = list->visualItemRect(item);
        QVERIFY(list->fontMetrics().horizontalAdvance(longLine) > list->viewport()->width());
        const bool scrolls = list->horizontalScrollBar()->maximum() > 0;
        QHelpEvent help(QEvent::ToolTip, rect.center(), list->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(list->viewport(), &help);
        const QString tip =
            QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
        QToolTip::hideText();
        QVERIFY2(scrolls || tip == longLine, qPrintable(tip.left(80)));
        // A line shown whole has no tooltip of this kind.
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2000);
        const QRect shortRect = list->visualItemRect(list->item(0));
        QHelpEvent shortHelp(QEvent::ToolTip, shortRect.center(), list->viewport()->mapToGlobal(shortRect.center()));
        QApplication::sendEvent(list->viewport(), &shortHelp);
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
        w->close();
    }

private:
    QTemporaryDir m_program;
};

PORTIVO_TEST(TestJournalTextsFit)
#include "tst_journaltextsfit.moc"
