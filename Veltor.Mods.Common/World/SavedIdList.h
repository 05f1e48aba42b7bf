#pragma once

// The entity ID lists of the selection's and the groups' saved-game data:
// written as the data tree writes an array of uint32 and read back the same
// way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
class TextEntry;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

struct SavedIdList {
    // The node's entry under the key, none without one. FormatError naming
    // the key and where it appears again when the saved data holds it twice.
    static const TextEntry* FindEntry(const TextNode& node, std::string_view key);
    static std::string Format(const std::vector<SimEntity*>& entities);
    // FormatError naming the key for text that is no list of IDs.
    static std::vector<uint32_t> Parse(std::string_view key, std::string_view text);
    // The entities the IDs name in the world, in order; IDs that name none
    // are skipped.
    static std::vector<SimEntity*> Resolve(const SimulationWorld& world, const std::vector<uint32_t>& ids);
};

} // namespace Veltor::Common
