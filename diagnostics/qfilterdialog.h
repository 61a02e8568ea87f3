#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

// A small modal dialog for keywords and one option: the journal search.
// The check box is hidden when it is given no text.
class QFilterDialog : public QDialog
{
    Q_OBJECT

public:
    QFilterDialog(QWidget *parent, const QString &title, const QString &checkBoxText);
    ~QFilterDialog() override;

    QString text() const;
    // Puts text into the line edit, all of it selected.
    void setText(const QString &text);
    void setChecked(bool checked);
    bool isChecked() const;

    QLineEdit *lineEdit() const { return m_lineEdit; }
    QCheckBox *checkBox() const { return m_checkBox; }
    QPushButton *applyButton() const { return m_applyButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    QLineEdit *m_lineEdit = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QPushButton *m_applyButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
