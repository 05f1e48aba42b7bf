/*
 * Turns the presence of one setting into another, entry by entry, with no message and no state
 * between calls. A second run finds no switch left and so adds no second flag.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovedPropertyFlagRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string RemovedPropertyFlagRule::Name() const { return "Shroud switch as revealed flag"; }
std::string RemovedPropertyFlagRule::Description() const {
    return "Replaces the shroud switches of entries by a revealed flag.";
}

Generator<std::string> RemovedPropertyFlagRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The value of the switch is not read: having one is what counts, and an entry with two copies
    // still gets one flag. Both steps change the children of the entry, not the list being walked.
    for (MutableTextEntry& entry : node.Node.Children)
        if (MigrationNodeOps::DeleteChildrenByKey(entry, RemovedKey, true, true) > 0)
            MigrationNodeOps::AppendValueChild(entry, FlagKey, true);
    co_return;
}

const TypeInfo& RemovedPropertyFlagRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RemovedPropertyFlagRule>("RemovedPropertyFlagRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
