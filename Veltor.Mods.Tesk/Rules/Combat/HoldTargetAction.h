#pragma once

// The attack action of a holding attack component: it hands the target to
// the component, which does the firing, and runs for as long as the target
// stays valid and the component keeps holding it. While the component is
// disabled, or has no weapon for the target, it waits without handing the
// target over. When it ends it takes the target back from the component.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <optional>
#include <vector>

namespace Veltor::Tesk {

class HoldingAttackComponent;

class HoldTargetAction final : public EntityAction, public Common::TargetLineSource {
public:
    // NullReferenceError (from the lookup) for an entity without a holding
    // attack component.
    HoldTargetAction(SimEntity& entity, CommandTarget target, bool forced, std::optional<ArgbColor> lineColour);

    const CommandTarget& Target() const noexcept { return target_; }
    bool Forced() const noexcept { return forced_; }
    bool Started() const noexcept { return started_; }

    // The target with the line colour; nothing without a colour.
    Generator<Common::TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;
    std::vector<CommandTarget> Targets() const override { return {target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    HoldingAttackComponent* attacker_;
    CommandTarget target_;
    bool forced_;
    std::optional<ArgbColor> lineColour_;
    bool started_ = false;
};

} // namespace Veltor::Tesk
