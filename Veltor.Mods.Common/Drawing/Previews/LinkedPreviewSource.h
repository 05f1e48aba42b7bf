#pragma once

// What the preview a carrier draws of its linked entity reads of the link
// component: the link state (LinkedState while linked), the linked entity,
// where the linked entity sits in the carrier's model frame, the carrier's
// model frame and current facing, and the preview cache the component keeps
// (and clears when the link ends).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class LinkedPreviewCache;
class ModelFrameView;

class LinkedPreviewSource {
public:
    static constexpr int32_t LinkedState = 2;

    virtual ~LinkedPreviewSource() = default;
    virtual int32_t LinkState() const = 0;
    // Null while nothing is linked.
    virtual SimEntity* LinkedEntity() const = 0;
    virtual Int3Offset LinkedLocalOffset() const = 0;
    virtual const ModelFrameView& CarrierFrame() const = 0;
    virtual TurnAngle CarrierFacing() const = 0;
    virtual LinkedPreviewCache& PreviewCache() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LinkedPreviewSource>("LinkedPreviewSource");
        return info;
    }
};

} // namespace Veltor::Common
