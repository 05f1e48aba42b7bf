#pragma once

// The timed self-effects of a computer participant, an AI module on the
// participant's own entity: every CheckInterval ticks each unit it owns
// that carries an unused effect and is not already on its way to one is
// looked at: one with an enemy near that is worn down, or in the thick of
// several, sets the effect off where it stands. None of this is hashed:
// only the commands it queues reach the peers.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"

#include <cstdint>
#include <optional>

namespace Veltor {
class CommandRecord;
}

namespace Veltor::Tesk {

class AiSelfEffectManagerConfig;

class AiSelfEffectManager final : public Common::AiModuleComponent, public EntityDisposingListener {
public:
    AiSelfEffectManager(SimEntity& entity, const AiSelfEffectManagerConfig& config);

    const AiSelfEffectManagerConfig& Config() const noexcept { return *config_; }
    const Common::OwnedEntityIndex& UnitIndex() const noexcept { return unitIndex_; }

    void BotAttached(Common::BotController&) override {}
    void Tick(Common::BotController& bot) override;
    void OnAttacked(Common::BotController&, SimEntity&, const Common::DamageEvent&) override {}
    // Every unit of the index, in index order.
    void SetOffEffects(Common::BotController& bot);
    // The command the unit is to be given now, if any.
    std::optional<CommandRecord> Decide(SimEntity& unit) const;

    void Disposing(SimEntity&) override { unitIndex_.Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    int32_t FirstCountdownInterval() const override;

private:
    const AiSelfEffectManagerConfig* config_;
    Common::OwnedEntityIndex unitIndex_;
};

} // namespace Veltor::Tesk
