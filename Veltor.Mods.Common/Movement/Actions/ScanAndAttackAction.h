#pragma once

// Runs an inner action (normally a move) and fights on the way: every tick
// it asks the entity's automatic targeting for a target; a target found
// cancels the inner action and runs the attacks of every attack component
// the targeting holds, and once they are over a fresh inner action is built
// and the entity goes on from where it stands. While it runs it holds one
// of the order's state flags. Without automatic targeting or order settings
// it only runs the inner action.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor::Common {

class OnTheWayTargeting;
class ScanOrderFlags;

class ScanAndAttackAction final : public EntityAction, public TargetLineSource {
public:
    using InnerFactory = std::function<std::shared_ptr<EntityAction>(SimEntity&)>;

    // alternateFlag: hold the order's second flag instead of its first.
    ScanAndAttackAction(SimEntity& entity, InnerFactory makeInner, bool alternateFlag = false);

    const CommandTarget& FoundTarget() const noexcept { return foundTarget_; }
    bool RunningInner() const noexcept { return runningInner_; }
    int32_t FlagToken() const noexcept { return flagToken_; }

    std::vector<CommandTarget> Targets() const override;
    // The lines of the inner action the factory builds for the entity now.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    void StartInner(SimEntity& entity);

    InnerFactory makeInner_;
    OnTheWayTargeting* autoTarget_;
    ScanOrderFlags* orderFlags_;
    CommandTarget foundTarget_;
    bool alternateFlag_;
    bool runningInner_ = false;
    int32_t flagToken_ = -1;
};

} // namespace Veltor::Common
