/*
 * Checks colour darkening and damage state colours against tables of fixed ARGB values.
 */
#include "Veltor.Mods.Common/DrawItems/DrawItemColours.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace DrawItemColoursTests {

TEST(DrawItemColoursTest, DarkenHalvesEachChannelAndKeepsOrForcesTheAlpha) {
    struct Case {
        uint32_t Colour;
        bool KeepAlpha;
        uint32_t Expected;
    };
    // Channels are halved rounding down: 0xFF becomes 0x7F and 0x01 becomes 0. The flag chooses
    // between the old alpha and full opacity.
    for (Case c : {Case{0x80FF8001u, true, 0x807F4000u}, Case{0x80FF8001u, false, 0xFF7F4000u},
                   Case{0x00FFFFFFu, true, 0x007F7F7Fu}, Case{0xFF010101u, false, 0xFF000000u}})
        EXPECT_EQ(DarkenColour(ArgbColor(c.Colour), c.KeepAlpha).Argb, c.Expected) << std::hex << c.Colour;
}

TEST(DrawItemColoursTest, DamageStatesHaveTheirColours) {
    struct Case {
        int32_t State;
        uint32_t Expected;
    };
    // States are matched whole, not bit by bit: 24 is 16 + 8, yet it gets the fallback colour.
    for (Case c : {Case{16, 0xFFFF0000u}, Case{8, 0xFFFFFF00u}, Case{1, 0xFF32CD32u}, Case{4, 0xFF32CD32u},
                   Case{32, 0xFF32CD32u}, Case{24, 0xFF32CD32u}})
        EXPECT_EQ(DamageStateColour(c.State).Argb, c.Expected) << c.State;
}

} // namespace DrawItemColoursTests
} // namespace Veltor::Common
