#pragma once

// Radars say which units they show as armed and which as hidden now. Over
// the merged entity rules (before the entity rule pass) the rule lists, in
// lower case and once each, the concrete (not '^') entity rules that are
// buildable, selectable, have health and do something (the armed ones), and
// those that are buildable, have health and either conceal themselves or
// move without being structures (the hidden ones); it then gives each list
// to every radar entry that lacks it, and says after the run that it did.
//
// Each radar gets its own copies. The lists belong to the content they were
// made from: a run over another content starts without them, and an entity
// rule met before any were made is left alone with a log line.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/ResolvedEntityRulesHook.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class DerivedNameListPairRule final : public MigrationRule, public ResolvedEntityRulesHook {
public:
    // What the lists look for: an entry of each kind, or of one of each set.
    static constexpr std::string_view BuildableKey = "Buildable";
    static constexpr std::array<std::string_view, 3> MoverKeys = {"Mobile", "Aircraft", "Submarine"};
    static constexpr std::array<std::string_view, 11> ActionKeys = {
        "Armament", "AttackTurreted", "AttackFrontal", "AttackOmni", "AttackCharged", "Cargo",
        "Gatherer", "Repairs",        "Harvester",     "Minelayer",  "Transforms"};
    static constexpr std::string_view SelectableKey = "Selectable";
    static constexpr std::string_view HealthKey = "Health";
    static constexpr std::array<std::string_view, 2> ConcealingKeys = {"Cloak", "Concealment"};
    static constexpr std::array<std::string_view, 2> StructureKeys = {"Structure", "Wall"};
    static constexpr std::string_view RadarKey = "Radar";
    static constexpr std::string_view ArmedListKey = "ArmedUnits";
    static constexpr std::string_view HiddenListKey = "HiddenUnits";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> BeforeMigration(ContentContext& content) override;
    Generator<std::string> BeforeResolvedEntityRules(ContentContext& content,
                                                     std::vector<MutableTextEntry>& merged) override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    MigrationContentIdentity content_;
    std::vector<MutableTextEntry> preparedProperties_;
    bool prepared_ = false;
    bool propertyAdded_ = false;
};

} // namespace Veltor::Common
