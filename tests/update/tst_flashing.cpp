/*
 * Runs the window's flashing commands against the simulated stick and compares what arrived with
 * the image file. Each test writes a file, scripts the file choice and the answers to questions in
 * the order they will come, arms the watchdog where a wait dialog may hang, and then calls the
 * command. The command returns only when the run is over, so the checks can follow at once.
 * blocksOf() works out the expected blocks from the image itself, independently of the updater.
 */
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/updatestesthooks.h"
#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "firmwareimage.h"
#include "flashrig.h"
#include "link/qinterface_manager.h"
#include "model/qexedeviceconfiguration.h"
#include "update/qflashupdater.h"

#include <QtTest>

namespace {

using firmware::Image;

// The bound given to FlashRig::arm(). A run that reaches it has its wait dialogs rejected, and
// fired() then fails the test.
constexpr int waitMs = 20000;

// The simulated stick: family 0x58, hardware 1, firmware 5, software 0x60.
Image stickImage(quint8 version, int bytes = 300)
{
    Image image;
    image.familyId = 0x58;
    image.hardId = 0x01;
    image.softId = 0x60;
    image.version = version;
    // The first record is longer than a block: 300 bytes go out as 121, 121 and 58. With the 7
    // bytes of the second record that makes four blocks.
    image.records = {{0x08000000, firmware::pattern(bytes), -1}, {0x08010000, firmware::pattern(7, 3), -1}};
    return image;
}

// A unit: family 0x57, hardware 1, firmware 2, software 0x65.
Image unitImage(quint8 version)
{
    // Hardware and the second record are taken over from the stick's image. The 130 bytes split
    // into 121 and 9, so a unit's image has three blocks.
    Image image = stickImage(version, 130);
    image.familyId = 0x57;
    image.softId = 0x65;
    return image;
}

// The unit sits in slot 0 with the id that the tests also pass to addUnit(), so the stick and the
// program know the same unit.
SimState stateWithUnit()
{
    SimState state;
    SimUnit unit;
    unit.name = QStringLiteral("Ворота");
    unit.id = 0xABCDEF;
    state.units[0] = unit;
    state.currentUnit = 0;
    return state;
}

QStringList texts(const ScriptedPrompt &prompt)
{
    QStringList list;
    for (const auto &asked : prompt.asked())
        list << asked.question.text;
    return list;
}

// The blocks an image must arrive as, in order: address and data.
QList<QPair<quint32, QByteArray>> blocksOf(const Image &image)
{
    // The address moves on with the data: the third block of a record at 0x08000000 goes to
    // 0x080000F2, 242 bytes further. The loop body runs once even for an empty record, which
    // therefore gives one block without data, while a record of exactly 121 bytes gets no empty
    // block after it.
    QList<QPair<quint32, QByteArray>> blocks;
    for (const auto &r : image.records) {
        int k = 0;
        do {
            blocks.append({r.address + 121u * quint32(k), r.data.mid(121 * k, 121)});
            ++k;
        } while (121 * k < r.data.size());
    }
    return blocks;
}

} // namespace

class TestFlashing : public QObject
{
    Q_OBJECT

private slots:
    void flashStick_data();
    void flashStick();
    void stickQuestions_data();
    void stickQuestions();
    void flashUnit_data();
    void flashUnit();
    void unitStopsAnswering();
    void errorStatusOnBlock_data();
    void errorStatusOnBlock();
    void storedImageForUnit();
    void unusableFiles_data();
    void unusableFiles();
    void emptyRecordsFlashed();
    void unitUpdateCommand_data();
    void unitUpdateCommand();
};

void TestFlashing::flashStick_data()
{
    QTest::addColumn<bool>("keepsVersion");
    QTest::addColumn<int>("busyProgress"); // on the first block, -1 none
    QTest::newRow("restarts with the new version") << false << -1;
    QTest::newRow("restarts unchanged") << true << -1;
    // The stick's figure for one block is no count of blocks: every block
    // still goes out.
    QTest::newRow("busy 255 on the first block") << false << 255;
}

void TestFlashing::flashStick()
{
    QFETCH(bool, keepsVersion);
    QFETCH(int, busyProgress);
    FlashRig rig;
    SimState state;
    state.flashKeepsVersion = keepsVersion;
    QVERIFY(rig.start(state));
    if (busyProgress >= 0)
        rig.stick.planFaultFor(0x0A02, SimFault::busy(quint8(busyProgress)), 1);
    const Image image = stickImage(6);
    const QByteArray file = firmware::imageBytes(image);
    const QString path = rig.dir.filePath(QStringLiteral("stick.bin"));
    QVERIFY(firmware::writeFile(path, file));

    // The search finds the restarted stick on the same port and reads its version.
    MainWindow *w = rig.window.get();
    // Unlike FlashRig::findStickAtOnce(), this handler really asks the restarted stick for its
    // version, since the version is checked at the end. It also counts the searches, of which
    // there must be exactly one.
    int searches = 0;
    QObject::connect(&w->stick(), &StickSession::signal_start_autoconnect, w, [&] {
        ++searches;
        QVERIFY(rig.openPort());
        w->stick().get_modem_version();
        emit w->stick().signal_modem_version_received();
    });
    int progressSteps = 0;
    QObject::connect(&w->stick(), &StickSession::signal_modem_operation_single, w, [&] { ++progressSteps; });

    ScriptedPrompt prompt;
    prompt.answerFile(path);
    if (keepsVersion)
        prompt.answer(QMessageBox::Ok);
    // The rig turned this off. It is on here so that the check after the run can show that
    // flashing leaves it on.
    UpdatesTestHooks::manager(w->updates()).autoCheck = true;
    rig.arm(waitMs);
    w->updates().load_modem_fu();
    QVERIFY(!rig.fired());

    QCOMPARE(UpdatesTestHooks::firmwareFile(w->updates()), path);
    QCOMPARE(prompt.askedFiles().size(), 1);
    QCOMPARE(prompt.askedFiles().at(0).title, QStringLiteral("Выбор файла прошивки"));
    QCOMPARE(prompt.askedFiles().at(0).filter, QStringLiteral("Файлы прошивки (*.bin);;Все файлы (*)"));

    const SimState after = rig.stick.state();
    QCOMPARE(after.flashedImages.size(), 1);
    const SimState::FlashTransfer got = after.flashedImages.at(0);
    QCOMPARE(got.target, 0);
    // The begin request carries bytes 2 to 14 of the file, from the begin value to byte14, without
    // the 2-byte data offset. The added 79 00 is 121 with the low byte first, the block size
    // blocksOf() counts with.
    QCOMPARE(got.begin.toHex(), (file.mid(2, 13) + QByteArray::fromHex("7900")).toHex());
    QCOMPARE(got.blocks, blocksOf(image));
    // One step is reported for each message but one. The busy row must give the same count,
    // although its first block was answered with a figure of 255.
    QCOMPARE(progressSteps, UpdatesTestHooks::flashUpdater(w->updates()).messageCount() - 1);
    QCOMPARE(searches, 1);
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(UpdatesTestHooks::manager(w->updates()).autoCheck);
    // Byte 2 of the version is the firmware number, after family and hardware. The simulated stick
    // starts with 5 and the image brings 6.
    QCOMPARE(quint8(w->stick().modem().version().at(2)), quint8(keepsVersion ? 5 : 6));
    if (keepsVersion)
        QCOMPARE(texts(prompt), QStringList{QStringLiteral("Ошибка применения новой прошивки на USB-stick")});
    else
        QVERIFY(prompt.asked().isEmpty());
}

void TestFlashing::stickQuestions_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    // The simulated stick is of family 0x58 with firmware 5, so 0x57 is a unit's image, 4 is older
    // and 5 is the same.
    QTest::newRow("other family") << 0x57 << 6 << "Данный файл прошивки не предназначен для обновления подключенного USB-stick";
    QTest::newRow("older") << 0x58 << 4
                           << "На USB-stick установлена более новая версия прошивки, чем в текущем файле. "
                              "Загрузить на USB-stick старую версию ПО?";
    QTest::newRow("same") << 0x58 << 5
                          << "На USB-stick установлена текущая версия прошивки. Загрузить заново на USB-stick "
                             "текущую версию ПО?";
}

void TestFlashing::stickQuestions()
{
    QFETCH(int, family);
    QFETCH(int, version);
    QFETCH(QString, text);
    FlashRig rig;
    QVERIFY(rig.start());
    Image image = stickImage(quint8(version));
    image.familyId = quint8(family);
    const QString path = rig.dir.filePath(QStringLiteral("stick.bin"));
    QVERIFY(firmware::writeFile(path, firmware::imageBytes(image)));

    ScriptedPrompt prompt;
    // The wrong family brings a message without a No button, the other two rows a question.
    // Answering No wherever it is offered lets one script serve all rows, and each must end
    // without flashing.
    prompt.answerFile(path).answer([](const QUserPrompt::Question &q) {
        return q.buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
    });
    UpdatesTestHooks::manager(rig.window->updates()).autoCheck = true;
    rig.arm(waitMs);
    rig.window->updates().load_modem_fu();
    QCOMPARE(texts(prompt), QStringList{text});
    QCOMPARE(prompt.asked().at(0).question.title, family == 0x58 ? QStringLiteral("Внимание") : QStringLiteral("Ошибка"));
    // Going back to an old version or repeating the same one must not happen on a mere press of
    // Enter.
    if (family == 0x58)
        QCOMPARE(prompt.asked().at(0).question.defaultButton, QMessageBox::No);
    QVERIFY(rig.stick.requestsFor(0x0902).isEmpty());
    QVERIFY(UpdatesTestHooks::manager(rig.window->updates()).autoCheck);
}

void TestFlashing::flashUnit_data()
{
    QTest::addColumn<bool>("keepsVersion");
    QTest::addColumn<int>("version");
    QTest::newRow("new version applied") << false << 3;
    QTest::newRow("unit keeps its version") << true << 3;
    // 0x90 is 144, but as a signed byte it would be -112 and look older than the unit's 2. A
    // question about an older version would then be asked, and the test expects none.
    QTest::newRow("high version byte is newer") << false << 0x90;
}

void TestFlashing::flashUnit()
{
    QFETCH(bool, keepsVersion);
    QFETCH(int, version);
    FlashRig rig;
    SimState state = stateWithUnit();
    state.flashKeepsVersion = keepsVersion;
    QVERIFY(rig.start(state));
    // The program starts with a version of zeros for this unit. The 2 expected at the end when the
    // unit keeps its version is in neither this entry nor the image, so it has to be read from the
    // unit.
    rig.addUnit(0, 0xABCDEF, QByteArray::fromHex("00000000"), true);
    const Image image = unitImage(quint8(version));
    const QString path = rig.dir.filePath(QStringLiteral("unit.bin"));
    QVERIFY(firmware::writeFile(path, firmware::imageBytes(image)));

    ScriptedPrompt prompt;
    prompt.answerFile(path);
    if (keepsVersion)
        prompt.answer(QMessageBox::Ok);
    rig.arm(waitMs);
    // Much shorter than the 3000 set by the rig, which would only make the test slower. It has to
    // be set before the command runs.
    UpdatesTestHooks::setFlashApplyWait(rig.window->updates(), 100);
    rig.window->updates().load_device_fu();
    QVERIFY(!rig.fired());

    const SimState after = rig.stick.state();
    QCOMPARE(after.flashedImages.size(), 1);
    // Target 0 is the stick itself and 1 the current unit; storedImageForUnit() shows the targets
    // of the stored images.
    QCOMPARE(after.flashedImages.at(0).target, 1);
    QCOMPARE(after.flashedImages.at(0).blocks, blocksOf(image));
    const auto *unit = static_cast<const QExeDeviceConfiguration *>(
        rig.window->configs().registry().configuration(QConfiguration::CONFIG_TYPE_EXEDEV, 0));
    QCOMPARE(quint8(unit->version().at(2)), quint8(keepsVersion ? 2 : version));
    if (keepsVersion) {
        QCOMPARE(texts(prompt), QStringList{QStringLiteral("Ошибка применения прошивки в блоке управления")});
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Внимание"));
    } else {
        QVERIFY(prompt.asked().isEmpty());
    }
}

void TestFlashing::unitStopsAnswering()
{
    FlashRig rig;
    SimState state = stateWithUnit();
    // The unit falls silent after the first block, with two of the three still to come.
    state.flashUnitSilentAfter = 1;
    QVERIFY(rig.start(state));
    rig.addUnit(0, 0xABCDEF, QByteArray::fromHex("57010265"), true);
    const QString path = rig.dir.filePath(QStringLiteral("unit.bin"));
    QVERIFY(firmware::writeFile(path, firmware::imageBytes(unitImage(3))));

    ScriptedPrompt prompt;
    // No declines another attempt, and Ok then closes the error message that follows.
    prompt.answerFile(path).answer(QMessageBox::No).answer(QMessageBox::Ok);
    UpdatesTestHooks::manager(rig.window->updates()).autoCheck = true;
    rig.arm(waitMs);
    rig.window->updates().load_device_fu();
    QVERIFY(!rig.fired());
    QCOMPARE(texts(prompt),
             (QStringList{QStringLiteral("Блок управления не ответил на запрос/команду USB-stick. Повторить попытку "
                                         "отправить команду?"),
                          QStringLiteral("При обновлении прошивки возникла ошибка")}));
    // A transfer that was broken off must not count as a flashed image, and the modem must be left
    // neither updating nor in a transaction, or later commands would find it occupied.
    QVERIFY(rig.stick.state().flashedImages.isEmpty());
    QVERIFY(rig.stick.requestsFor(0x0D02).isEmpty());
    QVERIFY(!rig.window->stick().modem().updating());
    QCOMPARE(rig.window->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QVERIFY(UpdatesTestHooks::manager(rig.window->updates()).autoCheck);
}

void TestFlashing::errorStatusOnBlock_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("sent again") << true;
    QTest::newRow("given up") << false;
}

void TestFlashing::errorStatusOnBlock()
{
    QFETCH(bool, retry);
    FlashRig rig;
    QVERIFY(rig.start());
    MainWindow *w = rig.window.get();
    // Needed for the row that succeeds: the stick restarts after flashing and the window starts a
    // search for it.
    rig.findStickAtOnce();
    const QString path = rig.dir.filePath(QStringLiteral("stick.bin"));
    QVERIFY(firmware::writeFile(path, firmware::imageBytes(stickImage(6))));
    // The fault is planned for a single block request, so the block gets through when it is sent
    // again.
    rig.stick.planFaultFor(0x0A02, SimFault::status(0x0003), 1);

    ScriptedPrompt prompt;
    prompt.answerFile(path).answer(retry ? QMessageBox::Yes : QMessageBox::No);
    if (!retry)
        prompt.answer(QMessageBox::Ok);
    rig.arm(waitMs);
    w->updates().load_modem_fu();
    QVERIFY(!rig.fired());
    const QStringList asked = texts(prompt);
    QCOMPARE(asked.size(), retry ? 1 : 2);
    // Only the end of the question is compared; what stands before it is left open.
    QVERIFY(asked.at(0).endsWith(QStringLiteral(" Повторить попытку?")));
    QCOMPARE(rig.stick.state().flashedImages.size(), retry ? 1 : 0);
    if (!retry) {
        QCOMPARE(asked.at(1), QStringLiteral("При обновлении прошивки возникла ошибка"));
        QVERIFY(!w->stick().modem().updating());
    }
    QCOMPARE(w->stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
}

void TestFlashing::storedImageForUnit()
{
    FlashRig rig;
    // Neither the stick nor the program knows a unit here, as storing an image for later must work
    // without one.
    QVERIFY(rig.start());
    Image image = unitImage(9);
    image.imageSize = -1;
    const QByteArray file = firmware::imageBytes(image);
    const QString path = rig.dir.filePath(QStringLiteral("stored.bin"));
    QVERIFY(firmware::writeFile(path, file));

    ScriptedPrompt prompt;
    prompt.answerFile(path);
    rig.arm(waitMs);
    rig.window->updates().load_device_delayed_fu(3);
    QVERIFY(!rig.fired());
    QVERIFY(prompt.asked().isEmpty());
    const SimState after = rig.stick.state();
    QCOMPARE(after.flashedImages.size(), 1);
    // A stored image's target is 2 + 4 * slot, so slot 3 gives 14.
    QCOMPARE(after.flashedImages.at(0).target, 2 + 4 * 3);
    QCOMPARE(after.flashSlots.value(3).size, quint32(file.size()));
    // No version was asked for; the stored images were listed afterwards.
    QVERIFY(rig.stick.requestsFor(0x0104).isEmpty());
    QCOMPARE(rig.stick.requestsFor(0x0102).size(), 16);
}

void TestFlashing::unusableFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("why");
    const QString damaged = QStringLiteral("Файл повреждён или не является файлом прошивки.");
    const QByteArray good = firmware::imageBytes(stickImage(6));
    QTest::newRow("dialog cancelled") << QByteArray() << true << "";
    QTest::newRow("10 bytes") << good.left(10) << false << damaged;
    // The intact file is 345 bytes long, 0x159: 18 for the head, 308 and 15 for the records, 4 for
    // the trailer. Setting the low byte of its size to FF claims 0x1FF, or 511 bytes.
    QByteArray big = good;
    big[6] = char(0xFF); // image size far beyond the file
    QTest::newRow("size beyond the file") << big << false << damaged;
    // The offset's high byte is 0 already, so the low byte alone turns 18 into 2.
    QByteArray inside = good;
    inside[0] = 2; // records inside the head
    QTest::newRow("records inside the head") << inside << false << damaged;
    // Empty records: a frame for every 8 bytes, so such a file is no image
    // of any target long before it fills the memory.
    QTest::newRow("empty records beyond the limit")
        << firmware::emptyRecordsImage(stickImage(6), QFlashUpdater::maxImageBytes / 8) << false
        << "Файл больше допустимого для файла прошивки (16 МБайт).";
}

void TestFlashing::unusableFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, cancelled);
    QFETCH(QString, why);
    FlashRig rig;
    QVERIFY(rig.start());
    const QString path = rig.dir.filePath(QStringLiteral("bad.bin"));
    QVERIFY(firmware::writeFile(path, file));
    // A name left from before shows what becomes of it: cancelling the dialog clears it, and an
    // unusable file replaces it with its own path even though loading fails.
    UpdatesTestHooks::setFirmwareFile(rig.window->updates(), QStringLiteral("earlier.bin"));

    ScriptedPrompt prompt;
    prompt.answerFile(cancelled ? QString() : path);
    if (!cancelled)
        prompt.answer(QMessageBox::Ok);
    rig.window->updates().load_modem_fu();
    QCOMPARE(UpdatesTestHooks::firmwareFile(rig.window->updates()), cancelled ? QString() : path);
    QCOMPARE(texts(prompt),
             cancelled ? QStringList() : QStringList{QStringLiteral("Ошибка загрузки прошивки из файла\n") + why});
    // A file is judged before anything is sent, so the stick must not have accepted a single
    // request.
    QCOMPARE(rig.stick.acceptedCount(), 0);
}

// An image of many empty records goes out frame by frame as a short one
// does: every block with its counter and its record's address.
void TestFlashing::emptyRecordsFlashed()
{
    FlashRig rig;
    QVERIFY(rig.start(stateWithUnit()));
    rig.addUnit(0, 0xABCDEF, QByteArray::fromHex("57010265"), true);
    UpdatesTestHooks::setFlashApplyWait(rig.window->updates(), 100);
    Image image = unitImage(3);
    // Each record goes in at index 1, ahead of those already inserted, so the addresses run
    // downwards from 0x08000000 + 1499 to 0x08000000. With the three blocks of the unit's image
    // that makes 1503, far more than a one-byte counter could number.
    for (int i = 0; i < 1500; ++i)
        image.records.insert(1, firmware::Record{0x08000000u + quint32(i), {}, -1});
    const QString path = rig.dir.filePath(QStringLiteral("empty.bin"));
    QVERIFY(firmware::writeFile(path, firmware::imageBytes(image)));

    ScriptedPrompt prompt;
    prompt.answerFile(path);
    // Some 1500 exchanges take longer than the few of the other tests, hence three times the
    // bound.
    rig.arm(waitMs * 3);
    rig.window->updates().load_device_fu();
    QVERIFY(!rig.fired());
    QVERIFY2(prompt.asked().isEmpty(), qPrintable(texts(prompt).join('\n')));
    const SimState after = rig.stick.state();
    QCOMPARE(after.flashedImages.size(), 1);
    // Comparing the counts first makes a failure tell how many blocks were lost or added.
    QCOMPARE(after.flashedImages.at(0).blocks.size(), blocksOf(image).size());
    QCOMPARE(after.flashedImages.at(0).blocks, blocksOf(image));
}

void TestFlashing::unitUpdateCommand_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("standAlone");
    // Used only in the stand-alone row; the other rows are asked nothing and carry a 0.
    QTest::addColumn<int>("leaveAnswer");
    QTest::addColumn<bool>("flashes");
    QTest::newRow("current unit") << true << false << 0 << true;
    QTest::newRow("unit made current first") << false << false << 0 << true;
    QTest::newRow("stand-alone mode kept") << true << true << int(QMessageBox::No) << false;
}

void TestFlashing::unitUpdateCommand()
{
    QFETCH(bool, current);
    QFETCH(bool, standAlone);
    QFETCH(int, leaveAnswer);
    QFETCH(bool, flashes);
    FlashRig rig;
    QVERIFY(rig.start(stateWithUnit()));
    rig.addUnit(0, 0xABCDEF, QByteArray::fromHex("57010265"), current);
    // Set by hand in the program's model, after the unit was added and before the command looks at
    // it.
    rig.window->stick().modem().setStandAloneMode(standAlone);
    UpdatesTestHooks::setFlashApplyWait(rig.window->updates(), 100);
    const QString path = rig.dir.filePath(QStringLiteral("unit.bin"));
    QVERIFY(firmware::writeFile(path, firmware::imageBytes(unitImage(3))));

    ScriptedPrompt prompt;
    // The stand-alone question comes before the file choice. Answering No ends the command there,
    // so no file is scripted for that row and no file dialog may have been opened.
    if (standAlone)
        prompt.answer(QMessageBox::StandardButton(leaveAnswer));
    if (flashes)
        prompt.answerFile(path);
    rig.arm(waitMs);
    rig.window->updates().update_exdev_software(0);
    QVERIFY(!rig.fired());
    if (standAlone)
        QCOMPARE(texts(prompt), QStringList{QStringLiteral("Включен режим работы без блока управления. Выключить?")});
    else
        QVERIFY(prompt.asked().isEmpty());
    QCOMPARE(rig.stick.state().flashedImages.size(), flashes ? 1 : 0);
    QCOMPARE(prompt.askedFiles().size(), flashes ? 1 : 0);
}

PORTIVO_TEST(TestFlashing)
#include "tst_flashing.moc"
