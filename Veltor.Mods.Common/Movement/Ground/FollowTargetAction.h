#pragma once

// Keeps an entity within a distance band of a target that may move: when
// the entity is outside the band it runs its mover's move-within-range
// action as a child, and checks again when that ends. A countdown spaces the
// attempts after a failed move; a target hidden while a retry is armed ends
// the follow.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class EntityMover;

class FollowTargetAction final : public EntityAction, public TargetLineSource {
public:
    // NullReferenceError when the entity has no mover.
    FollowTargetAction(SimEntity& entity, CommandTarget target, WorldLength minRange, WorldLength maxRange,
                       std::optional<Int3Position> initialTargetPosition, std::optional<ArgbColor> lineColour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // With a line colour: one line to the target, or to where it was last
    // seen while that is followed.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;
    const RepeatCountdown& Countdown() const noexcept { return countdown_; }

protected:
    bool Tick(SimEntity& entity) override;

private:
    EntityMover* mover_;
    RepeatCountdown countdown_;
    CommandTarget target_;
    CommandTarget lastVisibleTarget_;
    WorldLength minRange_, maxRange_;
    std::optional<ArgbColor> lineColour_;
    bool useLastVisibleTarget_ = false;
};

} // namespace Veltor::Common
