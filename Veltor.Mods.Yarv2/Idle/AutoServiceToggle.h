#pragma once

// See AutoServiceToggleConfig. Off at creation; the toggle command switches
// it and sets the countdown to 0, so that the first scan after switching on
// runs on the next tick. The countdown stands still while the switch is off
// and once the participant has won or lost. A scan starts at most one
// repair: the first entity in the world's order that the participant owns,
// that lives in the world, is damaged, and whose repair is enabled and not
// yet joined by the participant.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Yarv2/Idle/AutoServiceToggleConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

class AutoServiceToggle final : public Object, public CommandReceiver, public TickingComponent, public SyncedComponent {
public:
    static constexpr std::string_view ToggleCommand = "AutoServiceToggle";

    explicit AutoServiceToggle(const AutoServiceToggleConfig& config) : config_(&config), countdown_(config.Interval) {}

    const AutoServiceToggleConfig& Config() const noexcept { return *config_; }
    int32_t Countdown() const noexcept { return countdown_; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    void Tick(SimEntity& entity) override;

    // The countdown doubled, plus 1 while on (low bits: the hash multiplies
    // each value, and high ones could wrap away).
    int32_t ToggleSyncValue() const noexcept { return countdown_ * 2 + (enabled_ ? 1 : 0); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void StartFirstRepair(SimEntity& entity);

    const AutoServiceToggleConfig* config_;
    int32_t countdown_;
    bool enabled_ = false;
};

} // namespace Veltor::Yarv2
