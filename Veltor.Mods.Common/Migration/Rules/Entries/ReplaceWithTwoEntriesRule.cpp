/*
 * Swaps the cloaking entries of an entity rule for a pair of empty entries. The settings inside
 * the old entries are not carried over.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/ReplaceWithTwoEntriesRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string ReplaceWithTwoEntriesRule::Name() const { return "Split cloaking into concealment and its toggle"; }
std::string ReplaceWithTwoEntriesRule::Description() const {
    return "Replaces the cloaking entries by a concealment entry and a concealment toggle.";
}

Generator<std::string> ReplaceWithTwoEntriesRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The count of deleted entries decides: three cloaking entries still give one pair, and none
    // gives nothing. That also keeps a second pass from adding another pair, since the first has
    // removed the cloaking entries.
    if (MigrationNodeOps::DeleteChildrenByKey(node, RemovedKey, true, true) > 0) {
        MigrationNodeOps::AppendChild(node, MutableTextEntry(SharedText(FirstKey), SharedText(""), SharedText()));
        MigrationNodeOps::AppendChild(node, MutableTextEntry(SharedText(SecondKey), SharedText(""), SharedText()));
    }
    co_return;
}

const TypeInfo& ReplaceWithTwoEntriesRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ReplaceWithTwoEntriesRule>("ReplaceWithTwoEntriesRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
