#pragma once

// A wall for projectiles, and the two questions shots ask of walls: is
// there one at a point, and where does the first one cut a path.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"
#include "Veltor.Mods.Common/Combat/Weapons/ProjectileBlockerConfig.h"

namespace Veltor {
class ParticipantObject;
class SimulationWorld;
}

namespace Veltor::Common {

class ProjectileBlocker : public ConditionalComponent, public ProjectileBlocking {
public:
    explicit ProjectileBlocker(const ProjectileBlockerConfig* config);

    WorldLength BlockingHeight() const override { return config_->BlockingHeight; }
    int32_t BlockedRelations() const override { return config_->BlockedRelations; }
    bool IsBlockingEnabled() const override { return !IsDisabled(); }

    // Whether an enabled blocker in the position's cell reaches strictly
    // above the position's height over the terrain, whoever owns it.
    static bool AnyBlockerAt(const SimulationWorld& world, Int3Position position);
    // The first entity along the line (in the line query's order) with an
    // enabled blocker that counts against the owner and reaches above the
    // nearest point of the line to it; hit is that point. The end point
    // itself never blocks. False, with hit zero, when nothing blocks.
    static bool FindBlockingEntityOnLine(const SimulationWorld& world, const ParticipantObject* owner,
                                         Int3Position start, Int3Position end, WorldLength width, Int3Position& hit);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProjectileBlockerConfig* config_;
};

} // namespace Veltor::Common
