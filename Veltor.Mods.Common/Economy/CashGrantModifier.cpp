/*
 * Collects the grant percentages of an entity's modifiers afresh on each call and applies them
 * together to an amount.
 */
#include "Veltor.Mods.Common/Economy/CashGrantModifier.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

namespace Veltor::Common {

int32_t GrantPercentageOf(const CashGrantModifier& modifier) { return modifier.GrantPercentage(); }

std::vector<int32_t> CashGrantPercentages(const SimEntity& entity) {
    std::vector<int32_t> percentages;
    for (CashGrantModifier& modifier : entity.All<CashGrantModifier>())
        percentages.push_back(GrantPercentageOf(modifier));
    return percentages;
}

int32_t ScaleCashGrant(const SimEntity& entity, int32_t amount) {
    // Truncating once matters: 3 scaled by 50 and 200 percent stays 3, not 2.
    return ApplyPercentModifiers(amount, CashGrantPercentages(entity));
}

} // namespace Veltor::Common
