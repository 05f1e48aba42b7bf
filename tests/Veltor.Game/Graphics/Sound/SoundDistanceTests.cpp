#include "Veltor.Game/Graphics/Sound/SoundDistance.h"

#include <gtest/gtest.h>

#include <climits>

namespace Veltor {
namespace SoundDistanceTests {

TEST(SoundDistanceTest, TheRootOfTheSquaredLengthIsClampedToTheAudibleRange) {
    struct Case {
        Int3Offset offset;
        int64_t distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, 6826},
        {{6827, 0, 0}, 6827},
        {{3, 4, 0}, 6826},
        {{13652, 0, 0}, 13652},
        {{10000, 10000, 0}, 14142}, // rounded down
        {{0, -136534, 0}, 136533},
        // Three extreme squares pass the int64 range, not the uint64 one.
        {{INT32_MIN, INT32_MIN, INT32_MIN}, 136533},
        {{INT32_MAX, INT32_MIN, INT32_MAX}, 136533},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampedSoundDistance(c.offset), c.distance) << c.offset.X;
}

} // namespace SoundDistanceTests
} // namespace Veltor
