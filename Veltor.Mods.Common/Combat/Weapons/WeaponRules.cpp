/*
 * Sets the maker that builds a WeaponDefinition from a content entry's node and records the
 * entry's location, which has to happen before the weapon is handed out as const.
 */
#include "Veltor.Mods.Common/Combat/Weapons/WeaponRules.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"

namespace Veltor::Common {

RuleSetMakers WithWeapons(RuleSetMakers makers, const TypeRegistry& types) {
    const TypeRegistry* registry = &types;
    makers.Weapons = [registry](const TextEntry& entry) -> std::shared_ptr<const WeaponDefinition> {
        auto weapon = std::make_shared<WeaponDefinition>(*registry, entry.Node());
        weapon->SourceLocation = entry.Location();
        return weapon;
    };
    return makers;
}

} // namespace Veltor::Common
