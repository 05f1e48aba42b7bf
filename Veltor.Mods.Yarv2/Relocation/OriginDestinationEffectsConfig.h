#pragma once

// A ground mover whose every move to a cell leaves a one-shot sprite effect
// where the entity stands and another on the centre of the cell it is sent
// to (see OriginDestinationEffects). It takes every ground mover setting:
//
//     OriginDestinationEffects:
//         MovementClass: wheeled
//         Speed: 64
//         EffectImage: warp
//         OriginSequence: vanish
//         DestinationSequence: appear

#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include <optional>
#include <string>

namespace Veltor::Yarv2 {

class OriginDestinationEffectsConfig final : public Common::GroundMoverConfig {
public:
    // None: the entity's own type name.
    std::optional<std::string> EffectImage;
    // None: no effect at that end.
    std::optional<std::string> OriginSequence;
    std::optional<std::string> DestinationSequence;
    std::string EffectPalette{PendingCellMoveConfig::DefaultEffectPalette};

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    std::unique_ptr<Common::GroundMover> MakeMover(Common::TerrainMovementRules& rules,
                                                   Common::CellOccupancyMap& occupancy,
                                                   Common::PathFinderService* pathFinder,
                                                   const Common::GroundMoverStart& start) const override;
};

} // namespace Veltor::Yarv2
