#pragma once

// Brings an entity next to (or into) a target entity and then does
// something there. Each tick it re-reads the target as the owner sees it,
// remembering where a hidden target was last seen, and tells the subclass
// (OnTargetUpdated). Away from the target it sends the entity on its mover's
// move-to-target action, which it ticks itself; a move that does not arrive
// is retried after a random wait of 20..30 ticks. The first time the target
// is in view the subclass may refuse it (CanStart); next to it OnReached
// decides whether the action is finished or waits there.
//
// A subclass that enters its target (SetEntersTarget) runs in phases
// instead: approaching (the entry is asked every tick until CanStart allows
// it or the action is cancelled), entering (the mover's move into the
// target; a target lost meanwhile cancels the action before any hook),
// inside (OnInside when the entity stands in the target's cell) and
// leaving (the mover's move back to a cell), then done. A target lost
// while nothing moves ends it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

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

    enum class EntryPhase : int32_t { Approaching = 0, Entering = 1, Inside = 2, Left = 3 };
    bool EntersTarget() const noexcept { return entersTarget_; }
    EntryPhase Phase() const noexcept { return phase_; }

    // The hooks' defaults, for subclasses that extend them.
    void OnInsideDefault(SimEntity&, SimEntity&) {}
    bool CanStartDefault(SimEntity&, SimEntity&) { return true; }

protected:
    bool Tick(SimEntity& entity) override;
    // From the constructor of an entering subclass.
    void SetEntersTarget(bool value) noexcept { entersTarget_ = value; }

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
    bool entersTarget_ = false;
    EntryPhase phase_ = EntryPhase::Approaching;

private:
    bool EnteringTick(SimEntity& entity);
};

} // namespace Veltor::Common
