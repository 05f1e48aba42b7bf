#pragma once

// Two voxel models of the body's image of which one shows at a time: the
// Sequence model until an alternate look starts, the AlternateSequence model
// from then until it ends. The entity's visit animations start and end it
// (a visitor shows its alternate look while it is inside its host). Both
// turn as the body faces.
//
//     ModelAlternateParts:
//         Sequence: idle
//         AlternateSequence: docked

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartSource.h"

#include <string>
#include <string_view>

namespace Veltor::Tesk {

class ModelAlternatePartsConfig final : public ConditionalComponentConfig, public ModelPreviewPartSource {
public:
    static constexpr std::string_view DefaultAlternateSequence = "alternate";

    std::string AlternateSequence{DefaultAlternateSequence};
    std::string Sequence{ModelBodyPartConfig::DefaultSequence};
    bool ShowShadow = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // The Sequence model only.
    std::vector<ModelPart> RenderPreviewParts(const Common::EntityPreviewValues& values, const std::string& image,
                                              TurnAngle facing, int32_t facingCount,
                                              const std::optional<PaletteReference>& palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
