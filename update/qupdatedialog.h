#pragma once

#include "update/qupdatemanager.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QConfiguration;
class QLabel;
class QPushButton;
class QTableWidget;

// The result of a manual update check: one row per updatable part with its
// installed and latest version, priority and size. The user ticks the rows
// to update, opens a change list, or asks for a part's version to be read.
class QUpdateDialog : public QDialog
{
    Q_OBJECT

public:
    enum RESULT_T { RESULT_CANCEL = 0, RESULT_UPDATE = 1, RESULT_GET_VERSION = 2 };

    QUpdateDialog(QWidget *parent, QList<QUpdateManager::UPDATE_SYSTEM_PART_T> parts,
                  QList<const QConfiguration *> devices);
    ~QUpdateDialog() override;

    // The result code; rows gets the rows that go with it.
    int result(QList<int> &rows) const;

    QTableWidget *table() const { return m_table; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }
    QCheckBox *rowCheckBox(int row) const;
    // Why the check brought nothing for some parts, in words; hidden when
    // every part asked about was answered.
    QLabel *checkNote() const { return m_note; }

    // The size column's text for a size in bytes.
    static QString sizeText(int size);

private slots:
    void buttonApplyClicked();
    void buttonCancelClicked();
    void buttonGetVersionClicked();
    void showUpdateDetails();

private:
    QList<QUpdateManager::UPDATE_SYSTEM_PART_T> m_parts;
    int resultCode = RESULT_CANCEL;
    QList<int> chosenRows;
    QLabel *m_header = nullptr;
    QLabel *m_note = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
};
