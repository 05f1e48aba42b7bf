#pragma once

// Brings an entity next to (or into) a target entity and then does
// something there. Each tick it re-reads the target as the owner sees it,
// remembering where a hidden target was last seen, and tells the subclass
// (OnTargetUpdated). Away from the target it sends the entity on its mover's
// move-to-target action, which it ticks itself; a move that does not arrive
// is retried after a random wait of 20..30 ticks. The first time the target
// is in view the subclass may refuse it (CanStart); next to it OnReached
// decides whether the action is finished or waits there.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/RepeatCountdown.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class EntityMover;

class ApproachTargetAction : public EntityAction, public TargetLineSource {
public:
    // NullReferenceError when the entity has no mover.
    ApproachTargetAction(SimEntity& entity, CommandTarget target, int32_t value,
                         std::optional<ArgbColor> lineColour = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // With a line colour: one line to the target, or to where it was last
    // seen while that is followed.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    const CommandTarget& Target() const noexcept { return target_; }
    const CommandTarget& RememberedTarget() const noexcept { return rememberedTarget_; }
    bool UsingRememberedTarget() const noexcept { return useRemembered_; }
    int32_t Value() const noexcept { return value_; }
    const RepeatCountdown& Countdown() const noexcept { return countdown_; }
    const std::optional<ArgbColor>& TargetLineColour() const noexcept { return lineColour_; }

    // The hooks' defaults, for subclasses that extend them.
    void OnInsideDefault(SimEntity&, SimEntity&) {}
    bool CanStartDefault(SimEntity&, SimEntity&) { return true; }

protected:
    bool Tick(SimEntity& entity) override;

    // After every refresh of the target, before anything else of the tick.
    virtual void OnTargetUpdated(SimEntity& entity, const CommandTarget& target, bool usingRemembered);
    // Once, the first tick the target entity is in view; false ends the
    // action (cancelled, followers kept, unless the hook cancelled already).
    virtual bool CanStart(SimEntity& entity, SimEntity& target) { return CanStartDefault(entity, target); }
    // Every tick the entity stands next to the target: true finishes.
    virtual bool OnReached(SimEntity& entity, SimEntity& target);
    // Before OnReached, when the entity stands in one of the target's cells.
    virtual void OnInside(SimEntity& entity, SimEntity& target) { OnInsideDefault(entity, target); }

    EntityMover* mover_;
    RepeatCountdown countdown_;
    CommandTarget target_;
    CommandTarget rememberedTarget_;
    std::optional<ArgbColor> lineColour_;
    int32_t value_;
    bool useRemembered_ = false;
    bool started_ = false;
};

} // namespace Veltor::Common
