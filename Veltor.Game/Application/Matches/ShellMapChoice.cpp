#include "Veltor.Game/Application/Matches/ShellMapChoice.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Support/Errors.h"

#include <vector>

namespace Veltor {

std::vector<ShellMapCandidate> ShellMapCandidatesOf(MapCache& maps) {
    std::vector<ShellMapCandidate> candidates;
    for (MapCacheEntry* entry : maps.Entries()) {
        std::shared_ptr<const MapEntryDetails> details = entry->Details();
        if (details == nullptr || details->Status != MapEntryDetails::AvailableStatus) continue;
        ShellMapCandidate candidate;
        candidate.MapId = entry->Uid();
        // A map's flags are its visibility: 1 in the lobby, 2 behind the
        // menus, 4 among the missions. Taking the lobby bit for the shell's
        // made every skirmish map a background too.
        candidate.Visibility = static_cast<int32_t>(details->Flags);
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

std::string ChooseShellMap(std::span<const ShellMapCandidate> candidates, MtRandom& random) {
    std::vector<const std::string*> ids;
    for (const ShellMapCandidate& candidate : candidates)
        if (candidate.IsShellMap()) ids.push_back(&candidate.MapId);
    if (ids.empty()) throw InvalidDataError(std::string(NoShellMapMessage));
    return *ids[static_cast<std::size_t>(random.Next(static_cast<int32_t>(ids.size())))];
}

} // namespace Veltor
