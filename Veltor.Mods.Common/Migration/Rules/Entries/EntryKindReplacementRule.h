#pragma once

// Deploying into another entity became a transformation: every deploy entry
// of an entity rule is rewritten into a transformation entry (its target,
// time and pause, sound and cursor renamed or given their old defaults, the
// new switches and voice added). A deploy that did not keep its facing needs
// the deployed condition, so the rule asks for it and gives the entity rule
// one entry that grants it; a deploy that turned to a facing of its own is
// also listed after the run, grouped by entity rule and file in the order
// they were first met, since the transformation always turns to the
// default.
//
// Every deploy time of an entity rule is read before the first entry is
// rewritten: one that is no integer raises with the entity rule as it was.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class EntryKindReplacementRule final : public MigrationRule {
public:
    static constexpr std::string_view OldKind = "DeployTransform";
    static constexpr std::string_view NewKind = "Transforms";
    static constexpr std::string_view CompanionKey = "GrantOnDeploy";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    OrderedMap<std::string, std::vector<std::string>> entriesByLocation_;
};

} // namespace Veltor::Common
