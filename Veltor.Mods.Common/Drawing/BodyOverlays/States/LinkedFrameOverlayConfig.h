#pragma once

// The settings of an overlay of the entity's own image whose frame another
// entity drives by linking itself to it (a visitor docked at a host, say):
// the damage-state variant of Sequence, drawn over the footprint.
//
//     LinkedFrameOverlay:
//         Sequence: dock

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class LinkedFrameOverlayConfig : public ConditionalComponentConfig, public PreviewSpriteSource {
public:
    static constexpr std::string_view DefaultSequence = "linked";

    std::string Sequence{DefaultSequence};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // Always one sprite: the sequence's variant for the preview's health on
    // its first frame, in the preview's palette, sorted as over the kind's
    // footprint.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
