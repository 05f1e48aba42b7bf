#pragma once

// Upgrades used to be written inside the entity rule that offers them; they
// are definitions of their own now, one in the entity rules (cost, build
// time, icon and the upgrade it needs) and one for its appearance (palette,
// sequences, image, sound), named after the upgrade's name. The rule takes
// every upgrade entry apart into copies of those settings, removes the
// upgrade entries, clears the old upgrade queues of buildables and tooltips,
// and, since it cannot tell which files the new definitions belong in, says
// them after the run as data-tree text to paste, with the descriptions for
// the messages. An upgrade without a name is said at once and removed.
//
// The collectors are renewed by BeforeMigration, so every run (the mod's,
// then each map's) says only what it took apart itself.

#include "Veltor.Game/DataTree/MutableTextEntry.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string_view>

namespace Veltor::Common {

class ExtractDefinitionsRule final : public MigrationRule {
public:
    static constexpr std::string_view TriggerKey = "Upgrade";
    static constexpr std::string_view NameKey = "Name";
    static constexpr std::string_view NeededKey = "Prerequisite";
    static constexpr std::string_view ValueKey = "Description";
    static constexpr std::string_view DefinitionValue = "^UpgradeBase";
    static constexpr std::string_view DefinitionsKey = "Upgrades";
    static constexpr std::string_view DescriptionsKey = "Descriptions";

    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> BeforeMigration(ContentContext& content) override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    MutableTextNode definitions_;
    MutableTextNode appearances_;
    MutableTextNode descriptions_;
};

} // namespace Veltor::Common
