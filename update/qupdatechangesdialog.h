#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QTextEdit;

// The change list of one update, one coloured line per change.
class QUpdateChangesDialog : public QDialog
{
    Q_OBJECT

public:
    QUpdateChangesDialog(QWidget *parent, const QString &caption, const QStringList &lines);
    ~QUpdateChangesDialog() override;

    QTextEdit *textView() const { return m_text; }

private:
    QLabel *m_caption = nullptr;
    QTextEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
};
