#pragma once

// An overlay that flashes when one of the entity's weapons fires: the
// sequence "<prefix><n>", n the direction of the shot (the entity's facing
// turned by the barrel's yaw) in eighths of a turn, 0 straight ahead of the
// zero facing.
//
//     EventOverlayAnimation:
//         SequencePrefix: muzzle
//         Palette: effect

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <string>

namespace Veltor::Tesk {

class EventOverlayAnimationConfig : public ConditionalComponentConfig {
public:
    std::string SequencePrefix;
    // Empty: the sprite body's palette.
    std::string Palette;
    bool IsPlayerPalette = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
