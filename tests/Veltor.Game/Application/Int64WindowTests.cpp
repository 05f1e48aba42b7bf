#include "Veltor.Game/Application/Int64Window.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace Veltor {
namespace Int64WindowTests {

TEST(Int64Window, IsNeverEmptyNorNegative) {
    Int64Window w(-5, 0);
    EXPECT_EQ(w.Start(), 0);
    EXPECT_EQ(w.End(), 1);
    EXPECT_EQ(w.Classify(-1), 0);
    EXPECT_EQ(w.Classify(0), 1);
    EXPECT_EQ(w.Classify(1), 2);

    Int64Window v(10, 3);
    EXPECT_EQ(v.Start(), 10);
    EXPECT_EQ(v.End(), 13);
    EXPECT_EQ(v.Classify(12), 1);
    EXPECT_EQ(v.Classify(13), 2);
    EXPECT_EQ(Int64Window(4, 1), Int64Window(4, -7));

    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(Int64Window(max - 1, 1).End(), max);
    EXPECT_THROW(Int64Window(max, 1), OverflowError);
    EXPECT_THROW(Int64Window(1, max), OverflowError);
}

} // namespace Int64WindowTests
} // namespace Veltor
