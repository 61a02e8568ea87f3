/*
 * Registers the diagnostics with the stick session for their lifetime and keeps the journal view
 * in step with renamed, deleted or cleared configurations.
 */
#include "diagnostics/diagnostics.h"

#include "diagnostics/diagnosticsanswers.h"
#include "stick/sticksession.h"

// QSettings cannot be copied, so a second object opens like's store.
Diagnostics::Diagnostics(const Widgets &widgets, StickSession &stick, Configurations &configs, const QSettings &like,
                         QObject *parent)
    : QObject(parent),
      m_widgets(widgets),
      m_stick(stick),
      m_configs(configs),
      m_settings(like.format(), like.scope(), like.organizationName(), like.applicationName()),
      m_answers(std::make_unique<DiagnosticsAnswers>(*this))
{
    m_stick.add_client(*m_answers);
}

Diagnostics::~Diagnostics()
{
    // Members are destroyed after this body, so m_answers is still alive here.
    m_stick.remove_client(*m_answers);
}

// The header names whichever unit the journal shows.
void Diagnostics::unit_renamed(uchar unit)
{
    Q_UNUSED(unit)
    update_journal_header();
}

void Diagnostics::unit_deleted(uchar unit)
{
    // With unit 3 shown, deleting unit 5 leaves the view alone.
    if (m_journalUnit == unit)
        reset_journal_view();
}

void Diagnostics::tables_cleared() { reset_journal_view(); }
