/*
 * Tests loading and saving of remote-control files through a MainWindow connected to a simulated
 * USB stick. The Stick fixture starts the rig, reads the stick into the window and writes test
 * files; answers to message boxes, file dialogs and other dialogs are queued in its
 * ScriptedPrompt. They have to be queued before the load or save, because the questions come up in
 * the middle of that call. Afterwards the tests look at four things: the requests the stick
 * logged, the questions asked, the RC set in the registry, and the additional data the window
 * holds, reached through RemoteControlsTestHooks. Calls expected to exchange data with the stick
 * run inside rig.bounded().
 */
#include "common/badfile.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "remotes/rcscriptfilter.h"
#include "link/modemprotocol.h"
#include "link/qinterface_manager.h"
#include "model/qdbmanipulator.h"
#include "model/qremotecontrolsconfiguration.h"
#include "readrig.h"
#include "readstick.h"
#include "remotes/qrcscriptdialog.h"
#include "remotes/qrctablewidget.h"
#include "common/remotecontrolstesthooks.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>


namespace {

const QConfiguration::CONFIG_TYPE_T Rc = QConfiguration::CONFIG_TYPE_RC;
const QString kNotTheStick = QStringLiteral("Для загрузки файла пультов текущим источником данных должен быть USB-stick.");

// Callers dereference the result at once, so the set must have been read from the stick before.
// The unchecked cast relies on the registry's RC list holding RC sets alone.
const QRemoteControlsConfiguration *rcSet(const MainWindow &w, quint8 number)
{
    return static_cast<const QRemoteControlsConfiguration *>(w.configs().registry().configuration(Rc, number));
}

// Looks at both kinds of write, the remotes and their additional data, since the stick's log was
// last cleared. Reads do not count.
bool writesOf(SimStick &stick)
{
    return !stick.requestsFor(MODEM_COMMAND_WRITE_RC).isEmpty()
        || !stick.requestsFor(MODEM_COMMAND_WRITE_RC_SECRETS).isEmpty();
}

// A stick read and shown, its first RC set current, at the administrator's level.
struct Stick
{
    // Has to stay ahead of rig: members are initialised in declaration order, and rig is built
    // from this state.
    SimState state = readStickState(true, 20);
    ReadRig rig{state};
    ScriptedPrompt prompt;
    // Test files go here and are removed together with the fixture.
    QTemporaryDir dir;

    // Has to succeed before a test uses the window. On failure the tests print rig.error().
    bool start()
    {
        if (!rig.start())
            return false;
        MainWindow &w = *rig.window();
        // Reading the whole stick is a long exchange, so it runs under the rig's time bound;
        // running out of it counts as a failed start.
        if (!rig.bounded([&w] { w.configs().modem_reload_all(); }))
            return false;
        w.stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_ADMIN);
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(Rc, 0);
        // Drops the requests made by the reading, so that the tests find their own requests alone
        // in the log.
        rig.stick().clearLog();
        return w.configs().data_source() == DATA_SOURCE_MODEM;
    }

    // The stick's first RC set made the one worked on, within the rig's
    // bound; the requests that took are left out of the log.
    bool chooseFirstSet()
    {
        MainWindow &w = *rig.window();
        bool chosen = false;
        // Two separate failures are covered: the call not ending within the bound, and the window
        // declining the choice.
        if (!rig.bounded([&] { chosen = w.configs().modem_configuration_chosen(Rc, 0); }) || !chosen)
            return false;
        rig.stick().clearLog();
        return true;
    }

    // The file's contents dialog is accepted for the stick's set only, not
    // the control unit.
    void applyToStickSetOnly()
    {
        // Queues a single answer, so it is called once for each load that is to be applied, ahead
        // of that load. The cast is unchecked: the dialog that takes this answer has to be the
        // contents view.
        prompt.answerDialog([](QDialog *dialog) {
            static_cast<QRCScriptDialog *>(dialog)->setStandAloneMode(true);
            return int(QDialog::Accepted);
        });
    }

    // Writes the remotes and the additional data in the program's own format. Returns the path, or
    // an empty string if saving failed. The file name is fixed, so a second call within a test
    // writes to the same path.
    QString script(const QList<QRemoteControl> &rcs, const QByteArray &data = QByteArray())
    {
        const QString path = dir.filePath(QStringLiteral("пульты.kvs"));
        QString error;
        return QDbManipulator::saveScript(path, rcs, data, error) ? path : QString();
    }
};

// A remote-control file of count RCs written as text, in the current form
// or the older one, with the tail in place of the file's proper end.
bool writeLongList(const QString &path, int count, bool olderForm, const QByteArray &tail = QByteArray())
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The older form has the list of devices at the top level, while the current one nests it in a
    // configuration list under a program id. The brackets opened here are the ones closed at the
    // end of the function.
    file.write(olderForm ? "{\"devices\": [\n"
                         : "{\"program_id\": \"2\", \"configs\": [{\"config_type\": \"rc_configs\", "
                           "\"config_list\": [{\"name\": \"script_cd\", \"number\": 0, \"devices\": [\n");
    QByteArray line;
    for (int i = 0; i < count; ++i) {
        // The id follows from the position, which lets a test recognise an entry: number 8 gets id
        // 1008 and group 1. The comma is left out after the last entry to keep the JSON valid.
        line = "{\"id\": " + QByteArray::number(1000 + i) + ", \"group\": " + QByteArray::number(i % 7)
               + ", \"ownerName\": \"Жилец " + QByteArray::number(i) + "\", \"active\": true, \"system\": 2}"
               + (i + 1 < count ? ",\n" : "\n");
        file.write(line);
    }
    // A tail replaces the closing brackets, so a file with a tail is left unclosed unless the tail
    // itself closes it.
    if (!tail.isEmpty())
        file.write(tail);
    else
        file.write(olderForm ? "]}\n" : "]}]}], \"hash\": [7]}\n");
    return file.error() == QFileDevice::NoError;
}

// A pattern that repeats after 256 bytes and not sooner, so lost or swapped chunks show up in a
// comparison: byte 0 is 1, while byte 128 is 385 mod 256, which is 129.
QByteArray bytes(int size)
{
    QByteArray data;
    for (int i = 0; i < size; ++i)
        data.append(char(i * 3 + 1));
    return data;
}

} // namespace

// Tests that need a stick start one of their own, so held data, request log and queued answers do
// not leak between tests or data rows.
class TestRcFile : public QObject
{
    Q_OBJECT

private slots:
    void whatIsWritten_data();
    void whatIsWritten();
    void viewListsTheFile();
    void viewAnswers_data();
    void viewAnswers();
    void loadNeedsTheStickAsSource();
    void loadNeedsMoreThanTheUserLevel();
    void unreadableFileIsReported();
    void rejectedViewRestoresStandAloneModeAndWritesNothing();
    void convertedValuesAreToldBeforeTheView();
    void fileAlreadyInTheSetWritesNothing();
    void fileIsWrittenIntoTheStick();
    void openDialogOffersBothSuffixes();
    void badFileFromTheOpenDialog_data();
    void badFileFromTheOpenDialog();
    void fileDataIsWrittenBeforeTheRemotes();
    void refusedFileDataEndsTheLoad();
    void fileDataIsHeldOnlyOnceApplied();
    void fileDataIsHeldOnlyOnceTheApplyIsDone_data();
    void fileDataIsHeldOnlyOnceTheApplyIsDone();
    void fileDataBeyondWhatAStickHoldsIsRefused_data();
    void fileDataBeyondWhatAStickHoldsIsRefused();
    void listLongerThanAStickHoldsIsRefused_data();
    void listLongerThanAStickHoldsIsRefused();
    void createWritesTheSelectionInOrder();
    void createCancelled();
};

void TestRcFile::whatIsWritten_data()
{
    QTest::addColumn<QList<QRemoteControl>>("file");
    QTest::addColumn<QList<QRemoteControl>>("written");

    // The variants below each change one field of this remote control, so a row tells which field
    // decides whether it is written.
    const QRemoteControl held(5, 1, QStringLiteral("Иванов"), true, 0, 2);
    QRemoteControl otherOwner = held;
    otherOwner.setOwnerName(QStringLiteral("Петров"));
    QRemoteControl blocked = held;
    blocked.setActive(false);
    QRemoteControl otherGroup = held;
    otherGroup.setGroup(2);
    QRemoteControl otherSystem = held;
    otherSystem.setSystem(3);
    const QRemoteControl fresh(6, 0, QString(), true, 0, 2);

    QTest::newRow("already there") << QList<QRemoteControl>{held} << QList<QRemoteControl>();
    QTest::newRow("same group, other owner: updates") << QList<QRemoteControl>{otherOwner}
                                                      << QList<QRemoteControl>{otherOwner};
    QTest::newRow("same group, blocked: updates") << QList<QRemoteControl>{blocked} << QList<QRemoteControl>{blocked};
    // Id and system match an entry of the set, but the group differs from that of the first match,
    // so the entry is skipped and does not move the remote control.
    QTest::newRow("other group: not written") << QList<QRemoteControl>{otherGroup} << QList<QRemoteControl>();
    // Id 5 is in the set with system 2 alone. System 3 occurs there under id 9, so neither half of
    // the key is enough for a match.
    QTest::newRow("other system: new") << QList<QRemoteControl>{otherSystem} << QList<QRemoteControl>{otherSystem};
    // Repeats within the file are not merged: fresh is written twice, and held between them drops
    // out.
    QTest::newRow("new, twice, in file order")
        << QList<QRemoteControl>{fresh, held, fresh} << QList<QRemoteControl>{fresh, fresh};
}

void TestRcFile::whatIsWritten()
{
    QFETCH(QList<QRemoteControl>, file);
    QFETCH(QList<QRemoteControl>, written);
    // The set holds the first match of an id and system ahead of another.
    const QList<QRemoteControl> set{QRemoteControl(5, 1, QStringLiteral("Иванов"), true, 0, 2),
                                    QRemoteControl(5, 2, QStringLiteral("Иванов"), true, 0, 2),
                                    QRemoteControl(9, 0, QString(), true, 0, 3)};
    // The second entry of the set guards the choice of match. Compared with it instead of the
    // first, the changed owner in group 1 would look like another group and would not be written.
    QCOMPARE(remote_controls_to_write(file, set), written);
}

void TestRcFile::viewListsTheFile()
{
    // The largest 32-bit id and a group above 255 show that the view does not pass them through a
    // signed or narrower type.
    const QList<QRemoteControl> rcs{QRemoteControl(4294967295u, 300, QStringLiteral("Иванов"), true, 0, 2),
                                    QRemoteControl(7, 1, QString(), false, 0, 3)};
    QRCScriptDialog dialog(nullptr, rcs);
    auto *list = dialog.findChild<QListView *>();
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 2);
    // Lines are counted from 1, and the space at the end belongs to the text. The type is taken
    // from systemName(), so the test does not fix its wording.
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("1) Адрес: 4294967295, Тип: %1, Владелец: Иванов, Активность: Да, Группа: 300 ")
                                        .arg(QRemoteControl::systemName(2)));
    QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("2) Адрес: 7, Тип: %1, Владелец: , Активность: Нет, Группа: 1 ")
                                        .arg(QRemoteControl::systemName(3)));
    // The background follows the active flag: the first remote control is active, the second is
    // blocked.
    QCOMPARE(list->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(QStringLiteral("#A7E8C1")));
    QCOMPARE(list->model()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(QStringLiteral("#F5B7B7")));
    QVERIFY(dialog.windowFlags() & Qt::SplashScreen);
    QVERIFY(!dialog.standAloneMode());
    // The setter has to move the visible check box as well, since that is where a user reads and
    // changes the mode.
    dialog.setStandAloneMode(true);
    QVERIFY(dialog.findChild<QCheckBox *>()->isChecked());
    QVERIFY(dialog.standAloneMode());

    // A file without remotes still gives a usable dialog, with an empty list.
    QRCScriptDialog empty(nullptr, {});
    QCOMPARE(empty.findChild<QListView *>()->model()->rowCount(), 0);
}

void TestRcFile::viewAnswers_data()
{
    QTest::addColumn<QString>("button"); // or "escape"
    QTest::addColumn<int>("result");
    QTest::newRow("apply") << QStringLiteral("Применить") << 1;
    QTest::newRow("close") << QStringLiteral("Закрыть") << 0;
    QTest::newRow("escape") << QStringLiteral("escape") << 0;
}

void TestRcFile::viewAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QRCScriptDialog dialog(nullptr, {});
    // Shown without exec(), so the test keeps control and can press a key or a button itself.
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    if (button == QLatin1String("escape")) {
        // Escape is handled by QDialog itself and not by a button, so it needs a row of its own.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == button)
                b->click();
    }
    // Also catches a button text that matches nothing: no click would happen and the count would
    // be 0.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), result);
}

void TestRcFile::loadNeedsTheStickAsSource()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    // The file carries additional data, so that finding none held afterwards means something.
    const QString path = s.script({QRemoteControl(1, 0, QString(), true, 0, 2)}, "ab");
    // Switched after start(), which needs the stick as the source in order to succeed.
    w.configs().set_data_source(DATA_SOURCE_FILE);
    s.prompt.answer(QMessageBox::Ok);
    QVERIFY(!w.remotes().load_script_from_file(path, true));
    QCOMPARE(s.prompt.asked().size(), 1);
    QCOMPARE(s.prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    QCOMPARE(s.prompt.asked().at(0).question.text, kNotTheStick);
    QVERIFY(RemoteControlsTestHooks::rcSecretsData(w.remotes()).isEmpty()); // nothing read
    QVERIFY(s.prompt.askedDialogs().isEmpty());
}

void TestRcFile::loadNeedsMoreThanTheUserLevel()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    const QString path = s.script({QRemoteControl(1, 0, QString(), true, 0, 2)});
    // Lowered after start(), which raises the level to administrator.
    w.stick().modem().setProtectionMode(QModem::MODEM_PROTECTION_USER);
    s.prompt.answer(QMessageBox::Ok);
    // As a second start hands it over, without the menu's check.
    QVERIFY(!w.remotes().load_script_from_file(path, false));
    QCOMPARE(s.prompt.asked().size(), 1);
    QCOMPARE(s.prompt.asked().at(0).question.title, QStringLiteral("Ошибка авторизации"));
    QVERIFY(s.prompt.askedDialogs().isEmpty());
    QVERIFY(!writesOf(s.rig.stick()));
}

void TestRcFile::unreadableFileIsReported()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    // The hook gives a reference to what the window holds. A known value tells "left alone" from
    // "cleared" after the failed load.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "held";
    const QString path = s.dir.filePath(QStringLiteral("база.kvd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Well-formed JSON that differs from a remote-control file in its program id, so the refusal
    // concerns the content and not the syntax.
    file.write(R"({"program_id": "1", "configs": []})");
    file.close();
    s.prompt.answer(QMessageBox::Ok);
    QVERIFY(!w.remotes().load_script_from_file(path, true));
    QCOMPARE(s.prompt.asked().at(0).question.text, QStringLiteral("Неверный формат файла ") + path);
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("held"));
    QVERIFY(s.prompt.askedDialogs().isEmpty());
}

void TestRcFile::rejectedViewRestoresStandAloneModeAndWritesNothing()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    const QString path = s.script({QRemoteControl(1, 0, QStringLiteral("Новый"), true, 0, 2)}, "\x01\x02");
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "held";
    // Set ahead of the load so that the view has something to take over: it has to open ticked.
    w.stick().modem().setStandAloneMode(true);
    bool shownTicked = false;
    int lines = -1;
    s.prompt.answerDialog([&](QDialog *dialog) {
        // The findings are kept in variables and checked after the load. QVERIFY returns without a
        // value when it fails, so it cannot be used in a lambda that has to return an int.
        auto *view = qobject_cast<QRCScriptDialog *>(dialog);
        shownTicked = view && view->standAloneMode();
        if (view) {
            lines = view->findChild<QListView *>()->model()->rowCount();
            // Unticked and then rejected: the change must not reach the modem, which is checked
            // below.
            view->setStandAloneMode(false);
        }
        return int(QDialog::Rejected);
    });
    QVERIFY(!w.remotes().load_script_from_file(path, true));
    QCOMPARE(s.prompt.askedDialogs(), QStringList{QStringLiteral("QRCScriptDialog")});
    QVERIFY(shownTicked);
    QCOMPARE(lines, 1);
    QVERIFY(w.stick().modem().standAloneMode());
    QVERIFY(!writesOf(s.rig.stick()));
    // A file that is not applied leaves nothing of its data behind.
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("held"));
    QVERIFY(s.prompt.asked().isEmpty());
}

// A value converted (a group of no number is 0) is told before the view
// opens, which lists every remote control of the file.
void TestRcFile::convertedValuesAreToldBeforeTheView()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    const QString path = s.dir.filePath(QStringLiteral("правленый.kvs"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Neither entry has a usable group, but leaving it out does not count as a conversion. Only
    // "x" is reported, hence one record in the message.
    file.write(R"({"program_id": "2", "configs": [{"config_type": "rc_configs", "config_list": [{"devices": [
        {"id": 1, "system": 2}, {"id": 2, "system": 2, "group": "x"}]}]}]})");
    file.close();
    s.prompt.answer(QMessageBox::Ok);
    // Stays -1 if the view opens before the warning or not at all, so the later comparison with 2
    // checks the order too.
    int lines = -1;
    s.prompt.answerDialog([&](QDialog *dialog) {
        // The warning came first.
        if (s.prompt.asked().size() == 1)
            lines = dialog->findChild<QListView *>()->model()->rowCount();
        return int(QDialog::Rejected);
    });
    QVERIFY(!w.remotes().load_script_from_file(path, true));
    QCOMPARE(s.prompt.asked().size(), 1);
    QCOMPARE(s.prompt.asked().at(0).question.icon, QMessageBox::Warning);
    QCOMPARE(s.prompt.asked().at(0).question.text,
             QStringLiteral("Загружено с преобразованием значений (записей: 1):\n"
                            "Пульт 2: group \"x\" → 0 (всего преобразовано: 1)"));
    QVERIFY(s.prompt.asked().at(0).question.details.isEmpty());
    QCOMPARE(lines, 2);
    QVERIFY(!writesOf(s.rig.stick()));
}

void TestRcFile::fileAlreadyInTheSetWritesNothing()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    QVERIFY2(s.chooseFirstSet(), "the stick's RC set 0 could not be chosen");
    const QList<QRemoteControl> inSet = rcSet(w, 0)->remoteControls();
    QVERIFY(!inSet.isEmpty());
    // Those in the set already, and one there in another group: none written.
    QRemoteControl otherGroup = inSet.first();
    // Same id and system in another group, with another owner besides: the new owner must not slip
    // in by way of an entry that is skipped.
    otherGroup.setGroup(quint16(otherGroup.group() + 1));
    otherGroup.setOwnerName(QStringLiteral("другая группа"));
    const QString path = s.script(QList<QRemoteControl>(inSet) << otherGroup);
    QSignalSpy needSaving(&w.remotes(), &RemoteControls::signal_need_saving);
    // Empties the table first, so the row count checked below proves that the load filled it
    // again.
    w.remotes().fill_rc_table(DATA_SOURCE_MODEM, {});
    s.applyToStickSetOnly();
    bool loaded = false;
    QVERIFY(s.rig.bounded([&] { loaded = w.remotes().load_script_from_file(path, true); }));
    // Nothing to write still counts as a successful load.
    QVERIFY(loaded);
    QVERIFY(!writesOf(s.rig.stick()));
    QCOMPARE(rcSet(w, 0)->remoteControls(), inSet);
    QCOMPARE(w.remotes().table()->rowCount(), inSet.size());
    QCOMPARE(needSaving.count(), 1);
    // The view was accepted with stand-alone mode ticked, yet the modem is not left in that mode
    // after the load.
    QVERIFY(!w.stick().modem().standAloneMode());
    QVERIFY(s.prompt.asked().isEmpty());
}

void TestRcFile::fileIsWrittenIntoTheStick()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    QVERIFY2(s.chooseFirstSet(), "the stick's RC set 0 could not be chosen");
    const QList<QRemoteControl> inSet = rcSet(w, 0)->remoteControls();
    QVERIFY(!inSet.isEmpty());
    QRemoteControl renamed = inSet.first();
    renamed.setOwnerName(QStringLiteral("Новый владелец"));
    const QRemoteControl fresh(0x777, 3, QStringLiteral("Новый"), true, 1, 2, 0);
    // Three entries for two writes: fresh is new, the second is in the set unchanged, and renamed
    // shares its id and system with the second but has another owner.
    const QString path = s.script({fresh, inSet.first(), renamed});
    s.applyToStickSetOnly();
    bool loaded = false;
    QVERIFY(s.rig.bounded([&] { loaded = w.remotes().load_script_from_file(path, true); }));
    QVERIFY(loaded);

    // One stick record per RC to write, in file order, to the stick's set
    // only (stand-alone).
    const QList<SimRequest> writes = s.rig.stick().requestsFor(MODEM_COMMAND_WRITE_RC);
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes.at(0).payload, fresh.toStickRecord());
    QCOMPARE(writes.at(0).argument, quint16(0));
    QCOMPARE(writes.at(1).payload, renamed.toStickRecord());
    QVERIFY(s.rig.stick().requestsFor(MODEM_COMMAND_WRITE_RC_SECRETS).isEmpty());
    const QList<QRemoteControl> now = rcSet(w, 0)->remoteControls();
    QVERIFY(now.contains(fresh));
    QVERIFY(now.contains(renamed));
    // Grows by one although two records were written, because renamed replaces the entry it
    // matches.
    QCOMPARE(now.size(), inSet.size() + 1);
    QVERIFY(!w.stick().modem().standAloneMode());
}

// The file's additional data goes to the stick in chunks before its RCs.
void TestRcFile::fileDataIsWrittenBeforeTheRemotes()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    QVERIFY2(s.chooseFirstSet(), "the stick's RC set 0 could not be chosen");
    QByteArray data;
    // 300 bytes, enough for two full chunks and a shorter one.
    for (int i = 0; i < 300; ++i)
        data.append(char(i * 5 + 1));
    const QRemoteControl fresh(0x778, 3, QStringLiteral("Новый"), true, 1, 2, 0);
    const QString path = s.script({fresh}, data);
    s.applyToStickSetOnly();
    bool loaded = false;
    QVERIFY(s.rig.bounded([&] { loaded = w.remotes().load_script_from_file(path, true); }));
    QVERIFY(loaded);
    // The stick has put the chunks together into exactly the file's data, in the right order.
    QCOMPARE(s.rig.stick().state().rcSecrets, data);
    QList<int> sizes;
    QList<int> args;
    int lastSecrets = -1;
    int firstRc = -1;
    const QList<SimRequest> all = s.rig.stick().requests();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).command == MODEM_COMMAND_WRITE_RC_SECRETS) {
            sizes << all.at(i).payload.size();
            args << all.at(i).argument;
            lastSecrets = i;
        } else if (all.at(i).command == MODEM_COMMAND_WRITE_RC && firstRc < 0) {
            firstRc = i;
        }
    }
    // 300 bytes are split as 128 + 128 + 44. The first chunk carries the argument 2, the others 0.
    QCOMPARE(sizes, (QList<int>{128, 128, 44}));
    QCOMPARE(args, (QList<int>{2, 0, 0}));
    // Fails as well if no remote control was written at all, since firstRc is then still -1.
    QVERIFY(firstRc > lastSecrets);
    QVERIFY(s.prompt.asked().isEmpty());
}

void TestRcFile::refusedFileDataEndsTheLoad()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    QVERIFY2(s.chooseFirstSet(), "the stick's RC set 0 could not be chosen");
    // Chunks are counted from 0, so the stick accepts the first one and refuses the second.
    s.rig.stick().updateState([](SimState &state) { state.rcSecretsRefuseChunk = 1; });
    // 200 bytes make two chunks, of 128 and 72 bytes, so the refusal comes at the last one.
    const QString path = s.script({QRemoteControl(0x779, 3, QStringLiteral("Новый"), true, 1, 2, 0)},
                                  QByteArray(200, '\x5a'));
    w.stick().modem().setStandAloneMode(false);
    s.applyToStickSetOnly();
    s.prompt.answer(QMessageBox::No); // no second try of the refused chunk
    // Starts as the opposite of the expected result, so a load that never assigns it fails the
    // test.
    bool loaded = true;
    QVERIFY(s.rig.bounded([&] { loaded = w.remotes().load_script_from_file(path, true); }));
    QVERIFY(!loaded);
    // One request per chunk: the refused one is not sent again after the answer No.
    QCOMPARE(s.rig.stick().requestsFor(MODEM_COMMAND_WRITE_RC_SECRETS).size(), 2);
    // The additional data goes first, so ending there leaves the stick's remotes untouched.
    QVERIFY(s.rig.stick().requestsFor(MODEM_COMMAND_WRITE_RC).isEmpty());
    QVERIFY(!w.stick().modem().standAloneMode());
    QCOMPARE(s.prompt.asked().size(), 1);
}

void TestRcFile::openDialogOffersBothSuffixes()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    // An empty path stands for a cancelled file dialog.
    s.prompt.answerFile(QString());
    w.remotes().load_script_from_file();
    QCOMPARE(s.prompt.askedFiles().size(), 1);
    QVERIFY(!s.prompt.askedFiles().at(0).save);
    QCOMPARE(s.prompt.askedFiles().at(0).title, QStringLiteral("Загрузка файла с пультами"));
    QCOMPARE(s.prompt.askedFiles().at(0).filter, QStringLiteral("Файлы пультов (*.kvs *.json)"));
    // Cancelling is no error and brings up no message.
    QVERIFY(s.prompt.asked().isEmpty());
}

// A remote-control file from the open dialog that is no such file: one
// warning in words, no view of it, nothing written to the stick, nothing
// held or shown changed. A Cyrillic name with spaces opens.
void TestRcFile::badFileFromTheOpenDialog_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"empty", "huge", "random bytes", "truncated JSON", "malformed JSON", "JSON array",
                             "database file", "remote list not a list", "unreadable", "read error", "named pipe", "device",
                             "missing", "directory", "cyrillic name with spaces"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestRcFile::badFileFromTheOpenDialog()
{
    QFETCH(QString, kind);
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    // A proper file, read back as bytes below. It is the raw material for damaged files and the
    // full content of the one that has to open.
    const QString good = s.script({QRemoteControl(0x515, 1, QStringLiteral("Петров"), true, 0, 2)});
    QVERIFY(!good.isEmpty());
    QFile goodFile(good);
    QVERIFY(goodFile.open(QIODevice::ReadOnly));
    const QByteArray script = goodFile.readAll();
    goodFile.close();

    QString path = s.dir.filePath(QStringLiteral("bad.kvs"));
    // Takes path by reference, so a case can change the name first and then write to the new
    // place.
    auto write = [&path](const QByteArray &content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    bool opens = false;
    if (kind == QLatin1String("malformed JSON")) {
        QVERIFY(write(R"({"program_id":2,"configs":[{"devices":[}]})"));
    } else if (kind == QLatin1String("JSON array")) {
        QVERIFY(write(R"([{"program_id":2}])"));
    } else if (kind == QLatin1String("database file")) {
        // Valid JSON again, told apart by the program id alone.
        QVERIFY(write(R"({"program_id":1,"version":64,"configs":[]})"));
    } else if (kind == QLatin1String("remote list not a list")) {
        QVERIFY(write(R"({"program_id":2,"devices":{"id":5}})"));
    } else if (kind == QLatin1String("cyrillic name with spaces")) {
        // Two spaces in a row and a sign outside ASCII: the name must reach the file system
        // unchanged.
        path = s.dir.filePath(QString::fromUtf8("пульты  подъезд №2.kvs"));
        QVERIFY(write(script));
        opens = true;
    } else {
        QString skip;
        // The helper knows this kind by a shorter word; the other names are passed on as they are.
        const QString made = kind == QLatin1String("truncated JSON") ? QStringLiteral("truncated") : kind;
        // The huge kind is given just the first 20 bytes of the script, the other kinds the whole
        // of it. The reader's own size limit is passed along, so the test follows it if it
        // changes.
        path = badfile::make(made, s.dir.path(), QStringLiteral("bad.kvs"), kind == QLatin1String("huge") ? script.left(20) : script,
                             QDbManipulator::MaxFileSize, &skip);
        // Looked at before the path, so a kind that cannot be made on this system skips its row
        // instead of failing it.
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QVERIFY(!path.isEmpty());
    }

    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "held";
    // Content and row count are noted before the load, for comparison with what is there
    // afterwards.
    const QList<QRemoteControl> inSet = rcSet(w, 0)->remoteControls();
    const int rows = w.remotes().table()->rowCount();
    s.prompt.answerFile(path);
    if (opens)
        s.prompt.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    else
        s.prompt.answer(QMessageBox::Ok);
    // Called without a path, so the file is picked in the dialog answered above.
    w.remotes().load_script_from_file();

    QCOMPARE(s.prompt.askedFiles().size(), 1);
    if (opens) {
        QVERIFY(s.prompt.asked().isEmpty());
        QCOMPARE(s.prompt.askedDialogs(), QStringList{QStringLiteral("QRCScriptDialog")});
    } else {
        QCOMPARE(s.prompt.asked().size(), 1);
        QCOMPARE(s.prompt.asked().at(0).question.icon, QMessageBox::Warning);
        QVERIFY2(!s.prompt.asked().at(0).question.text.trimmed().isEmpty(), "an empty message");
        QVERIFY(s.prompt.askedDialogs().isEmpty());
        QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("held"));
    }
    QVERIFY(!writesOf(s.rig.stick()));
    QCOMPARE(rcSet(w, 0)->remoteControls(), inSet);
    QCOMPARE(w.remotes().table()->rowCount(), rows);
    // A load that ends early must neither drop the connection nor leave the interface occupied, or
    // the next operation could not start.
    QVERIFY(w.stick().modem().connected());
    QVERIFY(w.stick().interface_manager()->is_free());
    badfile::release(path);
}

// The file's additional data is taken when the file is applied: opens that
// end in "Закрыть" leave nothing behind, however many.
void TestRcFile::fileDataIsHeldOnlyOnceApplied()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    const QByteArray data = bytes(300);
    const QRemoteControl fresh(0x77a, 3, QStringLiteral("Новый"), true, 1, 2, 0);
    const QString path = s.script({fresh}, data);
    // Data from earlier loads, which the file's data may be added to but must not replace.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "held";
    // Repeated to expose a build-up: if a rejected view kept its data, five rounds would leave 4 +
    // 5 * 300 = 1504 bytes in place of 4.
    for (int i = 0; i < 5; ++i) {
        s.prompt.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        QVERIFY(!w.remotes().load_script_from_file(path, true));
        QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("held"));
    }
    QVERIFY(!writesOf(s.rig.stick()));

    s.applyToStickSetOnly();
    bool loaded = false;
    QVERIFY(s.rig.bounded([&] { loaded = w.remotes().load_script_from_file(path, true); }));
    QVERIFY(loaded);
    // Added once, after the earlier content, in spite of five opens before.
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("held") + data);
    // Only the file's own data went to the stick.
    QCOMPARE(s.rig.stick().state().rcSecrets, data);
    QVERIFY(s.prompt.asked().isEmpty());
}

void TestRcFile::fileDataIsHeldOnlyOnceTheApplyIsDone_data()
{
    QTest::addColumn<QString>("endsAt");
    // The row names double as the keys the test compares with, and the part "write refused"
    // selects a check there as well, so a renamed row needs the same change in the test.
    for (const char *row : {"contents view closed", "set choice cancelled", "unit choice cancelled",
                            "synchronisation choice cancelled", "data write refused, no second try",
                            "RC write refused, no second try"})
        QTest::newRow(row) << QString::fromLatin1(row);
}

// An apply that ends at any of its questions, or at a write the stick
// refuses, leaves what is held as it was, however often it ends so: the
// file's data fits beside what was held only once, and still applies when
// at last nothing stops it.
void TestRcFile::fileDataIsHeldOnlyOnceTheApplyIsDone()
{
    QFETCH(QString, endsAt);
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    QVERIFY2(s.chooseFirstSet(), "the stick's RC set 0 could not be chosen");
    const QByteArray held("held");
    const QByteArray data = bytes(300);
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = held;
    // Leaves room for the file's data exactly once: 4 + 300 = 304 bytes. A single failed attempt
    // that left its data behind would make the last load exceed the limit.
    RemoteControlsTestHooks::rcSecretsLimit(w.remotes()) = held.size() + data.size();
    const QString path = s.script({QRemoteControl(0x77c, 3, QStringLiteral("Новый"), true, 1, 2, 0)}, data);
    // Accepts the view with stand-alone mode off, so that the load involves the control unit too
    // and gets to the questions about it.
    auto throughTheUnit = [](QDialog *dialog) {
        static_cast<QRCScriptDialog *>(dialog)->setStandAloneMode(false);
        return int(QDialog::Accepted);
    };
    // Set 5 is linked to no unit, so the unit is asked for; set 0 is linked
    // to unit 0, which reports another table, so the way to bring them in
    // step is asked for.
    int emptySetChoice = 1; // after "create"
    // Finds the position of set 5 in the choice, which lists "create" first and then the sets in
    // registry order. If set 0 were the only one ahead of it, the position would be 2.
    for (const QConfiguration *c : w.configs().registry().configurationsOfType(Rc)) {
        if (c->number == 5)
            break;
        ++emptySetChoice;
    }

    for (int attempt = 0; attempt < 3; ++attempt) {
        // Passed to the load: true takes the current set, false brings up the choice of a set.
        bool useCurrentSet = true;
        // The same start for each attempt, so the check after the load shows what that attempt
        // left.
        w.stick().modem().setStandAloneMode(false);
        if (endsAt == QLatin1String("contents view closed")) {
            s.prompt.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        } else if (endsAt == QLatin1String("set choice cancelled")) {
            useCurrentSet = false;
            s.prompt.answerDialog(throughTheUnit).answerChoiceCancel();
        } else if (endsAt == QLatin1String("unit choice cancelled")) {
            useCurrentSet = false;
            // Answers are used in the order they are queued: the view, then the set, then the
            // cancelled unit.
            s.prompt.answerDialog(throughTheUnit).answerChoice(emptySetChoice).answerChoiceCancel();
        } else if (endsAt == QLatin1String("synchronisation choice cancelled")) {
            // Made current again for each attempt, because this row depends on working with the
            // set linked to unit 0.
            ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(Rc, 0);
            s.prompt.answerDialog(throughTheUnit).answerChoiceCancel();
        } else if (endsAt == QLatin1String("data write refused, no second try")) {
            s.rig.stick().updateState([](SimState &state) { state.rcSecretsRefuseChunk = 1; });
            s.applyToStickSetOnly();
            s.prompt.answer(QMessageBox::No);
        } else {
            // Planned anew for each attempt. By the time a remote control is refused the file's
            // data has already gone to the stick, and still it must not count as held.
            s.rig.stick().planFaultFor(MODEM_COMMAND_WRITE_RC, SimFault::status(MODEM_STATUS_INTERNAL_ERROR), 1);
            s.applyToStickSetOnly();
            s.prompt.answer(QMessageBox::No);
        }
        bool loaded = true;
        QVERIFY(s.rig.bounded([&] { loaded = w.remotes().load_script_from_file(path, useCurrentSet); }));
        QVERIFY(!loaded);
        // All queued answers were used, so the load really got to the question the row is about
        // and did not stop earlier.
        QCOMPARE(s.prompt.pending(), 0);
        // Checked after each attempt, so a failure shows in the round that caused it.
        QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), held);
        QVERIFY(!w.stick().modem().standAloneMode());
    }
    // One choice per attempt: the question about synchronising comes back each time and is not
    // skipped after a first cancel.
    if (endsAt == QLatin1String("synchronisation choice cancelled"))
        QCOMPARE(s.prompt.askedDialogs().count(QStringLiteral("QChoiceDialog")), 3);
    // One question per attempt, the offer of a second try.
    if (endsAt.contains(QLatin1String("write refused")))
        QCOMPARE(s.prompt.asked().size(), 3);

    // Takes away the obstacles the rows set up: -1 refuses no chunk, and clearing the prompt also
    // forgets the questions asked so far, which the last check relies on.
    s.rig.stick().updateState([](SimState &state) { state.rcSecretsRefuseChunk = -1; });
    s.rig.stick().clearFaults();
    s.prompt.clear();
    s.applyToStickSetOnly();
    bool loaded = false;
    QVERIFY(s.rig.bounded([&] { loaded = w.remotes().load_script_from_file(path, true); }));
    QVERIFY(loaded);
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), held + data);
    // The stick receives the file's data without what was held before.
    QCOMPARE(s.rig.stick().state().rcSecrets, data);
    QVERIFY(s.prompt.asked().isEmpty());
}

void TestRcFile::fileDataBeyondWhatAStickHoldsIsRefused_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("inFile");
    QTest::addColumn<bool>("applied");
    // The bound is 1000 bytes here.
    QTest::newRow("together up to the bound") << 400 << 600 << true;
    QTest::newRow("together one byte beyond") << 400 << 601 << false;
    // Nothing is held here, so the file's own size has to be enough for a refusal.
    QTest::newRow("the file alone beyond") << 0 << 1001 << false;
    // At the limit a single further byte is too much.
    QTest::newRow("the bound already held") << 1000 << 1 << false;
}

// What is held of the additional data is bounded in total, not per file:
// a file whose data would take it beyond is refused in words before
// anything goes to the stick.
void TestRcFile::fileDataBeyondWhatAStickHoldsIsRefused()
{
    QFETCH(int, held);
    QFETCH(int, inFile);
    QFETCH(bool, applied);
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    QVERIFY2(s.chooseFirstSet(), "the stick's RC set 0 could not be chosen");
    // Lowered through the hook, so that a few hundred bytes are enough to reach it.
    RemoteControlsTestHooks::rcSecretsLimit(w.remotes()) = 1000;
    const QByteArray before(held, '\x11');
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = before;
    const QByteArray data = bytes(inFile);
    const QString path = s.script({QRemoteControl(0x77b, 3, QStringLiteral("Новый"), true, 1, 2, 0)}, data);
    w.stick().modem().setStandAloneMode(false);
    s.applyToStickSetOnly();
    // The message is expected for a refusal alone; an applied file has to get through without one.
    if (!applied)
        s.prompt.answer(QMessageBox::Ok);
    // Again starts as the opposite of what the row expects.
    bool loaded = !applied;
    QVERIFY(s.rig.bounded([&] { loaded = w.remotes().load_script_from_file(path, true); }));
    QCOMPARE(loaded, applied);
    QVERIFY(!w.stick().modem().standAloneMode());
    if (applied) {
        QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), before + data);
        QCOMPARE(s.rig.stick().state().rcSecrets, data);
        QVERIFY(s.prompt.asked().isEmpty());
        return;
    }
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), before);
    QVERIFY(!writesOf(s.rig.stick()));
    QCOMPARE(s.prompt.asked().size(), 1);
    QCOMPARE(s.prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    // Names both amounts, so the user can see which part takes up the room: 601 and 400 bytes in
    // the second row.
    QCOMPARE(s.prompt.asked().at(0).question.text,
             QStringLiteral("Дополнительные данные пультов из файла (%1 байт) вместе с уже загруженными (%2 байт) "
                            "больше, чем может содержать USB-stick (1000 байт). Файл пультов не применен.")
                 .arg(inFile)
                 .arg(held));
}

void TestRcFile::listLongerThanAStickHoldsIsRefused_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("olderForm");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("opens");
    // Taken from the reader's own constant; the message expected below spells it out as 65535. The
    // rows stand on either side of it.
    const int most = QDbManipulator::MaxRemoteControlsPerFile;
    QTest::newRow("as many as a stick holds") << most << false << QByteArray() << true;
    QTest::newRow("one more") << most + 1 << false << QByteArray() << false;
    QTest::newRow("one more, older form") << most + 1 << true << QByteArray() << false;
    // What follows the entry one too many is never read: no word of it.
    QTest::newRow("one more, then no JSON") << most + 1 << false << QByteArray(", {\"id\": ]]]} garbage") << false;
}

// A list longer than a stick has RC places is refused in words as soon as
// the reader gets there; a list of as many opens in full.
void TestRcFile::listLongerThanAStickHoldsIsRefused()
{
    QFETCH(int, count);
    QFETCH(bool, olderForm);
    QFETCH(QByteArray, tail);
    QFETCH(bool, opens);
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    // A name holding a place marker shows as written.
    const QString path = s.dir.filePath(QStringLiteral("длинный%1.kvs"));
    QVERIFY(writeLongList(path, count, olderForm, tail));
    // Neither a list that is refused nor one that is viewed and closed may change this.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "held";
    int lines = -1;
    QString last;
    if (opens) {
        s.prompt.answerDialog([&](QDialog *dialog) {
            auto *list = dialog->findChild<QListView *>();
            lines = list->model()->rowCount();
            // The text of the last line shows that the list was read through to its end and not
            // merely counted.
            last = list->model()->index(lines - 1, 0).data().toString();
            return int(QDialog::Rejected);
        });
    } else {
        s.prompt.answer(QMessageBox::Ok);
    }
    // False in both cases: a list that opens is rejected in its view, so nothing is applied.
    QVERIFY(!w.remotes().load_script_from_file(path, true));
    QVERIFY(!writesOf(s.rig.stick()));
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("held"));
    if (opens) {
        QCOMPARE(lines, count);
        // Entry i has id 1000 + i, counted from 0. With 65535 entries the last one has position
        // 65535 and id 66534.
        QVERIFY2(last.startsWith(QStringLiteral("%1) Адрес: %2,").arg(count).arg(1000 + count - 1)), qPrintable(last));
        QVERIFY(s.prompt.asked().isEmpty());
        return;
    }
    QVERIFY(s.prompt.askedDialogs().isEmpty());
    QCOMPARE(s.prompt.asked().size(), 1);
    QCOMPARE(s.prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
    // A single arg() call, so the %1 within the file name stays as it is; a second call would fill
    // it in.
    QCOMPARE(s.prompt.asked().at(0).question.text,
             QStringLiteral("Файл %1 содержит больше пультов, чем вмещает USB-stick (не более 65535). "
                            "Файл не загружен.")
                 .arg(path));
}

void TestRcFile::createWritesTheSelectionInOrder()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    const QList<QRemoteControl> inSet = rcSet(w, 0)->remoteControls();
    w.remotes().fill_rc_table(DATA_SOURCE_MODEM, inSet);
    // The Tessel RCs of the set: no additional data to ask for.
    QList<int> tessel;
    for (int i = 0; i < inSet.size(); ++i)
        if (inSet.at(i).system() == QRemoteControl::RC_SYSTEM_TESSEL)
            tessel << i;
    // With fewer than two the order of the written file would prove nothing.
    QVERIFY(tessel.size() >= 2);
    for (int row = 0; row < w.remotes().table()->rowCount(); ++row) {
        // Table rows need not follow the order of the set, so the index is read from its own
        // column instead of being taken from the row.
        const int index = w.remotes().table()->item(row, QRCTableWidget::ColumnIndex)->text().toInt();
        if (tessel.contains(index))
            for (int column = 0; column < w.remotes().table()->columnCount(); ++column)
                if (QTableWidgetItem *item = w.remotes().table()->item(row, column))
                    item->setSelected(true);
    }
    // Left over from earlier work. It must not end up in the new file.
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "stale";
    // Given without a suffix: the file is looked for below as "выбор.kvs", with the default suffix
    // added.
    s.prompt.answerFile(s.dir.filePath(QStringLiteral("выбор")));
    w.remotes().save_script_to_file();
    QCOMPARE(s.prompt.askedFiles().at(0).filter, QStringLiteral("Файлы пультов (*.kvs)"));
    QCOMPARE(s.prompt.askedFiles().at(0).defaultSuffix, QStringLiteral("kvs"));
    QCOMPARE(s.prompt.askedFiles().at(0).title, QStringLiteral("Сохранение файла с пультами"));
    // The stick is not asked for additional data when the remotes selected have none.
    QVERIFY(s.rig.stick().requestsFor(MODEM_COMMAND_READ_RC_SECRETS).isEmpty());
    QVERIFY(s.prompt.asked().isEmpty());

    QList<QRemoteControl> read;
    QByteArray data;
    QString error;
    QVERIFY2(QDbManipulator::loadScript(s.dir.filePath(QStringLiteral("выбор.kvs")), read, data, error), qPrintable(error));
    QList<QRemoteControl> expected;
    // Follows the order in which the window reports the selection, which is the order the file has
    // to have.
    for (const int index : w.remotes().selected_rc_indices())
        expected << inSet.at(index);
    QCOMPARE(read, expected);
    QCOMPARE(read.size(), tessel.size());
    QVERIFY(data.isEmpty());
    // A finished save also clears the data held before, unlike the cancelled one in the next test.
    QVERIFY(RemoteControlsTestHooks::rcSecretsData(w.remotes()).isEmpty());
}

void TestRcFile::createCancelled()
{
    Stick s;
    QVERIFY2(s.start(), qPrintable(s.rig.error()));
    MainWindow &w = *s.rig.window();
    w.remotes().fill_rc_table(DATA_SOURCE_MODEM, rcSet(w, 0)->remoteControls());
    // Nothing selected: no dialog at all.
    w.remotes().save_script_to_file();
    QVERIFY(s.prompt.askedFiles().isEmpty());

    // A single selected cell is enough to get past the check for a selection and on to the file
    // dialog.
    w.remotes().table()->item(0, 0)->setSelected(true);
    RemoteControlsTestHooks::rcSecretsData(w.remotes()) = "held";
    s.prompt.answerFile(QString());
    w.remotes().save_script_to_file();
    QCOMPARE(s.prompt.askedFiles().size(), 1);
    QCOMPARE(RemoteControlsTestHooks::rcSecretsData(w.remotes()), QByteArray("held"));
    // No file may be created before a name is chosen. The fixture puts none here by itself, so the
    // directory has to be empty.
    QVERIFY(QDir(s.dir.path()).entryList(QDir::Files).isEmpty());
}

PORTIVO_TEST(TestRcFile)
#include "tst_rcfile.moc"
