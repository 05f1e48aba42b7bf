/*
 * Deals damage around a position. DoImpactAt shows the rings, gathers the entities within Spread,
 * drops those the warhead is not valid against, and measures the rest by their closest hit shape.
 */
#include "Veltor.Mods.Common/Combat/Warheads/TargetDamageImpact.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <array>

namespace Veltor::Common {

const TypeInfo& TargetDamageImpact::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TargetDamageImpact>("TargetDamageWarhead")
                                      .Base<DamageImpact>()
                                      .Field("Spread", &TargetDamageImpact::Spread)
                                      .Creatable();
    return info;
}

void TargetDamageImpact::DoImpactAt(Int3Position position, SimEntity& source, const ImpactArgs& args) {
    if (Spread.Length == 0) return;
    SimulationWorld& world = source.World();
    const std::array<int32_t, 2> rings{0, Spread.Length};
    ShowRings(world, position, rings);
    for (SimEntity* entity : world.FindEntitiesInCircle(position, Spread.Length)) {
        if (!IsValidAgainst(*entity, source)) continue;
        int32_t edge = 0;
        const HitShapeHolder* shape = ClosestHitShape(*entity, position, edge);
        // The limit is inclusive: with a Spread of 512, an edge of 512 is damaged and one of 513
        // is not. An entity for which no shape is found takes nothing.
        if (shape != nullptr && edge <= Spread.Length) InflictDamage(*entity, source, *shape, args);
    }
}

} // namespace Veltor::Common
