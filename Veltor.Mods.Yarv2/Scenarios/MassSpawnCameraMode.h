#pragma once

// Where the view of a mass-spawn run goes once the entities stand. The
// member names are the accepted setting texts, in any letter case.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor::Yarv2 {

enum class MassSpawnCameraMode : int32_t {
    Entities = 0,  // centred on the spawned entities
    MapCorner = 1, // centred on the first cell of the map's cell region
    Unchanged = 2, // left alone (as is any other value)
};

// The member of that name, ignoring letter case and white space around it;
// nullopt for any other text.
std::optional<MassSpawnCameraMode> ParseMassSpawnCameraMode(std::string_view text);

} // namespace Veltor::Yarv2
