/*
 * Checks how scripts grant and revoke named flags on units and participants, and how units gain
 * experience levels. The fixture fills the configurations first, gives the viewer's own entity a
 * granter, starts the world and then adds a unit with two granters and a level component. The
 * tests call the groups from C++ and compare their answers with the flag levels stored on the
 * entity. Tokens tie the flag calls together: a grant returns one, and the group that made the
 * grant needs it to take the flag back.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/ExperienceGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ExternalFlagGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantFlagGroup.h"

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranter.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"

#include "../../Helpers/RulesWorld.h"

#include "QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FlagAndExperienceGroupsTests {

// A unit of the viewer with granters of "boost" (one grant per source) and
// "shield" (no caps) and levels at 200, 400 and 800 points; the viewer's own
// entity grants "boost" as well.
class FlagAndExperienceGroupsTest : public ::testing::Test {
protected:
    FlagAndExperienceGroupsTest() {
        boost.FlagName = "boost";
        boost.PerSourceCap = 1;
        shield.FlagName = "shield";
        // The thresholds are multiplied by the factor set below, so the levels are reached at
        // 200000, 400000 and 800000 points.
        levels.Levels.Add(200, "a");
        levels.Levels.Add(400, "b");
        levels.Levels.Add(800, "c");
        levels.ValueFactor = 1000;
        // Has to be added before Start so that the viewer's entity is made with it. The lambda
        // reads the configuration through this, so the fixture must outlive its use.
        w.viewerParts.push_back([this] { return std::make_unique<ExternalFlagGranter>(&boost); });
        w.Start();
        context = Testing::QuietScriptContext(w.World(), types);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ExternalFlagGranter>(&boost));
        parts.push_back(std::make_unique<ExternalFlagGranter>(&shield));
        parts.push_back(std::make_unique<ExperienceLevels>(&levels, 0));
        unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0), std::move(parts));
    }
    ~FlagAndExperienceGroupsTest() override { context->Dispose(); }

    // A flag without an entry counts as level 0, so callers need not tell a missing flag from one
    // that has dropped to zero.
    static int32_t Level(const SimEntity* e, const std::string& flag) {
        const int32_t* level = e->FlagLevels().Find(flag);
        return level != nullptr ? *level : 0;
    }

    // The configurations stand before the world so that they are destroyed after it; components in
    // the world were given their addresses.
    ExternalFlagGranterConfig boost;
    ExternalFlagGranterConfig shield;
    ExperienceLevelsConfig levels;
    Testing::RulesWorld w;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    SimEntity* unit = nullptr;
};

TEST_F(FlagAndExperienceGroupsTest, EachGroupMeetsTheCapPerSourceOnItsOwn) {
    ExternalFlagGroup first(*context, *unit);
    ExternalFlagGroup second(*context, *unit);
    EXPECT_TRUE(first.CanGrantFlag("boost"));
    first.GrantFlag("boost", 0);
    // One grant uses up this group's cap of 1. The second group is a source of its own and may
    // still grant, which brings the level to 2.
    EXPECT_FALSE(first.CanGrantFlag("boost"));
    EXPECT_THROW(first.GrantFlag("boost", 0), ScriptError);
    EXPECT_TRUE(second.CanGrantFlag("boost"));
    second.GrantFlag("boost", 0);
    EXPECT_EQ(Level(unit, "boost"), 2);
    // Names are matched exactly.
    for (const std::string& name : {std::string("Boost"), std::string("shield "), std::string()}) {
        EXPECT_FALSE(first.CanGrantFlag(name)) << name;
        EXPECT_THROW(first.GrantFlag(name, 0), ScriptError) << name;
    }
    // The fixture sets no cap for this flag, so the same group can grant it twice and both grants
    // count.
    first.GrantFlag("shield", 0);
    first.GrantFlag("shield", 0);
    EXPECT_EQ(Level(unit, "shield"), 2);
}

TEST_F(FlagAndExperienceGroupsTest, AGranterAtItsCapPerSourceGivesWayToTheNextOfTheName) {
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<ExternalFlagGranter>(&boost));
    parts.push_back(std::make_unique<ExternalFlagGranter>(&shield));
    parts.push_back(std::make_unique<ExternalFlagGranter>(&boost));
    SimEntity* twice = w.Unit(w.viewer, Int3Position(3072, 2048, 0), std::move(parts));
    ExternalFlagGroup group(*context, *twice);
    // The first grant fills one granter for this group. The next goes to the other granter of the
    // same name, and only then is the name exhausted.
    const int32_t first = group.GrantFlag("boost", 0);
    EXPECT_TRUE(group.CanGrantFlag("boost")) << "the second granter of the name";
    const int32_t second = group.GrantFlag("boost", 0);
    EXPECT_EQ(Level(twice, "boost"), 2);
    EXPECT_FALSE(group.CanGrantFlag("boost"));
    EXPECT_THROW(group.GrantFlag("boost", 0), ScriptError);
    // Each token is taken back by the granter that gave it.
    group.RevokeFlag(second);
    // Revoked in reverse order, the level falls from 2 to 1 to 0, one step for each token.
    EXPECT_EQ(Level(twice, "boost"), 1);
    group.RevokeFlag(first);
    EXPECT_EQ(Level(twice, "boost"), 0);
}

TEST_F(FlagAndExperienceGroupsTest, OnlyTheGrantingGroupRevokesItsToken) {
    ExternalFlagGroup first(*context, *unit);
    ExternalFlagGroup second(*context, *unit);
    const int32_t token = first.GrantFlag("boost", 0);
    // Neither a token of another group nor a number that was not handed out raises an error; both
    // calls leave the level at 1.
    second.RevokeFlag(token);
    second.RevokeFlag(12345);
    EXPECT_EQ(Level(unit, "boost"), 1);
    first.RevokeFlag(token);
    EXPECT_EQ(Level(unit, "boost"), 0);
    // Revoking the token also frees the cap, so the group may grant again.
    EXPECT_TRUE(first.CanGrantFlag("boost"));
}

TEST_F(FlagAndExperienceGroupsTest, AGrantWithoutDurationStaysAndATimedOneEnds) {
    ExternalFlagGroup group(*context, *unit);
    group.GrantFlag("shield", 0);
    // A duration of 25 keeps the flag through ticks 1 to 25, and it is gone after the 26th. The
    // shield grant above has duration 0 and does not run out.
    const int32_t timed = group.GrantFlag("boost", 25);
    EXPECT_GE(timed, 0);
    for (int32_t tick = 1; tick <= 25; ++tick) {
        w.World().Tick();
        // ASSERT ends the test at the first wrong tick, so one early expiry does not report a
        // failure for each later tick.
        ASSERT_EQ(Level(unit, "boost"), 1) << tick;
    }
    w.World().Tick();
    EXPECT_EQ(Level(unit, "boost"), 0);
    EXPECT_EQ(Level(unit, "shield"), 1);
}

TEST_F(FlagAndExperienceGroupsTest, ParticipantGrantsLandOnTheParticipantsOwnEntity) {
    ParticipantFlagGroup group(*context, *w.viewer);
    const int32_t token = group.GrantFlag("boost", 0);
    EXPECT_EQ(Level(w.viewer->ParticipantEntity(), "boost"), 1);
    // The unit belongs to the viewer and has a granter of this name too, but the participant group
    // must not reach it.
    EXPECT_EQ(Level(unit, "boost"), 0);
    EXPECT_FALSE(group.CanGrantFlag("boost"));
    EXPECT_FALSE(group.CanGrantFlag("shield")); // the unit's granter is not the participant's
    group.RevokeFlag(token);
    EXPECT_EQ(Level(w.viewer->ParticipantEntity(), "boost"), 0);
    // A participant without an own entity has nothing to grant with.
    ParticipantFlagGroup other(*context, *w.ally);
    EXPECT_FALSE(other.CanGrantFlag("boost"));
    EXPECT_THROW(other.GrantFlag("boost", 0), ScriptError);
}

TEST_F(FlagAndExperienceGroupsTest, LevelsRiseWithPointsUpToTheLast) {
    ExperienceGroup group(*context, *unit);
    EXPECT_EQ(group.LevelCount(), 3);
    EXPECT_TRUE(group.CanGainLevel());
    // 250000 lies between the thresholds 200000 and 400000, hence level 1.
    group.GainExperience(250000, true);
    EXPECT_EQ(group.Level(), 1);
    EXPECT_EQ(group.ExperiencePoints(), 250000);
    EXPECT_THROW(group.GainExperience(-1, false), ArgumentOutOfRangeError);
    // Counts of zero or less are ignored without an error, whereas negative experience throws. The
    // unchanged total also shows that the refused call above took nothing away.
    for (int32_t count : {0, -1, INT32_MIN}) {
        group.GainLevels(count, true);
        EXPECT_EQ(group.Level(), 1) << count;
        EXPECT_EQ(group.ExperiencePoints(), 250000) << count;
    }
    // Gaining a level lifts the total to the next threshold: from 250000 to 400000, not by a fixed
    // amount.
    group.GainLevels(1, true);
    EXPECT_EQ(group.Level(), 2);
    EXPECT_EQ(group.ExperiencePoints(), 400000);
    // Only one level remains above 2, so a request for five stops at 3 and 800000 points.
    group.GainLevels(5, true);
    EXPECT_EQ(group.Level(), 3);
    EXPECT_FALSE(group.CanGainLevel());
    EXPECT_EQ(group.ExperiencePoints(), 800000);
    // At the last level both ways of gaining are without effect, so the total does not pass the
    // last threshold.
    group.GainLevels(1, true);
    group.GainExperience(1, true);
    EXPECT_EQ(group.ExperiencePoints(), 800000);
    EXPECT_EQ(group.Level(), 3);
}

} // namespace FlagAndExperienceGroupsTests
} // namespace Veltor::Common
