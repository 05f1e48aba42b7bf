#pragma once

// Switches a computer participant's toggled abilities on (see
// AiToggledChargeManagerConfig), an AI module on the participant's own
// entity. It only queues the switch command of the timer's key: none of
// this is hashed. The shared charged-ability module cannot do it, since a
// toggled timer takes its switch value, not a target.

#include "Veltor.Mods.Common/AI/AiModuleComponent.h"

namespace Veltor::Common {
class ChargeTimer;
}

namespace Veltor::Tesk {

class AiToggledChargeManagerConfig;

class AiToggledChargeManager final : public Common::AiModuleComponent {
public:
    AiToggledChargeManager(SimEntity& entity, const AiToggledChargeManagerConfig& config);

    const AiToggledChargeManagerConfig& Config() const noexcept { return *config_; }

    void BotAttached(Common::BotController&) override {}
    void Tick(Common::BotController& bot) override;
    void OnAttacked(Common::BotController&, SimEntity&, const Common::DamageEvent&) override {}

    // Whether an enemy of the participant stands within the range of one of
    // the timer's providers (always, for a range of 0).
    bool EnemyNear(const Common::ChargeTimer& timer) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override;

private:
    const AiToggledChargeManagerConfig* config_;
};

} // namespace Veltor::Tesk
