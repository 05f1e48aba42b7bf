/*
 * Renames one setting in the armaments of entity rules and one in selected warheads of weapons;
 * both methods find the entries by key and rename their children, the weapon one filtering by the
 * entry's value first.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/ValueFilteredSingleRenameRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <string>

namespace Veltor::Common {

std::string ValueFilteredSingleRenameRule::Name() const { return "Muzzle offsets and warhead radii"; }
std::string ValueFilteredSingleRenameRule::Description() const {
    return "Renames armament local offsets and the size of smudge and crater warheads.";
}

Generator<std::string> ValueFilteredSingleRenameRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* armament : MigrationNodeOps::ChildrenWithKey(node, std::string(ArmamentKey), true, true))
        MigrationNodeOps::ReplaceChildKeys(*armament, OffsetKey, OffsetNewKey, true, true);
    co_return;
}

Generator<std::string> ValueFilteredSingleRenameRule::MigrateWeaponNode(ContentContext&, MutableTextEntry& node) {
    // Size: 2 in a Crater warhead becomes Radius: 2, while in a Spread warhead it stays Size. The
    // filter compares the whole value, and a warhead holds one value, so it is renamed in one of
    // the two passes at most.
    for (const std::string_view kind : {FirstKind, SecondKind})
        for (MutableTextEntry* warhead : MigrationNodeOps::ChildrenWithKey(node, std::string(WarheadKey), true, true))
            if (warhead->Node.Value == kind)
                MigrationNodeOps::ReplaceChildKeys(*warhead, SizeKey, SizeNewKey, true, true);
    co_return;
}

const TypeInfo& ValueFilteredSingleRenameRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ValueFilteredSingleRenameRule>("ValueFilteredSingleRenameRule")
                                      .Base<MigrationRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
