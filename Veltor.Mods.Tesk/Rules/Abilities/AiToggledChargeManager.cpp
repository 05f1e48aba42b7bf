/*
 * On every elapsed countdown, walks the charge timers of the module's own entity and queues a
 * switch-on command for each toggled timer that is ready, off and has an enemy near a provider.
 * Tick does the filtering and asks EnemyNear last, because that one searches the world. Nothing is
 * switched here directly; the bot's command queue carries the change.
 */
#include "Veltor.Mods.Tesk/Rules/Abilities/AiToggledChargeManager.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/AiToggledChargeManagerConfig.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledChargeTimer.h"

namespace Veltor::Tesk {

AiToggledChargeManager::AiToggledChargeManager(SimEntity& entity, const AiToggledChargeManagerConfig& config)
    : AiModuleComponent(entity, config), config_(&config) {}

int32_t AiToggledChargeManager::FirstCountdownInterval() const { return config_->CheckInterval; }

bool AiToggledChargeManager::EnemyNear(const Common::ChargeTimer& timer) const {
    // Returns before the providers are looked at, so a range of 0 passes even when none is in the
    // world.
    if (config_->EnemyRange == 0) return true;
    const ParticipantObject& own = Participant();
    for (const Common::ChargedAbility* source : timer.Sources()) {
        const SimEntity& provider = source->Entity();
        // With a positive range, a timer whose providers are all outside the world stays off.
        if (!provider.InWorld()) continue;
        for (const SimEntity* other : World().FindEntitiesInCircle(provider.CenterPosition(), config_->EnemyRange))
            // The stance first: entities of nobody's side, like the map's
            // start locations, have no visibility to ask.
            if (other->Owner() != nullptr && !other->IsDead() &&
                own.StanceToward(other->Owner()) == ParticipantRelation::Enemy && other->IsVisibleTo(&own))
                return true;
    }
    return false;
}

void AiToggledChargeManager::Tick(Common::BotController& bot) {
    if (!CountdownElapsed(config_->CheckInterval)) return;
    const auto* manager = Entity().GetOrDefault<Common::ChargeTimerManager>();
    if (manager == nullptr) return;
    for (const auto& [key, owned] : manager->Timers()) {
        const auto* timer = dynamic_cast<const ToggledChargeTimer*>(owned.get());
        // The cast yields null for other kinds of timer, which are skipped. Running timers are
        // skipped too, so one that is on gets no second command.
        if (timer == nullptr || !timer->Armed() || timer->Running() || !timer->Active() || timer->IsBlocked()) continue;
        if (!EnemyNear(*timer)) continue;
        CommandRecord record = ToggledChargeTimer::SwitchCommand(Entity(), key, ToggledChargeTimer::SwitchOnValue);
        record.SetSilent(true);
        bot.QueueCommand(record);
    }
}

const TypeInfo& AiToggledChargeManager::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AiToggledChargeManager>("AiToggledChargeManager").Base<Common::AiModuleComponent>();
    return info;
}

} // namespace Veltor::Tesk
