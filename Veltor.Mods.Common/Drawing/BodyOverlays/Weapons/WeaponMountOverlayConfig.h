#pragma once

// The settings of a part of the entity that turns with a weapon's rotating
// mount and moves back when the weapon recoils (a turret with its barrel):
// the sequence it loops, the weapon that drives it and its offset from the
// mount's pivot in the mount's frame.
//
//     WeaponMountOverlay:
//         Sequence: barrel
//         WeaponName: cannon
//         Offset: 128,0,0
//
// The rules fail to load when the kind has no weapon of that name or the
// weapon's mount is not one of the kind's rotating mounts.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class WeaponMountOverlayConfig : public ConditionalComponentConfig, public PreviewSpriteSource {
public:
    static constexpr std::string_view DefaultSequence = "mount-part";
    static constexpr std::string_view DefaultWeaponName = "primary";

    std::string Sequence{DefaultSequence};
    std::string WeaponName{DefaultWeaponName};
    Int3Offset Offset{};

    // ContentError naming the kind when it has no weapon of WeaponName, or
    // that weapon's mount names no rotating mount of the kind.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set, or when the preview's kind has
    // no such weapon on a rotating mount; else the sequence's variant for the
    // preview's health, looping, facing the mount's facing in the preview,
    // at the mount's pivot on the body plus Offset turned by the mount, in
    // the palette given.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
