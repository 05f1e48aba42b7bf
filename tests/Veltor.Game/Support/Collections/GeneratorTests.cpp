/*
 * Runs coroutines that yield their items through Generator and checks when their bodies execute. A
 * body does nothing until begin() is called, then advances to its next yield at each increment, so
 * side effects and errors appear at the step that causes them. A generator can be enumerated once,
 * and destroying it while suspended destroys the locals of its body.
 */
#include "Veltor.Game/Support/Collections/Generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
namespace GeneratorTests {

// Counts a step before yielding it, so steps tells how far the body has run. The pointer must
// outlive the generator, since the body writes through it on each resume.
Generator<int> CountTo(int n, int* steps) {
    for (int i = 1; i <= n; ++i) {
        ++*steps;
        co_yield i;
    }
}

struct Flag {
    bool* set;
    ~Flag() { *set = true; }
};

Generator<std::string> Guarded(bool* destroyed) {
    // Lives in the coroutine frame, so its destructor reports when the frame is destroyed, even if
    // the second yield is never reached.
    Flag flag{destroyed};
    co_yield "one";
    co_yield "two";
}

Generator<int> FailsAfterOne() {
    co_yield 1;
    throw FormatError("bad data");
}

Generator<std::unique_ptr<int>> Boxed(int n) {
    for (int i = 1; i <= n; ++i) co_yield std::make_unique<int>(i);
}

Generator<std::unique_ptr<int>> PassedOn(int n) {
    for (std::unique_ptr<int>& item : Boxed(n)) co_yield std::move(item);
}

TEST(Generator, RunsOnlyAsFarAsItIsEnumerated) {
    int steps = 0;
    Generator<int> numbers = CountTo(5, &steps);
    EXPECT_EQ(steps, 0);
    std::vector<int> seen;
    for (int v : numbers) {
        seen.push_back(v);
        // Leaves the body suspended at its third yield; steps stays at 3 and a second begin() is
        // refused.
        if (v == 3) break;
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(steps, 3);
    EXPECT_THROW(numbers.begin(), NotSupportedError);
}

TEST(Generator, StoppingEarlyDisposesTheBody) {
    bool destroyed = false;
    {
        Generator<std::string> g = Guarded(&destroyed);
        auto it = g.begin();
        EXPECT_EQ(*it, "one");
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST(Generator, ErrorsReachTheConsumerAtTheirStep) {
    Generator<int> g = FailsAfterOne();
    auto it = g.begin();
    EXPECT_EQ(*it, 1);
    EXPECT_THROW(++it, FormatError);

    int steps = 0;
    std::vector<int> all;
    // With n = 0 the body ends before any yield, so the loop has nothing to visit.
    for (int v : CountTo(0, &steps)) all.push_back(v);
    EXPECT_TRUE(all.empty());
}

// An item is the generator's own until the next step: a body hands items
// that cannot be copied on from another sequence, and the consumer takes
// them.
TEST(Generator, ItemsMoveThroughNestedSequences) {
    std::vector<std::unique_ptr<int>> taken;
    for (std::unique_ptr<int>& item : PassedOn(3)) taken.push_back(std::move(item));
    ASSERT_EQ(taken.size(), 3u);
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(*taken[i], static_cast<int>(i) + 1);
}

} // namespace GeneratorTests
} // namespace Veltor
