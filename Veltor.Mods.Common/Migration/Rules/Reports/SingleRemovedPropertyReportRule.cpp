/*
 * Deletes one setting from the voiced entries of each entity rule and gathers the places for a
 * single message after the run. The list is the only link between the two hooks: what the first
 * records, the second reports.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/SingleRemovedPropertyReportRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

namespace Veltor::Common {

std::string SingleRemovedPropertyReportRule::Name() const { return "Remove the volume of voiced entries"; }
std::string SingleRemovedPropertyReportRule::Description() const {
    return "Removes the volume of voiced entries, which the sound settings set now.";
}

Generator<std::string> SingleRemovedPropertyReportRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // Only a deletion that found something is recorded, so an entry without a volume passes
    // silently. An entity rule with two voiced entries that both had one gives two lines, each
    // naming its own entry.
    for (MutableTextEntry* voiced : MigrationNodeOps::ChildrenWithKey(node, "Voiced", true, true))
        if (MigrationNodeOps::DeleteChildrenByKey(*voiced, "Volume", true, true) > 0)
            locationLines_.push_back(MigrationReportText::ChildLocation(node, *voiced));
    co_return;
}

Generator<std::string> SingleRemovedPropertyReportRule::AfterMigration(ContentContext&) {
    // The head already tells the user what to do, so the report goes out unchanged, and not at all
    // when no volume was found.
    if (std::optional<std::string> report = MigrationReportText::TakePlaceList(
            "These voiced entries lost their volume; set it in the sound settings if it mattered:\n", locationLines_))
        co_yield *report;
}

const TypeInfo& SingleRemovedPropertyReportRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SingleRemovedPropertyReportRule>("SingleRemovedPropertyReportRule")
                                      .Base<MigrationRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
