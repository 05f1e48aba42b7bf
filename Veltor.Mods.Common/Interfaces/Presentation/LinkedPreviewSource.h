#pragma once

// What the preview a carrier draws of its linked entity reads of the link
// component: the link state (LinkedState while linked), the linked entity,
// where the linked entity sits in the carrier's model frame, the carrier's
// model frame and current facing, and the slot in which the component keeps
// what the drawing side built of the link (and which it empties when the
// link ends).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class DrawingCache;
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
    // Empty until the drawing side first shows the link.
    virtual std::unique_ptr<DrawingCache>& PreviewCache() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LinkedPreviewSource>("LinkedPreviewSource");
        return info;
    }
};

} // namespace Veltor::Common
