#include "configs/qpropertywidget.h"

#include "model/qdeviceparamsconfiguration.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpacerItem>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

const char labelGreen[] = "QLabel { color : green; }";
const char labelRed[] = "QLabel { color : red; }";
const char labelBlue[] = "QLabel { color : blue; }";
const char comboGreen[] = "QComboBox { color : green; }";
const char comboRed[] = "QComboBox { color : red; }";
const char lineGreen[] = "QLineEdit { border: 2px solid green; }";
const char lineRed[] = "QLineEdit { border: 2px solid red; }";
const char lineBlue[] = "QLineEdit { border: 2px solid blue; }";

// The box keeps its limits rounded to its decimals; a value computed from the
// same raw numbers may differ from them in the last bit.
constexpr double rangeSlack = 1e-9;

bool known(int state)
{
    return state == QPropertyWidget::DISPLAY_STATE_LOADED || state == QPropertyWidget::DISPLAY_STATE_EDITED;
}

// Rounds halves away from zero.
int roundRaw(double value)
{
    return int(std::lround(value));
}

// What a spin box shows while no value is known: nothing that could be
// taken for a value of the unit.
const QString blankBox = QStringLiteral(" ");

// The width a label needs to show the visible part of a text whole: a
// trailing tab only moves what follows it, and nothing does.
int visibleWidth(const QLabel *label, const QString &text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    const QMargins m = label->contentsMargins();
    return label->fontMetrics().horizontalAdvance(text.left(end)) + m.left() + m.right() + 2 * label->margin();
}

int widestOf(const QLabel *label, const QStringList &texts)
{
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, visibleWidth(label, text));
    return widest;
}

// The label at the end of a row keeps a little air to the cell's edge.
void keepOffTheEdge(QLabel *label)
{
    label->setContentsMargins(0, 0, label->fontMetrics().averageCharWidth() / 2, 0);
}

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The range in front of a spin box: asks for the room of its visible text
// (or of the widest range of the table, so that the boxes line up) and,
// where even less is left, gives way first, shortened with "…" and shown
// whole in its tool tip. Its text stays the range text as it is.
class RangeLabel : public QLabel
{
public:
    explicit RangeLabel(QWidget *parent) : QLabel(parent) {}

    void setPreferredWidth(int width)
    {
        m_preferred = width;
        updateGeometry();
    }
    int textWidth() const { return visibleWidth(this, text()); }

    QSize sizeHint() const override
    {
        return QSize(std::max(textWidth(), m_preferred), QLabel::sizeHint().height());
    }
    QSize minimumSizeHint() const override
    {
        const QString dots(QChar(0x2026));
        return QSize(std::min(textWidth(), visibleWidth(this, text().left(1) + dots)),
                     QLabel::minimumSizeHint().height());
    }

protected:
    bool shortened() const { return contentsRect().width() < textWidth(); }

    void paintEvent(QPaintEvent *event) override
    {
        if (!shortened()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown =
            fontMetrics().elidedText(withoutTrailingBlanks(text()), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
            if (shortened())
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), withoutTrailingBlanks(text()), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(event);
    }

private:
    int m_preferred = 0;
};

} // namespace

QPropertyWidget::QPropertyWidget(QWidget *parent, unsigned kind, int paramIndex)
    : QWidget(parent), m_kind(int(kind)), m_paramIndex(quint16(paramIndex))
{
    layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    switch (m_kind) {
    case QDeviceParamsConfiguration::PARAM_KIND_BOOL:
        offButton = new QPushButton(this);
        onButton = new QPushButton(this);
        for (QPushButton *button : {offButton, onButton}) {
            button->setCheckable(true);
            button->setAutoDefault(true);
            connect(button, &QPushButton::clicked, this, qOverload<>(&QPropertyWidget::boolValueChanged));
        }
        valueLabel = new QLabel(this);
        keepOffTheEdge(valueLabel);
        spacer = new QSpacerItem(5, 1, QSizePolicy::Fixed, QSizePolicy::Fixed);
        spacer2 = new QSpacerItem(20, 1, QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addItem(spacer);
        layout->addWidget(offButton);
        layout->addWidget(onButton);
        layout->addItem(spacer2);
        layout->addWidget(valueLabel);
        layout->setSpacing(0);
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_SLIDER:
        valueLabel = new QLabel(this);
        slider = new QSlider(Qt::Horizontal, this);
        layout->addWidget(slider);
        layout->addWidget(valueLabel);
        connect(slider, &QSlider::sliderPressed, this, qOverload<>(&QPropertyWidget::sliderValueChanged));
        connect(slider, &QSlider::valueChanged, this, qOverload<int>(&QPropertyWidget::sliderValueChanged));
        setDisplayedValue(DISPLAY_STATE_UNKNOWN, 0);
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_SPIN:
        rangeLabel = new RangeLabel(this);
        unitLabel = new QLabel(this);
        keepOffTheEdge(unitLabel);
        spinBox = new QDoubleSpinBox(this);
        // Snapping to the steps while a number is still being typed would
        // rewrite it under the cursor: the value counts once it is entered.
        spinBox->setKeyboardTracking(false);
        spacer = new QSpacerItem(20, 1, QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(rangeLabel);
        layout->addWidget(spinBox);
        layout->addItem(spacer);
        layout->addWidget(unitLabel);
        connect(spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &QPropertyWidget::spinBoxValueChanged);
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_LINE_EDIT:
        lineEdit = new QLineEdit(this);
        layout->addWidget(lineEdit);
        connect(lineEdit, &QLineEdit::textChanged, this, &QPropertyWidget::lineEditValueChanged);
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_COMBO:
        comboBox = new QComboBox(this);
        layout->addWidget(comboBox);
        connect(comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &QPropertyWidget::comboBoxValueChanged);
        break;
    default:
        break;
    }
}

// The sub-widgets are children and the spacers belong to the layout.
QPropertyWidget::~QPropertyWidget() = default;

int QPropertyWidget::rangeTextWidth() const
{
    return rangeLabel ? static_cast<const RangeLabel *>(rangeLabel)->textWidth() : 0;
}

void QPropertyWidget::setRangeWidth(int width)
{
    if (rangeLabel)
        static_cast<RangeLabel *>(rangeLabel)->setPreferredWidth(width);
}

QString QPropertyWidget::unknownText()
{
    return tr("Неизвестно");
}

bool QPropertyWidget::setBoolTexts(const QString &offText, const QString &onText)
{
    if (m_kind != QDeviceParamsConfiguration::PARAM_KIND_BOOL)
        return false;
    offButton->setText(offText);
    onButton->setText(onText);
    // The label keeps its width whichever state it shows.
    valueLabel->setMinimumWidth(widestOf(valueLabel, {offText, onText, unknownText()}));
    setDisplayedValue(DISPLAY_STATE_UNKNOWN, 0);
    return true;
}

bool QPropertyWidget::setSliderParams(int minimum, int maximum, int value, const QString &prefix,
                                      const QString &unit, int decimals, double scale)
{
    if (m_kind != QDeviceParamsConfiguration::PARAM_KIND_SLIDER)
        return false;
    {
        const QSignalBlocker quiet(slider);
        slider->setRange(minimum, maximum);
    }
    m_sliderScale = scale;
    m_sliderDecimals = decimals;
    m_sliderPrefix = prefix;
    m_sliderUnit = unit;
    setDisplayedValue(DISPLAY_STATE_UNKNOWN, value);
    return true;
}

bool QPropertyWidget::setSpinParams(double minimum, double maximum, double value, int decimals, double step,
                                    double scale, const QString &rangeText, const QString &unitText)
{
    if (m_kind != QDeviceParamsConfiguration::PARAM_KIND_SPIN)
        return false;
    m_spinScale = scale;
    {
        const QSignalBlocker quiet(spinBox);
        // Decimals first: the box rounds its limits to them.
        spinBox->setDecimals(decimals);
        spinBox->setSpecialValueText(QString());
        spinBox->setRange(minimum / scale, maximum / scale);
        spinBox->setSingleStep(step);
        m_spinMinimum = spinBox->minimum();
        m_spinMaximum = spinBox->maximum();
    }
    m_spinRangeText = rangeText;
    m_spinUnitText = unitText;
    // The unit label keeps the width of its widest text.
    unitLabel->setMinimumWidth(widestOf(unitLabel, spinTexts()));
    setDisplayedValue(DISPLAY_STATE_UNKNOWN, roundRaw(value * scale));
    return true;
}

QStringList QPropertyWidget::spinTexts() const
{
    QStringList texts{unknownText()};
    const double step = spinBox->singleStep();
    const double count = step > 0 ? (m_spinMaximum - m_spinMinimum) / step : 0;
    // Every value a few hundred steps allow; the ends and their neighbours
    // of a wider range.
    if (count > 0 && count <= 1000) {
        for (int i = 0; i <= int(std::lround(count)); ++i)
            texts << shownText(std::min(m_spinMaximum, m_spinMinimum + i * step));
    } else {
        for (const double v : {m_spinMinimum, m_spinMinimum + step, m_spinMaximum - step, m_spinMaximum})
            texts << shownText(std::clamp(v, m_spinMinimum, m_spinMaximum));
    }
    return texts;
}

QString QPropertyWidget::shownText(double boxValue) const
{
    // What the box itself makes of the value: rounded to its decimals.
    const double rounded = spinBox->valueFromText(spinBox->textFromValue(boxValue));
    return numberText(rounded, 'g', 6) + m_spinUnitText;
}

QString QPropertyWidget::numberText(double value, char format, int precision) const
{
    QLocale written = locale();
    written.setNumberOptions(written.numberOptions() | QLocale::OmitGroupSeparator);
    return written.toString(value, format, precision);
}

// The ranges are written with a point; the window's language may write its
// fractions otherwise.
QString QPropertyWidget::localNumbers(const QString &text) const
{
    const QChar point = locale().decimalPoint();
    if (point == QLatin1Char('.'))
        return text;
    static const QRegularExpression fraction(QStringLiteral("(\\d)\\.(\\d)"));
    QString written = text;
    return written.replace(fraction, QStringLiteral("\\1") + point + QStringLiteral("\\2"));
}

void QPropertyWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        writeNumbersAgain();
}

void QPropertyWidget::writeNumbersAgain()
{
    switch (m_kind) {
    case QDeviceParamsConfiguration::PARAM_KIND_SLIDER:
        if (known(m_displayState))
            showSlider(m_displayState, slider->value());
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_SPIN: {
        unitLabel->setMinimumWidth(widestOf(unitLabel, spinTexts()));
        rangeLabel->setText(localNumbers(m_spinRangeText));
        if (known(m_displayState))
            unitLabel->setText(numberText(spinBox->value(), 'g', 6) + m_spinUnitText);
        break;
    }
    default:
        break;
    }
}

bool QPropertyWidget::setComboItems(const QStringList &items)
{
    if (m_kind != QDeviceParamsConfiguration::PARAM_KIND_COMBO)
        return false;
    {
        const QSignalBlocker quiet(comboBox);
        comboBox->clear();
        comboBox->addItems(items);
    }
    setDisplayedValue(DISPLAY_STATE_UNKNOWN, 0);
    return true;
}

void QPropertyWidget::setDisplayedValue(int state, int value, const QString &text)
{
    m_displayState = state;
    switch (m_kind) {
    case QDeviceParamsConfiguration::PARAM_KIND_BOOL:
        showBool(state, value);
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_SLIDER:
        showSlider(state, value);
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_SPIN:
        showSpin(state, value);
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_LINE_EDIT:
        showLineEdit(state, text);
        break;
    case QDeviceParamsConfiguration::PARAM_KIND_COMBO:
        showCombo(state, value);
        break;
    default:
        break;
    }
}

void QPropertyWidget::showBool(int state, int value)
{
    if (known(state) && (value == 0 || value == 1)) {
        offButton->setChecked(value == 0);
        onButton->setChecked(value == 1);
        valueLabel->setText(value == 1 ? onButton->text() : offButton->text());
        valueLabel->setStyleSheet(QLatin1String(state == DISPLAY_STATE_LOADED ? labelGreen : labelRed));
        return;
    }
    offButton->setChecked(false);
    onButton->setChecked(false);
    offButton->setEnabled(true);
    onButton->setEnabled(true);
    valueLabel->setText(unknownText());
    valueLabel->setStyleSheet(QLatin1String(labelBlue));
    m_displayState = DISPLAY_STATE_UNKNOWN;
}

void QPropertyWidget::showSlider(int state, int value)
{
    const QSignalBlocker quiet(slider);
    if (known(state) && value >= slider->minimum() && value <= slider->maximum()) {
        slider->setValue(value);
        valueLabel->setText(m_sliderPrefix + numberText(slider->value() * m_sliderScale, 'f', m_sliderDecimals)
                            + m_sliderUnit);
        valueLabel->setStyleSheet(QLatin1String(state == DISPLAY_STATE_LOADED ? labelGreen : labelRed));
        return;
    }
    // Out of range the given state stays: the slider alone keeps it.
    slider->setValue(slider->minimum());
    valueLabel->setText(unknownText());
    valueLabel->setStyleSheet(QLatin1String(labelBlue));
}

void QPropertyWidget::showSpin(int state, int value)
{
    const QSignalBlocker quiet(spinBox);
    rangeLabel->setText(localNumbers(m_spinRangeText));
    if (known(state)) {
        const double v = value / m_spinScale;
        if (v >= m_spinMinimum - rangeSlack && v <= m_spinMaximum + rangeSlack) {
            spinBox->setSpecialValueText(QString());
            spinBox->setMinimum(m_spinMinimum);
            spinBox->setValue(v);
            unitLabel->setStyleSheet(QLatin1String(state == DISPLAY_STATE_LOADED ? labelGreen : labelRed));
            unitLabel->setText(numberText(spinBox->value(), 'g', 6) + m_spinUnitText);
            return;
        }
        m_displayState = DISPLAY_STATE_UNKNOWN;
    }
    showBlankSpin();
    unitLabel->setStyleSheet(QLatin1String(labelBlue));
    unitLabel->setText(unknownText());
}

// The box shows no number at all: it rests one step below its range on a
// blank special value, so that the first value the user enters, the lowest
// one included, counts as an edit.
void QPropertyWidget::showBlankSpin()
{
    const double step = std::max(spinBox->singleStep(), std::pow(10.0, -spinBox->decimals()));
    spinBox->setSpecialValueText(blankBox);
    spinBox->setMinimum(m_spinMinimum - step);
    spinBox->setValue(spinBox->minimum());
}

void QPropertyWidget::showLineEdit(int state, const QString &text)
{
    const QSignalBlocker quiet(lineEdit);
    if (known(state)) {
        // Setting the same text again would move the cursor while typing.
        if (lineEdit->text() != text)
            lineEdit->setText(text);
        lineEdit->setStyleSheet(QLatin1String(state == DISPLAY_STATE_LOADED ? lineGreen : lineRed));
        return;
    }
    lineEdit->clear();
    lineEdit->setStyleSheet(QLatin1String(lineBlue));
}

void QPropertyWidget::showCombo(int state, int value)
{
    const QSignalBlocker quiet(comboBox);
    // A negative index is no entry either: it would read back as -1.
    if (value < 0 || value >= comboBox->count()) {
        comboBox->setCurrentIndex(-1);
        m_displayState = DISPLAY_STATE_UNKNOWN;
        return;
    }
    if (!known(state)) {
        comboBox->setCurrentIndex(-1);
        return;
    }
    comboBox->setCurrentIndex(value);
    comboBox->setStyleSheet(QLatin1String(state == DISPLAY_STATE_LOADED ? comboGreen : comboRed));
}

int QPropertyWidget::value() const
{
    if (m_displayState == DISPLAY_STATE_UNKNOWN)
        return 0;
    switch (m_kind) {
    case QDeviceParamsConfiguration::PARAM_KIND_BOOL:
        if (onButton->isChecked())
            return 1;
        return offButton->isChecked() ? 0 : -1;
    case QDeviceParamsConfiguration::PARAM_KIND_SLIDER:
        return slider->value();
    case QDeviceParamsConfiguration::PARAM_KIND_SPIN:
        return roundRaw(spinBox->value() * m_spinScale);
    case QDeviceParamsConfiguration::PARAM_KIND_LINE_EDIT:
        return 0;
    case QDeviceParamsConfiguration::PARAM_KIND_COMBO:
        return comboBox->currentIndex();
    default:
        return -1;
    }
}

void QPropertyWidget::boolValueChanged()
{
    // The click has toggled the button: clicking the chosen one switches to
    // the other state.
    int value = 0;
    if (sender() == offButton)
        value = offButton->isChecked() ? 0 : 1;
    else
        value = onButton->isChecked() ? 1 : 0;
    setDisplayedValue(DISPLAY_STATE_EDITED, value);
    emit signalBoolValueChanged(value);
}

void QPropertyWidget::sliderValueChanged(int value)
{
    setDisplayedValue(DISPLAY_STATE_EDITED, value);
    emit signalSliderValueChanged(value);
}

void QPropertyWidget::sliderValueChanged()
{
    sliderValueChanged(slider->value());
}

void QPropertyWidget::spinBoxValueChanged(double value)
{
    // Snap to a whole number of steps within the range; the blank rest
    // below the range is no value.
    const double step = spinBox->singleStep();
    const double steps = step > 0 ? std::round(value / step) : value;
    const double shown = std::clamp(step > 0 ? step * steps : value, m_spinMinimum, m_spinMaximum);
    setDisplayedValue(DISPLAY_STATE_EDITED, roundRaw(shown * m_spinScale));
    emit signalSpinBoxValueChanged(value);
}

void QPropertyWidget::comboBoxValueChanged(int index)
{
    setDisplayedValue(DISPLAY_STATE_EDITED, index);
    emit signalComboBoxIndexChanged(index);
}

void QPropertyWidget::lineEditValueChanged(QString text)
{
    setDisplayedValue(DISPLAY_STATE_EDITED, 0, text);
    emit signalLineEditValueChanged(text);
}
