#pragma once
// What tests reach in the parameters view beyond its interface: what the
// table shows, the device types, the parameter blocks under way, and the
// number of the current parameter set.

#include "configs/parameterview.h"

struct ParameterViewTestHooks
{
    static int &paramsTableKind(ParameterView &v) { return v.m_paramsTableKind; }
    static QList<int> &deviceTypes(ParameterView &v) { return v.m_deviceTypes; }
    static QList<QByteArray> &pendingBlocks(ParameterView &v) { return v.m_pendingBlocks; }

    static quint8 currentParamsSetNumber(const ParameterView &v) { return v.current_params_set_number(); }
};
