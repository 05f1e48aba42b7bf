#pragma once

// Creation values that a placement gives the entities it creates: the
// direction of a line segment (2 when it lies in the start cell's column,
// else 1) and a marker, without data, on every placed entity. Both exist
// only at run time. (The ends of a segment travel as a
// LineParentNodesInit.)

#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class LineDirectionValue final : public ValueInit<int32_t>, public UnsavedInit {
public:
    explicit LineDirectionValue(int32_t direction) : ValueInit<int32_t>(direction) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class PlacedMarkerValue final : public EntityInit, public UnsavedInit {
public:
    PlacedMarkerValue() = default;

    TextNode Save() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
