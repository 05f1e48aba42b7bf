/*
 * Turns the merged mission files and the map cache's entries into the titled groups of the mission
 * list. Group first collects the available maps of the campaign classification with their
 * locations, then matches them against each campaign's child keys, and last gathers the flagged
 * maps that no campaign took. The groups hold the pointers passed in, so the entries must outlive
 * them.
 */
#include "Veltor.Mods.Common/UI/Browsers/MissionGrouping.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextMerge.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Support/Files/PortablePath.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace Veltor::Common {

const std::vector<std::string>& MissionGrouping::MissionFilesOf(const ContentManifest& manifest) {
    return manifest.FileList19();
}

std::vector<TextEntry> MissionGrouping::ReadMissionFiles(const ReadOnlyFileSystem& files,
                                                         std::span<const std::string> names) {
    // Without mission files there are no campaigns, and Group then gives at most the loose group.
    if (names.empty()) return {};
    return LoadAndMergeTextFiles(files, names);
}

bool MissionGrouping::IsAvailable(const MapCacheEntry& entry) {
    const std::shared_ptr<const MapEntryDetails> details = entry.Details();
    return details != nullptr && details->Status == MapEntryDetails::AvailableStatus;
}

bool MissionGrouping::IsListed(const MapCacheEntry& entry) {
    const std::shared_ptr<const MapEntryDetails> details = entry.Details();
    // Other flags may be set as well: 6 & 4 is 4, so the map is listed, while 3 & 4 is 0, so it is
    // not.
    return details != nullptr && (details->Flags & MissionListFlag) != 0;
}

std::string MissionGrouping::LocationOf(const MapCacheEntry& entry) {
    const std::shared_ptr<const MapEntryDetails> details = entry.Details();
    if (details == nullptr || details->Package == nullptr) return {};
    return PortablePath(details->Package->Name());
}

std::vector<MissionGroup> MissionGrouping::Group(std::span<const TextEntry> missionFiles,
                                                 std::span<MapCacheEntry* const> entries) {
    std::vector<MissionGroup> groups;
    std::vector<MapCacheEntry*> listed;
    // Locations are worked out once here because every campaign searches all candidates. A match
    // removes no candidate, so a map named by two campaigns appears in both.
    std::vector<std::pair<MapCacheEntry*, std::string>> candidates;
    for (MapCacheEntry* entry : entries) {
        if (entry == nullptr || !IsAvailable(*entry)) continue;
        const std::shared_ptr<const MapEntryDetails> details = entry->Details();
        if (details->Classification == CampaignClassification) candidates.emplace_back(entry, LocationOf(*entry));
    }
    for (const TextEntry& campaign : missionFiles) {
        if (!campaign.Key()) continue;
        std::vector<std::string_view> paths;
        for (const TextEntry& child : campaign.Node().Children())
            if (child.Key()) paths.push_back(child.Key().View());
        std::vector<std::pair<std::size_t, MapCacheEntry*>> found;
        for (const auto& [entry, location] : candidates) {
            const auto at = std::find(paths.begin(), paths.end(), std::string_view(location));
            if (at != paths.end()) found.emplace_back(static_cast<std::size_t>(at - paths.begin()), entry);
        }
        if (found.empty()) continue;
        // Sorts by position among the campaign's keys; stability keeps maps that share a location
        // in entry order. With paths {a, b} and candidates b1, a1, b2 the positions are 1, 0, 1
        // and the group becomes a1, b1, b2.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        MissionGroup group{std::string(campaign.Key().View()), {}};
        for (const auto& pair : found) group.Maps.push_back(pair.second);
        listed.insert(listed.end(), group.Maps.begin(), group.Maps.end());
        groups.push_back(std::move(group));
    }
    MissionGroup loose{std::string(LooseGroupTitle), {}};
    for (MapCacheEntry* entry : entries) {
        if (entry == nullptr || !IsAvailable(*entry) || !IsListed(*entry)) continue;
        // Compared by Uid rather than by pointer, so a second entry with a campaign map's Uid is
        // left out too.
        const bool inCampaign = std::any_of(listed.begin(), listed.end(),
                                            [&](const MapCacheEntry* other) { return other->Uid() == entry->Uid(); });
        if (!inCampaign) loose.Maps.push_back(entry);
    }
    if (!loose.Maps.empty()) groups.push_back(std::move(loose));
    return groups;
}

} // namespace Veltor::Common
