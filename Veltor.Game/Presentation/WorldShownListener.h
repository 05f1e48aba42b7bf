#pragma once

// Components of the world entity and of the participants' entities told,
// right after the world's own load-complete notices, that a presenter shows
// the world: the ones that draw keep the presenter from here on.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class SimulationWorld;
class WorldRenderer;

class WorldShownListener {
public:
    virtual ~WorldShownListener() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldShownListener>("WorldShownListener");
        return info;
    }
    virtual void WorldShown(SimulationWorld& world, WorldRenderer& renderer) = 0;
};

} // namespace Veltor
