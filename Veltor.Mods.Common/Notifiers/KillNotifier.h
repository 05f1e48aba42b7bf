#pragma once

// Tells the entity's owner, in the owner's faction voice, when the entity
// has killed another (see KillNotifierConfig). Self-inflicted deaths do not
// count. The interval is kept on the local clock: it gates a sound only and
// never enters the world's state.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Notices/NoticeClock.h"
#include "Veltor.Mods.Common/Notifiers/KillNotifierConfig.h"

namespace Veltor::Common {

class KillNotifier final : public Object, public DamageDealtListener {
public:
    // The configuration must outlive the component.
    explicit KillNotifier(const KillNotifierConfig& config) : config_(&config), clock_(config.IntervalMs) {}

    const KillNotifierConfig& Config() const noexcept { return *config_; }
    NoticeClock& Clock() noexcept { return clock_; }

    void OnDamageDealt(SimEntity& attacker, SimEntity& victim, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const KillNotifierConfig* config_;
    NoticeClock clock_;
};

} // namespace Veltor::Common
