/*
 * Checks a lazily made offer of at most one targeting rule, and the static checks on stance,
 * modifiers, capacity and target types beside it. The first test counts calls inside the two
 * callbacks, so it sees when each one runs as well as what the sequence yields. The second test
 * calls the checks as plain functions on literal values, with no world or entity behind them.
 */
#include "Veltor.Mods.Common/Orders/RuleOffer.h"

#include "Veltor.Mods.Common/Orders/TargetKindRule.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace RuleOfferTests {

TEST(RuleOffer, OneRuleIsMadeAtTheFirstStepOnlyWhenOffered) {
    for (bool offered : {true, false}) {
        int asked = 0, made = 0;
        auto offer = RuleOffer::One(
            [&] {
                ++asked;
                return offered;
            },
            [&] {
                ++made;
                return std::make_shared<TargetKindRule>(TargetTypeSet{}, "Enter", 5, "enter", false, true);
            });
        EXPECT_EQ(asked, 0) << "lazy";
        std::vector<std::shared_ptr<CommandTargetRule>> rules;
        // The range-for calls begin(), which asks the question and, on a yes, makes the rule.
        for (auto& rule : offer) rules.push_back(rule);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(made, offered ? 1 : 0);
        ASSERT_EQ(rules.size(), offered ? 1u : 0u);
        if (offered) {
            EXPECT_EQ(rules[0]->CommandName(), "Enter");
        }
    }
    auto broken = RuleOffer::One(nullptr, [] { return nullptr; });
    // One() takes the null question without complaint; the error comes when iteration starts.
    EXPECT_THROW(broken.begin(), ArgumentNullError);
}

TEST(RuleOffer, StanceMasksCapacityAndTypeSets) {
    EXPECT_TRUE(RuleOffer::StanceAllowed(4 | 2, ParticipantRelation::Neutral));
    EXPECT_FALSE(RuleOffer::StanceAllowed(4, ParticipantRelation::Enemy));
    struct Case {
        int32_t Modifiers;
        bool RefusesForceAlt;
        std::optional<int32_t> Mask;
    } cases[] = {
        {0, true, 4},
        {CommandTargetRule::ForceModifier, true, 5},
        {CommandTargetRule::ForceAltModifier, true, std::nullopt},
        {CommandTargetRule::ForceAltModifier, false, 4},
        {CommandTargetRule::ForceModifier | CommandTargetRule::ForceAltModifier, true, std::nullopt},
    };
    // Without modifiers the first mask, 4, comes back, and ForceModifier selects the second, 5. A
    // refused ForceAltModifier gives no mask even beside ForceModifier; when it is not refused,
    // the plain mask 4 applies.
    for (const Case& c : cases)
        EXPECT_EQ(RuleOffer::StanceMaskFor(c.Modifiers, 4, 5, c.RefusesForceAlt), c.Mask) << c.Modifiers;
    EXPECT_FALSE(RuleOffer::HasRoom(3, 3));
    EXPECT_TRUE(RuleOffer::HasRoom(2, 3));

    const std::vector<std::string> none, infantry{"Infantry"}, both{"Vehicle", "Infantry"};
    const std::span<const std::string> targetTypes(both);
    EXPECT_TRUE(RuleOffer::TypesAccepted(none, nullptr)) << "an empty set accepts";
    EXPECT_FALSE(RuleOffer::TypesAccepted(infantry, nullptr)) << "no type component refuses";
    // One shared name is enough: "Infantry" matches although "Vehicle" does not.
    EXPECT_TRUE(RuleOffer::TypesAccepted(infantry, &targetTypes));
    const std::vector<std::string> ships{"Ship"};
    EXPECT_FALSE(RuleOffer::TypesAccepted(ships, &targetTypes));
}

} // namespace RuleOfferTests
} // namespace Veltor::Common
