#pragma once

// A ground mover that marks both ends of each move to a cell it is asked
// for: at the end of the frame the order came in, a one-shot sprite effect
// shows on the entity's centre (OriginSequence) and on the centre of the
// cell it goes to (DestinationSequence). Either sequence left unset shows
// nothing at its end; the move itself is the ground mover's.

#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Yarv2/Relocation/OriginDestinationEffectsConfig.h"

namespace Veltor::Yarv2 {

class OriginDestinationEffects final : public Common::GroundMover {
public:
    OriginDestinationEffects(const OriginDestinationEffectsConfig& config, Common::TerrainMovementRules& rules,
                             Common::CellOccupancyMap& occupancy, Common::PathFinderService* pathFinder,
                             const Common::GroundMoverStart& start)
        : GroundMover(config, rules, occupancy, pathFinder, start), effects_(&config) {}

    const OriginDestinationEffectsConfig& EffectsConfig() const noexcept { return *effects_; }

    // The ground mover's move; the effects are queued only once it is made.
    std::shared_ptr<EntityAction> MoveTo(PackedCell cell, int32_t rangeCells, const SimEntity* ignoredEntity,
                                         bool evaluateNearest, std::optional<ArgbColor> lineColour) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OriginDestinationEffectsConfig* effects_;
};

} // namespace Veltor::Yarv2
