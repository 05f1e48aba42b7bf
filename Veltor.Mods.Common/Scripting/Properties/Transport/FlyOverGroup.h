#pragma once

// A carrier that flies over a cell, drops its passengers there on its way,
// flies off the map and leaves the world.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class EventSourceComponent;

class FlyOverGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a drop component.
    FlyOverGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<FlyOverGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Drops at the cell (a full cell skipped until it has room), the flight
    // over it and off the map, then the entity leaves the world.
    // InvalidCastError, changing nothing, for an entity that cannot fly.
    void FlyOverCell(PackedCell cell);

private:
    EventSourceComponent* drops_;
};

} // namespace Veltor::Common
