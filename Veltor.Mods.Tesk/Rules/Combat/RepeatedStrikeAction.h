#pragma once

// The attack action of a striking attack component. Each cycle tells the
// entity's strike listeners, plays the strike sound and queues the charge
// delay and then a strike action as children; once those have finished a
// new cycle starts, after waiting for charges when none are left. It ends
// as soon as the component cannot strike the target. A falling targeting
// level cancels an unforced action whose target the priorities no longer
// accept.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <optional>
#include <vector>

namespace Veltor::Tesk {

class StrikingAttackComponent;

class RepeatedStrikeAction final : public EntityAction,
                                   public Common::StanceChangeListener,
                                   public Common::TargetLineSource {
public:
    RepeatedStrikeAction(StrikingAttackComponent& striker, CommandTarget target, bool forced,
                         std::optional<ArgbColor> lineColour);

    const CommandTarget& Target() const noexcept { return target_; }
    bool Forced() const noexcept { return forced_; }

    void StanceChanged(SimEntity& entity, Common::AutoTargetComponent& targeting, int32_t oldStance,
                       int32_t newStance) override;
    // The target with the line colour; nothing without a colour.
    Generator<Common::TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;
    std::vector<CommandTarget> Targets() const override { return {target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    StrikingAttackComponent* striker_;
    CommandTarget target_;
    bool forced_;
    std::optional<ArgbColor> lineColour_;
};

} // namespace Veltor::Tesk
