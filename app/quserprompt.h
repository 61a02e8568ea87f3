#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>

class QWidget;

// Every question and notice of the program is asked through here, never by
// a QMessageBox of its own, so that tests can answer from a script.
//
// The static helpers read like QMessageBox's own and go to the prompt that is
// installed; without one installed, QMessageBoxPrompt shows the box.
class QUserPrompt
{
public:
    struct Question
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // NoButton: the box's own choice (Cancel, else the one button, else
        // the one rejecting or "no" button).
        QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
        // Own texts for standard buttons, e.g. "Да" and "Нет" as words of the
        // program rather than of the toolkit's translation.
        QMap<QMessageBox::StandardButton, QString> buttonTexts;
    };

    virtual ~QUserPrompt();

    // The button the user chose.
    virtual QMessageBox::StandardButton ask(QWidget *parent, const Question &question) = 0;

    // The prompt in use; never null.
    static QUserPrompt &current();
    // Puts prompt in use (null: the program's own boxes again); returns the
    // one that was in use before, null when that was the program's own.
    static QUserPrompt *install(QUserPrompt *prompt);

    static QMessageBox::StandardButton ask(QWidget *parent, QMessageBox::Icon icon,
                                           const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
};
