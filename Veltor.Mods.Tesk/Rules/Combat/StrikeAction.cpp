/*
 * Spends the component's charges on one target, one strike per Tick, with a delay child between
 * them.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/StrikeAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/TickDelayAction.h"

namespace Veltor::Tesk {

bool StrikeAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    if (!striker_->CanStrike(entity, target_) || striker_->Charges() == 0) return true;
    striker_->Strike(entity, target_);
    // The wait follows the last strike too: two charges with interval 3 give strike, wait, strike,
    // wait, and only then the end.
    QueueChild(std::make_shared<TickDelayAction>(striker_->StrikeConfig().StrikeInterval));
    return false;
}

const TypeInfo& StrikeAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StrikeAction>("StrikeAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Tesk
