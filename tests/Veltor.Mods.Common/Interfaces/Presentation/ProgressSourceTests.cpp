/*
 * Checks the helpers that turn an amount and a total into full, empty and percent, using a source
 * with fixed numbers.
 */
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressSource.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Veltor::Common {
namespace ProgressSourceTests {

struct FixedProgress final : ProgressSource {
    FixedProgress(int32_t amount, int32_t total) : Amount(amount), Total(total) {}
    int32_t ProgressAmount() const override { return Amount; }
    int32_t ProgressTotal() const override { return Total; }
    int32_t Amount;
    int32_t Total;
};

TEST(ProgressSourceTests, FullEmptyAndPercent) {
    struct Case {
        int32_t Amount, Total;
        bool Full, Empty;
        int32_t Percent;
    };
    // Full means the amount is at least the total, and empty means it is exactly zero, so 0 of 0
    // is both and -1 of 3 is neither. Percent truncates towards zero, giving -33. For 30000000 the
    // product 3000000000 wraps to -1294967296, and dividing by 100 gives -12949672.
    const Case cases[] = {
        {1, 3, false, false, 33}, {-1, 3, false, false, -33},
        {0, 3, false, true, 0},   {3, 3, true, false, 100},
        {4, 3, true, false, 133}, {5, 0, true, false, 0},                  // no total: 0 rather than a division by zero
        {0, 0, true, true, 0},    {30000000, 100, true, false, -12949672}, // the product wraps in 32 bits
    };
    for (const Case& c : cases) {
        FixedProgress x(c.Amount, c.Total);
        EXPECT_EQ(IsProgressFull(x), c.Full) << c.Amount << "/" << c.Total;
        EXPECT_EQ(IsProgressEmpty(x), c.Empty) << c.Amount << "/" << c.Total;
        EXPECT_EQ(ProgressPercent(x), c.Percent) << c.Amount << "/" << c.Total;
    }
}

} // namespace ProgressSourceTests
} // namespace Veltor::Common
