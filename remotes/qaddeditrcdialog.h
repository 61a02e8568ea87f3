#pragma once

#include "model/qremotecontrol.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QInterfaceMessage;
class QLabel;
class QPushButton;
class QRCPhotoCache;
class QShowEvent;
class QToolButton;
class QVBoxLayout;

// The one dialog through which an RC is added to the shown set (a wizard
// that first listens through the stick for an RC the set does not hold) or
// one RC of it is edited. It writes nothing: the caller reads the results
// after exec() and writes the RC and the photo.
//
// Add mode talks to the stick only by emitting ready frames
// (signalSendUsartCommand) and hears of the answers only through the slots
// the caller connects: slotGoodAnswer, slotBadAnswer, slotDeviceFound.
class QAddEditRCDialog : public QDialog
{
    Q_OBJECT

public:
    enum STAGE_T { STAGE_LISTEN = 0, STAGE_WORK_MODE = 1, STAGE_SCRIPT_ACTION = 2, STAGE_OWNER = 3 };

    // Add mode. rcs (the current set's RCs, for the check that a heard RC
    // is new) is kept by address and must outlive the dialog.
    QAddEditRCDialog(QWidget *parent, const QList<QRemoteControl> &rcs, const QStringList &knownOwners,
                     QRCPhotoCache *photoCache);
    // Edit mode: takes the values of rc, does not keep it.
    QAddEditRCDialog(QWidget *parent, const QRemoteControl *rc, QRCPhotoCache *photoCache);
    ~QAddEditRCDialog() override;

    uint id() const { return m_id; }
    ushort group() const { return m_group; }
    QString ownerName() const { return m_ownerName; }
    int workMode() const { return m_workMode; }
    int system() const { return m_system; }
    int scriptAction() const { return m_scriptAction; }
    bool isAddMode() const { return m_repeatButton != nullptr; }
    bool isListening() const { return m_listening; }

    // Null: no photo.
    QImage photo;

    // For the owner stage: the text typed, the button that applies it.
    QComboBox *ownerCombo() const { return m_ownerCombo; }
    QPushButton *applyButton() const { return m_applyButton; }
    QToolButton *photoButton() const { return m_photoButton; }
    QLabel *infoLabel() const { return m_infoLabel; }

    static constexpr int MaxOwnerLength = QRemoteControl::MaxOwnerLength;

signals:
    void signalSendUsartCommand(QInterfaceMessage &message);
    void signalGoodAnswer();
    void signalBadAnswer();
    void signalNoAnswer();
    void signalDeviceFound();
    void signalSetWaitDialogMessage(QString text);

public slots:
    void slotCommandTimeout();
    void slotBadAnswer();
    void slotGoodAnswer();
    void slotDeviceFound(uint id, ushort group, QRemoteControl::RC_SYSTEM_T system, uchar rcClass,
                         QString owner);
    // Sets the stick listening and waits for an RC the set does not hold;
    // false when that failed or was cancelled (the values stay as they were).
    bool slotStartBtnClicked();
    void slotTypeChanged();
    void slotTypeBtnClicked();
    void slotScriptBtnClicked();
    void slotOwnerBtnClicked();
    void slotOwnerPhotoClicked();
    void slotRequestFoundDevice();

    // Add mode: listens first; never shown when that fails.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildFrame(const QString &title, const QString &header);
    void buildAddMode(const QStringList &knownOwners);
    void buildEditMode();
    void makePhotoButton();
    void fillWorkModes();
    void fillScriptActions();
    void updateInfoLabel();
    void setStage(STAGE_T stage);
    void setStageResult(STAGE_T stage, bool done);
    // The stored photo shown; one still being read is shown when it comes,
    // unless the user has chosen another meanwhile.
    void loadPhoto();
    void storedPhotoRead(int serial, int system);
    void showPhoto();
    void showPlaceholder();

    QVBoxLayout *m_mainLayout = nullptr;
    QGridLayout *m_grid = nullptr;
    QHBoxLayout *m_bottomLayout = nullptr;
    QLabel *m_infoLabel = nullptr;
    QLabel *m_headerLabel = nullptr;
    QLabel *m_stageHeading = nullptr;
    QLabel *m_resultHeading = nullptr;
    QLabel *m_listenLabel = nullptr;
    QLabel *m_workModeLabel = nullptr;
    QLabel *m_ownerLabel = nullptr;
    QLabel *m_scriptLabel = nullptr;
    QLabel *m_listenResult = nullptr;
    QLabel *m_workModeResult = nullptr;
    QLabel *m_scriptResult = nullptr;
    QLabel *m_ownerResult = nullptr;
    QPushButton *m_repeatButton = nullptr;
    QPushButton *m_workModeOk = nullptr;
    QPushButton *m_scriptOk = nullptr;
    QPushButton *m_applyButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QComboBox *m_workModeCombo = nullptr;
    QComboBox *m_scriptCombo = nullptr;
    QComboBox *m_ownerCombo = nullptr;
    QFrame *m_frame = nullptr;

    const QList<QRemoteControl> *m_rcList = nullptr;
    uint m_id = 0xFFFFFFFFu;
    ushort m_group = 0;
    QString m_ownerName;
    QRCPhotoCache *m_photoCache = nullptr;
    QToolButton *m_photoButton = nullptr;
    bool m_photoAwaited = false;
    int m_workMode = 0;
    int m_system = 0;
    int m_scriptAction = 0;
    bool m_listening = false;
};
