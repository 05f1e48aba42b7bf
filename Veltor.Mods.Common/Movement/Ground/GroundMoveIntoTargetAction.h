#pragma once

// Drives a ground entity in a straight line onto a target's position,
// without paths or cells: it turns towards the target first, then moves by
// its speed for its cell until it stands there. It gives up when the target
// drifts more than maxDrift (when above zero) from where it was at the start.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class GroundMover;

class GroundMoveIntoTargetAction final : public EntityAction, public TargetLineSource {
public:
    // InvalidCastError when the entity's position component is no GroundMover.
    GroundMoveIntoTargetAction(SimEntity& entity, CommandTarget target, WorldLength maxDrift,
                               std::optional<ArgbColor> lineColour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<CommandTarget> Targets() const override { return {target_}; }
    // With a line colour: one line to the target.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    Int3Position TargetPosition(const SimEntity& entity) const;

    GroundMover* mover_;
    CommandTarget target_;
    std::optional<ArgbColor> lineColour_;
    WorldLength maxDrift_;
    Int3Position startTargetPosition_;
};

} // namespace Veltor::Common
