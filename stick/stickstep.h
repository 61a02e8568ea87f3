#pragma once
// A step of a transaction as the step handling hands it on: the stick
// confirmed it (or its control unit stayed silent), and whoever carries the
// transaction on sends the next request or ends the wait.

#include "link/qmodem.h"

#include <QByteArray>

class MainWindow;
class QInterfaceMessage;

class StickStep
{
public:
    explicit StickStep(MainWindow &window) : w(window) {}
    StickStep(const StickStep &) = delete;
    StickStep &operator=(const StickStep &) = delete;

    QModem::MODEM_TRANSACTION_T transaction() const;
    // The link lets go of the request it holds.
    void stop();
    // One step of the wait's progress made.
    void single();
    // The transaction is complete.
    void complete();
    // A step of a long operation's code is done: the code runs again; with
    // no long operation the transaction is complete.
    void nextCode();
    // A further request went out (one more step), or the transaction is
    // complete.
    void oneMoreOrComplete(bool sentAnother);
    // The link lets go of the request and the wait fails.
    void fail();
    // A further request of this transaction; one the link refuses fails it.
    bool sendOrFail(quint16 command, quint16 argument, const QByteArray &payload = QByteArray());
    bool sendOrFail(QInterfaceMessage &frame);

private:
    MainWindow &w;
};
