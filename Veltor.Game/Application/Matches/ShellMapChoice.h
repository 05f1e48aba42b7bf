#pragma once

// The maps that may stand behind the menus: of the content's map entries,
// those whose metadata is not excluded and whose visibility flags hold the
// shell bit. ChooseShellMap picks one at random.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Veltor {

class MapCache;
class MtRandom;

struct ShellMapCandidate {
    static constexpr int32_t ShellVisibility = 2;

    std::string MapId;
    bool Excluded = false;
    int32_t Visibility = 0;

    bool IsShellMap() const noexcept { return !Excluded && (Visibility & ShellVisibility) != 0; }
};

inline constexpr std::string_view NoShellMapMessage = "No shell map is available.";

// The cache's maps as candidates, their flags as their visibility (the
// shell bit marks the maps for behind the menus). Available maps only.
std::vector<ShellMapCandidate> ShellMapCandidatesOf(MapCache& maps);

// One qualifying map id, drawn with the generator; InvalidDataError
// (NoShellMapMessage) when none qualifies.
std::string ChooseShellMap(std::span<const ShellMapCandidate> candidates, MtRandom& random);

} // namespace Veltor
