/*
 * Changes sprite renderer entries in place and just notes the voxel ones, whose locations gather
 * in locationLines_ until AfterMigration yields them as one report. The sprite renderers add
 * nothing to that list.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/EntryRenameWithReportRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

namespace Veltor::Common {

std::string EntryRenameWithReportRule::Name() const { return "Sprite renderers as body renderers"; }
std::string EntryRenameWithReportRule::Description() const {
    return "Renames the sprite renderers to body renderers with a scale, and lists the voxel renderers.";
}

Generator<std::string> EntryRenameWithReportRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* renderer : MigrationNodeOps::ChildrenWithKey(node, "RenderSprites", true, true)) {
        // Renaming the key also keeps a second run from adding a second scale, since RenderSprites
        // is no longer found.
        MigrationNodeOps::ReplaceKey(*renderer, "RenderBody", true, true);
        MigrationNodeOps::AppendChild(*renderer, MutableTextEntry(SharedText("Scale"), SharedText("1"), SharedText()));
    }
    // One line is added per voxel entry, so an entity rule with two of them adds two lines.
    for (MutableTextEntry* voxels : MigrationNodeOps::ChildrenWithKey(node, "RenderVoxels", true, true))
        locationLines_.push_back(MigrationReportText::ChildLocation(node, *voxels));
    co_return;
}

// The co_yield makes this a coroutine even when it yields nothing, so no co_return is needed.
Generator<std::string> EntryRenameWithReportRule::AfterMigration(ContentContext&) {
    if (std::optional<std::string> report = MigrationReportText::TakePlaceList(
            "Sprite renderers got a scale of 1; these voxel renderers may need one too:\n", locationLines_))
        co_yield *report;
}

const TypeInfo& EntryRenameWithReportRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<EntryRenameWithReportRule>("EntryRenameWithReportRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
