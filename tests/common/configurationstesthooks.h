#pragma once
// What tests reach in the configurations beyond their interface: state set
// without its side effects (the registry filled by hand, the data source, the
// open file and its saved state, the unit a pairing reported), and the steps
// the configurations take of their own. The parameters view has hooks of its
// own (parameterviewtesthooks.h).

#include "configs/configurations.h"
#include "configs/qconfigregistry.h"

struct ConfigurationsTestHooks
{
    static QConfigRegistry &registry(Configurations &c) { return *c.m_registry; }
    static int &dataSource(Configurations &c) { return c.m_dataSource; }
    static QString &databasePath(Configurations &c) { return c.m_databasePath; }
    static bool &databaseSaved(Configurations &c) { return c.m_databaseSaved; }
    static uchar &pairedUnitNumber(Configurations &c) { return c.m_pairedUnitNumber; }

    static bool prepareSaveConfigsToModem(Configurations &c, QConfiguration::CONFIG_TYPE_T type)
    {
        return c.prepare_save_configs_to_modem(type);
    }
    static void requestModemConfigs(Configurations &c) { c.request_modem_configs(); }
    static bool saveLinksToModem(Configurations &c, QConfiguration::CONFIG_TYPE_T type, uchar number,
                                 const QByteArray &data)
    {
        return c.save_links_to_modem(type, number, data);
    }
    static bool saveExedevNumberToModem(Configurations &c, uchar number, uint id)
    {
        return c.save_exedev_number_to_modem(number, id);
    }
    static bool initializeDevice(Configurations &c) { return c.initialize_device(); }
    static void clearTables(Configurations &c) { c.clear_tables(); }
    static bool saveDbTo(Configurations &c, const QString &path) { return c.save_db_to(path); }
};
