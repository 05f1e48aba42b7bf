#pragma once

// An overlay of the entity's image that plays its sequence once when a
// weapon mount of the named group prepares to fire (TriggerOn 0) or fires
// (TriggerOn 1), after Delay ticks; it is drawn only while it plays. An
// empty WeaponName takes every weapon.
//
//     AttackOverlay:
//         WeaponName: primary
//         Sequence: shoot
//         TriggerOn: 1

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class AttackOverlayConfig : public ComponentConfig {
public:
    std::string WeaponName;
    std::string Sequence;
    // Empty: the sprite body chooses.
    std::string Palette;
    bool IsPlayerPalette = false;
    // Copied into the flag of the animation's draw items.
    bool OverlayFlag = false;
    int32_t Delay = 0;
    int32_t TriggerOn = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
