#pragma once

// A hit-shape component as the combat geometry overlay shows it: markers
// at the positions it tests from, and the outline of its shape where the
// entity stands (in its disabled colours while it is disabled).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {
class SimEntity;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class DrawItemProducer;

class HitShapeDebugSource {
public:
    virtual ~HitShapeDebugSource() = default;
    virtual std::shared_ptr<DrawItemProducer> PositionMarkers(const SimEntity& entity) const = 0;
    virtual std::shared_ptr<DrawItemProducer> DebugOverlay(const SimEntity& entity, WorldRenderer* renderer) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HitShapeDebugSource>("HitShapeDebugSource");
        return info;
    }
};

} // namespace Veltor::Common
