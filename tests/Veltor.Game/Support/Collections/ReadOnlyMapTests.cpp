/*
 * Tests a read-only view that keeps a pointer to a map owned elsewhere, so later changes show
 * through and the owner must outlive the view.
 */
#include "Veltor.Game/Support/Collections/ReadOnlyMap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Veltor {
namespace ReadOnlyMapTests {

TEST(ReadOnlyMapTest, ReadsThroughToTheOwnersMap) {
    std::map<std::string, int> owned{{"a", 1}};
    ReadOnlyMap view(&owned);
    owned["b"] = 2;
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_TRUE(view.ContainsKey("b"));
    EXPECT_EQ(view["a"], 1);
    EXPECT_EQ(view.TryGetValue("c"), nullptr);
    EXPECT_THROW(view["c"], KeyNotFoundError);
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(view.Values(), (std::vector<int>{1, 2}));

    // A null map is accepted here and fails only on use.
    ReadOnlyMap<std::map<std::string, int>> none(nullptr);
    EXPECT_THROW(none.Count(), NullReferenceError);
}

} // namespace ReadOnlyMapTests
} // namespace Veltor
