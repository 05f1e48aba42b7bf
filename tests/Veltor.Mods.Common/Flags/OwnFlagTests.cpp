/*
 * Covers components that give a flag to their own entity, depending on its damage state, its
 * owner, a condition or outside events. Each test builds a unit with the component, changes the
 * one thing it watches and reads the flag level after each step. Level 1 also stands for exactly
 * one token held, so a component that granted twice would show up as level 2. Owner tests use
 * Unit, where the owner arrives after creation, or Born, where it is set before the component
 * hears of the creation.
 */
#include "Veltor.Mods.Common/Flags/DamageStateFlag.h"
#include "Veltor.Mods.Common/Flags/FactionFlag.h"
#include "Veltor.Mods.Common/Flags/FlagWhileEnabled.h"
#include "Veltor.Mods.Common/Flags/LingeringEventFlag.h"
#include "Veltor.Mods.Common/Flags/OwnerFlags.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "../Movement/MovementFixtures.h"
#include "FlagFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace OwnFlagTests {

using Testing::FlagWorld;
using Testing::FlagParts;
using Testing::SetCondition;

TEST(DamageStateFlag, FollowsTheStatesOfItsSet) {
    // 100 hit points: 40 is Battered, 20 Crippled, 60 Damaged.
    struct Case {
        const char* name;
        bool keep;
        std::vector<int32_t> hitPoints; // set one after the other from 100
        std::vector<int32_t> levels;    // the flag after each
    };
    // In the first case 60 is outside the default set, 40 and 20 are inside, and the return to 60
    // takes the flag away. With KeepOnceGranted even full health leaves it in place.
    const std::vector<Case> cases = {
        {"default set", false, {60, 40, 20, 60}, {0, 1, 1, 0}},
        {"kept once granted", true, {40, 60, 100}, {1, 1, 1}},
        {"straight into the set and out", false, {20, 90}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlagWorld w;
        HealthConfig health;
        health.HitPoints = 100;
        DamageStateFlagConfig config;
        config.FlagName = "mark";
        config.KeepOnceGranted = c.keep;
        auto flag = std::make_unique<DamageStateFlag>(config);
        DamageStateFlag* component = flag.get();
        SimEntity& unit = w.Unit(w.human, FlagParts(std::make_unique<Health>(&health, nullptr), std::move(flag)));
        EXPECT_EQ(FlagWorld::Level(unit), 0);
        int32_t hp = 100;
        for (std::size_t i = 0; i < c.hitPoints.size(); ++i) {
            // The damage is the step from the last value to the next. Going up gives a negative
            // amount, which heals: from 20 to 60 it is -40.
            unit.ApplyDamage(nullptr, DamageRecord({}, hp - c.hitPoints[i]));
            hp = c.hitPoints[i];
            EXPECT_EQ(FlagWorld::Level(unit), c.levels[i]) << "step " << i;
            // The component holds a token exactly while the flag is up, so a revoke must also
            // reset the stored token.
            EXPECT_EQ(component->Token() != NoFlagToken, c.levels[i] == 1) << "step " << i;
        }
    }
}

TEST(DamageStateFlag, AnEntityCreatedInTheSetHasTheFlagAtOnce) {
    FlagWorld w;
    HealthConfig health;
    health.HitPoints = 100;
    DamageStateFlagConfig config;
    config.FlagName = "mark";
    // Undamaged units are in the set here, so the flag has to come from the creation itself, with
    // no change of damage state to trigger it. The 10 points of damage below then leave Intact and
    // remove it.
    config.GrantStates = static_cast<int32_t>(DamageState::Intact);
    SimEntity& unit = w.Unit(
        w.human, FlagParts(std::make_unique<Health>(&health, nullptr), std::make_unique<DamageStateFlag>(config)));
    EXPECT_EQ(FlagWorld::Level(unit), 1);
    unit.ApplyDamage(nullptr, DamageRecord({}, 10));
    EXPECT_EQ(FlagWorld::Level(unit), 0);
}

TEST(OwnerFlags, FollowTheOwnerThroughEveryChange) {
    FlagWorld w;
    BotTypeFlagConfig botConfig;
    botConfig.FlagName = "mark";
    // The empty type is listed on purpose: an owner that is no bot has no type at all, which must
    // not be taken for an empty one.
    botConfig.BotTypes = {"hard", ""};
    CombatantOwnerFlagConfig combatConfig;
    combatConfig.FlagName = "fights";
    SimEntity& unit = w.Unit(nullptr, FlagParts(std::make_unique<BotTypeFlag>(botConfig),
                                                std::make_unique<CombatantOwnerFlag>(combatConfig)));
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    EXPECT_EQ(FlagWorld::Level(unit, "fights"), 0);

    struct Step {
        ParticipantObject* owner;
        int32_t bot, fights;
    };
    // A human never matches, not even a listed empty type.
    for (const Step& s :
         std::vector<Step>{{w.human, 0, 1}, {w.bot, 1, 1}, {w.neutral, 0, 0}, {w.bot, 1, 1}, {w.bot, 1, 1}}) {
        // The neutral step takes both flags away and the next one brings them back. The last step
        // names the bot again, and the levels must stay at 1 and not grow by a second token.
        unit.ChangeOwner(s.owner);
        EXPECT_EQ(FlagWorld::Level(unit), s.bot) << s.owner->InternalName();
        EXPECT_EQ(FlagWorld::Level(unit, "fights"), s.fights) << s.owner->InternalName();
    }
}

TEST(OwnerFlags, TestTheOwnerAtCreation) {
    FlagWorld w;
    BotTypeFlagConfig botConfig;
    botConfig.FlagName = "mark";
    botConfig.BotTypes = {"hard"};
    CombatantOwnerFlagConfig combatConfig;
    combatConfig.FlagName = "fights";
    // No ChangeOwner follows, so the flags can only come from the test of the owner made at
    // creation.
    auto make = [&](ParticipantObject* owner) {
        return w.Born(owner, FlagParts(std::make_unique<BotTypeFlag>(botConfig),
                                       std::make_unique<CombatantOwnerFlag>(combatConfig)));
    };
    auto byBot = make(w.bot);
    EXPECT_EQ(FlagWorld::Level(*byBot), 1);
    EXPECT_EQ(FlagWorld::Level(*byBot, "fights"), 1);
    auto byNeutral = make(w.neutral);
    EXPECT_EQ(FlagWorld::Level(*byNeutral), 0);
    EXPECT_EQ(FlagWorld::Level(*byNeutral, "fights"), 0);
}

TEST(FlagWhileEnabled, FollowsItsConditionUnlessKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "released");
        FlagWorld w;
        FlagWhileEnabledConfig config;
        config.FlagName = "mark";
        config.KeepAfterDisable = keep;
        SetCondition(config, "powered");
        SimEntity& unit = w.Unit(w.human, FlagParts(std::make_unique<FlagWhileEnabled>(config)));
        EXPECT_EQ(FlagWorld::Level(unit), 0);
        const int32_t power = unit.GrantFlag("powered");
        EXPECT_EQ(FlagWorld::Level(unit), 1);
        // Takes the condition away. The released variant drops its token, while the kept one holds
        // on to it, so when the condition returns below it must not grant again.
        unit.RevokeFlag(power);
        EXPECT_EQ(FlagWorld::Level(unit), keep ? 1 : 0);
        unit.GrantFlag("powered");
        EXPECT_EQ(FlagWorld::Level(unit), 1); // never a second token
    }
}

TEST(FactionFlag, ListedFactionsGetTheFlagAndOwnerChangesTestAgain) {
    FlagWorld w;
    FactionFlagConfig config;
    config.FlagName = "mark";
    config.Factions = {"south"};
    // With this set, each owner change reads the faction anew: north to south grants the flag, and
    // the neutral owner, who is of north, loses it again.
    config.FollowOwnerFaction = true;
    auto flag = std::make_unique<FactionFlag>(config);
    FactionFlag* component = flag.get();
    auto e = w.Born(w.human, FlagParts(std::move(flag)));
    EXPECT_EQ(component->FactionName(), "north");
    EXPECT_EQ(FlagWorld::Level(*e), 0);
    e->ChangeOwner(w.bot);
    EXPECT_EQ(component->FactionName(), "south");
    EXPECT_EQ(FlagWorld::Level(*e), 1);
    e->ChangeOwner(w.neutral);
    EXPECT_EQ(FlagWorld::Level(*e), 0);

    // Without following, the faction found at creation stays in force, so a unit born to the bot
    // keeps the flag under the human of north.
    FactionFlagConfig fixed = config;
    fixed.FollowOwnerFaction = false;
    auto still = w.Born(w.bot, FlagParts(std::make_unique<FactionFlag>(fixed)));
    EXPECT_EQ(FlagWorld::Level(*still), 1);
    still->ChangeOwner(w.human);
    EXPECT_EQ(FlagWorld::Level(*still), 1);
}

TEST(FactionFlag, ADisabledFlagIsStillTestedAtAnOwnerChange) {
    FlagWorld w;
    FactionFlagConfig config;
    config.FlagName = "mark";
    config.Factions = {"south"};
    config.FollowOwnerFaction = true;
    // Nobody grants "powered", so the component is disabled when the owner changes; its condition
    // does not hold back the faction test.
    SetCondition(config, "powered");
    auto flag = std::make_unique<FactionFlag>(config);
    FactionFlag* component = flag.get();
    auto e = w.Born(w.human, FlagParts(std::move(flag)));
    ASSERT_TRUE(component->IsDisabled());
    e->ChangeOwner(w.bot);
    EXPECT_EQ(FlagWorld::Level(*e), 1);
}

TEST(LingeringEventFlag, StaysForItsLingerTicksAfterAStop) {
    struct Case {
        const char* name;
        int32_t linger;
        // 's' start, 'x' stop, 't' tick; the flag level after each step.
        const char* steps;
        std::vector<int32_t> levels;
    };
    // With a linger of 3, the stop and the next two ticks keep the flag and the third tick
    // releases it. A start after two of those ticks cancels the countdown, so three more ticks
    // change nothing until another stop. Zero releases in the stop itself, and -1 does not count
    // down.
    const std::vector<Case> cases = {
        {"released at once", 0, "sx", {1, 0}},
        {"three ticks", 3, "sxttt", {1, 1, 1, 1, 0}},
        {"restarted while lingering", 3, "sxttsttt", {1, 1, 1, 1, 1, 1, 1, 1}},
        {"never released", -1, "sxtttt", {1, 1, 1, 1, 1, 1}},
        {"a stop without a start", 2, "xt", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlagWorld w;
        LingeringEventFlagConfig config;
        config.FlagName = "mark";
        config.LingerTicks = c.linger;
        auto flag = std::make_unique<LingeringEventFlag>(config);
        LingeringEventFlag* component = flag.get();
        SimEntity& unit = w.Unit(w.human, FlagParts(std::move(flag)));
        int32_t firstToken = NoFlagToken;
        for (std::size_t i = 0; c.steps[i] != '\0'; ++i) {
            switch (c.steps[i]) {
            // No AcceptedSources are configured in these cases, and the source "gun" still starts
            // the flag: an empty list accepts it.
            case 's': component->OnStart(unit, "gun"); break;
            case 'x': component->OnStop(unit); break;
            default: component->Tick(unit); break;
            }
            // Remembers the first token granted. Later steps must show the same one, which proves
            // that a restart while lingering keeps the grant; a revoke followed by a new grant
            // would give the same level and go unnoticed.
            if (firstToken == NoFlagToken) firstToken = component->Token();
            if (component->Token() != NoFlagToken) {
                EXPECT_EQ(component->Token(), firstToken) << "step " << i;
            }
            EXPECT_EQ(FlagWorld::Level(unit), c.levels[i]) << "step " << i;
        }
    }
}

TEST(LingeringEventFlag, OnlyAcceptedSourcesStartIt) {
    FlagWorld w;
    LingeringEventFlagConfig config;
    // Loaded from text, not set in code, so that the reading of the comma-separated source list is
    // tested along with its use.
    TypedObjectLoader::LoadFieldsFromTextNode(
        config, Testing::ParseNode({"FlagName: mark", "AcceptedSources: gun, cannon", "LingerTicks: 2"}));
    EXPECT_EQ(config.LingerTicks, 2);
    auto flag = std::make_unique<LingeringEventFlag>(config);
    LingeringEventFlag* component = flag.get();
    SimEntity& unit = w.Unit(w.human, FlagParts(std::move(flag)));
    // "laser" is not in the list, so the start is ignored; "cannon", the second entry, is accepted
    // on the same component afterwards.
    component->OnStart(unit, "laser");
    EXPECT_EQ(FlagWorld::Level(unit), 0);
    component->OnStart(unit, "cannon");
    EXPECT_EQ(FlagWorld::Level(unit), 1);
}

} // namespace OwnFlagTests
} // namespace Veltor::Common
