#pragma once

#include "model/qremotecontrol.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// Shows the remote controls of a remote-control file before they are
// written into an RC set of the stick: one line per RC, and the check box
// that keeps the write away from the control unit. exec() gives 1 for
// "Применить", 0 for "Закрыть" or Escape. Keeps no copy of the RCs.
class QRCScriptDialog : public QDialog
{
    Q_OBJECT

public:
    QRCScriptDialog(QWidget *parent, const QList<QRemoteControl> &rcs);
    ~QRCScriptDialog() override;

    void setStandAloneMode(bool on);
    bool standAloneMode() const;

    // The line shown for the n-th RC (n from 1).
    static QString lineText(int n, const QRemoteControl &rc);

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_caption = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_hint = nullptr;
    QCheckBox *m_standAlone = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_close = nullptr;
};
