#pragma once

#include "link/qmodem.h"

#include <QString>

// One request of the stick link as every request function shapes it.
struct RequestShape
{
    QModem::MODEM_TRANSACTION_T transaction = QModem::MODEM_TRANSACTION_NONE;
    QString text;
    // Inside a long operation: progress 0 and this maximum are shown with
    // the text; -1 shows the text only.
    int listMaximum = -1;
    // A request that may still be on its way when the wait ends (cancelled
    // or failed) is abandoned.
    bool stopAfter = false;
    bool cancelVisible = false;
    // Outside a long operation the wait is a dialog of its own; false for
    // the requests that always wait in a dialog.
    bool followsList = true;
    // The stick reports how far it is with this one request (busy figures):
    // the dialog's own bar shows that figure.
    bool stickMeasures = false;
    int style = 1;
    int value = 0;
    int maximum = 100;
};
