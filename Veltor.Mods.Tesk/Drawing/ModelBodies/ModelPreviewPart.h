#pragma once

// The runtime of a ModelPreviewPartConfig: adds its part to the entity's
// voxel body when it is built, at the frame the entity's FrameInit gives it.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelPreviewPartConfig.h"

#include <optional>

namespace Veltor::Tesk {

class ModelPreviewPart final : public ConditionalComponentOf<ModelPreviewPartConfig> {
public:
    // The lookups' errors when the entity has no voxel body or the model
    // cache lacks the model.
    ModelPreviewPart(EntityInitContext& init, const ModelPreviewPartConfig& config);

    const ModelPart& Part() const noexcept { return *part_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::optional<ModelPart> part_;
};

} // namespace Veltor::Tesk
