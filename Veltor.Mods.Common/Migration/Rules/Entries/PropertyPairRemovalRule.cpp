/*
 * Removes two cursor settings from each attack-move entry of an entity rule and keeps the entry
 * with its other children. It has no state and reports nothing.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/PropertyPairRemovalRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string PropertyPairRemovalRule::Name() const { return "Remove the cursors of attack moves"; }
std::string PropertyPairRemovalRule::Description() const {
    return "Removes the forced-fire and assault cursors of attack-move entries.";
}

Generator<std::string> PropertyPairRemovalRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // Every matching entry is cleaned, not just the last. The deletions work one level below the
    // node, so the gathered pointers stay good through the loop.
    for (MutableTextEntry* attackMove : MigrationNodeOps::ChildrenWithKey(node, "AttackMove", true, true)) {
        MigrationNodeOps::DeleteChildrenByKey(*attackMove, "ForceCursor", true, true);
        MigrationNodeOps::DeleteChildrenByKey(*attackMove, "AssaultCursor", true, true);
    }
    co_return;
}

const TypeInfo& PropertyPairRemovalRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PropertyPairRemovalRule>("PropertyPairRemovalRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
