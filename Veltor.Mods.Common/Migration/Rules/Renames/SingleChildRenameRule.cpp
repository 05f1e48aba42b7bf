/*
 * Renames the matching children of an entity rule node with a single ReplaceChildKeys call, which
 * needs no loop here because the search and the replacement are both left to it.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/SingleChildRenameRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string SingleChildRenameRule::Name() const { return "Production exits renamed"; }
std::string SingleChildRenameRule::Description() const {
    return "Renames the production exits of entity rules to exits.";
}

Generator<std::string> SingleChildRenameRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    MigrationNodeOps::ReplaceChildKeys(node, OldKey, NewKey, true, true);
    co_return;
}

const TypeInfo& SingleChildRenameRule::StaticType() {
    // The description is built on the first call, because info is a local static; later calls,
    // Type() included, get the same reference.
    static const TypeInfo& info =
        TypeInfo::Describe<SingleChildRenameRule>("SingleChildRenameRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
