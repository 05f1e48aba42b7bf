/*
 * Sorts the merged entity rules into two name lists and hands both to radar entries.
 * BeforeResolvedEntityRules has to run before MigrateEntityRuleNode, because it builds the two
 * ready-made properties that the latter appends. Those properties and the prepared_ flag last
 * until BeforeMigration enters another content, while propertyAdded_ carries the news of an edit
 * to AfterMigration.
 */
#include "Veltor.Mods.Common/Migration/Rules/Derived/DerivedNameListPairRule.h"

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

bool IsAnyOfPairKeys(const MutableTextEntry& entry, std::span<const std::string_view> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](std::string_view key) { return MigrationNodeOps::KeyEquals(entry, key, true, false); });
}

void AddNameOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

} // namespace

std::string DerivedNameListPairRule::Name() const { return "The armed and hidden units of radars"; }
std::string DerivedNameListPairRule::Description() const {
    return "Gives radars the lists of the units they show as armed and as hidden.";
}

Generator<std::string> DerivedNameListPairRule::BeforeMigration(ContentContext& content) {
    // When Enter reports no new content, the lists made earlier stay in use.
    if (content_.Enter(content)) {
        preparedProperties_.clear();
        prepared_ = false;
        propertyAdded_ = false;
    }
    co_return;
}

Generator<std::string> DerivedNameListPairRule::BeforeResolvedEntityRules(ContentContext&,
                                                                          std::vector<MutableTextEntry>& merged) {
    std::vector<std::string> armed;
    std::vector<std::string> hidden;
    for (const MutableTextEntry& definition : merged) {
        if (!definition.Key || definition.Key.View().starts_with('^')) continue;
        // Example: Buildable, Health and Mobile alone make a unit hidden. With Selectable and
        // Armament added it is in both lists, and a Structure entry then takes it out of the
        // hidden one unless it also has Cloak.
        bool buildable = false, selectable = false, health = false, conceals = false, moves = false, structure = false,
             acts = false;
        // The first test that holds decides for an entry.
        for (const MutableTextEntry& entry : definition.Node.Children) {
            // An entry that carries a removal mark takes something away, so it must not count as
            // having it.
            if (!entry.Key || MigrationNodeOps::HasRemovalMark(entry)) continue;
            if (MigrationNodeOps::KeyEquals(entry, BuildableKey, true, false))
                buildable = true;
            else if (MigrationNodeOps::KeyEquals(entry, SelectableKey, true, false))
                selectable = true;
            else if (MigrationNodeOps::KeyEquals(entry, HealthKey, true, false))
                health = true;
            else if (IsAnyOfPairKeys(entry, ConcealingKeys))
                conceals = true;
            else if (IsAnyOfPairKeys(entry, MoverKeys))
                moves = true;
            else if (IsAnyOfPairKeys(entry, StructureKeys))
                structure = true;
            else if (IsAnyOfPairKeys(entry, ActionKeys))
                acts = true;
        }
        // Lowered before the lists are searched, so that keys differing only in case give one
        // name.
        const std::string name = ToLowerInvariant(definition.Key.View());
        if (buildable && selectable && health && acts) AddNameOnce(armed, name);
        if (health && buildable && (conceals || (moves && !structure))) AddNameOnce(hidden, name);
    }
    // Emptied first, or a second pass over the same content would leave two pairs of lists.
    preparedProperties_.clear();
    preparedProperties_.emplace_back(SharedText(ArmedListKey), SharedText(TypedObjectSaver::FormatValueAsText(armed)),
                                     SharedText());
    preparedProperties_.emplace_back(SharedText(HiddenListKey), SharedText(TypedObjectSaver::FormatValueAsText(hidden)),
                                     SharedText());
    // A flag of its own records that the pass ran; lists without a single name count as prepared
    // too.
    prepared_ = true;
    co_return;
}

Generator<std::string> DerivedNameListPairRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* radar : MigrationNodeOps::ChildrenWithKey(node, std::string(RadarKey), true, false)) {
        if (!prepared_) {
            WriteLogLine("migration", fmt::format("{}: no unit lists were made before '{}'; it is left alone.", Name(),
                                                  node.Key.View()));
            // One log line is enough for a node, however many radar entries it has.
            break;
        }
        for (const MutableTextEntry& property : preparedProperties_) {
            // Each list is checked by itself: a radar that already has ArmedUnits still gets
            // HiddenUnits.
            if (MigrationNodeOps::LastChildWithKey(*radar, property.Key.View(), false) != nullptr) continue;
            MigrationNodeOps::AppendChild(*radar, property);
            propertyAdded_ = true;
        }
    }
    co_return;
}

Generator<std::string> DerivedNameListPairRule::AfterMigration(ContentContext&) {
    if (propertyAdded_)
        co_yield std::string("Radars were given the lists of the units they show as armed and as hidden; check them.");
    // Cleared so that a further run over the same content reports only its own additions.
    propertyAdded_ = false;
}

// The type description is made on the first call, and later calls return the same one.
const TypeInfo& DerivedNameListPairRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DerivedNameListPairRule>("DerivedNameListPairRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
