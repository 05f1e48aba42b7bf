#pragma once

// Approaches a target entity and enters it, running the effect that the
// creating component configured: at the end of the frame the target's entry
// acceptors are asked again, the target flashes, both sides hear of the
// entry, and the entering entity is killed, removed or left as the
// completion mode says. A target whose acceptors refuse at the start
// cancels the action, keeping what follows.

#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Veltor {
class Object;
class SimulationWorld;
}

namespace Veltor::Common {

class EntryAcceptor;
class EntryMadeListener;

class LargeTargetAction final : public ApproachTargetAction {
public:
    enum CompletionMode : int32_t { LeaveEntity = 0, KillEntity = 1, RemoveEntity = 2 };

    // values: the flash's count, interval and delay, which the acceptors
    // also hear of on entry. ArgumentOutOfRangeError for an interval below 1.
    LargeTargetAction(SimEntity& entity, CommandTarget target, std::shared_ptr<const Object> settings, int32_t data,
                      std::array<int32_t, 3> values, int32_t extraValue, int32_t completionMode, int32_t value,
                      std::optional<ArgbColor> lineColour = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Stores the target and its acceptors; false (after cancelling) when
    // any of them refuses.
    bool CanActOn(SimEntity& entity, SimEntity& target);
    // Whether every acceptor stored by CanActOn takes the entity.
    bool Accepted(const SimEntity& entity) const;

    const std::shared_ptr<const Object>& Settings() const noexcept { return settings_; }
    int32_t Data() const noexcept { return data_; }
    const std::array<int32_t, 3>& Values() const noexcept { return values_; }
    int32_t ExtraValue() const noexcept { return extraValue_; }
    int32_t Completion() const noexcept { return completionMode_; }
    SimEntity* EnteredTarget() const noexcept { return target_.lock().get(); }

protected:
    bool CanStart(SimEntity& entity, SimEntity& target) override { return CanActOn(entity, target); }
    bool OnReached(SimEntity& entity, SimEntity& target) override;

private:
    static std::function<void(SimulationWorld&)> EntryTask(std::shared_ptr<LargeTargetAction> action,
                                                           std::shared_ptr<SimEntity> entity,
                                                           std::shared_ptr<SimEntity> target);

    std::shared_ptr<const Object> settings_;
    int32_t data_;
    std::vector<EntryMadeListener*> listeners_;
    std::weak_ptr<SimEntity> target_;
    std::vector<EntryAcceptor*> acceptors_;
    std::array<int32_t, 3> values_;
    int32_t extraValue_;
    int32_t completionMode_;
};

} // namespace Veltor::Common
