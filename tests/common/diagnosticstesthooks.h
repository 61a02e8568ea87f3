#pragma once
// What tests reach in the diagnostics beyond their interface: a journal or a
// tab taken as shown without a read or a tab change, and a poll of the radio
// events sent at once.

#include "diagnostics/diagnostics.h"

#include <QStringList>

struct DiagnosticsTestHooks
{
    // The unit whose journal counts as shown; its lines stay as they were.
    static void setJournalUnit(Diagnostics &diagnostics, uchar unit) { diagnostics.m_journalUnit = unit; }
    // A journal as a read leaves it, before the view shows it.
    static void setJournal(Diagnostics &diagnostics, uchar unit, const QStringList &lines)
    {
        diagnostics.m_journalUnit = unit;
        diagnostics.m_journalLines = lines;
    }
    // The tab counts as entered last.
    static void setCurrentTab(Diagnostics &diagnostics, int tab) { diagnostics.m_currentTab = tab; }
    static void requestSnifferMessage(Diagnostics &diagnostics) { diagnostics.request_tern_sniffer_message(); }
};
