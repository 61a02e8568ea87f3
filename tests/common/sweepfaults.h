#pragma once
// The ways the simulated stick fails one request in the fault sweeps, with
// the names their rows carry.

#include "link/modemprotocol.h"
#include "sim/simfault.h"

#include <QMetaType>

namespace sweep {

enum class Fault { Silence, BadCheckValue, Busy, AccessDenied, UnitSilent, Error, UnitError, Unplug };

inline SimFault simFault(Fault fault)
{
    switch (fault) {
    case Fault::Silence:
        return SimFault::silence();
    case Fault::BadCheckValue:
        return SimFault::wrongCheckValue();
    case Fault::Busy:
        return SimFault::busy();
    case Fault::AccessDenied:
        return SimFault::status(MODEM_STATUS_ACCESS_DENIED);
    case Fault::UnitSilent:
        return SimFault::status(MODEM_STATUS_DEVICE_NO_ANSWER);
    case Fault::Error:
        return SimFault::status(MODEM_STATUS_INTERNAL_ERROR);
    case Fault::UnitError:
        return SimFault::status(MODEM_STATUS_DEVICE_ERROR);
    case Fault::Unplug:
        return SimFault::pulledOut();
    }
    return SimFault();
}

inline const char *name(Fault fault)
{
    switch (fault) {
    case Fault::Silence:
        return "silence";
    case Fault::BadCheckValue:
        return "bad check value";
    case Fault::Busy:
        return "busy";
    case Fault::AccessDenied:
        return "access denied";
    case Fault::UnitSilent:
        return "unit silent";
    case Fault::Error:
    case Fault::UnitError:
        return "error status";
    case Fault::Unplug:
        return "unplug";
    }
    return "";
}

// Each costs a time-out or a lost stick per run.
inline bool isSlow(Fault fault)
{
    return fault == Fault::Silence || fault == Fault::BadCheckValue || fault == Fault::Unplug;
}

} // namespace sweep

Q_DECLARE_METATYPE(sweep::Fault)
