#pragma once

// What a body that draws model (voxel) parts offers the components of its
// entity that add parts of their own, so that a rules module that knows no
// model format can animate one: a part shows the model of a sequence of the
// body's image, placed, turned, hidden and framed by getters asked at
// every draw.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Veltor {
class WorldProjection;
}

namespace Veltor::Common {

class ModelPartHost {
public:
    using PartId = uint64_t;
    using OffsetGetter = std::function<Int3Offset()>;
    using RotationGetter = std::function<IntRotation()>;
    using DisabledTest = std::function<bool()>;
    using FrameGetter = std::function<uint32_t()>;

    virtual ~ModelPartHost() = default;

    // Adds a part of the sequence's model; any getter may be empty (no
    // offset, no turn, always shown, frame 0). The host's lookup error for
    // a sequence its image lacks.
    virtual PartId AddModelPart(const std::string& sequence, OffsetGetter offset, RotationGetter rotation,
                                DisabledTest disabled, FrameGetter frame, bool castsShadow) = 0;
    // A part the host does not hold is ignored.
    virtual void RemoveModelPart(PartId part) = 0;
    // The frames of the sequence's model; the lookup error as above.
    virtual int32_t SequenceFrameCount(const std::string& sequence) const = 0;
    // World units to the model's voxels, as the host draws them.
    virtual float RenderScale() const = 0;
    // The part's rectangle on the pixel plane at the position, at the
    // render scale; empty for a part the host does not hold.
    virtual IntRect PartScreenBounds(PartId part, Int3Position position, const WorldProjection& projection) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ModelPartHost>("ModelPartHost");
        return info;
    }
};

} // namespace Veltor::Common
