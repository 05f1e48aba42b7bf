#pragma once

// Demolitions name their cursor and say how it is chosen: a demolition's
// mine cursor becomes its cursor name with the mode "MineCursor", and an
// emptied mine cursor the mode "None". A demolition whose merged form has no
// mine cursor at all gets the default cursor name with the mine cursor mode;
// the hook records those before the entity rule pass, and the first one met
// in an entity rule ends that entity rule's pass.
//
// The records belong to the content they were made from and are dropped
// when a run starts over another content.

#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/ResolvedEntityRulesHook.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Common {

class PropertyToModePairRule final : public MigrationRule, public ResolvedEntityRulesHook {
public:
    static constexpr std::string_view EntryKey = "Demolition";
    // The same text as the first cursor the minelayers lost.
    static constexpr std::string_view OldKey = "MineCursor";
    static constexpr std::string_view ValueKey = "CursorName";
    static constexpr std::string_view ModeKey = "CursorMode";
    static constexpr std::string_view DefaultValue = "default";
    static constexpr std::string_view EmptyMode = "None";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> BeforeMigration(ContentContext& content) override;
    Generator<std::string> BeforeResolvedEntityRules(ContentContext& content,
                                                     std::vector<MutableTextEntry>& merged) override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    MigrationContentIdentity content_;
    // (entity rule, entry) of the entries whose merged form lacks the cursor.
    std::vector<std::pair<std::string, std::string>> childrenLackingProperty_;
};

} // namespace Veltor::Common
