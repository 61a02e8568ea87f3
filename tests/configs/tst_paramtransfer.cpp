// Parameters between the program, the stick's parameter sets and the control
// units, value by value over a real port to the simulated stick: the readers,
// the writers, their queue inside and outside a long operation, and the
// writes the program refuses before anything goes out.

#include "common/configurationstesthooks.h"
#include "configs/parameterview.h"
#include "common/parameterviewtesthooks.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "paramsfixture.h"

#include "link/qinterface_manager.h"
#include "sim/simcodec.h"
#include "sim/simstick.h"

#include <QtTest>

using namespace paramsfixture;

namespace {

// Handed to every bounded() call below, so a transfer that hangs fails its test after 30 s instead
// of stalling the run.
constexpr int limitMs = 30000;

// Builds a set that knows only the ids in the map; an id left out has no value at all, which the
// writers treat differently from a value of 0. Each QByteArray is one value, low byte first, so 05
// 00 is 5.
QDeviceParamsConfiguration withValues(quint8 number, int type, const QMap<int, QByteArray> &values)
{
    QDeviceParamsConfiguration s(number, QStringLiteral("Набор"), type);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        s.setValue(quint16(it.key()), it.value());
    return s;
}

} // namespace

// Tests shape a SimState before startRig() takes it, drive the program's window, then compare what
// the program returned with what the stick logged in calls() and with the state it holds. In the
// logged calls the first argument of readParam and writeParam is the target: 1 for the current
// unit, 2 for the current set.
class TestParamTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    // The rows differ in the last version byte alone, and that byte decides whether a type is
    // known. 0x85 is above 0x7F, so in a signed char it is -123; the row keeps that case from
    // being taken for a known type.
    void readsAUnitOfAKnownType_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("read");
        QTest::newRow("ends 0x65: type 4") << QByteArray::fromHex("57010265") << true;
        QTest::newRow("ends 0x60") << QByteArray::fromHex("57010260") << true;
        QTest::newRow("ends 0x55: no type") << QByteArray::fromHex("57010255") << false;
        QTest::newRow("ends 0x85: no type, signed") << QByteArray::fromHex("57010285") << false;
    }
    void readsAUnitOfAKnownType()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, read);
        SimState state = stickState();
        state.currentUnit = 1;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // The version goes into the program's copy of the unit, not into the simulated stick. The
        // read relies on this copy: the expected calls contain no version request.
        unit(w, 1)->setVersion(version);
        // A stale 9, different from the 2 the stick holds for id 15, so the later comparison shows
        // that the value was replaced.
        unit(w, 1)->params.setValue(15, QByteArray(1, char(9)));
        ScriptedPrompt prompt;
        if (!read)
            prompt.answer(QMessageBox::Ok);

        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().load_params_config_from_device(1); }, limitMs));
        QCOMPARE(ok, read);
        const QDeviceParamsConfiguration &params = unit(w, 1)->params;
        if (read) {
            // Type 4 has the ids 15 to 18, asked one by one in ascending order from target 1.
            QCOMPARE(calls(rig->stick()),
                     (QList<ReadCall>{readParam(1, 15), readParam(1, 16), readParam(1, 17), readParam(1, 18)}));
            QCOMPARE(params.deviceType, 4);
            QCOMPARE(params.value(15), QByteArray(1, char(2)));
            QCOMPARE(params.value(16), QByteArray(1, char(40)));
            QCOMPARE(params.value(17), QByteArray(1, char(90)));
            QCOMPARE(params.value(18), QByteArray(1, char(50)));
            QVERIFY(prompt.asked().isEmpty());
        } else {
            // The user is told why there is nothing to show.
            QVERIFY(calls(rig->stick()).isEmpty());
            QCOMPARE(params.deviceType, 255);
            QCOMPARE(prompt.asked().size(), 1);
            QVERIFY(prompt.asked().at(0).question.text.contains(QStringLiteral("Въезд")));
        }
        // Both outcomes must leave the queue empty: the read of a unit takes its blocks out again,
        // unlike the read of a stick set further down.
        QVERIFY(ParameterViewTestHooks::pendingBlocks(w.configs().parameter_view()).isEmpty());
    }

    // A value answer for another id than the one asked fails the read; the
    // values of the unit are then empty, not half read.
    void answerForAnotherIdFailsTheRead()
    {
        SimState state = stickState();
        state.currentUnit = 1;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // Only the request for id 16 is falsified. Ids travel low byte first, so 10 00 is 16 and
        // goes back as 11 00, which is 17. Id 15 is still answered under its own id with the value
        // 7, so one good answer is already in when the read fails.
        rig->stick().setHandler(MODEM_COMMAND_READ_PARAM, [](const SimRequest &r, SimState &) {
            QByteArray payload = r.payload.left(2);
            if (payload == QByteArray::fromHex("1000"))
                payload = QByteArray::fromHex("1100");
            payload.append(char(7));
            return SimCodec::dataFrame(0x4109, r.argument, payload);
        });
        ScriptedPrompt prompt;
        prompt.answer(QMessageBox::No); // "... Повторить попытку?"
        bool ok = true;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().load_params_config_from_device(1); }, limitMs));
        QVERIFY(!ok);
        QCOMPARE(prompt.asked().size(), 1);
        QVERIFY(prompt.asked().at(0).question.text.endsWith(QStringLiteral("Повторить попытку?")));
        // Every id is checked, 15 included: its answer was valid, yet it must not survive the
        // failed read.
        for (int i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i)
            QVERIFY(unit(w, 1)->params.value(quint16(i)).isEmpty());
    }

    void writesASetToTheStick()
    {
        SimState state = stickState();
        // The set being written has to be the stick's current one, since a parameter write names
        // only target 2 and no set number.
        state.currentParamSet = 5;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // Known for 15 and 17 only; 05 00 is an editor's 5.
        const QDeviceParamsConfiguration s =
            withValues(5, 4, {{15, QByteArray::fromHex("03")}, {17, QByteArray::fromHex("0500")}});
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_params_config_to_modem(s); }, limitMs));
        QVERIFY(ok);
        QVERIFY(w.configs().parameter_view().params_write_sent());
        // The device type goes first, then one write per known id. Ids 16 and 18 belong to type 4
        // too but have no value here, so they are left out rather than sent with a filler.
        QCOMPARE(calls(rig->stick()), (QList<ReadCall>{deviceTypeItem(5, 4), writeParam(2, 15, 3), writeParam(2, 17, 5)}));
        const SimParamSet stored = rig->stick().state().paramSets.value(5);
        QCOMPARE(int(stored.values.at(15)), 3);
        QCOMPARE(int(stored.values.at(17)), 5);
        QCOMPARE(int(stored.values.at(16)), 0);
        QVERIFY(ParameterViewTestHooks::pendingBlocks(w.configs().parameter_view()).isEmpty());
    }

    // Unlike a set in the stick, a unit gets no device type item. Its version is read first
    // instead, and the type it tells has to match the type of the set.
    void writesASetToAUnit()
    {
        SimState state = stickState();
        state.currentUnit = 1;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // b4 00 is 180 with the low byte first: two bytes long, yet within the single byte that a
        // write carries.
        const QDeviceParamsConfiguration s =
            withValues(255, 4, {{15, QByteArray::fromHex("01")}, {17, QByteArray::fromHex("b400")}});
        bool ok = false;
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_params_config_to_device(s, 1); }, limitMs));
        QVERIFY(ok);
        QCOMPARE(calls(rig->stick()), (QList<ReadCall>{unitVersion(), writeParam(1, 15, 1), writeParam(1, 17, 180)}));
        const SimUnit stored = rig->stick().state().units.value(1);
        QCOMPARE(int(stored.params.at(15)), 1);
        // The cast keeps 180 from being compared as -76 where the element is a signed char.
        QCOMPARE(quint8(stored.params.at(17)), quint8(180));
        QVERIFY(ParameterViewTestHooks::pendingBlocks(w.configs().parameter_view()).isEmpty());
    }

    // Refused before anything is written, with the user told why.
    void refusesWhatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("toUnit");
        QTest::addColumn<int>("unitNumber");
        QTest::addColumn<int>("setType");
        QTest::addColumn<QByteArray>("value17");
        QTest::addColumn<QString>("told");
        // Unit rows expect 1, because the version is read before the refusal even when the set has
        // nothing to write; stick rows expect no traffic at all.
        QTest::addColumn<int>("versionReads");

        // 3c is 60 and fits one byte. With the low byte first, 2c 01 00 is 44 + 1 * 256 = 300 and
        // does not.
        const QByteArray fits = QByteArray::fromHex("3c");
        const QByteArray big = QByteArray::fromHex("2c0100");
        const QString nothing = QStringLiteral("Нет известных значений");
        const QString range = QStringLiteral("от 0 до 255");
        QTest::newRow("stick: nothing known") << false << 0 << 4 << QByteArray() << nothing << 0;
        QTest::newRow("stick: 300 needs two bytes") << false << 0 << 4 << big << range << 0;
        // Four FF bytes are -1 as a signed 32-bit number. Its low byte alone would be 255 and
        // pass, so the whole value has to be judged.
        QTest::newRow("stick: -1 needs four") << false << 0 << 4 << QByteArray::fromHex("ffffffff") << range << 0;
        QTest::newRow("unit: nothing known") << true << 1 << 4 << QByteArray() << nothing << 1;
        QTest::newRow("unit: 300 needs two bytes") << true << 1 << 4 << big << range << 1;
        QTest::newRow("unit: set of another type") << true << 1 << 255 << fits
                                                   << QStringLiteral("не предназначен для данного блока") << 1;
        // The version of unit 3 is read but yields no type, so there is nothing to compare the
        // set's type 4 with and the write stops.
        QTest::newRow("unit: type not told by its version") << true << 3 << 4 << fits
                                                            << QStringLiteral("не удалось определить") << 1;
    }
    void refusesWhatCannotBeWritten()
    {
        QFETCH(bool, toUnit);
        QFETCH(int, unitNumber);
        QFETCH(int, setType);
        QFETCH(QByteArray, value17);
        QFETCH(QString, told);
        QFETCH(int, versionReads);
        SimState state = stickState();
        state.currentParamSet = 5;
        state.currentUnit = unitNumber;
        const SimState before = state;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        QMap<int, QByteArray> values;
        // An empty value17 leaves id 17 out altogether. The set still holds id 40, so the rows
        // with nothing known show that having values is not enough: one of them must belong to
        // type 4.
        if (!value17.isEmpty())
            values.insert(17, value17);
        values.insert(40, QByteArray::fromHex("07")); // no parameter of type 4: never written
        const QDeviceParamsConfiguration s = withValues(5, setType, values);
        ScriptedPrompt prompt;
        prompt.answer(QMessageBox::Ok);
        bool ok = true;
        QVERIFY(rig->bounded([&] { ok = toUnit ? w.configs().parameter_view().save_params_config_to_device(s, quint8(unitNumber))
                                                : w.configs().parameter_view().save_params_config_to_modem(s); },
                             limitMs));
        QVERIFY(!ok);
        QVERIFY(!w.configs().parameter_view().params_write_sent());
        QCOMPARE(prompt.asked().size(), 1);
        QVERIFY2(prompt.asked().at(0).question.text.contains(told), qPrintable(prompt.asked().at(0).question.text));
        QCOMPARE(prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
        QList<ReadCall> expected;
        for (int i = 0; i < versionReads; ++i)
            expected.append(unitVersion());
        QCOMPARE(calls(rig->stick()), expected);
        QCOMPARE(rig->stick().state().paramSets.value(5).values, before.paramSets.value(5).values);
        QCOMPARE(rig->stick().state().units.value(unitNumber).params, before.units.value(unitNumber).params);
    }

    // The version read before a write to a unit gets no answer: the user
    // gives up, is told the parameters were not written, and nothing is.
    void failedVersionReadIsTold()
    {
        SimState state = stickState();
        state.currentUnit = 4;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        ScriptedPrompt prompt;
        prompt.answer(QMessageBox::No).answer(QMessageBox::Ok);
        bool ok = true;
        const QDeviceParamsConfiguration s = withValues(255, 4, {{15, QByteArray(1, char(1))}});
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_params_config_to_device(s, 4); }, limitMs));
        QVERIFY(!ok);
        QCOMPARE(prompt.asked().size(), 2);
        QVERIFY(prompt.asked().at(0).question.text.contains(QStringLiteral("Блок управления не ответил")));
        QVERIFY(prompt.asked().at(1).question.text.contains(QStringLiteral("Не удалось получить версию")));
        // How many version requests went out before the prompt is not fixed here; what counts is
        // that nothing else was sent.
        for (const ReadCall &c : calls(rig->stick()))
            QCOMPARE(c, unitVersion());
    }

    // The queue of parameter blocks: a stick set read on its own goes into
    // the set at once; inside a long operation the queue keeps the answers
    // for the caller and the set is left alone.
    void queueInsideAndOutsideALongOperation_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::newRow("own dialog") << false;
        QTest::newRow("long operation") << true;
    }
    // The same reads run once called directly and once through an operation list, and the traffic
    // must be identical. Only where the values end up differs, and that decides what the write at
    // the end can send.
    void queueInsideAndOutsideALongOperation()
    {
        QFETCH(bool, inList);
        SimState state = stickState();
        state.currentParamSet = 2;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        // run_modem_operation_list() takes no set number, so set 2 has to be current in the
        // registry as well as in the simulated stick.
        ConfigurationsTestHooks::registry(w.configs()).setCurrentConfiguration(QConfiguration::CONFIG_TYPE_PARAMS, 2);
        set(w, 2)->deviceType = 255;

        bool ok = false;
        QVERIFY(rig->bounded([&] {
            // Called directly, the type is read first, and && skips the values if that fails.
            ok = inList ? w.stick().run_modem_operation_list(MODEM_OPERATION_LIST_LOAD_PARAM_SET)
                        : (w.configs().parameter_view().load_params_devtype_from_modem(2) && w.configs().parameter_view().load_params_from_modem(2));
        }, limitMs));
        QVERIFY(ok);
        const QList<ReadCall> expected{call(MODEM_COMMAND_READ_CONFIG_ITEM, 0, bytes({1, 2, 0x91})),
                                       readParam(2, 15), readParam(2, 16), readParam(2, 17), readParam(2, 18)};
        QCOMPARE(calls(rig->stick()), expected);
        QCOMPARE(set(w, 2)->deviceType, 4);
        // A block is the id, low byte first, followed by the answered value: 16, 0, 20 is id 16
        // with value 20. In both modes the four blocks are still queued after the read.
        const QList<QByteArray> answered{bytes({15, 0, 1}), bytes({16, 0, 20}), bytes({17, 0, 60}), bytes({18, 0, 80})};
        QCOMPARE(ParameterViewTestHooks::pendingBlocks(w.configs().parameter_view()), answered);
        if (inList) {
            QVERIFY(set(w, 2)->value(15).isEmpty());
        } else {
            QCOMPARE(set(w, 2)->value(16), QByteArray(1, char(20)));
            QCOMPARE(set(w, 2)->value(18), QByteArray(1, char(80)));
        }

        // A write empties the queue block by block.
        rig->stick().clearLog();
        rig->stick().updateState([](SimState &s) { s.currentParamSet = 5; });
        // Copying by value leaves the program's set 2 as it is. After the long operation the copy
        // has no value for ids 15, 17 and 18, so 16 is the only one it can write, with the 30
        // given below.
        QDeviceParamsConfiguration copy = *set(w, 2);
        copy.number = 5;
        copy.setValue(16, QByteArray(1, char(30)));
        QVERIFY(rig->bounded([&] { ok = w.configs().parameter_view().save_params_config_to_modem(copy); }, limitMs));
        QVERIFY(ok);
        QVERIFY(ParameterViewTestHooks::pendingBlocks(w.configs().parameter_view()).isEmpty());
        // The whole list applies after a direct read. After the long operation only entries 0 and
        // 2 are compared, the type and id 16; the entries with 0xFF drop out because unknown ids
        // are not written.
        const QList<ReadCall> written{deviceTypeItem(5, 4), writeParam(2, 15, inList ? 0xFF : 1), writeParam(2, 16, 30),
                                      writeParam(2, 17, inList ? 0xFF : 60), writeParam(2, 18, inList ? 0xFF : 80)};
        QCOMPARE(calls(rig->stick()), inList ? written.mid(0, 1) + written.mid(2, 1) : written);
    }

    void requestSendersKeepToTheirTransactions()
    {
        QString error;
        auto rig = startRig(stickState(), &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        QCOMPARE(w.stick().modem().currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
        QVERIFY(!w.configs().parameter_view().request_device_param(15));
        QVERIFY(!w.configs().parameter_view().request_modem_param(0x80));
        QVERIFY(!w.configs().parameter_view().set_device_param(15, QByteArray(1, char(1))));
        QVERIFY(!w.configs().parameter_view().set_modem_param(0x81, 1));
        // A request that did go out would need a moment to reach the stick's log, so an immediate
        // check would prove little.
        QTest::qWait(100);
        QVERIFY(calls(rig->stick()).isEmpty());
    }

    // The target of a single write or read follows the transaction and the
    // stand-alone mode; an empty value goes out as FF.
    void senderTargets_data()
    {
        QTest::addColumn<int>("transaction");
        QTest::addColumn<bool>("standAlone");
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("target");
        using M = QModem;
        QTest::newRow("unit write") << int(M::MODEM_TRANSACTION_WRITE_DEVICE_PARAMS) << false << true << 1;
        // Stand-alone mode turns the target of the same transaction from the unit to the set.
        QTest::newRow("unit write, stand-alone") << int(M::MODEM_TRANSACTION_WRITE_DEVICE_PARAMS) << true << true << 2;
        QTest::newRow("set write") << int(M::MODEM_TRANSACTION_WRITE_CONFIG_DATA) << false << true << 2;
        QTest::newRow("single write") << int(M::MODEM_TRANSACTION_SET_PARAM) << false << true << 1;
        QTest::newRow("unit read") << int(M::MODEM_TRANSACTION_READ_DEVICE_PARAMS) << false << false << 1;
        QTest::newRow("set read") << int(M::MODEM_TRANSACTION_READ_CONFIG_PARAMS) << false << false << 2;
    }
    void senderTargets()
    {
        QFETCH(int, transaction);
        QFETCH(bool, standAlone);
        QFETCH(bool, write);
        QFETCH(int, target);
        SimState state = stickState();
        state.currentUnit = 1;
        state.currentParamSet = 2;
        QString error;
        auto rig = startRig(state, &error);
        QVERIFY2(rig, qPrintable(error));
        MainWindow &w = *rig->window();
        ScriptedPrompt prompt;
        w.stick().modem().setStandAloneMode(standAlone);
        // A read's answer goes into its block.
        ParameterViewTestHooks::pendingBlocks(w.configs().parameter_view()) = {bytes({16, 0})};
        // The transaction has to be set before the call: with none open the senders refuse, as the
        // test above shows.
        w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_T(transaction));
        QVERIFY(write ? w.configs().parameter_view().set_device_param(16, QByteArray()) : w.configs().parameter_view().request_device_param(16));
        QTRY_COMPARE_WITH_TIMEOUT(calls(rig->stick()).size(), 1, 5000);
        // At this level an empty value is not skipped but sent as 0xFF, unlike in the whole-set
        // writes above, which leave such ids out.
        QCOMPARE(calls(rig->stick()).first(), write ? writeParam(target, 16, 0xFF) : readParam(target, 16));
        // The request is logged before its answer has been handled. Waiting for a free interface
        // lets the exchange finish within its transaction, before that is reset.
        QTRY_COMPARE_WITH_TIMEOUT(w.stick().interface_manager()->is_free(), true, 5000);
        w.stick().modem().setCurrentTransaction(QModem::MODEM_TRANSACTION_NONE);
    }
};

PORTIVO_TEST(TestParamTransfer)
#include "tst_paramtransfer.moc"
