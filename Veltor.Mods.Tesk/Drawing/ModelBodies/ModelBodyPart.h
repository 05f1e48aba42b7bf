#pragma once

// The runtime of a ModelBodyPartConfig: adds its part to the entity's voxel
// body when it is built and keeps it for its screen rectangle.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelBodyPartConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"

#include <optional>

namespace Veltor {
class WorldProjection;
}

namespace Veltor::Common {
class ModelFrameView;
}

namespace Veltor::Tesk {

class VoxelBody;

class ModelBodyPart final : public ConditionalComponentOf<ModelBodyPartConfig> {
public:
    // The lookups' errors when the entity has no voxel body or the model
    // cache lacks the model.
    ModelBodyPart(EntityInitContext& init, const ModelBodyPartConfig& config);

    const ModelPart& Part() const noexcept { return *part_; }
    // The part's rectangle at the entity's centre, at the body's scale.
    IntRect ScreenBounds(const SimEntity& entity, const WorldProjection& projection) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    VoxelBody* body_;
    std::optional<ModelPart> part_;
};

// The body's facing as a model part turns with it: the entity's orientation
// in the model frame's steps (as it is without a model frame).
IntRotation QuantizedBodyOrientation(const SimEntity& entity, const Common::ModelFrameView* frame);

} // namespace Veltor::Tesk
