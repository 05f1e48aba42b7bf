#pragma once

// Marks an entity as part of its owner's base: a side that has one is not
// short of a base (reinforcements are weighed by it).

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/MarkerConfigOf.h"

namespace Veltor::Common {

class BaseMarker final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class BaseMarkerConfig final : public MarkerConfigOf<BaseMarker> {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
