/*
 * Reports while it works instead of at the end: each deletion that finds something is followed
 * directly by its message, so the rule keeps no state between entity rules and needs no closing
 * step.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovePropertiesNoticeRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

namespace Veltor::Common {

std::string RemovePropertiesNoticeRule::Name() const { return "Remove the building repair switch"; }
std::string RemovePropertiesNoticeRule::Description() const {
    return "Removes the switch that said whether buildings repair an entity.";
}

Generator<std::string> RemovePropertiesNoticeRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The entry has already lost its switch when its message is yielded, but the next one is
    // handled only when the caller resumes. Messages name the entity rule, so two repairable
    // entries that both had the switch give the same message twice.
    for (MutableTextEntry* repairable : MigrationNodeOps::ChildrenWithKey(node, std::string(TriggerKey), true, true))
        if (MigrationNodeOps::DeleteChildrenByKey(*repairable, PropertyKey, true, true) > 0)
            co_yield "Repair by buildings was removed from " + MigrationReportText::DefinitionLocation(node) +
                ": give it a repair host entry if it is still wanted.";
}

const TypeInfo& RemovePropertiesNoticeRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RemovePropertiesNoticeRule>("RemovePropertiesNoticeRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
