/*
 * Checks the small helpers that sort units and squads for the bot and turn squads, entities and
 * counts into saved entries. Membership is tested on squads made by BotSquadWorld, while
 * eligibility and id restoring need only a RulesWorld with a few units. Each eligibility check
 * changes one thing at a time, so a changed answer points at the rule behind it.
 */
#include "Veltor.Mods.Common/AI/Squads/AiSquadSelections.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"

#include "../BotSquadWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Veltor::Common {
namespace AiSquadSelectionsTests {

// Does nothing when ticked; it only gives a unit an action to carry, and the test sets its state
// by hand.
class Idle final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return false; }
};

TEST(AiSquadSelectionsTests, SquadsByKindAndMembers) {
    Testing::BotSquadWorld world;
    Testing::RulesWorld& w = world.W();
    SimEntity* unit = w.Unit(w.enemy, Int3Position(2048, 2048, 0));
    // Same owner and position as `unit`, so only membership can tell the two apart below.
    SimEntity* other = w.Unit(w.enemy, Int3Position(2048, 2048, 0));
    std::unique_ptr<BotSquad> empty = world.Squad(SquadKind::Raid);
    std::unique_ptr<BotSquad> one = world.Squad(SquadKind::Guard);
    one->AddMember(*unit);
    EXPECT_TRUE(AiSquadSelections::IsSquadEmpty(*empty));
    EXPECT_FALSE(AiSquadSelections::IsSquadEmpty(*one));
    EXPECT_TRUE(AiSquadSelections::IsSquadOfKind(*one, SquadKind::Guard));
    EXPECT_FALSE(AiSquadSelections::IsSquadOfKind(*one, SquadKind::Raid));
    // A null squad counts as one the unit is not in, so callers need no check of their own.
    EXPECT_TRUE(AiSquadSelections::IsNotInSquad(nullptr, *unit));
    EXPECT_FALSE(AiSquadSelections::IsNotInSquad(one.get(), *unit));
    EXPECT_TRUE(AiSquadSelections::IsNotInSquad(one.get(), *other));

    TextEntry saved = AiSquadSelections::SquadEntry(*one);
    EXPECT_EQ(saved.Key(), SavedSquadKey);
    EXPECT_EQ(saved.Node(), one->Serialize());
    EXPECT_FALSE(saved.Comment().HasValue());
}

TEST(AiSquadSelectionsTests, EligibilityTestsActionsDescriptorAndNameSets) {
    Testing::RulesWorld w;
    w.Start();
    SimEntity* unit = w.Unit(w.enemy, Int3Position(2048, 2048, 0)); // descriptor "unit"
    AiSquadRules rules;
    EXPECT_TRUE(AiSquadSelections::IsEligibleIdleUnit(rules, *unit)); // empty chain
    EXPECT_TRUE(AiSquadSelections::IsEligibleUnit(rules, *unit));

    struct Case {
        // Pointer to member: lets one loop fill a different name set of the rules in each row.
        std::set<std::string> AiSquadRules::*Set;
        bool Idle;
        bool Eligible;
    };
    // A name in the first or second set bars the unit altogether; one in the third bars it only
    // from the idle pick.
    const Case cases[] = {{&AiSquadRules::FirstNames, false, false},
                          {&AiSquadRules::SecondNames, false, false},
                          {&AiSquadRules::ThirdNames, false, true}};
    for (const Case& c : cases) {
        AiSquadRules named;
        (named.*c.Set).insert("unit");
        EXPECT_EQ(AiSquadSelections::IsEligibleIdleUnit(named, *unit), c.Idle);
        EXPECT_EQ(AiSquadSelections::IsEligibleUnit(named, *unit), c.Eligible);
    }
    // The name sets are empty and the unit is idle here, so the refusal comes from the descriptor
    // test alone.
    AiSquadRules refused;
    refused.DescriptorTest = [](const EntityDescriptor*) { return false; };
    EXPECT_FALSE(AiSquadSelections::IsEligibleIdleUnit(refused, *unit));
    EXPECT_FALSE(AiSquadSelections::IsEligibleUnit(refused, *unit));

    auto action = std::make_shared<Idle>();
    unit->QueueAction(false, action);
    EXPECT_FALSE(AiSquadSelections::IsEligibleIdleUnit(rules, *unit)); // one unfinished action
    EXPECT_TRUE(AiSquadSelections::IsEligibleUnit(rules, *unit));
    // Nothing is taken off the chain by the test: marking the action Done is enough to make the
    // unit idle again.
    action->SetState(EntityActionState::Done);
    EXPECT_TRUE(AiSquadSelections::IsEligibleIdleUnit(rules, *unit));
}

TEST(AiSquadSelectionsTests, RestoringDropsIdsOfRemovedEntities) {
    Testing::RulesWorld w;
    w.Start();
    SimEntity* a = w.Unit(w.enemy, Int3Position(2048, 2048, 0));
    SimEntity* b = w.Unit(w.enemy, Int3Position(2048, 2048, 0));
    SimEntity* c = w.Unit(w.enemy, Int3Position(2048, 2048, 0));
    std::vector<SimEntity*> list = {a, b, c};
    std::vector<uint32_t> ids = AiSquadSelections::EntityIds(list);
    EXPECT_EQ(ids, (std::vector<uint32_t>{a->ID(), b->ID(), c->ID()}));
    w.World().RemoveEntity(*b);
    ids.push_back(0xFFFFFFFFu); // never used
    // Ids that find no entity are skipped without an error and the rest keep their order: {a, b,
    // c, unknown} gives {a, c}.
    EXPECT_EQ(AiSquadSelections::RestoreEntities(w.World(), ids), (std::vector<SimEntity*>{a, c}));
}

TEST(AiSquadSelectionsTests, CountEntriesAndThreshold) {
    TextEntry entry = AiSquadSelections::CountEntry("harvester", -12);
    EXPECT_EQ(entry.Key(), "harvester");
    EXPECT_EQ(entry.Node().Value(), "-12");
    EXPECT_TRUE(entry.Node().Children().empty());
    // The threshold itself counts as reached: against 3, a count of 2 fails and 3 passes.
    const std::pair<int32_t, bool> cases[] = {{2, false}, {3, true}, {4, true}};
    for (auto [count, at] : cases) EXPECT_EQ(AiSquadSelections::IsAtThreshold(count, 3), at) << count;
}

} // namespace AiSquadSelectionsTests
} // namespace Veltor::Common
