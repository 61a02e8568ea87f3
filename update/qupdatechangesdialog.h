#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QTextEdit;

// The change list of one update, one coloured line per change. The list
// comes from the update server: it is shown as plain text, and only so much
// of it as a person reads and the view lays out at once; "…" marks a cut.
class QUpdateChangesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int maxLines = 200;
    static constexpr int maxLineLength = 500;

    // The non-empty lines of a change list; one past maxLines at most, so
    // that the dialog can tell that there were more.
    static QStringList linesOf(const QString &text);

    QUpdateChangesDialog(QWidget *parent, const QString &caption, const QStringList &lines);
    ~QUpdateChangesDialog() override;

    QTextEdit *textView() const { return m_text; }

private:
    QLabel *m_caption = nullptr;
    QTextEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
};
