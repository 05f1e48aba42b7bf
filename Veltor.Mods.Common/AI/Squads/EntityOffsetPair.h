#pragma once

// A target of the computer opponents: an entity (or none) and the point to
// aim for as an offset from its centre; a zero offset is the entity itself.

#include "Veltor.Game/Primitives/Int3Offset.h"

#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

struct EntityOffsetPair {
    std::shared_ptr<SimEntity> Entity;
    Int3Offset Offset;

    bool IsEmpty() const noexcept { return Entity == nullptr; }
    bool operator==(const EntityOffsetPair&) const = default;
};

} // namespace Veltor::Common
