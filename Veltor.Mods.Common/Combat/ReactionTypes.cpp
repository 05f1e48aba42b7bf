#include "Veltor.Mods.Common/Combat/ReactionTypes.h"

#include "Veltor.Game/Support/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/DeathBlastConfig.h"
#include "Veltor.Mods.Common/Combat/PanicResponseConfig.h"
#include "Veltor.Mods.Common/Combat/PeriodicWeaponConfig.h"

namespace Veltor::Common {

void RegisterReactionTypes(TypeRegistry& registry) {
    registry.Add<DeathBlastConfig>();
    registry.Add<PeriodicWeaponConfig>();
    registry.Add<PanicResponseConfig>();
}

} // namespace Veltor::Common
