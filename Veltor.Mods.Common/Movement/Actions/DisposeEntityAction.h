#pragma once

// The closing action of an entity that has done its job: on its first tick
// it removes the entity from the world and drops whatever was queued behind
// it. Cancelled before that, it leaves the entity alone.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

namespace Veltor::Common {

class DisposeEntityAction final : public EntityAction {
public:
    DisposeEntityAction() = default;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;
};

} // namespace Veltor::Common
