// Mission file texts through the mission browser's reading and grouping:
// two files (the bytes split at the first NUL) are read and merged, and the
// merged campaigns grouped over a few available maps. Reading may refuse
// with the parser's or the merge's ContentError; grouping never raises, its
// groups are never empty, and no map is listed twice.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Mods.Common/UI/Browsers/MissionGrouping.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/MemoryPackage.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The four maps differ in class and flag: uid-0 and uid-2 have both the campaign class and the
// list flag, uid-1 has the class only, and uid-3 has neither. Grouping thus meets maps that
// qualify on both counts, on one and on none.
std::vector<std::unique_ptr<Veltor::MapCacheEntry>> MissionGroupingMaps() {
    std::vector<std::unique_ptr<Veltor::MapCacheEntry>> maps;
    const char* locations[] = {"maps/a", "maps/b", "maps/c", "maps/d"};
    for (int i = 0; i < 4; ++i) {
        // Each entry lives on the heap, so the raw pointers later passed to grouping do not depend
        // on where the vector keeps its elements.
        auto entry = std::make_unique<Veltor::MapCacheEntry>("uid-" + std::to_string(i));
        auto details = std::make_shared<Veltor::MapEntryDetails>();
        details->Status = Veltor::MapEntryDetails::AvailableStatus;
        details->Classification = i < 3 ? Veltor::Common::MissionGrouping::CampaignClassification : 0;
        details->Flags = i % 2 == 0 ? Veltor::Common::MissionGrouping::MissionListFlag : 0;
        details->Package = Veltor::Testing::Package(locations[i], {});
        entry->SetDetails(details);
        maps.push_back(std::move(entry));
    }
    return maps;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find('\0');
    Veltor::Testing::MemoryFileSystem files;
    // Without a NUL the cut is npos, and substr then returns the whole input as the first file.
    files.Set("missions/one.yaml", text.substr(0, cut));
    // The npos case needs its own branch: npos + 1 wraps to 0 and would copy the whole input into
    // the second file as well. Later NULs stay in the second text, so a, NUL, b, NUL, c puts
    // everything from b on there.
    files.Set("missions/two.yaml", cut == std::string::npos ? std::string() : text.substr(cut + 1));
    const std::vector<std::string> names = {"missions/one.yaml", "missions/two.yaml"};
    std::vector<Veltor::TextEntry> merged;
    if (!Veltor::Fuzzing::Attempt<Veltor::Fuzzing::ErrorKinds<Veltor::ContentError>>(
            [&] { merged = Veltor::Common::MissionGrouping::ReadMissionFiles(files, names); }))
        return 0;

    // Built once and shared by all later inputs; the vector owns the entries, and the list below
    // only borrows them.
    static const std::vector<std::unique_ptr<Veltor::MapCacheEntry>> maps = MissionGroupingMaps();
    std::vector<Veltor::MapCacheEntry*> entries;
    for (const auto& map : maps) entries.push_back(map.get());
    std::vector<Veltor::Common::MissionGroup> groups;
    try {
        groups = Veltor::Common::MissionGrouping::Group(merged, entries);
    } catch (...) {
        // Even the ContentError that reading may raise counts as a failure here.
        std::abort();
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Veltor::Fuzzing::Check(!groups[i].Maps.empty());
        std::set<std::string> seen;
        // insert reports false for an id already in the set. The set is new for each group, so one
        // map may still appear in two campaigns.
        for (const Veltor::MapCacheEntry* map : groups[i].Maps) Veltor::Fuzzing::Check(seen.insert(map->Uid()).second);
    }
    // The loose group repeats no campaign's map.
    bool campaignNamedLikeLoose = false;
    // A campaign may carry the loose group's own title. The last group could then be that
    // campaign, so the check below is skipped.
    for (const Veltor::TextEntry& entry : merged)
        campaignNamedLikeLoose |= entry.Key().View() == Veltor::Common::MissionGrouping::LooseGroupTitle;
    if (!campaignNamedLikeLoose && !groups.empty() &&
        groups.back().Title == Veltor::Common::MissionGrouping::LooseGroupTitle) {
        std::set<std::string> inCampaigns;
        // Stops before the last group, the loose one, so its maps are not compared with
        // themselves. If uid-2 is in a campaign and also in the loose group, the check fails.
        for (std::size_t i = 0; i + 1 < groups.size(); ++i)
            for (const Veltor::MapCacheEntry* map : groups[i].Maps) inCampaigns.insert(map->Uid());
        for (const Veltor::MapCacheEntry* map : groups.back().Maps)
            Veltor::Fuzzing::Check(!inCampaigns.contains(map->Uid()));
    }
    return 0;
}
