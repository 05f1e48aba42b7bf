#pragma once

// Approaches a target entity and takes it over for the acting entity's
// owner. The acting entity's capturing component decides whether the target
// may be taken and with which settings; the take-over itself runs at the end
// of the frame (TakeOverTask), after every entity has ticked. A target that
// turns out not to be takeable cancels the action, keeping what follows.

#include "Veltor.Mods.Common/Interfaces/CaptureInterfaces.h"
#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include <functional>
#include <memory>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class ApproachActionVariant final : public ApproachTargetAction {
public:
    // NullReferenceError when the entity has no capturing component.
    ApproachActionVariant(SimEntity& entity, CommandTarget target, int32_t value,
                          std::optional<ArgbColor> lineColour = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The take-over after the frame: nothing when the target died or its
    // owner is no longer oldOwner; a target above the health threshold is
    // damaged; else it goes to the actor's owner, its take-over listeners
    // are told, and the new owner scores the settings' points when its
    // relation toward the old owner holds the mask. The actor leaves the
    // world afterwards when the settings say so.
    static std::function<void(SimulationWorld&)> TakeOverTask(std::shared_ptr<SimEntity> actor,
                                                              std::shared_ptr<SimEntity> target,
                                                              ParticipantObject* oldOwner, TakeOverSettings settings);

    // The target is ready to be taken (for the current target only, while
    // its capturable component is open).
    void OnTargetReady(SimEntity& entity, SimEntity& target);
    void Cancel(SimEntity& entity, bool keepQueue) override;

    SimEntity* CaptureTarget() const noexcept { return captureTarget_.lock().get(); }
    // Null while the target is gone.
    CapturableComponent* Capturable() const noexcept { return captureTarget_.expired() ? nullptr : capturable_; }

protected:
    void OnTargetUpdated(SimEntity& entity, const CommandTarget& target, bool usingRemembered) override;
    bool OnReached(SimEntity& entity, SimEntity& target) override;
    void OnLastRun(SimEntity& entity) override;
    void OnEntityDestroyed(SimEntity& entity) override;

private:
    void Refresh(SimEntity* target);
    void TakeOver(SimEntity& entity, SimEntity& target, const TakeOverSettings& settings);
    void Release(SimEntity& entity);

    CapturingComponent* capturing_;
    std::weak_ptr<SimEntity> captureTarget_;
    CapturableComponent* capturable_ = nullptr;
};

} // namespace Veltor::Common
