#pragma once

#include <string>
#include <vector>

namespace Veltor {

// A faction a participant can play, as the rules describe it. A faction
// with random choices stands for one of the factions it names (the lobby's
// "random" entries); it is resolved when the participant is made.
struct FactionInfo {
    std::string InternalName;
    std::string Name;
    // Offered to lobby clients; a client's choice is resolved among these.
    bool Selectable = true;
    std::vector<std::string> RandomFactions;
};

} // namespace Veltor
