/*
 * Combines a deletion, a message limited by a flag, and a rename that runs whether or not anything
 * was deleted. The flag outlives the single entity rule and is reset at the start of a run over
 * another content, so BeforeMigration has to come before the entity rules.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovedEntryNoticeRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

namespace Veltor::Common {

std::string RemovedEntryNoticeRule::Name() const { return "Shroud renderers removed"; }
std::string RemovedEntryNoticeRule::Description() const {
    return "Removes the shroud renderers of entity rules and renames the debug renderer.";
}

Generator<std::string> RemovedEntryNoticeRule::BeforeMigration(ContentContext& content) {
    if (content_.Enter(content)) noticeGiven_ = false;
    co_return;
}

Generator<std::string> RemovedEntryNoticeRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The deletion stands first in the condition so that it still runs for later entity rules,
    // after the notice was given.
    if (MigrationNodeOps::DeleteChildrenByKey(node, RemovedKey, true, true) > 0 && !noticeGiven_) {
        noticeGiven_ = true;
        co_yield std::string(Notice);
    }
    MigrationNodeOps::ReplaceChildKeys(node, OldKey, NewKey, true, true);
}

const TypeInfo& RemovedEntryNoticeRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RemovedEntryNoticeRule>("RemovedEntryNoticeRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
