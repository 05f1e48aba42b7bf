#pragma once

// Sprite renderers are body renderers now and say their scale: each is
// renamed (suffix and removal mark kept) and gets a scale of 1. Voxel
// renderers stay as they are but may need a scale too, so the rule lists
// them after the run.

#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include <string>
#include <vector>

namespace Veltor::Common {

class EntryRenameWithReportRule final : public MigrationRule {
public:
    std::string Name() const override;
    std::string Description() const override;
    Generator<std::string> MigrateEntityRuleNode(ContentContext& content, MutableTextEntry& node) override;
    Generator<std::string> AfterMigration(ContentContext& content) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string> locationLines_;
};

} // namespace Veltor::Common
