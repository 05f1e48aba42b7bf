#pragma once

// The combat-geometry debug display of a world: a world-entity component
// that says whether the overlay is on, and one that records the rings of
// each impact for it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <span>

namespace Veltor::Common {

class CombatGeometrySwitch {
public:
    virtual ~CombatGeometrySwitch() = default;
    virtual bool ShowsCombatGeometry() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CombatGeometrySwitch>("CombatGeometrySwitch");
        return info;
    }
};

class ImpactOverlay {
public:
    virtual ~ImpactOverlay() = default;
    virtual void AddImpact(Int3Position position, std::span<const int32_t> ringRadii, ArgbColor colour) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ImpactOverlay>("ImpactOverlay");
        return info;
    }
};

} // namespace Veltor::Common
