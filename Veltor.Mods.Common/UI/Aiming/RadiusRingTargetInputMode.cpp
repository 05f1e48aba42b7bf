/*
 * Adds preview rings to the charge aiming it inherits. The configuration gives the radii, colours
 * and widths; the pointer gives only the centre, so the rings follow it from cell to cell.
 */
#include "Veltor.Mods.Common/UI/Aiming/RadiusRingTargetInputMode.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Abilities/ProjectileLaunchAbilityConfig.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/World/AimingSupport.h"

#include <memory>

namespace Veltor::Common {

// The base gets the same configuration; launchConfig_ keeps it under its own type so that the ring
// fields can be read without a cast.
RadiusRingTargetInputMode::RadiusRingTargetInputMode(std::string key, ChargeTimerManager& manager,
                                                     const ProjectileLaunchAbilityConfig& config, int32_t button)
    : ChargeTargetInputMode(std::move(key), manager, config, button), launchConfig_(&config) {}

Generator<RenderablePtr> RadiusRingTargetInputMode::RadiusRings(WorldRenderer& renderer) const {
    // The cell is read at the call, not at the first advance, so a new generator is needed after
    // the pointer moves.
    return RadiusRingsAt(*renderer.World().Map(), CellUnderPointer(renderer));
}

Generator<RenderablePtr> RadiusRingTargetInputMode::RadiusRingsAt(const GridMap& map, PackedCell cell) const {
    const ProjectileLaunchAbilityConfig& c = *launchConfig_;
    if (c.RingRadii.empty()) co_return;
    const Int3Position centre = map.CellCentre(cell);
    for (const WorldLength radius : c.RingRadii)
        co_yield std::make_shared<RangeCircleItem>(centre, radius.Length, 0, c.RingColour, c.RingWidth,
                                                   c.RingBorderColour, c.RingBorderWidth);
}

const TypeInfo& RadiusRingTargetInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RadiusRingTargetInputMode>("RadiusRingTargetInputMode").Base<ChargeTargetInputMode>();
    return info;
}

} // namespace Veltor::Common
