#pragma once

// Flights a script orders a flying entity: to a cell, onto a host, to an
// entity, and the service of the host it stands on. Each is appended to the
// end of the entity's chain.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <memory>

namespace Veltor::Common {

class AirMover;

class AirMoverGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a flying mover.
    AirMoverGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<AirMoverGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Over the cell.
    void FlyToCell(PackedCell cell);
    // Docks at the host (another one of the owner's when it is gone).
    // ArgumentNullError for a nil host.
    void LandOnHost(SimEntity* host);
    // Lands at the entity. ArgumentNullError for a nil target.
    void FlyToEntity(SimEntity* target);
    // Landed on a host (at the configured landed height, a host below):
    // the service there; nothing in flight or without a host.
    void InteractWithLandedHost();

private:
    AirMover* mover_;
};

} // namespace Veltor::Common
