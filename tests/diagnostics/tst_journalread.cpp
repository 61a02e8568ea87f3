/*
 * Runs the application's journal reading against a simulated stick and checks both ends: the
 * requests the stick received and what the journal tab then shows. A test builds a SimState,
 * starts a Rig on it, registers units and RC sets in the program, queues answers for the questions
 * it may ask, and then calls the read. The read blocks until it has finished, so timers, handlers
 * and prompt answers have to be in place before the call. The cases cover block order, cancelling,
 * refused or missing answers, owner names, and what becomes of the tab, the current set and the
 * stand-alone mode.
 */
#include "common/configurationstesthooks.h"
#include "remotes/remotecontrols.h"
#include "common/testregistry.h"
#include "journalrig.h"

#include "widgets/qwaitdialog.h"
#include "configs/qconfigregistry.h"
#include "model/qexedevlog.h"
#include "link/qinterface_manager.h"
#include "sim/simcodec.h"
#include "sim/simjournalcommands.h"
#include "sim/simwords.h"

#include "ui_mainwindow.h"

#include <QLabel>
#include <QtTest>

#include <functional>

#include <ctime>

using namespace journalrig;
namespace sw = SimWords;

namespace {

using Journals = QList<QList<QByteArray>>;

// Builds a stick with one control unit, number 0, which is also its current one. Journals are
// lists of raw entries with the newest first; fewer than three may be given, as value() yields an
// empty list for the rest. An announced size of -1 lets the unit report what it really holds,
// while another number, such as 30 for 20 entries, makes the report differ from the content.
SimState stateWith(const Journals &journals, int blockLimit = 255, QList<qint64> announced = {-1, -1, -1})
{
    SimState state;
    SimUnit unit;
    unit.name = QStringLiteral("Ворота");
    unit.id = 0x1234;
    // The tests expect this same value back from counterAtRead(), and the entries they build
    // mostly have counters below it, as events that happened before the read.
    unit.timeCounter = 20000;
    for (int i = 0; i < 3; ++i) {
        unit.journals[size_t(i)] = journals.value(i);
        unit.journalAnnounced[size_t(i)] = announced.value(i, -1);
    }
    unit.journalBlockLimit = blockLimit;
    state.units[0] = unit;
    state.currentUnit = 0;
    return state;
}

// Copies the raw bytes out of the entry, so the result can be compared with the arrays given to
// the simulator and does not depend on the entry's lifetime.
QByteArray entryBytes(const QExeDevLog::EXDEV_LOG_ENTRY_T &e)
{
    return QByteArray(reinterpret_cast<const char *>(e.bytes.data()), QExeDevLog::EXDEV_LOG_ENTRY_T::Size);
}

// Keeps the log's own order, so comparing the result with the simulator's list also catches
// entries that are swapped, repeated or missing.
QList<QByteArray> held(const QExeDevLog &log)
{
    QList<QByteArray> out;
    for (const auto &e : log.entries())
        out.append(entryBytes(e));
    return out;
}

// Both texts are used only as prefixes, because the line goes on after them. They differ from the
// third word on, so startsWith() cannot take one for the other.
const QString complete = QStringLiteral("Журнал прочитан полностью, ");
const QString incomplete = QStringLiteral("Журнал прочитан не полностью, ");
// Expected when addUnit() gets no version bytes and the stick keeps the version the rig starts
// with. headerAndVersions() sets both and spells out its own line.
const QString versions =
    QStringLiteral("Текущие версии программного обеспечения: Portivo v.0.64a; USB-stick v.1.2.3.4; Tessel 4730 v.5.6.7.8;");

// The wrapped entries older than counter 0 (the unit's counter ran over).
QList<QByteArray> wrappedAfterZero()
{
    QList<QByteArray> list = entries(10, 9, 1);
    list.append(entries(5, 0xFFFFFF00u, 16));
    return list;
}

// Calls back for every event of one type the application delivers.
class EventWatch : public QObject
{
public:
    EventWatch(QEvent::Type type, std::function<void(QObject *)> seen) : m_type(type), m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen(watched);
        // Returning false passes the event on, so watching does not change what the application
        // does.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void(QObject *)> m_seen;
};

} // namespace

// Each test makes its own Rig, so no state passes from one to the next. Qt Test pairs a slot with
// the one of the same name ending in _data and runs it once per row.
class TestJournalRead : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test. Without tzset() the C library could go on using a
    // zone it had read earlier, and local times would depend on the machine.
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    // After the first block of each journal that is not empty, the next block goes to the journal
    // whose oldest entry so far has the highest counter. The rows pin this order, its tie rule and
    // the ways it can end.
    void readsEveryBlock_data()
    {
        // In "requests" each string is the journal index and the offset of the first entry asked
        // for, in the order sent. "counts" gives the entries each journal must hold afterwards.
        QTest::addColumn<Journals>("journals");
        QTest::addColumn<int>("blockLimit");
        QTest::addColumn<QList<qint64>>("announced");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QList<int>>("counts");

        const QList<qint64> asHeld{-1, -1, -1};
        QTest::newRow("sizes 25, 0, 7: new journals first, then the most recent")
            << Journals{entries(25, 10000), {}, entries(7, 9995, 100)} << 255 << asHeld
            << QStringList{"0:0", "2:0", "0:10", "0:20"} << QList<int>{25, 0, 7};
        // After one block each, journal 2 has come down from 9995 to 9595 in steps of 100, while
        // journal 0 is still above that. Journal 0 is therefore read to its end before 2:5 is
        // asked.
        QTest::newRow("a unit giving 5 entries a block")
            << Journals{entries(25, 10000), {}, entries(7, 9995, 100)} << 5 << asHeld
            << QStringList{"0:0", "2:0", "0:5", "0:10", "0:15", "0:20", "2:5"} << QList<int>{25, 0, 7};
        // Once both first blocks are in, journal 0 has reached counter 0 and journal 1 is still
        // higher, so 1:10 goes before 0:10. The row also shows that a counter of 0 does not count
        // as the end of a journal: five more entries follow.
        QTest::newRow("oldest entry so far with counter 0")
            << Journals{wrappedAfterZero(), entries(12, 700), {}} << 255 << asHeld
            << QStringList{"0:0", "1:0", "1:10", "0:10"} << QList<int>{15, 12, 0};
        QTest::newRow("equal oldest counters: the lower index goes on")
            << Journals{entries(20, 1000), entries(20, 1000), {}} << 255 << asHeld
            << QStringList{"0:0", "1:0", "0:10", "1:10"} << QList<int>{20, 20, 0};
        // Twenty of the announced 30 entries arrive in two blocks, so 1:20 is still asked. It
        // brings nothing more, the reading ends there, and the result still counts as complete.
        QTest::newRow("announced more than the unit holds")
            << Journals{{}, entries(20, 500), {}} << 255 << QList<qint64>{-1, 30, -1}
            << QStringList{"1:0", "1:10", "1:20"} << QList<int>{0, 20, 0};
        // The sizes alone settle this case. The tab still gets its two closing lines.
        QTest::newRow("all journals empty: no block asked")
            << Journals{{}, {}, {}} << 255 << asHeld << QStringList{} << QList<int>{0, 0, 0};
    }

    // Checks one read from end to end: the requests sent, the entries stored, the lines shown, and
    // that the program is ready for the next command.
    void readsEveryBlock()
    {
        QFETCH(Journals, journals);
        QFETCH(int, blockLimit);
        QFETCH(QList<qint64>, announced);
        QFETCH(QStringList, requests);
        QFETCH(QList<int>, counts);

        Rig rig;
        QVERIFY(rig.start(stateWith(journals, blockLimit, announced)));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.makeCurrent(0);
        // Has to come before the blocking read. The waitsCut() check after the read then tells a
        // read that ended by itself from one that was cut off.
        rig.limitWaits();

        QVERIFY(rig->diagnostics().read_device_journal(0));
        QVERIFY(!rig.waitsCut());
        QCOMPARE(rig.prompt.asked().size(), 0);
        QCOMPARE(rig.blockRequests(), requests);

        const SimRequest sizes = rig.stick.requestsFor(sw::MODEM_COMMAND_GET_JOURNAL_SIZES).value(0);
        QCOMPARE(sizes.argument, quint16(1));
        QVERIFY(sizes.payload.isEmpty());
        // Ten entries are asked for each time, even from the unit that gives only 5. The next
        // offset follows from what arrived, not from what was asked, hence 0:5 and then 0:10 in
        // that row.
        for (const SimRequest &r : rig.stick.requestsFor(sw::MODEM_COMMAND_READ_JOURNAL)) {
            QCOMPARE(r.argument, quint16(1));
            QCOMPARE(r.payload.size(), 6);
            QCOMPARE(int(quint8(r.payload.at(4))), 10);
        }

        QExeDeviceConfiguration *unit = rig.unit(0);
        int total = 0;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(held(*unit->journal(uint(i))), journals.value(i).mid(0, counts.at(i)));
            QCOMPARE(unit->journalSize(uint(i)), counts.at(i));
            // Holds for empty journals too, even when no block was asked at all, so the value
            // cannot depend on a block answer.
            QCOMPARE(unit->journal(uint(i))->counterAtRead(), 20000);
            total += counts.at(i);
        }

        // The entries of all three journals come first, then the line saying how complete the read
        // was, then the versions. For sizes 25, 0 and 7 that makes 34 lines, with the closing ones
        // at 32 and 33.
        const QStringList lines = rig.shownLines();
        QCOMPARE(lines.size(), total + 2);
        QCOMPARE(lines, rig->diagnostics().journal_lines());
        QVERIFY2(lines.at(total).startsWith(complete), qPrintable(lines.at(total)));
        // The text after the prefix must be exactly 17 characters long; what it says depends on
        // the moment of the read and is not compared.
        QCOMPARE(lines.at(total).size(), complete.size() + 17);
        QCOMPARE(lines.at(total + 1), versions);
        QCOMPARE(lines.mid(0, total),
                 QExeDevLog::mergeJournals({*unit->journal(0), *unit->journal(1), *unit->journal(2)}, {}));

        QCOMPARE(rig->diagnostics().journal_unit(), uchar(0));
        // A transaction left open or an interface still taken would block the next command, so
        // both must be released by the time the read returns.
        QCOMPARE(rig->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
        QVERIFY(rig->stick().interface_manager()->is_free());
        QCOMPARE(rig.ui()->tabWidget->currentWidget(), rig.ui()->tab_journal);
        QVERIFY(!rig.ui()->pushButton_exportJournal->isHidden());
        QVERIFY(!rig.ui()->pushButton_findJournal->isHidden());
        QVERIFY(rig.ui()->toolButton_clearJournalFilter->isHidden());
        QCOMPARE(rig.ui()->label_journal->text(), QStringLiteral("<h3>Журнал блока управления 'Ворота'</h3>"));
    }

    // The entries read before the user gave up are shown; the answer still
    // on its way is not stored.
    void cancelledReadShowsWhatCame()
    {
        Rig rig;
        QVERIFY(rig.start(stateWith({entries(40, 5000), {}, {}})));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.makeCurrent(0);
        rig.stick.planFaultFor(sw::MODEM_COMMAND_READ_JOURNAL, SimFault::delayed(400));
        rig.limitWaits();

        // The read blocks this function but keeps the event loop running, so a timer can act as
        // the user. It is declared after the rig and so is destroyed first, which keeps the
        // captured reference valid.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&rig] {
            // Waits until the first block of ten is stored. Escape pressed earlier would leave no
            // entries to show, and the test is about keeping those that came.
            if (rig.unit(0)->journal(0)->count() < 10)
                return;
            // The search also finds boxes that exist but are hidden, and a key sent to one of
            // those would not be a user's cancel.
            for (QWaitDialog *dialog : rig->findChildren<QWaitDialog *>())
                if (dialog->isVisible())
                    QTest::keyClick(dialog, Qt::Key_Escape);
        });
        cancel.start(20);

        // A cancelled read still returns true, because there is something to show: ten entries and
        // the two closing lines make 12.
        QVERIFY(rig->diagnostics().read_device_journal(0));
        cancel.stop();
        QVERIFY(!rig.waitsCut());
        QCOMPARE(rig.blockRequests(), (QStringList{"0:0", "0:10"}));
        QCOMPARE(rig.unit(0)->journal(0)->count(), 10);
        QVERIFY(rig->stick().interface_manager()->is_free());
        const QStringList lines = rig.shownLines();
        QCOMPARE(lines.size(), 12);
        QVERIFY2(lines.at(10).startsWith(incomplete), qPrintable(lines.at(10)));
        // Runs the event loop a little longer, so that an answer arriving late gets its chance to
        // be stored by mistake. The count must stay at 10.
        QTest::qWait(100);
        QCOMPARE(rig.unit(0)->journal(0)->count(), 10);
    }

    // A failure at the sizes leaves the tab as it was and the read returns false. Once the sizes
    // are known, a failing block still gives a result, marked as incomplete. An empty "text" means
    // that only the end of the question is checked.
    void errorAnswers_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<int>("kind"); // 0 short payload, 1 unit failing
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");

        const QString unitFailed = QStringLiteral("Блок управления не смог обработать запрос журналов.");
        QTest::newRow("sizes answer of 15 bytes") << sw::MODEM_COMMAND_GET_JOURNAL_SIZES << 0 << QString() << false;
        QTest::newRow("sizes: unit cannot") << sw::MODEM_COMMAND_GET_JOURNAL_SIZES << 1 << unitFailed << false;
        QTest::newRow("block answer of 13 bytes") << sw::MODEM_COMMAND_READ_JOURNAL << 0 << QString() << true;
        QTest::newRow("block: unit cannot") << sw::MODEM_COMMAND_READ_JOURNAL << 1 << unitFailed << true;
    }

    void errorAnswers()
    {
        QFETCH(quint16, command);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, shown);

        Rig rig;
        QVERIFY(rig.start(stateWith({entries(15, 5000), {}, {}})));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.makeCurrent(0);
        // What the tab showed before.
        rig.ui()->listWidget_journal->addItem(QStringLiteral("прежняя строка"));

        if (kind == 0) {
            // The answer carries its own command word, not that of the request, so the handler
            // picks the matching one. Only the length is wrong, which makes the length check the
            // thing under test.
            rig.stick.setHandler(command, [command](const SimRequest &r, SimState &) {
                const quint16 answer = command == sw::MODEM_COMMAND_GET_JOURNAL_SIZES ? sw::MODEM_COMMAND_JOURNAL_SIZES
                                                                                      : sw::MODEM_COMMAND_JOURNAL_DATA;
                return SimCodec::dataFrame(answer, r.argument,
                                           QByteArray(command == sw::MODEM_COMMAND_GET_JOURNAL_SIZES ? 15 : 13, '\0'));
            });
        } else {
            rig.stick.setHandler(command, [](const SimRequest &r, SimState &) {
                return SimCodec::statusFrame(sw::MODEM_STATUS_DEVICE_ERROR, r.argument);
            });
        }
        QString asked;
        // Answering No ends the read after the first failure, so exactly one question must have
        // been asked. Its text is kept for the checks below.
        rig.prompt.answer([&asked](const QUserPrompt::Question &q) {
            asked = q.text;
            return QMessageBox::No;
        });
        rig.limitWaits();

        QCOMPARE(rig->diagnostics().read_device_journal(0), shown);
        QVERIFY(!rig.waitsCut());
        QCOMPARE(rig.prompt.asked().size(), 1);
        QVERIFY2(asked.endsWith(QStringLiteral("Повторить попытку?")), qPrintable(asked));
        if (!text.isEmpty())
            QVERIFY2(asked.startsWith(text), qPrintable(asked));
        QCOMPARE(rig->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
        const QStringList lines = rig.shownLines();
        // The line put on the list beforehand must survive, and 255 is the number reported while
        // no unit's journal is shown.
        if (!shown) {
            QCOMPARE(lines, QStringList{QStringLiteral("прежняя строка")});
            QCOMPARE(rig->diagnostics().journal_unit(), uchar(255));
            return;
        }
        // No entry arrived, so only the two closing lines remain and the earlier line is gone.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith(incomplete), qPrintable(lines.at(0)));
    }

    // A unit that does not answer: each "try again?" question is asked with
    // the wait box out of sight, the box back while the retry waits, and
    // gone for good once the user gives up.
    void silentUnitAskedWithoutTheWaitBehind()
    {
        SimState state = stateWith({entries(15, 5000), {}, {}});
        state.units[0].presence = SimUnit::Silent;
        Rig rig;
        QVERIFY(rig.start(state));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.makeCurrent(0);

        // Each time a wait box comes on screen.
        QStringList shows;
        // Of the labels in a wait box only the one with word wrap is recorded, as it holds the
        // message. Every Show event adds one text, so a box that is hidden and shown again counts
        // twice.
        EventWatch watch(QEvent::Show, [&shows](QObject *o) {
            if (auto *wait = qobject_cast<QWaitDialog *>(o))
                for (QLabel *label : wait->findChildren<QLabel *>())
                    if (label->wordWrap())
                        shows << label->text();
        });
        QList<int> waitsBehind;
        QList<int> sentAtQuestion;
        // Counts the wait boxes on screen at the moment of the call. It is called from inside the
        // prompt's answer, while the question is still open.
        auto visibleWaits = [&rig] {
            int n = 0;
            for (QWaitDialog *d : rig->findChildren<QWaitDialog *>())
                if (d->isVisible())
                    ++n;
            return n;
        };
        const QString silent =
            QStringLiteral("Блок управления не ответил на запрос/команду USB-stick. Повторить попытку отправить команду?");
        for (QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
            // The button is captured by value because the loop variable is gone by the time the
            // question comes. The answers are used in the order queued: Yes to the first question,
            // No to the second.
            rig.prompt.answer([&, answer](const QUserPrompt::Question &) {
                waitsBehind << visibleWaits();
                sentAtQuestion << rig.stick.requestsFor(sw::MODEM_COMMAND_GET_JOURNAL_SIZES).size();
                return answer;
            });
        }
        rig.limitWaits();

        QVERIFY(!rig->diagnostics().load_journal_from_device(0));
        QVERIFY(!rig.waitsCut());
        QCOMPARE(rig.prompt.asked().size(), 2);
        for (const ScriptedPrompt::Asked &asked : rig.prompt.asked())
            QCOMPARE(asked.question.text, silent);
        QCOMPARE(waitsBehind, (QList<int>{0, 0}));
        const QString sizes = QStringLiteral("<h3>Чтение размеров журналов блока управления...</h3>");
        // Shown as it opened and once more for the retry, never after the No.
        QCOMPARE(shows.count(sizes), 2);
        QCOMPARE(shows.last(), sizes);
        // The box must be deleted, not just hidden, since findChildren() would return a hidden one
        // as well.
        QVERIFY(rig->findChildren<QWaitDialog *>().isEmpty());
        QCOMPARE(rig->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
        // The Yes asked the unit again.
        QVERIFY(sentAtQuestion.at(1) > sentAtQuestion.at(0));
    }

    // The first synchronised set in registry order names an RC; sets not
    // read from the stick name none.
    void ownersFromSynchronisedSets()
    {
        // 0x4D is 77 and 0x58 is 88, the RC numbers expected in the lines below. The higher
        // counter belongs to RC 77, so its line comes first.
        const QByteArray byRc77 = entry(19990, 12, "00 02 4D 00 00 00");
        const QByteArray byRc88 = entry(19980, 12, "00 03 58 00 00 00");
        Rig rig;
        QVERIFY(rig.start(stateWith({{byRc77, byRc88}, {}, {}})));
        // RC 77 is in sets 0 and 1 under different owners, and the name from set 0 must win. RC 88
        // is only in set 2, which is added as not read, so its line has to do without an owner.
        rig.addSet(0, QStringLiteral("Первый"), {QRemoteControl(77, 1, QStringLiteral("Склад"), true, 0, 2, 0)});
        rig.addSet(1, QStringLiteral("Второй"),
                   {QRemoteControl(77, 1, QStringLiteral("Другой"), true, 0, 2, 0),
                    QRemoteControl(90, 1, QStringLiteral("Охрана"), true, 0, 2, 0)});
        rig.addSet(2, QStringLiteral("Не прочитан"), {QRemoteControl(88, 1, QStringLiteral("Гараж"), true, 0, 3, 0)},
                   false);
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.makeCurrent(0);
        rig.limitWaits();

        QVERIFY(rig->diagnostics().read_device_journal(0));
        const QStringList lines = rig.shownLines();
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.at(0).endsWith(QStringLiteral(" : Выполнение команды пульта 77(Tessel; Владелец: Склад)")),
                 qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).endsWith(QStringLiteral(" : Выполнение команды пульта 88(Lumen 2)")),
                 qPrintable(lines.at(1)));
    }

    // Names are the user's: the rich-text header shows them as typed.
    // Version bytes read as 0 to 255.
    void headerAndVersions()
    {
        Rig rig;
        QVERIFY(rig.start(stateWith({{}, {}, {}})));
        QCOMPARE(rig.ui()->label_journal->text(), QString());
        // The markup in the name must come out escaped, or the label would show bold text instead
        // of what was typed. 0xC8 and 0xFF are above 127, so bytes taken as signed would print as
        // negative numbers instead of 200 and 255.
        rig.addUnit(0, QStringLiteral("<b>Двор & A</b>"), QByteArray::fromHex("C8FF0001"));
        rig.addUnit(1, QStringLiteral("Шлагбаум"));
        // Gives the simulator a second unit as a copy of the first, so that the later read of unit
        // 1 has something to answer it.
        rig.stick.updateState([](SimState &s) { s.units[1] = s.units[0]; });
        rig->stick().modem().setVersion(QByteArray::fromHex("01800304"));
        rig.makeCurrent(0);
        rig.limitWaits();

        QVERIFY(rig->diagnostics().read_device_journal(0));
        QCOMPARE(rig.ui()->label_journal->text(),
                 QStringLiteral("<h3>Журнал блока управления '&lt;b&gt;Двор &amp; A&lt;/b&gt;'</h3>"));
        // With all journals empty the completeness line is at index 0 and the versions are at
        // index 1. The stick's 0x80 must read as 128.
        QCOMPARE(rig.shownLines().value(1),
                 QStringLiteral("Текущие версии программного обеспечения: Portivo v.0.64a; USB-stick v.1.128.3.4; "
                                "Tessel 4730 v.200.255.0.1;"));

        // Another unit's read replaces the header, the list and the unit shown.
        rig.ui()->toolButton_clearJournalFilter->show();
        // read_device_journal() refuses a unit that is not the current one, so the current unit
        // has to change before this read.
        rig.makeCurrent(1);
        QVERIFY(rig->diagnostics().read_device_journal(1));
        QCOMPARE(rig->diagnostics().journal_unit(), uchar(1));
        QCOMPARE(rig.ui()->label_journal->text(), QStringLiteral("<h3>Журнал блока управления 'Шлагбаум'</h3>"));
        QVERIFY(rig.ui()->toolButton_clearJournalFilter->isHidden());
        QCOMPARE(rig.shownLines().size(), 2);
        QVERIFY(!rig.waitsCut());

        // Clears everything a read sets: header, lines, unit number and the export button.
        rig->diagnostics().reset_journal_view();
        QCOMPARE(rig.ui()->label_journal->text(), QString());
        QCOMPARE(rig.shownLines(), QStringList());
        QCOMPARE(rig->diagnostics().journal_unit(), uchar(255));
        QVERIFY(rig.ui()->pushButton_exportJournal->isHidden());
    }

    // What the demo stick shows a person: every entry read and worded.
    void demoUnit()
    {
        SimState state = stateWith({});
        SimJournalCommands::fillDemo(state.units[0]);
        int total = 0;
        for (const QList<QByteArray> &journal : state.units[0].journals)
            total += journal.size();
        Rig rig;
        QVERIFY(rig.start(state));
        rig.addUnit(0, QStringLiteral("Ворота двора"));
        rig.makeCurrent(0);
        rig.limitWaits();
        QVERIFY(rig->diagnostics().read_device_journal(0));
        const QStringList lines = rig.shownLines();
        QCOMPARE(lines.size(), total + 2);
        QVERIFY(lines.at(total).startsWith(complete));
        // The word is cut before its ending so that one check catches "unknown" in all its
        // grammatical forms.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QStringLiteral("Неизвестн")), qPrintable(line));
        QVERIFY(lines.filter(QStringLiteral("Через")).size() > 0);
        QVERIFY(lines.filter(QStringLiteral("За ")).size() > 0);
    }

    // Answers go to the registry's current unit; another unit is not read.
    void onlyTheCurrentUnit()
    {
        Rig rig;
        QVERIFY(rig.start(stateWith({entries(3, 100), {}, {}})));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.addUnit(1, QStringLiteral("Шлагбаум"));
        rig.makeCurrent(0);
        QVERIFY(!rig->diagnostics().read_device_journal(1));
        // Gives a request that was only queued the time to go out before the count is checked.
        QTest::qWait(50);
        QCOMPARE(rig.stick.requestCount(), 0);
    }

    // Each row breaks just one of the two conditions, so each must be enough to stop the read by
    // itself.
    void readNeedsTheStick_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("source");
        QTest::newRow("stick not connected") << false << int(DATA_SOURCE_MODEM);
        QTest::newRow("data from a file") << true << int(DATA_SOURCE_FILE);
    }

    void readNeedsTheStick()
    {
        QFETCH(bool, connected);
        QFETCH(int, source);
        Rig rig;
        QVERIFY(rig.start(stateWith({entries(3, 100), {}, {}})));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig->stick().modem().setConnected(connected);
        // The hook returns a reference, so the assignment changes the program's own setting.
        ConfigurationsTestHooks::dataSource(rig->configs()) = source;
        rig.stick.clearLog();
        // The refusal is silent: the call returns false, nothing is sent and no question is asked.
        QVERIFY(!rig->diagnostics().load_journal_from_device(0));
        QTest::qWait(50);
        QCOMPARE(rig.stick.requestCount(), 0);
        QCOMPARE(rig.prompt.asked().size(), 0);
    }

    // The tab's button asks for the unit first; cancelling reads nothing.
    void getButtonAsksForTheUnit_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("first unit chosen") << false;
    }

    // The current unit is not set here. In the second row it is the choice made in the dialog that
    // leads to the read.
    void getButtonAsksForTheUnit()
    {
        QFETCH(bool, cancel);
        Rig rig;
        QVERIFY(rig.start(stateWith({entries(3, 19000), {}, {}})));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.ui()->listWidget_journal->addItem(QStringLiteral("прежняя строка"));
        rig.limitWaits();
        if (cancel)
            rig.prompt.answerChoiceCancel();
        else
            rig.prompt.answerChoice(1); // after the search for a new unit
        rig.stick.clearLog();

        rig->diagnostics().journal_get_button_clicked();
        // QFAIL returns from the test function, so the checks below can rely on the dialog having
        // been asked.
        if (rig.prompt.askedDialogs().isEmpty())
            QFAIL("choosing a control unit is not available in this build");
        QVERIFY(!rig.waitsCut());
        // Cancelling leaves the old line on the tab. A chosen unit replaces it with its three
        // entries and the two closing lines, five in all.
        if (cancel) {
            QTest::qWait(50);
            QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_GET_JOURNAL_SIZES).size(), 0);
            QCOMPARE(rig.shownLines(), QStringList{QStringLiteral("прежняя строка")});
            return;
        }
        if (rig.stick.requestsFor(sw::MODEM_COMMAND_GET_JOURNAL_SIZES).isEmpty())
            QFAIL("choosing a control unit on the stick is not available in this build");
        QCOMPARE(rig.shownLines().size(), 5);
        QCOMPARE(rig->diagnostics().journal_unit(), uchar(0));
    }

    // A journal stays on the tab only while it is the shown unit's: a read
    // of another unit that fails or whose retry is declined takes it away, and
    // an export writes none of it; the same unit's failed read keeps it.
    void journalGoesWithItsUnit_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<int>("kind"); // 0 refused by the unit, 1 no answer (retry declined)
        QTest::addColumn<quint8>("other");
        QTest::addColumn<bool>("kept");

        QTest::newRow("another unit cannot be chosen")
            << sw::MODEM_COMMAND_SELECT_CONFIG << 0 << quint8(1) << false;
        QTest::newRow("another unit's sizes refused")
            << sw::MODEM_COMMAND_GET_JOURNAL_SIZES << 0 << quint8(1) << false;
        QTest::newRow("another unit silent, retry declined")
            << sw::MODEM_COMMAND_GET_JOURNAL_SIZES << 1 << quint8(1) << false;
        QTest::newRow("the same unit's sizes refused")
            << sw::MODEM_COMMAND_GET_JOURNAL_SIZES << 0 << quint8(0) << true;
    }

    void journalGoesWithItsUnit()
    {
        QFETCH(quint16, command);
        QFETCH(int, kind);
        QFETCH(quint8, other);
        QFETCH(bool, kept);

        SimState state = stateWith({entries(3, 19000), {}, {}});
        // Unit 1 gets the same entries as unit 0, so its reads fail only because of the planned
        // fault.
        state.units[1] = state.units[0];
        state.units[1].name = QStringLiteral("Шлагбаум");
        Rig rig;
        QVERIFY(rig.start(state));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.addUnit(1, QStringLiteral("Шлагбаум"));
        rig.limitWaits();
        // Covers every question along the way, above all the offer to retry when the unit is
        // silent.
        rig.prompt.answerAlways(QMessageBox::No);
        QVERIFY(rig->diagnostics().load_journal_from_device(0));
        const QStringList first = rig.shownLines();
        QCOMPARE(first.size(), 5);
        QVERIFY(!rig.ui()->pushButton_exportJournal->isHidden());

        // The fault is planned only after the first successful read, which would otherwise run
        // into it and leave no journal to keep or take away.
        if (kind == 0) {
            rig.stick.planFaultFor(command, SimFault::status(sw::MODEM_STATUS_DEVICE_ERROR));
        } else {
            rig.stick.planFaultFor(command, SimFault::silence());
        }
        QVERIFY(!rig->diagnostics().load_journal_from_device(other));
        QVERIFY(!rig.waitsCut());

        const QString path = rig.dir.filePath(QStringLiteral("journal.txt"));
        // The file name has to be queued before the click, as the export asks for it while it
        // runs.
        rig.prompt.answerFile(path);
        rig->diagnostics().journal_export_button_clicked();
        if (kept) {
            QCOMPARE(rig.shownLines(), first);
            QCOMPARE(rig->diagnostics().journal_unit(), uchar(0));
            QVERIFY(QFile::exists(path));
            return;
        }
        QCOMPARE(rig.shownLines(), QStringList());
        QCOMPARE(rig->diagnostics().journal_unit(), uchar(255));
        QVERIFY(rig.ui()->label_journal->text().isEmpty());
        QVERIFY(rig.ui()->pushButton_exportJournal->isHidden());
        QVERIFY(rig.ui()->pushButton_findJournal->isHidden());
        // Both outcomes are accepted: no file at all, read here as empty, or a file that has none
        // of the lines shown earlier.
        QFile file(path);
        const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        for (const QString &line : first)
            QVERIFY2(!written.contains(line.toUtf8()), qPrintable(line));
    }

    // The whole command: the unit chosen on the stick, the question about
    // RC sets not read yet, then the read.
    void readThroughTheCommand()
    {
        Rig rig;
        QVERIFY(rig.start(stateWith({{entry(19990, 12, "00 02 4D 00 00 00")}, {}, {}})));
        rig.addSet(0, QStringLiteral("Не прочитан"), {QRemoteControl(77, 1, QStringLiteral("Склад"), true, 0, 2, 0)},
                   false);
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.limitWaits();
        // Answers whatever choosing the unit may ask. The journal read gets its own single answer
        // further down.
        rig.prompt.answerAlways(QMessageBox::No);
        if (!rig->configs().modem_configuration_chosen(QConfiguration::CONFIG_TYPE_EXEDEV, 0))
            QFAIL("choosing a control unit on the stick is not available in this build");
        // Drops the questions recorded so far, so that the count of one below covers the journal
        // read alone.
        rig.prompt.clear();
        rig.prompt.answer(QMessageBox::No);

        QVERIFY(rig->diagnostics().load_journal_from_device(0));
        QVERIFY(!rig.waitsCut());
        QCOMPARE(rig.prompt.asked().size(), 1);
        QCOMPARE(rig.prompt.asked().at(0).question.title, QStringLiteral("Вопрос"));
        QVERIFY(rig.prompt.asked().at(0).question.text.startsWith(
            QStringLiteral("Для отображения в журнале имен владельцев пультов")));
        // Declining leaves the set unread, so RC 77 is shown without its owner although the
        // program has one on record for it.
        QCOMPARE(rig.shownLines().size(), 3);
        QVERIFY(rig.shownLines().at(0).endsWith(QStringLiteral("пульта 77(Tessel)")));
    }

    // A stick left in the stand-alone mode (chosen for an RC add, say) talks
    // to no unit: the read asks to leave that mode first. Yes reads the
    // journal, unit version first, as in a fresh session; No sends nothing.
    void standAloneModeIsLeftFirst_data()
    {
        QTest::addColumn<bool>("read");
        QTest::newRow("Yes: the mode is left and the journal read") << true;
        QTest::newRow("No: nothing asked of the unit") << false;
    }

    void standAloneModeIsLeftFirst()
    {
        QFETCH(bool, read);

        Rig rig;
        QVERIFY(rig.start(stateWith({{entry(19990, 12, "00 02 4D 00 00 00")}, {}, {}})));
        // The version not read yet, as after the stick was found.
        rig.addUnit(0, QStringLiteral("Ворота"), QByteArray(4, '\0'));
        rig.limitWaits();
        // Switched on before clearLog(), so requests this step may cause are not counted as part
        // of the read.
        rig->stick().set_modem_stand_alone_mode(true);
        rig.stick.clearLog();
        rig.prompt.answer(read ? QMessageBox::Yes : QMessageBox::No);

        QCOMPARE(rig->diagnostics().load_journal_from_device(0), read);
        QVERIFY(!rig.waitsCut());
        QCOMPARE(rig.prompt.asked().size(), 1);
        QCOMPARE(rig.prompt.asked().at(0).question.text,
                 QStringLiteral("Включен режим работы без блока управления. Выключить?"));
        // Yes turns the mode off; No must leave it on and send nothing to the stick at all.
        QCOMPARE(rig->stick().modem().standAloneMode(), !read);
        QCOMPARE(rig.stick.requestsFor(sw::MODEM_COMMAND_GET_JOURNAL_SIZES).size(), read ? 1 : 0);
        if (read) {
            QCOMPARE(rig.shownLines().size(), 3);
            QCOMPARE(rig->diagnostics().journal_unit(), uchar(0));
        } else {
            QCOMPARE(rig.stick.requestCount(), 0);
            QVERIFY(rig.shownLines().isEmpty());
        }
    }

    // Reading the sets not read yet selects each of them on the stick, and
    // RC changes go into the stick's current set: the stick must end on the
    // program's current set, whichever sets were read.
    void unreadSetsReadFirstKeepTheCurrentSet_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("unread");
        QTest::newRow("current set read, two others not") << 0 << QList<int>{1, 2};
        QTest::newRow("current set unread, read first") << 0 << QList<int>{0, 1, 2};
        QTest::newRow("current set unread, read last") << 2 << QList<int>{1, 2};
        QTest::newRow("only the current set unread") << 1 << QList<int>{1};
    }

    void unreadSetsReadFirstKeepTheCurrentSet()
    {
        QFETCH(int, current);
        QFETCH(QList<int>, unread);

        const QList<quint32> ids{77, 88, 99};
        const QStringList owners{QStringLiteral("Склад"), QStringLiteral("Гараж"), QStringLiteral("Двор")};
        // 0x58 is 88, the RC of set 1. Its owner can only reach the line if that set is read from
        // the stick during the command.
        SimState state = stateWith({{entry(19990, 12, "00 03 58 00 00 00")}, {}, {}});
        for (int i = 0; i < 3; ++i) {
            SimRemote r;
            r.id = ids.at(i);
            r.group = 1;
            r.system = 3;
            r.owner = owners.at(i);
            state.rcSets[i].name = QStringLiteral("Набор %1").arg(i);
            state.rcSets[i].remotes = {r};
        }
        state.currentRcSet = current;
        Rig rig;
        QVERIFY(rig.start(state));
        // The program's sets mirror those on the stick: the ones already read hold the same RC,
        // the unread ones are empty.
        for (int i = 0; i < 3; ++i) {
            const bool read = !unread.contains(i);
            rig.addSet(quint8(i), QStringLiteral("Набор %1").arg(i),
                       read ? QList<QRemoteControl>{QRemoteControl(ids.at(i), 1, owners.at(i), true, 0, 3, 0)}
                            : QList<QRemoteControl>{},
                       read);
        }
        // Stick and program start on the same current set. If they differed here, the comparison
        // after the read would prove nothing.
        ConfigurationsTestHooks::registry(rig->configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_RC, quint8(current));
        rig.addUnit(0, QStringLiteral("Ворота"));
        rig.makeCurrent(0);
        rig.limitWaits();
        // Yes to the question about sets not read yet, the opposite of readThroughTheCommand(), so
        // they are read before the journal.
        rig.prompt.answer(QMessageBox::Yes);
        rig.stick.clearLog();

        QVERIFY(rig->diagnostics().load_journal_from_device(0));
        QVERIFY(!rig.waitsCut());
        QCOMPARE(rig.prompt.asked().size(), 1);
        // Every unread set was read, the owner comes from set 1.
        QList<int> selected;
        // A selection has two bytes of payload, the type and the number. Filtering by type leaves
        // out the selection of the control unit.
        for (const SimRequest &r : rig.stick.requestsFor(sw::MODEM_COMMAND_SELECT_CONFIG))
            if (r.payload.size() == 2 && r.payload.at(0) == char(QConfiguration::CONFIG_TYPE_RC))
                selected.append(quint8(r.payload.at(1)));
        // Only the first selections are compared, because one more may follow to go back to the
        // current set. With set 0 current and 1 and 2 unread, the stick would otherwise stay on 2.
        QCOMPARE(selected.mid(0, unread.size()), unread);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig->configs().registry().configuration(QConfiguration::CONFIG_TYPE_RC, quint8(i))->syncState,
                     CONFIG_SYNC_DONE);
        QVERIFY2(rig.shownLines().value(0).endsWith(QStringLiteral("пульта 88(Lumen 2; Владелец: Гараж)")),
                 qPrintable(rig.shownLines().value(0)));

        // The program's current set and the stick's are checked separately, since an RC goes into
        // the stick's one whatever the program shows.
        QCOMPARE(currentRcSet(rig->configs().registry())->number, quint8(current));
        QCOMPARE(rig.stick.state().currentRcSet, current);

        // An RC added now lands in the set the program shows, on the stick too.
        QVERIFY(rig->remotes().add_rc_device(2, 5555, 1, QStringLiteral("Дина"), 0, 1, 0));
        QVERIFY(!rig.waitsCut());
        // Only the current set may have grown, from one RC to two. A new RC in any other set would
        // mean that the stick had been left on the wrong one.
        for (int i = 0; i < 3; ++i) {
            QList<quint32> held;
            for (const SimRemote &r : rig.stick.state().rcSets.value(i).remotes)
                held.append(r.id);
            QCOMPARE(held.contains(5555), i == current);
            QCOMPARE(held.size(), i == current ? 2 : 1);
        }
        QCOMPARE(currentRcSet(rig->configs().registry())->remoteControls().size(), 2);
    }
};

PORTIVO_TEST(TestJournalRead)
#include "tst_journalread.moc"
