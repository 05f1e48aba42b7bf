/*
 * Reads the owner and target kinds behind a command target, then uses them to tell whether any
 * targeting priority still accepts it once the level has changed.
 */
#include "Veltor.Mods.Common/Combat/Targeting/TargetIdentity.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"

namespace Veltor::Common {

std::optional<TargetIdentity> IdentifyTarget(const CommandTarget& target) {
    switch (target.Kind()) {
    case TargetKind::Entity:
        // Kinds are gathered from enabled components only, so the same entity can yield another
        // set when its conditions change.
        return TargetIdentity{target.TargetEntity()->Owner(), target.TargetEntity()->CollectFromEnabledComponents()};
    case TargetKind::FrozenImage:
        return TargetIdentity{target.TargetFrozenImage()->Owner(), target.TargetFrozenImage()->TargetTypes()};
    default: return std::nullopt;
    }
}

bool LevelFallRejects(const SimEntity& entity, const AutoTargetComponent& targeting, const CommandTarget& target,
                      bool forced, int32_t oldLevel, int32_t newLevel) {
    // Going from level 1 to 2 stops here, while 2 to 1 is weighed, and so is an unchanged level
    // such as 2 to 2.
    if (oldLevel < newLevel || forced) return false;
    const std::optional<TargetIdentity> identity = IdentifyTarget(target);
    if (!identity) return false;
    return !targeting.AnyPriorityAccepts(entity, identity->Owner, identity->Kinds);
}

} // namespace Veltor::Common
