#pragma once

// A component of the world entity that keeps which gatherer works which
// cell, so that two allied gatherers do not crowd onto one. An entity holds
// at most one claim; a new claim moves it. The world's keyed registry of
// claims answers it with the cell's packed bits as the key.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ResourceClaimLayer {
public:
    virtual ~ResourceClaimLayer() = default;
    // Takes the cell for the entity (moving its previous claim); false,
    // changing nothing, while another living entity claims it.
    virtual bool ForKey(SimEntity& entity, PackedCell cell) = 0;
    // True unless another living entity claims the cell.
    virtual bool IsFreeFor(const SimEntity& entity, PackedCell cell) const = 0;
    // Releases the entity's claim; nothing when it holds none.
    virtual void Unregister(const SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResourceClaimLayer>("ResourceClaimLayer");
        return info;
    }
};

} // namespace Veltor::Common
