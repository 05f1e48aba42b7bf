/*
 * Collects the names of qualifying entity rules into one list property and appends it to classic
 * production queues that lack it. BeforeResolvedEntityRules makes the property, so it has to run
 * before MigrateEntityRuleNode can use it. An empty preparedProperty_ means that no list has been
 * made for the current content, and propertyAdded_ tells AfterMigration whether there is anything
 * to report.
 */
#include "Veltor.Mods.Common/Migration/Rules/Derived/DerivedNameListRule.h"

#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <string>

namespace Veltor::Common {

namespace {

bool IsAnyOfDerivedKeys(const MutableTextEntry& entry, std::span<const std::string_view> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](std::string_view key) { return MigrationNodeOps::KeyEquals(entry, key, true, false); });
}

} // namespace

std::string DerivedNameListRule::Name() const { return "The units of classic production queues"; }
std::string DerivedNameListRule::Description() const {
    return "Gives classic production queues the list of the buildable units that move and act.";
}

Generator<std::string> DerivedNameListRule::BeforeMigration(ContentContext& content) {
    // When Enter reports no new content, the list made earlier stays in use.
    if (content_.Enter(content)) {
        preparedProperty_.reset();
        propertyAdded_ = false;
    }
    co_return;
}

Generator<std::string> DerivedNameListRule::BeforeResolvedEntityRules(ContentContext&,
                                                                      std::vector<MutableTextEntry>& merged) {
    std::vector<std::string> names;
    for (const MutableTextEntry& definition : merged) {
        // Entries without a key have no name to list.
        if (!definition.Key || definition.Key.View().starts_with('^')) continue;
        bool buildable = false;
        bool moves = false;
        bool acts = false;
        for (const MutableTextEntry& entry : definition.Node.Children) {
            // An entry that carries a removal mark takes something away, so it must not count as
            // having it.
            if (!entry.Key || MigrationNodeOps::HasRemovalMark(entry)) continue;
            if (MigrationNodeOps::KeyEquals(entry, BuildableKey, true, false))
                buildable = true;
            else if (IsAnyOfDerivedKeys(entry, MoverKeys))
                moves = true;
            else if (IsAnyOfDerivedKeys(entry, ActionKeys))
                acts = true;
        }
        // Lowered before the search, so that keys differing only in case give one name. Example:
        // Buildable, Mobile and Cargo put a rule on the list, while Buildable and Mobile without
        // an action key do not.
        std::string name = ToLowerInvariant(definition.Key.View());
        if (buildable && moves && acts && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    // This replaces the property of an earlier pass. It is set even if no name qualified, so an
    // empty list still counts as made.
    preparedProperty_.emplace(SharedText(ListKey), SharedText(TypedObjectSaver::FormatValueAsText(names)),
                              SharedText());
    co_return;
}

Generator<std::string> DerivedNameListRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* queue : MigrationNodeOps::ChildrenWithKey(node, std::string(QueueKey), true, false)) {
        if (!preparedProperty_) {
            WriteLogLine("migration", fmt::format("{}: no unit list was made before '{}'; it is left alone.", Name(),
                                                  node.Key.View()));
            // One log line is enough for a node, however many queues it has.
            break;
        }
        // A list that is already there is kept as it stands, not merged with the new one.
        if (MigrationNodeOps::LastChildWithKey(*queue, ListKey, false) != nullptr) continue;
        MigrationNodeOps::AppendChild(*queue, *preparedProperty_);
        propertyAdded_ = true;
    }
    co_return;
}

Generator<std::string> DerivedNameListRule::AfterMigration(ContentContext&) {
    if (propertyAdded_)
        co_yield std::string(
            "Classic production queues were given the list of the units they produce; check that it holds "
            "what each queue should offer.");
    // Cleared so that a further run over the same content reports only its own additions.
    propertyAdded_ = false;
}

// The type description is made on the first call, and later calls return the same one.
const TypeInfo& DerivedNameListRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DerivedNameListRule>("DerivedNameListRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
