#pragma once

// A part of the entity that turns with a weapon's rotating mount: it loops
// its sequence (the variant of the entity's damage state at the start),
// faces the mount's yaw in the world and sits at the mount's pivot plus the
// configured offset turned by the mount, pushed back along the mount's
// forward axis by the weapon's current recoil. It draws at the depth of
// the point it sits at and is hidden while disabled. The mount turns in
// the steps the sequence can show. A sequence the image lacks leaves it
// hidden.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/Weapons/WeaponMountOverlayConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class ModelFrameView;
class RotatingMountComponent;
class WeaponMount;

class WeaponMountOverlay : public ConditionalComponentOf<WeaponMountOverlayConfig> {
public:
    // ArgumentError when the entity has no sprite body, no weapon of the
    // name or no rotating mount the weapon names, before it;
    // InvalidOperationError when the world shows no sprite sequences.
    WeaponMountOverlay(EntityInitContext& init, const WeaponMountOverlayConfig& config);
    ~WeaponMountOverlay() override;

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Placed() const noexcept { return *placed_; }
    const WeaponMount& Weapon() const noexcept { return *weapon_; }
    const RotatingMountComponent& Mount() const noexcept { return *mount_; }

    // The name's variant for the entity's damage state.
    std::string VariantName(const SimEntity& entity, std::string_view name) const;
    // From the entity's centre.
    Int3Offset OverlayOffset(const SimEntity& entity) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::unique_ptr<SpriteAnimation> animation_;
    SimEntity* entity_;
    const WeaponMount* weapon_;
    RotatingMountComponent* mount_;
    const ModelFrameView* modelFrame_;
    std::unique_ptr<OffsetAnimation> placed_;
};

} // namespace Veltor::Common
