/*
 * Tests a map that remembers insertion order, with access by key and by position. Updating a key
 * keeps its place, while removing and adding it again moves it to the end. Find returns null for a
 * missing key where Get throws.
 */
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
namespace OrderedMapTests {

std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMap, IteratesInInsertionOrderThroughChanges) {
    OrderedMap<std::string, int> map;
    // The value is the count before the add, so zeta gets 0 and beta gets 3.
    for (const char* key : {"zeta", "alpha", "mid", "beta"}) map.Add(key, static_cast<int>(map.Count()));
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));

    map.Set("alpha", 10); // an update keeps the position
    EXPECT_TRUE(map.Remove("mid"));
    EXPECT_FALSE(map.Remove("mid"));
    map["mid"] = 5; // a re-added key goes last
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "beta", "mid"}));
    EXPECT_EQ(map.Get("alpha"), 10);
    // Looks up with a string_view, without building a std::string key.
    EXPECT_EQ(*map.Find(std::string_view("beta")), 3);
    EXPECT_EQ(map.At(3).second, 5);
    EXPECT_TRUE(map.Contains("zeta"));
    EXPECT_EQ(map.Find("none"), nullptr);
}

TEST(OrderedMap, ReportsMissingAndDuplicateKeys) {
    OrderedMap<int, std::string> map;
    map.Add(3, "three");
    EXPECT_THROW(map.Add(3, "again"), ArgumentError);
    EXPECT_THROW(map.Get(4), KeyNotFoundError);
    // Takes a position, not a key: with one entry only position 0 exists.
    EXPECT_THROW(map.At(1), IndexOutOfRangeError);
    map.Clear();
    EXPECT_TRUE(map.Empty());
}

} // namespace OrderedMapTests
} // namespace Veltor
