#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class QShowEvent;

// "Настройки": simplified or extended user interface. It only shows and
// returns the choice; the caller stores it.
class QProgramPropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QProgramPropertiesDialog(QWidget *parent);

    void setExtendedMode(bool extended);
    bool extendedMode() const;

    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }
    QRadioButton *simplifiedButton() const { return m_simplified; }
    QRadioButton *extendedButton() const { return m_extended; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
    QRadioButton *m_simplified = nullptr;
    QRadioButton *m_extended = nullptr;
};
