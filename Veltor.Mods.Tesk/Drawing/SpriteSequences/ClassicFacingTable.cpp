#include "Veltor.Mods.Tesk/Drawing/SpriteSequences/ClassicFacingTable.h"

#include "Veltor.Mods.Common/Geometry/FacingMath.h"

namespace Veltor::Tesk {

// One quarter turn of eight facings, repeated four times: the boundaries
// crowd towards the middle of the quarter instead of every 32 units.
const std::array<int32_t, ClassicFacingCount> ClassicFacingThresholds{
    20,  52,  82,  110, 138, 168, 200, 236, 276, 308, 338, 366, 394, 424, 456, 492,
    532, 564, 594, 622, 650, 680, 712, 748, 788, 820, 850, 878, 906, 936, 968, 1004,
};

int32_t QuantizeFacingByTable(int32_t facing, int32_t facings) {
    if (facings != ClassicFacingCount) return Common::QuantizeFacing(facing, facings);
    const int32_t angle = facing & 1023;
    for (int32_t i = 0; i < ClassicFacingCount; ++i)
        if (ClassicFacingThresholds[static_cast<std::size_t>(i)] > angle) return i;
    return 0;
}

} // namespace Veltor::Tesk
