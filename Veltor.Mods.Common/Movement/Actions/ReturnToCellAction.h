#pragma once

// Brings a ground entity that stands off its cell's slot (created at a
// position of its own, set down, released) back onto its to-cell: it lets it
// fall first when it is above the ground and can fall, takes a slot (a free
// one when asked and the class shares cells), waits out a delay and slides
// to the slot centre. Not interruptible.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class ReturnToCellAction final : public EntityAction {
public:
    ReturnToCellAction(SimEntity& entity, int32_t delayTicks, bool findFreeSlot);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    int32_t delayTicks_;
    bool findFreeSlot_;
    bool falling_ = false;
    Int3Position centre_;
};

} // namespace Veltor::Common
