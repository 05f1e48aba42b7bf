/*
 * Works on one harvester entry per entity rule in three stages: read the values, decide, then
 * delete. The decision rests on whether both rate lists are there: if so, it yields a request for
 * manual work and stops, otherwise it deletes the old settings silently. Keeping the reads ahead
 * of the deletions is what leaves the entry whole when a value cannot be read.
 */
#include "Veltor.Mods.Common/Migration/Rules/Values/BlendedValueArrayRule.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Migration/MigrationNodeOps.h"
#include "Veltor.Mods.Common/Migration/Rules/MigrationReportText.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

namespace {

// No value means that the key is absent, which the caller tells apart from a list that is there,
// whatever it holds.
std::optional<std::vector<float>> BlendRates(MutableTextEntry& harvester, std::string_view key) {
    const MutableTextEntry* rates = MigrationNodeOps::LastChildWithKey(harvester, key, true);
    if (rates == nullptr) return std::nullopt;
    return MigrationNodeOps::ValueAs<std::vector<float>>(*rates);
}

} // namespace

std::string BlendedValueArrayRule::Name() const { return "Harvester rates in one list"; }
std::string BlendedValueArrayRule::Description() const {
    return "Replaces the near and far rate lists of harvesters and their blend by one list of rates.";
}

Generator<std::string> BlendedValueArrayRule::MigrateEntityRuleNode(ContentContext&, MutableTextEntry& node) {
    MutableTextEntry* harvester = MigrationNodeOps::LastChildWithKey(node, EntryKey, true);
    if (harvester == nullptr) co_return;
    // Read (and so checked) before anything is removed.
    const MutableTextEntry* factor = MigrationNodeOps::LastChildWithKey(*harvester, FactorKey, true);
    // The number itself is not used; reading it lets a malformed one raise here, before the
    // deletions.
    if (factor != nullptr) static_cast<void>(MigrationNodeOps::ValueAs<float>(*factor));
    const std::optional<std::vector<float>> nearRates = BlendRates(*harvester, NearKey);
    const std::optional<std::vector<float>> farRates = BlendRates(*harvester, FarKey);
    if (nearRates && farRates) {
        co_yield "The harvester of " + MigrationReportText::DefinitionLocation(node) +
            " blends near and far rates: write its list of rates by hand and remove the two lists, their blend and "
            "the legacy rates.";
        // Leaves before the deletions, so the legacy rates stay as well and the user can still see
        // all the old numbers.
        co_return;
    }
    // Also reached with one list or none: a harvester with just NearRates loses it here. The
    // factor pointer must not be used after this loop, which may delete its entry.
    for (std::string_view key : {DroppedKey, FactorKey, NearKey, FarKey})
        MigrationNodeOps::DeleteChildrenByKey(*harvester, key, true, true);
}

const TypeInfo& BlendedValueArrayRule::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<BlendedValueArrayRule>("BlendedValueArrayRule").Base<MigrationRule>().Creatable();
    return info;
}

} // namespace Veltor::Common
