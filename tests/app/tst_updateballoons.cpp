// What the updates have to tell reaches the user through the shell: the
// tray's update entry runs the update command, and the balloons it and the
// hourly check ask for show on the tray icon.
#include "common/loopbackhttpserver.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "common/updatestesthooks.h"
#include "mainwindowrig.h"

#include "widgets/qwaitdialog.h"
#include "common/shelltesthooks.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Upper bound for the waits on the check; they end as soon as the awaited event comes, so the
// length costs time only on failure.
constexpr int waitMs = 20000;

} // namespace

class TestUpdateBalloons : public QObject
{
    Q_OBJECT

private slots:
    void trayUpdateEntry_data();
    void trayUpdateEntry();
    void hourlyCheckBalloon();
};

// Two reasons for the update entry to start nothing, each told in its own way: with the wait box
// open a balloon appears, and without a server address a message box asks for OK.
void TestUpdateBalloons::trayUpdateEntry_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("wait box open") << true;
    QTest::newRow("no server address") << false;
}

void TestUpdateBalloons::trayUpdateEntry()
{
    QFETCH(bool, busy);
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The busy row gets a working address, so a missing one cannot be why no request arrives; the
    // other row removes the setting to make sure none is left.
    if (busy)
        ShellTestHooks::settings(*w).setValue(QStringLiteral("/update_server_url"), server.url(QStringLiteral("/q?")));
    else
        ShellTestHooks::settings(*w).remove(QStringLiteral("/update_server_url"));
    QWaitDialog *wait = busy ? new QWaitDialog(w, 1, QStringLiteral("..."), false, false, QString()) : nullptr;

    ScriptedPrompt prompt;
    // Only the row without an address expects a box. The pending count of 0 checked below shows
    // that this answer was used up.
    if (!busy)
        prompt.answer(QMessageBox::Ok);
    // The entry is taken by position, so the update command must stay first in the tray menu for
    // this test to reach it.
    ShellTestHooks::trayMenu(*w)->actions().at(0)->trigger();
    // The server runs on this thread and needs the event loop; without this pause a request sent
    // by mistake would not yet be recorded when the list is checked.
    QTest::qWait(50);
    QVERIFY(server.requests().isEmpty());
    QVERIFY(!UpdatesTestHooks::manager(w->updates()).isRunning());
    QCOMPARE(prompt.pending(), 0);
    if (busy) {
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(w->tray_messages.size(), 1);
        QCOMPARE(w->tray_messages.at(0).title, QStringLiteral("Portivo"));
        QCOMPARE(w->tray_messages.at(0).text,
                 QStringLiteral("Дождитесь окончания выполнения текущей операции с USB-stick"));
        QCOMPARE(w->tray_messages.at(0).milliseconds, 10000);
    } else {
        QVERIFY(w->tray_messages.isEmpty());
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.text,
                 QStringLiteral("Адрес сервера обновлений не задан. Проверка обновлений не выполнена."));
        QCOMPARE(prompt.asked().at(0).parent.data(), static_cast<QWidget *>(w));
    }
    // Null in the row without an address, where delete does nothing.
    delete wait;
}

void TestUpdateBalloons::hourlyCheckBalloon()
{
    MainWindowRig rig;
    MainWindowUnderTest *w = rig.create();
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // Each request gets the same answer whatever its query holds, so the outcome does not depend
    // on what the program sends.
    server.setHandler([](const LoopbackHttpServer::Request &) {
        return LoopbackHttpServer::Reply::json(R"({"ver":"0.65","whatsnew":"+x","size":2048,"upd_lvl":1})");
    });
    ShellTestHooks::settings(*w).setValue(QStringLiteral("/update_server_url"), server.url(QStringLiteral("/q?")));
    w->updates().update_set_parts();

    QUpdateManager &manager = UpdatesTestHooks::manager(w->updates());
    // Connected before the check starts, so that its end cannot be missed.
    QSignalSpy ends(&manager, &QUpdateManager::finishedOk);
    ScriptedPrompt prompt;
    QVERIFY(manager.startCheck(false));
    QVERIFY(ends.wait(waitMs));
    // The balloon need not be there yet when finishedOk arrives, so its count is polled with the
    // event loop running.
    QTRY_COMPARE_WITH_TIMEOUT(w->tray_messages.size(), 1, waitMs);
    QCOMPARE(w->tray_messages.at(0).title, QStringLiteral("Доступны обновления"));
    QCOMPARE(w->tray_messages.at(0).text,
             QStringLiteral("Доступны новые версии программного обеспечения компонентов системы. Для обновления "
                            "выберите пункт меню 'Параметры программы' -> 'Обновление' -> 'Обновить компоненты "
                            "системы...'"));
    QCOMPARE(w->tray_messages.at(0).milliseconds, 10000);
    // The news comes by balloon alone, with no box to answer, and the one check makes exactly one
    // request.
    QVERIFY(prompt.asked().isEmpty());
    QCOMPARE(server.requests().size(), 1);
}

PORTIVO_TEST(TestUpdateBalloons)
#include "tst_updateballoons.moc"
