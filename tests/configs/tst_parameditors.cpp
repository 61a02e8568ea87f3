// The editors of a parameter set: one per parameter the set's device type
// has, each showing the set's value in the look of its descriptor, unknown
// where the value does not fit, and snapping user input to its steps.

#include "common/testregistry.h"
#include "configs/qpropertywidget.h"
#include "model/qdeviceparamsconfiguration.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using P = QDeviceParamsConfiguration;
using W = QPropertyWidget;

struct Editors
{
    QList<W *> list;
    ~Editors() { qDeleteAll(list); }
    W *at(quint16 index) const
    {
        for (W *w : list)
            if (w->paramIndex() == index)
                return w;
        return nullptr;
    }
};

// What the editor shows as its value: the unit label of a spin box, the
// label of the bool buttons, the chosen entry of a combo.
QString shownText(const W *w)
{
    switch (w->kind()) {
    case P::PARAM_KIND_SPIN:
        return w->unitLabel->text();
    case P::PARAM_KIND_BOOL:
        return w->valueLabel->text();
    case P::PARAM_KIND_COMBO:
        return w->comboBox->currentText();
    default:
        return QString();
    }
}

QString shownStyle(const W *w)
{
    switch (w->kind()) {
    case P::PARAM_KIND_SPIN:
        return w->unitLabel->styleSheet();
    case P::PARAM_KIND_BOOL:
        return w->valueLabel->styleSheet();
    case P::PARAM_KIND_COMBO:
        return w->comboBox->styleSheet();
    default:
        return QString();
    }
}

const QString green = QStringLiteral("QLabel { color : green; }");
const QString blue = QStringLiteral("QLabel { color : blue; }");
const QString red = QStringLiteral("QLabel { color : red; }");
const QString unknown = QStringLiteral("Неизвестно");

} // namespace

class TestParamEditors : public QObject
{
    Q_OBJECT

private slots:
    void oneEditorPerApplicableParameter_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("type 4") << 4 << QList<int>{15, 16, 17, 18};
        QTest::newRow("type 0") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        QTest::newRow("type 2") << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 9, 11, 12, 13};
        QTest::newRow("no type") << 255 << QList<int>{};
    }
    void oneEditorPerApplicableParameter()
    {
        QFETCH(int, deviceType);
        QFETCH(QList<int>, indexes);
        const P set(1, QStringLiteral("Набор"), deviceType);
        Editors e{set.createEditors()};
        QList<int> got;
        for (const W *w : e.list) {
            got.append(w->paramIndex());
            QCOMPARE(w->kind(), int(set.descriptors().at(w->paramIndex()).kind));
            QVERIFY(!w->parent());
            // A set without values shows every editor unknown.
            QCOMPARE(w->displayState(), int(W::DISPLAY_STATE_UNKNOWN));
            QCOMPARE(w->value(), 0);
        }
        QCOMPARE(got, indexes);
    }

    // Each case: one raw value in a set and what its editor shows.
    void showsTheSetsValue_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::addColumn<double>("box"); // what the spin box shows; -1: nothing

        const QByteArray none;
        auto hex = [](const char *h) { return QByteArray::fromHex(h); };
        QTest::newRow("combo entry 1") << 4 << 15 << hex("01") << 0 << 1 << QStringLiteral("Роллетный")
                                       << QStringLiteral("QComboBox { color : green; }") << 0.0;
        QTest::newRow("combo beyond its entries") << 4 << 15 << hex("04") << 2 << 0 << QString() << QString() << 0.0;
        QTest::newRow("spin scaled 20 = 1.00 s") << 4 << 16 << hex("14") << 0 << 20 << QStringLiteral("1сек.") << green << 1.0;
        QTest::newRow("spin 60 s") << 4 << 17 << hex("3c") << 0 << 60 << QStringLiteral("60сек.") << green << 60.0;
        QTest::newRow("spin 80 %") << 4 << 18 << hex("50") << 0 << 80 << QStringLiteral("80%") << green << 80.0;
        // An unknown value shows no number that could pass for the unit's.
        QTest::newRow("spin unknown: an empty box") << 4 << 16 << none << 2 << 0 << unknown << blue << -1.0;
        QTest::newRow("spin 9 below 0.5 s") << 4 << 16 << hex("09") << 2 << 0 << unknown << blue << -1.0;
        QTest::newRow("spin 300 beyond 180") << 4 << 17 << hex("2c01") << 2 << 0 << unknown << blue << -1.0;
        QTest::newRow("spin 0 s at the bottom") << 0 << 11 << hex("00") << 0 << 0 << QStringLiteral("0сек.") << green << 0.0;
        QTest::newRow("spin from first 8 of 9 bytes") << 4 << 17 << hex("3c00000000000000ff") << 0 << 60
                                                      << QStringLiteral("60сек.") << green << 60.0;
        QTest::newRow("spin editor form 05 00") << 0 << 9 << hex("0500") << 0 << 5 << QStringLiteral("5сек.") << green << 5.0;
        QTest::newRow("spin 0.4 s at the top") << 0 << 11 << hex("08") << 0 << 8 << QStringLiteral("0.4сек.") << green << 0.4;
        QTest::newRow("bool on") << 0 << 0 << hex("01") << 0 << 1 << QStringLiteral("Включено") << green << 0.0;
        QTest::newRow("bool off") << 0 << 13 << hex("00") << 0 << 0 << QStringLiteral("Отключено") << green << 0.0;
        QTest::newRow("bool 2 is no state") << 0 << 5 << hex("02") << 2 << 0 << unknown << blue << 0.0;
        QTest::newRow("bool -1 is no state") << 0 << 5 << hex("ffffffff") << 2 << 0 << unknown << blue << 0.0;
    }
    void showsTheSetsValue()
    {
        QFETCH(int, deviceType);
        QFETCH(int, index);
        QFETCH(QByteArray, raw);
        QFETCH(int, state);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QString, style);
        QFETCH(double, box);

        P set(0, QStringLiteral("Набор"), deviceType);
        set.setValue(quint16(index), raw);
        Editors e{set.createEditors()};
        const W *w = e.at(quint16(index));
        QVERIFY(w);
        QCOMPARE(w->displayState(), state);
        QCOMPARE(w->value(), value);
        QCOMPARE(shownText(w), text);
        if (!style.isNull())
            QCOMPARE(shownStyle(w), style);
        if (w->kind() == P::PARAM_KIND_SPIN) {
            if (box < 0) {
                QVERIFY2(w->spinBox->text().trimmed().isEmpty(), qPrintable(w->spinBox->text()));
            } else {
                QCOMPARE(w->spinBox->value(), box);
                QVERIFY(!w->spinBox->text().trimmed().isEmpty());
            }
            QCOMPARE(w->rangeLabel->text(), set.descriptors().at(index).rangeText);
        }
        if (w->kind() == P::PARAM_KIND_COMBO && state == W::DISPLAY_STATE_UNKNOWN)
            QCOMPARE(w->comboBox->currentIndex(), -1);
        if (w->kind() == P::PARAM_KIND_BOOL && state == W::DISPLAY_STATE_UNKNOWN) {
            QVERIFY(!w->offButton->isChecked() && !w->onButton->isChecked());
            QVERIFY(w->offButton->isEnabled() && w->onButton->isEnabled());
        }
    }

    void spinInputSnapsToWholeSteps_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("box");
        QTest::addColumn<int>("value");
        QTest::newRow("0.37 s in steps of 0.05") << 0 << 11 << 0.37 << 0.35 << 7;
        QTest::newRow("0.38 s rounds up") << 0 << 11 << 0.38 << 0.40 << 8;
        QTest::newRow("1.02 s of twentieths") << 4 << 16 << 1.02 << 1.00 << 20;
        QTest::newRow("whole seconds") << 4 << 17 << 61.0 << 61.0 << 61;
    }
    void spinInputSnapsToWholeSteps()
    {
        QFETCH(int, deviceType);
        QFETCH(int, index);
        QFETCH(double, typed);
        QFETCH(double, box);
        QFETCH(int, value);
        const P set(0, QString(), deviceType);
        Editors e{set.createEditors()};
        W *w = e.at(quint16(index));
        QSignalSpy edited(w, &W::signalSpinBoxValueChanged);
        w->spinBox->setValue(typed);
        QCOMPARE(edited.size(), 1);
        // The signal carries what was entered.
        QCOMPARE(edited.at(0).at(0).toDouble(), typed);
        QCOMPARE(w->spinBox->value(), box);
        QCOMPARE(w->value(), value);
        QCOMPARE(w->displayState(), int(W::DISPLAY_STATE_EDITED));
        QCOMPARE(w->unitLabel->styleSheet(), red);
        // The editor's value is what a write stores, least significant first.
        QCOMPARE(P::valueFromNumber(w->value()), QByteArray(1, char(value)) + QByteArray(1, '\0'));
    }

    // From the empty box every value of the range can be entered, its lowest
    // too; one step up gives the lowest; below the range gives the lowest.
    void firstValueIntoAnEmptyBox_data()
    {
        QTest::addColumn<QString>("input"); // typed, or "up" for one step
        QTest::addColumn<int>("value");
        QTest::newRow("the lowest typed") << "0.5" << 10;
        QTest::newRow("one step up") << "up" << 10;
        QTest::newRow("below the range") << "0.47" << 10;
        QTest::newRow("the highest typed") << "3" << 60;
    }
    void firstValueIntoAnEmptyBox()
    {
        QFETCH(QString, input);
        QFETCH(int, value);
        const P set(0, QString(), 4);
        Editors e{set.createEditors()};
        W *w = e.at(16);
        QCOMPARE(w->displayState(), int(W::DISPLAY_STATE_UNKNOWN));
        QSignalSpy edited(w, &W::signalSpinBoxValueChanged);
        if (input == QLatin1String("up")) {
            w->spinBox->stepUp();
        } else {
            w->spinBox->selectAll();
            QTest::keyClicks(w->spinBox, input);
            QTest::keyClick(w->spinBox, Qt::Key_Return);
        }
        QCOMPARE(edited.size(), 1);
        QCOMPARE(w->displayState(), int(W::DISPLAY_STATE_EDITED));
        QCOMPARE(w->value(), value);
        QCOMPARE(w->unitLabel->text(), QString::number(value / 20.0, 'g', 6) + QStringLiteral("сек."));
        // Once known, the box keeps to its range.
        QCOMPARE(w->spinBox->minimum(), 0.5);
        w->spinBox->stepDown();
        w->spinBox->stepDown();
        QVERIFY(w->value() >= 10);
    }

    // Typed digits count once the number is entered, not key by key.
    void typedValueCountsWhenEntered()
    {
        const P set(0, QString(), 0);
        Editors e{set.createEditors()};
        W *w = e.at(11);
        QSignalSpy edited(w, &W::signalSpinBoxValueChanged);
        w->spinBox->selectAll();
        QTest::keyClicks(w->spinBox, QStringLiteral("0.37"));
        QCOMPARE(edited.size(), 0);
        QCOMPARE(w->spinBox->text(), QStringLiteral("0.37"));
        QTest::keyClick(w->spinBox, Qt::Key_Return);
        QCOMPARE(edited.size(), 1);
        QCOMPARE(w->value(), 7);
        QCOMPARE(w->spinBox->value(), 0.35);
    }

    void boolButtonsToggleTheState()
    {
        P set(0, QString(), 0);
        set.setValue(0, QByteArray(1, '\0'));
        Editors e{set.createEditors()};
        W *w = e.at(0);
        QSignalSpy edited(w, &W::signalBoolValueChanged);
        QCOMPARE(w->valueLabel->text(), QStringLiteral("Отключено"));

        QTest::mouseClick(w->onButton, Qt::LeftButton);
        QCOMPARE(w->value(), 1);
        QVERIFY(w->onButton->isChecked() && !w->offButton->isChecked());
        QCOMPARE(w->valueLabel->text(), QStringLiteral("Включено"));
        QCOMPARE(w->valueLabel->styleSheet(), red);
        QCOMPARE(w->displayState(), int(W::DISPLAY_STATE_EDITED));

        // The chosen button once more switches to the other state.
        QTest::mouseClick(w->onButton, Qt::LeftButton);
        QCOMPARE(w->value(), 0);
        QVERIFY(!w->onButton->isChecked() && w->offButton->isChecked());
        QCOMPARE(w->valueLabel->text(), QStringLiteral("Отключено"));
        QCOMPARE(edited.size(), 2);
        QCOMPARE(edited.at(0).at(0).toInt(), 1);
        QCOMPARE(edited.at(1).at(0).toInt(), 0);
    }

    void comboChoiceIsAnEdit()
    {
        const P set(0, QString(), 4);
        Editors e{set.createEditors()};
        W *w = e.at(15);
        QSignalSpy edited(w, &W::signalComboBoxIndexChanged);
        w->comboBox->setCurrentIndex(3);
        QCOMPARE(edited.size(), 1);
        QCOMPARE(w->value(), 3);
        QCOMPARE(w->displayState(), int(W::DISPLAY_STATE_EDITED));
        QCOMPARE(w->comboBox->styleSheet(), QStringLiteral("QComboBox { color : red; }"));
    }

    // Values the program puts in never count as the user's.
    void shownValuesAreNoEdits()
    {
        const P set(0, QString(), 4);
        Editors e{set.createEditors()};
        for (W *w : e.list) {
            QSignalSpy spin(w, &W::signalSpinBoxValueChanged);
            QSignalSpy combo(w, &W::signalComboBoxIndexChanged);
            w->setDisplayedValue(W::DISPLAY_STATE_LOADED, w->kind() == P::PARAM_KIND_COMBO ? 1 : 20);
            QCOMPARE(spin.size() + combo.size(), 0);
            QCOMPARE(w->displayState(), int(W::DISPLAY_STATE_LOADED));
        }
    }

    void settersOfAnotherKindChangeNothing()
    {
        W spin(nullptr, P::PARAM_KIND_SPIN, 16);
        QVERIFY(!spin.setBoolTexts(QStringLiteral("a"), QStringLiteral("b")));
        QVERIFY(!spin.setComboItems({QStringLiteral("x")}));
        QVERIFY(!spin.setSliderParams(0, 10, 5, QString(), QString(), 0, 1.0));
        QVERIFY(!spin.offButton && !spin.comboBox && !spin.slider && !spin.lineEdit);
        QVERIFY(spin.setSpinParams(10, 60, 10, 2, 0.05, 20.0, QStringLiteral("r"), QStringLiteral("u")));

        W combo(nullptr, P::PARAM_KIND_COMBO, 15);
        QVERIFY(!combo.setSpinParams(0, 1, 0, 1, 1, 1, QString(), QString()));
        QVERIFY(!combo.spinBox);
    }

    void sliderKeepsItsStateOutOfRange()
    {
        W w(nullptr, P::PARAM_KIND_SLIDER, 3);
        QVERIFY(w.setSliderParams(0, 10, 5, QStringLiteral("≈"), QStringLiteral(" м"), 1, 0.5));
        QCOMPARE(w.displayState(), int(W::DISPLAY_STATE_UNKNOWN));
        w.setDisplayedValue(W::DISPLAY_STATE_LOADED, 4);
        QCOMPARE(w.valueLabel->text(), QStringLiteral("≈2.0 м"));
        QCOMPARE(w.value(), 4);
        w.setDisplayedValue(W::DISPLAY_STATE_LOADED, 11);
        QCOMPARE(w.valueLabel->text(), unknown);
        QCOMPARE(w.displayState(), int(W::DISPLAY_STATE_LOADED));
        QCOMPARE(w.slider->value(), 0);
    }
};

PORTIVO_TEST(TestParamEditors)
#include "tst_parameditors.moc"
