#pragma once

// Implemented by configurations that show range circles while a new entity
// of their kind is being placed: the circles for the kind at the position
// where it would go. The world must outlive the walk.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor {
class EntityDescriptor;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class DrawItemProducer;

class PlacementCircleSource {
public:
    virtual ~PlacementCircleSource() = default;
    virtual std::shared_ptr<DrawItemProducer> PreviewCircles(SimulationWorld& world, const EntityDescriptor& descriptor,
                                                             Int3Position position) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PlacementCircleSource>("PlacementCircleSource");
        return info;
    }
};

} // namespace Veltor::Common
