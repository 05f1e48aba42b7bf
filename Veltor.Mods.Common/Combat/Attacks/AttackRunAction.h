#pragma once

// One attack run of a flyer that cannot hover: over the target, one tick
// straight on, then out until it is the attack range away, ready to turn
// back. A target that was in sight and can no longer be attacked ends it.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class AttackComponent;

class AttackRunAction final : public EntityAction {
public:
    AttackRunAction(CommandTarget target, int32_t range, AttackComponent& attack);

    const CommandTarget& Target() const noexcept { return target_; }
    int32_t Range() const noexcept { return range_; }

    std::vector<CommandTarget> Targets() const override { return {target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    AttackComponent& attack_;
    CommandTarget target_;
    int32_t range_;
    bool targetWasVisible_;
};

} // namespace Veltor::Common
