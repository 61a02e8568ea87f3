// Diagnostics: a control unit's journal, the radio events and the radio
// noise, the memory status, the access levels and the password. They stand
// on the configurations.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class MainWindow;

class Diagnostics : public QObject
{
    Q_OBJECT

public:
    explicit Diagnostics(MainWindow &window);

    // --- the journal ---
    // The unit whose journal is shown, 255 when none; its lines and the
    // search that filters them.
    uchar journal_unit() const;
    const QStringList &journal_lines() const;
    QString journal_search_text() const;
    bool load_journal_from_device(unsigned char unit);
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
    int current_tab() const;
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
    void run_protection_clear();

signals:
    // The radio events' rows went, or another tab shows: the tooltip shown
    // last no longer answers the next request for a row.
    void signal_tooltip_row_gone();

private:
    MainWindow &m_window;
};
