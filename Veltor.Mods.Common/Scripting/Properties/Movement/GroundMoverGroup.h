#pragma once

// Moves a script orders an entity with a ground mover: to a cell, a wait
// that orders do not break, a slide into another cell, the mover's own
// move-aside order in place of the chain, and boarding a transport.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class GroundMover;

class GroundMoverGroup final : public EntityScriptProperties {
public:
    // NullReferenceError for an entity without a ground mover.
    GroundMoverGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<GroundMoverGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // To within nearness cells of the cell.
    void MoveToCell(PackedCell cell, int32_t nearness);
    // Ends after the ticks; a cancel does not end it.
    void QueueGroundWait(int32_t ticks);
    // The entity takes the cell at once and is carried there from where it
    // is drawn over the following ticks.
    void SlideIntoCell(PackedCell cell);
    // The chain is cancelled and the entity makes way, as the mover's
    // move-aside order does.
    void ReplaceWithMoverCommandAction();
    // Boards the transport. ArgumentNullError for a nil target.
    void QueueChainedApproach(SimEntity* target);
    // Neither disabled nor paused.
    bool IsMoverReady() const;

private:
    GroundMover* mover_;
};

} // namespace Veltor::Common
