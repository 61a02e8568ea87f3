// The remote controls: the RC table and its commands, the RC lists of the
// stick's sets and of the control units, adding, editing, deleting,
// blocking, activating and identifying RCs, the operation's target and the
// unit's table check, the remote-control files, the additional RC data and
// the owners' photos. They stand on the configurations.
#pragma once

#include "configs/datasource.h"
#include "configs/rcsetclient.h"
#include "link/qmodem.h"
#include "model/qconfiguration.h"
#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"
#include "remotes/qrctablewidget.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class Configurations;
class QDatabase_Manager;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRCPhotoCache;
class QShortcut;
class QTabWidget;
class QWaitDialog;
class QWidget;
class RemotesAnswers;
class StickSession;

class RemoteControls : public QObject, public RcSetClient
{
    Q_OBJECT

public:
    // The window's widgets the remote controls drive.
    struct Widgets
    {
        // Parent of the table, of the shortcuts that work anywhere in it,
        // and of every dialog; an edit asks only while the table shows.
        QWidget *window = nullptr;
        // The owner filter and the title above the table.
        QLineEdit *filter = nullptr;
        QLabel *source = nullptr;
        // The table's tab is shown after a control unit's list was read.
        QTabWidget *tabs = nullptr;
        // The commands beside the table, shown as the selection allows, and
        // the notes that stand in when none of a group is.
        QPushButton *find = nullptr;
        QPushButton *add = nullptr;
        QPushButton *remove = nullptr;
        QPushButton *edit = nullptr;
        QPushButton *activate = nullptr;
        QPushButton *block = nullptr;
        QPushButton *loadScript = nullptr;
        QPushButton *createScript = nullptr;
        QLabel *noRcAction = nullptr;
        QLabel *noScriptAction = nullptr;
    };
    // Builds the table (the shell places it), its menu and shortcuts, and
    // starts the photo database thread; the stick's answers of the RC
    // transactions come here from now on.
    // like: the shell's settings; the photo store's login is read from the same store.
    RemoteControls(const Widgets &widgets, StickSession &stick, Configurations &configs, const QSettings &like,
                   QObject *parent = nullptr);
    ~RemoteControls() override;

    // The most RCs one set holds: an add beyond it is refused, a list read
    // that goes beyond it ends.
    static constexpr int MaxRcsPerSet = 1000;

    QRCTableWidget *table() const { return m_table; }
    // Shares the columns out again when the table's room changed or the
    // headers or the shown numbers did since the last time; false when
    // nothing was to be done.
    bool lay_out_columns(bool roomChanged);
    // Before the window goes: the table, its menu and shortcuts, then the
    // photo cache, then the photo database thread (ended and waited for).
    // Nothing of it is used afterwards.
    void shut_down();

    // --- what the configurations ask (RcSetClient) ---
    int rc_table_kind() const override { return m_tableKind; }
    void fill_rc_table(int kind, QList<QRemoteControl> list) override;
    void update_rc_table_header() override;
    void forget_tooltip_row() override { m_lastTooltipRow = -1; }
    const QList<QRemoteControl> &pending_rcs() const override { return m_pendingRcs; }
    void clear_pending_rcs() override { m_pendingRcs.clear(); }
    bool load_rc_list_from_modem() override;
    bool load_rc_list_from_device(unsigned char unit) override;
    bool save_rc_list_to_modem(QList<QRemoteControl> list, bool throughDevice) override;
    QByteArray rc_secrets_data() const override { return m_rcSecretsData; }
    void set_rc_secrets_data(const QByteArray &data) override { m_rcSecretsData = data; }

    // --- the table and its commands ---
    void ui_rc_selected();
    void filter_text_change();
    // The same rows again, with texts in the window's new language.
    void refill_rc_table();
    void context_menu_config_popup();
    void ui_show_rc_tooltip(int row);
    void ui_show_rc_log_tooltip(int row, int number, QRemoteControl::RC_SYSTEM_T system);
    void ui_add_rc_button_clicked();
    void ui_edit_rc_button_clicked();
    void ui_delete_rc_button_clicked();
    void ui_find_rc_button_clicked();
    void ui_active_rc_button_clicked();
    void ui_block_rc_button_clicked();
    // The list index held by the row's hidden column; -1 for none.
    int rc_index_of_row(int row);
    QList<int> selected_rc_indices();
    bool add_rc_device(uchar system, uint id, ushort group, QString owner, uchar workMode, uchar active,
                       uchar scriptAction);
    bool delete_rc_devices(QList<int> indices);
    bool set_rc_devices_activated(QList<int> indices, bool activate);

    // --- copies between the stick's sets and the control units ---
    bool copy_rc_config_from_user_device_to_current_config();
    bool copy_rc_config_from_current_config_to_user_device();
    bool copy_rc_config_to_user_device(unsigned char rcSet);
    bool copy_rc_config_from_device_to_user_config(unsigned char unit);
    int choose_rc_operation_target(bool allowStandAlone);
    int check_exdev_rc_table(uchar set, uchar unit);
    bool sync_rc_config_with_exe_config(uchar set);

    // --- remote-control files ---
    void load_script_from_file();
    bool load_script_from_file(QString path, bool useCurrentSet);
    void save_script_to_file();

    // --- the additional RC data on the stick ---
    bool load_rc_secrets_from_modem(QModem::MODEM_SECRETS_T kind);
    bool save_rc_secrets_to_modem(QModem::MODEM_SECRETS_T kind);
    bool request_modem_rc_secrets();

    // --- the owners' photos ---
    // At the first show: the photo store opened (a failure is told), its
    // tables made, the photos read; all beside the window, which waits for
    // none of it.
    void open_photo_store();

signals:
    // An RC the stick heard while it listened (id 0xFFFFFFFF: none yet).
    void signal_rc_found(uint id, ushort group, QRemoteControl::RC_SYSTEM_T system, uchar rc_class,
                         QString saved_owner);
    // The identification's "search again" may be offered, or not yet.
    void signal_show_btn_next_device_search(bool show);
    // What is shown changed since the database file was saved.
    void signal_need_saving();
    // What the table shows changed: the controls that follow it are set
    // again.
    void signal_state_changed();
    // The rows or the selection changed: the columns may need sharing out.
    void signal_table_layout_changed();
    // Lines for the program's log, with the bytes they are about.
    void signal_log(QString text);
    void signal_log_data(QString text, QByteArray data);

private:
    friend class RemotesAnswers;
    friend struct RemoteControlsTestHooks;

    struct Shortcuts
    {
        QPointer<QShortcut> add;
        QPointer<QShortcut> edit;
        QPointer<QShortcut> remove;
        QPointer<QShortcut> find;
        QPointer<QShortcut> activate;
        QPointer<QShortcut> block;
    };

    void set_up_table();
    void set_up_context_menu();
    void set_up_shortcuts();
    QWidget *window() const { return m_widgets.window; }

    // --- the table (remotecontrols_table.cpp) ---
    void clear_rc_table();
    void add_rc_table_row(const QRemoteControl &rc, int index);
    // Status text and colours of the rows showing the set's RC at index.
    void show_rc_row_state(int index, bool active);

    // --- RC lists (remotecontrols_lists.cpp) ---
    void request_next_rc(bool fromDevice);
    // One answer while an RC list is read (transactions 8 and 29), as the
    // reply dispatcher decoded it: frame kind, command word, the status
    // word checkAnswer gave, payload.
    void rc_list_answer(bool dataFrame, quint16 command, quint16 status, const QByteArray &payload);
    // Sends the first request of a list read under the current transaction
    // (argument 0 the stick's current set, 1 the control unit's table) and
    // starts counting its records; false when the link refused the frame.
    bool start_rc_list_read(bool fromDevice, int expected);
    // A list read behind a cancellable wait, read again while it comes back
    // shorter than announced and the user wants it again; true when the
    // last read was accepted. sent tells whether its first request went out.
    bool read_rc_list_waiting(bool fromDevice, const QString &text, int expected, bool &sent);
    // Whether the user wants a list that came back shorter than announced
    // read again.
    bool ask_reread_short_rc_list();
    // Ends a read whose list goes beyond what a set holds, with a message.
    void end_overlong_rc_list();

    // --- changes of several RCs (remotecontrols_write.cpp) ---
    bool delete_next_rc_device(bool first);
    bool set_next_rc_activated(bool first, bool activate);
    void change_selected_rc_states(bool activate);
    // Argument word of an RC change: 0 stick only (stand-alone), 1 also the unit.
    quint16 rc_change_argument() const;
    uchar current_rc_set_number() const;
    // A further request of a multi-RC step the link refused: the wait fails.
    void rc_step_send_failed();
    // The unit linked to the current set takes the set's hash when the
    // change was confirmed, and forgets its hash when not.
    void settle_rc_table_hash(bool changeConfirmed);
    // Runs the pending RCs through one transaction behind a progress dialog:
    // sendFirst sends the first request, the dispatcher the rest. The
    // unit's hash is settled by the outcome, which is returned.
    bool run_rc_queue(QModem::MODEM_TRANSACTION_T transaction, const QString &text,
                      const std::function<void()> &sendFirst);

    // --- the operation's target (remotecontrols_target.cpp) ---
    // After a change through the unit linked to the set that was not
    // confirmed: its remembered hash no longer says what it holds.
    void forget_rc_table_hash(uchar set);
    // The set read again from the stick: the current one at once, another
    // one through the operation list.
    bool reload_rc_set_from_modem(uchar set);
    // Reads RC set `set` again through the operation list.
    bool read_rc_set_again(uchar set);
    // A copy of the set reached the unit: the unit takes the set's hash,
    // whatever it is linked to, and the stick keeps that hash for it.
    void settle_copied_table_hash(uchar unit, uchar set, bool linked);

    // --- adding and editing (remotecontrols_add.cpp) ---
    bool write_rc_owner_info(int index, QString owner, uchar workMode, uchar scriptAction, uchar active);
    // One RC record written (0x0103) behind a busy wait; true when confirmed.
    bool write_rc_record(const QRemoteControl &rc, const QString &text);

    // --- the owners' photos (remotecontrols_table.cpp, remotecontrols_tooltips.cpp) ---
    // A photo read, written or removed: the rows and the tooltip that show
    // it take it.
    void photo_changed(int serial, int system);
    void show_changed_photos();
    // The tooltip of a row with the RC's big photo: at once when it is
    // known, else when it has been read, or without it after a moment.
    void show_photo_tooltip(int row, int serial, int system, bool waitShown,
                            const std::function<QString(const QImage &)> &text);
    void show_tooltip_text(const QString &text, bool waitShown);
    void pending_tooltip_due();
    void tooltip_photo_read(qint64 key);

    // --- identifying (remotecontrols_identify.cpp) ---
    void request_found_rc();
    void rc_found(uint id, ushort group, QRemoteControl::RC_SYSTEM_T system, uchar rc_class, QString saved_owner);

    // --- the additional RC data (remotecontrols_secrets.cpp) ---
    bool request_modem_rc_secrets(bool first);
    // Whether this much more additional data can be held beside what is:
    // the one bound of what the stick's read and the files bring.
    bool rc_secrets_fit(qint64 more) const;
    // Ends a whole read of the additional RC data that goes beyond that,
    // with a message; nothing of it is kept.
    void end_overlong_rc_secrets();

    Widgets m_widgets;
    StickSession &m_stick;
    Configurations &m_configs;
    QSettings m_settings;

    // The table lives among the window's widgets; the menu is its child.
    QPointer<QRCTableWidget> m_table;
    QPointer<QMenu> m_contextMenu;
    Shortcuts m_shortcuts;

    // The photo database thread and the cache over it; the cache goes first.
    QDatabase_Manager *m_database = nullptr;
    QRCPhotoCache *m_photoCache = nullptr;

    std::unique_ptr<RemotesAnswers> m_answers;

    // What the table shows (DATA_SOURCE_T).
    int m_tableKind = DATA_SOURCE_NONE;
    // The RCs a list read brought so far, or those still to send of a change.
    QList<QRemoteControl> m_pendingRcs;
    // The additional RC data held: from the stick, a database file or the
    // remote-control files applied.
    QByteArray m_rcSecretsData;
    // Parts of the additional RC data taken so far in a whole read.
    int m_rcSecretsParts = 0;
    // The most additional RC data held at once, from the stick and from
    // remote-control files together: what a stick can hold, the bound the
    // file readers keep too.
    int m_rcSecretsLimit = QDbManipulator::MaxRcDataSize;
    // The owners offered by the add wizard: none yet, then each one added.
    QStringList m_knownOwners{QString()};
    // The row whose tooltip shows; the same row does not show it again.
    int m_lastTooltipRow = -1;
    // A tooltip waiting for its photo (row -1: none); shown already
    // without it, or not yet.
    struct PendingTooltip
    {
        int row = -1;
        qint64 key = -1;
        bool shown = false;
        bool waitShown = false;
        std::function<QString(const QImage &)> text;
    };
    PendingTooltip m_pendingTooltip;
    QTimer m_tooltipPhotoTimer;
    // Photos changed since the table last took them in.
    QSet<qint64> m_changedPhotos;
    QTimer m_photoTimer;

    // The list read in progress: records the memory figures announce,
    // records answered so far (repeats included) and the progress maximum
    // shown; the reader's own wait dialog while it runs.
    int m_listExpected = 0;
    int m_listReceived = 0;
    int m_listMaximum = 0;
    QWaitDialog *m_listDialog = nullptr;
    // Id, system and group of every RC read so far, for the repeat check.
    QSet<quint64> m_listKeys;
};
