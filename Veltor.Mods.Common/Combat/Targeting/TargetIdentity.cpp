#include "Veltor.Mods.Common/Combat/Targeting/TargetIdentity.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/FrozenImage.h"
#include "Veltor.Game/Simulation/SimEntity.h"

namespace Veltor::Common {

std::optional<TargetIdentity> IdentifyTarget(const CommandTarget& target) {
    switch (target.Kind()) {
    case TargetKind::Entity:
        return TargetIdentity{target.TargetEntity()->Owner(), target.TargetEntity()->CollectFromEnabledComponents()};
    case TargetKind::FrozenImage:
        return TargetIdentity{target.TargetFrozenImage()->Owner(), target.TargetFrozenImage()->TargetTypes()};
    default: return std::nullopt;
    }
}

} // namespace Veltor::Common
