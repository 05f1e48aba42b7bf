/*
 * Renames settings one level down in two kinds of node: an entity rule's armaments are picked by
 * key alone, a weapon's warheads by key and then by value. The two methods share no state.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/ValueFilteredPropertyRenameRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string ValueFilteredPropertyRenameRule::Name() const { return "Armament and warhead settings renamed"; }
std::string ValueFilteredPropertyRenameRule::Description() const {
    return "Renames the weapon and recoil of armaments and the damage and modifiers of spread and health warheads.";
}

Generator<std::string> ValueFilteredPropertyRenameRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* armament : MigrationNodeOps::ChildrenWithKey(node, std::string(ArmamentKey), true, true)) {
        MigrationNodeOps::ReplaceChildKeys(*armament, "Weapon", "WeaponName", true, true);
        MigrationNodeOps::ReplaceChildKeys(*armament, "Recoil", "RecoilLength", true, true);
    }
    co_return;
}

Generator<std::string> ValueFilteredPropertyRenameRule::MigrateWeaponNode(ContentContext&, MutableTextEntry& node) {
    // The value is tested before View() is called on it, so a warhead without a value is skipped.
    // The warheads are looked up again for each kind, and as a value equals at most one of the two
    // kinds, no warhead is renamed in both passes.
    for (std::string_view kind : {FirstKind, SecondKind})
        for (MutableTextEntry* warhead : MigrationNodeOps::ChildrenWithKey(node, std::string(WarheadKey), true, true))
            if (warhead->Node.Value && warhead->Node.Value.View() == kind) {
                // In a Spread warhead, Damage: 50 becomes Amount: 50; in a warhead of a third kind
                // it stays Damage.
                MigrationNodeOps::ReplaceChildKeys(*warhead, "Damage", "Amount", true, true);
                MigrationNodeOps::ReplaceChildKeys(*warhead, "Versus", "Modifiers", true, true);
            }
    co_return;
}

const TypeInfo& ValueFilteredPropertyRenameRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ValueFilteredPropertyRenameRule>("ValueFilteredPropertyRenameRule")
                                      .Base<MigrationRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
