#pragma once

// A footprint preview that plays an animated sequence of the structure
// itself, in the owner's palette and the owner's faction image, between the
// two marker layers.
//
//     AnimatedPlacementPreview:
//         Sequence: make
//         AlphaFactor: 0.7

#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreviewConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class AnimatedPlacementPreviewConfig : public FootprintPreviewConfig {
public:
    static constexpr std::string_view DefaultSequence = "idle";

    std::string Sequence{DefaultSequence};
    // Below 1 the animation's items are drawn with their alpha times this.
    float AlphaFactor = 1.0f;
    int32_t FirstMarkerMask = 5;
    int32_t SecondMarkerMask = 2;

    // ContentError naming the kind when it has no sprite body to draw with.
    std::unique_ptr<FootprintPreview> CreatePreview(const EntityPreviewValues& values) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
