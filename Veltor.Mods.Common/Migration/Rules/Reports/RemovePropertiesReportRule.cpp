/*
 * Walks a fixed table of attack entries and the settings each of them lost, deleting from an
 * entity rule whatever matches. The deletions of all rows are added up, and a sum above zero
 * records the entity rule in a list that lasts for the run. The closing step makes one message
 * from that list. Supporting another attack entry takes a new row, not new code.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovePropertiesReportRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

#include <array>
#include <string_view>
#include <utility>

namespace Veltor::Common {

namespace {

// Every row has three slots; a row with fewer settings leaves the rest as empty views, which the
// deleting loop skips.
struct AttackPropertyRow {
    std::string_view trigger;
    std::array<std::string_view, 3> properties;
};

// The attack entries and what each lost, in the order they are looked at.
constexpr std::array<AttackPropertyRow, 4> AttackPropertyRows = {{
    {"AttackTurreted", {"FacingTolerance", "ForceFireOnly", "AttackCursor"}},
    {"AttackFrontal", {"FacingTolerance", "ForceFireOnly", "AttackCursor"}},
    {"AttackOmni", {"AttackCursor", {}, {}}},
    {"AttackCharged", {"ChargeDelay", "ChargeLevels", "AttackCursor"}},
}};

} // namespace

std::string RemovePropertiesReportRule::Name() const { return "Remove the old attack settings"; }
std::string RemovePropertiesReportRule::Description() const {
    return "Removes the facing tolerance, forced-fire, cursor and charge settings of attack entries.";
}

Generator<std::string> RemovePropertiesReportRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    // One sum for all rows keeps the report to a line per entity rule: two settings taken from
    // AttackTurreted and one from AttackOmni make 3, yet add one place.
    int32_t removed = 0;
    for (const AttackPropertyRow& row : AttackPropertyRows)
        for (MutableTextEntry* attack : MigrationNodeOps::ChildrenWithKey(node, std::string(row.trigger), true, true))
            for (std::string_view property : row.properties)
                if (!property.empty()) removed += MigrationNodeOps::DeleteChildrenByKey(*attack, property, true, true);
    if (removed > 0) places_.push_back(MigrationReportText::DefinitionLocation(node));
    co_return;
}

Generator<std::string> RemovePropertiesReportRule::AfterMigration(ContentContext&) {
    // With no place recorded the optional is empty and the run ends without a message from this
    // rule.
    if (std::optional<std::string> report = MigrationReportText::TakePlaceList(
            "These entity rules lost attack settings that may need a replacement:\n", places_))
        co_yield *report;
}

const TypeInfo& RemovePropertiesReportRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RemovePropertiesReportRule>("RemovePropertiesReportRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
