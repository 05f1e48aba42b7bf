#pragma once

// The settings of an animation that sits on one of the entity's rotating
// mounts (a turret) and turns with it: the sequence it loops, the palette
// handed to the sprite body, the mount it sits on (with the weapons fixed to
// that mount) and whether those weapons' recoil pushes it back.
//
//     MountedAnimation:
//         Sequence: turret
//         MountName: primary
//         ApplyRecoil: true
//
// The rules fail to load when the kind has no rotating mount of that name.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class MountedAnimationConfig : public ConditionalComponentConfig, public PreviewSpriteSource {
public:
    static constexpr std::string_view DefaultSequence = "turret";
    // The mount name rotating mounts and weapons take unless told otherwise.
    static constexpr std::string_view DefaultMountName = "primary";

    std::string Sequence{DefaultSequence};
    // Empty: the sprite body chooses.
    std::string Palette;
    std::string MountName{DefaultMountName};
    bool PaletteIsPlayerPalette = false;
    bool ApplyRecoil = true;

    // ContentError naming the kind and the mount when the kind has no
    // rotating mount of MountName.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set or without the mount; else the
    // sequence's variant for the preview's health, played once, facing the
    // mount's facing in the preview, at the mount's position on the body
    // turned by the preview's facing (snapped to the kind's model-frame
    // facings when it has a count).
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
