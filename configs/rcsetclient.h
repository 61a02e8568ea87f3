// What the configurations ask of the remote controls that stand on them.
#pragma once

#include "model/qremotecontrol.h"

#include <QByteArray>
#include <QList>

// The RC table that shows a set, the RC lists read and written as steps of
// the configurations' own operations, and the additional RC data a database
// file carries. Declared here so that configs/ knows nothing above it; the
// remote controls implement it and the shell hands it to Configurations.
class RcSetClient
{
public:
    virtual ~RcSetClient() = default;

    // What the RC table shows (DATA_SOURCE_T), and a list to show there.
    virtual int rc_table_kind() const = 0;
    virtual void fill_rc_table(int kind, QList<QRemoteControl> list) = 0;
    // The shown set was renamed.
    virtual void update_rc_table_header() = 0;
    // Another set is shown: a tooltip asked for again is shown again.
    virtual void forget_tooltip_row() = 0;

    // The RCs the stick's answers brought in the last list read.
    virtual const QList<QRemoteControl> &pending_rcs() const = 0;
    virtual void clear_pending_rcs() = 0;
    // The RC list of the stick's current set, of the current control unit,
    // and writing a list into the stick's current set (through the unit).
    virtual bool load_rc_list_from_modem() = 0;
    virtual bool load_rc_list_from_device(unsigned char unit) = 0;
    virtual bool save_rc_list_to_modem(QList<QRemoteControl> list, bool throughDevice) = 0;

    // The additional RC data, as a database file writes and reads it.
    virtual QByteArray rc_secrets_data() const = 0;
    virtual void set_rc_secrets_data(const QByteArray &data) = 0;
};
