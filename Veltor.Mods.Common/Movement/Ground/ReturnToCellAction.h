#pragma once

// Brings a ground entity that stands off its cell's slot (created at a
// position of its own, set down, released) back onto its to-cell: it lets it
// fall first when it is above the ground and can fall, then, in one tick,
// occupies the cell at once while it is still drawn where it appeared (in
// its to-slot, or in a free one when asked: the first slot without sharing
// classes, the grid's default one when none is free), and leaves as its
// children a wait of the delay and the slide to the slot centre at the
// mover's speed for the cell. Not interruptible.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class ReturnToCellAction final : public EntityAction {
public:
    ReturnToCellAction(SimEntity& entity, int32_t delayTicks, bool findFreeSlot);

    // Where the entity appeared, and the cell and slot it was put in (once run).
    const Int3Position& AppearedAt() const noexcept { return centre_; }
    PackedCell Cell() const noexcept { return cell_; }
    uint8_t Slot() const noexcept { return slot_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    int32_t delayTicks_;
    bool findFreeSlot_;
    Int3Position centre_;
    PackedCell cell_;
    uint8_t slot_ = 0;
};

} // namespace Veltor::Common
