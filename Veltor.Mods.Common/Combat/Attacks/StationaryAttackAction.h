#pragma once

// The attack action of a stationary attack component: it fires at the
// target, as the owner sees it, for as long as the component can reach it,
// and ends as soon as it cannot. A falling targeting level drops an
// unforced target the priorities no longer accept.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class AttackComponent;

class StationaryAttackAction final : public EntityAction, public StanceChangeListener, public TargetLineSource {
public:
    StationaryAttackAction(AttackComponent& attack, CommandTarget target, bool allowMove, bool forced,
                           std::optional<ArgbColor> lineColour);

    const CommandTarget& Target() const noexcept { return target_; }
    bool AllowMove() const noexcept { return allowMove_; }
    bool Forced() const noexcept { return forced_; }

    void StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                       int32_t newStance) override;
    // The target with the line colour; nothing without a colour.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;
    std::vector<CommandTarget> Targets() const override { return {target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    AttackComponent* attack_;
    CommandTarget target_;
    bool allowMove_;
    bool forced_;
    std::optional<ArgbColor> lineColour_;
};

} // namespace Veltor::Common
