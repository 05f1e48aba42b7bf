#pragma once

// One drawable piece of a voxel entity: its model and the getters that say
// where it sits, how it is turned, whether it is shown and which frame it
// shows, asked each time they are needed; and whether it casts a shadow.
//
// Getters cannot be compared, so every part gets an identity when it is
// built: copies of one part are equal, two parts built alike are not. The
// body that collects parts keys them by it.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntRotation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Veltor {
class WorldProjection;
}

namespace Veltor::Tesk {

class VoxelModel;

class ModelPart {
public:
    using OffsetGetter = std::function<Int3Offset()>;
    using RotationGetter = std::function<IntRotation()>;
    using DisabledTest = std::function<bool()>;
    using FrameGetter = std::function<uint32_t()>;

    // Any getter may be empty: no offset is zero, no rotation none, no test
    // always shown, no frame frame 0.
    ModelPart(std::shared_ptr<const VoxelModel> model, OffsetGetter offset, RotationGetter rotation,
              DisabledTest disabled, FrameGetter frame, bool castsShadow);

    uint64_t Identity() const noexcept { return identity_; }
    const std::shared_ptr<const VoxelModel>& Model() const noexcept { return model_; }
    const OffsetGetter& OffsetSource() const noexcept { return offset_; }
    bool CastsShadow() const noexcept { return castsShadow_; }

    bool IsVisible() const { return !disabled_ || !disabled_(); }
    Int3Offset Offset() const { return offset_ ? offset_() : Int3Offset::Zero; }
    IntRotation Rotation() const { return rotation_ ? rotation_() : IntRotation::Zero; }
    uint32_t Frame() const { return frame_ ? frame_() : 0u; }

    // The pixel-plane square that holds the model at any turn: centred on
    // position + Offset, as wide as the longest section diagonal at the
    // scale. Empty without a model.
    IntRect ScreenBounds(Int3Position position, const WorldProjection& projection, float scale) const;

    friend bool operator==(const ModelPart& a, const ModelPart& b) noexcept { return a.identity_ == b.identity_; }

private:
    uint64_t identity_;
    std::shared_ptr<const VoxelModel> model_;
    OffsetGetter offset_;
    RotationGetter rotation_;
    DisabledTest disabled_;
    FrameGetter frame_;
    bool castsShadow_;
};

// A snapshot of a body's parts: render items hold one, so that what a queued
// draw sees never changes under it.
using ModelPartList = std::shared_ptr<const std::vector<ModelPart>>;

} // namespace Veltor::Tesk
