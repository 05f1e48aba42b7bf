/*
 * Exercises the condition that decides whether an attacked entity's highlight may become the
 * list's current position. Both tests start a rules world and place a unit for a chosen owner; one
 * passes the condition to a highlight list, the other calls it directly.
 */
#include "Veltor.Mods.Common/Notices/AttackHighlightCondition.h"

#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace AttackHighlightConditionTests {

TEST(AttackHighlightConditionTests, OnlyAnAlliedOwnersEntryBecomesCurrentButEveryEntryIsAdded) {
    Testing::RulesWorld rules;
    rules.Start();
    struct Case {
        ParticipantObject* Owner;
        bool Current;
    };
    // The ownerless unit must give false like the enemy's, so the condition has to cope with a
    // null owner.
    const Case cases[] = {{rules.viewer, true}, {rules.ally, true}, {rules.enemy, false}, {nullptr, false}};
    for (const Case& c : cases) {
        TimedHighlightList list;
        SimEntity* attacked = rules.Unit(c.Owner, Int3Position(2048, 2048, 0));
        list.Add(MakeAttackHighlightCondition(*attacked), attacked->CenterPosition(), ArgbColor(0xFFFF0000u), 250);
        EXPECT_EQ(list.Markers().size(), 1u);
        EXPECT_EQ(list.LastPosition().has_value(), c.Current);
    }
}

TEST(AttackHighlightConditionTests, ReadsTheOwnerAtEachCall) {
    Testing::RulesWorld rules;
    rules.Start();
    SimEntity* attacked = rules.Unit(rules.enemy, Int3Position(2048, 2048, 0));
    // One callable is kept across both owner changes, so an answer worked out when it was made
    // would fail here.
    auto condition = MakeAttackHighlightCondition(*attacked);
    EXPECT_FALSE(condition());
    attacked->SetOwner(rules.ally);
    EXPECT_TRUE(condition());
    attacked->SetOwner(rules.enemy);
    EXPECT_FALSE(condition());
}

} // namespace AttackHighlightConditionTests
} // namespace Veltor::Common
