/*
 * Checks small startup helpers: when a periodic action is due, and how a text is trimmed and
 * prefixed.
 */
#include "Veltor.Game/Application/StartupHelpers.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace StartupHelpersTests {

TEST(StartupHelpers, IsPeriodicTick) {
    struct Case {
        std::optional<std::string_view> text;
        int32_t tick, last;
        bool due;
    };
    // With no earlier run (-1) any tick above 0 is due; after that, 300 ticks must have passed, so
    // 600 after 300 is due and 450 is not. An empty or missing text is never due.
    const Case cases[] = {
        {"x", 300, -1, true},   {"x", 7, -1, true},   {"x", 600, 300, true},          {"x", 450, 300, false},
        {"x", 300, 300, false}, {"", 300, -1, false}, {std::nullopt, 300, -1, false}, {"x", 0, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPeriodicTick(c.text, c.tick, c.last), c.due) << c.tick << " after " << c.last;
}

TEST(StartupHelpers, PrefixNonEmptyTextAndNegateFlag) {
    EXPECT_EQ(PrefixNonEmptyText(std::nullopt), std::nullopt);
    EXPECT_EQ(PrefixNonEmptyText(""), std::nullopt);
    // Blanks count as non-empty, but trimming leaves the prefix alone.
    EXPECT_EQ(PrefixNonEmptyText("   "), std::string(NonEmptyTextPrefix));
    EXPECT_EQ(PrefixNonEmptyText(" ready \t"), std::string(NonEmptyTextPrefix) + "ready");
    static_assert(NegateFlag(false) && !NegateFlag(true));
}

} // namespace StartupHelpersTests
} // namespace Veltor
