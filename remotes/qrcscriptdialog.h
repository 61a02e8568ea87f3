#pragma once

#include "model/qremotecontrol.h"

#include <QDialog>
#include <QList>

class QAbstractListModel;
class QCheckBox;
class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

// Shows the remote controls of a remote-control file before they are
// written into an RC set of the stick: one line per RC, and the check box
// that keeps the write away from the control unit. exec() gives 1 for
// "Применить", 0 for "Закрыть" or Escape. Keeps no copy of the RCs: the
// list shares the caller's, and a line is made only when it is shown.
class QRCScriptDialog : public QDialog
{
    Q_OBJECT

public:
    QRCScriptDialog(QWidget *parent, const QList<QRemoteControl> &rcs);
    ~QRCScriptDialog() override;

    void setStandAloneMode(bool on);
    bool standAloneMode() const;

    // The line shown for the n-th RC (n from 1); an owner longer than a
    // line holds is shown cut, as names are.
    static QString lineText(int n, const QRemoteControl &rc);

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_caption = nullptr;
    QListView *m_list = nullptr;
    QAbstractListModel *m_lines = nullptr;
    QLabel *m_hint = nullptr;
    QCheckBox *m_standAlone = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_close = nullptr;
};
