/*
 * Applies two key renames to the children of an entity rule node, through a static helper that
 * takes its keys as arguments, so that SecondChildRenamePairRule can run the same two steps on
 * sequence nodes.
 */
#include "Veltor.Mods.Common/Migration/Rules/Renames/ChildRenamePairRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string ChildRenamePairRule::Name() const { return "Guard and harvester entries renamed"; }
std::string ChildRenamePairRule::Description() const {
    return "Renames guard entries to escorts and harvesters to gatherers.";
}

void ChildRenamePairRule::RenamePair(MutableTextEntry& node, std::string_view firstOld, std::string_view firstNew,
                                     std::string_view secondOld, std::string_view secondNew) {
    MigrationNodeOps::ReplaceChildKeys(node, firstOld, firstNew, true, true);
    // The second rename sees the result of the first, so the pairs cannot swap two names: with a
    // to b and then b to a, both end up as a.
    MigrationNodeOps::ReplaceChildKeys(node, secondOld, secondNew, true, true);
}

Generator<std::string> ChildRenamePairRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    RenamePair(node, FirstOldKey, FirstNewKey, SecondOldKey, SecondNewKey);
    co_return;
}

const TypeInfo& ChildRenamePairRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ChildRenamePairRule>("ChildRenamePairRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
