/*
 * Deletes one setting from the turrets of each entity rule and remembers every turret where the
 * deletion found something. The remembered places build up over the whole run in one list, which
 * the closing step turns into a single message, or into none.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/PropertyRemovalHeadedReportRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

namespace Veltor::Common {

// Also the head of the closing message, so a change here changes what users read there.
std::string PropertyRemovalHeadedReportRule::Name() const { return "Remove the recoil switch of sprite turrets"; }
std::string PropertyRemovalHeadedReportRule::Description() const {
    return "Removes the recoil switch of sprite turrets, which recoil through their armament now.";
}

Generator<std::string> PropertyRemovalHeadedReportRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // The count decides, so a turret with two copies of the switch gives one line, while two
    // turrets of one entity rule that each had it give two.
    for (MutableTextEntry* turret : MigrationNodeOps::ChildrenWithKey(node, "WithSpriteTurret", true, true))
        if (MigrationNodeOps::DeleteChildrenByKey(*turret, "Recoils", true, true) > 0)
            locationLines_.push_back(MigrationReportText::ChildLocation(node, *turret));
    co_return;
}

Generator<std::string> PropertyRemovalHeadedReportRule::AfterMigration(ContentContext&) {
    if (std::optional<std::string> report = MigrationReportText::TakePlaceList(
            Name() + ": give the armaments of these turrets a recoil if they should still recoil:\n", locationLines_))
        co_yield *report;
}

const TypeInfo& PropertyRemovalHeadedReportRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PropertyRemovalHeadedReportRule>("PropertyRemovalHeadedReportRule")
                                      .Base<MigrationRule>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
