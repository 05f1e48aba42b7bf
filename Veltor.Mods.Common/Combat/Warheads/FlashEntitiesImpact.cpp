/*
 * Selects victims by range, drops those the warhead is not valid against, and queues one task per
 * remaining victim. The task, not DoImpact, builds the flash effect and adds it to the world.
 * Interval is checked in RulesLoaded and not again on impact.
 */
#include "Veltor.Mods.Common/Combat/Warheads/FlashEntitiesImpact.h"

#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactVictims.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"

#include <fmt/format.h>

namespace Veltor::Common {

const TypeInfo& FlashEntitiesImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FlashEntitiesImpact>("FlashEntitiesWarhead")
                                      .Base<WarheadDefinition>()
                                      .Field("Colour", &FlashEntitiesImpact::Colour)
                                      .Field("Strength", &FlashEntitiesImpact::Strength)
                                      .Field("Count", &FlashEntitiesImpact::Count)
                                      .Field("Interval", &FlashEntitiesImpact::Interval)
                                      .Field("Range", &FlashEntitiesImpact::Range)
                                      .Creatable();
    return info;
}

void FlashEntitiesImpact::RulesLoaded() {
    if (Interval < 1)
        throw ContentError(fmt::format("Interval of a FlashEntities warhead must be 1 or more, not {}.", Interval));
}

void FlashEntitiesImpact::DoImpact(const CommandTarget& target, const ImpactArgs& args) {
    // The firer supplies both the world to search and the side that validity is judged from, so no
    // victim can be chosen without it.
    if (args.firer == nullptr) throw NullReferenceError("The impact has no firer.");
    SimEntity& source = *args.firer;
    for (SimEntity* victim : VictimsByRange(source.World(), target, Range)) {
        if (!IsValidAgainst(*victim, source)) continue;
        // The task runs after this method has returned, so it holds a shared pointer that keeps
        // the entity object alive and its own copies of the settings. It must not capture this or
        // the raw victim pointer instead.
        victim->World().AddFrameEndTask([entity = victim->shared_from_this(), colour = Colour, strength = Strength,
                                         count = Count, interval = Interval](SimulationWorld& world) {
            // Count goes before interval. Both are int32_t, so swapping them would still compile
            // and would only show as wrong flashing.
            auto flash = std::make_unique<FlashEntityEffect>(entity, count, interval, 0);
            flash->SetColourTint(colour, strength);
            world.AddEffect(std::move(flash));
        });
    }
}

} // namespace Veltor::Common
