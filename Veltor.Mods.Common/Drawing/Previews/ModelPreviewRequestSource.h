#pragma once

// Implemented by the configurations of a kind that add model parts to the
// preview of a model body without knowing the model format: each request
// names a sequence of the body's image, where the part sits, how it is
// turned and the frame it shows. The model body turns the requests into
// parts of its own.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class EntityPreviewValues;

struct ModelPreviewRequest {
    std::string Sequence;
    Int3Offset Offset{};
    IntRotation Rotation{};
    uint32_t Frame = 0;
    bool CastsShadow = true;
};

class ModelPreviewRequestSource {
public:
    virtual ~ModelPreviewRequestSource() = default;
    // The parts for a preview facing so, in a body of that many facings.
    virtual std::vector<ModelPreviewRequest> RenderPreview(const EntityPreviewValues& values, TurnAngle facing,
                                                           int32_t facingCount) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<ModelPreviewRequestSource>("ModelPreviewRequestSource");
        return info;
    }
};

} // namespace Veltor::Common
