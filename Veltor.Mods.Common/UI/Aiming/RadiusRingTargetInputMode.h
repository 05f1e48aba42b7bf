#pragma once

// The aiming mode of a projectile launch: a ChargeTargetInputMode that also
// draws the configuration's rings around the cell under the pointer, over
// the world.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Mods.Common/UI/Aiming/ChargeTargetInputMode.h"

#include <string>

namespace Veltor {
class GridMap;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ProjectileLaunchAbilityConfig;

class RadiusRingTargetInputMode final : public ChargeTargetInputMode {
public:
    // The manager and the configuration must outlive the mode.
    RadiusRingTargetInputMode(std::string key, ChargeTimerManager& manager, const ProjectileLaunchAbilityConfig& config,
                              int32_t button);

    const ProjectileLaunchAbilityConfig& LaunchConfig() const noexcept { return *launchConfig_; }

    // One ring per radius, in list order, centred on the cell under the
    // pointer.
    Generator<RenderablePtr> RadiusRings(WorldRenderer& renderer) const;
    // The same around the cell of the map.
    Generator<RenderablePtr> RadiusRingsAt(const GridMap& map, PackedCell cell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProjectileLaunchAbilityConfig* launchConfig_;
};

} // namespace Veltor::Common
