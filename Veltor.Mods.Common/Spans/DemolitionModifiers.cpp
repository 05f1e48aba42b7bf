/*
 * Gathers the damage percentages that apply to an entity from its own modifiers and its owner's,
 * and applies them to 100 to give one figure for a demolition.
 */
#include "Veltor.Mods.Common/Spans/DemolitionModifiers.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <vector>

namespace Veltor::Common {

int32_t DemolitionPercent(SimEntity& entity) {
    std::vector<int32_t> percentages;
    // No hit has happened yet, so the modifiers are given a default record.
    const DamageRecord none;
    for (DamageModifier& m : entity.All<DamageModifier>()) percentages.push_back(m.DamagePercent(&entity, none));
    // The owner's modifiers are asked about the demolished entity, not about the owner's own.
    if (ParticipantObject* owner = entity.Owner())
        if (SimEntity* own = owner->ParticipantEntity())
            for (DamageModifier& m : own->All<DamageModifier>()) percentages.push_back(m.DamagePercent(&entity, none));
    return ApplyPercentModifiers(100, percentages);
}

} // namespace Veltor::Common
