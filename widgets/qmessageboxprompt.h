#pragma once

#include "widgets/quserprompt.h"

#include <QList>
#include <QPointer>

class QLabel;

// The program's own prompt: modal boxes and dialogs over the given parent.
class QMessageBoxPrompt : public QUserPrompt
{
public:
    QMessageBox::StandardButton ask(QWidget *parent, const Question &question) override;
    bool askText(QWidget *parent, const TextQuestion &question, QString *answer) override;
    QString askFile(QWidget *parent, const FileQuestion &question) override;
    int runDialog(QDialog *dialog) override;

    // The height of a box's details, open: its content's height, at least
    // least (the box's own), at most what a screen of available pixels
    // leaves beside the rest of the box (rest pixels) and a share of the
    // screen; a few lines of line pixels even where the screen leaves none.
    static int detailsHeight(int available, int rest, int content, int least, int line);

protected:
    void closeOpen() override;
    // The label that shows text on box; null when none does. The box is then
    // left to its own width and still kept on its screen.
    virtual QLabel *textLabel(const QMessageBox &box, const QString &text) const;

private:
    // The boxes and text inputs shown now, innermost last.
    QList<QPointer<QDialog>> m_open;
};
