// Arbitrary bytes as the terrain costs of a movement class: the text is
// read as a node and its terrain table loaded. Only the documented errors
// may come out, and a table that loads holds positive speeds and costs of
// 0 to 0x7fff, each terrain once.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<TextEntry> entries = ParseTextString(text, "fuzz", true);
        const auto costs = Common::TerrainMovementRulesConfig::LoadTerrainCosts(TextNode(SharedText(), entries));
        for (const auto& [name, entry] : costs) {
            if (entry.Speed <= 0 || entry.Cost < 0 || name.empty()) std::abort();
            if (costs.Get(name) != entry) std::abort();
        }
    } catch (const Error& error) {
        // Refused content: the parser's errors and ContentError.
        Fuzzing::Expect<Fuzzing::DataTreeErrors>(error);
    }
    return 0;
}
