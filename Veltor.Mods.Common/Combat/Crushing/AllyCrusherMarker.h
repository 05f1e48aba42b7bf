#pragma once

// Marks a crusher whose allies' class-filtered crushables let it through
// their cells as they would an enemy's, while it never crushes them.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/MarkerConfigOf.h"

namespace Veltor::Common {

class AllyCrusherMarker final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class AllyCrusherMarkerConfig final : public MarkerConfigOf<AllyCrusherMarker> {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
