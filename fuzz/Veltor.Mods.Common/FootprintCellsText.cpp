// Arbitrary bytes as a footprint configuration's node: the pattern loader
// either builds a map of exactly width x height cells, each inside the
// pattern's rectangle and of a defined kind, or refuses with the documented
// errors.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using Common::FootprintComponentConfig;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::vector<TextEntry> entries = ParseTextString(text, "fuzz", true);
        const Common::FootprintCellMap cells =
            FootprintComponentConfig::LoadFootprintCells(TextNode(SharedText(), entries));
        int32_t width = 0;
        int32_t height = 0;
        for (const auto& [offset, kind] : cells) {
            Fuzzing::Check(offset.X >= 0 && offset.Y >= 0);
            Fuzzing::Check(offset.X < FootprintComponentConfig::MaximumPatternSide &&
                           offset.Y < FootprintComponentConfig::MaximumPatternSide);
            Fuzzing::Check(Common::FootprintCellKindOf(static_cast<char>(kind)).has_value());
            width = std::max(width, offset.X + 1);
            height = std::max(height, offset.Y + 1);
        }
        Fuzzing::Check(!cells.Empty());
        Fuzzing::Check(cells.Count() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    } catch (const Error& error) {
        Fuzzing::Expect<Fuzzing::DataTreeErrors>(error);
    }
    return 0;
}
