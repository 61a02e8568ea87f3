// The parameters tab at the window sizes people start with: every text of
// the table (row names, column header, the editors' ranges, values, units and
// entries) and of the buttons beside it is shown whole, in every language.

#include "common/configurationstesthooks.h"
#include "configs/parameterview.h"
#include "common/testregistry.h"
#include "mainwindowrig.h"
#include "programlanguage.h"

#include "configs/qconfigregistry.h"
#include "configs/qpropertywidget.h"
#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"

#include "ui_mainwindow.h"
#include "common/shelltesthooks.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QPropertyWidget *editor(const MainWindow &w, int row)
{
    return qobject_cast<QPropertyWidget *>(form(w)->tableProperties->cellWidget(row, 0));
}

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Where a widget is cut: empty when its whole rectangle lies inside every
// ancestor up to the window and inside the window itself.
QString clipped(const QWidget *widget)
{
    const QWidget *window = widget->window();
    const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (!QRect(p->mapTo(window, QPoint(0, 0)), p->size()).contains(rect))
            return QStringLiteral("%1 cut by %2").arg(nameOf(widget), nameOf(p));
    }
    if (!window->rect().contains(rect))
        return QStringLiteral("%1 outside the window").arg(nameOf(widget));
    return QString();
}

QString withoutTrailingTab(QString text)
{
    while (text.endsWith(QLatin1Char('\t')))
        text.chop(1);
    return text;
}

// The width a text needs, trailing blanks (a range's tab) left out.
int advance(const QFontMetrics &metrics, QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return metrics.horizontalAdvance(text);
}

void checkLabel(const QLabel *label, QStringList *cut)
{
    if (label->isHidden() || label->text().isEmpty())
        return;
    const int room = label->contentsRect().width();
    if (room < advance(label->fontMetrics(), label->text()))
        *cut << QStringLiteral("label '%1': %2 px for %3").arg(label->text()).arg(room).arg(advance(label->fontMetrics(), label->text()));
    const QString c = clipped(label);
    if (!c.isEmpty())
        *cut << c;
}

} // namespace

class TestParamsTabFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wholeTextsShown_data();
    void wholeTextsShown();
    void numbersFollowTheLanguage_data();
    void numbersFollowTheLanguage();

private:
    QTemporaryDir m_program;
};

void TestParamsTabFit::initTestCase()
{
    // The build's translations in a program folder of the test's own.
    QVERIFY(m_program.isValid());
    QVERIFY(copyBuiltTranslations(m_program.path()));
    MainWindow::setApplicationFolder(m_program.path());
}

void TestParamsTabFit::cleanupTestCase() { MainWindow::setApplicationFolder(QString()); }

void TestParamsTabFit::wholeTextsShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("extended"); // the extended interface: longer button texts, one more button
    for (const QString &language : {QStringLiteral("Русский"), QStringLiteral("English"), QStringLiteral("Polski"),
                                    QStringLiteral("Українська")}) {
        for (const QSize &size : {QSize(1200, 760), QSize(1280, 720)})
            for (const bool extended : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3%4")
                                             .arg(language)
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(extended ? QStringLiteral(" extended") : QString())))
                    << language << size << extended;
    }
}

void TestParamsTabFit::wholeTextsShown()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(bool, extended);

    MainWindowRig rig;
    rig.settings()->setValue("/Settings/language", language);
    rig.settings()->setValue("/Settings/extended_mode", extended);
    MainWindowUnderTest *w = rig.create();
    w->show();
    w->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->size(), size);
    form(w)->tabWidget->setCurrentIndex(1);
    // Connected to a stick as administrator, a set and a unit chosen: every
    // button of the tab has a source that shows it.
    ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_PARAMS,
                                         std::make_unique<QDeviceParamsConfiguration>(3, QStringLiteral("Набор"), 4));
    ConfigurationsTestHooks::registry(w->configs()).addConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV,
                                         std::make_unique<QExeDeviceConfiguration>(5, QStringLiteral("Ворота")));
    ConfigurationsTestHooks::registry(w->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 3);
    ConfigurationsTestHooks::registry(w->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_EXEDEV, 5);
    w->stick().modem().setConnected(true);
    w->stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
    ConfigurationsTestHooks::dataSource(w->configs()) = DATA_SOURCE_MODEM;

    // The widest looks: the combo's longest entry, long values, an unknown one.
    QDeviceParamsConfiguration set(3, QStringLiteral("Набор"), 4);
    set.setValue(15, QByteArray(1, char(3)));
    set.setValue(16, QByteArray(1, char(59)));
    set.setValue(17, QByteArray(1, char(180)));

    QTableWidget *table = form(w)->tableProperties;
    QHeaderView *names = table->verticalHeader();
    QHeaderView *top = table->horizontalHeader();
    QSet<QString> buttonsSeen;
    for (const int kind : {int(DATA_SOURCE_EXEDEV), int(DATA_SOURCE_MODEM)}) {
        w->configs().parameter_view().show_params_config(kind, set);
        QApplication::processEvents();
        QCOMPARE(table->rowCount(), 4);
        QStringList cut;

        // No part of the table lies beyond its viewport.
        if (table->horizontalScrollBar()->maximum() > 0)
            cut << QStringLiteral("the table scrolls sideways");
        const int value = table->columnWidth(0);
        if (names->width() + value > table->contentsRect().width())
            cut << QStringLiteral("names %1 + values %2 wider than the table %3")
                       .arg(names->width()).arg(value).arg(table->contentsRect().width());
        const QString header = table->horizontalHeaderItem(0)->text();
        if (value < advance(top->fontMetrics(), header) + 2 * top->style()->pixelMetric(QStyle::PM_HeaderMargin))
            cut << QStringLiteral("column header '%1' in %2 px").arg(header).arg(value);

        const QString unknown = QCoreApplication::translate("QPropertyWidget", "Неизвестно");
        for (int row = 0; row < table->rowCount(); ++row) {
            // The name, wrapped onto the lines of its row, no word broken.
            const QString name = table->verticalHeaderItem(row)->text();
            const int margin = names->style()->pixelMetric(QStyle::PM_HeaderMargin);
            const QRect room(0, 0, names->width() - 2 * margin, names->sectionSize(row) - 2 * margin);
            const QRect needed = names->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, name);
            if (needed.width() > room.width() || needed.height() > room.height())
                cut << QStringLiteral("name '%1': %2x%3 px for %4x%5")
                           .arg(name).arg(room.width()).arg(room.height()).arg(needed.width()).arg(needed.height());

            QPropertyWidget *e = editor(*w, row);
            // Its parts side by side, none over another.
            const QList<QWidget *> parts = e->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            for (int i = 0; i < parts.size(); ++i)
                for (int j = i + 1; j < parts.size(); ++j)
                    if (parts.at(i)->isVisible() && parts.at(j)->isVisible()
                        && parts.at(i)->geometry().intersects(parts.at(j)->geometry()))
                        cut << QStringLiteral("editor of '%1': parts overlap").arg(name);
            const QString c = clipped(e);
            if (!c.isEmpty())
                cut << c;
            for (const QLabel *label : e->findChildren<QLabel *>())
                checkLabel(label, &cut);
            // What the unit label may yet say, once edited or unknown.
            if (e->unitLabel && e->unitLabel->width() < advance(e->unitLabel->fontMetrics(), unknown))
                cut << QStringLiteral("unit label of '%1' too narrow for the unknown text").arg(name);
            if (e->spinBox && e->spinBox->width() < e->spinBox->minimumSizeHint().width())
                cut << QStringLiteral("spin box of '%1': %2 of %3").arg(name).arg(e->spinBox->width()).arg(e->spinBox->minimumSizeHint().width());
            if (e->comboBox) {
                QStyleOptionComboBox option;
                option.initFrom(e->comboBox);
                const QRect field = e->comboBox->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                         QStyle::SC_ComboBoxEditField, e->comboBox);
                for (int i = 0; i < e->comboBox->count(); ++i)
                    if (advance(e->comboBox->fontMetrics(), e->comboBox->itemText(i)) > field.width())
                        cut << QStringLiteral("entry '%1' in %2 px").arg(e->comboBox->itemText(i)).arg(field.width());
            }
        }

        // The buttons beside the table at their size, inside the window.
        for (const QPushButton *button : form(w)->groupBox_params->findChildren<QPushButton *>()) {
            if (button->isHidden())
                continue;
            buttonsSeen.insert(button->objectName());
            if (button->width() < button->sizeHint().width())
                cut << QStringLiteral("button '%1': %2 px of %3").arg(button->text()).arg(button->width()).arg(button->sizeHint().width());
            const QString c = clipped(button);
            if (!c.isEmpty())
                cut << c;
        }
        checkLabel(form(w)->labelParamsTableSource, &cut);
        checkLabel(form(w)->label_exDevType, &cut);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("shown from %1:\n").arg(kind) + cut.join(QStringLiteral("\n"))));
    }
    QCOMPARE(buttonsSeen.size(), extended ? 5 : 4);
}

void TestParamsTabFit::numbersFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("box");   // the spin box of 1.5 s
    QTest::addColumn<QString>("value"); // the value beside it
    QTest::addColumn<QString>("range");

    QTest::newRow("English") << "English" << "1.50" << "1.5s" << "Range 0.5 - 3 s:";
    QTest::newRow("Russian") << "Русский" << "1,50" << "1,5сек." << "Диапазон 0,5 - 3 сек.:";
    QTest::newRow("Polish") << "Polski" << "1,50" << "1,5s" << "Zakres 0,5 - 3 s:";
    QTest::newRow("Ukrainian") << "Українська" << "1,50" << "1,5с" << "Діапазон 0,5 - 3 с:";
}

// The editors write numbers as the window's language does, not as the
// locale of the system (here one that writes a comma) would, and write them
// anew when the language is switched while they are shown.
void TestParamsTabFit::numbersFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, range);

    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });

    MainWindowRig rig;
    rig.settings()->setValue("/Settings/language", QStringLiteral("Русский"));
    MainWindowUnderTest *w = rig.create();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    form(w)->tabWidget->setCurrentIndex(1);
    QDeviceParamsConfiguration set(3, QStringLiteral("Набор"), 4);
    set.setValue(16, QByteArray(1, char(30))); // twentieths of a second
    w->configs().parameter_view().show_params_config(DATA_SOURCE_FILE, set);
    w->switch_to_language(language);
    QApplication::processEvents();

    QPropertyWidget *e = editor(*w, 1);
    QVERIFY(e && e->spinBox);
    QCOMPARE(e->spinBox->text(), box);
    QCOMPARE(e->unitLabel->text(), value);
    QCOMPARE(withoutTrailingTab(e->rangeLabel->text()), range);

    // Shown once more without a switch (a new set): the same.
    w->configs().parameter_view().show_params_config(DATA_SOURCE_FILE, set);
    e = editor(*w, 1);
    QCOMPARE(e->spinBox->text(), box);
    QCOMPARE(e->unitLabel->text(), value);
}

PORTIVO_TEST(TestParamsTabFit)
#include "tst_paramstabfit.moc"
