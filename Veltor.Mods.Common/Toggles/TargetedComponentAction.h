#pragma once

// Moves an entity from one position to another by its mover's local move,
// as a visitor drives onto a host's spot and back: a ground mover drives the
// straight line; the setting is for movers that take one, and an entity
// without such a mover ends the action at once. It aims at the position it
// goes to and shows a green line there.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class TargetedComponentAction final : public EntityAction, public TargetLineSource {
public:
    static constexpr uint32_t LineColour = 0xFF008000;

    TargetedComponentAction(SimEntity& entity, Int3Position from, Int3Position to, int32_t setting);

    Int3Position From() const noexcept { return from_; }
    // The position the entity goes to.
    Int3Position Position() const noexcept { return to_; }
    int32_t Setting() const noexcept { return setting_; }

    std::vector<CommandTarget> Targets() const override;
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    // Done once the move (its child) has ended.
    bool Tick(SimEntity&) override { return true; }

private:
    Int3Position from_;
    Int3Position to_;
    int32_t setting_;
};

} // namespace Veltor::Common
