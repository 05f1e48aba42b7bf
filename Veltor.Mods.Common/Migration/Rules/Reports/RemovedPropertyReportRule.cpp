/*
 * Two hooks, one for entity rules and one for weapons, delete settings and write to the same list
 * of places. The closing step makes one message of it, so armaments, projectiles and warheads
 * appear together, in the order the run reached them. Each line names the entry itself, not just
 * the entity rule or weapon around it.
 */
#include "Veltor.Mods.Common/Migration/Rules/Reports/RemovedPropertyReportRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

#include <array>
#include <string_view>
#include <utility>

namespace Veltor::Common {

namespace {

// Entry and lost property, in the order the weapons are looked at.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> LostWeaponLooks = {{
    {"Projectile", "Trail"},
    {"Warhead", "Smudge"},
}};

} // namespace

std::string RemovedPropertyReportRule::Name() const { return "Remove yaw limits, trails and smudges"; }
std::string RemovedPropertyReportRule::Description() const {
    return "Removes the yaw limits of armaments, the trails of projectiles and the smudges of warheads.";
}

// An armament gets one line however many copies of the limit it had; one without a limit is not
// listed.
Generator<std::string> RemovedPropertyReportRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    for (MutableTextEntry* armament : MigrationNodeOps::ChildrenWithKey(node, "Armament", true, true))
        if (MigrationNodeOps::DeleteChildrenByKey(*armament, "YawLimit", true, true) > 0)
            locationLines_.push_back(MigrationReportText::ChildLocation(node, *armament));
    co_return;
}

Generator<std::string> RemovedPropertyReportRule::MigrateWeaponNode(ContentContext&, MutableTextEntry& node) {
    // The table is the outer loop, so within a weapon projectiles are listed before warheads,
    // whatever their order in the text. A property is looked for only below its own entry: a
    // Smudge below a projectile stays.
    for (const auto& [entryKey, property] : LostWeaponLooks)
        for (MutableTextEntry* entry : MigrationNodeOps::ChildrenWithKey(node, std::string(entryKey), true, true))
            if (MigrationNodeOps::DeleteChildrenByKey(*entry, property, true, true) >= 1)
                locationLines_.push_back(MigrationReportText::ChildLocation(node, *entry));
    co_return;
}

Generator<std::string> RemovedPropertyReportRule::AfterMigration(ContentContext&) {
    // The closing advice is added to the finished report, so it never appears without a list above
    // it.
    if (std::optional<std::string> report = MigrationReportText::TakePlaceList(
            "These entries lost a yaw limit, a trail or a smudge:\n", locationLines_))
        co_yield *report + "\nCheck that they still look as they should.";
}

const TypeInfo& RemovedPropertyReportRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RemovedPropertyReportRule>("RemovedPropertyReportRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
