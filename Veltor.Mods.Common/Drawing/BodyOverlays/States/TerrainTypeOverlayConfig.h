#pragma once

// An overlay that plays its start sequence once and then loops one sequence
// while the entity stands on a listed terrain type and another elsewhere,
// looked at when the entity enters the world and when it lands. In December
// the image is one of Images (when there are any), picked at random.
//
//     TerrainTypeOverlay:
//         Images: crate-snow, crate-ribbon
//         TerrainTypes: Water
//         StartSequence: idle
//         OnTerrainSequence: float
//         OffTerrainSequence: land

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Previews/PreviewSpriteSource.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class TerrainTypeOverlayConfig : public ComponentConfig, public PreviewSpriteSource {
public:
    static constexpr std::string_view DefaultTerrainType = "Water";

    std::vector<std::string> Images;
    std::set<std::string> TerrainTypes{std::string(DefaultTerrainType)};
    std::string StartSequence;
    // Empty: the sequence is left as it is.
    std::string OnTerrainSequence;
    std::string OffTerrainSequence;

    TerrainTypeOverlayConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // The start sequence's variant for the preview's health, looping, in the
    // given image and palette.
    Generator<PreviewSprite> EnumeratePreviewSprites(const EntityPreviewValues& context, std::string image,
                                                     std::shared_ptr<const FacingFunction> facing,
                                                     std::shared_ptr<PaletteReference> palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
