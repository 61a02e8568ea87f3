#pragma once
// A question or notice of the stick road, asked while a frame or a step
// result is judged.

#include <QMessageBox>
#include <QString>

class MainWindow;

// Asks as QUserPrompt::warning does, one at a time: while another question
// of the stick road is open (this one comes from a request made inside it),
// it is not shown and gets the answer Escape would give.
QMessageBox::StandardButton askOnStickRoad(MainWindow &w, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
