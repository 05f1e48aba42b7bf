#pragma once

// See PeriodicWeaponConfig. The fire delay counts down by one a tick and a
// shot goes off once it drops below zero; after a shot of a burst it is set
// to the burst delay, after the last shot to the reload delay scaled by the
// entity's reload modifiers. The after-fire sound waits in the component's
// own queue of delayed actions, which runs on while the component is
// disabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Yarv2/Weapons/PeriodicWeaponConfig.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Veltor::Common {
class AmmoPool;
class ModelFrameView;
} // namespace Veltor::Common

namespace Veltor::Yarv2 {

class PeriodicWeapon final : public ConditionalComponent, public TickingComponent, public SyncedComponent {
public:
    using DelayedAction = std::function<void()>;

    explicit PeriodicWeapon(const PeriodicWeaponConfig* config);

    const PeriodicWeaponConfig& Settings() const noexcept { return *settings_; }
    void Tick(SimEntity& entity) override;
    // Runs the action now for ticks below 1, else that many ticks on.
    void ScheduleDelayed(int32_t ticks, DelayedAction action);

    int32_t FireDelay() const noexcept { return fireDelay_; }
    void SetFireDelay(int32_t ticks) noexcept { fireDelay_ = ticks; }
    int32_t BurstLeft() const noexcept { return burst_; }
    void SetBurstLeft(int32_t shots) noexcept { burst_ = shots; }
    std::size_t PendingActions() const noexcept { return delayed_.size(); }
    const Common::AmmoPool* Pool() const noexcept { return pool_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;

private:
    void Fire(SimEntity& entity);
    Int3Offset WorldOffset(const SimEntity& entity) const;

    const PeriodicWeaponConfig* settings_;
    const WeaponDefinition* weapon_;
    const Common::ModelFrameView* body_ = nullptr;
    std::vector<std::pair<int32_t, DelayedAction>> delayed_;
    Common::AmmoPool* pool_ = nullptr;
    int32_t fireDelay_ = 0;
    int32_t burst_;
};

} // namespace Veltor::Yarv2
