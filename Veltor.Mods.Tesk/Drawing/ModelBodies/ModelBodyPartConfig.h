#pragma once

// A voxel model part fixed to the body: the model of Sequence of the body's
// image, at Offset (not turned with the body), turned as the body faces.
// Hidden while the component is disabled; the part stays with the body.
//
//     ModelBodyPart:
//         Sequence: idle
//         Offset: 0, 0, 128

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartSource.h"

#include <string>
#include <string_view>

namespace Veltor::Tesk {

class ModelBodyPartConfig final : public ConditionalComponentConfig, public ModelPreviewPartSource {
public:
    // Also the alternate parts' default sequence.
    static constexpr std::string_view DefaultSequence = "idle";

    std::string Sequence{DefaultSequence};
    Int3Offset Offset{};
    bool ShowShadow = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // One part, whatever the condition says.
    std::vector<ModelPart> RenderPreviewParts(const Common::EntityPreviewValues& values, const std::string& image,
                                              TurnAngle facing, int32_t facingCount,
                                              const std::optional<PaletteReference>& palette) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
