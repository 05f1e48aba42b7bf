#include "Veltor.Game/DataTree/StringPool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace StringPoolTests {

TEST(StringPool, KeepsItsTextsAfterThePoolIsGone) {
    // Enough texts to fill several of the pool's storage chunks, long and short.
    auto textOf = [](int i) {
        return i % 2 == 0 ? std::to_string(i) : "a text longer than a short one " + std::to_string(i);
    };
    std::vector<SharedText> kept;
    {
        StringPool pool;
        for (int i = 0; i < 3000; ++i) kept.push_back(pool.Intern(textOf(i)));
        EXPECT_TRUE(pool.Intern(textOf(7)).SameInstance(kept[7]));
        EXPECT_EQ(pool.Count(), 3000u);
    }
    // Memory the pool gave back would be handed out again here.
    std::vector<std::string> filler(3000, std::string(60, 'x'));
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(kept[static_cast<std::size_t>(i)], textOf(i)) << i;

    // Copies made and dropped on other threads while this one drops its own.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([copies = kept] {
            for (int round = 0; round < 20; ++round) std::vector<SharedText> more(copies.begin(), copies.end());
        });
    std::vector<SharedText> last(kept.begin() + 2990, kept.end());
    kept.clear();
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(last[9], textOf(2999));
    SharedText copy = last[0];
    last.clear();
    EXPECT_EQ(copy, textOf(2990));
    EXPECT_EQ(copy, SharedText(textOf(2990))) << "a pool text equals a heap text with the same characters";
}

} // namespace StringPoolTests
} // namespace Veltor
