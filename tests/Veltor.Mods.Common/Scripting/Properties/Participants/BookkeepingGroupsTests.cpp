/*
 * Covers the script groups that read and change a participant's records: objectives, statistics,
 * supply balance and an entity's own contribution. Objectives and statistics live in components on
 * the participant's own entity, so the fixture adds those to the viewer before the world starts,
 * and the ally, which lacks them, serves as the negative case. The balance tests use a separate
 * supply world where entities give or take amounts. Group results are compared with the underlying
 * components or with fixed numbers.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/BalanceGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ContributionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ObjectivesGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/StatisticsGroup.h"

#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"

#include "Veltor.Mods.Common/Economy/SupplyFixture.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"
#include "Veltor.Mods.Common/Scripting/Properties/QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace BookkeepingGroupsTests {

// The viewer's own entity keeps objectives and statistics.
class BookkeepingGroupsTest : public ::testing::Test {
protected:
    BookkeepingGroupsTest() {
        // The parts are factories that run when the world makes the viewer's entity, so they must
        // be registered before Start. Capturing this delays reading w.viewer until then.
        w.viewerParts.push_back([this] { return std::make_unique<IndexedEntryList>(&listConfig, w.viewer); });
        w.viewerParts.push_back([] { return std::make_unique<ParticipantStatistics>(); });
        w.Start();
        context = Testing::QuietScriptContext(w.World(), types);
    }
    ~BookkeepingGroupsTest() override { context->Dispose(); }

    // The objective list keeps the address of this config. It is declared above the world so that
    // it outlives the entities.
    IndexedEntryListConfig listConfig;
    KeepsParticipantConfig keeps;
    Testing::RulesWorld w;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST_F(BookkeepingGroupsTest, ObjectivesAreIndexedFromZeroAndCheckedBeforeUse) {
    ObjectivesGroup group(*context, *w.viewer);
    EXPECT_EQ(group.AddPrimaryObjective("hold the bridge"), 0);
    EXPECT_EQ(group.AddPrimaryObjective("take the hill"), 1);
    // Primary and secondary objectives share one numbering, so the first secondary one gets index
    // 2 here.
    EXPECT_EQ(group.AddSecondaryObjective("spare the village"), 2);
    EXPECT_EQ(group.ObjectiveDescription(1), "take the hill");
    EXPECT_EQ(group.ObjectiveTypeText(2), std::string(ObjectivesGroup::SecondaryType));
    // With three objectives the valid indices are 0 to 2. The values tried are one below, one
    // above and the smallest integer, and reading as well as marking must refuse them.
    for (int32_t index : {-1, 3, INT32_MIN}) {
        EXPECT_THROW(group.MarkFailed(index), ScriptError) << index;
        EXPECT_THROW(group.MarkCompleted(index), ScriptError) << index;
        EXPECT_THROW((void)group.IsFailed(index), ScriptError) << index;
        EXPECT_THROW((void)group.ObjectiveDescription(index), ScriptError) << index;
    }
    // Failed stays failed; completed can still fail.
    group.MarkFailed(0);
    // This call is not an error; it simply has no effect on an objective that has already failed.
    group.MarkCompleted(0);
    EXPECT_TRUE(group.IsFailed(0));
    EXPECT_FALSE(group.IsCompleted(0));
    group.MarkCompleted(2);
    EXPECT_TRUE(group.IsCompleted(2));
    group.MarkFailed(2);
    EXPECT_TRUE(group.IsFailed(2));
    // Objective 1 was never marked. It reads as neither completed nor failed, so the two questions
    // are not each other's opposite.
    EXPECT_FALSE(group.IsCompleted(1));
    EXPECT_FALSE(group.IsFailed(1));
}

// An entity counts only if it belongs to the participant and also carries the keeping component.
// The steps add one that has just the owner, one that has just the component, and finally one with
// both, which alone changes the answer.
TEST_F(BookkeepingGroupsTest, CountedEntitiesAreThoseThatKeepTheParticipant) {
    ObjectivesGroup group(*context, *w.viewer);
    EXPECT_TRUE(group.HasNoCountedEntities());
    w.Unit(w.viewer, Int3Position(2048, 2048, 0));
    EXPECT_TRUE(group.HasNoCountedEntities());
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<KeepsParticipant>(keeps));
    w.Unit(w.ally, Int3Position(2048, 2048, 0), std::move(parts));
    EXPECT_TRUE(group.HasNoCountedEntities());
    // The vector was moved from, which leaves its content unspecified, so it is cleared before it
    // is filled again.
    parts.clear();
    parts.push_back(std::make_unique<KeepsParticipant>(keeps));
    w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    EXPECT_FALSE(group.HasNoCountedEntities());
    // The ally's own entity has no objective list, and the group already needs it in its
    // constructor.
    EXPECT_THROW(ObjectivesGroup(*context, *w.ally), NullReferenceError);
}

TEST_F(BookkeepingGroupsTest, TheStatisticsCountersReadAsStructuresAndMobiles) {
    ParticipantStatistics& statistics = *ParticipantStatistics::Of(w.viewer);
    // Six different values are used, so that a getter reading the wrong counter shows up. The
    // expected order 1 to 6 ties SecondKind to the mobiles and FirstKind to the structures.
    statistics.ValueDestroyed = 1;
    statistics.ValueLost = 2;
    statistics.MobilesDestroyed = 3;
    statistics.MobilesLost = 4;
    statistics.StructuresDestroyed = 5;
    statistics.StructuresLost = 6;
    StatisticsGroup group(*context, *w.viewer);
    EXPECT_EQ(std::vector<int32_t>({group.ValueDestroyed(), group.ValueLost(), group.SecondKindDestroyed(),
                                    group.SecondKindLost(), group.FirstKindDestroyed(), group.FirstKindLost()}),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(BalanceGroupTest, TheStateFollowsTheSupplyAgainstHalfTheDemand) {
    struct Case {
        int32_t provided, demanded;
        const char* state;
    };
    // Supply that covers the demand is Normal, more than half of it is Low, and half or less is
    // Critical: against 100, 50 is Critical and 51 is Low. With 0 against 0 the supply covers the
    // demand, so the comparison with the full demand has to come before the one with half.
    for (const Case& c : {Case{50, 100, "Critical"}, Case{51, 100, "Low"}, Case{100, 100, "Normal"},
                          Case{0, 0, "Normal"}, Case{0, 1, "Critical"}, Case{200, 100, "Normal"}})
        EXPECT_EQ(BalanceGroup::StateNameFor(c.provided, c.demanded), c.state) << c.provided << "/" << c.demanded;
}

TEST(BalanceGroupTest, TheBalanceAndTheContributionsOfTheParticipant) {
    Testing::SupplyWorld s;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context = Testing::QuietScriptContext(s.World(), types);
    SimEntity& plant = s.Contributor(s.first, 50);
    // A negative contribution is a demand. It shows up as the positive amount 100 in
    // DemandedAmount and is not subtracted from the 50 provided.
    s.Contributor(s.first, -100);
    BalanceGroup balance(*context, *s.first);
    EXPECT_EQ(balance.ProvidedAmount(), 50);
    EXPECT_EQ(balance.DemandedAmount(), 100);
    EXPECT_EQ(balance.BalanceStateName(), "Critical");
    // Nothing has ticked since the call, so the remaining time still equals the full duration of
    // 30.
    balance.StartShortage(30);
    EXPECT_EQ(s.Balance(s.first).OutageRemaining(), 30);
    EXPECT_EQ(s.Balance(s.first).OutageDuration(), 30);
    for (bool flag : {false, true}) {
        balance.SetBalanceFlag(flag);
        EXPECT_EQ(balance.BalanceFlag(), flag);
    }
    EXPECT_EQ(ContributionGroup(*context, plant).TotalContribution(), 50);
    // Several contributions on one entity are added with their signs, 30 - 10 = 20. An entity
    // without contributions gives 0 and no error.
    SimEntity& both = s.Unit(s.first, Testing::FlagParts(s.Contribution(30), s.Contribution(-10)));
    EXPECT_EQ(ContributionGroup(*context, both).TotalContribution(), 20);
    SimEntity& none = s.Unit(s.first, {});
    EXPECT_EQ(ContributionGroup(*context, none).TotalContribution(), 0);
    context->Dispose();
}

} // namespace BookkeepingGroupsTests
} // namespace Veltor::Common
