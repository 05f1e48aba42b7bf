/*
 * Calls both forwarders with small lambdas that show in their result whether a second value
 * arrived.
 */
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioForwarders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Veltor::Yarv2 {
namespace ScenarioForwardersTests {

TEST(ScenarioForwarders, TheSingleFormPassesNoSecondValueAndThePairFormBoth) {
    const auto target = [](int a, const std::optional<int>& b) {
        return std::to_string(a) + (b ? "," + std::to_string(*b) : std::string(",none"));
    };
    // Zero is a value like any other, not a missing one.
    EXPECT_EQ(ForwardWithNull(target, 0), "0,none");
    EXPECT_EQ(ForwardPair(target, 0, 0), "0,0");
    EXPECT_EQ(ForwardPair(target, 3, -4), "3,-4");
    // An empty string is still a value: the pair form gives "a" plus nothing, while the single
    // form leaves the optional empty and falls back to "?".
    const auto texts = [](const std::string& a, const std::optional<std::string>& b) { return a + b.value_or("?"); };
    EXPECT_EQ(ForwardWithNull(texts, std::string("a")), "a?");
    EXPECT_EQ(ForwardPair(texts, std::string("a"), std::string("")), "a");
}

} // namespace ScenarioForwardersTests
} // namespace Veltor::Yarv2
