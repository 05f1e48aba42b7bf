/*
 * Checks that a lazily built value runs its function on the first read, keeps a success, and does
 * not keep a failure.
 */
#include "Veltor.Game/Support/Values/LazyValue.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Veltor {
namespace LazyValueTests {

TEST(LazyValueTest, BuildsOnTheFirstReadOnlyAndRetriesAfterAFailure) {
    int calls = 0;
    LazyValue<int> value([&] {
        if (++calls == 1) throw std::runtime_error("not yet");
        return calls * 10;
    });
    EXPECT_FALSE(value.IsBuilt());
    EXPECT_THROW(value.Value(), std::runtime_error);
    EXPECT_FALSE(value.IsBuilt());
    // The retry is call 2, hence 2 * 10 = 20; the next read returns 20 again rather than 30.
    EXPECT_EQ(value.Value(), 20);
    EXPECT_EQ(value.Value(), 20);
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(LazyValue<int>(nullptr), ArgumentNullError);
}

} // namespace LazyValueTests
} // namespace Veltor
