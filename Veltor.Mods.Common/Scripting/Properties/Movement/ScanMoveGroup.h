#pragma once

// Moves of an entity with a mover that fight on the way: to a cell, along
// waypoints once, in a loop or while a script condition holds, and the
// hunt for hostile entities on its own. Each appends its actions to the end
// of the entity's chain.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class ScriptValue;
}

namespace Veltor::Common {

class ScanMoveGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity with neither a ground nor an air
    // mover.
    ScanMoveGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ScanMoveGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void QueueSeekAndAttack();
    void ScanMoveToCell(PackedCell cell, int32_t nearness);
    // For each cell a move that fights on the way and a wait; with loop, a
    // last step that queues the sweep again. An empty sweep queues nothing.
    void SweepWaypoints(const std::vector<PackedCell>& cells, bool loop, int32_t wait);
    // The sweep, then (while condition(entity) is true) a step that queues
    // the sweep again and asks the condition anew. An error of the condition
    // goes to the caller here and to the script context at a repeat.
    void SweepWaypointsWhile(const std::vector<PackedCell>& cells, const ScriptValue& condition, int32_t wait);
};

} // namespace Veltor::Common
