// The fault sweep for reading a control unit's journal: the stick fails one
// request, at each index in turn, in each way it can fail. Every run ends
// without hanging; a read that asked nothing holds every entry; one that
// failed is told in words, and the journal tab shows either what it showed
// before or a read marked as incomplete.

#include "common/sweepfaults.h"
#include "common/testregistry.h"
#include "journalrig.h"

#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "sim/simrequest.h"

#include "ui_mainwindow.h"

#include <QtTest>

using namespace journalrig;
using sweep::Fault;

namespace {


const QString before = QStringLiteral("прежняя строка");
const QString incomplete = QStringLiteral("Журнал прочитан не полностью, ");
const QString complete = QStringLiteral("Журнал прочитан полностью, ");

SimState journalState()
{
    SimState state;
    SimUnit unit;
    unit.name = QStringLiteral("Ворота");
    unit.id = 0x1234;
    unit.timeCounter = 20000;
    unit.journals[0] = entries(15, 5000);
    unit.journals[1] = entries(4, 3000);
    for (int i = 0; i < 3; ++i)
        unit.journalAnnounced[size_t(i)] = -1;
    unit.journalBlockLimit = 5;
    state.units[0] = unit;
    state.currentUnit = 0;
    return state;
}

bool startRig(Rig &rig)
{
    if (!rig.start(journalState()))
        return false;
    rig.addUnit(0, QStringLiteral("Ворота"));
    rig.makeCurrent(0);
    rig->stick().interface_manager()->set_answer_timeout(300);
    return true;
}

// The command words of one clean read, in order (read once).
QList<quint16> cleanReadRequests()
{
    static QList<quint16> commands;
    static bool tried = false;
    if (tried)
        return commands;
    tried = true;
    Rig rig;
    if (!startRig(rig))
        return commands;
    rig.limitWaits();
    rig.stick.clearLog();
    if (!rig->diagnostics().read_device_journal(0) || rig.waitsCut())
        return commands;
    for (const SimRequest &r : rig.stick.requests())
        if (r.isAccepted())
            commands.append(r.command);
    return commands;
}

} // namespace

class TestFaultSweepJournal : public QObject
{
    Q_OBJECT

private slots:
    void readJournal_data();
    void readJournal();
};

void TestFaultSweepJournal::readJournal_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("progress");
    const QList<quint16> commands = cleanReadRequests();
    const int requests = commands.size();
    QVERIFY2(requests >= 3, "the clean read did not run");
    for (const Fault fault : {Fault::Silence, Fault::BadCheckValue, Fault::Busy, Fault::AccessDenied,
                              Fault::UnitSilent, Fault::UnitError, Fault::Unplug})
        for (int index = 0; index < requests; ++index)
            QTest::addRow("%s at %d", sweep::name(fault), index) << fault << index << 0;
    // A busy figure is no journal block: it neither counts as read nor
    // ends the read as done.
    const QList<sweep::BusyRow> busy = sweep::busyRows(
        commands, {{MODEM_COMMAND_GET_JOURNAL_SIZES, 1, 255}, {MODEM_COMMAND_READ_JOURNAL, 1, 50},
                   {MODEM_COMMAND_READ_JOURNAL, 2, 100}});
    QCOMPARE(busy.size(), 3);
    for (const sweep::BusyRow &row : busy)
        QTest::newRow(qPrintable(row.name)) << Fault::Busy << row.index << int(row.progress);
}

void TestFaultSweepJournal::readJournal()
{
    QFETCH(Fault, fault);
    QFETCH(int, index);
    QFETCH(int, progress);

    Rig rig;
    QVERIFY(startRig(rig));
    rig->stick().interface_manager()->set_max_repeats(1);
    rig.ui()->listWidget_journal->addItem(before);
    for (int i = 0; i < 8; ++i)
        rig.prompt.answer([](const QUserPrompt::Question &q) {
            return q.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
        });
    rig.limitWaits(20000);
    rig.stick.clearLog();
    rig.stick.planFault(SimFault(), index);
    rig.stick.planFault(sweep::simFault(fault, quint8(progress)), 1);

    const bool shown = rig->diagnostics().read_device_journal(0);
    QVERIFY2(!rig.waitsCut(), "the read did not end");
    QTest::qWait(20);

    for (const ScriptedPrompt::Asked &asked : rig.prompt.asked())
        QVERIFY2(!asked.question.text.trimmed().isEmpty(), "a message without words");
    const QStringList lines = rig.shownLines();
    auto says = [&lines](const QString &start) {
        for (const QString &line : lines)
            if (line.startsWith(start))
                return true;
        return false;
    };
    const bool all = rig.unit(0)->journal(0)->count() == 15 && rig.unit(0)->journal(1)->count() == 4;
    if (!shown) {
        // Nothing read: the tab shows what it showed.
        QVERIFY(!rig.prompt.asked().isEmpty());
        QCOMPARE(lines, QStringList{before});
        return;
    }
    QVERIFY(!lines.contains(before));
    if (rig.prompt.asked().isEmpty()) {
        QVERIFY(all);
        QVERIFY(says(complete));
    } else {
        // Told; what is shown says whether it is all.
        QVERIFY2(says(all ? complete : incomplete), qPrintable(lines.join(QLatin1Char('\n'))));
    }
}

PORTIVO_TEST(TestFaultSweepJournal)
#include "tst_faultsweepjournal.moc"
