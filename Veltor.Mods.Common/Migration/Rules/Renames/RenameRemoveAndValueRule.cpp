/*
 * Applies fixed edits to two kinds of node: in an entity rule it renames four child keys and then
 * deletes the children under two others, and in a weapon it rewrites the value of projectile
 * entries. The two methods share no state, so neither depends on the other having run.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/RenameRemoveAndValueRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <string>

namespace Veltor::Common {

std::string RenameRemoveAndValueRule::Name() const { return "Damage effects and rockets"; }
std::string RenameRemoveAndValueRule::Description() const {
    return "Renames damage effects and missiles, drops debug entries and names missile projectiles rockets.";
}

Generator<std::string> RenameRemoveAndValueRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    MigrationNodeOps::ReplaceChildKeys(node, FirstOldKey, FirstNewKey, true, true);
    MigrationNodeOps::ReplaceChildKeys(node, SecondOldKey, SecondNewKey, true, true);
    MigrationNodeOps::ReplaceChildKeys(node, ThirdOldKey, ThirdNewKey, true, true);
    MigrationNodeOps::ReplaceChildKeys(node, FourthOldKey, FourthNewKey, true, true);
    // No new key equals one of the removed keys, so the deletions do not touch what was just
    // renamed.
    MigrationNodeOps::DeleteChildrenByKey(node, FirstRemovedKey, true, true);
    MigrationNodeOps::DeleteChildrenByKey(node, SecondRemovedKey, true, true);
    co_return;
}

Generator<std::string> RenameRemoveAndValueRule::MigrateWeaponNode(ContentContext&, MutableTextEntry& node) {
    // The whole value has to match: Projectile: Missile becomes Projectile: Rocket, while a value
    // such as MissileLarge stays as it is.
    for (MutableTextEntry* projectile : MigrationNodeOps::ChildrenWithKey(node, std::string(ProjectileKey), true, true))
        if (projectile->Node.Value == OldProjectile)
            MigrationNodeOps::SetValueText(*projectile, SharedText(NewProjectile));
    co_return;
}

const TypeInfo& RenameRemoveAndValueRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RenameRemoveAndValueRule>("RenameRemoveAndValueRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
