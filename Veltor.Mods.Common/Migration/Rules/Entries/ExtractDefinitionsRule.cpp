/*
 * Gathers upgrades over a whole migration run and reports them at its end. Each entity rule passed
 * to MigrateEntityRuleNode has its upgrade entries copied into three collector trees and then
 * deleted, and AfterMigration prints the collectors as text. BeforeMigration has to come first in
 * each run, because it empties the collectors that the other two methods share. An upgrade without
 * a name enters no collector and is reported while the entity rules are still being visited.
 */
#include "Veltor.Mods.Common/Migration/Rules/Entries/ExtractDefinitionsRule.h"

#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/MigrationRunner.h"

#include <fmt/format.h>

#include <array>

namespace Veltor::Common {

namespace {

constexpr std::array<std::string_view, 3> UpgradeCostKeys = {"Cost", "BuildTime", "Icon"};
// The second is the key maps give their sequences section.
constexpr std::array<std::string_view, 4> UpgradeLookKeys = {"Palette", MigrationRunner::MapSequencesKey, "Image",
                                                             "Sound"};
constexpr std::array<std::string_view, 2> UpgradeQueueHolders = {"Buildable", "Tooltip"};
constexpr std::string_view UpgradeQueueKey = "UpgradeQueue";

// The node is printed under the given key, with line breaks between the lines and none after the
// last, so callers can put a heading in front.
std::string UpgradeTextLines(const MutableTextNode& node, std::string_view key) {
    return fmt::format("{}", fmt::join(MutableEntryTextLines(node, SharedText(key), SharedText()), "\n"));
}

} // namespace

std::string ExtractDefinitionsRule::Name() const { return "Upgrades as definitions of their own"; }
std::string ExtractDefinitionsRule::Description() const {
    return "Takes the upgrade entries of entity rules apart into upgrade definitions and their appearances.";
}

Generator<std::string> ExtractDefinitionsRule::BeforeMigration(ContentContext&) {
    definitions_ = MutableTextNode(SharedText(""));
    appearances_ = MutableTextNode(SharedText(""));
    descriptions_ = MutableTextNode(SharedText(""));
    co_return;
}

Generator<std::string> ExtractDefinitionsRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The pointers lead into the children of the node, so nothing is deleted from it until the
    // loop is over.
    for (MutableTextEntry* upgrade : MigrationNodeOps::ChildrenWithKey(node, std::string(TriggerKey), true, true)) {
        const MutableTextEntry* name = MigrationNodeOps::LastChildWithKey(*upgrade, NameKey, true);
        if (name == nullptr) {
            // This text is the last trace of the upgrade, since the deletion after the loop takes
            // the nameless entries along with the named ones.
            co_yield "An upgrade without a name was removed; add it again by hand:\n" +
                UpgradeTextLines(upgrade->Node, upgrade->Key.View());
            continue;
        }
        const SharedText definitionName = name->Node.Value;
        MutableTextEntry cost(definitionName, SharedText(DefinitionValue), SharedText());
        MutableTextEntry look(definitionName, SharedText(DefinitionValue), SharedText());
        // Copies: the upgrade entry and all it holds go below.
        if (const MutableTextEntry* needed = MigrationNodeOps::LastChildWithKey(*upgrade, TriggerKey, true)) {
            // An upgrade inside an upgrade is the one it needs. The copy in cost is renamed at
            // once, before further appends could move it.
            MutableTextEntry& moved = MigrationNodeOps::AppendChild(cost, *needed);
            MigrationNodeOps::ReplaceKey(moved, NeededKey, true, true);
        }
        // The last child of each key counts: with Cost 100 and then Cost 200, the definition gets
        // 200. A missing key is skipped.
        for (std::string_view key : UpgradeCostKeys)
            if (const MutableTextEntry* found = MigrationNodeOps::LastChildWithKey(*upgrade, key, true))
                MigrationNodeOps::AppendChild(cost, *found);
        if (const MutableTextEntry* text = MigrationNodeOps::LastChildWithKey(*upgrade, ValueKey, true))
            descriptions_.Children.emplace_back(definitionName, text->Node.Value, SharedText());
        for (std::string_view key : UpgradeLookKeys)
            if (const MutableTextEntry* found = MigrationNodeOps::LastChildWithKey(*upgrade, key, true))
                MigrationNodeOps::AppendChild(look, *found);
        // Both are added even when no setting was found for them, so the two collectors keep the
        // same length and AfterMigration can test one for both.
        definitions_.Children.push_back(std::move(cost));
        appearances_.Children.push_back(std::move(look));
    }
    MigrationNodeOps::DeleteChildrenByKey(node, TriggerKey, true, true);
    // This runs for entity rules without upgrades too; the holders stay and lose just their
    // queues.
    for (std::string_view holder : UpgradeQueueHolders)
        for (MutableTextEntry* entry : MigrationNodeOps::ChildrenWithKey(node, std::string(holder), true, true))
            MigrationNodeOps::DeleteChildrenByKey(*entry, UpgradeQueueKey, true, true);
}

Generator<std::string> ExtractDefinitionsRule::AfterMigration(ContentContext&) {
    if (!definitions_.Children.empty()) {
        co_yield "Add these upgrade definitions to the entity rules:\n" +
            UpgradeTextLines(definitions_, DefinitionsKey);
        co_yield "Add these upgrade appearances to the sequences:\n" + UpgradeTextLines(appearances_, DefinitionsKey);
    }
    // Tested apart from the definitions, since an upgrade may have no description.
    if (!descriptions_.Children.empty())
        co_yield "Add these upgrade descriptions to the messages:\n" + UpgradeTextLines(descriptions_, DescriptionsKey);
    if (!definitions_.Children.empty())
        co_yield std::string("Each entity rule that offered an upgrade now has to name its definition.");
}

const TypeInfo& ExtractDefinitionsRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ExtractDefinitionsRule>("ExtractDefinitionsRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
