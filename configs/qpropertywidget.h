#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QEvent;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpacerItem;

// The editor of one parameter in the parameters table. Its look follows the
// parameter's kind (the kinds of QDeviceParamsConfiguration::PARAM_KIND_T);
// its colour tells where the value came from. Only the sub-widgets of its
// own kind exist. A value set by the program never counts as a user edit.
class QPropertyWidget : public QWidget
{
    Q_OBJECT

public:
    enum DISPLAY_STATE_T : int {
        DISPLAY_STATE_LOADED = 0,  // taken from the shown set: green
        DISPLAY_STATE_EDITED = 1,  // changed by the user: red
        DISPLAY_STATE_UNKNOWN = 2, // no valid value: blue, "Неизвестно"
    };

    QPropertyWidget(QWidget *parent, unsigned kind, int paramIndex);
    ~QPropertyWidget() override;

    // Each setter works on its own kind only (false and no effect otherwise)
    // and ends showing a value as unknown.
    bool setBoolTexts(const QString &offText, const QString &onText);
    bool setSliderParams(int minimum, int maximum, int value, const QString &prefix, const QString &unit,
                         int decimals, double scale);
    // minimum, maximum and value are raw; the box shows raw / scale.
    bool setSpinParams(double minimum, double maximum, double value, int decimals, double step, double scale,
                       const QString &rangeText, const QString &unitText);
    bool setComboItems(const QStringList &items);

    // Shows a raw value (the line edit: the text) in a display state; a value
    // that does not fit the editor is shown as unknown, never clamped.
    void setDisplayedValue(int state, int value, const QString &text = QString());
    // The raw value now shown; 0 while unknown.
    int value() const;

    // Spin kind: the width the visible range text needs, and the width the
    // range asks for where there is room (to line up with other rows).
    int rangeTextWidth() const;
    void setRangeWidth(int width);

    int kind() const { return m_kind; }
    int displayState() const { return m_displayState; }
    quint16 paramIndex() const { return m_paramIndex; }

    QHBoxLayout *layout = nullptr;
    QPushButton *offButton = nullptr;
    QPushButton *onButton = nullptr;
    QComboBox *comboBox = nullptr;
    QLineEdit *lineEdit = nullptr;
    QSlider *slider = nullptr;
    QDoubleSpinBox *spinBox = nullptr;
    QLabel *valueLabel = nullptr;
    QLabel *rangeLabel = nullptr;
    QLabel *unitLabel = nullptr;
    QSpacerItem *spacer = nullptr;
    QSpacerItem *spacer2 = nullptr;

signals:
    void signalBoolValueChanged(int value);
    void signalSliderValueChanged(int value);
    void signalSpinBoxValueChanged(double value);
    void signalComboBoxIndexChanged(int index);
    void signalLineEditValueChanged(QString text);

protected:
    // A new locale (the window's language) writes the numbers anew.
    void changeEvent(QEvent *event) override;

private slots:
    void boolValueChanged();
    void sliderValueChanged(int value);
    void sliderValueChanged();
    void spinBoxValueChanged(double value);
    void comboBoxValueChanged(int index);
    void lineEditValueChanged(QString text);

private:
    void showBool(int state, int value);
    void showSlider(int state, int value);
    void showSpin(int state, int value);
    void showLineEdit(int state, const QString &text);
    void showCombo(int state, int value);
    void showBlankSpin();
    // Every text the spin kind's unit label may show.
    QStringList spinTexts() const;
    QString shownText(double boxValue) const;
    // Numbers as the editor's locale writes them, without digit groups.
    QString numberText(double value, char format, int precision) const;
    QString localNumbers(const QString &text) const;
    // Every text that holds a number, written again.
    void writeNumbersAgain();
    static QString unknownText();

    int m_kind = 0;
    double m_sliderScale = 1.0;
    double m_spinScale = 1.0;
    // The box's range in shown units, as the box rounds it.
    double m_spinMinimum = 0.0;
    double m_spinMaximum = 0.0;
    int m_sliderDecimals = 0;
    QString m_sliderPrefix;
    QString m_sliderUnit;
    QString m_spinRangeText;
    QString m_spinUnitText;
    int m_displayState = DISPLAY_STATE_UNKNOWN;
    quint16 m_paramIndex = 0;
};
