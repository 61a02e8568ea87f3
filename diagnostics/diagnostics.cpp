// For now each operation is the window's own; the window goes once the
// code it runs lives here.
#include "diagnostics/diagnostics.h"

#include "app/mainwindow.h"

Diagnostics::Diagnostics(MainWindow &window) : QObject(nullptr), m_window(window) {}

uchar Diagnostics::journal_unit() const { return m_window.journal_unit; }
const QStringList &Diagnostics::journal_lines() const { return m_window.journal_lines; }
QString Diagnostics::journal_search_text() const { return m_window.journal_search_text; }
bool Diagnostics::load_journal_from_device(unsigned char unit) { return m_window.load_journal_from_device(unit); }
bool Diagnostics::read_device_journal(uchar unit) { return m_window.read_device_journal(unit); }
void Diagnostics::journal_get_button_clicked() { m_window.journal_get_button_clicked(); }
void Diagnostics::journal_export_button_clicked() { m_window.journal_export_button_clicked(); }
bool Diagnostics::filter_journal_from_device() { return m_window.filter_journal_from_device(); }
void Diagnostics::unfilter_journal_from_device() { m_window.unfilter_journal_from_device(); }
void Diagnostics::update_journal_header() { m_window.update_journal_header(); }
void Diagnostics::reset_journal_view() { m_window.reset_journal_view(); }
QString Diagnostics::journal_export_key() const { return m_window.journal_export_key(); }

// The header names whichever unit the journal shows.
void Diagnostics::unit_renamed(uchar unit)
{
    Q_UNUSED(unit)
    m_window.update_journal_header();
}

void Diagnostics::unit_deleted(uchar unit)
{
    if (m_window.journal_unit == unit)
        m_window.reset_journal_view();
}

void Diagnostics::tables_cleared() { m_window.reset_journal_view(); }

int Diagnostics::current_tab() const { return m_window.current_tab; }
void Diagnostics::tab_changed(int index) { m_window.tab_changed(index); }
void Diagnostics::events_clear_button_clicked() { m_window.events_clear_button_clicked(); }
void Diagnostics::save_rssi_to_file() { m_window.save_rssi_to_file(); }

void Diagnostics::ui_show_memory_status() { m_window.ui_show_memory_status(); }
bool Diagnostics::get_modem_privilegies() { return m_window.get_modem_privilegies(); }
void Diagnostics::admin_mode_clicked() { m_window.admin_mode_clicked(); }
void Diagnostics::user_mode_clicked() { m_window.user_mode_clicked(); }
void Diagnostics::admin_password_set() { m_window.admin_password_set(); }
void Diagnostics::admin_password_clear() { m_window.admin_password_clear(); }
void Diagnostics::admin_password_forget() { m_window.admin_password_forget(); }
void Diagnostics::run_protection_clear() { m_window.run_protection_clear(); }
