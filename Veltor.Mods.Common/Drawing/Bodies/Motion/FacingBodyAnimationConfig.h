#pragma once

// A body animation that turns with the entity's facing: the settings and
// behaviour of the plain body animation, with the entity's current facing
// in place of the fixed zero facing.
//
//     FacingBodyAnimation:
//         Sequence: idle

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"

namespace Veltor::Common {

class FacingBodyAnimationConfig : public BodyAnimationConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Nothing when disabled with no flags set; else the body's sequence (its
    // damage-state variant for the preview's health) looping in the
    // preview's facing, in the preview's palette.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
