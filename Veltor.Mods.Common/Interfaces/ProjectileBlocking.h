#pragma once

// Whatever stops projectiles: below its blocking height above the terrain,
// for shots of the owners it stands toward in one of its relations
// (1 enemy, 2 neutral, 4 ally, or-ed).

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class ProjectileBlocking {
public:
    virtual ~ProjectileBlocking() = default;
    virtual WorldLength BlockingHeight() const = 0;
    virtual int32_t BlockedRelations() const = 0;
    virtual bool IsBlockingEnabled() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProjectileBlocking>("ProjectileBlocking");
        return info;
    }
};

} // namespace Veltor::Common
