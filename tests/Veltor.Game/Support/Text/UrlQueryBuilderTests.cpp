/*
 * Three small helpers are checked separately here: the exact text of a built query, a flag with a
 * guard, and a divisor that depends on both a switch and an environment variable.
 */
#include "Veltor.Game/Support/Text/UrlQueryBuilder.h"

#include "Veltor.Game/Support/Values/GuardedFlag.h"
#include "Veltor.Game/Support/RenderScaleSwitch.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Veltor {
namespace UrlQueryBuilderTests {

TEST(UrlQueryBuilderTest, PrintsEveryParameterWithItsValueEscaped) {
    UrlQueryBuilder empty("http://127.0.0.1/q");
    // The question mark is printed even when there are no parameters.
    EXPECT_EQ(empty.ToString(), "http://127.0.0.1/q?");

    UrlQueryBuilder builder("http://127.0.0.1/q");
    // The space, &, = and / are escaped, é becomes its two UTF-8 bytes %C3%A9, and ~ passes
    // through.
    builder.Add("name", "a b&c=d/é~");
    builder.Add("count", 12);
    builder.Add("name", "x");
    EXPECT_EQ(builder.ToString(), "http://127.0.0.1/q?name=a%20b%26c%3Dd%2F%C3%A9~&count=12&name=x&");
    std::vector<UrlQueryBuilder::Parameter> pairs(builder.begin(), builder.end());
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1], (UrlQueryBuilder::Parameter{"count", "12"}));
    EXPECT_EQ(PercentEscape("Az09-._~"), "Az09-._~");
}

TEST(GuardedFlagTest, TheGuardStopsRaiseButNotForceRaise) {
    GuardedFlag flag;
    flag.SetGuard(true);
    flag.Raise();
    EXPECT_FALSE(flag.Value());
    flag.ForceRaise();
    EXPECT_TRUE(flag.Value());
    // Lowering the flag first means the last expectation can only be met by Raise itself.
    flag.SetValue(false);
    flag.SetGuard(false);
    flag.Raise();
    EXPECT_TRUE(flag.Value());
}

TEST(RenderScaleSwitchTest, TheDivisorIsTwoOnlyWhenEnabledAndAskedFor) {
    ::setenv("VELTOR_RENDER_SCALE", "half", 1);
    // The variable already says "half", so the divisor of 1 comes from the switch alone.
    RenderScaleSwitch::SetEnabled(false);
    EXPECT_TRUE(RenderScaleSwitch::IsDisabled());
    EXPECT_EQ(RenderScaleSwitch::InitialDivisor(), 1);
    RenderScaleSwitch::SetEnabled(true);
    EXPECT_EQ(RenderScaleSwitch::InitialDivisor(), 2);
    ::setenv("VELTOR_RENDER_SCALE", "full", 1);
    // The switch is still on, so the new text is read at this call and not remembered from the
    // last one.
    EXPECT_EQ(RenderScaleSwitch::InitialDivisor(), 1);
    ::unsetenv("VELTOR_RENDER_SCALE");
    RenderScaleSwitch::SetEnabled(false);
}

} // namespace UrlQueryBuilderTests
} // namespace Veltor
