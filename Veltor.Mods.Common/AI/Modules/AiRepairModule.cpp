/*
 * Orders a repair when a hit drives an entity from damage rank 2 or lower to rank 3 or higher.
 * Create makes the module from its config; after that the work happens in OnAttacked, which
 * filters the hit through early returns and ends by queuing one command on the bot. The module
 * adds no state of its own, so the damage states before and after the hit carry the decision.
 */
#include "Veltor.Mods.Common/AI/Modules/AiRepairModule.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/Modules/AiRepairModuleConfig.h"
#include "Veltor.Mods.Common/Economy/ParticipantRepair.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"

#include <string>
#include <vector>

namespace Veltor::Common {

namespace {

// The damage state's rank from intact (0) to wrecked (5).
int32_t Rank(DamageState state) noexcept {
    // Counts the halvings needed to bring the value down to 1, which is the position of its
    // highest set bit: 8 goes to 4, 2, 1 and gives 3. Both 0 and 1 give 0.
    int32_t rank = 0;
    for (auto bits = static_cast<uint32_t>(state); bits > 1; bits >>= 1) ++rank;
    return rank;
}

} // namespace

AiRepairModule::AiRepairModule(SimEntity& entity, const AiRepairModuleConfig& config)
    : AiModuleComponent(entity, config) {}

void AiRepairModule::OnAttacked(BotController& bot, SimEntity& victim, const DamageEvent& damage) {
    if (victim.IsDead()) return;
    // Damage without an attacker (or an attacker without an owner) comes
    // from no neutral participant, so it passes the test.
    const SimEntity* attacker = damage.Attacker;
    if (attacker != nullptr && attacker->Owner() != nullptr && victim.Owner() != nullptr &&
        victim.Owner()->StanceToward(attacker->Owner()) == ParticipantRelation::Neutral)
        return;
    const ParticipantRepair* repair = victim.GetOrDefault<ParticipantRepair>();
    if (repair == nullptr) return;
    const int32_t before = Rank(damage.PreviousState), after = Rank(damage.NewState);
    // Lets through just the hit that crosses the line: 2 to 3 and 1 to 4 go on, while 3 to 4 stops
    // here, so further hits on a badly damaged entity bring no new order.
    if (after < 3 || before > 2) return;
    if (!repair->Repairers().empty()) return;
    ParticipantObject* owner = victim.Owner();
    // The order is given by the entity of the victim's owner; a victim without an owner, or whose
    // owner has no entity, gets none.
    SimEntity* own = owner == nullptr ? nullptr : owner->ParticipantEntity();
    if (own == nullptr) return;
    WriteBotDebugLine("Bot {} repairs {} (damage state {} to {}).",
                      std::vector<std::string>{owner->InternalName(), victim.ToString(), std::to_string(before),
                                               std::to_string(after)});
    bot.QueueCommand(CommandRecord::CreateWithTarget(std::string(RepairCommand), own->shared_from_this(),
                                                     CommandTarget::Entity(victim.shared_from_this()), false));
}

std::unique_ptr<Object> AiRepairModuleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AiRepairModule>(context.Entity(), *this);
}

const TypeInfo& AiRepairModuleConfig::StaticType() {
    // A function-local static, so the description is built once, on the first call.
    static const TypeInfo& info =
        TypeInfo::Describe<AiRepairModuleConfig>("AiRepairModuleConfig").Base<ConditionalComponentConfig>().Creatable();
    return info;
}

const TypeInfo& AiRepairModule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AiRepairModule>("AiRepairModule").Base<AiModuleComponent>();
    return info;
}

} // namespace Veltor::Common
