#pragma once

// A light over the shown world: the tint (red, green, blue factors) at a
// world position, and a notification when the light at a map coordinate
// changes. The rules' lighting components implement it; cell layers that
// are given one tint their cells' corners by it.

#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>

namespace Veltor {

class WorldTintProvider {
public:
    virtual ~WorldTintProvider() = default;

    virtual Float3Vector TintAt(Int3Position position) const = 0;

    virtual EventHandlerId AddTintChanged(std::function<void(MapCoord)> handler) = 0;
    virtual bool RemoveTintChanged(EventHandlerId id) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldTintProvider>("WorldTintProvider");
        return info;
    }

protected:
    WorldTintProvider() = default;
    WorldTintProvider(const WorldTintProvider&) = default;
    WorldTintProvider& operator=(const WorldTintProvider&) = default;
};

} // namespace Veltor
