/*
 * Checks that a cash grant is scaled by the percentages of the modifiers on a unit. The tests put
 * fixed modifiers on a unit as its parts, then compare the collected percentages and the scaled
 * amount with worked values.
 */
#include "Veltor.Mods.Common/Economy/CashGrantModifier.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace CashGrantModifierTests {

// A modifier whose percentage the test chooses. Percent is public so that a test can change it
// after the unit has taken ownership.
class FixedGrantModifier final : public Object, public CashGrantModifier {
public:
    explicit FixedGrantModifier(int32_t percent) : Percent(percent) {}
    int32_t GrantPercentage() const override { return Percent; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FixedGrantModifier>("FixedGrantModifier").Interface<CashGrantModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t Percent;
};

TEST(CashGrantModifierTests, TheGrantIsScaledByEveryModifierInOrder) {
    struct Case {
        std::vector<int32_t> Percents;
        int32_t Amount;
        int32_t Paid;
    };
    // For 250 with two halves: 250 * 50 / 100 is 125, and half of that is 62.5, which gives 62.
    // For -101: 150 percent and then 50 percent make -75.75, which gives -75 and not -76.
    const Case cases[] = {
        {{}, 250, 250},         // no modifiers: the configured amount
        {{50, 50}, 250, 62},    // a quarter, truncated
        {{0}, 250, 0},          // a zero modifier pays nothing
        {{150, 50}, -101, -75}, // a taken amount truncates toward zero
    };
    for (const Case& c : cases) {
        Testing::RulesWorld rules;
        rules.Start();
        std::vector<std::unique_ptr<Object>> parts;
        for (int32_t p : c.Percents) parts.push_back(std::make_unique<FixedGrantModifier>(p));
        SimEntity* unit = rules.Unit(rules.viewer, Int3Position(2048, 2048, 0), std::move(parts));
        // The percentages come back in the order in which the parts were added.
        EXPECT_EQ(CashGrantPercentages(*unit), c.Percents);
        EXPECT_EQ(ScaleCashGrant(*unit, c.Amount), c.Paid) << c.Amount;
    }
}

TEST(CashGrantModifierTests, AModifiersCurrentValueCounts) {
    Testing::RulesWorld rules;
    rules.Start();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<FixedGrantModifier>(100));
    SimEntity* unit = rules.Unit(rules.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    EXPECT_EQ(ScaleCashGrant(*unit, 40), 40);
    // The percentage is asked for on each call and not kept from the first one: 40 at 25 percent
    // is 10.
    unit->Get<FixedGrantModifier>().Percent = 25;
    EXPECT_EQ(ScaleCashGrant(*unit, 40), 10);
}

} // namespace CashGrantModifierTests
} // namespace Veltor::Common
