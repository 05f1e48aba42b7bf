#pragma once

// The runtime of a ModelAlternatePartsConfig: adds both parts to the
// entity's voxel body when it is built, and switches between them as the
// alternate look starts and ends. The entity's visit animations are such a
// start and end: each switches at once and runs its continuation.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Transport/Gathering/VisitInterfaces.h"
#include "Veltor.Mods.Tesk/Drawing/ModelBodies/ModelAlternatePartsConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"

#include <functional>
#include <optional>

namespace Veltor {
class WorldProjection;
}

namespace Veltor::Tesk {

class VoxelBody;

class ModelAlternatePart final : public ConditionalComponentOf<ModelAlternatePartsConfig>,
                                 public Common::VisitAnimator {
public:
    // The lookups' errors when the entity has no voxel body or the model
    // cache lacks a model.
    ModelAlternatePart(EntityInitContext& init, const ModelAlternatePartsConfig& config);

    bool ShowAlternate() const noexcept { return showAlternate_; }
    const ModelPart& Part() const noexcept { return *first_; }

    // Shows the alternate model, then runs the continuation.
    void OnAlternateStart(SimEntity& entity, const std::function<void()>& continuation);
    // Shows the first model again, then runs the continuation.
    void OnAlternateEnd(SimEntity& entity, const std::function<void()>& continuation);
    void PlayFirstAnimation(SimEntity& entity, std::function<void()> then) override { OnAlternateStart(entity, then); }
    void PlaySecondAnimation(SimEntity& entity, std::function<void()> then) override { OnAlternateEnd(entity, then); }

    // The first part's rectangle at the entity's centre, at the body's scale.
    IntRect ScreenBounds(const SimEntity& entity, const WorldProjection& projection) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    VoxelBody* body_;
    std::optional<ModelPart> first_;
    bool showAlternate_ = false;
};

} // namespace Veltor::Tesk
