#pragma once

// Plays a one-off sprite on the ground below an entity once it comes down
// to MaxHeight above the terrain. A flyer's landing arms it, over an
// allowed terrain type only (never off the map); from then on every tick
// checks the height, and the first one close enough makes the sprite at the
// end of the frame and disarms until the next landing. The component's
// condition is not asked.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/GroundContactEffectConfig.h"
#include "Veltor.Mods.Common/Effects/AnimationSpawnTask.h"
#include "Veltor.Mods.Common/Movement/Air/LandingInterfaces.h"

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class GroundContactEffect final : public ConditionalComponentOf<GroundContactEffectConfig>,
                                  public LandingListener,
                                  public TickingComponent {
public:
    explicit GroundContactEffect(const GroundContactEffectConfig& config);

    bool Armed() const noexcept { return armed_; }

    // Arms over an allowed cell.
    void Arm(SimEntity& entity);
    // Spawns and disarms when armed and close enough to the terrain.
    void Check(SimEntity& entity);
    bool TerrainAllows(const GridMap& map, PackedCell cell) const;
    void Spawn(SimEntity& entity);

    void Landing(SimEntity& entity) override { Arm(entity); }
    void Tick(SimEntity& entity) override { Check(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    AnimationSpawnSettings settings_;
    bool armed_ = false;
};

} // namespace Veltor::Common
