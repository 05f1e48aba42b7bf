/*
 * Shifts two settings by one key inside the attack entries of an entity rule: entries are picked
 * by a word their key contains, and their children are renamed in two dependent steps.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/PropertyShiftRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string PropertyShiftRule::Name() const { return "Attack range as maximum range"; }
std::string PropertyShiftRule::Description() const {
    return "Renames the range of attack entries to maximum range and their reach to range.";
}

Generator<std::string> PropertyShiftRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* attack :
         MigrationNodeOps::ChildrenWithKeyContaining(node, std::string(KeyText), true, true)) {
        // The range moves out of the way before the reach takes its key.
        MigrationNodeOps::ReplaceChildKeys(*attack, ShiftedKey, TargetKey, true, true);
        // Range: 5 and Reach: 8 end as MaximumRange: 5 and Range: 8; in the opposite order both
        // would end as MaximumRange. A second run over the same node would turn the new Range into
        // MaximumRange as well.
        MigrationNodeOps::ReplaceChildKeys(*attack, TakingKey, ShiftedKey, true, true);
    }
    co_return;
}

const TypeInfo& PropertyShiftRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PropertyShiftRule>("PropertyShiftRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
