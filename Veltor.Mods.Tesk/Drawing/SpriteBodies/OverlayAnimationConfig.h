#pragma once

// A facing body that plays an overlay with each one-shot sequence it
// plays: the overlay's sequence is the one-shot's name, "-" and the suffix
// (for example "fire-flash"), shown only while it plays.
//
//     OverlayAnimation:
//         SequenceSuffix: flash
//         Palette: effect

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimationConfig.h"

#include <string>

namespace Veltor::Tesk {

class OverlayAnimationConfig : public Common::FacingBodyAnimationConfig {
public:
    // Empty: the sprite body's palette.
    std::string OverlayPalette;
    std::string SequenceSuffix;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
