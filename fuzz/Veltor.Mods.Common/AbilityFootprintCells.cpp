// Arbitrary bytes as an ability footprint: a width and a height in -5..50,
// a centre cell, and the rest as the footprint text. Every cell lies on
// layer 0 inside the rectangle around the centre, no character is counted
// twice, there are no more cells than "x"s among the characters of the
// rectangle, and nothing is raised.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using Veltor::Fuzzing::Check;
    Fuzzing::ByteReader in{data, size};
    const int32_t width = in.Byte() % 56 - 5;
    const int32_t height = in.Byte() % 56 - 5;
    // Far enough from the edges of the packed range that no cell wraps.
    auto coordinate = [&in] {
        const int32_t high = in.Byte();
        const int32_t low = in.Byte();
        return static_cast<int16_t>(high << 8 | low) % 1000;
    };
    const int32_t centreX = coordinate();
    const int32_t centreY = coordinate();
    const std::string footprint(reinterpret_cast<const char*>(data) + in.At, size - in.At);

    const int64_t area = width > 0 && height > 0 ? int64_t{width} * height : 0;
    const auto counted = footprint.begin() + static_cast<std::ptrdiff_t>(std::min<int64_t>(area, footprint.size()));
    const int64_t marks = std::count(footprint.begin(), counted, 'x');
    const int32_t left = centreX - (width - 1) / 2;
    const int32_t top = centreY - (height - 1) / 2;

    std::set<int32_t> seen;
    for (PackedCell cell :
         Common::ChargedAbility::FootprintCells(PackedCell(centreX, centreY), footprint, {width, height})) {
        Check(cell.Layer() == 0);
        Check(cell.X() >= left && cell.X() < left + width);
        Check(cell.Y() >= top && cell.Y() < top + height);
        Check(seen.insert(cell.Bits()).second);
    }
    Check(static_cast<int64_t>(seen.size()) == marks);
    return 0;
}
