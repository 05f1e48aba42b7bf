#pragma once

// The settings of the overlay that draws a weapon's flash at the barrel it
// fires from. The flash sequence and its palette belong to each weapon
// mount (FlashSequence, FlashPalette), so one overlay serves every weapon of
// the entity; mounts without a flash sequence are left out.
//
//     WeaponFlashOverlay:
//         IgnoreBarrelOffset: false
//
// With IgnoreBarrelOffset every flash is drawn at the entity's centre
// instead of at its barrel's muzzle, still turned as that barrel turns.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class WeaponFlashOverlayConfig : public ConditionalComponentConfig {
public:
    bool IgnoreBarrelOffset = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
