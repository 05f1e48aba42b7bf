/*
 * Picks the moment at which a computer participant's units set off their timed self-effects. When
 * the countdown elapses, Tick has SetOffEffects walk the indexed units and ask Decide about each;
 * Decide gives no order itself but returns a command or nothing, and what it returns is queued
 * with the bot. Decide first rules out units that cannot or need not act, then counts the enemies
 * nearby.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/AiSelfEffectManager.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Tesk/Rules/Combat/AiSelfEffectManagerConfig.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectAction.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace {

// Turns the radius setting, given in cells, into world distance: a ScanRadius of 3 becomes 3072.
constexpr int32_t CellLength = 1024;

// Needs a unit with an owner, which Decide makes sure of before calling. An ownerless entity is no
// enemy.
bool IsLiveEnemyOf(const SimEntity& unit, const SimEntity& other) {
    if (&other == &unit || !other.InWorld() || other.IsDead() || other.Owner() == nullptr) return false;
    return unit.Owner()->StanceToward(other.Owner()) == ParticipantRelation::Enemy;
}

bool IsWornDown(const SimEntity& unit, int32_t percent) {
    const Common::Health* health = unit.GetOrDefault<Common::Health>();
    if (health == nullptr) return false;
    // Cross-multiplied in 64 bits, so nothing is lost to division: at 50 percent, 40 of 80 gives
    // 4000 <= 4000 and counts, while 41 gives 4100 and does not.
    return int64_t{health->HitPoints()} * 100 <= int64_t{health->MaxHitPoints()} * percent;
}

} // namespace

AiSelfEffectManager::AiSelfEffectManager(SimEntity& entity, const AiSelfEffectManagerConfig& config)
    : AiModuleComponent(entity, config), config_(&config), unitIndex_(entity.World(), config.UnitTypes, Participant()) {
}

int32_t AiSelfEffectManager::FirstCountdownInterval() const { return config_->CheckInterval; }

void AiSelfEffectManager::Tick(Common::BotController& bot) {
    if (!CountdownElapsed(config_->CheckInterval)) return;
    SetOffEffects(bot);
}

void AiSelfEffectManager::SetOffEffects(Common::BotController& bot) {
    // A queued order may change the index, so walk a copy.
    const std::vector<SimEntity*> units = unitIndex_.Entities();
    for (SimEntity* unit : units)
        if (std::optional<CommandRecord> command = Decide(*unit)) bot.QueueCommand(*command);
}

std::optional<CommandRecord> AiSelfEffectManager::Decide(SimEntity& unit) const {
    TimedSelfEffectComponent* effect = unit.GetOrDefault<TimedSelfEffectComponent>();
    if (effect == nullptr || effect->IsDisabled() || effect->Used() || unit.Owner() == nullptr) return std::nullopt;
    // A unit already carrying out the effect's action would otherwise be given the command again
    // at a later check.
    if (const std::shared_ptr<EntityAction> current = unit.CurrentAction())
        if (TypeCast<TimedSelfEffectAction>(current.get()) != nullptr) return std::nullopt;

    int32_t enemiesNear = 0;
    const int32_t scan = config_->ScanRadius * CellLength;
    for (SimEntity* other : World().FindEntitiesInCircle(unit.CenterPosition(), scan))
        if (IsLiveEnemyOf(unit, *other) && other->GetOrDefault<Common::Health>() != nullptr) ++enemiesNear;
    // With EnemyCount 3, three enemies are enough at full health, while one or two count only for
    // a worn-down unit. With none near nothing happens, however low the hit points.
    if (enemiesNear > 0 && (enemiesNear >= config_->EnemyCount || IsWornDown(unit, config_->HealthPercent)))
        return CommandRecord::CreateBasic(std::string(TimedSelfEffectComponent::InPlaceCommand),
                                          unit.shared_from_this(), false);
    return std::nullopt;
}

const TypeInfo& AiSelfEffectManager::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiSelfEffectManager>("AiSelfEffectManager")
                                      .Base<Common::AiModuleComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Tesk
