#pragma once

// What a squad reads of the module that owns it: the targeting context of
// the participant it plays for (the player, its world and the target types
// it never attacks). The squad manager module implements it.

#include "Veltor.Mods.Common/AI/AiTargetingContext.h"

namespace Veltor::Common {

class BotSquadManager {
public:
    virtual ~BotSquadManager() = default;
    virtual const AiTargetingContext& TargetingContext() const = 0;
};

} // namespace Veltor::Common
