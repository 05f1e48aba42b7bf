#pragma once

// The groups of the mission browser's list. The content's mission files
// name campaigns: each top-level entry of the merged files is one campaign
// (its key the group's title) whose child keys are the locations of its
// maps, in the form a file written for any machine uses (PortablePath).
// A campaign lists the available maps of the content's own classification
// found at those locations, in the order of the locations; a location that
// matches no such map is skipped, and a campaign without any map gives no
// group. After the campaigns comes one group of the loose missions: every
// other available map marked for the mission list.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentManifest;
class MapCacheEntry;
class ReadOnlyFileSystem;
class TextEntry;
} // namespace Veltor

namespace Veltor::Common {

struct MissionGroup {
    std::string Title;
    std::vector<MapCacheEntry*> Maps;
};

class MissionGrouping {
public:
    MissionGrouping() = delete;

    // Shown as it stands, never translated.
    static constexpr std::string_view LooseGroupTitle = "Missions";
    // The classification of the maps the content ships, which campaigns take.
    static constexpr int32_t CampaignClassification = 1;
    // The visibility flag of a map listed among the missions.
    static constexpr uint32_t MissionListFlag = 4;

    // The manifest's list of mission files.
    static const std::vector<std::string>& MissionFilesOf(const ContentManifest& manifest);
    // The files parsed (comments dropped, texts shared) and merged in order;
    // the parser's or the merge's error, naming the file, for one that does
    // not read.
    static std::vector<TextEntry> ReadMissionFiles(const ReadOnlyFileSystem& files, std::span<const std::string> names);

    // The entry's map is available (its details say so).
    static bool IsAvailable(const MapCacheEntry& entry);
    // The entry's visibility flags hold MissionListFlag.
    static bool IsListed(const MapCacheEntry& entry);
    // The location a mission file names the entry's map by; empty for an
    // entry without a package.
    static std::string LocationOf(const MapCacheEntry& entry);

    // The campaign groups of the merged mission files, then the loose group
    // (each only when it has maps). Entries are taken in the given order.
    static std::vector<MissionGroup> Group(std::span<const TextEntry> missionFiles,
                                           std::span<MapCacheEntry* const> entries);
};

} // namespace Veltor::Common
