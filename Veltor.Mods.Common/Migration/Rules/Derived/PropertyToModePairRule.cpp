/*
 * Replaces the single cursor child of a demolition entry with a name child and a mode child, in
 * two passes that share one list of key pairs. The hook over the merged definitions fills the
 * list, and the pass over entity rules consults it before it looks at the entry itself.
 * BeforeMigration has to run ahead of both, because it decides whether records from an earlier run
 * still apply.
 */
#include "Veltor.Mods.Common/Migration/Rules/Derived/PropertyToModePairRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <algorithm>

namespace Veltor::Common {

std::string PropertyToModePairRule::Name() const { return "Demolition cursor modes"; }
std::string PropertyToModePairRule::Description() const {
    return "Turns the mine cursor of demolitions into a cursor name and a cursor mode.";
}

Generator<std::string> PropertyToModePairRule::BeforeMigration(ContentContext& content) {
    if (content_.Enter(content)) childrenLackingProperty_.clear();
    co_return;
}

Generator<std::string> PropertyToModePairRule::BeforeResolvedEntityRules(ContentContext&,
                                                                         std::vector<MutableTextEntry>& merged) {
    // A cursor that carries a removal mark does not count, so an entry with nothing but a marked
    // one is recorded as lacking. The keys are copied into strings, so the records do not depend
    // on the merged entries staying alive.
    for (MutableTextEntry& definition : merged)
        for (MutableTextEntry* entry : MigrationNodeOps::ChildrenWithKey(definition, std::string(EntryKey), true, true))
            if (MigrationNodeOps::LastChildWithKey(*entry, OldKey, false) == nullptr)
                childrenLackingProperty_.emplace_back(std::string(definition.Key.View()),
                                                      std::string(entry->Key.View()));
    co_return;
}

Generator<std::string> PropertyToModePairRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* entry : MigrationNodeOps::ChildrenWithKey(node, std::string(EntryKey), true, true)) {
        const std::pair<std::string_view, std::string_view> pair{node.Key.View(), entry->Key.View()};
        const bool lacking =
            std::any_of(childrenLackingProperty_.begin(), childrenLackingProperty_.end(), [&](const auto& recorded) {
                // Both keys are compared as exact text, including case.
                return recorded.first == pair.first && recorded.second == pair.second;
            });
        if (lacking) {
            MigrationNodeOps::AppendValueChild(*entry, ValueKey, std::string(DefaultValue));
            MigrationNodeOps::AppendValueChild(*entry, ModeKey, std::string(OldKey));
            co_return;
        }
        MutableTextEntry* cursor = MigrationNodeOps::LastChildWithKey(*entry, OldKey, false);
        // An entry that was not recorded may get its cursor from elsewhere in its merged form, so
        // there is nothing to rewrite here.
        if (cursor == nullptr) continue;
        if (!cursor->Node.Value.IsNullOrEmpty()) {
            MigrationNodeOps::ReplaceKey(*cursor, ValueKey, true, true);
            MigrationNodeOps::AppendValueChild(*entry, ModeKey, std::string(OldKey));
        } else {
            MigrationNodeOps::DeleteChild(*entry, cursor);
            MigrationNodeOps::AppendValueChild(*entry, ModeKey, std::string(EmptyMode));
        }
    }
}

const TypeInfo& PropertyToModePairRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PropertyToModePairRule>("PropertyToModePairRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
