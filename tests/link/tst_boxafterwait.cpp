// A box that ends a request waited for in a dialog comes once the wait is
// over: the wait dialog is hidden when the box is shown, not left beneath it.
// Against the simulated stick on a real port, through the window's own wait.

#include "widgets/qwaitdialog.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "roadrig.h"
#include "sim/simwords.h"
#include "stick/requestshape.h"

#include <QtTest>

#include <memory>

namespace sw = SimWords;
using RoadFrames::hex;
using RoadFrames::status;

// The scripted prompt runs its callback at the moment a box would appear, so the test can count
// the visible wait dialogs at exactly that point.
class TestBoxAfterWait : public QObject
{
    Q_OBJECT

private slots:
    void endingBoxAfterTheWait_data()
    {
        QTest::addColumn<int>("transaction");
        QTest::addColumn<quint16>("command");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<quint16>("answer");
        QTest::addColumn<QString>("title");

        // Status 0x0009 is the refusal that brings the authorisation box; the copy row below uses
        // 0x0004, which ends in the ordinary error box.
        QTest::newRow("access denied to a setting")
            << int(QModem::MODEM_TRANSACTION_SET_PARAM) << sw::MODEM_COMMAND_WRITE_PARAM << hex("810001")
            << quint16(0x0009) << QStringLiteral("Ошибка авторизации");
        QTest::newRow("access denied to the password's removal")
            << int(QModem::MODEM_TRANSACTION_DELETE_PASSWORD) << sw::MODEM_COMMAND_WRITE_PARAM << hex("810001")
            << quint16(0x0009) << QStringLiteral("Ошибка авторизации");
        QTest::newRow("a copy to the unit refused")
            << int(QModem::MODEM_TRANSACTION_COPY_TO_DEVICE) << sw::MODEM_COMMAND_COPY_RC_MEMORY << QByteArray()
            << quint16(0x0004) << QStringLiteral("Ошибка");
    }

    void endingBoxAfterTheWait()
    {
        QFETCH(int, transaction);
        QFETCH(quint16, command);
        QFETCH(QByteArray, payload);
        QFETCH(quint16, answer);
        QFETCH(QString, title);

        RoadRig rig;
        ScriptedPrompt prompt;
        QVERIFY(rig.start());
        rig.answer(command, status(answer));
        MainWindow &w = *rig.window;

        // The start value -1 differs from "none visible", so the final comparison with 0 also
        // fails if the box never came.
        int waitsShown = -1;
        prompt.answer([&w, &waitsShown](const QUserPrompt::Question &) {
            waitsShown = 0;
            // Only visible dialogs count. A hidden one may still exist as an object at this
            // moment, and its deletion is waited for separately further down.
            for (QWaitDialog *dialog : w.findChildren<QWaitDialog *>())
                if (dialog->isVisible())
                    ++waitsShown;
            return QMessageBox::Ok;
        });

        RequestShape shape;
        shape.transaction = QModem::MODEM_TRANSACTION_T(transaction);
        shape.text = QStringLiteral("ожидание");
        shape.followsList = false;
        shape.stopAfter = true;
        // runRequest() comes back only when the answer has been judged and the box closed, so its
        // result and the prompt's record can be read at once.
        const bool accepted =
            w.stick().runRequest(shape,
                                 [&w, command, payload] { return w.stick().send_modem_request(command, 0, payload); });

        // A refusal must reach the caller as false, even though the box itself was answered with
        // Ok.
        QVERIFY(!accepted);
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.asked().at(0).question.title, title);
        QCOMPARE(waitsShown, 0);
        QTRY_VERIFY_WITH_TIMEOUT(w.findChildren<QWaitDialog *>().isEmpty(), 2000);
        // The access level is read again after a refusal, as before.
        if (answer == 0x0009 && transaction != int(QModem::MODEM_TRANSACTION_DELETE_PASSWORD))
            QTRY_VERIFY_WITH_TIMEOUT(rig.requestsOf(sw::MODEM_COMMAND_GET_PRIVILEGES) > 0, 3000);
    }
};

PORTIVO_TEST(TestBoxAfterWait)
#include "tst_boxafterwait.moc"
