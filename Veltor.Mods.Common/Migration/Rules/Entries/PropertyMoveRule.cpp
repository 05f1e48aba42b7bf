/*
 * Moves one setting between two sibling entries of an entity rule: it is copied out of the health
 * entry, deleted there, renamed and appended to the armour entry.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/PropertyMoveRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <optional>
#include <utility>

namespace Veltor::Common {

std::string PropertyMoveRule::Name() const { return "Shields moved to armour"; }
std::string PropertyMoveRule::Description() const {
    return "Moves the shield of health entries to the armour as its shield amount.";
}

Generator<std::string> PropertyMoveRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    MutableTextEntry* source = MigrationNodeOps::LastChildWithKey(node, SourceKey, true);
    // A health entry with a removal mark is left as it is, shields included.
    if (source == nullptr || MigrationNodeOps::HasRemovalMark(*source)) co_return;
    const MutableTextEntry* last = MigrationNodeOps::LastChildWithKey(*source, MovedKey, true);
    std::optional<MutableTextEntry> moved;
    // A copy is needed because the deletion below destroys the child that last points to. With
    // shields 100 and 200, both are deleted and 200 is moved.
    if (last != nullptr) moved = *last;
    MigrationNodeOps::DeleteChildrenByKey(*source, MovedKey, true, true);
    // A marked shield has no amount to hand on, so it ends here, already deleted.
    if (!moved || MigrationNodeOps::HasRemovalMark(*moved)) co_return;
    MutableTextEntry* target = MigrationNodeOps::LastChildWithKey(node, TargetKey, true);
    if (target == nullptr || MigrationNodeOps::HasRemovalMark(*target)) co_return;
    MigrationNodeOps::ReplaceKey(*moved, NewKey, true, true);
    MigrationNodeOps::AppendChild(*target, std::move(*moved));
}

const TypeInfo& PropertyMoveRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PropertyMoveRule>("PropertyMoveRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
