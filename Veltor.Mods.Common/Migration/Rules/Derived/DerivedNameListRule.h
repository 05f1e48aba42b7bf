#pragma once

// Classic production queues say which units they produce now. Over the merged
// entity rules (before the entity rule pass) the rule lists, in lower case
// and once each, the concrete (not '^') entity rules that are buildable,
// move and do something; it then gives that list to every production queue
// that has none, and says after the run that it did.
//
// Each queue gets its own copy of the list. The list belongs to the content
// it was made from: a run over another content starts without one, and an
// entity rule met before any list was made is left alone with a log line.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/ResolvedEntityRulesHook.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class DerivedNameListRule final : public MigrationRule, public ResolvedEntityRulesHook {
public:
    // What the lists look for: an entry of each kind, or of one of each set.
    static constexpr std::string_view BuildableKey = "Buildable";
    static constexpr std::array<std::string_view, 3> MoverKeys = {"Mobile", "Aircraft", "Submarine"};
    static constexpr std::array<std::string_view, 11> ActionKeys = {
        "Armament", "AttackTurreted", "AttackFrontal", "AttackOmni", "AttackCharged", "Cargo",
        "Gatherer", "Repairs",        "Harvester",     "Minelayer",  "Transforms"};
    static constexpr std::string_view QueueKey = "ClassicProductionQueue";
    static constexpr std::string_view ListKey = "Produces";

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
    std::optional<MutableTextEntry> preparedProperty_;
    bool propertyAdded_ = false;
};

} // namespace Veltor::Common
