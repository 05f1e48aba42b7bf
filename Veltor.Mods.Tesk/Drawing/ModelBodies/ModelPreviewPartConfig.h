#pragma once

// A voxel model part of the body's image that shows one frame of its
// Sequence: the frame the entity's (or the preview's) FrameInit gives this
// configuration, 0 without one. It sits at the body's origin and turns as
// the body faces; hidden while the component is disabled.
//
//     ModelPreviewPart:
//         Sequence: unloading

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartSource.h"

#include <string>

namespace Veltor::Tesk {

class ModelPreviewPartConfig final : public ConditionalComponentConfig, public ModelPreviewPartSource {
public:
    std::string Sequence{ModelBodyPartConfig::DefaultSequence};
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
