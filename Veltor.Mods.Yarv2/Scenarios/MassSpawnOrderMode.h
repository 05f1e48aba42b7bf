#pragma once

// What the entities of a mass-spawn run are told to do once they stand. The
// member names are the accepted setting texts, in any letter case.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor::Yarv2 {

enum class MassSpawnOrderMode : int32_t {
    None = 0,   // no command
    FarEnd = 1, // every entity moves to a cell from the far end of the spawn cells
    Pairs = 2,  // the entities are paired and each pair set against each other
};

// The member of that name, ignoring letter case and white space around it;
// nullopt for any other text.
std::optional<MassSpawnOrderMode> ParseMassSpawnOrderMode(std::string_view text);

} // namespace Veltor::Yarv2
