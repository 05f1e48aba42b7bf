/*
 * Deletes one setting from entity rule entries and remembers which rules lost it.
 * MigrateEntityRuleNode collects a location per changed node in locationLines_, and AfterMigration
 * turns the collected lines into one report, so it has to run on the same object after the nodes
 * have been visited.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/DefinitionPropertyRemovalReportRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

namespace Veltor::Common {

std::string DefinitionPropertyRemovalReportRule::Name() const { return "Remove the selection priorities"; }
std::string DefinitionPropertyRemovalReportRule::Description() const {
    return "Removes the priority of selectable entries, which the game works out now.";
}

Generator<std::string> DefinitionPropertyRemovalReportRule::MigrateEntityRuleNode(ContentContext&,
                                                                                  MutableTextEntry& node) {
    bool removed = false;
    // The deletion stands left of the || so that it runs for each entry; with removed first,
    // short-circuiting would skip the deletions after the first hit.
    for (MutableTextEntry* selectable : MigrationNodeOps::ChildrenWithKey(node, "Selectable", true, true))
        removed = MigrationNodeOps::DeleteChildrenByKey(*selectable, "Priority", true, true) > 0 || removed;
    if (removed) locationLines_.push_back(MigrationReportText::DefinitionLocation(node));
    co_return;
}

Generator<std::string> DefinitionPropertyRemovalReportRule::AfterMigration(ContentContext&) {
    // Without a text from TakePlaceList nothing is yielded.
    if (std::optional<std::string> report =
            MigrationReportText::TakePlaceList("These entity rules lost their selection priority:\n", locationLines_))
        co_yield *report;
}

const TypeInfo& DefinitionPropertyRemovalReportRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<DefinitionPropertyRemovalReportRule>("DefinitionPropertyRemovalReportRule")
            .Base<MigrationRule>()
            .Creatable();
    return info;
}

} // namespace Veltor::Common
