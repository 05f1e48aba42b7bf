/*
 * Specialises the entity-click mode for selling: the constructor gives the base the sell command's
 * name and the hit source, and the override decides which entities qualify.
 */
#include "Veltor.Mods.Common/UI/InputModes/SellInputMode.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/Structures/SellComponent.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

namespace Veltor::Common {

SellInputMode::SellInputMode(HitSource hits)
    : EntityClickCommandMode(std::string(CommandNames::Sell), std::move(hits)) {}

const TypeInfo& SellInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SellInputMode>("SellInputMode").Base<EntityClickCommandMode>().Interface<SellingInputMode>();
    return info;
}

// One enabled component is enough, so an entity with one disabled and one enabled still qualifies.
bool SellInputMode::HasSuitableComponent(const SimEntity& entity) const {
    for (const SellComponent& sell : entity.All<SellComponent>())
        if (!sell.IsDisabled()) return true;
    return false;
}

} // namespace Veltor::Common
