#pragma once

// The shared part of carrying a charged ability out, kept for later: the
// air delivery calls it only once its target proved good, at the end of the
// tick. Calling it runs the base ability's CarryOut with the values of the
// activation.

#include "Veltor.Game/Simulation/CommandRecord.h"

#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {
class ChargeTimerManager;
class ChargedAbility;
} // namespace Veltor::Common

namespace Veltor::Tesk {

struct DeferredLaunch {
    Common::ChargedAbility* Component = nullptr;
    std::shared_ptr<SimEntity> Entity;
    CommandRecord Command;
    Common::ChargeTimerManager* Manager = nullptr;

    void operator()() const;
};

} // namespace Veltor::Tesk
