/*
 * Checks functions that build small callables for sprite bodies: tests for hidden and paused,
 * completions, facings and a kind-name test. Several callables are bound to variables by
 * reference, so the tests make one, change the variable and call it again to see that the answer
 * follows. The Overlay pair below supplies a component with both conditions to ask.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyCallbacks.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace SpriteBodyCallbacksTests {

// A concrete configuration with nothing of its own, so that a component with two conditions can be
// built in a test.
class OverlayConfig final : public TwoConditionComponentConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OverlayConfig>("CallbackTestOverlayConfig").Base<TwoConditionComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Overlay final : public ConditionalComponentOf<OverlayConfig, TwoConditionComponent> {
public:
    explicit Overlay(const OverlayConfig* config) : ConditionalComponentOf(config) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Overlay>("CallbackTestOverlay").Base<TwoConditionComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(SpriteBodyCallbacksTests, HiddenWhileDisabledEvenWhenActiveAndShownOnlyWhileActive) {
    auto conditioned = std::make_shared<OverlayConfig>();
    conditioned->Condition = std::make_shared<FlagExpression>("powered");
    // No flag is granted, so powered fails and this one starts disabled; the one without a
    // condition is enabled.
    conditioned->EvaluateDefaultConditions();
    auto plain = std::make_shared<OverlayConfig>();
    Overlay disabled(conditioned.get());
    Overlay enabled(plain.get());
    ASSERT_TRUE(disabled.IsDisabled());
    ASSERT_FALSE(enabled.IsDisabled());
    bool active = true;
    auto hiddenDisabled = MakeHiddenUnlessActive(disabled, active);
    auto hiddenEnabled = MakeHiddenUnlessActive(enabled, active);
    EXPECT_TRUE(hiddenDisabled());
    EXPECT_FALSE(hiddenEnabled());
    // Clears the test's own variable through a reference, not a copy.
    MakeClearActive(active)();
    EXPECT_TRUE(hiddenEnabled()); // read at the call, not when made
    auto paused = MakePausedCheck(enabled);
    EXPECT_FALSE(paused());
    enabled.SetSecondConditionMet(true);
    EXPECT_TRUE(paused());
}

TEST(SpriteBodyCallbacksTests, ALinkedFlagHidesAndOtherwiseTheLinkedTestDecides) {
    struct Case {
        bool Flag;
        bool TestPasses;
        bool Hidden;
    };
    // The flag alone hides, whatever the test says; with the flag clear, hidden is the opposite of
    // the test's answer.
    const Case cases[] = {{true, true, true}, {true, false, true}, {false, true, false}, {false, false, true}};
    bool flag = false;
    bool passes = false;
    auto hidden = MakeHiddenByLink(flag, [&passes] { return passes; });
    for (const Case& c : cases) {
        flag = c.Flag;
        passes = c.TestPasses;
        EXPECT_EQ(hidden(), c.Hidden) << c.Flag << c.TestPasses;
    }
    // An empty test is refused when the callable is made, not when it is first called.
    EXPECT_THROW(MakeHiddenByLink(flag, {}), ArgumentNullError);
    EXPECT_EQ(FirstFrameIndex()(), 0);
}

TEST(SpriteBodyCallbacksTests, TheCompletionGivesBackAHeldTokenThenCallsBack) {
    Testing::RulesWorld rules;
    rules.Start();
    SimEntity* unit = rules.Unit(rules.viewer, Int3Position(2048, 2048, 0));
    std::vector<std::string> calls;
    int32_t token = unit->GrantFlag("playing");
    ASSERT_NE(token, NoFlagToken);
    // The completion resets token itself, so the number is copied first to ask the entity about it
    // afterwards.
    const int32_t held = token;
    auto completion = MakeFlagReleasingCompletion(*unit, token, [&] { calls.push_back("done"); });
    completion();
    EXPECT_EQ(token, NoFlagToken);
    EXPECT_FALSE(unit->HasFlagToken(held));
    // Without a token only the callback runs.
    completion();
    EXPECT_EQ(calls, (std::vector<std::string>{"done", "done"}));
}

TEST(SpriteBodyCallbacksTests, AOneOffNotificationRunsOnceAndSharedCallbacksAreShared) {
    int notified = 0;
    auto notify = MakeNotifyOnce([&] { ++notified; });
    notify();
    notify();
    EXPECT_EQ(notified, 1);
    // Compares addresses: both calls must return the same object.
    EXPECT_EQ(&NoOpCallback(), &NoOpCallback());
    EXPECT_FALSE(FalseTest()());
    EXPECT_EQ(SharedDefaultFacing()(), TurnAngle::Zero);
    EXPECT_EQ(MakeConstantFacing(TurnAngle(300))(), TurnAngle(300));
}

TEST(SpriteBodyCallbacksTests, TheKindNameTestComparesExactly) {
    Testing::RulesWorld rules;
    rules.AddDescriptor("tank", {});
    rules.Start();
    SimEntity* tank = rules.Described("tank", rules.viewer);
    // Names differing only in case do not match: the kind is tank, so Tank fails.
    EXPECT_TRUE(MakeKindNameTest("tank")(*tank));
    EXPECT_FALSE(MakeKindNameTest("Tank")(*tank));
}

} // namespace SpriteBodyCallbacksTests
} // namespace Veltor::Common
