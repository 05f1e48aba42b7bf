/*
 * Renames the crate spawner children of one entity rule node by collecting the children under the
 * old key and replacing the key of each, while the node's other children are left alone.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/ChildKeyRenameRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <string>

namespace Veltor::Common {

std::string ChildKeyRenameRule::Name() const { return "Crate spawners renamed"; }
std::string ChildKeyRenameRule::Description() const {
    return "Renames the crate spawners of entity rules to crate drops.";
}

Generator<std::string> ChildKeyRenameRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* child : MigrationNodeOps::ChildrenWithKey(node, std::string(OldKey), true, true))
        MigrationNodeOps::ReplaceKey(*child, NewKey, true, true);
    // No message is yielded, so this co_return is what makes the function a coroutine that can
    // return a Generator.
    co_return;
}

const TypeInfo& ChildKeyRenameRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ChildKeyRenameRule>("ChildKeyRenameRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
