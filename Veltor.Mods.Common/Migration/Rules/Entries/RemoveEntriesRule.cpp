/*
 * Deletes each old tooltip entry of an entity rule together with its children, without a report.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/RemoveEntriesRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string RemoveEntriesRule::Name() const { return "Remove the old tooltips"; }
std::string RemoveEntriesRule::Description() const {
    return "Removes the tooltip entries, which the entity's description replaces.";
}

Generator<std::string> RemoveEntriesRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The whole subtree goes and its texts are not copied anywhere, so a rule that needs them has
    // to run before this one.
    MigrationNodeOps::DeleteChildrenByKey(node, RemovedKey, true, true);
    co_return;
}

const TypeInfo& RemoveEntriesRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RemoveEntriesRule>("RemoveEntriesRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
