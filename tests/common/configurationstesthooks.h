#pragma once
// What tests reach in the configurations beyond their interface: state set
// without its side effects (the data source, the open file and its saved
// state, the unit a pairing reported), and the steps the stick's answers and
// long operations run. The parameters view has hooks of its own
// (parameterviewtesthooks.h).

#include "configs/configurations.h"

struct ConfigurationsTestHooks
{
    static int &dataSource(Configurations &c) { return c.m_dataSource; }
    static QString &databasePath(Configurations &c) { return c.m_databasePath; }
    static bool &databaseSaved(Configurations &c) { return c.m_databaseSaved; }
    static uchar &pairedUnitNumber(Configurations &c) { return c.m_pairedUnitNumber; }

    static bool prepareSaveConfigsToModem(Configurations &c, QConfiguration::CONFIG_TYPE_T type)
    {
        return c.prepare_save_configs_to_modem(type);
    }
};
