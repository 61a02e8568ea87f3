#pragma once
// What tests reach in the configurations beyond their interface: state set
// without its side effects (the data source, the open file and its saved
// state, what the parameters table shows, the device types, the unit a
// pairing reported, the parameter blocks under way), and the steps the
// stick's answers and long operations run.

#include "configs/configurations.h"

struct ConfigurationsTestHooks
{
    static int &dataSource(Configurations &c) { return c.m_dataSource; }
    static QString &databasePath(Configurations &c) { return c.m_databasePath; }
    static bool &databaseSaved(Configurations &c) { return c.m_databaseSaved; }
    static int &paramsTableKind(Configurations &c) { return c.m_paramsTableKind; }
    static QList<int> &deviceTypes(Configurations &c) { return c.m_deviceTypes; }
    static uchar &pairedUnitNumber(Configurations &c) { return c.m_pairedUnitNumber; }
    static QList<QByteArray> &pendingBlocks(Configurations &c) { return c.m_pendingBlocks; }

    static quint8 currentParamsSetNumber(const Configurations &c) { return c.current_params_set_number(); }
    static bool prepareSaveConfigsToModem(Configurations &c, QConfiguration::CONFIG_TYPE_T type)
    {
        return c.prepare_save_configs_to_modem(type);
    }
    static bool loadParamsDevtypeFromModem(Configurations &c, uchar number)
    {
        return c.load_params_devtype_from_modem(number);
    }
    static bool loadParamsFromModem(Configurations &c, uchar number) { return c.load_params_from_modem(number); }
};
