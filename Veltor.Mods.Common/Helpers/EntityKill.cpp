/*
 * Ends an entity either through its HealthSource or, without one, by direct notice and
 * destruction.
 */
#include "Veltor.Mods.Common/Helpers/EntityKill.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"

#include <limits>

namespace Veltor::Common {

void KillEntity(SimEntity& entity, SimEntity* attacker, DamageKindSet kinds) {
    // Listeners may hear of a death once only, so a repeated call stops here.
    if (entity.Disposed() || entity.IsDead()) return;
    if (entity.GetOrDefault<HealthSource>() != nullptr) {
        entity.ApplyDamage(attacker, DamageRecord(kinds, std::numeric_limits<int32_t>::max()), true);
        return;
    }
    // Listeners run before Destroy, while the entity is still intact.
    for (KilledListener& listener : entity.All<KilledListener>()) listener.Killed(entity, attacker);
    entity.Destroy();
}

} // namespace Veltor::Common
