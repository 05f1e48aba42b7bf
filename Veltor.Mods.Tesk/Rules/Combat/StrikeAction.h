#pragma once

// One run of strikes of a repeated strike: it strikes the target, waits the
// strike interval as a child and strikes again, until the component cannot
// strike the target or has no charge left.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <vector>

namespace Veltor::Tesk {

class StrikingAttackComponent;

class StrikeAction final : public EntityAction {
public:
    StrikeAction(StrikingAttackComponent& striker, CommandTarget target)
        : striker_(&striker), target_(std::move(target)) {}

    const CommandTarget& Target() const noexcept { return target_; }
    std::vector<CommandTarget> Targets() const override { return {target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    StrikingAttackComponent* striker_;
    CommandTarget target_;
};

} // namespace Veltor::Tesk
