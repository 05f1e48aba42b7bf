#pragma once

// What a squad reads of the module that owns it: the targeting context of
// the participant it plays for (the player, its world and the target types
// it never attacks), the manager's tuning, a base cell to fall back to, and
// the release of a squad's units when the squad gives them up. The squad
// manager module implements it.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/AI/AiTargetingContext.h"

namespace Veltor::Common {

class AiSquadManagerConfig;
class BotSquad;

class BotSquadManager {
public:
    virtual ~BotSquadManager() = default;
    virtual const AiSquadManagerConfig& SquadConfig() const = 0;
    virtual const AiTargetingContext& TargetingContext() const = 0;
    // The cell of one of the player's base entities, drawn at random; the
    // last announced base cell when it has none.
    virtual PackedCell RandomBaseCell() = 0;
    // The manager forgets the squad's members (they are found again as new
    // units) and the squad is left empty.
    virtual void ReleaseSquadUnits(BotSquad& squad) = 0;
};

} // namespace Veltor::Common
