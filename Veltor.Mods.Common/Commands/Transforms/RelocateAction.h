#pragma once

// Puts the entity on a cell at once (any free slot of it) and bumps its
// generation, so that targets taken on it before the jump stop matching.
// Done in the tick it runs.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

namespace Veltor::Common {

class RelocateAction final : public EntityAction {
public:
    // The slot value that lets the mover choose the slot.
    static constexpr uint8_t AnySlot = 254;

    explicit RelocateAction(PackedCell destination) : destination_(destination) {}

    PackedCell Destination() const noexcept { return destination_; }

    // What a tick of the action does, for the other actions that put an
    // entity on a cell at once.
    static void Place(SimEntity& entity, PackedCell cell);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    PackedCell destination_;
};

} // namespace Veltor::Common
