/*
 * Renames one setting inside two kinds of entity rule entries, looking up the entries of the first
 * kind and then those of the second and renaming their children.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/TwoKindPropertyRenameRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string TwoKindPropertyRenameRule::Name() const { return "Turn rate as turn speed"; }
std::string TwoKindPropertyRenameRule::Description() const {
    return "Renames the turn rate of mobile and aircraft entries to turn speed.";
}

Generator<std::string> TwoKindPropertyRenameRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // ROT: 5 under Mobile becomes TurnSpeed: 5, while ROT under an entry with another key, or
    // directly under the entity rule, is not reached.
    for (std::string_view kind : {FirstKey, SecondKey})
        for (MutableTextEntry* entry : MigrationNodeOps::ChildrenWithKey(node, std::string(kind), true, true))
            MigrationNodeOps::ReplaceChildKeys(*entry, OldKey, NewKey, true, true);
    co_return;
}

const TypeInfo& TwoKindPropertyRenameRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TwoKindPropertyRenameRule>("TwoKindPropertyRenameRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
