/*
 * Makes carriers let their passengers out through two triggers that share one test and one pair of
 * orders. Tick goes through the indexed carriers at intervals and also asks for an enemy nearby;
 * OnAttacked reacts to a hit at once, without that search. Both only queue commands with the bot.
 */
#include "Veltor.Mods.Yarv2/Carrying/AiUnloadModule.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Yarv2/Carrying/AiUnloadModuleConfig.h"
#include "Veltor.Mods.Yarv2/Carrying/CarrierHold.h"
#include "Veltor.Mods.Yarv2/Carrying/UnloadPassengersAction.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {

// The configuration is kept by pointer and must outlive the module.
AiUnloadModule::AiUnloadModule(SimEntity& entity, const AiUnloadModuleConfig& config)
    : AiModuleComponent(entity, config), config_(&config),
      carriers_(entity.World(), config.CarrierTypes, Participant()) {}

// The same lower limit of 1 as in Tick, so an interval of 0 or less counts as 1.
int32_t AiUnloadModule::FirstCountdownInterval() const { return std::max(config_->CheckInterval, 1); }

bool AiUnloadModule::ShouldUnload(const SimEntity& carrier) const {
    if (carrier.IsDead() || !carrier.InWorld() || !config_->CarrierTypes.contains(carrier.DescriptorName()))
        return false;
    const CarrierHold* hold = carrier.GetOrDefault<CarrierHold>();
    if (hold == nullptr || hold->IsEmpty() || hold->IsDisabled() || !hold->CanUnload(0)) return false;
    // A carrier already unloading is left out, because Unload starts with a stop order and a
    // repeated check would cut into the running unload.
    const std::shared_ptr<EntityAction> current = carrier.CurrentAction();
    return TypeCast<UnloadPassengersAction>(current.get()) == nullptr;
}

// Without an owner there is no stance to ask for, so the answer is false. The radius is turned
// from cells into world units, 1024 a cell: 5 becomes 5120, and a negative setting becomes 0.
bool AiUnloadModule::EnemyNear(const SimEntity& carrier) const {
    const ParticipantObject* owner = carrier.Owner();
    if (owner == nullptr) return false;
    const int32_t radius = std::max(config_->EnemyRadius, 0) * 1024;
    // The stance asked is that of the carrier's owner toward the other. Dead, ownerless and
    // non-combatant entities do not count.
    for (const SimEntity* other : carrier.World().FindEntitiesInCircle(carrier.CenterPosition(), radius))
        if (other != &carrier && !other->IsDead() && other->Owner() != nullptr &&
            owner->StanceToward(other->Owner()) == ParticipantRelation::Enemy && !other->Owner()->IsNonCombatant())
            return true;
    return false;
}

void AiUnloadModule::Unload(Common::BotController& bot, SimEntity& carrier) {
    // The hold's unload waits for the current action; the squads' moves
    // would keep it waiting, so the carrier stops first.
    bot.QueueCommand(
        CommandRecord::CreateBasic(std::string(Common::CommandNames::Stop), carrier.shared_from_this(), false));
    // Must be queued after the stop, or the stop would follow the unload order.
    bot.QueueCommand(
        CommandRecord::CreateBasic(std::string(CarrierHold::UnloadCommand), carrier.shared_from_this(), false));
}

void AiUnloadModule::Tick(Common::BotController& bot) {
    if (!CountdownElapsed(std::max(config_->CheckInterval, 1))) return;
    // A copy: the index follows the world while the orders are queued.
    const std::vector<SimEntity*> carriers = carriers_.Entities();
    // The cheaper test comes first, so the circle search runs only for carriers that could unload.
    for (SimEntity* carrier : carriers)
        if (ShouldUnload(*carrier) && EnemyNear(*carrier)) Unload(bot, *carrier);
}

// The victim need not come from the carrier index; ShouldUnload checks its type, so a hit on
// another kind of entity does nothing.
void AiUnloadModule::OnAttacked(Common::BotController& bot, SimEntity& victim, const Common::DamageEvent&) {
    if (ShouldUnload(victim)) Unload(bot, victim);
}

const TypeInfo& AiUnloadModule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiUnloadModule>("AiUnloadModule")
                                      .Base<Common::AiModuleComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Yarv2
