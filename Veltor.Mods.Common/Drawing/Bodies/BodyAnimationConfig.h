#pragma once

// The settings of an entity's main animated body: the default sequence it
// loops, an intro played once when the body starts, the palette handed to
// the sprite body, and whether it is drawn at ground level. The first
// condition enables the body (a disabled body is not drawn); the second
// pauses it, which freezes only the default loop.
//
//     BodyAnimation:
//         IntroSequence: make
//         Sequence: idle
//         FollowGround: true

#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class BodyAnimationConfig : public TwoConditionComponentConfig, public PreviewSpriteSource {
public:
    static constexpr std::string_view DefaultSequence = "idle";
    static constexpr std::string_view DefaultBodyName = "body";

    // Empty: no intro.
    std::string IntroSequence;
    std::string Sequence{DefaultSequence};
    // How other components of the entity name this body.
    std::string BodyName{DefaultBodyName};
    // Empty: the sprite body chooses.
    std::string Palette;
    bool FollowGround = false;
    bool PaletteIsPlayerPalette = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when the body is disabled with no flags set; else the body's
    // sequence (its damage-state variant for the preview's health) looping
    // in the given facing, at the preview's position, in the configured
    // palette (followed by the owner's name for a player palette) or else
    // the preview's.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
