#pragma once

// The action of a timed self-effect (see TimedSelfEffectComponentConfig).
// Moving phase: while the target is valid and the entity's reach says it
// cannot act on it yet, a move to the target is queued as a child. Acting
// phase, from the first tick it can act: the start (the granted flag, which
// the action never gives back; the companion, called at the end of that
// frame; the start animation; from then on the action cannot be
// interrupted and the component counts as used), then one count a tick,
// with the periodic weapon on every EffectPeriod-th, the delay sound on
// tick EffectDelay and the end on tick EffectDelay + EffectDuration. An
// action that ends after its start plays the finish sound and, at the end
// of that frame, lands the finish weapon on the entity and kills it.
//
// The in-place form has no target of its own: it takes the cell the entity
// stands on when it first runs.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {
class BodySequencePlayer;
}

namespace Veltor::Tesk {

class ReachComponent;
class TimedSelfEffectComponent;

class TimedSelfEffectAction final : public EntityAction, public Common::TargetLineSource {
public:
    static constexpr ArgbColor MoveLineColour{0xFFFF0000};
    static constexpr ArgbColor TargetLineColour{0xFFDC143C};

    // NullReferenceError for a subject without a reach component.
    TimedSelfEffectAction(SimEntity& subject, TimedSelfEffectComponent& creator, CommandTarget target);
    TimedSelfEffectAction(SimEntity& subject, TimedSelfEffectComponent& creator);

    const CommandTarget& Target() const noexcept { return target_; }
    bool UsesOwnCell() const noexcept { return useOwnCell_; }
    int32_t Ticks() const noexcept { return ticks_; }

    // The companion entity, called into the subject's cell for its owner.
    void SpawnCompanion(SimulationWorld& world);

    Generator<Common::TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;
    std::vector<CommandTarget> Targets() const override { return {target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    SimEntity* subject_;
    TimedSelfEffectComponent* creator_;
    const ReachComponent* reach_;
    Common::BodySequencePlayer* body_;
    CommandTarget target_;
    bool useOwnCell_;
    int32_t ticks_ = 0;
};

} // namespace Veltor::Tesk
