/*
 * Strips entries from entity rules and weapons as the run visits them, and holds back its message
 * until the run is over. Each armament met puts the location of its entity rule into a shared
 * ordered map, which the closing step turns into one message and then empties. Weapons lose their
 * sounds without being recorded, so a run that changed weapons alone reports nothing.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/PropertyPairRemovalReportRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

#include <vector>

namespace Veltor::Common {

std::string PropertyPairRemovalReportRule::Name() const { return "Remove the cursors of armaments"; }
std::string PropertyPairRemovalReportRule::Description() const {
    return "Removes the out-of-ammunition and forced-fire cursors of armaments and the report sounds of weapons.";
}

Generator<std::string> PropertyPairRemovalReportRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* armament : MigrationNodeOps::ChildrenWithKey(node, "Armament", true, true)) {
        MigrationNodeOps::DeleteChildrenByKey(*armament, "OutOfAmmoCursor", true, true);
        MigrationNodeOps::DeleteChildrenByKey(*armament, "ForceCursor", true, true);
        // Listed whether or not it had a cursor: its cursors are the attack's now.
        std::string line = MigrationReportText::DefinitionLocation(node);
        // The text names the entity rule, not the armament, so an entity rule with three armaments
        // builds the same line three times and keeps one. Only the key counts; the stored value is
        // true throughout.
        if (!locationLineSet_.Contains(line)) locationLineSet_.Add(std::move(line), true);
    }
    co_return;
}

Generator<std::string> PropertyPairRemovalReportRule::MigrateWeaponNode(ContentContext&, MutableTextEntry& node) {
    // Deletes from the children of each entry, not from the list being walked, so the loop stays
    // valid.
    for (MutableTextEntry& entry : node.Node.Children)
        MigrationNodeOps::DeleteChildrenByKey(entry, "Report", true, true);
    co_return;
}

Generator<std::string> PropertyPairRemovalReportRule::AfterMigration(ContentContext&) {
    if (!locationLineSet_.Empty()) {
        std::vector<std::string> lines;
        for (const auto& [line, present] : locationLineSet_) lines.push_back(line);
        co_yield "The armaments of these entity rules use their attack's cursors now:\n" +
            MigrationNodeOps::FormatMigrationMessages(lines, 0, MigrationReportText::Bullet);
    }
    // Reached once the caller resumes after the message; without it the next run would list these
    // places again.
    locationLineSet_.Clear();
}

const TypeInfo& PropertyPairRemovalReportRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PropertyPairRemovalReportRule>("PropertyPairRemovalReportRule")
                                      .Base<MigrationRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
