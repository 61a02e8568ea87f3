// Diagnostics: a control unit's journal, the radio events and the radio
// noise, the memory status, the access levels and the password. They stand
// on the configurations and talk to the stick through the session.
#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

class Configurations;
class DiagnosticsAnswers;
class QAbstractButton;
class QConfiguration;
class QLabel;
class QListWidget;
class QRadioButton;
class QRCLogWidget;
class QRSSIPlotter;
class QTabWidget;
class QWaitDialog;
class QWidget;
class StickSession;

class Diagnostics : public QObject
{
    Q_OBJECT

public:
    // The window's widgets the diagnostics drive; the shell builds them and
    // they outlive this object.
    struct Widgets
    {
        // Parent of every dialog and question.
        QWidget *window = nullptr;
        // The tabs, and the journal's page among them.
        QTabWidget *tabs = nullptr;
        QWidget *journalTab = nullptr;
        // The journal's lines, its header, and the buttons that go with a
        // shown journal: the search's reset, the search, the export.
        QListWidget *journal = nullptr;
        QLabel *journalHeader = nullptr;
        QAbstractButton *clearJournalSearch = nullptr;
        QAbstractButton *findJournal = nullptr;
        QAbstractButton *exportJournal = nullptr;
        // The radio events' list, and the noise chart with its two sources.
        QRCLogWidget *rcLog = nullptr;
        QRSSIPlotter *rssiPlotter = nullptr;
        QRadioButton *rssiFromUnit = nullptr;
        QRadioButton *rssiFromStick = nullptr;
    };
    // The stick's answers to the diagnostics' requests come here from now
    // on; the session keeps the client that takes them, so it must end
    // before this object does. The settings read are those of the same
    // store as like's.
    Diagnostics(const Widgets &widgets, StickSession &stick, Configurations &configs, const QSettings &like,
                QObject *parent = nullptr);
    ~Diagnostics() override;

    // --- the journal ---
    // The unit whose journal is shown, 255 when none; its lines and the
    // search that filters them.
    uchar journal_unit() const { return m_journalUnit; }
    const QStringList &journal_lines() const { return m_journalLines; }
    QString journal_search_text() const { return m_journalSearchText; }
    bool load_journal_from_device(unsigned char unit);
    // Steps of a read once the unit is current on the stick: the sizes, the
    // blocks, then the view. False when nothing was shown.
    bool read_device_journal(uchar unit);
    void journal_get_button_clicked();
    void journal_export_button_clicked();
    bool filter_journal_from_device();
    void unfilter_journal_from_device();
    void update_journal_header();
    void reset_journal_view();
    // The key of the export's digest: a setting, the built-in key by default.
    QString journal_export_key() const;

    // What the configurations tell (the shell wires their signals here).
    void unit_renamed(uchar unit);
    void unit_deleted(uchar unit);
    void tables_cleared();

    // --- radio events and noise ---
    // The tab entered last (only tab_changed sets it).
    int current_tab() const { return m_currentTab; }
    void tab_changed(int index);
    void events_clear_button_clicked();
    void save_rssi_to_file();

    // --- memory status and access ---
    void ui_show_memory_status();
    bool get_modem_privilegies();
    void admin_mode_clicked();
    void user_mode_clicked();
    void admin_password_set();
    void admin_password_clear();
    void admin_password_forget();
    // The forgotten-password reset with the control unit already chosen:
    // polls under its wait dialog, then reads the level again.
    void run_protection_clear();

signals:
    // The radio events' rows went, or another tab shows: the tooltip shown
    // last no longer answers the next request for a row.
    void signal_tooltip_row_gone();
    // The tab, the journal shown or the access level changed: the controls
    // that follow them are set again.
    void signal_state_changed();
    // Another tab shows: the tables' columns are fitted again.
    void signal_tables_layout_changed();
    void signal_log(QString text);

private:
    friend class DiagnosticsAnswers;
    friend struct DiagnosticsTestHooks;

    // The registry's record of the unit whose journal is shown; null when
    // none is shown or the unit is gone.
    const QConfiguration *shown_journal_unit() const;
    // The polls of a read or a view, each sent only while its transaction runs.
    bool request_journal_data();
    void request_tern_sniffer_message();
    void request_rssi_data();
    void request_protection_clear();
    // The noise's source taken from the buttons: the unit chosen and made
    // current, or the stick; the chart starts again. False when no source
    // could be set.
    bool rssi_source_changed();
    // toggled(bool) of the unit source button, once the source was chosen.
    void rssi_source_changed_by_user(bool checked);
    // The menu shows the one level the stick reported (the state rule ticks
    // it); also what a click that ends without a new level leaves, since the
    // click itself has already toggled its item.
    void show_level() { emit signal_state_changed(); }

    Widgets m_widgets;
    StickSession &m_stick;
    Configurations &m_configs;
    QSettings m_settings;
    std::unique_ptr<DiagnosticsAnswers> m_answers;

    uchar m_journalUnit = 255;
    QStringList m_journalLines;
    QString m_journalSearchText;
    // The block dialog while a read runs; its maximum grows with a unit
    // that sends fewer entries per block than asked.
    QWaitDialog *m_journalReadDialog = nullptr;
    int m_currentTab = -1;
};
