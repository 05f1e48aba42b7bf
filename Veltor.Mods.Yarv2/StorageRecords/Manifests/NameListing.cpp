/*
 * Turns a source's unordered listing into a checked, sorted list, so that two listings of the same
 * names compare equal, and counts the slashes in a text.
 */
#include "Veltor.Mods.Yarv2/StorageRecords/Manifests/NameListing.h"

#include "Veltor.Mods.Yarv2/StorageValues/FileLayerNameComparer.h"
#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"

#include "Veltor.Game/Support/Text/CaseFolding.h"

#include <algorithm>
#include <set>

namespace Veltor::Yarv2 {

bool TryGetSortedMarkedNames(const ManifestSource& source, std::optional<std::vector<std::string>>& names) {
    // Cleared first, so that names from an earlier call do not survive a false return or an error;
    // it is filled only after the sort.
    names.reset();
    std::optional<std::vector<std::string>> listing = source.CurrentListing();
    if (!listing || listing->empty()) return false;
    std::set<std::string> exact;
    std::set<std::string> folded;
    for (const std::string& name : *listing) {
        RequireMarkedName(name, "name");
        if (!exact.insert(name).second || !folded.insert(FoldCaseInvariant(name)).second) return false;
    }
    std::stable_sort(listing->begin(), listing->end(), FileLayerNameComparer());
    names = std::move(listing);
    return true;
}

int32_t CountSlashes(std::string_view text) noexcept {
    return static_cast<int32_t>(std::count(text.begin(), text.end(), '/'));
}

} // namespace Veltor::Yarv2
