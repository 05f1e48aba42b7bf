#pragma once

// What the map editor knows of an entity it has placed: rules that keep
// editor-side state for placed entities (area sources, say) read it. The
// editor's own record type implements it.

#include "Veltor.Game/Primitives/Int3Position.h"

namespace Veltor::Common {

class PlacedEntityRecord {
public:
    virtual ~PlacedEntityRecord() = default;
    virtual Int3Position CenterPosition() const = 0;

protected:
    PlacedEntityRecord() = default;
    PlacedEntityRecord(const PlacedEntityRecord&) = default;
    PlacedEntityRecord& operator=(const PlacedEntityRecord&) = default;
};

} // namespace Veltor::Common
